// The rigidity strip Girdo-r.tex: one path line and one label per run of equal
// rigidity, heights scaled by StiffMax.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture_support_helpers.h"
#include "platform/run_time_failure.h"
#include "present/rigidity_export.h"

namespace girdo {
namespace {

using test::LabelXs;
using test::StartsWith;

// Each test sets element rigidities on the model, writes the strip straight through RigidityExport
// without a full analysis run, and compares the lines read back. Export refreshes the scale before
// writing, so a test changes Bstiff first and then calls it; TopPaths and the label helpers pick
// the outline and the labels out of the result.
class RigidityTest : public test::PictureTest {
 protected:
  std::vector<std::string> Export() {
    // Must come before the export: heights are divided by StiffMax, which has to reflect the
    // rigidities the test has just set.
    ComputeScaleMaxima(s.model);
    RigidityExport(s.model, s.OutputDir);
    return Lines("Girdo-r.tex");
  }
  // The lines of the top outline (between \thicklines and \thinlines).
  static std::vector<std::string> TopPaths(const std::vector<std::string>& r) {
    std::vector<std::string> out;
    auto it = std::find(r.begin(), r.end(), "\\thicklines");
    for (++it; it != r.end() && *it != "\\thinlines"; ++it) {
      if (StartsWith(*it, "\\path")) out.push_back(*it);
    }
    return out;
  }
};

TEST_F(RigidityTest, UniformRigidity) {
  std::string top = "\\path";
  // One point per node, 33 in all at a spacing of 200, even though the height never changes.
  for (int x = 240; x <= 6640; x += 200) top += "(" + std::to_string(x) + ",500)";
  EXPECT_EQ(Export(), (std::vector<std::string>{
                          "% Rigidity",
                          "\\unitlength=.01mm",
                          "\\begin{picture}(7380,600)(-500,0)",
                          "\\thinlines",
                          "\\put(-500,300){{\\tiny $\\frac{EI}{EI_0}$}}",
                          "\\path(240,50)(6640,50)",
                          "\\GirdO(260,500){{\\tiny  1.00E+00}}%",
                          "\\path(240,50)(240,500)",
                          "\\thicklines",
                          top,
                          "\\thinlines",
                          "\\path(6640,500)(6640,50)",
                          "\\end{picture}",
                      }));
}

TEST_F(RigidityTest, ChangeOfRigidityStartsARunWithItsLabel) {
  // Element 10 starts at node 10, x = 240 + 9 * 200 = 2040. Elements 1 to 9 keep the maximum at 1,
  // so 0.5 is drawn at 500 * 0.5 = 250.
  for (int e = 10; e <= 32; ++e) s.model.Bstiff(e) = 0.5;
  const auto r = Export();
  const auto top = TopPaths(r);
  ASSERT_EQ(top.size(), 2u);
  // A run ends with the step to the height of the next one, which then starts at that same point.
  EXPECT_TRUE(top[0].ends_with("(1840,500)(2040,500)(2040,250)")) << top[0];
  EXPECT_TRUE(StartsWith(top[1], "\\path(2040,250)(2240,250)(2440,250)")) << top[1];
  EXPECT_NE(std::find(r.begin(), r.end(), "\\GirdO(2060,250){{\\tiny  5.00E-01}}%"), r.end());
  EXPECT_EQ(r[r.size() - 2], "\\path(6640,250)(6640,50)");
}

TEST_F(RigidityTest, AlternatingRigidityGivesOneRunPerElement) {
  for (int e = 1; e <= 32; ++e) s.model.Bstiff(e) = e % 2 == 0 ? 10 : 1;
  const auto r = Export();
  EXPECT_EQ(LabelXs(r).size(), 32u);
  const auto top = TopPaths(r);
  ASSERT_EQ(top.size(), 32u);
  for (std::size_t i = 0; i < 32; ++i) {
    // Counts points: the two nodes of the element plus the step to the next run, which the last
    // element lacks.
    EXPECT_EQ(std::count(top[i].begin(), top[i].end(), '('), i < 31 ? 3 : 2) << top[i];
  }
  // A tenth of the largest rigidity puts the top on the base line.
  EXPECT_EQ(top[0], "\\path(240,50)(440,50)(440,500)");
}

TEST_F(RigidityTest, RigiditiesThatPrintAlikeStillStartNewRuns) {
  // Differs from 1 only beyond the printed digits, so element 20 (x = 4040 to 4240) splits the
  // beam into three runs.
  s.model.Bstiff(20) = 1 + 1e-12;
  const auto r = Export();
  EXPECT_EQ(LabelXs(r), (std::vector<std::string>{"260", "4060", "4260"}));
  for (const auto& l : test::LabelLines(r))
    EXPECT_NE(l.find(",500){{\\tiny  1.00E+00}}%"), std::string::npos);
}

TEST_F(RigidityTest, ZeroScaleIsARunTimeFailureAndClosesTheFile) {
  const int open_before = test::OpenFiles();
  // Calls RigidityExport directly, because Export would recompute StiffMax and undo the zero.
  s.model.StiffMax = 0;
  EXPECT_THROW(RigidityExport(s.model, s.OutputDir), RunTimeFailure);
  EXPECT_EQ(test::OpenFiles(), open_before);
  // The six lines run from the header to the base line; the first label is the first line to need
  // a scaled height.
  EXPECT_EQ(Lines("Girdo-r.tex").size(), 6u) << "ends with its last complete line";
}

}  // namespace
}  // namespace girdo
