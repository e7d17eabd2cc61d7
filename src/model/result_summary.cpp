// Reactions, equilibrium, peaks and the diagrams at a place (see
// result_summary.h). Everything is taken from the element end values of the
// solution (the end displacements and end forces), as the diagrams draw them;
// nothing is solved again.
#include "model/result_summary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace girdo {
namespace {

// Inner places ξ in (0, 1) where the slope of w is zero: the slope is a cubic,
// monotone between the zeros of the curvature, so each such stretch with a
// change of sign holds one root, found by bisection. Roots within 1e-9 of an
// end are left to the end itself.
std::vector<double> SlopeZeros(const ElementCurves& c) {
  std::vector<double> cuts = {0.0};
  // Zeros of the curvature 2C + 6Bξ + 12Aξ².
  const double a = 12 * c.A, b = 6 * c.B, k = 2 * c.C;
  if (a != 0) {
    const double disc = b * b - 4 * a * k;
    if (disc >= 0) {
      const double root = std::sqrt(disc);
      for (double z : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
        if (z > 0 && z < 1) cuts.push_back(z);
      }
    }
  } else if (b != 0) {
    const double z = -k / b;
    if (z > 0 && z < 1) cuts.push_back(z);
  }
  cuts.push_back(1.0);
  std::sort(cuts.begin(), cuts.end());

  std::vector<double> zeros;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    double lo = cuts[i], hi = cuts[i + 1];
    double f_lo = c.Slope(lo);
    const double f_hi = c.Slope(hi);
    if (f_lo == 0 || f_hi == 0 || (f_lo < 0) == (f_hi < 0)) {
      // A zero at a cut inside (0, 1) is an extreme too when the slope turns
      // sign across it; the ends are candidates anyway.
      if (f_hi == 0 && hi > 0 && hi < 1) zeros.push_back(hi);
      continue;
    }
    for (int it = 0; it < 200 && hi - lo > 0; ++it) {
      const double mid = lo + (hi - lo) / 2;
      if (mid <= lo || mid >= hi) break;
      const double f_mid = c.Slope(mid);
      if (f_mid == 0) {
        lo = hi = mid;
        break;
      }
      if ((f_mid < 0) == (f_lo < 0)) {
        lo = mid;
        f_lo = f_mid;
      } else {
        hi = mid;
      }
    }
    zeros.push_back(lo + (hi - lo) / 2);
  }
  std::vector<double> inner;
  for (double z : zeros) {
    if (z > 1e-9 && z < 1 - 1e-9) inner.push_back(z);
  }
  return inner;
}

// Candidates in order along the beam; the peaks are picked once all are in, so
// that "equal" can be measured against the largest magnitude.
class PeakFinder {
 public:
  void Add(double value, double x) { m_places.push_back({value, x}); }
  Peaks Result() const {
    Peaks p;
    if (m_places.empty()) return p;
    double scale = 0;
    for (const PeakPlace& c : m_places) scale = std::max(scale, std::fabs(c.value));
    const double tie = 1e-9 * scale;
    p.max = p.min = m_places.front();
    for (const PeakPlace& c : m_places) {
      if (c.value > p.max.value + tie) p.max = c;
      if (c.value < p.min.value - tie) p.min = c;
    }
    return p;
  }

 private:
  std::vector<PeakPlace> m_places;
};

// The candidates of the peaks of the elements from node `from` to node `to`.
DiagramPeaks PeaksOver(const Solution& s, int from, int to) {
  PeakFinder deflection, shear, moment;
  for (int e = from; e < to; ++e) {
    const ElementCurves c = CurvesOf(s, e);
    const ElementWork& w = s.Element(e);
    const double x0 = e - 1;
    deflection.Add(c.w1, x0);
    for (double xi : SlopeZeros(c)) deflection.Add(c.W(xi), x0 + xi);
    deflection.Add(w.ElemDisp(3), x0 + 1);

    shear.Add(c.S1, x0);
    shear.Add(c.S2, x0 + 1);

    moment.Add(c.M1, x0);
    if (c.q != 0) {
      const double xi = c.S1 / c.q;  // where the shear crosses zero
      if (xi > 1e-9 && xi < 1 - 1e-9) moment.Add(c.Moment(xi), x0 + xi);
    }
    moment.Add(c.M2, x0 + 1);
  }
  return {deflection.Result(), shear.Result(), moment.Result()};
}

}  // namespace

ElementCurves CurvesOf(const Solution& s, int e) {
  const ElementWork& w = s.Element(e);
  const auto& d = w.ElemDisp;
  const auto& f = w.ElemForce;
  const double q = s.Model().Dload(e);
  const double r = s.Model().Bstiff(e);
  ElementCurves c{};
  c.w1 = d(1);
  c.theta1 = d(2);
  c.A = q / (24 * r);
  c.B = 2 * d(1) - d(2) - 2 * d(3) - d(4) - q / (12 * r);
  c.C = -3 * d(1) + 2 * d(2) + 3 * d(3) + d(4) + q / (24 * r);
  c.q = q;
  c.S1 = -f(1);
  c.M1 = -f(2);
  c.S2 = f(3);
  c.M2 = f(4);
  c.w2 = d(3);
  return c;
}

std::vector<SupportReaction> SupportReactions(const Solution& s) {
  std::vector<SupportReaction> out;
  if (!s.Complete()) return out;
  const BeamModel& m = s.Model();
  // The end forces on each node from the elements meeting there: index 0 the
  // force (deflection freedom), 1 the moment (rotation freedom), in the sense
  // of the freedoms (downward, counter-clockwise).
  Array2<double, 1, kNodes, 0, 1> from_elements;
  from_elements.Fill(0);
  for (int e = 1; e <= kElements; ++e) {
    const auto& f = s.Element(e).ElemForce;
    from_elements(e, 0) += f(1);
    from_elements(e, 1) += f(2);
    from_elements(e + 1, 0) += f(3);
    from_elements(e + 1, 1) += f(4);
  }
  // Equilibrium at each supported node: what the support adds to the applied
  // load balances what the elements take from the node.
  for (int n = 1; n <= kNodes; ++n) {
    const bool deflection_held = m.Bcond(2 * n - 1) != 0;
    const bool rotation_held = m.Bcond(2 * n) != 0;
    const bool spring = m.Spring(n) != 0;
    if (!deflection_held && !rotation_held && !spring) continue;
    SupportReaction r;
    r.node = n;
    if (deflection_held || spring) r.force = m.Cload(n, 0) - from_elements(n, 0);
    if (rotation_held) r.moment = m.Cload(n, 1) - from_elements(n, 1);
    out.push_back(r);
  }
  return out;
}

std::optional<DiagramPeaks> PeaksBetween(const Solution& s, int from, int to) {
  if (!s.Complete() || from < 1 || to > kNodes || from >= to) return std::nullopt;
  return PeaksOver(s, from, to);
}

std::optional<ResultSummary> SummariseResults(const Solution& s) {
  if (!s.Complete()) return std::nullopt;
  const BeamModel& m = s.Model();
  ResultSummary out;
  const DiagramPeaks peaks = PeaksOver(s, 1, kNodes);
  out.deflection = peaks.deflection;
  out.shear = peaks.shear;
  out.moment = peaks.moment;
  out.reactions = SupportReactions(s);

  Equilibrium& eq = out.equilibrium;
  for (int e = 1; e <= kElements; ++e) eq.loads += m.Dload(e) * 1.0;
  for (int n = 1; n <= kNodes; ++n) eq.loads += m.Cload(n, 0);
  for (const SupportReaction& r : out.reactions) eq.reactions += r.force;
  eq.difference = eq.loads - eq.reactions;
  out.check = s.Check();
  out.refined = s.Refined();
  if (!out.check.Reliable()) out.cause = FindLikelyCause(m);
  return out;
}

std::optional<DiagramValues> DiagramValuesAt(const Solution& s, double x) {
  if (!s.Complete() || std::isnan(x)) return std::nullopt;
  x = std::clamp(x, 0.0, static_cast<double>(kElements));
  DiagramValues v;
  v.x = x;
  const double whole = std::floor(x);
  if (x == whole) {
    const int n = static_cast<int>(whole) + 1;
    v.node = n;
    v.element = std::min(n, kElements);
    if (n <= kElements) {
      const ElementCurves right = CurvesOf(s, n);
      v.w = right.w1;
      v.shear_right = right.S1;
      v.moment_right = right.M1;
    }
    if (n > 1) {
      const ElementCurves left = CurvesOf(s, n - 1);
      v.shear_left = left.S2;
      v.moment_left = left.M2;
      if (n > kElements) v.w = s.Element(n - 1).ElemDisp(3);
    }
    if (n == 1) {
      v.shear_left = v.shear_right;
      v.moment_left = v.moment_right;
    }
    if (n > kElements) {
      v.shear_right = v.shear_left;
      v.moment_right = v.moment_left;
    }
    return v;
  }
  const int e = static_cast<int>(whole) + 1;
  const double xi = x - whole;
  const ElementCurves c = CurvesOf(s, e);
  v.element = e;
  v.w = c.W(xi);
  v.shear_left = v.shear_right = c.Shear(xi);
  v.moment_left = v.moment_right = c.Moment(xi);
  return v;
}

}  // namespace girdo
