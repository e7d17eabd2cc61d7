// The four picture files of three models compared byte for byte with golden
// files (tests/data/pictures/<model>/), and `girdo analyse` writing all six
// output files.
#include <gtest/gtest.h>

#include <cstdlib>

#include "picture_support_helpers.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

const std::filesystem::path kPictures = std::filesystem::path(GIRDO_TEST_DATA) / "pictures";
const char* const kFiles[] = {"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"};

// propped_mixed: fixed at node 1, roller at 33, hinge, spring, forces and a
//   moment of both signs, loads up and down, a stiffer middle part;
// continuous: four simple supports and a rotation-fixed node, a heavier load
//   run, a positive moment, rigidity changing every fourth element; Japanese,
//   moments plotted with MomentSign -1;
// cantilever_left_free: fixed at node 33, free node 1 with an upward force and
//   a moment, load on the left half.
TEST(PictureGolden, WholeFilesOfThreeModels) {
  const struct {
    const char* model;
    std::int16_t lang;
    std::int16_t moment_sign;
  } cases[] = {
      {"propped_mixed", 1, 1},
      {"continuous", 0, -1},
      {"cantilever_left_free", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    test::TempDir dir;
    Session s;
    s.AppDir = dir.path();
    s.UseLanguage(c.lang);
    s.MomentSign = c.moment_sign;
    std::string error;
    ASSERT_TRUE(ReadSetupFile(kPictures / c.model / "setup.gdo", s.model, error)) << error;
    RecomputeScaleMaxima(s.model);
    test::RecordingView view;
    const RunReport r = RunAnalysis(s, view);
    ASSERT_EQ(r.outcome, RunOutcome::kSolved);
    EXPECT_FALSE(r.stage_failed);
    for (const char* file : kFiles) {
      EXPECT_EQ(test::FirstDifference(test::ReadBytes(kPictures / c.model / file),
                                      test::ReadBytes(dir / file)),
                "")
          << file;
    }
  }
}

TEST(PictureGolden, AnalyseCommandWritesAllSixFiles) {
  test::TempDir dir;
  const std::string command = std::string("\"") + GIRDO_BIN + "\" analyse \"" +
                              (kPictures / "propped_mixed" / "setup.gdo").string() +
                              "\" --out \"" + (dir / "out").string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* file : kFiles) {
    EXPECT_EQ(test::ReadBytes(dir / "out" / file),
              test::ReadBytes(kPictures / "propped_mixed" / file))
        << file;
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "Girdo.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "out" / "Girdo.gdo"));
}

}  // namespace
}  // namespace girdo
