// Whole analysis runs on classic beams, compared with beam theory (not with the
// program's own output), and the run's refusal and failure paths.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/model_sketch.h"
#include "model/analysis_run.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::RecordingView;
using test::TempDir;

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest() {
    s.AppDir = dir.path();
    s.UseLanguage(1);
  }
  void Hold(int node, bool deflection, bool rotation) {
    s.model.Bcond(2 * node - 1) = deflection;
    s.model.Bcond(2 * node) = rotation;
  }
  void LoadAll(double q) {
    for (int e = 1; e <= kElements; ++e) s.model.Dload(e) = q;
  }
  // The model is edited directly here; the load scales follow as the sketch
  // would keep them.
  RunReport Run() {
    RecomputeScaleMaxima(s.model);
    return RunAnalysis(s, view);
  }
  double W(int node) const { return s.analysis.Gvec(2 * node - 1); }
  double Theta(int node) const { return s.analysis.Gvec(2 * node); }

  TempDir dir;
  Session s;
  RecordingView view;
};

TEST_F(AnalysisTest, SimplySupportedUniformLoad) {
  Hold(1, true, false);
  Hold(33, true, false);
  LoadAll(1);
  const RunReport r = Run();
  ASSERT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_FALSE(r.stage_failed);
  EXPECT_NEAR(W(17), 5.0 * std::pow(32, 4) / 384, 1e-6);
  EXPECT_NEAR(Theta(1), -std::pow(32, 3) / 24, 1e-6);
  EXPECT_NEAR(Theta(33), std::pow(32, 3) / 24, 1e-6);

  const Results& res = s.results;
  EXPECT_NEAR(res.EndMom(17, 0), 128, 1e-9);
  EXPECT_NEAR(res.EndMom(17, 1), 128, 1e-9);
  EXPECT_NEAR(res.EndShr(1, 0), 16, 1e-9);
  EXPECT_NEAR(res.EndShr(33, 1), -16, 1e-9);
  EXPECT_EQ(res.ShearAbsMax, 16.0f);
  EXPECT_EQ(res.MomAbsMax, 128.0f);
  EXPECT_EQ(res.DispAbsMax, static_cast<float>(5.0 * std::pow(32, 4) / 384));
  EXPECT_EQ(res.DispMin, 400);
  EXPECT_EQ(res.DispMax, 700);
  EXPECT_EQ(res.ShearMax, 100);
  EXPECT_EQ(res.ShearMin, 1100);
  EXPECT_EQ(res.MomMin, 600);
  EXPECT_EQ(res.MomMax, 1100);
  EXPECT_TRUE(res.Solved);
  EXPECT_EQ(view.messages, std::vector<std::string>{""});  // the run empties the message line
}

TEST_F(AnalysisTest, CantileverWithTipForceAndBothMomentSigns) {
  Hold(1, true, true);
  s.model.Cload(33, 0) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(33), std::pow(32, 3) / 3, 1e-6);
  EXPECT_NEAR(Theta(33), -512, 1e-7);
  EXPECT_NEAR(s.results.EndMom(1, 0), -32, 1e-8);
  for (int n = 2; n <= 32; ++n) {
    EXPECT_NEAR(s.results.EndShr(n, 0), 1, 1e-9) << n;
    EXPECT_NEAR(s.results.EndShr(n, 1), 1, 1e-9) << n;
  }
  EXPECT_EQ(s.results.MomMin, 100);
  EXPECT_EQ(s.results.MomMax, 600);

  s.MomentSign = -1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(s.results.MomMin, 600);
  EXPECT_EQ(s.results.MomMax, 1100);  // 32 before the conversion
  EXPECT_NEAR(s.results.EndMom(1, 0), -32, 1e-8);  // stored results ignore the sign
}

TEST_F(AnalysisTest, FixedFixedAndContinuousBeams) {
  // Fixed at both ends, uniform load: w = qL^4/384, end moments -qL^2/12.
  Hold(1, true, true);
  Hold(33, true, true);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), std::pow(32, 4) / 384, 1e-6);
  EXPECT_NEAR(s.results.EndMom(1, 0), -1024.0 / 12, 1e-8);
  EXPECT_NEAR(s.results.EndMom(17, 0), 1024.0 / 24, 1e-8);

  // Two equal spans of 16: support moment -qL^2/8, end reactions 3qL/8.
  s.model.ResetModel();
  Hold(1, true, false);
  Hold(17, true, false);
  Hold(33, true, false);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(s.results.EndMom(17, 1), -32, 1e-8);
  EXPECT_NEAR(s.results.EndMom(17, 0), -32, 1e-8);
  EXPECT_NEAR(s.results.EndShr(1, 0), 6, 1e-9);
  EXPECT_NEAR(W(17), 0, 0);

  // Propped cantilever: fixed-end moment -qL^2/8, prop reaction 3qL/8.
  s.model.ResetModel();
  Hold(1, true, true);
  Hold(33, true, false);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(s.results.EndMom(1, 0), -128, 1e-8);
  EXPECT_NEAR(s.results.EndShr(33, 1), -12, 1e-9);
}

TEST_F(AnalysisTest, HingeReleasesTheMomentAtTheStartOfItsElement) {
  // A hinge at midspan of a fixed-fixed beam: two cantilevers of 16 under q = 1.
  Hold(1, true, true);
  Hold(33, true, true);
  LoadAll(1);
  s.model.Hinge(17) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_NEAR(W(17), std::pow(16, 4) / 8, 1e-6);
  EXPECT_NEAR(s.results.EndMom(1, 0), -128, 1e-8);
  EXPECT_NEAR(s.results.EndMom(17, 0), 0, 1e-9);
  EXPECT_NEAR(s.results.EndMom(17, 1), 0, 1e-9);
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
  const Results& r = s.results;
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
  const Results& r = s.results;
  EXPECT_EQ(r.DispAbsMax, 1);
  EXPECT_EQ(r.ShearAbsMax, 1);
  EXPECT_EQ(r.MomAbsMax, 1);
  EXPECT_EQ(r.DispMin, 400);
  EXPECT_EQ(r.DispMax, 400);
  EXPECT_EQ(r.ShearMin, 600);
  EXPECT_EQ(r.MomMax, 600);
  for (int i = 1; i <= kFreedoms; ++i) EXPECT_EQ(s.analysis.Gvec(i), 0);
}

TEST_F(AnalysisTest, RunningTwiceGivesIdenticalResultsAndFiles) {
  Hold(1, true, false);
  Hold(33, true, false);
  LoadAll(1);
  s.model.Hinge(10) = 1;
  s.model.Bcond(20) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto gvec = s.analysis.Gvec;
  const std::string dat = ReadBytes(dir / "Girdo.dat");
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(s.analysis.Gvec, gvec);
  EXPECT_EQ(ReadBytes(dir / "Girdo.dat"), dat);
}

TEST_F(AnalysisTest, HingeAtNodeThirtyThreeChangesNothing) {
  Hold(1, true, true);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto gvec = s.analysis.Gvec;
  s.model.Hinge(33) = 1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  EXPECT_EQ(s.analysis.Gvec, gvec);
}

TEST_F(AnalysisTest, NoSupportDoesNothing) {
  LoadAll(1);
  view.messages.clear();
  EXPECT_EQ(Run().outcome, RunOutcome::kNoSupport);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "Girdo.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Girdo.gdo"));
}

TEST_F(AnalysisTest, UnsolvableSystemShowsMessageThreeAndKeepsEverything) {
  Hold(1, true, true);
  LoadAll(1);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const std::string dat = ReadBytes(dir / "Girdo.dat");
  const std::string gdo = ReadBytes(dir / "Girdo.gdo");

  // A hinge at node 1 with its rotation free leaves row 2 without stiffness.
  s.model.ResetModel();
  Hold(1, true, false);
  Hold(33, true, false);
  s.model.Hinge(1) = 1;
  s.UseLanguage(0);
  view = RecordingView();
  EXPECT_EQ(Run().outcome, RunOutcome::kUnsolvable);
  EXPECT_EQ(view.beeps, 2);
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.messages.back(), "　解析不可能！　変位の境界条件が十分ではないのでは？");
  EXPECT_TRUE(s.results.Solved);  // the previous results stay
  EXPECT_EQ(ReadBytes(dir / "Girdo.dat"), dat);
  EXPECT_EQ(ReadBytes(dir / "Girdo.gdo"), gdo);
}

// Values that C++ would turn into inf or NaN take the failure path instead; the
// results file ends with its last complete line and the setup is still saved.
TEST_F(AnalysisTest, RunTimeFailuresTakeTheFailurePath) {
  const struct {
    const char* name;
    void (*setup)(BeamModel&);
  } cases[] = {
      {"zero rigidity", [](BeamModel& m) { m.Bstiff(10) = 0; }},
      {"negative rigidity", [](BeamModel& m) { m.Bstiff(5) = -1; }},
      {"displacement beyond single precision", [](BeamModel& m) { m.Cload(33, 0) = 1e35; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.model.ResetModel();
    Hold(1, true, true);
    s.model.Cload(33, 0) = 1;
    c.setup(s.model);
    view = RecordingView();
    const RunReport r = Run();
    EXPECT_EQ(r.outcome, RunOutcome::kSolved);
    EXPECT_TRUE(r.stage_failed);
    EXPECT_FALSE(s.results.Solved);
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(view.messages.back(), "  Cannot Solve!  Need to check Geometrical BC's!");
    for (auto& a : view.areas) EXPECT_EQ(a.DrawWidth(), 1);
    const std::string dat = ReadBytes(dir / "Girdo.dat");
    ASSERT_GE(dat.size(), 2u);
    EXPECT_EQ(dat.substr(dat.size() - 2), "\r\n");
    EXPECT_EQ(dat.find("inf"), std::string::npos);
    EXPECT_EQ(dat.find("nan"), std::string::npos);
    EXPECT_EQ(test::SplitCrLf(ReadBytes(dir / "Girdo.gdo")).size(), 196u);
  }
}

TEST_F(AnalysisTest, ResultsWindowTextHasSixtyFourLinesOnlyWhenOpen) {
  Hold(1, true, false);
  Hold(33, true, false);
  LoadAll(1);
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
