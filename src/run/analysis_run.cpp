// The analysis run: support test, assembly, constraints, load vector, solve, and
// the three result stages; the run reports what each stage found to the view.
#include "run/analysis_run.h"

#include <optional>

#include "model/assembly.h"
#include "model/element_results.h"
#include "model/solver.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/mechanism_sketch.h"
#include "present/result_diagrams.h"
#include "run/run_messages.h"
#include "setup/setup_file.h"

namespace girdo {

void TakeFailurePath(AnalysisView& view) {
  for (int i = 0; i < 3; ++i) view.ResultArea(i).SetDrawWidth(1);
}

namespace {

// The cause between two beeps.
void ShowFailure(AnalysisView& view, const std::string& message) {
  view.Beep();
  view.SetMessage(message);
  view.Beep();
}

// A run that shows no results of its own leaves none of an earlier run in view.
void ClearResults(Session& s, AnalysisView& view, RunReport& report) {
  for (int i = 0; i < 3; ++i) view.ResultArea(i).Clear();
  if (s.ResultsOpen) view.SetResultsText("");
  s.results.Solved = false;
  report.failed_run = true;
  view.RunFailed();
}

}  // namespace

RunReport RunAnalysis(Session& s, AnalysisView& view) {
  RunReport report;
  if (!HasSupport(s.model)) {
    view.SetMessage(s.Msg(kMsgNoSupport));
    return report;
  }
  view.SetMessage("");

  // A beam that can move without bending has no solution; the solver would
  // not always notice (an exactly zero pivot is replaced and the run goes on).
  if (std::optional<Mechanism> mechanism = FindMechanism(s.model)) {
    report.outcome = RunOutcome::kMechanism;
    ShowFailure(view, MechanismMessage(s.Msg, s.Lang, *mechanism));
    ClearResults(s, view, report);
    DrawMechanism(s, view.ResultArea(0), *mechanism);
    report.mechanism = std::move(mechanism);
    return report;
  }

  AssembleStiffness(s);
  ApplyConstraints(s);
  BuildLoadVector(s);

  Vector66 row_scale;
  PivotVector pivot_row;
  if (!LuDecompose(s.analysis.Gstiff, row_scale, pivot_row, kFreedoms)) {
    ShowFailure(view, s.Msg(kMsgAnalysisFailed));
    report.outcome = RunOutcome::kUnsolvable;
    ClearResults(s, view, report);
    return report;
  }
  LuSubstitute(s.analysis.Gstiff, s.analysis.Gvec, pivot_row, kFreedoms);
  report.outcome = RunOutcome::kSolved;

  // The six files of a run go into the folder together: another run into the
  // same folder (another process) waits until this one has written all of them.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(s.AppDir);
  } catch (const RunTimeFailure&) {
    // A lock file that is not a file: each writer meets it and reports it.
  }

  RunFailures& failures = report.failures;
  const ElementPassReport pass = ComputeElementResults(s, failures);
  if (pass.ok) {
    if (s.ResultsOpen) view.SetResultsText(pass.results_text);
  } else {
    TakeFailurePath(view);
    view.StageFailed("results", pass.failure);
  }
  const ResultAreas areas{view.ResultArea(0), view.ResultArea(1), view.ResultArea(2)};
  std::string diagrams_failure;
  if (!DrawResultDiagrams(s, areas, failures, diagrams_failure)) {
    view.StageFailed("pictures", diagrams_failure);
  }
  try {
    SaveSetup(s);
  } catch (const RunTimeFailure& f) {
    failures.files.push_back({"Girdo.gdo", f.what()});
    view.StageFailed("setup save", f.what());
  }

  // Files that could not be written leave the results in view; a value that
  // failed leaves none.
  if (failures.Any()) {
    report.stage_failed = true;
    std::string message;
    if (failures.value) message = ValueFailureText(s.Msg, s.Lang, *failures.value);
    if (!failures.files.empty()) message += FilesNotWrittenText(s.Msg, failures.files);
    ShowFailure(view, message);
    for (const FileFailure& f : failures.files) view.StageFailed("not written", f.reason);
    if (failures.value) ClearResults(s, view, report);
  }
  return report;
}

}  // namespace girdo
