// The support reactions and the peak values of the last run, for the page's
// panel beside the results table. They are to be computed by the core (the
// same functions the desktop will show them with); until the core has them,
// ReactionsAndPeaksOf gives nothing and the page keeps the panel hidden.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/session.h"

namespace girdo::web {

// A support's reaction: its node, the force S L²/EIo and the moment M L/EIo,
// as number texts ready to show.
struct Reaction {
  int node = 0;
  std::string force;
  std::string moment;
};

// The largest value of a quantity ("w/L", "S L^2/EIo", "M L/EIo") and where it
// occurs (x/L from node 1), as number texts.
struct Peak {
  std::string quantity;
  std::string value;
  std::string at;
};

struct ReactionsAndPeaks {
  std::vector<Reaction> reactions;
  std::vector<Peak> peaks;
};

// Of the run whose results `s` holds (results.Solved); nothing while the core
// does not compute them.
std::optional<ReactionsAndPeaks> ReactionsAndPeaksOf(const Session& s);

}  // namespace girdo::web
