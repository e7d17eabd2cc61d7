// The section drawing of the stress window on a recording canvas: the
// formulas, the clamping, and the steps left out when a value cannot be
// computed.
#include "present/stress_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/canvas.h"

namespace girdo {
namespace {

struct Point {
  double x, y;
};

// Every point named by a recorded operation.
std::vector<Point> PointsOf(const RecordingCanvas& c) {
  static const std::regex number(R"((-?[0-9.]+(?:E[-+][0-9]+)?),(-?[0-9.]+(?:E[-+][0-9]+)?))");
  std::vector<Point> out;
  for (const std::string& op : c.Ops()) {
    for (auto it = std::sregex_iterator(op.begin(), op.end(), number); it != std::sregex_iterator();
         ++it) {
      out.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
    }
  }
  return out;
}

bool HasPoint(const std::vector<Point>& ps, double x, double y) {
  for (const Point& p : ps) {
    if (std::abs(p.x - x) < 0.01 && std::abs(p.y - y) < 0.01) return true;
  }
  return false;
}

TEST(StressState, SectionDrawing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    double sig;
    double tau;
    double stiff_right;  // Bstiff of element 10 (node 10, side 0)
    double stiff_max;
    std::vector<Point> points;
  } cases[] = {
      // Range 2, unit stresses, unit depth: the top fibre at (100, 100), the
      // bottom at (2900, 2900), the shear peak at (800, 1500).
      {"plain", 1, 1, 1, 1, {{100, 100}, {2900, 2900}, {800, 1500}, {1500, 100}}},
      {"deeper right side", 1, 1, 8, 8, {{1500, 100}, {1500, 800}, {1500, 2200}}},
      {"clamped", 1e9, -1e9, 1, 1, {{-10000, 100}, {11500, 2900}, {11500, 1500}}},
      {"negative rigidity", 1, 1, -1, 1, {{1500, 1500}, {800, 1500}, {100, 100}}},
      {"zero StiffMax", 1, 1, 1, 0, {{1500, 1500}}},
      {"stress not a number", nan, nan, 1, 1, {{1500, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BeamModel m;
    m.Bstiff(10) = c.stiff_right;
    m.StiffMax = c.stiff_max;
    Results r;
    for (int side = 0; side <= 1; ++side) {
      r.EndSig(10, side) = c.sig;
      r.EndTau(10, side) = c.tau;
    }
    RecordingCanvas canvas;
    DrawStressState(canvas, m, r, 10, 2.0);
    for (const std::string& op : canvas.Ops()) {
      for (const char* bad : {"nan", "inf", "NAN", "INF"}) {
        EXPECT_EQ(op.find(bad), std::string::npos) << op;
      }
    }
    const std::vector<Point> drawn = PointsOf(canvas);
    ASSERT_FALSE(drawn.empty());
    for (const Point& pt : drawn) {
      EXPECT_TRUE(pt.x >= kStressXMin && pt.x <= kStressXMax) << pt.x;
      EXPECT_TRUE(std::isfinite(pt.y));
    }
    for (const Point& want : c.points) {
      EXPECT_TRUE(HasPoint(drawn, want.x, want.y)) << "(" << want.x << ", " << want.y << ")";
    }
    if (c.stiff_max == 0) {
      for (const Point& pt : drawn) EXPECT_EQ(pt.y, 1500.0);
    }
  }
}

}  // namespace
}  // namespace girdo
