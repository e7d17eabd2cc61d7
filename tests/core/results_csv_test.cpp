// The results as CSV: a cantilever with a tip force against the beam formulas
// at full double precision, and the stress levels as the results window shows
// them.
#include "present/results_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "beams.h"
#include "platform/number_text.h"
#include "present/model_sketch.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace girdo {
namespace {

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> items;
  std::stringstream s(line);
  std::string item;
  while (std::getline(s, item, separator)) items.push_back(item);
  return items;
}

TEST(ResultsCsv, CantileverAgainstTheFormulasAndTheResultsWindow) {
  test::TempDir dir;
  Session s;
  s.OutputDir = dir.path();
  s.UseLanguage(1);
  s.ResultsOpen = true;
  // Fixed at node 1, a force S L^2/EIo = 1 at the free end: span L = 32.
  s.model = test::Cantilever(1);
  test::RecordingView view;
  ASSERT_EQ(RunAnalysis(s, view).outcome, RunOutcome::kSolved);

  ASSERT_TRUE(s.solution);
  const std::vector<std::string> lines = test::SplitCrLf(ResultsCsv(*s.solution));
  const std::vector<std::string> window = test::SplitCrLf(view.results_text);
  ASSERT_EQ(lines.size(), 65u);
  ASSERT_EQ(window.size(), 64u);
  EXPECT_EQ(lines[0], kResultsCsvHeader);
  const double L = 32;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> items = Split(lines[i], ',');
    ASSERT_EQ(items.size(), 9u);
    std::vector<double> v;
    for (const std::string& item : items) {
      const auto d = StrictToDouble(item);
      ASSERT_TRUE(d.has_value()) << item;
      v.push_back(*d);
    }
    const int element = static_cast<int>(i + 1) / 2;
    const int node = element + (i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(v[0], element);
    EXPECT_EQ(v[1], node);
    const double x = node - 1;
    EXPECT_EQ(v[2], x);
    // w = S x^2 (3 L - x) / 6 EI, θ = -dw/dx, the shear S everywhere and the
    // moment -S (L - x); the element model is exact at the nodes.
    const double tolerance = 1e-10;
    EXPECT_NEAR(v[3], x * x * (3 * L - x) / 6, tolerance * L * L * L);
    EXPECT_NEAR(v[4], -x * (2 * L - x) / 2, tolerance * L * L);
    EXPECT_NEAR(v[5], 1, tolerance);
    EXPECT_NEAR(v[6], -(L - x), tolerance * L);
    // The stress levels are the last two columns of the results window.
    const std::string& shown = window[i - 1];
    EXPECT_EQ(shown.substr(shown.size() - 28), SciText(v[7], 6) + "  " + SciText(v[8], 6));
  }
}

}  // namespace
}  // namespace girdo
