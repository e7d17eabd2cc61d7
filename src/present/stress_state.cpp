// The section drawing of the stress window (see stress_state.h).
#include "present/stress_state.h"

#include <algorithm>
#include <cmath>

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
  c.SetDrawWidth(2);
  double p = 0;
  // Shear stress: a parabola over the depth, zero at the outer fibres.
  for (int side = 0; side <= 1; ++side) {
    if (const auto d = DepthRatio(m, bnode, side)) p = *d;
    if (const auto top = DepthY(-0.5, p)) c.SetCurrentPoint({kStressCentre, *top});
    for (int j = -10; j <= 10; ++j) {
      const double t = j / 20.0;
      const auto x =
          StressX(kStressHalfSpan * r.EndTau(bnode, side) * (t * t - 0.25) * stress_range);
      const auto y = DepthY(t, p);
      if (x && y) c.Line(c.CurrentPoint(), {*x, *y}, kGreen);
    }
  }
  // Bending stress: a straight line over the depth, closed to the axis.
  c.SetDrawWidth(1);
  c.SetCurrentPoint({kStressCentre, kStressCentre});
  for (int side = 0; side <= 1; ++side) {
    if (const auto d = DepthRatio(m, bnode, side)) p = *d;
    const auto half = static_cast<float>(kStressHalfSpan * p);
    const bool depth_ok = std::isfinite(half);
    if (depth_ok) c.LineTo({kStressCentre, kStressCentre - half});
    c.SetDrawWidth(2);
    for (int j = -10; j <= 10; ++j) {
      const double t = j / 20.0;
      const auto x = StressX(kStressHalfSpan * r.EndSig(bnode, side) * t * stress_range);
      const auto y = DepthY(t, p);
      if (x && y) c.LineTo({*x, *y});
    }
    if (depth_ok) c.LineTo({kStressCentre, kStressCentre + half});
    c.SetDrawWidth(1);
    c.LineTo({kStressCentre, kStressCentre});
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

}  // namespace girdo
