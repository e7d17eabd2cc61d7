// The support reactions and the peak values of the last run, for the page's
// panel beside the results table, computed by the core (SummariseResults, as
// the desktop and the command line show them). Signs: see
// model/result_summary.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/solution.h"

namespace girdo::web {

// A support's reaction: its node, the force S L²/EIo and the moment M L/EIo,
// as number texts ready to show.
struct Reaction {
  int node = 0;
  std::string force;
  std::string moment;
};

// The largest or the smallest value of a quantity ("w/L, largest",
// "M L/EIo, smallest") and where it occurs (x/L from node 1), as number texts.
struct Peak {
  std::string quantity;
  std::string value;
  std::string at;
};

struct ReactionsAndPeaks {
  std::vector<Reaction> reactions;
  std::vector<Peak> peaks;
};

// Of a solution, in the language `lang` (0 Japanese, else English); nothing
// unless it is complete.
std::optional<ReactionsAndPeaks> ReactionsAndPeaksOf(const Solution& s, std::int16_t lang);

}  // namespace girdo::web
