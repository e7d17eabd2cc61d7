// The analysis run: the model solved as one value (support test, mechanism
// test, assembly, constraints, load vector, factorisation, substitution and
// the element pass), then its three result stages in order, each reported to
// the view: the results file, the diagrams with their picture files, the
// automatic setup save.
#include "run/analysis_run.h"

#include <optional>

#include "model/output_files.h"
#include "model/results_file.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/mechanism_sketch.h"
#include "present/result_diagrams.h"
#include "present/summary_text.h"
#include "run/results_page.h"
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
  s.solution.reset();
  report.failed_run = true;
  view.RunFailed();
}

}  // namespace

RunReport RunAnalysis(Session& s, AnalysisView& view) {
  RunReport report;
  SolveOutcome solved = SolveModel(s.model);
  if (solved.status == Factorised::Status::kNoSupport) {
    view.SetMessage(s.Msg(kMsgNoSupport));
    return report;
  }
  view.SetMessage("");

  if (solved.status == Factorised::Status::kMechanism) {
    report.outcome = RunOutcome::kMechanism;
    ShowFailure(view, MechanismMessage(s.Msg, s.Lang, *solved.mechanism));
    ClearResults(s, view, report);
    DrawMechanism(s.model, s.Lang, view.ResultArea(0), *solved.mechanism);
    report.mechanism = std::move(solved.mechanism);
    return report;
  }
  if (solved.status == Factorised::Status::kUnsolvable) {
    ShowFailure(view, s.Msg(kMsgAnalysisFailed));
    report.outcome = RunOutcome::kUnsolvable;
    ClearResults(s, view, report);
    return report;
  }
  report.outcome = RunOutcome::kSolved;
  const std::shared_ptr<const Solution> solution = std::move(solved.solution);
  const ViewSettings shown_in = s.View();

  // The six files of a run go into the folder together: another run into the
  // same folder (another process) waits until this one has written all of them.
  // A lock not waited for (the wait given up) leaves everything as it was:
  // nothing is written, nothing shown.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(s.OutputDir);
  } catch (const LockBusy& f) {
    report.lock_busy = f.what();
    return report;
  } catch (const RunTimeFailure&) {
    // A lock file that is not a file: each writer meets it and reports it.
  }

  RunFailures& failures = report.failures;
  const ResultsFileReport file =
      WriteResultsFile(*solution, s.Lang, OutputPath(s.OutputDir, OutputFile::kResults), failures);
  if (file.ok) {
    s.solution = solution;
    s.solution_view = shown_in;
    s.solution_time = AnalysisClock();
    if (s.ResultsOpen) view.SetResultsText(ResultsWindowText(*solution));
  } else {
    s.solution.reset();
    TakeFailurePath(view);
    view.StageFailed("results", file.failure);
  }
  const ResultAreas areas{view.ResultArea(0), view.ResultArea(1), view.ResultArea(2)};
  std::string diagrams_failure;
  if (!file.ok) {
    diagrams_failure = "not drawn: the element results of this run are incomplete";
    view.StageFailed("pictures", diagrams_failure);
  } else if (!DrawResultDiagrams(*solution, shown_in, s.OutputDir, areas, failures,
                                 diagrams_failure)) {
    view.StageFailed("pictures", diagrams_failure);
  }
  try {
    SaveSetup(s.model, s.OutputDir);
  } catch (const RunTimeFailure& f) {
    failures.files.push_back({OutputFileName(OutputFile::kSetupCopy), f.what()});
    view.StageFailed("setup save", f.what());
  }

  // Results that came through but fail their check of the equations are
  // still shown and written, as every run writes them, with the warning.
  std::string warning;
  if (!failures.value && solution->Complete() && !solution->Check().Reliable()) {
    report.not_reliable = true;
    report.check = solution->Check();
    report.cause = FindLikelyCause(s.model);
    warning = NotReliableText(s.Msg, s.Lang, report.check, report.cause);
  }

  // Files that could not be written leave the results in view; a value that
  // failed leaves none.
  if (failures.Any()) {
    report.stage_failed = true;
    std::string message = warning;
    if (failures.value) message = ValueFailureText(s.Msg, s.Lang, *failures.value);
    if (!failures.files.empty()) message += FilesNotWrittenText(s.Msg, failures.files);
    ShowFailure(view, message);
    for (const FileFailure& f : failures.files) view.StageFailed("not written", f.reason);
    if (failures.value) ClearResults(s, view, report);
  } else if (report.not_reliable) {
    ShowFailure(view, warning);
  }
  if (report.not_reliable) view.ResultsNotReliable(warning);
  return report;
}

}  // namespace girdo
