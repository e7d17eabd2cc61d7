// One running program's state: the model being edited, the language, the
// moment sign, the folders, the units, and the solution of the last run. A
// test builds a fresh Session and gets a fresh program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "model/beam_model.h"
#include "model/messages.h"
#include "model/solution.h"
#include "model/units.h"

namespace girdo {

struct Session {
  BeamModel model;
  // The solution of the last run, while its results stand: nothing after a
  // run that showed no results of its own, a clear or a file read.
  std::shared_ptr<const Solution> solution;
  // The language and moment sign that run wrote its files and drew in.
  ViewSettings solution_view;
  // When that run was made, in seconds since 1970 (0: not known).
  std::int64_t solution_time = 0;
  MessageTable Msg;
  std::int16_t Lang = 0;        // 0 Japanese, 1 English
  std::int16_t MomentSign = 1;  // +1 or -1
  // The folder a run writes its files into (the desktop's data folder, the
  // command line's --out, the page's memory folder).
  std::filesystem::path OutputDir;
  std::filesystem::path SetupDir;
  bool ResultsOpen = false;
  // The user's units for dimensional readings beside the non-dimensional
  // values (off unless set); the model and every file stay non-dimensional.
  Units units;

  Session() { UseLanguage(0); }

  // Sets Lang (0 Japanese, anything else English) and fills the message table.
  void UseLanguage(std::int16_t lang) {
    Lang = lang != 0 ? 1 : 0;
    Msg.Fill(Lang);
  }

  ViewSettings View() const { return {Lang, MomentSign}; }
};

// "Out of date", the one comparison for every face: the last solution
// belongs to the model now set. What the numbers alone show (diagrams on
// screen, read-outs, the results table, the summary, exports of the numbers)
// asks kModel; what was written or drawn in a language and with a moment
// sign (the run's six files, the page's downloads) asks kModelAndView, which
// also wants the language and moment sign now set to be the run's.
enum class Currency { kModel, kModelAndView };
// The last solution when it is current in that sense, else nothing.
inline const Solution* CurrentSolution(const Session& s, Currency what = Currency::kModel) {
  if (!s.solution || !s.solution->BelongsTo(s.model)) return nullptr;
  if (what == Currency::kModelAndView && !(s.solution_view == s.View())) return nullptr;
  return s.solution.get();
}

}  // namespace girdo
