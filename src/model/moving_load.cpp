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
#include <map>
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
  // The sweep's column of a slot. The shear just left and just right of a
  // node without a support or a spring differ only for a load on the node
  // itself: their cubics are one column.
  int Column(int slot) const { return column[static_cast<std::size_t>(slot)]; }
  // Coefficient c of what every column's cubic gains when an axle of unit
  // load reaches node x + 1 (x from 0 to 32): the cubic of the element it
  // enters as a function of ξ, less that of the element it leaves seen from
  // its end (as a function of t = ξ - 1).
  const double* Step(int x, int c) const {
    return &step[static_cast<std::size_t>((x * 4 + c) * columns)];
  }

  BeamModel structure;
  std::vector<InfluenceLine> lines;
  std::array<std::array<int, kNodes + 1>, kKinds> slots{};
  std::vector<double> magnitude;  // the largest |value| of each line
  // The largest magnitude among the lines of the same dimension (deflection,
  // force, moment): what "zero" is measured against, so that a line that is
  // zero but for rounding (the moment at a free end) stays zero.
  std::vector<double> scale;
  std::vector<int> column;
  int columns = 0;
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

// The Bernstein coefficients of the cubic c on [0, h]: bounds of its values
// there.
std::array<double, 4> Bernstein3(const std::array<double, 4>& c, double h) {
  const double p1 = c[1] * h, p2 = c[2] * h * h, p3 = c[3] * h * h * h;
  return {c[0], c[0] + p1 / 3, c[0] + 2 * p1 / 3 + p2 / 3, c[0] + p1 + p2 + p3};
}

// Whether c keeps one sign on [0, 1] (its Bernstein coefficients do).
bool OneSignOnElement(const Cubic& c) {
  const auto [b0, b1, b2, b3] = Bernstein3(c.a, 1);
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
  // Four running maxima, one for each coefficient, so that the loop does not
  // wait on one chain of comparisons.
  constexpr double kThird = 1.0 / 3;
  double b[4] = {0, 0, 0, 0};
  for (int e = 1; e <= kElements; ++e) {
    const Cubic& c = line.inside(e);
    const double t1 = c.a[1] * kThird, t2 = c.a[2] * kThird;
    b[0] = std::max(b[0], std::fabs(c.a[0]));
    b[1] = std::max(b[1], std::fabs(c.a[0] + t1));
    b[2] = std::max(b[2], std::fabs(c.a[0] + 2 * t1 + t2));
    b[3] = std::max(b[3], std::fabs(c.a[0] + c.a[1] + c.a[2] + c.a[3]));
  }
  return std::max({m, b[0], b[1], b[2], b[3]});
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
  std::vector<Event> events;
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

// Every place where an axle reaches a node, in order of the place of axle 1.
std::vector<Event> EventsOf(const Vehicle& v, const std::vector<double>& offset) {
  std::vector<Event> events;
  for (std::size_t k = 0; k < v.axles.size(); ++k) {
    if (v.axles[k] == 0) continue;  // it carries nothing anywhere
    for (int x = 0; x <= kElements; ++x) {
      events.push_back({x - offset[k], static_cast<int>(k), x});
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& p, const Event& q) { return p.s < q.s; });
  return events;
}

// For n cubics a0 + a1 t + a2 t² + a3 t³ on the piece [0, h]: their
// coefficients seen from t = h plus p times the step of an axle reaching a
// node there (out), and whether each has room inside the piece: where the
// cubic's Bernstein coefficients on [0, h], which bound it there, reach above
// the largest value so far (hi) or below the smallest (lo). Most pieces are
// passed over here; the loop has no branch, so that it runs on several cubics
// at once.
// The moment under an axle standing at ξ0 + t in an element, a quartic in t:
// the moment m(t) just right of the element's start plus the shear s(t)
// there times the distance ξ0 + t, less the axles between (`between`: their
// loads times their distances from the axle, which stay as all move).
std::array<double, 5> UnderAxleQuartic(const double* m, const double* s, double xi0,
                                       double between) {
  return {m[0] + s[0] * xi0 - between, m[1] + s[1] * xi0 + s[0], m[2] + s[2] * xi0 + s[1],
          m[3] + s[3] * xi0 + s[2], s[3]};
}

// The largest and smallest Bernstein coefficient of the quartic c on [0, h]:
// bounds of its values there.
void QuarticBounds(const std::array<double, 5>& c, double h, double* lo, double* hi) {
  double pw[5], hk = 1;
  for (std::size_t i = 0; i < 5; ++i) {
    pw[i] = c[i] * hk;
    hk *= h;
  }
  // The weights C(j, i) / C(4, i).
  static constexpr double kWeight[5][5] = {{1, 0, 0, 0, 0},
                                           {1, 1.0 / 4, 0, 0, 0},
                                           {1, 2.0 / 4, 1.0 / 6, 0, 0},
                                           {1, 3.0 / 4, 3.0 / 6, 1.0 / 4, 0},
                                           {1, 1, 1, 1, 1}};
  *hi = -kInf;
  *lo = kInf;
  for (int j = 0; j <= 4; ++j) {
    double b = 0;
    for (int i = 0; i <= j; ++i) b += kWeight[j][i] * pw[i];
    *hi = std::max(*hi, b);
    *lo = std::min(*lo, b);
  }
}

// On x86-64 with GCC a second copy for processors with AVX2 (four cubics at
// once), chosen when the program starts: the same operations in the same
// order, so the same results either way.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define GIRDO_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define GIRDO_WIDE_LOOP
#endif

GIRDO_WIDE_LOOP
void PieceBounds(int n, double h, const double* __restrict a0, const double* __restrict a1,
                 const double* __restrict a2, const double* __restrict a3, double p,
                 const double* __restrict s0, const double* __restrict s1,
                 const double* __restrict s2, const double* __restrict s3, double* __restrict e0,
                 double* __restrict e1, double* __restrict e2, double* __restrict e3,
                 const double* __restrict hi, const double* __restrict lo,
                 double* __restrict room) {
  constexpr double kThird = 1.0 / 3;
  for (int q = 0; q < n; ++q) {
    const double c0 = a0[q], c1 = a1[q], c2 = a2[q], c3 = a3[q];
    const double end = c0 + h * (c1 + h * (c2 + h * c3));
    const double p1 = c1 * h * kThird, p2 = c2 * h * h * kThird;
    const double b1 = c0 + p1, b2 = c0 + 2 * p1 + p2;
    const double top = std::max(std::max(c0, end), std::max(b1, b2));
    const double bottom = std::min(std::min(c0, end), std::min(b1, b2));
    room[q] = (top > hi[q]) | (bottom < lo[q]) ? 1.0 : 0.0;
    e0[q] = end + p * s0[q];
    e1[q] = (c1 + h * (2 * c2 + 3 * h * c3)) + p * s1[q];
    e2[q] = (c2 + 3 * h * c3) + p * s2[q];
    e3[q] = c3 + p * s3[q];
  }
}

class Sweeper {
 public:
  Sweeper(const MovingLoadLines& lines, const Vehicle& v) : L(lines), V(v), n(L.columns) {}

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

    out.events = EventsOf(V, out.offset);
    const std::vector<Event>& events = out.events;

    for (std::vector<double>& c : m_c) c.assign(static_cast<std::size_t>(n), 0.0);
    for (std::vector<double>& c : m_next) c.assign(static_cast<std::size_t>(n), 0.0);
    m_room.assign(static_cast<std::size_t>(n), 0);
    int on = 0;
    double centre = events.empty() ? 0 : events.front().s;
    std::size_t i = 0;
    while (i < events.size()) {
      const double s = events[i].s;
      // The first axle reaching a node at the piece's end is added in the
      // same pass as the shift to that end (the same operations in the same
      // order as one after the other).
      bool added = false;
      if (on > 0 && s > centre) {
        out.pieces.push_back({centre, s});
        UnderAxles(static_cast<int>(out.pieces.size()) - 1);
        ExtremesAndShift(static_cast<int>(out.pieces.size()) - 1, s - centre, events[i]);
        added = true;
      }
      centre = s;
      for (; i < events.size() && events[i].s == s; ++i) {
        const Event& e = events[i];
        const double p = V.axles[static_cast<std::size_t>(e.axle)];
        if (!added) Add(p, L.Step(e.x, 0), L.Step(e.x, 1), L.Step(e.x, 2), L.Step(e.x, 3));
        added = false;
        if (e.x == 0) ++on;
        if (e.x == kElements) --on;
      }
      if (on == 0) {
        for (std::vector<double>& c : m_c) std::fill(c.begin(), c.end(), 0.0);
      }
    }
    EndPlaces();
    return out;
  }

 private:
  double* Coef(int c) { return m_c[static_cast<std::size_t>(c)].data(); }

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
  // seen from the next breakpoint, with the share of the axle that reaches a
  // node there (`next`).
  void ExtremesAndShift(int piece, double h, const Event& next) {
    Bounds(h, next);
    const double* a0 = Coef(0);
    const double* a1 = Coef(1);
    const double* a2 = Coef(2);
    const double* a3 = Coef(3);
    Candidate* mx = m_out->max.data();
    Candidate* mn = m_out->min.data();
    constexpr double kThird = 1.0 / 3;
    for (int q = 0; q < n; ++q) {
      if (m_room[static_cast<std::size_t>(q)] == 0) continue;
      const double c0 = a0[q], c1 = a1[q], c2 = a2[q], c3 = a3[q];
      const double end = c0 + h * (c1 + h * (c2 + h * c3));
      const double p1 = c1 * h * kThird, p2 = c2 * h * h * kThird;
      const double b1 = c0 + p1, b2 = c0 + 2 * p1 + p2;
      Candidate& hi = mx[q];
      Candidate& lo = mn[q];
      if (c0 > hi.value) hi = {c0, piece, 0};
      if (c0 < lo.value) lo = {c0, piece, 0};
      if (end > hi.value) hi = {end, piece, h};
      if (end < lo.value) lo = {end, piece, h};
      if (std::max(b1, b2) > hi.value || std::min(b1, b2) < lo.value) {
        Stationary(c0, c1, c2, c3, h, piece, hi, lo);
      }
      m_hi[static_cast<std::size_t>(q)] = hi.value;
      m_lo[static_cast<std::size_t>(q)] = lo.value;
    }
    for (std::size_t c = 0; c < 4; ++c) m_c[c].swap(m_next[c]);
  }

  // The cubics at the piece's end, seen from there, with the share of the
  // axle reaching a node there, and which values have room inside the piece
  // (see PieceBounds).
  void Bounds(double h, const Event& next) {
    const double p = V.axles[static_cast<std::size_t>(next.axle)];
    PieceBounds(n, h, Coef(0), Coef(1), Coef(2), Coef(3), p, L.Step(next.x, 0), L.Step(next.x, 1),
                L.Step(next.x, 2), L.Step(next.x, 3), m_next[0].data(), m_next[1].data(),
                m_next[2].data(), m_next[3].data(), m_hi.data(), m_lo.data(), m_room.data());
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
        m[c] = Coef(c)[L.Column(qm)];
        s[c] = Coef(c)[L.Column(qs)];
      }
      const std::array<double, 5> q = UnderAxleQuartic(m, s, xi0, between);
      const double* c = q.data();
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
      double hi = 0, lo = 0;
      QuarticBounds(q, h, &lo, &hi);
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
        Candidate& mx = m_out->max[static_cast<std::size_t>(L.Column(slot))];
        Candidate& mn = m_out->min[static_cast<std::size_t>(L.Column(slot))];
        if (v > mx.value) mx = {v, -1, s, true};
        if (v < mn.value) mn = {v, -1, s, true};
      }
    }
  }

  const MovingLoadLines& L;
  const Vehicle& V;
  const int n;
  // The current piece's cubics, coefficient by coefficient, and the next's.
  std::array<std::vector<double>, 4> m_c;
  std::array<std::vector<double>, 4> m_next;
  std::vector<double> m_room;  // 1 where a value has room in the piece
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
// The moment peaks between nodes with a lane load.
//
// In element e, at the section ξ (0 to 1) and with axle 1 at s, the axles
// give the moment V(ξ, s) = M(s) + ξ S(s) - Σ P_k (ξ - ξ_k), the sum over
// the axles k standing in e before the section (M and S: the moment and the
// shear just right of node e). The lane's share Lane(ξ) depends on the
// section alone. The peak in e is the largest T(ξ) = A(ξ) + Lane(ξ) with
// A(ξ) the largest V(ξ, s) over the crossing (the empty beam, 0, included).
// Values here are taken times the sense (+1 for the largest moment, -1 for
// the smallest), so that the search always looks for a largest value.
//
// Two facts bound T on a stretch [a, b] of the element. First, Lane + K ξ²/2
// is convex, K = max(sense q, 0): one placement of the lane gives the moment
// at the section the curvature -sense q where the lane covers the section and
// 0 elsewhere, and the largest of such functions keeps the bound. So Lane lies
// below its chord plus K (ξ - a)(b - ξ)/2 ≤ chord + K (b - a)²/8. Second, for
// one place of the vehicle, V + chord is straight in ξ between the axles, so
// its largest value on [a, b] stands at a, at b or under an axle: at most
// T(a), T(b), or the largest W_k(ξ) + chord(ξ), W_k the moment under axle k
// standing at the section (a quartic in its place, piece by piece). Hence
//   T ≤ max(T(a), T(b), max_k W_k + chord) + K (b - a)²/8,
// each term found exactly, and every value met on the way (T at a section,
// W_k + Lane under an axle) is the moment of a real loading. The search halves
// the stretch whose bound is highest until no bound exceeds the best value by
// more than 1e-13 of the moments' scale; the gap shrinks with the square of
// the stretch.

// A stretch of places of axle 1 and the moment and shear just right of node
// e over it, as cubics in t = s - a, with the axles standing in e.
struct SectionPiece {
  double a = 0, h = 0;
  TravelDirection direction = TravelDirection::kForward;
  std::array<double, 4> m{}, s{};
  // Bernstein coefficients of m and s on [0, h]: bounds of m + ξ s.
  std::array<double, 4> bm{}, bs{};
  int first = 0, count = 0;  // its axles in `m_axles`
  // The most the axles standing before the section can add (times the
  // sense), and a bound of sense × V over the piece and the whole element.
  double worst_axles = 0;
  double top = 0;
};

struct AxleInElement {
  double xi0;  // ξ of the axle at t = 0
  double load;
};

// The moment under one axle over a piece: a quartic in t, for ξ from lo to
// hi = lo + h.
struct UnderAxlePiece {
  double lo = 0, h = 0;
  double a = 0;
  TravelDirection direction = TravelDirection::kForward;
  std::array<double, 5> c{};
  double top = 0, bottom = 0;  // bounds of the quartic over the piece
};

struct SearchBest {
  double value = 0;
  std::optional<VehiclePlace> at;
  double xi = 0;
};

// The largest (sense) value of the cubic or quartic c on [t0, t1]: its ends
// and the zeros of its slope between them.
double LargestOn(const double* c, int deg, double t0, double t1, int sense, double* where) {
  double best = sense * PolynomialAt(c, deg, t0);
  *where = t0;
  const double end = sense * PolynomialAt(c, deg, t1);
  if (end > best) {
    best = end;
    *where = t1;
  }
  double slope[4] = {0, 0, 0, 0};
  for (int k = 1; k <= deg; ++k) slope[k - 1] = k * c[k];
  double roots[4];
  const int n = PolynomialRootsIn(slope, deg - 1, t0, t1, roots);
  for (int r = 0; r < n; ++r) {
    const double v = sense * PolynomialAt(c, deg, roots[r]);
    if (v > best) {
      best = v;
      *where = roots[r];
    }
  }
  return best;
}

class ElementSearch {
 public:
  ElementSearch(const MovingLoadLines& lines, const Vehicle& v, const std::vector<Sweep>& sweeps,
                int e)
      : L(lines), V(v), m_e(e) {
    for (const Sweep& sw : sweeps) Pieces(sw);
  }

  // The sense of the values sought (+1 the largest moment, -1 the smallest):
  // the pieces' bounds and their order follow it.
  void Sense(int sense) {
    m_sense = sense;
    for (SectionPiece& p : m_pieces) {
      p.worst_axles = 0;
      for (int k = p.first; k < p.first + p.count; ++k)
        p.worst_axles += std::max(0.0, -m_sense * m_axles[static_cast<std::size_t>(k)].load);
      // sense (m + ξ s) is straight in ξ: its bound over 0 ≤ ξ ≤ 1 is at an end.
      p.top = -kInf;
      for (int i = 0; i < 4; ++i) {
        const auto iu = static_cast<std::size_t>(i);
        p.top = std::max({p.top, m_sense * p.bm[iu], m_sense * (p.bm[iu] + p.bs[iu])});
      }
      p.top += p.worst_axles;
    }
    m_order.resize(m_pieces.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
    std::sort(m_order.begin(), m_order.end(),
              [this](std::size_t a, std::size_t b) { return m_pieces[a].top > m_pieces[b].top; });
  }

  // The largest sense × V(ξ, s) over the crossing, the empty beam included.
  // The pieces are taken in the order of their bounds over the whole
  // element, until no bound is above the best value.
  SearchBest SectionMax(double xi) const {
    SearchBest best;
    best.xi = xi;
    for (std::size_t i : m_order) {
      const SectionPiece& p = m_pieces[i];
      if (p.top <= best.value) break;
      double bound = -kInf;
      for (int i = 0; i < 4; ++i) bound = std::max(bound, m_sense * (p.bm[i] + xi * p.bs[i]));
      if (bound + p.worst_axles <= best.value) continue;
      // The cuts where an axle passes the section.
      std::vector<double>& cuts = m_cuts;
      cuts.clear();
      cuts.push_back(0);
      for (int k = p.first; k < p.first + p.count; ++k) {
        const double t = xi - m_axles[static_cast<std::size_t>(k)].xi0;
        if (t > 0 && t < p.h) cuts.push_back(t);
      }
      cuts.push_back(p.h);
      std::sort(cuts.begin(), cuts.end());
      const int n = static_cast<int>(cuts.size());
      for (int i = 0; i + 1 < n; ++i) {
        if (!(cuts[i + 1] > cuts[i])) continue;
        const double mid = cuts[i] + (cuts[i + 1] - cuts[i]) / 2;
        double c[4] = {p.m[0] + xi * p.s[0], p.m[1] + xi * p.s[1], p.m[2] + xi * p.s[2],
                       p.m[3] + xi * p.s[3]};
        for (int k = p.first; k < p.first + p.count; ++k) {
          const AxleInElement& ax = m_axles[static_cast<std::size_t>(k)];
          if (ax.xi0 + mid < xi) {
            c[0] -= ax.load * (xi - ax.xi0);
            c[1] += ax.load;
          }
        }
        double t = 0;
        const double v = LargestOn(c, 3, cuts[i], cuts[i + 1], m_sense, &t);
        if (v > best.value) {
          best.value = v;
          best.at = VehiclePlace{p.a + t, p.direction};
        }
      }
    }
    return best;
  }

  // The largest sense × W_k(ξ) + α + β ξ with ξ in [a, b], over every axle
  // standing at the section; -inf where none can stand in [a, b].
  SearchBest UnderAxleMax(double a, double b, double alpha, double beta) const {
    SearchBest best;
    best.value = -kInf;
    const double chord_top = std::max(alpha + beta * a, alpha + beta * b);
    for (const UnderAxlePiece& u : m_under) {
      if (u.lo > b || u.lo + u.h < a) continue;
      if ((m_sense > 0 ? u.top : -u.bottom) + chord_top <= best.value) continue;
      const double t0 = std::max(0.0, a - u.lo), t1 = std::min(u.h, b - u.lo);
      if (!(t1 >= t0)) continue;
      double c[5];
      for (int i = 0; i < 5; ++i) c[i] = m_sense * u.c[static_cast<std::size_t>(i)];
      c[0] += alpha + beta * u.lo;
      c[1] += beta;
      double t = 0;
      const double v = LargestOn(c, 4, t0, t1, 1, &t);
      if (v > best.value) {
        best.value = v;
        best.at = VehiclePlace{u.a + t, u.direction};
        best.xi = u.lo + t;
      }
    }
    return best;
  }

  // sense × W_k at the place found by UnderAxleMax (its value without the
  // chord).
  double UnderAxleValue(const SearchBest& at, double alpha, double beta) const {
    return at.value - alpha - beta * at.xi;
  }

 private:
  // The pieces of one direction's crossing: the same events as the sweep,
  // with the moment and shear just right of node e alone.
  void Pieces(const Sweep& sw) {
    const int qm = L.Slot(static_cast<int>(MovingQuantity::kMoment), m_e);
    const int qs = L.Slot(static_cast<int>(MovingQuantity::kShearRight), m_e);
    std::array<double, 4> m{}, s{};
    int on = 0;
    const std::vector<Event>& events = sw.events;
    double centre = events.empty() ? 0 : events.front().s;
    std::size_t i = 0;
    while (i < events.size()) {
      const double at = events[i].s;
      if (on > 0 && at > centre) {
        Piece(sw, centre, at - centre, m, s);
        const double h = at - centre;
        for (std::array<double, 4>* c : {&m, &s}) {
          std::array<double, 4>& a = *c;
          const double end = a[0] + h * (a[1] + h * (a[2] + h * a[3]));
          a[1] = a[1] + h * (2 * a[2] + 3 * h * a[3]);
          a[2] = a[2] + 3 * h * a[3];
          a[0] = end;
        }
      }
      centre = at;
      for (; i < events.size() && events[i].s == at; ++i) {
        const Event& ev = events[i];
        const double p = V.axles[static_cast<std::size_t>(ev.axle)];
        for (int c = 0; c < 4; ++c) {
          m[static_cast<std::size_t>(c)] += p * L.Step(ev.x, c)[L.Column(qm)];
          s[static_cast<std::size_t>(c)] += p * L.Step(ev.x, c)[L.Column(qs)];
        }
        if (ev.x == 0) ++on;
        if (ev.x == kElements) --on;
      }
      if (on == 0) m = s = {};
    }
  }

  void Piece(const Sweep& sw, double a, double h, const std::array<double, 4>& m,
             const std::array<double, 4>& s) {
    SectionPiece p;
    p.a = a;
    p.h = h;
    p.direction = sw.direction;
    p.m = m;
    p.s = s;
    p.bm = Bernstein3(m, h);
    p.bs = Bernstein3(s, h);
    p.first = static_cast<int>(m_axles.size());
    const double mid = a + h / 2;
    for (std::size_t k = 0; k < V.axles.size(); ++k) {
      const double x = mid + sw.offset[k];
      if (V.axles[k] == 0 || !(x > m_e - 1 && x < m_e)) continue;
      m_axles.push_back({(a + sw.offset[k]) - (m_e - 1), V.axles[k]});
    }
    p.count = static_cast<int>(m_axles.size()) - p.first;
    // The moment under each of them: the moment at the element's start plus
    // the shear there times the distance, less the axles between.
    for (int k = p.first; k < p.first + p.count; ++k) {
      const AxleInElement& ax = m_axles[static_cast<std::size_t>(k)];
      double between = 0;
      for (int j = p.first; j < p.first + p.count; ++j) {
        const AxleInElement& other = m_axles[static_cast<std::size_t>(j)];
        if (j != k && other.xi0 < ax.xi0) between += other.load * (ax.xi0 - other.xi0);
      }
      UnderAxlePiece u;
      u.lo = ax.xi0;
      u.h = h;
      u.a = a;
      u.direction = sw.direction;
      u.c = UnderAxleQuartic(m.data(), s.data(), ax.xi0, between);
      QuarticBounds(u.c, h, &u.bottom, &u.top);
      m_under.push_back(u);
    }
    m_pieces.push_back(p);
  }

  const MovingLoadLines& L;
  const Vehicle& V;
  int m_e;
  int m_sense = 1;
  std::vector<SectionPiece> m_pieces;
  std::vector<std::size_t> m_order;  // the pieces, highest bound first
  std::vector<AxleInElement> m_axles;
  std::vector<UnderAxlePiece> m_under;
  mutable std::vector<double> m_cuts;
};

// The search of one element for the largest (sense) moment with the lane
// load, from its ends' values (times the sense, the lane's share included)
// and the lane's shares there, raising `best` where it finds more.
struct PeakFound {
  double value;  // times the sense
  double x;
  std::optional<VehiclePlace> at;
};

void SearchElement(const MovingLoadLines& L, const Vehicle& V, ElementSearch& search, int e,
                   int sense, double t0, double t1, double lane0, double lane1, double tolerance,
                   PeakFound& best) {
  search.Sense(sense);
  const double K = std::max(sense * V.lane, 0.0);
  const auto lane_at = [&](double xi) {
    return sense * LaneShareAtSection(L, e, xi, V.lane, sense);
  };
  struct Stretch {
    double a, b, ta, tb, la, lb, bound;
  };
  const auto take = [&](double value, double xi, const std::optional<VehiclePlace>& at) {
    if (value > best.value) best = {value, (e - 1) + xi, at};
  };
  // The bound of a stretch; the value under the axle where it is reached is
  // a real loading's and may raise the best.
  const auto bound_of = [&](Stretch& s) {
    const double w = s.b - s.a;
    const double beta = w > 0 ? (s.lb - s.la) / w : 0;
    const double alpha = s.la - beta * s.a;
    const SearchBest under = search.UnderAxleMax(s.a, s.b, alpha, beta);
    double top = std::max(s.ta, s.tb);
    if (under.value > top) {
      top = under.value;
      if (under.value > best.value + tolerance) {
        take(search.UnderAxleValue(under, alpha, beta) + lane_at(under.xi), under.xi, under.at);
      }
    }
    s.bound = top + K * w * w / 8;
  };
  std::vector<Stretch> open;
  Stretch whole{0, 1, t0, t1, lane0, lane1, 0};
  bound_of(whole);
  if (whole.bound > best.value + tolerance) open.push_back(whole);
  const auto higher = [](const Stretch& p, const Stretch& q) { return p.bound < q.bound; };
  // Enough halvings for the tolerance; beyond them the best value stands.
  for (int halvings = 0; !open.empty() && halvings < 400; ++halvings) {
    std::pop_heap(open.begin(), open.end(), higher);
    const Stretch s = open.back();
    open.pop_back();
    if (s.bound <= best.value + tolerance) break;
    const double mid = s.a + (s.b - s.a) / 2;
    const SearchBest section = search.SectionMax(mid);
    const double lane_mid = lane_at(mid);
    const double t_mid = section.value + lane_mid;
    take(t_mid, mid, section.at);
    for (Stretch half : {Stretch{s.a, mid, s.ta, t_mid, s.la, lane_mid, 0},
                         Stretch{mid, s.b, t_mid, s.tb, lane_mid, s.lb, 0}}) {
      bound_of(half);
      if (half.bound > best.value + tolerance) {
        open.push_back(half);
        std::push_heap(open.begin(), open.end(), higher);
      }
    }
  }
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
      const Candidate& c = (sense > 0 ? s.max : s.min)[static_cast<std::size_t>(L.Column(slot))];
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
    // The shears either side of a node without a support share their cubics
    // and their partner: their lane shares are one.
    const auto key = std::pair{L.Column(slot), partner};
    auto known = m_shares.find(key);
    if (known == m_shares.end()) {
      known = m_shares.emplace(key, LaneSharesOf(L, slot, partner, V.lane)).first;
    }
    const LaneShares& lane = known->second;
    Keep(slot, lane);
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
        const LaneShares lane = LaneSharesOf(L, slot, slot, V.lane);
        Keep(slot, lane);
        const MovingExtreme left = Extreme(slot, slot, sense, lane);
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
    if (V.lane != 0) LanePeaks(sense, all);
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
  void Keep(int slot, const LaneShares& lane) {
    if (m_lane.empty()) m_lane.assign(static_cast<std::size_t>(L.Count()), {0, 0});
    m_lane[static_cast<std::size_t>(slot)] = {lane.share[0], lane.share[1]};
  }

  // The largest value (times the sense) that the axles give a slot over
  // both crossings, the empty beam (0) included.
  double VehicleBest(int slot, int sense) const {
    double best = 0;
    for (const Sweep& s : m_sweeps) {
      const Candidate& c = (sense > 0 ? s.max : s.min)[static_cast<std::size_t>(L.Column(slot))];
      if (c.Found()) best = std::max(best, sense * c.value);
    }
    return best;
  }

  // With a lane load, the peak between the nodes: each element whose bound
  // (its ends, and its best moment under an axle plus the larger of the
  // lane's shares at its ends) leaves room above the best value found so far
  // is searched, those with the most room first.
  void LanePeaks(int sense, std::vector<MovingPeak>& all) {
    const std::size_t side = sense > 0 ? 0 : 1;
    PeakFound best{-kInf, 0, std::nullopt};
    for (const MovingPeak& p : all) {
      if (sense * p.value > best.value) best = {sense * p.value, p.x, p.at};
    }
    const int moment = static_cast<int>(MovingQuantity::kMoment);
    const double tolerance = 1e-13 * (m_load + std::fabs(V.lane) * kElements) *
                             L.scale[static_cast<std::size_t>(L.Slot(moment, 1))];
    const double K = std::max(sense * V.lane, 0.0);
    struct Room {
      int e;
      double bound, t0, t1, lane0, lane1;
    };
    std::vector<Room> rooms;
    for (int e = 1; e <= kElements; ++e) {
      const int start = L.Slot(moment, e);
      const int end = L.Slot(MovingLoadLines::kMomentLeft, e + 1) >= 0
                          ? L.Slot(MovingLoadLines::kMomentLeft, e + 1)
                          : L.Slot(moment, e + 1);
      const double lane0 = sense * m_lane[static_cast<std::size_t>(start)][side];
      const double lane1 = sense * m_lane[static_cast<std::size_t>(end)][side];
      const double t0 = VehicleBest(start, sense) + lane0;
      const double t1 = VehicleBest(end, sense) + lane1;
      double under = -kInf;
      for (const Sweep& s : m_sweeps) {
        const UnderAxle& u = (sense > 0 ? s.under_max : s.under_min)[static_cast<std::size_t>(e)];
        if (u.piece >= 0) under = std::max(under, sense * u.value);
      }
      const double bound = std::max({t0, t1, under + std::max(lane0, lane1)}) + K / 8;
      if (bound > best.value + tolerance) rooms.push_back({e, bound, t0, t1, lane0, lane1});
    }
    std::sort(rooms.begin(), rooms.end(),
              [](const Room& p, const Room& q) { return p.bound > q.bound; });
    const double before = best.value;
    for (const Room& r : rooms) {
      if (r.bound <= best.value + tolerance) break;
      // The pieces of an element serve both senses.
      std::unique_ptr<ElementSearch>& search = m_searches[r.e];
      if (!search) search = std::make_unique<ElementSearch>(L, V, m_sweeps, r.e);
      SearchElement(L, V, *search, r.e, sense, r.t0, r.t1, r.lane0, r.lane1, tolerance, best);
    }
    if (best.value > before) all.push_back({sense * best.value, best.x, best.at});
  }

  const MovingLoadLines& L;
  const Vehicle& V;
  const std::vector<Sweep>& m_sweeps;
  double m_load;
  std::vector<std::array<double, 2>> m_lane;  // the lane's shares by slot
  std::map<std::pair<int, int>, LaneShares> m_shares;
  std::map<int, std::unique_ptr<ElementSearch>> m_searches;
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
  // A node inside the beam without a support or a spring: the shear just
  // left of it is the shear just right of it but for a load on the node
  // itself, which stands left of the right-hand section (formed below).
  const auto no_reaction = [&m](int n) {
    return n > 1 && n < kNodes && m.Bcond(2 * n - 1) == 0 && m.Spring(n) == 0;
  };
  for (int n = 1; n <= kNodes; ++n) {
    want(MovingQuantity::kW, InfluenceQuantity::kDeflection, n);
    if (n > 1 && !no_reaction(n)) {
      want(MovingQuantity::kShearLeft, InfluenceQuantity::kShearLeft, n);
    }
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
  for (int n = 2; n < kNodes; ++n) {
    if (!no_reaction(n)) continue;
    const int right = L->Slot(static_cast<int>(MovingQuantity::kShearRight), n);
    InfluenceLine left = L->lines[static_cast<std::size_t>(right)];
    left.quantity = InfluenceQuantity::kShearLeft;
    left.at_node(n) += 1;
    L->slots[static_cast<std::size_t>(MovingQuantity::kShearLeft)][static_cast<std::size_t>(n)] =
        static_cast<int>(L->lines.size());
    L->magnitude.push_back(
        std::max(L->magnitude[static_cast<std::size_t>(right)], std::fabs(left.at_node(n))));
    L->lines.push_back(std::move(left));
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
  // The columns: one per slot, but the shear just left of a node without a
  // support or a spring shares the column of the shear just right of it.
  L->column.assign(static_cast<std::size_t>(count), -1);
  std::vector<int> representative;
  const auto twin = [&L](int slot) {
    for (int n = 2; n < kNodes; ++n) {
      if (L->Slot(static_cast<int>(MovingQuantity::kShearLeft), n) == slot &&
          L->Slot(static_cast<int>(MovingQuantity::kReactionForce), n) < 0) {
        return L->Slot(static_cast<int>(MovingQuantity::kShearRight), n);
      }
    }
    return -1;
  };
  for (int q = 0; q < count; ++q) {
    if (twin(q) >= 0) continue;
    L->column[static_cast<std::size_t>(q)] = static_cast<int>(representative.size());
    representative.push_back(q);
  }
  for (int q = 0; q < count; ++q) {
    if (twin(q) >= 0) L->column[static_cast<std::size_t>(q)] = L->Column(twin(q));
  }
  const int columns = static_cast<int>(representative.size());
  L->columns = columns;
  L->step.assign(static_cast<std::size_t>(kNodes * 4 * columns), 0.0);
  for (int col = 0; col < columns; ++col) {
    const int q = representative[static_cast<std::size_t>(col)];
    for (int e = 1; e <= kElements; ++e) {
      const std::array<double, 4>& a = L->lines[static_cast<std::size_t>(q)].inside(e).a;
      const std::array<double, 4> end = {a[0] + a[1] + a[2] + a[3], a[1] + 2 * a[2] + 3 * a[3],
                                         a[2] + 3 * a[3], a[3]};
      for (std::size_t c = 0; c < 4; ++c) {
        const auto enter =
            ((static_cast<std::size_t>(e) - 1) * 4 + c) * static_cast<std::size_t>(columns);
        const auto leave =
            (static_cast<std::size_t>(e) * 4 + c) * static_cast<std::size_t>(columns);
        L->step[enter + static_cast<std::size_t>(col)] += a[c];
        L->step[leave + static_cast<std::size_t>(col)] -= end[c];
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
