// The results page on a recording canvas: the moment peak of a simply
// supported beam against qL²/8 at midspan, the moment sign and the language,
// and no label box over another one for models with many labels.
#include "run/results_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "beams.h"
#include "present/model_sketch.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace girdo {
namespace {

struct PageText {
  PointF at;
  TextAlign align;
  std::string text;
  PageBox Box() const { return PageTextBox(at, text, align); }
};

std::vector<PageText> Texts(const RecordingCanvas& c) {
  static const std::regex op(
      R"(^text ([-0-9.eE+]+),([-0-9.eE+]+) (left|centre|right) "(.*)\"( #[0-9A-F]{6})?$)");
  std::vector<PageText> texts;
  for (const std::string& line : c.Ops()) {
    std::smatch m;
    if (line.rfind("text ", 0) != 0) continue;
    EXPECT_TRUE(std::regex_match(line, m, op)) << line;
    if (m.empty()) continue;
    const TextAlign align = m[3] == "left"     ? TextAlign::kLeft
                            : m[3] == "centre" ? TextAlign::kCentre
                                               : TextAlign::kRight;
    texts.push_back({{std::stof(m[1]), std::stof(m[2])}, align, m[4]});
  }
  return texts;
}

// Runs the model and records its page.
RecordingCanvas RecordPage(const BeamModel& model, std::int16_t lang = 1,
                           std::int16_t moment_sign = 1) {
  test::TempDir dir;
  Session s;
  s.OutputDir = dir.path();
  s.UseLanguage(lang);
  s.MomentSign = moment_sign;
  s.model = model;
  ComputeScaleMaxima(s.model);
  test::RecordingView view;
  EXPECT_EQ(RunAnalysis(s, view).outcome, RunOutcome::kSolved);
  const Page page = ResultsPage(s.solution, s.View());
  RecordingCanvas c;
  EXPECT_TRUE(page.Valid());
  if (page.Valid()) page.draw(c);
  return c;
}

BeamModel SimplySupportedUnderUnitLoad() { return test::SimplySupported(1); }

const PageText* Find(const std::vector<PageText>& texts, const std::string& text) {
  for (const PageText& t : texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

TEST(ResultsPage, SimplySupportedMomentPeakIsQLSquaredOverEightAtMidspan) {
  // L = 32 elements, q = 1: M = qL²/8 = 128 at x = 16, reactions qL/2 = 16.
  const std::vector<PageText> texts = Texts(RecordPage(SimplySupportedUnderUnitLoad()));
  const PageText* peak = Find(texts, "128");
  ASSERT_NE(peak, nullptr);
  const PageBox b = peak->Box();
  EXPECT_NEAR((b.left + b.right) / 2, ResultsPageX(16), 300);
  EXPECT_NE(Find(texts, "Bending moment M L/EIo"), nullptr);
  EXPECT_NE(Find(texts, "16"), nullptr);
  EXPECT_NE(Find(texts, "-16"), nullptr);
}

TEST(ResultsPage, MomentSignTurnsTheDiagramAndTheTextsFollowTheLanguage) {
  const BeamModel m = SimplySupportedUnderUnitLoad();
  const std::vector<PageText> down = Texts(RecordPage(m, 1, 1));
  const std::vector<PageText> up = Texts(RecordPage(m, 1, -1));
  const PageText* a = Find(down, "128");
  const PageText* b = Find(up, "128");
  ASSERT_TRUE(a && b);
  EXPECT_GT(a->at.y, b->at.y + 1000) << "positive moments drawn downward with MomentSign 1";

  const std::vector<PageText> ja = Texts(RecordPage(m, 0, 1));
  EXPECT_NE(Find(ja, "曲げモーメント M L/EIo"), nullptr);
  EXPECT_EQ(Find(ja, "Bending moment M L/EIo"), nullptr);
}

TEST(ResultsPage, NoLabelCoversAnotherOneOrLeavesThePage) {
  struct Case {
    const char* name;
    BeamModel model;
  };
  std::vector<Case> cases;
  cases.push_back({"simply supported", SimplySupportedUnderUnitLoad()});
  {
    // A support at every fourth node, loads of changing sign: many reactions
    // and support values close together.
    BeamModel m;
    for (int n = 1; n <= kNodes; n += 4) m.Bcond(2 * n - 1) = 1;
    for (int e = 1; e <= kElements; ++e) m.Dload(e) = (e % 3 == 0) ? -2 : 1;
    cases.push_back({"eight spans", m});
  }
  {
    // A support at every other node: more labels than room.
    BeamModel m;
    for (int n = 1; n <= kNodes; n += 2) m.Bcond(2 * n - 1) = 1;
    for (int n = 2; n <= kNodes; n += 2) m.Cload(n, 0) = n % 4 == 0 ? 1 : -1;
    cases.push_back({"sixteen spans", m});
  }
  {
    // Fixed ends, springs, a hinge, moments and forces.
    BeamModel m;
    m.Bcond(1) = m.Bcond(2) = 1;
    m.Bcond(2 * kNodes - 1) = m.Bcond(2 * kNodes) = 1;
    m.Spring(9) = 50;
    m.Spring(25) = 5;
    m.Hinge(17) = 1;
    m.Cload(5, 1) = 10;
    m.Cload(13, 0) = 3;
    m.Cload(21, 0) = -2;
    for (int e = 1; e <= 8; ++e) m.Dload(e) = 0.5;
    cases.push_back({"fixed ends with springs and a hinge", m});
  }
  {
    // A cantilever: the largest values at the curve ends.
    BeamModel m;
    m.Bcond(1) = m.Bcond(2) = 1;
    m.Cload(kNodes, 0) = 1;
    cases.push_back({"cantilever", m});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::int16_t lang : {std::int16_t{0}, std::int16_t{1}}) {
      const std::vector<PageText> texts = Texts(RecordPage(c.model, lang));
      ASSERT_GT(texts.size(), 5u);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const PageBox a = texts[i].Box();
        EXPECT_GE(a.left, 0) << texts[i].text;
        EXPECT_LE(a.right, kA4LongTwips) << texts[i].text;
        EXPECT_GE(a.top, 0) << texts[i].text;
        EXPECT_LE(a.bottom, kA4ShortTwips) << texts[i].text;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(a.Intersects(texts[j].Box()))
              << '"' << texts[i].text << "\" and \"" << texts[j].text << '"';
        }
      }
    }
  }
}

}  // namespace
}  // namespace girdo
