// The model sketch drawn on a RecordingCanvas: the support, hinge and spring
// symbols (drawn and erased), the three strips with their scale maxima, the
// node marker colours and the full redraw after a setup load.
#include "present/model_sketch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace girdo {
namespace {

using Ops = std::vector<std::string>;

Ops Record(const std::function<void(Canvas&)>& draw) {
  RecordingCanvas c;
  draw(c);
  return c.Ops();
}

TEST(ModelSketch, SymbolsDrawnInBlackAndErasedInTheBackColour) {
  struct Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    Ops ops;
  };
  const std::vector<Case> cases = {
      {"deflection held at node 5",
       [](Canvas& c) { DrawDsplFix(c, 1, 5); },
       {"line 1040,540 -> 960,620 w1 #000000", "line 1120,620 -> 960,620 w1 #000000",
        "line 1120,620 -> 1040,540 w1 #000000"}},
      {"deflection erased at node 5",
       [](Canvas& c) { DrawDsplFix(c, 0, 5); },
       {"line 1040,540 -> 960,620 w1 #C0FFFF", "line 1120,620 -> 960,620 w1 #C0FFFF",
        "line 1120,620 -> 1040,540 w1 #C0FFFF"}},
      {"rotation held at node 2",
       [](Canvas& c) { DrawRotationFix(c, 1, 2); },
       {"line 400,400 -> 400,600 w1 #000000", "line 500,400 -> 500,600 w1 #000000"}},
      {"fixed end at node 1: wall left of the node",
       [](Canvas& c) { DrawFixedEnd(c, 1, 1); },
       {"line 200,400 -> 200,600 w1 #000000"}},
      {"fixed end at node 33",
       [](Canvas& c) { DrawFixedEnd(c, 1, 33); },
       {"line 6700,400 -> 6700,600 w1 #000000"}},
      {"fixed end erased at inner node 7",
       [](Canvas& c) { DrawFixedEnd(c, 0, 7); },
       {"line 1500,400 -> 1500,600 w1 #C0FFFF"}},
      {"hinge at node 3", [](Canvas& c) { DrawHinge(c, 1, 3); }, {"circle 640,500 r60 #000000"}},
      {"hinge erased with any flag 0",
       [](Canvas& c) { DrawHinge(c, 0, 3); },
       {"circle 640,500 r60 #C0FFFF"}},
      {"spring at node 4",
       [](Canvas& c) { DrawSpring(c, 1, 4); },
       {"line 830,550 -> 830,750 w1 #000000"}},
      {"a flag other than 0 or 1 draws",
       [](Canvas& c) { DrawSpring(c, -1, 4); },
       {"line 830,550 -> 830,750 w1 #000000"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Record(k.draw), k.ops);
  }
}

TEST(ModelSketch, RigidityBarsScaleToTheStiffestElement) {
  BeamModel m;
  for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 3;
  Ops ops = Record([&](Canvas& c) { DrawRigidity(c, m); });
  EXPECT_EQ(m.StiffMax, 3.0);
  ASSERT_EQ(ops.size(), 33u);
  EXPECT_EQ(ops[0], "box 240,800 6640,900 #C0FFFF");
  EXPECT_EQ(ops[1], "box 240,800 440,900 #00FF00");  // equal ratios: every bar 100 high
  EXPECT_EQ(ops[32], "box 6440,800 6640,900 #00FF00");

  m.Bstiff(2) = -4;  // the magnitude counts
  ops = Record([&](Canvas& c) { DrawRigidity(c, m); });
  EXPECT_EQ(m.StiffMax, 4.0);
  EXPECT_EQ(ops[1], "box 240,800 440,875 #00FF00");
  EXPECT_EQ(ops[2], "box 440,800 640,900 #00FF00");

  for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 0;
  ops = Record([&](Canvas& c) { DrawRigidity(c, m); });
  EXPECT_EQ(m.StiffMax, 0.0);
  EXPECT_EQ(ops, Ops{"box 240,800 6640,900 #C0FFFF"});
}

TEST(ModelSketch, DistributedLoadBarsGrowUpFromTheirBand) {
  BeamModel m;
  m.DloadMax = 7;
  Ops ops = Record([&](Canvas& c) { DrawDistLoad(c, m); });
  EXPECT_EQ(ops, Ops{"box 240,380 6640,280 #C0FFFF"});
  EXPECT_EQ(m.DloadMax, 0.0f);

  m.Dload(3) = -2;
  m.Dload(5) = 1;
  ops = Record([&](Canvas& c) { DrawDistLoad(c, m); });
  EXPECT_EQ(m.DloadMax, 2.0f);
  EXPECT_EQ(ops, (Ops{"box 240,380 6640,280 #C0FFFF", "box 640,380 840,280 #FF00FF",
                      "box 1040,380 1240,330 #FF00FF"}));
}

TEST(ModelSketch, ConcentratedLoadsAsLinesAndCircles) {
  BeamModel m;
  m.CshearMax = 5;
  m.CmomMax = 6;
  Ops ops = Record([&](Canvas& c) { DrawConcLoad(c, m); });
  EXPECT_EQ(ops, Ops{"box 140,250 6740,50 #C0FFFF"});
  EXPECT_EQ(m.CshearMax, 0.0f);
  EXPECT_EQ(m.CmomMax, 0.0f);

  m.Cload(2, 0) = 2;   // shear only: the line alone, full height
  m.Cload(3, 0) = -1;  // both: half a line and a full circle
  m.Cload(3, 1) = 0.5;
  m.Cload(4, 1) = -0.25;  // moment only
  ops = Record([&](Canvas& c) { DrawConcLoad(c, m); });
  EXPECT_EQ(m.CshearMax, 2.0f);
  EXPECT_EQ(m.CmomMax, 0.5f);
  EXPECT_EQ(ops, (Ops{"box 140,250 6740,50 #C0FFFF", "line 440,250 -> 440,50 w1",
                      "line 640,250 -> 640,150 w1", "circle 640,150 r80", "circle 840,150 r40"}));
}

// The command line and a setup load get the scales without drawing: the same
// values the three strips set, largest magnitudes, a value that is not a
// number passed over.
TEST(ModelSketch, ScaleMaximaWithoutDrawing) {
  BeamModel m;
  m.Bstiff(4) = -3;
  m.Bstiff(5) = std::numeric_limits<double>::quiet_NaN();
  m.Dload(9) = -2.5;
  m.Cload(7, 0) = 4;
  m.Cload(8, 0) = -6;
  m.Cload(8, 1) = 0.25;
  ComputeScaleMaxima(m);
  EXPECT_EQ(m.StiffMax, 3.0);
  EXPECT_EQ(m.DloadMax, 2.5f);
  EXPECT_EQ(m.CshearMax, 6.0f);
  EXPECT_EQ(m.CmomMax, 0.25f);

  BeamModel drawn = m;
  drawn.StiffMax = drawn.DloadMax = drawn.CshearMax = drawn.CmomMax = 0;
  Record([&](Canvas& c) {
    DrawRigidity(c, drawn);
    DrawDistLoad(c, drawn);
    DrawConcLoad(c, drawn);
  });
  EXPECT_EQ(drawn.StiffMax, m.StiffMax);
  EXPECT_EQ(drawn.DloadMax, m.DloadMax);
  EXPECT_EQ(drawn.CshearMax, m.CshearMax);
  EXPECT_EQ(drawn.CmomMax, m.CmomMax);
}

// Values near the largest double still give bars inside their bands.
TEST(ModelSketch, LargestValuesGiveFiniteBars) {
  const double big = std::numeric_limits<double>::max();
  BeamModel m;
  m.Bstiff(1) = big;
  m.Bstiff(2) = -big / 2;
  m.Dload(1) = -big;
  m.Dload(2) = 1e308;
  m.Cload(1, 0) = big;
  m.Cload(2, 0) = 1e308;
  m.Cload(1, 1) = -big;
  m.Cload(2, 1) = 1e308;
  const Ops ops = Record([&](Canvas& c) {
    DrawRigidity(c, m);
    DrawDistLoad(c, m);
    DrawConcLoad(c, m);
  });
  for (const std::string& op : ops) {
    EXPECT_EQ(op.find("inf"), std::string::npos) << op;
    EXPECT_EQ(op.find("nan"), std::string::npos) << op;
  }
  EXPECT_EQ(ops[1], "box 240,800 440,900 #00FF00");
  EXPECT_EQ(ops[2], "box 440,800 640,850 #00FF00");
  EXPECT_EQ(ops[34], "box 240,380 440,280 #FF00FF");
  EXPECT_EQ(ops[37], "line 240,250 -> 240,50 w1");
}

TEST(ModelSketch, MarkNodeColoursByKind) {
  std::vector<std::pair<int, Colour>> marks;
  NullCanvas none;
  SketchSurface s{none, [&](int n, Colour c) { marks.emplace_back(n, c); }};
  MarkNode(s, 1, 5);
  MarkNode(s, 2, 7);
  MarkNode(s, 0, 5);
  MarkNode(s, 3, 5);  // not a kind: nothing
  MarkNode(s, -1, 5);
  const std::vector<std::pair<int, Colour>> want = {{5, 0x0000FF}, {7, 0xFF0000}, {5, 0xFFFF00}};
  EXPECT_EQ(marks, want);
}

// After a setup load: the surface cleared, the strips in the order loads,
// distributed loads, rigidity, then each node's support, hinge and spring; a
// node holding both freedoms shows the fixed-end wall also inside the beam.
TEST(ModelSketch, RedrawAfterLoad) {
  BeamModel m;
  m.Bcond(9) = 1;
  m.Bcond(10) = 1;  // node 5: both held
  m.Bcond(2) = 1;   // node 1: rotation only
  m.Hinge(5) = 1;
  m.Spring(6) = -2;  // drawn whenever not 0
  const Ops ops = Record([&](Canvas& c) { RedrawModelSketch(c, m); });
  ASSERT_GE(ops.size(), 6u);
  EXPECT_EQ(ops[0], "clear");
  EXPECT_EQ(ops[1], "box 140,250 6740,50 #C0FFFF");
  EXPECT_EQ(ops[2], "box 240,380 6640,280 #C0FFFF");
  EXPECT_EQ(ops[3], "box 240,800 6640,900 #C0FFFF");
  const Ops tail(ops.end() - 5, ops.end());
  EXPECT_EQ(tail, (Ops{"line 200,400 -> 200,600 w1 #000000", "line 300,400 -> 300,600 w1 #000000",
                       "line 1100,400 -> 1100,600 w1 #000000", "circle 1040,500 r60 #000000",
                       "line 1230,550 -> 1230,750 w1 #000000"}));
  EXPECT_EQ(m.StiffMax, 1.0);
}

}  // namespace
}  // namespace girdo
