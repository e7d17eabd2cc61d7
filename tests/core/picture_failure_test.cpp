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
  void ExpectFailureShownOnce(const std::string& message) {
    EXPECT_EQ(view.beeps, 2);
    ASSERT_FALSE(view.messages.empty());
    EXPECT_EQ(view.messages.back(), message);
    for (auto& a : view.areas) EXPECT_EQ(a.DrawWidth(), 1);
  }
  // The area holds a drawing of this run (it was cleared and drawn on).
  bool Drawn(int area) const {
    const auto& ops = view.areas[area].Ops();
    return std::find(ops.begin(), ops.end(), "clear") != ops.end() && ops.back() != "clear";
  }
  void ExpectSetupSaved() { EXPECT_EQ(Lines("Girdo.gdo").size(), 196u); }
  void ExpectPicturesComplete(std::initializer_list<const char*> names) {
    for (const char* name : names) EXPECT_EQ(Lines(name).back(), "\\end{picture}") << name;
  }
};

// A picture file that cannot be created: the message names it with the
// system's reason, and everything else is drawn and written as usual.
TEST_F(PictureFailureTest, RigidityFileCannotBeCreated) {
  std::filesystem::create_directory(dir / "Girdo-r.tex");
  const int open_before = test::OpenFiles();
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce("  Not written: Girdo-r.tex (Is a directory).");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Drawn(i));
  EXPECT_EQ(test::OpenFiles(), open_before);
  ExpectPicturesComplete({"Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"});
  EXPECT_TRUE(s.solution);
  ExpectSetupSaved();
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_TRUE(test::StartsWith(view.failures[0], "not written: cannot create")) << view.failures[0];
}

TEST_F(PictureFailureTest, MomentFileCannotBeCreated) {
  std::filesystem::create_directory(dir / "Girdo-m.tex");
  const RunReport r = Run();
  EXPECT_TRUE(r.stage_failed);
  ExpectFailureShownOnce("  Not written: Girdo-m.tex (Is a directory).");
  ExpectPicturesComplete({"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex"});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Drawn(i));
  ExpectSetupSaved();
}

// A value that fails part way (the load scale of the sketch left at 0 while a
// concentrated force is set): every file ends with its last complete line, the
// open path lines are dropped, and nothing of the failed run stays in view.
TEST_F(PictureFailureTest, FailureInTheMiddleOfTheSupportSketch) {
  const int open_before = test::OpenFiles();
  s.model.Cload(17, 0) = 5;
  ComputeScaleMaxima(s.model);
  s.model.CshearMax = 0;
  const RunReport r = RunAnalysis(s, view);
  EXPECT_TRUE(r.stage_failed);
  EXPECT_TRUE(r.failed_run);
  ExpectFailureShownOnce(
      "  Cannot go on: a value of the sketch of supports and loads is too large for the results.");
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
  for (const RecordingCanvas& area : view.areas) EXPECT_EQ(area.Ops().back(), "clear");
  EXPECT_FALSE(s.solution);
  ExpectSetupSaved();
}

// An output directory that cannot be written at all (beneath a regular file,
// which holds for root too): the results and diagrams are shown all the same,
// and the message lists the six files with the system's reason.
TEST_F(PictureFailureTest, UnwritableOutputDirectory) {
  test::WriteBytes(dir / "a-file", "x");
  s.OutputDir = dir / "a-file" / "out";
  const int open_before = test::OpenFiles();
  const RunReport r = Run();
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_TRUE(r.stage_failed);
  EXPECT_FALSE(r.failed_run);
  ExpectFailureShownOnce(
      "  Not written: Girdo.dat, Girdo-r.tex, Girdo-d.tex, Girdo-s.tex, Girdo-m.tex, Girdo.gdo "
      "(Not a directory).");
  EXPECT_EQ(test::OpenFiles(), open_before);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Drawn(i));
  EXPECT_TRUE(s.solution);
  ASSERT_EQ(r.failures.files.size(), 6u);
  EXPECT_TRUE(test::StartsWith(r.failures.files[0].reason,
                               "cannot create " + (s.OutputDir / "Girdo.dat").string()));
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
