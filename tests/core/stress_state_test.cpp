// The section drawing of the stress window on a recording canvas: the
// formulas, the clamping, and the steps left out when a value cannot be
// computed; the scale strip's ticks (labels apart and inside the strip, one
// "0", steps of 1, 2 or 5 times a power of ten, SI prefixes) over every range
// of the scroll bar and decades far beyond; the key naming each side's element.
#include "present/stress_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/canvas.h"
#include "platform/page.h"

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

TEST(StressState, ScaleTicksNeverOverlap) {
  for (double decade = 1; decade <= 1e30; decade *= 10) {
    for (int step = 1; step <= kStressRangeSteps; ++step) {
      const double range = 2.0 / (step * decade);
      SCOPED_TRACE("decade " + std::to_string(decade) + ", step " + std::to_string(step));
      const std::vector<StressTick> ticks = StressScaleTicks(range);
      ASSERT_GE(ticks.size(), 3u) << "0 and a tick on each side";
      int zeros = 0;
      for (std::size_t i = 0; i < ticks.size(); ++i) {
        const StressTick& t = ticks[i];
        const float w = PageTextWidth(t.text);
        // Inside the strip, over its tick, at its value's place.
        EXPECT_GE(t.left, 0);
        EXPECT_LE(t.left + w, kStressScaleWidth);
        EXPECT_TRUE(t.x >= t.left && t.x <= t.left + w) << t.text;
        EXPECT_NEAR(t.x, kStressCentre + t.value * kStressHalfSpan * range, 0.01);
        if (t.text == "0") {
          ++zeros;
          EXPECT_EQ(t.value, 0);
          EXPECT_EQ(t.x, kStressCentre);
        }
        if (i > 0) {
          EXPECT_GE(t.left - (ticks[i - 1].left + PageTextWidth(ticks[i - 1].text)), kStressTickGap)
              << ticks[i - 1].text << " and " << t.text;
        }
      }
      EXPECT_EQ(zeros, 1);
      // Whole multiples of one step of 1, 2 or 5 times a power of ten.
      const double unit = std::fabs(ticks[1].value - ticks[0].value);
      const double mantissa = unit / std::pow(10.0, std::floor(std::log10(unit) + 1e-9));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                  std::fabs(mantissa - 5) < 1e-9)
          << unit;
      for (const StressTick& t : ticks) {
        const double k = t.value / unit;
        EXPECT_NEAR(k, std::round(k), 1e-9) << t.value;
      }
    }
  }
}

TEST(StressState, ScaleTickTexts) {
  // Range 2: ±0.2 and ±0.4 (0.1 apart the labels would touch), as the
  // program writes numbers; 2 / 10⁴: thousands with the prefix k; 2 / 10⁷:
  // millions with M.
  const struct {
    double range;
    std::vector<std::string> texts;
  } cases[] = {
      {2, {"-.4", "-.2", "0", ".2", ".4"}},
      {2.0 / 1e4, {"-4k", "-2k", "0", "2k", "4k"}},
      {2.0 / 1e7, {"-4M", "-2M", "0", "2M", "4M"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> texts;
    for (const StressTick& t : StressScaleTicks(c.range)) texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts) << c.range;
  }
}

TEST(StressState, KeyNamesTheElementOfEachSide) {
  const struct {
    int node;
    std::int16_t lang;
    const char* left;
    const char* right;
  } cases[] = {{17, 1, "left: element 16", "right: element 17"},
               {1, 1, "left: none", "right: element 1"},
               {33, 1, "left: element 32", "right: none"},
               {9, 0, "左：要素 8", "右：要素 9"}};
  for (const auto& c : cases) {
    RecordingCanvas canvas;
    DrawStressKey(canvas, c.node, c.lang);
    std::string all;
    for (const std::string& op : canvas.Ops()) all += op + "\n";
    EXPECT_NE(all.find(std::string("\"") + c.left + "\""), std::string::npos) << all;
    EXPECT_NE(all.find(std::string("\"") + c.right + "\""), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace girdo
