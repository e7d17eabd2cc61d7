// A combination's envelope as the screen shows it, against beam theory: two
// equal spans ℓ = 16 under a permanent load g = 1 and a variable load
// p = 1.5 arranged by spans. At the middle support the moment lies between
// -gℓ²/8 = -32 (no span of p loaded) and -(g + p)ℓ²/8 = -80 (both loaded);
// in the first span it reaches its largest with p on that span alone: the
// support moment is -gℓ²/8 - pℓ²/16 = -56, the end reaction
// R = 2.5·8 - 56/16 = 16.5 and the largest moment R²/(2·2.5) = 54.45 at
// x = R/2.5 = 6.6; its smallest there, with p on the second span alone,
// is 4.5·6.6 - 6.6²/2 = 7.92 (R = 8 - 56/16 = 4.5). The band is drawn between those values, the
// extremes are labelled, and the read-out and the Summary say what governs them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "beams.h"
#include "model/envelope.h"
#include "present/envelope_diagrams.h"
#include "present/summary_text.h"

namespace girdo {
namespace {

Project TwoSpansWithPatternedLoad() {
  Project p = ProjectFromModel(test::TwoEqualSpans(1), "G");
  LoadCase q;
  q.name = "Q";
  q.kind = CaseKind::kVariable;
  for (int e = 1; e <= kElements; ++e) q.Dload(e) = 1.5;
  p.cases.push_back(q);
  p.combinations.push_back({"ULS", Patterns::kAll, {{"G", {1, 1.0}}, {"Q", {1, 0.0}}}});
  return p;
}

// What the drawing needs to be checked: the lines and boxes with their colours.
class Shapes : public NullCanvas {
 public:
  struct Shape {
    PointF a, b;
    Colour colour;
  };
  void Line(PointF from, PointF to, Colour colour) override {
    lines.push_back({from, to, colour});
    NullCanvas::Line(from, to, colour);
  }
  void FilledBox(PointF a, PointF b, Colour colour) override { boxes.push_back({a, b, colour}); }
  std::vector<Shape> lines, boxes;
};

TEST(EnvelopeView, TheBandAgainstBeamTheory) {
  const Project p = TwoSpansWithPatternedLoad();
  const ProjectResults r = AnalyseProject(p);
  ASSERT_FALSE(r.failure);
  const CombinationEnvelope& e = r.combinations[0];
  ASSERT_NEAR(e.moment.max.value, 54.45, 1e-9);
  ASSERT_NEAR(e.moment.min.value, -80, 1e-9);

  Shapes d, s, m;
  DrawEnvelopeDiagrams(e, p.structure, 1, 1, {d, s, m});
  const std::array<double, kResultAreas> scales = EnvelopeScales(e);
  EXPECT_NEAR(scales[2], 80, 1e-9);
  const auto y = [&](double moment) { return EnvelopeScreenY(scales, 1, 2, moment); };
  EXPECT_FLOAT_EQ(y(-80), 100);  // the largest magnitude 500 twips above the axis
  EXPECT_FLOAT_EQ(y(-32), 400);

  // The edges reach the support at -32 (the largest) and -80 (the smallest).
  const float support = DiagramScreenX(16);
  const auto edge_at = [&](Colour colour, float want) {
    for (const Shapes::Shape& l : m.lines) {
      if (l.colour == colour && l.b.x == support && std::fabs(l.b.y - want) < 0.01) return true;
    }
    return false;
  };
  EXPECT_TRUE(edge_at(kEnvelopeMax, y(-32)));
  EXPECT_TRUE(edge_at(kEnvelopeMin, y(-80)));
  // The band is filled from the largest to the smallest value: at x = 6.6
  // from 54.45 to 7.92.
  bool filled = false;
  for (const Shapes::Shape& b : m.boxes) {
    if (b.colour != kEnvelopeBand || !(b.a.x <= DiagramScreenX(6.6)) ||
        !(b.b.x >= DiagramScreenX(6.6))) {
      continue;
    }
    filled = true;
    EXPECT_NEAR(std::max(b.a.y, b.b.y), y(54.45), 2.0);
    EXPECT_NEAR(std::min(b.a.y, b.b.y), y(7.92), 2.0);
  }
  EXPECT_TRUE(filled);
  for (const Shapes* area : {&d, &s}) EXPECT_FALSE(area->boxes.empty());

  // The extremes labelled.
  const std::array<Marks, kResultAreas> marks = EnvelopeMarks(e, 1, 1);
  std::vector<std::string> texts;
  for (const MarkText& t : marks[2].texts) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"max 54.45", "min -80"}));
}

TEST(EnvelopeView, ReadOutAndSummarySayWhatGoverns) {
  const Project p = TwoSpansWithPatternedLoad();
  const ProjectResults r = AnalyseProject(p);
  ASSERT_FALSE(r.failure);
  const CombinationEnvelope& e = r.combinations[0];
  const Combination& c = p.combinations[0];
  EXPECT_EQ(EnvelopeReadOutText(c, e, 2, 2, 16, false, 1, Units{}),
            "  x = 16, node 17, left: M L/EIo max -32 (G ×1, Q ×0); min -80 (G ×1, Q ×1)");
  EXPECT_EQ(EnvelopeReadOutText(c, e, 2, 2, 6.6, true, 1, Units{}),
            "  x = 6.6, element 7: M L/EIo max 54.45 (G ×1, Q ×1 on span 1); min 7.92 (G ×1, Q "
            "×1 on span 2)");
  EXPECT_EQ(EnvelopeReadOutText(c, e, 2, 2, 6.6, true, 0, Units{}),
            "  x = 6.6，要素 7：M L/EIo 最大 54.45［G ×1、Q ×1（径間 1）］；最小 "
            "7.92［G ×1、Q ×1（径間 2）］");
  const std::string summary = EnvelopeSummaryTable(c, e, r.spans, 1, Units{});
  for (const char* line : {"Envelope of the combination ULS (patterns: all)\n",
                           "Spans: 1 (nodes 1 to 17), 2 (nodes 17 to 33)\n",
                           "  Bending moment M L/EIo, largest: G ×1, Q ×1 on span 1\n",
                           "  Bending moment M L/EIo, smallest: G ×1, Q ×1\n"}) {
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
  }
  // The peak row: largest at x, smallest at x; the support reactions: at the
  // middle support (g + p)ℓ·5/4 = 50 and gℓ·5/4 = 20.
  const auto row = [&summary](const std::string& head) {
    const std::size_t at = summary.find("  " + head + " ");
    std::vector<std::string> cells;
    if (at == std::string::npos) return cells;
    std::istringstream line(
        summary.substr(at + head.size() + 2, summary.find('\n', at) - at - head.size() - 2));
    for (std::string cell; line >> cell;) cells.push_back(cell);
    return cells;
  };
  EXPECT_EQ(row("Bending moment M L/EIo"), (std::vector<std::string>{"54.45", "6.6", "-80", "16"}));
  EXPECT_EQ(row("17"), (std::vector<std::string>{"50", "20", "-", "-"}));
}

}  // namespace
}  // namespace girdo
