// The results file Girdo.dat: what the languages change and the column rules.
// (Whole files are compared in golden_test.cpp.)
#include <gtest/gtest.h>

#include "run/analysis_run.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::SplitCrLf;
using test::TempDir;

const std::filesystem::path kExamples = GIRDO_EXAMPLES;

// Analyses an example in the language and returns the output directory's files.
struct Outputs {
  std::string dat;
  std::string gdo;
};

Outputs Analyse(const char* example, std::int16_t lang, const TempDir& dir) {
  Session s;
  s.OutputDir = dir.path();
  s.UseLanguage(lang);
  std::string error;
  EXPECT_TRUE(ReadSetupFile(kExamples / (std::string(example) + ".gdo"), s.model, error)) << error;
  ComputeScaleMaxima(s.model);
  test::RecordingView view;
  const RunReport r = RunAnalysis(s, view);
  EXPECT_EQ(r.outcome, RunOutcome::kSolved);
  return {ReadBytes(dir / "Girdo.dat"), ReadBytes(dir / "Girdo.gdo")};
}

TEST(ResultsFile, LanguagesDifferOnlyInTheSixHeadLines) {
  TempDir en_dir;
  TempDir ja_dir;
  const auto en = SplitCrLf(Analyse("propped_hinge_spring", 1, en_dir).dat);
  const auto ja = SplitCrLf(Analyse("propped_hinge_spring", 0, ja_dir).dat);
  ASSERT_EQ(en.size(), ja.size());
  ASSERT_EQ(en.size(), 2u + 32 + 3 + 33 + 3 + 64);
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < en.size(); ++i) {
    if (en[i] != ja[i]) differing.push_back(i + 1);
  }
  EXPECT_EQ(differing, (std::vector<std::size_t>{1, 2, 36, 37, 72, 73}));
  // Shift-JIS, with Tab counting bytes: "% 節点" fills six columns like "% Node".
  EXPECT_EQ(ja[36].substr(0, 7),
            "% \x90\xdf\x93\x5f"
            "d");
  EXPECT_EQ(en[36].substr(0, 11), "% Noded   r");
}

TEST(ResultsFile, ColumnsFollowTheTabRule) {
  TempDir dir;
  const auto lines = SplitCrLf(Analyse("cantilever", 1, dir).dat);
  // Unit rigidity and no load: 32 characters, values at columns 15 and 30.
  EXPECT_EQ(lines[2], "% 1            1              0 ");
  EXPECT_EQ(lines[2].size(), 32u);
  // Section 3 heads stand two columns right of their values.
  EXPECT_EQ(lines[72], "% Elmnt  Node        w/L            w'             SL^2/EI        ML/EI");
  EXPECT_EQ(lines[73].substr(0, 20), " 1        1         ");
  EXPECT_EQ(lines[73].substr(49, 3), " 1 ");  // the shear of the tip force
}

}  // namespace
}  // namespace girdo
