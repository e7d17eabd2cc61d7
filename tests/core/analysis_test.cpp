// Whole analysis runs on classic beams, compared with beam theory (not with the
// program's own output), and the run's refusal and failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "beams.h"
#include "present/result_diagrams.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::RecordingView;
using test::TempDir;

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest() {
    s.OutputDir = dir.path();
    s.UseLanguage(1);
  }
  void Hold(int node, bool deflection, bool rotation) {
    test::Hold(s.model, node, deflection, rotation);
  }
  void LoadAll(double q) { test::LoadAll(s.model, q); }
  // The model is edited directly here; the load scales follow as the sketch
  // would keep them.
  RunReport Run() {
    ComputeScaleMaxima(s.model);
    return RunAnalysis(s, view);
  }
  double W(int node) const { return s.solution->Deflection(node); }
  double Theta(int node) const { return s.solution->Rotation(node); }
  // The element pass's values of the last run's solution.
  const Results& R() const { return s.solution->Values(); }

  TempDir dir;
  Session s;
  RecordingView view;
};

TEST_F(AnalysisTest, SimplySupportedUniformLoad) {
  test::SimplySupported(s.model, 1);
  const RunReport r = Run();
  ASSERT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_FALSE(r.stage_failed);
  EXPECT_NEAR(W(17), 5.0 * std::pow(32, 4) / 384, 1e-6);
  EXPECT_NEAR(Theta(1), -std::pow(32, 3) / 24, 1e-6);
  EXPECT_NEAR(Theta(33), std::pow(32, 3) / 24, 1e-6);

  const Results& res = R();
  EXPECT_NEAR(res.EndMom(17, 0), 128, 1e-9);
  EXPECT_NEAR(res.EndMom(17, 1), 128, 1e-9);
  EXPECT_NEAR(res.EndShr(1, 0), 16, 1e-9);
  EXPECT_NEAR(res.EndShr(33, 1), -16, 1e-9);
  EXPECT_EQ(res.ShearAbsMax, 16.0f);
  EXPECT_EQ(res.MomAbsMax, 128.0f);
  EXPECT_EQ(res.DispAbsMax, static_cast<float>(5.0 * std::pow(32, 4) / 384));
  // Extremes in the units of the values: no deflection at the supports, the
  // end shears qL/2, no moment at the ends and qL^2/8 at midspan.
  EXPECT_EQ(res.DispMin, 0);
  EXPECT_EQ(res.DispMax, res.DispAbsMax);
  EXPECT_EQ(res.ShearMax, 16.0f);
  EXPECT_EQ(res.ShearMin, -16.0f);
  EXPECT_NEAR(res.MomMin, 0, 1e-9);
  EXPECT_EQ(res.MomMax, 128.0f);
  // And on the screen of the diagrams.
  const ScreenExtents x = DiagramExtents(res, s.MomentSign);
  EXPECT_EQ(x.DispMinY, 400);
  EXPECT_EQ(x.DispMaxY, 700);
  EXPECT_EQ(x.ShearMaxY, 100);
  EXPECT_EQ(x.ShearMinY, 1100);
  EXPECT_EQ(x.MomMinY, 600);
  EXPECT_EQ(x.MomMaxY, 1100);
  EXPECT_TRUE(s.solution->Complete());
  EXPECT_EQ(view.messages, std::vector<std::string>{""});  // the run empties the message line
}

TEST_F(AnalysisTest, CantileverWithTipForceAndBothMomentSigns) {
  Hold(1, true, true);
  s.model.Cload(33, 0) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(33), std::pow(32, 3) / 3, 1e-6);
  EXPECT_NEAR(Theta(33), -512, 1e-7);
  EXPECT_NEAR(R().EndMom(1, 0), -32, 1e-8);
  for (int n = 2; n <= 32; ++n) {
    EXPECT_NEAR(R().EndShr(n, 0), 1, 1e-9) << n;
    EXPECT_NEAR(R().EndShr(n, 1), 1, 1e-9) << n;
  }
  // The plotted moment runs from -PL at the support to 0 at the tip; turned
  // over by MomentSign -1.
  EXPECT_NEAR(R().PlottedMomMin(s.MomentSign), -32, 1e-5);
  EXPECT_NEAR(R().PlottedMomMax(s.MomentSign), 0, 1e-5);
  EXPECT_EQ(DiagramExtents(R(), s.MomentSign).MomMinY, 100);
  EXPECT_EQ(DiagramExtents(R(), s.MomentSign).MomMaxY, 600);

  s.MomentSign = -1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(R().PlottedMomMin(s.MomentSign), 0, 1e-5);
  EXPECT_NEAR(R().PlottedMomMax(s.MomentSign), 32, 1e-5);
  EXPECT_EQ(DiagramExtents(R(), s.MomentSign).MomMinY, 600);
  EXPECT_EQ(DiagramExtents(R(), s.MomentSign).MomMaxY, 1100);
  EXPECT_NEAR(R().EndMom(1, 0), -32, 1e-8);  // stored results ignore the sign
}

TEST_F(AnalysisTest, FixedFixedAndContinuousBeams) {
  // Fixed at both ends, uniform load: w = qL^4/384, end moments -qL^2/12.
  Hold(1, true, true);
  Hold(33, true, true);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), std::pow(32, 4) / 384, 1e-6);
  EXPECT_NEAR(R().EndMom(1, 0), -1024.0 / 12, 1e-8);
  EXPECT_NEAR(R().EndMom(17, 0), 1024.0 / 24, 1e-8);

  // Two equal spans of 16: support moment -qL^2/8, end reactions 3qL/8.
  s.model.ResetModel();
  Hold(1, true, false);
  Hold(17, true, false);
  Hold(33, true, false);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(R().EndMom(17, 1), -32, 1e-8);
  EXPECT_NEAR(R().EndMom(17, 0), -32, 1e-8);
  EXPECT_NEAR(R().EndShr(1, 0), 6, 1e-9);
  EXPECT_NEAR(W(17), 0, 0);

  // Propped cantilever: fixed-end moment -qL^2/8, prop reaction 3qL/8.
  s.model.ResetModel();
  Hold(1, true, true);
  Hold(33, true, false);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(R().EndMom(1, 0), -128, 1e-8);
  EXPECT_NEAR(R().EndShr(33, 1), -12, 1e-9);
}

TEST_F(AnalysisTest, HingeReleasesTheMomentAtTheStartOfItsElement) {
  // A hinge at midspan of a fixed-fixed beam: two cantilevers of 16 under q = 1.
  Hold(1, true, true);
  Hold(33, true, true);
  LoadAll(1);
  s.model.Hinge(17) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), std::pow(16, 4) / 8, 1e-6);
  EXPECT_NEAR(R().EndMom(1, 0), -128, 1e-8);
  EXPECT_NEAR(R().EndMom(17, 0), 0, 1e-9);
  EXPECT_NEAR(R().EndMom(17, 1), 0, 1e-9);
  // The node turns with the left cantilever; the hinged element's own start
  // rotation (its slope w' in the results file) is the mirror image.
  EXPECT_NEAR(Theta(17), -std::pow(16, 3) / 6, 1e-6);
  std::string dat = ReadBytes(dir / "Girdo.dat");
  EXPECT_NE(dat.find("\r\n 17       17        8192          -682.6667"), std::string::npos);
}

TEST_F(AnalysisTest, SpringSupport) {
  // Simply supported with a central force and a spring of k = 48/32^3 under it:
  // the beam and the spring share the force equally.
  Hold(1, true, false);
  Hold(33, true, false);
  s.model.Cload(17, 0) = 1;
  s.model.Spring(17) = 48.0 / 32768;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), 0.5 * 32768 / 48, 1e-6);

  // A spring on a held deflection has no effect.
  s.model.Spring(17) = 0;
  s.model.Spring(1) = 1000;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), 32768.0 / 48, 1e-6);
}

TEST_F(AnalysisTest, StressLevelsAndSideCopies) {
  Hold(1, true, true);
  s.model.Cload(33, 0) = 1;
  s.model.Bstiff(5) = 8;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const double G = 64 * std::sqrt(3.0) / 20;
  const Results& r = R();
  EXPECT_NEAR(r.EndSig(5, 0), r.EndMom(5, 0) * 2 * G * 1000, 1e-6);
  EXPECT_NEAR(r.EndTau(5, 0), -r.EndShr(5, 0) * 4 * std::sqrt(3.0) * G * G * 1000 * 0.5, 1e-6);
  EXPECT_NEAR(r.EndSig(4, 0), r.EndMom(4, 0) * G * 1000, 1e-6);
  for (auto* a : {&r.EndShr, &r.EndMom, &r.EndTau, &r.EndSig}) {
    EXPECT_EQ((*a)(1, 1), (*a)(1, 0));
    EXPECT_EQ((*a)(33, 0), (*a)(33, 1));
  }
}

TEST_F(AnalysisTest, EverythingHeldAndUnloadedGivesZerosOnTheAxes) {
  s.model.Bcond.Fill(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const Results& r = R();
  EXPECT_EQ(r.DispAbsMax, 1);
  EXPECT_EQ(r.ShearAbsMax, 1);
  EXPECT_EQ(r.MomAbsMax, 1);
  EXPECT_EQ(r.DispMin, 0);
  EXPECT_EQ(r.DispMax, 0);
  EXPECT_EQ(r.ShearMin, 0);
  EXPECT_EQ(r.MomMax, 0);
  const ScreenExtents x = DiagramExtents(r, s.MomentSign);
  EXPECT_EQ(x.DispMinY, 400);
  EXPECT_EQ(x.DispMaxY, 400);
  EXPECT_EQ(x.ShearMinY, 600);
  EXPECT_EQ(x.MomMaxY, 600);
  for (int i = 1; i <= kFreedoms; ++i) EXPECT_EQ(s.solution->Displacement(i), 0);
}

TEST_F(AnalysisTest, RunningTwiceGivesIdenticalResultsAndFiles) {
  test::SimplySupported(s.model, 1);
  s.model.Hinge(10) = 1;
  s.model.Bcond(20) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const Vector66 gvec = s.solution->Displacements();
  const std::string dat = ReadBytes(dir / "Girdo.dat");
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(s.solution->Displacements(), gvec);
  EXPECT_EQ(ReadBytes(dir / "Girdo.dat"), dat);
}

TEST_F(AnalysisTest, HingeAtNodeThirtyThreeChangesNothing) {
  Hold(1, true, true);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const Vector66 gvec = s.solution->Displacements();
  s.model.Hinge(33) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(s.solution->Displacements(), gvec);
}

TEST_F(AnalysisTest, NoSupportSaysSoAndDoesNothingElse) {
  LoadAll(1);
  EXPECT_EQ(Run().outcome, RunOutcome::kNoSupport);
  EXPECT_EQ(view.messages,
            std::vector<std::string>{
                "  The beam needs a support: hold a deflection or a rotation, or add a spring."});
  EXPECT_EQ(view.beeps, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Any code or spring that is not zero holds the beam; opposite values do not
// cancel.
TEST_F(AnalysisTest, OppositeCodesOrSpringsStillHoldTheBeam) {
  LoadAll(1);
  s.model.Bcond(1) = 1;
  s.model.Bcond(65) = -1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), 5.0 * std::pow(32, 4) / 384, 1e-6);

  s.model.ResetModel();
  LoadAll(1);
  s.model.Spring(1) = 1e308;
  s.model.Spring(33) = -1e308;
  EXPECT_NE(Run().outcome, RunOutcome::kNoSupport);
}

// A run that is refused or fails on a value shows no results at all: the three
// areas are cleared, the results table emptied, no solution is kept; the files of
// the last good run stay as they were.
class RefusedRunTest : public AnalysisTest {
 protected:
  void GoodRunFirst() {
    s.model.ResetModel();
    Hold(1, true, true);
    LoadAll(1);
    s.ResultsOpen = true;
    ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
    ASSERT_FALSE(view.results_text.empty());
    dat = ReadBytes(dir / "Girdo.dat");
    gdo = ReadBytes(dir / "Girdo.gdo");
    view = RecordingView();
  }
  void ExpectNoResultsShown() {
    for (int i = 1; i <= 2; ++i) {
      ASSERT_FALSE(view.areas[i].Ops().empty());
      EXPECT_EQ(view.areas[i].Ops().back(), "clear") << i;
    }
    EXPECT_EQ(view.results_updates, 1);
    EXPECT_EQ(view.results_text, "");
    EXPECT_FALSE(s.solution);
    EXPECT_EQ(view.beeps, 2);
  }

  std::string dat;
  std::string gdo;
};

TEST_F(RefusedRunTest, MechanismGetsMessageThreeWithHowTheBeamMovesAndWritesNothing) {
  GoodRunFirst();
  s.model.ResetModel();
  test::SimplySupported(s.model, 1);
  s.model.Hinge(17) = 1;
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kMechanism);
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages.back(),
            "  Cannot Solve!  Need to check Geometrical BC's!  Nodes 1 to 17 can turn about node 1 "
            "and nodes 17 to 33 can turn about node 33.");
  ExpectNoResultsShown();
  EXPECT_EQ(ReadBytes(dir / "Girdo.dat"), dat);
  EXPECT_EQ(ReadBytes(dir / "Girdo.gdo"), gdo);
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.txt"));

  // The deflection area shows the supports and, dashed in red, the motion:
  // down to 300 twips below the axis at the hinge (the dashes may stop short
  // of it), back to the axis at the ends.
  const auto& ops = view.areas[0].Ops();
  const auto clear = std::find(ops.rbegin(), ops.rend(), "clear").base() - 1;
  ASSERT_EQ(*clear, "clear");
  EXPECT_NE(std::find(clear, ops.end(), "line 240,400 -> 6640,400 w1"), ops.end());
  int red = 0;
  float lowest = 0;
  for (const auto& op : ops) {
    if (op.find("#0000FF") == std::string::npos) continue;
    ++red;
    EXPECT_NE(op.find(" w2 "), std::string::npos) << op;
    const float y = std::stof(op.substr(op.rfind(',') + 1));
    lowest = std::max(lowest, y);
  }
  EXPECT_GT(red, 20);  // dashes, not one line
  EXPECT_LE(lowest, 700);
  EXPECT_GT(lowest, 680);

  // In Japanese.
  s.UseLanguage(0);
  view = RecordingView();
  Run();
  EXPECT_EQ(view.messages.back(),
            "　解析不可能！　変位の境界条件が十分ではないのでは？　"
            "節点1～17が節点1のまわりに回転し，節点17～33が節点33のまわりに回転できます．");
}

// The solver still refuses a system without a mechanism whose rows are all
// negligible: rigidities of 1e-22.
TEST_F(RefusedRunTest, UnsolvableSystemShowsMessageThree) {
  GoodRunFirst();
  for (int e = 1; e <= kElements; ++e) s.model.Bstiff(e) = 1e-22;
  s.UseLanguage(0);
  EXPECT_EQ(Run().outcome, RunOutcome::kUnsolvable);
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages.back(), "　解析不可能！　変位の境界条件が十分ではないのでは？");
  ExpectNoResultsShown();
  EXPECT_EQ(view.areas[0].Ops().back(), "clear");
  EXPECT_EQ(ReadBytes(dir / "Girdo.dat"), dat);
  EXPECT_EQ(ReadBytes(dir / "Girdo.gdo"), gdo);
}

// Values that C++ would turn into inf or NaN take the failure path instead and
// the message names the value: the element (or node) and the quantity, or the
// element and its rigidity. The results file ends with its last complete line
// and the setup is still saved.
TEST_F(RefusedRunTest, ValueFailuresNameTheirCause) {
  const struct {
    const char* name;
    void (*setup)(BeamModel&);
    const char* message;
  } cases[] = {
      {"zero rigidity between two fixed ends",
       [](BeamModel& m) {
         m.Bstiff(10) = 0;
         m.Bcond(65) = m.Bcond(66) = 1;
       },
       "  Cannot go on: element 10 has the rigidity EI/EIo = 0; it must be above 0."},
      {"negative rigidity", [](BeamModel& m) { m.Bstiff(5) = -1; },
       "  Cannot go on: element 5 has the rigidity EI/EIo = -1; it must be above 0."},
      // w = P x^2 (96 - x) / 6 at x from the fixed end passes the largest
      // single 3.4E+38 first at x = 16, node 17, the end of element 16.
      {"deflection beyond single precision", [](BeamModel& m) { m.Cload(33, 0) = 1e35; },
       "  Cannot go on: the deflection of element 16 is too large for the results."},
      {"a load beyond single precision", [](BeamModel& m) { m.Dload(3) = 1e300; },
       "  Cannot go on: the distributed load of element 3 is too large for the results."},
      {"a spring beyond single precision", [](BeamModel& m) { m.Spring(20) = 1e300; },
       "  Cannot go on: the spring constant at node 20 is too large for the results."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GoodRunFirst();
    s.model.ResetModel();
    Hold(1, true, true);
    s.model.Cload(33, 0) = 1;
    c.setup(s.model);
    const RunReport r = Run();
    EXPECT_EQ(r.outcome, RunOutcome::kSolved);
    EXPECT_TRUE(r.stage_failed);
    EXPECT_TRUE(r.failed_run);
    EXPECT_EQ(view.messages.back(), c.message);
    ExpectNoResultsShown();
    for (auto& a : view.areas) EXPECT_EQ(a.DrawWidth(), 1);
    const std::string dat_now = ReadBytes(dir / "Girdo.dat");
    ASSERT_GE(dat_now.size(), 2u);
    EXPECT_EQ(dat_now.substr(dat_now.size() - 2), "\r\n");
    EXPECT_EQ(dat_now.find("inf"), std::string::npos);
    EXPECT_EQ(dat_now.find("nan"), std::string::npos);
    EXPECT_EQ(test::SplitCrLf(ReadBytes(dir / "Girdo.gdo")).size(), 196u);
  }
}

// A results file that cannot be written leaves the results on screen: the
// pass goes on, the diagrams are drawn and written, and the message names the
// file with the system's reason.
TEST_F(AnalysisTest, UnwritableResultsFileStillShowsTheResults) {
  test::SimplySupported(s.model, 1);
  TempDir clean;
  s.OutputDir = clean.path();
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  s.OutputDir = dir.path();
  std::filesystem::create_directory(dir / "Girdo.dat");
  s.ResultsOpen = true;
  view = RecordingView();
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_TRUE(r.stage_failed);
  EXPECT_FALSE(r.failed_run);
  EXPECT_TRUE(s.solution);
  EXPECT_EQ(test::SplitCrLf(view.results_text).size(), 64u);
  EXPECT_EQ(view.beeps, 2);
  EXPECT_EQ(view.messages.back(), "  Not written: Girdo.dat (Is a directory).");
  ASSERT_EQ(r.failures.files.size(), 1u);
  EXPECT_EQ(r.failures.files[0].file, "Girdo.dat");
  EXPECT_NE(r.failures.files[0].reason.find((dir / "Girdo.dat").string()), std::string::npos);
  for (const char* name :
       {"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex", "Girdo.gdo"}) {
    EXPECT_EQ(ReadBytes(dir / name), ReadBytes(clean / name)) << name;
  }
  EXPECT_GT(view.areas[0].Ops().size(), 100u);
}

TEST_F(AnalysisTest, ResultsWindowTextHasSixtyFourLinesOnlyWhenOpen) {
  test::SimplySupported(s.model, 1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(view.results_updates, 0);

  s.ResultsOpen = true;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto lines = test::SplitCrLf(view.results_text);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0].substr(0, 4), " 1  ");
  // End of element 16: node 17, the deflection and the moment 128.
  EXPECT_EQ(lines[31].substr(0, 17), "17   1.365333E+04");
  EXPECT_EQ(lines[31].substr(17 + 15 + 2, 13), " 1.280000E+02");
  for (const auto& l : lines) EXPECT_EQ(l.size(), 2u + 5 * (2 + 13)) << l;
}

}  // namespace
}  // namespace girdo
