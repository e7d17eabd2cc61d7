// The failure path of the picture stage: message 3 between two beeps, draw
// widths back to 1, every file closed, files ending with their last complete
// line, and the run going on with the setup save.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture_support_helpers.h"

namespace girdo {
namespace {

using test::ReadBytes;

class PictureFailureTest : public test::PictureTest {
 public:
  PictureFailureTest() {
    Hold(1, true, false);
    Hold(33, true, false);
    Load(1, 32, 1);
  }
  void ExpectFailureShownOnce() {
    EXPECT_EQ(view.beeps, 2);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(), "  Cannot Solve!  Need to check Geometrical BC's!");
    for (auto& a : view.areas) EXPECT_EQ(a.DrawWidth(), 1);
  }
  bool Drawn(int area) const {
    const auto& ops = view.areas[area].Ops();
    return std::find(ops.begin(), ops.end(), "clear") != ops.end();
  }
  void ExpectSetupSaved() { EXPECT_EQ(Lines("Girdo.gdo").size(), 196u); }
};

// The first picture file cannot be created: nothing is drawn, the boxes keep
// what they showed, the results file and the setup copy are written.
TEST_F(PictureFailureTest, RigidityFileCannotBeCreated) {
  std::filesystem::create_directory(dir / "Girdo-r.tex");
  const int open_before = test::OpenFiles();
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Drawn(i));
  EXPECT_EQ(test::OpenFiles(), open_before);
  EXPECT_FALSE(std::filesystem::exists(dir / "Girdo-d.tex"));
  EXPECT_TRUE(s.results.Solved);
  ExpectSetupSaved();
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_TRUE(test::StartsWith(view.failures[0], "pictures: cannot create")) << view.failures[0];
}

// A diagram file that cannot be created: the rigidity strip is complete, the
// files opened before it are empty, nothing is drawn.
TEST_F(PictureFailureTest, MomentFileCannotBeCreated) {
  std::filesystem::create_directory(dir / "Girdo-m.tex");
  const RunReport r = Run();
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce();
  EXPECT_EQ(Lines("Girdo-r.tex").back(), "\\end{picture}");
  EXPECT_EQ(ReadBytes(dir / "Girdo-d.tex"), "");
  EXPECT_EQ(ReadBytes(dir / "Girdo-s.tex"), "");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Drawn(i));
  ExpectSetupSaved();
}

// A value that fails part way (the load scale of the sketch left at 0 while a
// concentrated force is set): every file ends with its last complete line, the
// open path lines are dropped, the deflection area shows what was drawn.
TEST_F(PictureFailureTest, FailureInTheMiddleOfTheSupportSketch) {
  const int open_before = test::OpenFiles();
  s.model.Cload(17, 0) = 5;
  RecomputeScaleMaxima(s.model);
  s.model.CshearMax = 0;
  const RunReport r = RunAnalysis(s, view);
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce();
  EXPECT_EQ(test::OpenFiles(), open_before);
  for (const char* name : {"Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBytes(dir / name);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find("inf"), std::string::npos);
    EXPECT_EQ(bytes.find("nan"), std::string::npos);
  }
  // The sketch had written the pin at node 1 before the force at node 17.
  EXPECT_EQ(Lines("Girdo-d.tex").back(), "\\path(240,1592.5)(160,1456.5)(320,1456.5)(240,1592.5)");
  // The shear and moment axes come after the sketch: only the headers stand.
  EXPECT_EQ(Lines("Girdo-s.tex").size(), 5u);
  EXPECT_EQ(Lines("Girdo-m.tex").size(), 5u);
  EXPECT_TRUE(Drawn(0));
  EXPECT_FALSE(Drawn(1));
  EXPECT_FALSE(Drawn(2));
  ExpectSetupSaved();
}

// An output directory that cannot be written at all (beneath a regular file,
// which holds for root too): the element results already fail and show
// message 3; the pictures are not drawn from their incomplete results, and the
// setup save is still tried.
TEST_F(PictureFailureTest, UnwritableOutputDirectory) {
  test::WriteBytes(dir / "a-file", "x");
  s.AppDir = dir / "a-file" / "out";
  const int open_before = test::OpenFiles();
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce();
  EXPECT_EQ(test::OpenFiles(), open_before);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Drawn(i));
  ASSERT_EQ(view.failures.size(), 3u);
  EXPECT_TRUE(test::StartsWith(view.failures[0], "results: "));
  EXPECT_TRUE(test::StartsWith(view.failures[1], "pictures: not drawn"));
  EXPECT_TRUE(test::StartsWith(view.failures[2], "setup save: "));
}

// After a failed run the next good run draws and writes everything again.
TEST_F(PictureFailureTest, NextRunRecovers) {
  std::filesystem::create_directory(dir / "Girdo-s.tex");
  EXPECT_TRUE(Run().stage_failed);
  std::filesystem::remove(dir / "Girdo-s.tex");
  view = test::RecordingView();
  const RunReport r = Run();
  EXPECT_FALSE(r.stage_failed);
  EXPECT_EQ(view.beeps, 0);
  for (const char* name : {"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"}) {
    EXPECT_EQ(Lines(name).back(), "\\end{picture}") << name;
  }
}

}  // namespace
}  // namespace girdo
