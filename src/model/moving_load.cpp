// Moving loads (see moving_load.h): the influence lines of every node
// quantity, kept side by side element by element; one sweep of the vehicle
// over its breakpoints per direction, which keeps every quantity's cubic of
// the current piece and takes its extremes; the lane load's shares; the
// moments under the axles for the peaks.
#include "model/moving_load.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "model/polynomial.h"
#include "platform/general_format.h"

namespace girdo {

// The lines of one structure: for every node, its deflection, shears, moment
// and reactions (the kinds of MovingQuantity), and the moment just left of a
// node inside the beam whose rotation is held (where the moment jumps), for
// the peaks. Each line has a slot; the cubics of all slots in one element lie
// side by side, so that the sweep updates all quantities in one pass.
class MovingLoadLines {
 public:
  static constexpr int kMomentLeft = kMovingQuantityCount;
  static constexpr int kKinds = kMovingQuantityCount + 1;

  int Count() const { return static_cast<int>(lines.size()); }
  int Slot(int kind, int node) const {
    return slots[static_cast<std::size_t>(kind)][static_cast<std::size_t>(node)];
  }
  // Coefficient c of what every slot's cubic gains when an axle of unit load
  // reaches node x + 1 (x from 0 to 32): the cubic of the element it enters
  // as a function of ξ, less that of the element it leaves seen from its end
  // (as a function of t = ξ - 1).
  const double* Step(int x, int c) const {
    return &step[static_cast<std::size_t>((x * 4 + c) * Count())];
  }

  BeamModel structure;
  std::vector<InfluenceLine> lines;
  std::array<std::array<int, kNodes + 1>, kKinds> slots{};
  std::vector<double> magnitude;  // the largest |value| of each line
  // The largest magnitude among the lines of the same dimension (deflection,
  // force, moment): what "zero" is measured against, so that a line that is
  // zero but for rounding (the moment at a free end) stays zero.
  std::vector<double> scale;
  std::vector<double> step;
};

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Cubics.

double Integral(const Cubic& c, double lo, double hi) {
  const auto antiderivative = [&c](double x) {
    return x * (c.a[0] + x * (c.a[1] / 2 + x * (c.a[2] / 3 + x * (c.a[3] / 4))));
  };
  return antiderivative(hi) - antiderivative(lo);
}

// Whether c keeps one sign on [0, 1] (its Bernstein coefficients do).
bool OneSignOnElement(const Cubic& c) {
  const double b0 = c.a[0];
  const double b1 = c.a[0] + c.a[1] / 3;
  const double b2 = c.a[0] + 2 * c.a[1] / 3 + c.a[2] / 3;
  const double b3 = c.a[0] + c.a[1] + c.a[2] + c.a[3];
  return (b0 >= 0 && b1 >= 0 && b2 >= 0 && b3 >= 0) || (b0 <= 0 && b1 <= 0 && b2 <= 0 && b3 <= 0);
}

// The lane load on the parts of (lo, hi) where `lane` times `sign_of` has the
// sign `sense`: the integral of `lane` times `integrand` over them.
double LaneIntegral(const Cubic& sign_of, const Cubic& integrand, double lo, double hi, double lane,
                    int sense) {
  if (!(hi > lo) || lane == 0) return 0;
  double cuts[6];
  int m = 0;
  cuts[m++] = lo;
  if (!(lo == 0 && hi == 1 && OneSignOnElement(sign_of))) {
    m += PolynomialRootsIn(sign_of.a.data(), 3, lo, hi, cuts + m);
  }
  cuts[m++] = hi;
  double sum = 0;
  for (int i = 0; i + 1 < m; ++i) {
    const double mid = cuts[i] + (cuts[i + 1] - cuts[i]) / 2;
    if (sense * lane * sign_of.At(mid) > 0) sum += lane * Integral(integrand, cuts[i], cuts[i + 1]);
  }
  return sum;
}

// A bound on the largest |value| of a line (its node values and the
// Bernstein coefficients of its cubics, which bound them): a scale, no more.
double Magnitude(const InfluenceLine& line) {
  double m = 0;
  for (int j = 1; j <= kNodes; ++j) m = std::max(m, std::fabs(line.at_node(j)));
  for (int e = 1; e <= kElements; ++e) {
    const Cubic& c = line.inside(e);
    const double b[4] = {c.a[0], c.a[0] + c.a[1] / 3, c.a[0] + 2 * c.a[1] / 3 + c.a[2] / 3,
                         c.a[0] + c.a[1] + c.a[2] + c.a[3]};
    for (double v : b) m = std::max(m, std::fabs(v));
  }
  return m;
}

// ---------------------------------------------------------------------------
// The sweep.

// Axle k reaches the node at x (0 to 32) when axle 1 stands at s.
struct Event {
  double s;
  int axle;
  int x;
};

// A stretch of places of axle 1 between two neighbouring breakpoints, with
// at least one axle on the beam.
struct Piece {
  double a, b;
};

// The best place found for a value: the piece and the distance t from its
// start (the value there is the limit from inside the piece), or a single
// place s where the value is that of the place itself.
struct Candidate {
  double value;
  int piece = -1;
  double t = 0;
  bool point = false;
  bool Found() const { return piece >= 0 || point; }
};

struct UnderAxle {
  double value;
  int piece = -1;
  double t = 0;
  int axle = 0;
};

struct Sweep {
  TravelDirection direction = TravelDirection::kForward;
  std::vector<double> offset;  // x of axle k less x of axle 1
  std::vector<Piece> pieces;
  std::vector<Candidate> max, min;  // by slot
  // The moment under an axle: the largest and smallest in each element.
  std::array<UnderAxle, kElements + 1> under_max{}, under_min{};
};

std::vector<double> Offsets(const Vehicle& v, TravelDirection d) {
  std::vector<double> o(v.axles.size(), 0.0);
  double c = 0;
  for (std::size_t k = 1; k < v.axles.size(); ++k) {
    c += v.spacings[k - 1];
    o[k] = d == TravelDirection::kBackward ? c : -c;
  }
  return o;
}

// The element an axle stands in over a piece (0: off the beam), from its
// place at the piece's middle.
int ElementAt(double x) {
  if (!(x > 0 && x < kElements)) return 0;
  return std::clamp(static_cast<int>(std::floor(x)) + 1, 1, kElements);
}

class Sweeper {
 public:
  Sweeper(const MovingLoadLines& lines, const Vehicle& v) : L(lines), V(v), n(L.Count()) {}

  Sweep Run(TravelDirection d) {
    Sweep out;
    out.direction = d;
    out.offset = Offsets(V, d);
    out.max.assign(static_cast<std::size_t>(n), Candidate{-kInf});
    out.min.assign(static_cast<std::size_t>(n), Candidate{kInf});
    for (UnderAxle& u : out.under_max) u.value = -kInf;
    for (UnderAxle& u : out.under_min) u.value = kInf;
    m_out = &out;
    m_hi.assign(static_cast<std::size_t>(n), -kInf);
    m_lo.assign(static_cast<std::size_t>(n), kInf);

    std::vector<Event> events;
    for (std::size_t k = 0; k < V.axles.size(); ++k) {
      if (V.axles[k] == 0) continue;  // it carries nothing anywhere
      for (int x = 0; x <= kElements; ++x) {
        events.push_back({x - out.offset[k], static_cast<int>(k), x});
      }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& p, const Event& q) { return p.s < q.s; });

    F.assign(static_cast<std::size_t>(4 * n), 0.0);
    int on = 0;
    double centre = events.empty() ? 0 : events.front().s;
    std::size_t i = 0;
    while (i < events.size()) {
      const double s = events[i].s;
      if (on > 0 && s > centre) {
        out.pieces.push_back({centre, s});
        UnderAxles(static_cast<int>(out.pieces.size()) - 1);
        ExtremesAndShift(static_cast<int>(out.pieces.size()) - 1, s - centre);
      }
      centre = s;
      for (; i < events.size() && events[i].s == s; ++i) {
        const Event& e = events[i];
        const double p = V.axles[static_cast<std::size_t>(e.axle)];
        Add(p, L.Step(e.x, 0), L.Step(e.x, 1), L.Step(e.x, 2), L.Step(e.x, 3));
        if (e.x == 0) ++on;
        if (e.x == kElements) --on;
      }
      if (on == 0) std::fill(F.begin(), F.end(), 0.0);
    }
    EndPlaces();
    return out;
  }

 private:
  double* Coef(int c) { return &F[static_cast<std::size_t>(c * n)]; }

  // p times the cubics of every slot (their four coefficients c0 to c3).
  void Add(double p, const double* __restrict c0, const double* __restrict c1,
           const double* __restrict c2, const double* __restrict c3) {
    double* __restrict a0 = Coef(0);
    double* __restrict a1 = Coef(1);
    double* __restrict a2 = Coef(2);
    double* __restrict a3 = Coef(3);
    for (int q = 0; q < n; ++q) {
      a0[q] += p * c0[q];
      a1[q] += p * c1[q];
      a2[q] += p * c2[q];
      a3[q] += p * c3[q];
    }
  }

  // Every value's largest and smallest on the piece [0, h]: its ends and the
  // zeros of its slope between them. Then F(t) becomes F(t + h): the cubics
  // seen from the next breakpoint (in the same pass, while they are at hand).
  void ExtremesAndShift(int piece, double h) {
    double* a0 = Coef(0);
    double* a1 = Coef(1);
    double* a2 = Coef(2);
    const double* a3 = Coef(3);
    Candidate* mx = m_out->max.data();
    Candidate* mn = m_out->min.data();
    // The best values so far side by side (the candidates are only written
    // when one is beaten).
    double* best_hi = m_hi.data();
    double* best_lo = m_lo.data();
    constexpr double kThird = 1.0 / 3;
    for (int q = 0; q < n; ++q) {
      const double c0 = a0[q], c1 = a1[q], c2 = a2[q], c3 = a3[q];
      const double end = c0 + h * (c1 + h * (c2 + h * c3));
      // Inside the piece only where the cubic's Bernstein coefficients on
      // [0, h], which bound it there, leave room above the largest (or below
      // the smallest) so far: most pieces are passed over here.
      const double p1 = c1 * h * kThird, p2 = c2 * h * h * kThird;
      const double b1 = c0 + p1, b2 = c0 + 2 * p1 + p2;
      const double top = std::max(std::max(c0, end), std::max(b1, b2));
      const double bottom = std::min(std::min(c0, end), std::min(b1, b2));
      if (top > best_hi[q] || bottom < best_lo[q]) {
        Candidate& hi = mx[q];
        Candidate& lo = mn[q];
        if (c0 > hi.value) hi = {c0, piece, 0};
        if (c0 < lo.value) lo = {c0, piece, 0};
        if (end > hi.value) hi = {end, piece, h};
        if (end < lo.value) lo = {end, piece, h};
        if (std::max(b1, b2) > hi.value || std::min(b1, b2) < lo.value) {
          Stationary(c0, c1, c2, c3, h, piece, hi, lo);
        }
        best_hi[q] = hi.value;
        best_lo[q] = lo.value;
      }
      a0[q] = end;
      a1[q] = c1 + h * (2 * c2 + 3 * h * c3);
      a2[q] = c2 + 3 * h * c3;
    }
  }

  // The cubic's values where its slope 3 c3 t² + 2 c2 t + c1 vanishes in
  // (0, h).
  static void Stationary(double c0, double c1, double c2, double c3, double h, int piece,
                         Candidate& hi, Candidate& lo) {
    const auto take = [&](double t) {
      const double v = c0 + t * (c1 + t * (c2 + t * c3));
      if (v > hi.value) hi = {v, piece, t};
      if (v < lo.value) lo = {v, piece, t};
    };
    const double A = 3 * c3, B = 2 * c2, C = c1;
    if (A == 0) {
      if (B != 0) {
        const double t = -C / B;
        if (t > 0 && t < h) take(t);
      }
      return;
    }
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return;
    const double r = -0.5 * (B + std::copysign(std::sqrt(disc), B));
    const double t1 = r / A;
    if (t1 > 0 && t1 < h) take(t1);
    if (r != 0) {
      const double t2 = C / r;
      if (t2 > 0 && t2 < h) take(t2);
    }
  }

  // The moment under each axle on the beam over the piece, a quartic in t:
  // the moment at the start of its element plus the shear there times the
  // distance, less the axles between them.
  void UnderAxles(int piece) {
    const Piece& p = m_out->pieces[static_cast<std::size_t>(piece)];
    const double h = p.b - p.a;
    const double mid = p.a + h / 2;
    const std::size_t axles = V.axles.size();
    m_elements.assign(axles, 0);
    for (std::size_t k = 0; k < axles; ++k) {
      if (V.axles[k] != 0) m_elements[k] = ElementAt(mid + m_out->offset[k]);
    }
    for (std::size_t k = 0; k < axles; ++k) {
      const int e = m_elements[k];
      if (e == 0) continue;
      const double xi0 = (p.a + m_out->offset[k]) - (e - 1);
      double between = 0;
      for (std::size_t j = 0; j < axles; ++j) {
        const double d = m_out->offset[k] - m_out->offset[j];
        if (j != k && m_elements[j] == e && d > 0) between += V.axles[j] * d;
      }
      const int qm = L.Slot(static_cast<int>(MovingQuantity::kMoment), e);
      const int qs = L.Slot(static_cast<int>(MovingQuantity::kShearRight), e);
      double m[4], s[4];
      for (int c = 0; c < 4; ++c) {
        m[c] = F[static_cast<std::size_t>(c * n + qm)];
        s[c] = F[static_cast<std::size_t>(c * n + qs)];
      }
      const double c[5] = {m[0] + s[0] * xi0 - between, m[1] + s[1] * xi0 + s[0],
                           m[2] + s[2] * xi0 + s[1], m[3] + s[3] * xi0 + s[2], s[3]};
      UnderAxle& best_max = m_out->under_max[static_cast<std::size_t>(e)];
      UnderAxle& best_min = m_out->under_min[static_cast<std::size_t>(e)];
      const auto take = [&](double v, double t) {
        if (v > best_max.value) best_max = {v, piece, t, static_cast<int>(k)};
        if (v < best_min.value) best_min = {v, piece, t, static_cast<int>(k)};
      };
      take(c[0], 0);
      take(PolynomialAt(c, 4, h), h);
      // Inside the piece only where its Bernstein coefficients on [0, h]
      // leave room above the best (or below the least) so far.
      double pw[5], hk = 1;
      for (int i = 0; i < 5; ++i) {
        pw[i] = c[i] * hk;
        hk *= h;
      }
      // The weights C(j, i) / C(4, i).
      static constexpr double kWeight[5][5] = {{1, 0, 0, 0, 0},
                                               {1, 1.0 / 4, 0, 0, 0},
                                               {1, 2.0 / 4, 1.0 / 6, 0, 0},
                                               {1, 3.0 / 4, 3.0 / 6, 1.0 / 4, 0},
                                               {1, 1, 1, 1, 1}};
      double hi = -kInf, lo = kInf;
      for (int j = 0; j <= 4; ++j) {
        double b = 0;
        for (int i = 0; i <= j; ++i) b += kWeight[j][i] * pw[i];
        hi = std::max(hi, b);
        lo = std::min(lo, b);
      }
      if (hi <= best_max.value && lo >= best_min.value) continue;
      const double slope[4] = {c[1], 2 * c[2], 3 * c[3], 4 * c[4]};
      double roots[4];
      const int count = PolynomialRootsIn(slope, 3, 0, h, roots);
      for (int r = 0; r < count; ++r) take(PolynomialAt(c, 4, roots[r]), roots[r]);
    }
  }

  // The shear just right of node 1 and just left of node 33 take an axle on
  // their node as standing on the beam's side off it: with it there the
  // value is neither limit of the pieces beside (the axle just off the beam,
  // or just inside it). Those places are taken as they are.
  void EndPlaces() {
    const std::pair<int, int> ends[] = {
        {L.Slot(static_cast<int>(MovingQuantity::kShearRight), 1), 0},
        {L.Slot(static_cast<int>(MovingQuantity::kShearLeft), kNodes), kElements}};
    for (const auto& [slot, x] : ends) {
      const InfluenceLine& line = L.lines[static_cast<std::size_t>(slot)];
      for (std::size_t k = 0; k < V.axles.size(); ++k) {
        if (V.axles[k] == 0) continue;
        const double s = x - m_out->offset[k];
        double v = 0;
        for (std::size_t j = 0; j < V.axles.size(); ++j) {
          const double xj = s + m_out->offset[j];
          if (V.axles[j] != 0 && xj >= 0 && xj <= kElements) v += V.axles[j] * line.At(xj);
        }
        Candidate& mx = m_out->max[static_cast<std::size_t>(slot)];
        Candidate& mn = m_out->min[static_cast<std::size_t>(slot)];
        if (v > mx.value) mx = {v, -1, s, true};
        if (v < mn.value) mn = {v, -1, s, true};
      }
    }
  }

  const MovingLoadLines& L;
  const Vehicle& V;
  const int n;
  std::vector<double> F;  // the current piece's cubics, coefficient by coefficient
  std::vector<int> m_elements;
  std::vector<double> m_hi, m_lo;
  Sweep* m_out = nullptr;
};

// ---------------------------------------------------------------------------
// Exact values at a place found by the sweep, formed afresh from the lines.

struct Place {
  const Sweep* sweep;
  int piece;  // -1: a single place, t its s
  double t;
  double S() const { return piece < 0 ? t : sweep->pieces[static_cast<std::size_t>(piece)].a + t; }
};

// The element of each axle over the place's piece (0: off the beam).
std::vector<int> Elements(const Vehicle& v, const Place& at) {
  const Piece& p = at.sweep->pieces[static_cast<std::size_t>(at.piece)];
  const double mid = p.a + (p.b - p.a) / 2;
  std::vector<int> e(v.axles.size(), 0);
  for (std::size_t k = 0; k < v.axles.size(); ++k) {
    if (v.axles[k] != 0) e[k] = ElementAt(mid + at.sweep->offset[k]);
  }
  return e;
}

// The value of a line with the vehicle at the place, each axle's share the
// line's cubic in the axle's element (the limit from inside the piece); at a
// single place the line's own values there.
double ValueAt(const MovingLoadLines& L, const Vehicle& v, const Place& at, int slot) {
  const double s = at.S();
  double sum = 0;
  if (at.piece < 0) {
    const InfluenceLine& line = L.lines[static_cast<std::size_t>(slot)];
    for (std::size_t k = 0; k < v.axles.size(); ++k) {
      const double x = s + at.sweep->offset[k];
      if (v.axles[k] != 0 && x >= 0 && x <= kElements) sum += v.axles[k] * line.At(x);
    }
    return sum;
  }
  const std::vector<int> e = Elements(v, at);
  for (std::size_t k = 0; k < v.axles.size(); ++k) {
    if (e[k] == 0) continue;
    const double xi = (s + at.sweep->offset[k]) - (e[k] - 1);
    sum += v.axles[k] * L.lines[static_cast<std::size_t>(slot)].inside(e[k]).At(xi);
  }
  return sum;
}

// The moment under axle k with the vehicle at the place, and the section.
double MomentUnder(const MovingLoadLines& L, const Vehicle& v, const Place& at, int k, double* x) {
  const std::vector<int> e = Elements(v, at);
  const auto ku = static_cast<std::size_t>(k);
  const int el = e[ku];
  *x = at.S() + at.sweep->offset[ku];
  const double xi = *x - (el - 1);
  double between = 0;
  for (std::size_t j = 0; j < v.axles.size(); ++j) {
    const double d = at.sweep->offset[ku] - at.sweep->offset[j];
    if (j != ku && e[j] == el && d > 0) between += v.axles[j] * d;
  }
  const double m = ValueAt(L, v, at, L.Slot(static_cast<int>(MovingQuantity::kMoment), el));
  const double s = ValueAt(L, v, at, L.Slot(static_cast<int>(MovingQuantity::kShearRight), el));
  return m + s * xi - between;
}

// ---------------------------------------------------------------------------
// The lane load's shares.

// The lane load's share in a line's largest and smallest value, and the
// partner line's value in each of those two loadings: the roots of the line
// in each element found once for all four.
struct LaneShares {
  double share[2] = {0, 0};       // [0] for the largest value, [1] the smallest
  double coincident[2] = {0, 0};  // the partner's
};

LaneShares LaneSharesOf(const MovingLoadLines& L, int slot, int partner, double lane) {
  LaneShares out;
  if (lane == 0) return out;
  const InfluenceLine& line = L.lines[static_cast<std::size_t>(slot)];
  const InfluenceLine& other = L.lines[static_cast<std::size_t>(partner)];
  for (int e = 1; e <= kElements; ++e) {
    const Cubic& c = line.inside(e);
    double cuts[6];
    int m = 0;
    cuts[m++] = 0;
    if (!OneSignOnElement(c)) m += PolynomialRootsIn(c.a.data(), 3, 0, 1, cuts + m);
    cuts[m++] = 1;
    for (int i = 0; i + 1 < m; ++i) {
      const double mid = cuts[i] + (cuts[i + 1] - cuts[i]) / 2;
      const double sign = lane * c.At(mid);
      if (sign == 0) continue;
      const std::size_t k = sign > 0 ? 0 : 1;
      out.share[k] += lane * Integral(c, cuts[i], cuts[i + 1]);
      out.coincident[k] += lane * Integral(other.inside(e), cuts[i], cuts[i + 1]);
    }
  }
  return out;
}

Cubic Plus(const Cubic& p, double s, const Cubic& q) {
  return {{p.a[0] + s * q.a[0], p.a[1] + s * q.a[1], p.a[2] + s * q.a[2], p.a[3] + s * q.a[3]}};
}

// The lane's share in the moment at the section x inside element e (at ξ):
// its influence line is the moment's at the element's start plus ξ times the
// shear's there, less (ξ - η) for a load at η between the start and the
// section.
double LaneShareAtSection(const MovingLoadLines& L, int e, double xi, double lane, int sense) {
  if (lane == 0) return 0;
  const InfluenceLine& m =
      L.lines[static_cast<std::size_t>(L.Slot(static_cast<int>(MovingQuantity::kMoment), e))];
  const InfluenceLine& s =
      L.lines[static_cast<std::size_t>(L.Slot(static_cast<int>(MovingQuantity::kShearRight), e))];
  double sum = 0;
  for (int k = 1; k <= kElements; ++k) {
    const Cubic c = Plus(m.inside(k), xi, s.inside(k));
    if (k != e) {
      sum += LaneIntegral(c, c, 0, 1, lane, sense);
      continue;
    }
    Cubic before = c;
    before.a[0] -= xi;
    before.a[1] += 1;
    sum += LaneIntegral(before, before, 0, xi, lane, sense);
    sum += LaneIntegral(c, c, xi, 1, lane, sense);
  }
  return sum;
}

// ---------------------------------------------------------------------------
// The envelope.

double TotalLoad(const Vehicle& v) {
  double s = 0;
  for (double p : v.axles) s += std::fabs(p);
  return s;
}

// The slot whose value comes with an extreme of `kind` at `node`: the shear
// just right of the node (node 33: left) for a moment, the moment otherwise.
int PartnerSlot(const MovingLoadLines& L, int kind, int node) {
  const bool moment = kind == static_cast<int>(MovingQuantity::kMoment) ||
                      kind == static_cast<int>(MovingQuantity::kReactionMoment) ||
                      kind == MovingLoadLines::kMomentLeft;
  if (!moment) return L.Slot(static_cast<int>(MovingQuantity::kMoment), node);
  return node < kNodes ? L.Slot(static_cast<int>(MovingQuantity::kShearRight), node)
                       : L.Slot(static_cast<int>(MovingQuantity::kShearLeft), node);
}

class Assembly {
 public:
  Assembly(const MovingLoadLines& lines, const Vehicle& v, const std::vector<Sweep>& sweeps)
      : L(lines), V(v), m_sweeps(sweeps), m_load(TotalLoad(v)) {}

  // The extreme of one slot with its place and coincident value.
  MovingExtreme Extreme(int slot, int partner, int sense, const LaneShares& lane) {
    const double scale = m_load * L.scale[static_cast<std::size_t>(slot)];
    const Sweep* best_sweep = nullptr;
    const Candidate* best = nullptr;
    // Of the two directions, forward unless backward is worse by more than
    // a billionth.
    for (const Sweep& s : m_sweeps) {
      const Candidate& c = (sense > 0 ? s.max : s.min)[static_cast<std::size_t>(slot)];
      if (!c.Found()) continue;
      if (!best || sense * (c.value - best->value) > 1e-9 * scale) {
        best = &c;
        best_sweep = &s;
      }
    }
    MovingExtreme out;
    const std::size_t side = sense > 0 ? 0 : 1;
    const double lane_share = lane.share[side];
    const double lane_coincident = lane.coincident[side];
    double vehicle = 0;
    if (best) {
      const Place at{best_sweep, best->point ? -1 : best->piece, best->t};
      vehicle = ValueAt(L, V, at, slot);
      if (sense * vehicle > 1e-12 * scale) {
        out.at = VehiclePlace{at.S(), best_sweep->direction};
        // The coincident value in the loading of the place itself (an axle
        // on a node as the lines take it), unless the extreme is the limit
        // of a jump there: then from the same side.
        const Place here{best_sweep, -1, at.S()};
        const bool jump = std::fabs(ValueAt(L, V, here, slot) - vehicle) > 1e-9 * scale;
        out.coincident = ValueAt(L, V, jump ? at : here, partner);
      } else {
        vehicle = 0;  // no place is worse than the empty beam
      }
    }
    out.value = vehicle + lane_share;
    out.coincident += lane_coincident;
    // What is 0 but for rounding (the moment at a pinned end) is 0.
    const double load = m_load + std::fabs(V.lane) * kElements;
    if (std::fabs(out.value) <= 1e-12 * load * L.scale[static_cast<std::size_t>(slot)]) {
      out.value = 0;
    }
    if (std::fabs(out.coincident) <= 1e-12 * load * L.scale[static_cast<std::size_t>(partner)]) {
      out.coincident = 0;
    }
    return out;
  }

  MovingPair Pair(int kind, int node) {
    const int slot = L.Slot(kind, node);
    const int partner = PartnerSlot(L, kind, node);
    const LaneShares lane = LaneSharesOf(L, slot, partner, V.lane);
    return {Extreme(slot, partner, 1, lane), Extreme(slot, partner, -1, lane)};
  }

  std::optional<MovingPair> OptionalPair(int kind, int node) {
    if (L.Slot(kind, node) < 0) return std::nullopt;
    return Pair(kind, node);
  }

  // The largest (sense > 0) or smallest moment anywhere.
  MovingPeak Peak(const std::vector<MovingNode>& nodes, int sense) {
    std::vector<MovingPeak> all;
    for (const MovingNode& n : nodes) {
      const MovingExtreme& e = sense > 0 ? n.moment.max : n.moment.min;
      all.push_back({e.value, n.node - 1.0, e.at});
      if (L.Slot(MovingLoadLines::kMomentLeft, n.node) >= 0) {
        const int slot = L.Slot(MovingLoadLines::kMomentLeft, n.node);
        const MovingExtreme left = Extreme(slot, slot, sense, LaneSharesOf(L, slot, slot, V.lane));
        all.push_back({left.value, n.node - 1.0, left.at});
      }
    }
    for (int e = 1; e <= kElements; ++e) {
      const Sweep* best_sweep = nullptr;
      const UnderAxle* best = nullptr;
      for (const Sweep& s : m_sweeps) {
        const UnderAxle& u = (sense > 0 ? s.under_max : s.under_min)[static_cast<std::size_t>(e)];
        if (u.piece < 0) continue;
        if (!best || sense * (u.value - best->value) > 0) {
          best = &u;
          best_sweep = &s;
        }
      }
      if (!best) continue;
      const Place at{best_sweep, best->piece, best->t};
      double x = 0;
      const double vehicle = MomentUnder(L, V, at, best->axle, &x);
      const double xi = std::clamp(x - (e - 1), 0.0, 1.0);
      all.push_back({vehicle + LaneShareAtSection(L, e, xi, V.lane, sense), x,
                     VehiclePlace{at.S(), best_sweep->direction}});
    }
    const MovingPeak* top = &all.front();
    double scale = 0;
    for (const MovingPeak& p : all) {
      if (sense * (p.value - top->value) > 0) top = &p;
      scale = std::max(scale, std::fabs(p.value));
    }
    const MovingPeak* pick = top;
    for (const MovingPeak& p : all) {
      if (sense * (top->value - p.value) <= 1e-9 * scale && p.x < pick->x) pick = &p;
    }
    return *pick;
  }

 private:
  const MovingLoadLines& L;
  const Vehicle& V;
  const std::vector<Sweep>& m_sweeps;
  double m_load;
};

// The first value of the envelope that is not a finite number.
std::optional<InfluenceFailure> NotFinite(const MovingLoadEnvelope& env) {
  for (const MovingNode& n : env.nodes) {
    for (int k = 0; k < kMovingQuantityCount; ++k) {
      const MovingPair* p = n.Get(static_cast<MovingQuantity>(k));
      if (!p) continue;
      for (const MovingExtreme* e : {&p->max, &p->min}) {
        if (std::isfinite(e->value) && std::isfinite(e->coincident)) continue;
        InfluenceFailure f;
        f.kind = InfluenceFailure::Kind::kValue;
        f.node = n.node;
        f.value.kind = ValueFailure::Kind::kTooLarge;
        f.value.node = n.node;
        f.value.quantity = k == 0             ? Quantity::kDeflection
                           : k == 3 || k == 5 ? Quantity::kBendingMoment
                                              : Quantity::kShearForce;
        return f;
      }
    }
  }
  for (const MovingPeak* p : {&env.moment_max, &env.moment_min}) {
    if (std::isfinite(p->value)) continue;
    InfluenceFailure f;
    f.kind = InfluenceFailure::Kind::kValue;
    f.value.kind = ValueFailure::Kind::kTooLarge;
    f.value.quantity = Quantity::kBendingMoment;
    f.value.element = std::clamp(static_cast<int>(p->x) + 1, 1, kElements);
    return f;
  }
  return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------------------

const char* TravelDirectionName(TravelDirection d) {
  switch (d) {
    case TravelDirection::kForward:
      return "forward";
    case TravelDirection::kBackward:
      return "backward";
    case TravelDirection::kBoth:
      return "both";
  }
  return "both";
}

std::optional<TravelDirection> TravelDirectionFromName(std::string_view name) {
  for (TravelDirection d :
       {TravelDirection::kForward, TravelDirection::kBackward, TravelDirection::kBoth}) {
    if (name == TravelDirectionName(d)) return d;
  }
  return std::nullopt;
}

double Vehicle::Length() const {
  double c = 0;
  for (double d : spacings) c += d;
  return c;
}

std::optional<VehicleProblem> CheckVehicle(const Vehicle& v) {
  if (v.axles.empty())
    return VehicleProblem{"axles", -1, "a vehicle needs at least one axle",
                          "車両には軸が一つ以上必要です"};
  bool any = false;
  for (std::size_t k = 0; k < v.axles.size(); ++k) {
    if (!std::isfinite(v.axles[k])) {
      return VehicleProblem{"axles", static_cast<int>(k), "the load is not a finite number",
                            "荷重が有限の数値ではありません"};
    }
    any = any || v.axles[k] != 0;
  }
  if (v.spacings.size() + 1 != v.axles.size()) {
    const std::size_t want = v.axles.size() - 1;
    return VehicleProblem{
        "spacings", -1,
        std::to_string(v.axles.size()) + (v.axles.size() == 1 ? " axle needs " : " axles need ") +
            std::to_string(want) + (want == 1 ? " spacing" : " spacings") + ", not " +
            std::to_string(v.spacings.size()),
        "軸 " + std::to_string(v.axles.size()) + " 本には間隔が " + std::to_string(want) +
            " 個必要です (" + std::to_string(v.spacings.size()) + " 個ではなく)"};
  }
  for (std::size_t k = 0; k < v.spacings.size(); ++k) {
    const double d = v.spacings[k];
    if (!std::isfinite(d)) {
      return VehicleProblem{"spacings", static_cast<int>(k), "the spacing is not a finite number",
                            "間隔が有限の数値ではありません"};
    }
    if (d < 0) {
      return VehicleProblem{
          "spacings", static_cast<int>(k),
          RoundTripText(d) + " is not allowed: a spacing is 0 or above (in element lengths)",
          RoundTripText(d) + " は使えません: 間隔は 0 以上です (要素長単位)"};
    }
  }
  if (!any) {
    return VehicleProblem{"axles", -1,
                          "every axle load is 0: a vehicle needs at least one load that is not 0",
                          "軸荷重がすべて 0 です: 0 でない荷重が一つ以上必要です"};
  }
  if (!std::isfinite(v.lane))
    return VehicleProblem{"lane", -1, "not a finite number", "有限の数値ではありません"};
  return std::nullopt;
}

std::vector<double> AxlePlaces(const Vehicle& v, const VehiclePlace& at) {
  const std::vector<double> o = Offsets(v, at.direction);
  std::vector<double> x(o.size());
  for (std::size_t k = 0; k < o.size(); ++k) x[k] = at.x + o[k];
  return x;
}

Crossing CrossingOf(const Vehicle& v, TravelDirection d) {
  const double length = v.Length();
  if (d == TravelDirection::kBackward) return {-length, static_cast<double>(kElements)};
  return {0, kElements + length};
}

const char* MovingQuantityKey(MovingQuantity q) {
  switch (q) {
    case MovingQuantity::kW:
      return "w";
    case MovingQuantity::kShearLeft:
      return "shear_left";
    case MovingQuantity::kShearRight:
      return "shear_right";
    case MovingQuantity::kMoment:
      return "moment";
    case MovingQuantity::kReactionForce:
      return "reaction_force";
    case MovingQuantity::kReactionMoment:
      return "reaction_moment";
  }
  return "";
}

const MovingPair* MovingNode::Get(MovingQuantity q) const {
  const auto opt = [](const std::optional<MovingPair>& p) { return p ? &*p : nullptr; };
  switch (q) {
    case MovingQuantity::kW:
      return &w;
    case MovingQuantity::kShearLeft:
      return opt(shear_left);
    case MovingQuantity::kShearRight:
      return opt(shear_right);
    case MovingQuantity::kMoment:
      return &moment;
    case MovingQuantity::kReactionForce:
      return opt(reaction_force);
    case MovingQuantity::kReactionMoment:
      return opt(reaction_moment);
  }
  return nullptr;
}

MovingLoadResult MovingLoadLinesOf(const Factorisation& f) {
  MovingLoadResult result;
  auto L = std::make_shared<MovingLoadLines>();
  L->structure = f.Structure();
  const BeamModel& m = L->structure;
  for (auto& row : L->slots) row.fill(-1);
  std::vector<InfluenceRequest> requests;
  std::vector<std::pair<int, int>> kinds;
  const auto want = [&](MovingQuantity kind, InfluenceQuantity q, int node) {
    requests.push_back({q, node});
    kinds.emplace_back(static_cast<int>(kind), node);
  };
  for (int n = 1; n <= kNodes; ++n) {
    want(MovingQuantity::kW, InfluenceQuantity::kDeflection, n);
    if (n > 1) want(MovingQuantity::kShearLeft, InfluenceQuantity::kShearLeft, n);
    if (n < kNodes) want(MovingQuantity::kShearRight, InfluenceQuantity::kShearRight, n);
    want(MovingQuantity::kMoment, InfluenceQuantity::kMoment, n);
    if (m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0) {
      want(MovingQuantity::kReactionForce, InfluenceQuantity::kReactionForce, n);
    }
    if (m.Bcond(2 * n) != 0) {
      want(MovingQuantity::kReactionMoment, InfluenceQuantity::kReactionMoment, n);
    }
  }
  std::vector<InfluenceResult> lines = ComputeInfluenceLines(f, requests, false);
  L->lines.reserve(lines.size() + kNodes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].line) {
      result.failure = lines[i].failure;
      return result;
    }
    L->slots[static_cast<std::size_t>(kinds[i].first)][static_cast<std::size_t>(kinds[i].second)] =
        static_cast<int>(L->lines.size());
    L->magnitude.push_back(Magnitude(*lines[i].line));
    L->lines.push_back(std::move(*lines[i].line));
  }
  // The moment just left of a node whose rotation is held: the moment just
  // right of it less the reaction moment (the node's balance).
  for (int n = 2; n < kNodes; ++n) {
    const int right = L->Slot(static_cast<int>(MovingQuantity::kMoment), n);
    const int reaction = L->Slot(static_cast<int>(MovingQuantity::kReactionMoment), n);
    if (reaction < 0) continue;
    const InfluenceLine& a = L->lines[static_cast<std::size_t>(right)];
    const InfluenceLine& b = L->lines[static_cast<std::size_t>(reaction)];
    InfluenceLine left;
    left.quantity = InfluenceQuantity::kMoment;
    left.node = n;
    for (int j = 1; j <= kNodes; ++j) left.at_node(j) = a.at_node(j) - b.at_node(j);
    for (int e = 1; e <= kElements; ++e) left.inside(e) = Plus(a.inside(e), -1, b.inside(e));
    L->slots[MovingLoadLines::kMomentLeft][static_cast<std::size_t>(n)] =
        static_cast<int>(L->lines.size());
    L->magnitude.push_back(L->magnitude[static_cast<std::size_t>(right)] +
                           L->magnitude[static_cast<std::size_t>(reaction)]);
    L->lines.push_back(std::move(left));
  }
  const int count = L->Count();
  // The dimension of each slot: 0 deflection, 1 force, 2 moment.
  std::vector<int> dimension(static_cast<std::size_t>(count), 0);
  for (int kind = 0; kind < MovingLoadLines::kKinds; ++kind) {
    const int d = kind == static_cast<int>(MovingQuantity::kW) ? 0
                  : kind == static_cast<int>(MovingQuantity::kShearLeft) ||
                          kind == static_cast<int>(MovingQuantity::kShearRight) ||
                          kind == static_cast<int>(MovingQuantity::kReactionForce)
                      ? 1
                      : 2;
    for (int slot : L->slots[static_cast<std::size_t>(kind)]) {
      if (slot >= 0) dimension[static_cast<std::size_t>(slot)] = d;
    }
  }
  double largest[3] = {0, 0, 0};
  for (int q = 0; q < count; ++q) {
    double& l = largest[dimension[static_cast<std::size_t>(q)]];
    l = std::max(l, L->magnitude[static_cast<std::size_t>(q)]);
  }
  for (int q = 0; q < count; ++q)
    L->scale.push_back(largest[dimension[static_cast<std::size_t>(q)]]);
  L->step.assign(static_cast<std::size_t>(kNodes * 4 * count), 0.0);
  for (int q = 0; q < count; ++q) {
    for (int e = 1; e <= kElements; ++e) {
      const std::array<double, 4>& a = L->lines[static_cast<std::size_t>(q)].inside(e).a;
      const std::array<double, 4> end = {a[0] + a[1] + a[2] + a[3], a[1] + 2 * a[2] + 3 * a[3],
                                         a[2] + 3 * a[3], a[3]};
      for (std::size_t c = 0; c < 4; ++c) {
        const auto enter =
            ((static_cast<std::size_t>(e) - 1) * 4 + c) * static_cast<std::size_t>(count);
        const auto leave = (static_cast<std::size_t>(e) * 4 + c) * static_cast<std::size_t>(count);
        L->step[enter + static_cast<std::size_t>(q)] += a[c];
        L->step[leave + static_cast<std::size_t>(q)] -= end[c];
      }
    }
  }
  result.lines = std::move(L);
  return result;
}

MovingLoadResult AnalyseMovingLoad(std::shared_ptr<const MovingLoadLines> lines, const Vehicle& v) {
  MovingLoadResult result;
  result.lines = std::move(lines);
  const MovingLoadLines& L = *result.lines;
  std::vector<Sweep> sweeps;
  Sweeper sweeper(L, v);
  if (v.direction != TravelDirection::kBackward)
    sweeps.push_back(sweeper.Run(TravelDirection::kForward));
  if (v.direction != TravelDirection::kForward)
    sweeps.push_back(sweeper.Run(TravelDirection::kBackward));

  Assembly a(L, v, sweeps);
  MovingLoadEnvelope env;
  env.vehicle = v;
  for (int n = 1; n <= kNodes; ++n) {
    MovingNode node;
    node.node = n;
    node.w = a.Pair(static_cast<int>(MovingQuantity::kW), n);
    node.shear_left = a.OptionalPair(static_cast<int>(MovingQuantity::kShearLeft), n);
    node.shear_right = a.OptionalPair(static_cast<int>(MovingQuantity::kShearRight), n);
    node.moment = a.Pair(static_cast<int>(MovingQuantity::kMoment), n);
    node.reaction_force = a.OptionalPair(static_cast<int>(MovingQuantity::kReactionForce), n);
    node.reaction_moment = a.OptionalPair(static_cast<int>(MovingQuantity::kReactionMoment), n);
    env.nodes.push_back(std::move(node));
  }
  env.moment_max = a.Peak(env.nodes, 1);
  env.moment_min = a.Peak(env.nodes, -1);
  if (std::optional<InfluenceFailure> f = NotFinite(env)) {
    result.failure = std::move(f);
    return result;
  }
  result.envelope = std::move(env);
  return result;
}

MovingLoadResult AnalyseMovingLoad(const Factorisation& f, const Vehicle& v) {
  MovingLoadResult lines = MovingLoadLinesOf(f);
  if (!lines.lines) return lines;
  return AnalyseMovingLoad(std::move(lines.lines), v);
}

MovingLoadResult AnalyseMovingLoad(const BeamModel& structure, const Vehicle& v) {
  MovingLoadResult result;
  Factorised f = Factorise(structure);
  using Kind = InfluenceFailure::Kind;
  const auto failed = [&result](Kind kind) {
    result.failure.emplace();
    result.failure->kind = kind;
    return result;
  };
  switch (f.status) {
    case Factorised::Status::kNoSupport:
      return failed(Kind::kNoSupport);
    case Factorised::Status::kMechanism:
      failed(Kind::kMechanism);
      result.failure->mechanism = std::move(f.mechanism);
      return result;
    case Factorised::Status::kUnsolvable:
      return failed(Kind::kUnsolvable);
    case Factorised::Status::kFactorised:
      break;
  }
  return AnalyseMovingLoad(*f.factors, v);
}

namespace {

// The value of a line with the axles at their places (an axle on a node as
// the line takes a load on its node).
double LineEffect(const InfluenceLine& line, const Vehicle& v, const std::vector<double>& x) {
  double sum = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (v.axles[k] == 0 || x[k] < 0 || x[k] > kElements) continue;
    sum += v.axles[k] * line.At(x[k]);
  }
  return sum;
}

}  // namespace

double VehicleEffect(const MovingLoadLines& L, const Vehicle& v, const VehiclePlace& at,
                     MovingQuantity q, int node) {
  if (node < 1 || node > kNodes) return 0;
  const int slot = L.Slot(static_cast<int>(q), node);
  if (slot < 0) return 0;
  return LineEffect(L.lines[static_cast<std::size_t>(slot)], v, AxlePlaces(v, at));
}

std::vector<DiagramPoint> VehicleDiagram(const MovingLoadLines& L, const Vehicle& v,
                                         const VehiclePlace& at) {
  const std::vector<double> x = AxlePlaces(v, at);
  const auto effect = [&](int kind, int node) {
    const int slot = L.Slot(kind, node);
    return slot < 0 ? 0.0 : LineEffect(L.lines[static_cast<std::size_t>(slot)], v, x);
  };
  std::vector<DiagramPoint> out;
  for (int n = 1; n <= kNodes; ++n) {
    DiagramPoint p;
    p.x = n - 1;
    p.node = n;
    p.shear_left = effect(static_cast<int>(MovingQuantity::kShearLeft), n);
    p.shear_right = effect(static_cast<int>(MovingQuantity::kShearRight), n);
    if (n == 1) p.shear_left = p.shear_right;
    if (n == kNodes) p.shear_right = p.shear_left;
    p.moment_right = effect(static_cast<int>(MovingQuantity::kMoment), n);
    p.moment_left = L.Slot(MovingLoadLines::kMomentLeft, n) >= 0
                        ? effect(MovingLoadLines::kMomentLeft, n)
                        : p.moment_right;
    out.push_back(p);
  }
  // Under each axle inside an element: the moment at the element's start
  // plus the shear there times the distance, less the axles between; the
  // shear drops by the loads standing at the place.
  std::vector<std::size_t> order;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (v.axles[k] != 0 && x[k] > 0 && x[k] < kElements && x[k] != std::floor(x[k])) {
      order.push_back(k);
    }
  }
  std::sort(order.begin(), order.end(), [&x](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  for (std::size_t i = 0; i < order.size();) {
    const double place = x[order[i]];
    const int e = static_cast<int>(std::floor(place)) + 1;
    const DiagramPoint& start = out[static_cast<std::size_t>(e - 1)];
    double before = 0, moment_between = 0;
    for (std::size_t j : order) {
      if (x[j] < place && x[j] > e - 1) {
        before += v.axles[j];
        moment_between += v.axles[j] * (place - x[j]);
      }
    }
    double here = 0;
    for (; i < order.size() && x[order[i]] == place; ++i) here += v.axles[order[i]];
    DiagramPoint p;
    p.x = place;
    p.shear_left = start.shear_right - before;
    p.shear_right = p.shear_left - here;
    p.moment_left = p.moment_right =
        start.moment_right + start.shear_right * (place - (e - 1)) - moment_between;
    out.push_back(p);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const DiagramPoint& a, const DiagramPoint& b) { return a.x < b.x; });
  return out;
}

}  // namespace girdo
