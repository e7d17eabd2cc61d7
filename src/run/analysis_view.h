// What an analysis run needs of the screen, and the failure path of its
// result stages.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace girdo {

// What an analysis needs of the screen: the message line, the beep, the three
// result areas and the results window text. The GUI implements it with the main
// window; the command line with stderr and null canvases.
class AnalysisView {
 public:
  virtual ~AnalysisView() = default;
  virtual void Beep() = 0;
  // Replaces the text of the message line.
  virtual void SetMessage(const std::string& text) = 0;
  // pctResults(index), index 0 deflection, 1 shear, 2 moment.
  virtual Canvas& ResultArea(int index) = 0;
  // Replaces the results window text; called only while the window is open.
  virtual void SetResultsText(const std::string& text) = 0;
  // A stage took its failure path, or a file could not be written; `detail`
  // is the technical account (the message line gets the user's version).
  virtual void StageFailed(const std::string& stage, const std::string& detail) {
    (void)stage;
    (void)detail;
  }
  // The run failed and shows no results of its own: the result areas and the
  // results table have been cleared; windows that show results close.
  virtual void RunFailed() {}
  // The run's results fail their check of the equations (model/solution.h):
  // they are shown and written, with `warning` (also set as the message).
  virtual void ResultsNotReliable(const std::string& warning) { (void)warning; }
};

// The failure path of a result stage whose value failed: draw widths of the
// three result areas back to 1. (The stage closes its own files; the run shows
// the cause between two beeps when all stages are through.)
void TakeFailurePath(AnalysisView& view);

}  // namespace girdo
