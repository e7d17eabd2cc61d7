// The section drawing of the stress window (see stress_state.h).
#include "present/stress_state.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/page.h"
#include "platform/palette.h"

namespace girdo {
namespace {

// An abscissa of the drawing from a stress value, clamped to the drawable
// band; empty when the value is not a number at all.
std::optional<float> StressX(double value) {
  const double x = kStressCentre + value;
  if (std::isnan(x)) return std::nullopt;
  return static_cast<float>(std::clamp(x, kStressXMin, kStressXMax));
}

std::optional<float> DepthY(double t, double p) {
  const auto y = static_cast<float>(kStressCentre + 2 * kStressHalfSpan * t * p);
  if (!std::isfinite(y)) return std::nullopt;
  return y;
}

}  // namespace

std::optional<double> DepthRatio(const BeamModel& m, int bnode, int side) {
  int e = side == 0 ? bnode : bnode - 1;
  if (side == 0 && bnode == kNodes) e = kElements;
  if (side != 0 && bnode == 1) e = 1;
  if (e < 1 || e > kElements) return std::nullopt;
  if (!(m.StiffMax != 0) || !std::isfinite(m.StiffMax)) return std::nullopt;
  const double ratio = m.Bstiff(e) / m.StiffMax;
  if (!std::isfinite(ratio) || ratio < 0) return std::nullopt;
  const double p = std::pow(ratio, 1.0 / 3.0);
  if (!std::isfinite(p)) return std::nullopt;
  return p;
}

void DrawStressState(Canvas& c, const BeamModel& m, const Results& r, int bnode,
                     double stress_range) {
  c.Clear();
  double p = 0;
  // Shear stress: a parabola over the depth, zero at the outer fibres.
  for (int side = 0; side <= 1; ++side) {
    c.SetDrawWidth(kStressLineWidth[side]);
    if (const auto d = DepthRatio(m, bnode, side)) p = *d;
    if (const auto top = DepthY(-0.5, p)) c.SetCurrentPoint({kStressCentre, *top});
    for (int j = -10; j <= 10; ++j) {
      const double t = j / 20.0;
      const auto x =
          StressX(kStressHalfSpan * r.EndTau(bnode, side) * (t * t - 0.25) * stress_range);
      const auto y = DepthY(t, p);
      if (x && y) c.Line(c.CurrentPoint(), {*x, *y}, kStressShearColour[side]);
    }
  }
  // Bending stress: a straight line over the depth, closed to the axis.
  c.SetDrawWidth(1);
  c.SetCurrentPoint({kStressCentre, kStressCentre});
  for (int side = 0; side <= 1; ++side) {
    const Colour colour = kStressBendingColour[side];
    auto to = [&](PointF q) { c.Line(c.CurrentPoint(), q, colour); };
    if (const auto d = DepthRatio(m, bnode, side)) p = *d;
    const auto half = static_cast<float>(kStressHalfSpan * p);
    const bool depth_ok = std::isfinite(half);
    if (depth_ok) to({kStressCentre, kStressCentre - half});
    c.SetDrawWidth(kStressLineWidth[side]);
    for (int j = -10; j <= 10; ++j) {
      const double t = j / 20.0;
      const auto x = StressX(kStressHalfSpan * r.EndSig(bnode, side) * t * stress_range);
      const auto y = DepthY(t, p);
      if (x && y) to({*x, *y});
    }
    c.SetDrawWidth(1);
    if (depth_ok) to({kStressCentre, kStressCentre + half});
    to({kStressCentre, kStressCentre});
  }
}

StressRangeFit FittingStressRange(const Results& r) {
  // At step v and decade D the range is 2 / (v D): the bending line fits
  // while 700 |EndSig| 2 / (v D) <= 1400, that is v D >= |EndSig|; the shear
  // parabola while v D >= |EndTau| / 2.
  double level = 0;
  for (int n = 1; n <= kNodes; ++n) {
    for (int side = 0; side <= 1; ++side) {
      const double sig = std::fabs(r.EndSig(n, side));
      const double tau = std::fabs(r.EndTau(n, side)) / 2;
      if (std::isfinite(sig)) level = std::max(level, sig);
      if (std::isfinite(tau)) level = std::max(level, tau);
    }
  }
  StressRangeFit fit;
  // 1e300 keeps the decade finite.
  while (level / fit.decade > kStressRangeSteps && fit.decade < 1e300) fit.decade *= 10;
  const double step = std::ceil(level / fit.decade);
  fit.step = step > 1 ? static_cast<int>(std::min<double>(step, kStressRangeSteps)) : 1;
  return fit;
}

std::vector<StressTick> StressScaleTicks(double stress_range) {
  const double per_unit = kStressHalfSpan * stress_range;  // twips for a stress level of 1
  if (!(per_unit > 0) || !std::isfinite(per_unit))
    return {{0, kStressCentre, "0", kStressCentre - PageTextWidth("0") / 2}};
  // Large levels with an SI prefix ("5k", "2M", up to P), so that their
  // labels stay short; the others as the program's number texts write them.
  auto text = [](double v) {
    static const char* const kPrefixes[] = {"", "k", "M", "G", "T", "P"};
    int p = 0;
    while (p < 5 && std::fabs(v) >= std::pow(1000.0, p + 1)) ++p;
    // Beyond the prefixes, the number text's own exponent ("2E+23").
    if (std::fabs(v) >= 1e18) p = 0;
    std::string t = GeneralText(p == 0 ? v : v / std::pow(1000.0, p));
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t + kPrefixes[p];
  };
  // A value k m 10^e from whole numbers, so that it is the double nearest the
  // decimal (0.3, not 3 × 0.1).
  auto value = [](long k, int m, int e) {
    const double tens = std::pow(10.0, std::abs(e));
    return e >= 0 ? static_cast<double>(k * m) * tens : static_cast<double>(k * m) / tens;
  };
  constexpr float kMargin = 30;
  const int first = static_cast<int>(std::floor(std::log10(60 / per_unit)));
  // The ticks of a step from 0 outward, a pair at a time while the pair's
  // labels stand in the strip (those by its ends moved in as far as they
  // must, still over their ticks) and apart from the labels inside them.
  // `whole`: only if every tick in the strip can be shown.
  auto ticks_of = [&](int m, int e, bool whole) -> std::optional<std::vector<StressTick>> {
    const double spacing = value(1, m, e) * per_unit;
    if (kStressCentre / spacing > 1000) return std::nullopt;
    std::vector<StressTick> ticks = {
        {0, kStressCentre, "0", kStressCentre - PageTextWidth("0") / 2}};
    for (long k = 1;; ++k) {
      StressTick pair[2];
      bool shown = true, in_strip = false;
      for (int side = 0; side < 2; ++side) {
        const double v = value(side == 0 ? -k : k, m, e);
        const auto x = static_cast<float>(kStressCentre + v * per_unit);
        in_strip = in_strip || (x >= kMargin && x <= kStressScaleWidth - kMargin);
        const std::string t = text(v);
        const float w = PageTextWidth(t);
        const float left = std::clamp(x - w / 2, kMargin, kStressScaleWidth - kMargin - w);
        pair[side] = {v, x, t, left};
        shown = shown && x >= left && x <= left + w;
      }
      if (!in_strip) break;
      // Apart from the labels next inside: the first and the last so far.
      shown =
          shown &&
          ticks.front().left - (pair[0].left + PageTextWidth(pair[0].text)) >= kStressTickGap &&
          pair[1].left - (ticks.back().left + PageTextWidth(ticks.back().text)) >= kStressTickGap;
      if (!shown) {
        if (whole) return std::nullopt;
        break;
      }
      ticks.insert(ticks.begin(), pair[0]);
      ticks.push_back(pair[1]);
    }
    if (ticks.size() < 3) return std::nullopt;
    return ticks;
  };
  // The smallest step of 1, 2 or 5 times a power of ten that shows every
  // tick in the strip with its label; failing that (a step too wide leaves
  // only 0), the smallest that shows a tick on each side of 0.
  for (bool whole : {true, false}) {
    int e = first;
    for (int tries = 0; tries < 400; ++tries, ++e) {
      for (int m : {1, 2, 5}) {
        if (auto ticks = ticks_of(m, e, whole)) return *ticks;
      }
    }
  }
  return {{0, kStressCentre, "0", kStressCentre - PageTextWidth("0") / 2}};
}

std::optional<int> StressSideElement(int bnode, int side) {
  const int e = side == 0 ? bnode : bnode - 1;
  if (e < 1 || e > kElements) return std::nullopt;
  return e;
}

void DrawStressKey(Canvas& c, int bnode, std::int16_t lang) {
  c.Clear();
  const bool en = lang != 0;
  // The samples under their fractions; left of the node first, as the beam
  // reads.
  const float x0 = kStressKeyFractions.x;
  for (int row = 0; row < 2; ++row) {
    const int side = row == 0 ? 1 : 0;
    const float mid = 470 + 230 * static_cast<float>(row);
    c.SetDrawWidth(kStressLineWidth[side]);
    c.Line({x0 + 30, mid}, {x0 + 270, mid}, kStressBendingColour[side]);
    c.Line({x0 + 360, mid}, {x0 + 600, mid}, kStressShearColour[side]);
    c.SetDrawWidth(1);
    const std::optional<int> e = StressSideElement(bnode, side);
    std::string what = row == 0 ? (en ? "left: " : "左：") : (en ? "right: " : "右：");
    if (e) {
      what += (en ? "element " : "要素 ") + std::to_string(*e);
    } else {
      what += en ? "none" : "なし";
    }
    c.Text({x0 + 720, mid + kPageTextAscent / 2 - 10}, what, TextAlign::kLeft, kForeground);
  }
}

}  // namespace girdo
