// The influence line's picture on a recording canvas: the line through its
// values at the places the window and the SVG show, the peaks labelled on the
// side their values are drawn, the title, both languages, the moment sign;
// and, read back from the recorded operations, no text touching a line, a
// ring or another text, or leaving the drawing, on every example, for every
// quantity at nodes along the beam.
#include "present/influence_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "present/influence_texts.h"
#include "recorded_drawing.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

struct Drawn {
  std::vector<std::string> ops;
  bool Has(const std::string& op) const {
    return std::find(ops.begin(), ops.end(), op) != ops.end();
  }
  // Some line of the line's colour (blue) ends at the point.
  bool LinePasses(const std::string& point) const {
    for (const std::string& op : ops) {
      if (op.find(" -> " + point + " w2 #FF0000") != std::string::npos) return true;
    }
    return false;
  }
};

// Where the text was drawn (its point on the baseline).
PointF TextAt(const Drawn& d, const std::string& text) {
  for (const drawn::DrawnText& t : drawn::Read(d.ops).texts) {
    if (t.text == text) return t.at;
  }
  ADD_FAILURE() << "no text " << text;
  return {};
}

Drawn Draw(const BeamModel& m, InfluenceQuantity q, int node, std::int16_t lang,
           std::int16_t moment_sign) {
  ElementMatrices mats;
  BuildElementMatrices(mats);
  const InfluenceResult r = ComputeInfluenceLine(m, mats, q, node);
  EXPECT_TRUE(r.line.has_value());
  RecordingCanvas c;
  if (r.line) DrawInfluenceLine(c, m, *r.line, lang, moment_sign);
  return {c.Ops()};
}

BeamModel SimplySupported() {
  BeamModel m;
  m.Bcond(1) = 1;
  m.Bcond(65) = 1;
  return m;
}

TEST(InfluenceDrawing, MidspanMomentTriangleWithItsPeaksLabelled) {
  const Drawn d = Draw(SimplySupported(), InfluenceQuantity::kMoment, 17, 1, 1);
  ASSERT_FALSE(d.ops.empty());
  EXPECT_EQ(d.ops.front(), "clear");
  EXPECT_TRUE(d.Has("text 240,210 left \"Bending moment M L/EIo at node 17\""));
  // A positive moment is drawn downward: the peak 8 at the full amplitude
  // below the axis (1200 + 700), the supports on the axis.
  EXPECT_TRUE(d.LinePasses("3440,1900"));
  EXPECT_TRUE(d.LinePasses("6640,1200"));
  EXPECT_TRUE(d.LinePasses("1840,1550"));  // x = 8: the value 4
  // The largest value labelled below its place, the smallest (0 at node 1,
  // on the axis) above, at the left end of the beam.
  EXPECT_TRUE(d.Has("circle 3440,1900 r40 #FF0000"));
  EXPECT_GT(TextAt(d, "max 8 at x/L = 16").y, 1900);
  EXPECT_LT(TextAt(d, "min 0 at x/L = 0").y, 1200);
  // "+" on the side positive values are drawn.
  EXPECT_TRUE(d.Has("text 120,1680 centre \"+\""));
  // The node the line belongs to, in red, and the supports.
  EXPECT_TRUE(d.Has("line 3440,380 -> 3440,2020 w1 #0000FF"));
  EXPECT_TRUE(d.Has("line 240,1200 -> 180,1300 w1 #606060"));
}

TEST(InfluenceDrawing, MomentSignAndLanguage) {
  // With the moments on the other side the peak stands above the axis and
  // its label above it; the texts in Japanese.
  const Drawn d = Draw(SimplySupported(), InfluenceQuantity::kMoment, 17, 0, -1);
  EXPECT_TRUE(d.LinePasses("3440,500"));
  EXPECT_LT(TextAt(d, "最大 8（x/L = 16）").y, 500);
  EXPECT_TRUE(d.Has("text 240,210 left \"節点 17 の曲げモーメント M L/EIo\""));
  EXPECT_TRUE(d.Has("text 120,840 centre \"+\""));
}

TEST(InfluenceDrawing, ShearJumpsAtItsSection) {
  // The shear just right of node 9: -1/4 under the force on the node, 3/4 just
  // right of it; positive shear upward, 3/4 at the full amplitude. The jump is
  // one vertical line.
  const Drawn d = Draw(SimplySupported(), InfluenceQuantity::kShearRight, 9, 1, 1);
  EXPECT_TRUE(d.Has("line 1840,1433.333 -> 1840,500 w2 #FF0000"));
  EXPECT_LT(TextAt(d, "max 0.75 at x/L = 8").y, 500);
  EXPECT_GT(TextAt(d, "min -0.25 at x/L = 8").y, 1433.333);
}

TEST(InfluenceDrawing, AFlatLineSaysSo) {
  BeamModel cantilever;
  cantilever.Bcond(1) = cantilever.Bcond(2) = 1;
  const Drawn d = Draw(cantilever, InfluenceQuantity::kReactionForce, 1, 1, 1);
  EXPECT_LT(TextAt(d, "1 everywhere").y, 500);
  EXPECT_TRUE(d.LinePasses("6640,500"));
}

TEST(InfluenceDrawing, WithoutALineTheBeamAndTheNode) {
  RecordingCanvas c;
  DrawInfluenceBeam(c, SimplySupported(), 5);
  const Drawn d{c.Ops()};
  EXPECT_EQ(d.ops.front(), "clear");
  EXPECT_TRUE(d.Has("line 1040,380 -> 1040,2020 w1 #0000FF"));
  EXPECT_TRUE(d.Has("line 6640,1200 -> 6580,1300 w1 #606060"));
  for (const std::string& op : d.ops) EXPECT_EQ(op.find("#FF0000"), std::string::npos) << op;
}

TEST(InfluenceDrawing, NoTextTouchesALineARingAnotherTextOrTheEdge) {
  ElementMatrices mats;
  BuildElementMatrices(mats);
  const PageBox inside{0, 0, kInfluenceWidth, kInfluenceHeight};
  for (const char* name : {"simply_supported", "cantilever", "two_span", "propped_hinge_spring"}) {
    SCOPED_TRACE(name);
    BeamModel m;
    std::string error;
    ASSERT_TRUE(ReadSetupFile(std::string(GIRDO_EXAMPLES) + "/" + name + ".gdo", m, error, 1))
        << error;
    for (int q = 0; q < kInfluenceQuantityCount; ++q) {
      for (int node = 1; node <= kNodes; node += 2) {
        const InfluenceResult r =
            ComputeInfluenceLine(m, mats, static_cast<InfluenceQuantity>(q), node);
        if (!r.line) continue;
        for (std::int16_t lang : {std::int16_t{0}, std::int16_t{1}}) {
          RecordingCanvas c;
          DrawInfluenceLine(c, m, *r.line, lang, 1);
          for (const std::string& t : drawn::Touching(drawn::Read(c), inside)) {
            ADD_FAILURE() << "quantity " << q << ", node " << node << ": " << t;
          }
        }
      }
    }
  }
}

TEST(InfluenceDrawing, Texts) {
  EXPECT_EQ(InfluenceValueText(1e-17, 32), "0");
  EXPECT_EQ(InfluenceValueText(-0.769800358, 1), "-0.7698");
  EXPECT_EQ(InfluenceValueText(13653.33, 13653.33), "1.365e+04");
  InfluencePeak p{-0.7698, 22.76239590653};
  EXPECT_EQ(InfluencePeakText(1, false, p, 1), "min -0.7698 at x/L = 22.7624");
  InfluenceFailure f;
  f.kind = InfluenceFailure::Kind::kNotSupported;
  f.node = 5;
  f.quantity = InfluenceQuantity::kReactionMoment;
  EXPECT_EQ(InfluenceRequestFailureText(1, f),
            "Node 5 has no support that takes a moment: hold its rotation.");
  f.kind = InfluenceFailure::Kind::kMechanism;
  EXPECT_EQ(InfluenceRequestFailureText(1, f), "");
  for (int q = 0; q < kInfluenceQuantityCount; ++q) {
    for (std::int16_t lang : {0, 1}) {
      EXPECT_NE(InfluenceOptionText(lang, static_cast<InfluenceQuantity>(q)), "");
      EXPECT_NE(InfluenceQuantityText(lang, static_cast<InfluenceQuantity>(q)), "");
    }
  }
}

}  // namespace
}  // namespace girdo
