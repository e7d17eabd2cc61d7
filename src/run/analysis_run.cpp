// The analysis run: support test, assembly, constraints, load vector, solve, and
// the three result stages, each of which handles its own failures.
#include "run/analysis_run.h"

#include <optional>

#include "model/element_results.h"
#include "model/solver.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/mechanism_sketch.h"
#include "present/result_diagrams.h"
#include "setup/setup_file.h"
#include "run/run_messages.h"

namespace girdo {

void TakeFailurePath(AnalysisView& view) {
  for (int i = 0; i < 3; ++i) view.ResultArea(i).SetDrawWidth(1);
}

void AssembleStiffness(Session& s) {
  const BeamModel& m = s.model;
  auto& g = s.analysis.Gstiff;
  g.Fill(0);
  for (int e = 1; e <= kElements; ++e) {
    const auto& k = m.Hinge(e) != 0 ? s.analysis.mats.EstiffH : s.analysis.mats.Estiff;
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 4; ++c) g(2 * e - 2 + r, 2 * e - 2 + c) += k(r, c) * m.Bstiff(e);
    }
  }
  for (int n = 1; n <= kNodes; ++n) g(2 * n - 1, 2 * n - 1) += m.Spring(n);
}

void ApplyConstraints(Session& s) {
  auto& g = s.analysis.Gstiff;
  for (int i = 1; i <= kFreedoms; ++i) {
    if (s.model.Bcond(i) == 0) continue;
    for (int j = 1; j <= kFreedoms; ++j) {
      g(i, j) = 0;
      g(j, i) = 0;
    }
    g(i, i) = 1;
  }
}

void BuildLoadVector(Session& s) {
  const BeamModel& m = s.model;
  const auto& k = s.analysis.mats.Estiff;
  auto& v = s.analysis.Gvec;
  v(1) = 0;
  v(2) = 0;
  for (int e = 1; e <= kElements; ++e) {
    const int a = 2 * e - 1;
    const double q = m.Dload(e);
    if (m.Hinge(e) == 0) {
      v(a) += q / 2;
      v(a + 1) -= q / 12;
      v(a + 2) = q / 2;
      v(a + 3) = q / 12;
    } else {
      v(a) += q / 2 + (q / 12) * k(2, 1) / k(2, 2);
      v(a + 2) = q / 2 + (q / 12) * k(2, 3) / k(2, 2);
      v(a + 3) = q / 12 + (q / 12) * k(2, 4) / k(2, 2);
    }
  }
  for (int n = 1; n <= kNodes; ++n) {
    v(2 * n - 1) += m.Cload(n, 0);
    v(2 * n) += m.Cload(n, 1);
  }
  for (int i = 1; i <= kFreedoms; ++i) {
    if (m.Bcond(i) != 0) v(i) = 0;
  }
}

namespace {

// The support test: is anything held at all? Any code or spring that is not
// zero counts; they are not added up, so that codes 1 and -1 or springs of
// opposite sign cannot cancel.
bool HasSupport(const BeamModel& m) {
  for (int i = 1; i <= kFreedoms; ++i) {
    if (m.Bcond(i) != 0) return true;
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (m.Spring(n) != 0) return true;
  }
  return false;
}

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
  ComputeElementResults(s, view, failures);
  DrawResultDiagrams(s, view, failures);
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
