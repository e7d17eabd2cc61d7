// The four picture files of three models compared byte for byte with golden
// files (tests/data/pictures/<model>/), and `girdo analyse` writing all six
// output files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The shear and moment pictures take their height H and label height Ym from
// the numbers their texts show: top and bottom are read back from the written
// texts, so H = top - bottom prints as a person computes it ("1276.7", not the
// single 1276.7 widened to 1276.70001220703).
TEST(PictureGolden, ShearAndMomentHeadersFromTheirTexts) {
  const struct {
    const char* model;
    std::int16_t lang;
    std::int16_t moment_sign;
    const char* file;
    const char* picture_line;
    const char* label_line;
  } cases[] = {
      {"propped_mixed", 1, 1, "Girdo-s.tex", "\\begin{picture}(7380,1276.7)(-500,953.3)",
       "\\put(-500,1591.65){{\\tiny $\\frac{SL^2}{EI_0}$}}"},
      {"propped_mixed", 1, 1, "Girdo-m.tex", "\\begin{picture}(7380,1119.8)(-500,1110.2)",
       "\\put(-500,1670.1){{\\tiny $\\frac{ML}{EI_0}$}}"},
      {"continuous", 0, -1, "Girdo-m.tex", "\\begin{picture}(7380,1759.2)(-500,230)",
       "\\put(-500,1109.6){{\\tiny $\\frac{ML}{EI_0}$}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.file + " sign " + std::to_string(c.moment_sign));
    test::TempDir dir;
    const std::string command =
        std::string("\"") + GIRDO_BIN + "\" analyse \"" +
        (kPictures / c.model / "setup.gdo").string() + "\" --out \"" + dir.path().string() +
        "\" --lang " + (c.lang == 1 ? "en" : "ja") + " --moment-sign " +
        std::to_string(c.moment_sign);
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string text = test::ReadBytes(dir / c.file);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.picture_line);
    EXPECT_EQ(lines[4], c.label_line);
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
