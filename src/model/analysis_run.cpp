// The analysis run: support test, assembly, constraints, load vector, solve, and
// the three result stages, each of which handles its own failures.
#include "model/analysis_run.h"

#include <optional>

#include "model/element_results.h"
#include "model/solver.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/result_diagrams.h"
#include "setup/setup_file.h"

namespace girdo {

void ShowAnalysisFailure(Session& s, AnalysisView& view) {
  view.Beep();
  view.SetMessage(s.Msg(kMsgAnalysisFailed));
  view.Beep();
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

// The support test. The codes are summed in a wide integer: a file may hold codes
// whose 16-bit sum would overflow.
bool HasSupport(const BeamModel& m) {
  long codes = 0;
  for (int i = 1; i <= kFreedoms; ++i) codes += m.Bcond(i);
  double springs = 0;
  for (int n = 1; n <= kNodes; ++n) springs += m.Spring(n);
  return !(codes == 0 && springs == 0);
}

}  // namespace

RunReport RunAnalysis(Session& s, AnalysisView& view) {
  RunReport report;
  if (!HasSupport(s.model)) return report;
  view.SetMessage("");
  AssembleStiffness(s);
  ApplyConstraints(s);
  BuildLoadVector(s);

  Vector66 row_scale;
  PivotVector pivot_row;
  if (!LuDecompose(s.analysis.Gstiff, row_scale, pivot_row, kFreedoms)) {
    view.Beep();
    view.SetMessage(s.Msg(kMsgAnalysisFailed));
    view.Beep();
    report.outcome = RunOutcome::kUnsolvable;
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

  if (!ComputeElementResults(s, view)) report.stage_failed = true;
  if (!DrawResultDiagrams(s, view)) report.stage_failed = true;
  try {
    SaveSetup(s);
  } catch (const RunTimeFailure& f) {
    report.stage_failed = true;
    view.StageFailed("setup save", f.what());
  }
  return report;
}

}  // namespace girdo
