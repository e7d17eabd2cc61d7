// Moving loads against theory and against brute force. The brute force
// places the vehicle step by step and analyses each place as an ordinary
// model: the axles inside an element go onto its nodes as the textbook's
// fixed-end forces (of a fixed-fixed element, or of a propped one behind a
// hinge), which give the exact nodal displacements and reactions; the shears
// and moments at the nodes follow by statics from the reactions and the axles
// to the left. Nothing of the influence lines is used there.
#include "model/moving_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "beams.h"
#include "model/envelope.h"
#include "model/project.h"
#include "model/result_summary.h"
#include "model/solution.h"
#include "random_numbers.h"
#include "setup/project_file.h"

namespace girdo {
namespace {

using test::Hold;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Vehicle MakeVehicle(std::vector<double> axles, std::vector<double> spacings, double lane = 0,
                    TravelDirection d = TravelDirection::kBoth) {
  Vehicle v;
  v.axles = std::move(axles);
  v.spacings = std::move(spacings);
  v.lane = lane;
  v.direction = d;
  return v;
}

MovingLoadEnvelope EnvelopeOf(const BeamModel& m, const Vehicle& v) {
  MovingLoadResult r = AnalyseMovingLoad(m, v);
  EXPECT_TRUE(r.envelope) << (r.failure ? static_cast<int>(r.failure->kind) : -1);
  return r.envelope ? *r.envelope : MovingLoadEnvelope{};
}

// ---------------------------------------------------------------------------
// The brute force.

// Node table: w, shear left, shear right, moment (right of the node, at node
// 33 left), reaction force, reaction moment.
constexpr int kQuantities = 6;
using Table = std::array<std::array<double, kQuantities>, kNodes + 1>;

// The ordinary analysis of the axles at x (off the beam: nothing) on the
// structure whose factorisation is `f`: the reactions, and the moment at any
// section by the statics of the part on its left.
struct Statics {
  struct Axle {
    double p, x;
  };
  std::shared_ptr<const Solution> solution;
  std::vector<Axle> on;
  std::array<double, kNodes + 1> force{}, moment{};

  // Just right of a node, the reactions there count; under an axle the
  // moment does not jump.
  double MomentAt(double xs) const {
    double m_at = 0;
    for (int j = 1; j <= kNodes && j - 1 <= xs; ++j) {
      const auto ju = static_cast<std::size_t>(j);
      m_at += force[ju] * (xs - (j - 1)) + moment[ju];
    }
    for (const Axle& a : on) {
      if (a.x < xs) m_at -= a.p * (xs - a.x);
    }
    return m_at;
  }
};

Statics StaticsOf(const std::shared_ptr<const Factorisation>& f, const std::vector<double>& load,
                  const std::vector<double>& x) {
  const BeamModel& structure = f->Structure();
  BeamModel m = structure;
  Statics out;
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (x[k] < 0 || x[k] > kElements || load[k] == 0) continue;
    out.on.push_back({load[k], x[k]});
    const double whole = std::floor(x[k]);
    if (x[k] == whole) {
      m.Cload(static_cast<int>(whole) + 1, 0) += load[k];
      continue;
    }
    const int e = static_cast<int>(whole) + 1;
    const double a = x[k] - whole, b = 1 - a, p = load[k];
    if (m.Hinge(e) == 0) {
      m.Cload(e, 0) += p * b * b * (1 + 2 * a);
      m.Cload(e, 1) -= p * a * b * b;
      m.Cload(e + 1, 0) += p * a * a * (1 + 2 * b);
      m.Cload(e + 1, 1) += p * a * a * b;
    } else {
      // Pinned at its start, fixed at its end.
      const double start = p * b * b * (3 - b) / 2;
      m.Cload(e, 0) += start;
      m.Cload(e + 1, 0) += p - start;
      m.Cload(e + 1, 1) += p * a * b * (1 + a) / 2;
    }
  }
  out.solution = SolveLoads(f, m);
  for (const SupportReaction& r : SupportReactions(*out.solution)) {
    out.force[static_cast<std::size_t>(r.node)] = r.force;
    out.moment[static_cast<std::size_t>(r.node)] = r.moment;
  }
  return out;
}

Table BruteForce(const std::shared_ptr<const Factorisation>& f, const std::vector<double>& load,
                 const std::vector<double>& x, std::pair<double, double>* moment_range = nullptr) {
  const Statics st = StaticsOf(f, load, x);
  const std::shared_ptr<const Solution>& s = st.solution;
  const std::vector<Statics::Axle>& on = st.on;
  const std::array<double, kNodes + 1>& force = st.force;
  const std::array<double, kNodes + 1>& moment = st.moment;
  Table t{};
  for (int n = 1; n <= kNodes; ++n) {
    const double xn = n - 1;
    // Statics of the part left of the section: the reactions and the axles
    // there (an axle on the node is left of a section just right of it).
    double shear_left = 0, shear_right = 0, moment_right = 0, moment_left = 0;
    for (int j = 1; j <= n; ++j) {
      const auto ju = static_cast<std::size_t>(j);
      shear_right += force[ju];
      moment_right += force[ju] * (xn - (j - 1)) + moment[ju];
      if (j < n) {
        shear_left += force[ju];
        moment_left += force[ju] * (xn - (j - 1)) + moment[ju];
      }
    }
    for (const Statics::Axle& a : on) {
      if (a.x <= xn) {
        shear_right -= a.p;
        moment_right -= a.p * (xn - a.x);
        moment_left -= a.p * (xn - a.x);
      }
      if (a.x < xn) shear_left -= a.p;
    }
    t[static_cast<std::size_t>(n)] = {s->Deflection(n),
                                      shear_left,
                                      shear_right,
                                      n < kNodes ? moment_right : moment_left,
                                      force[static_cast<std::size_t>(n)],
                                      moment[static_cast<std::size_t>(n)]};
  }
  // The largest and smallest moment anywhere: on both sides of each node and
  // under each axle (statics of the part on the left of the section).
  if (moment_range) {
    double top = 0, bottom = 0;
    const auto take = [&](double m_at) {
      top = std::max(top, m_at);
      bottom = std::min(bottom, m_at);
    };
    for (int n = 1; n <= kNodes; ++n) {
      take(t[static_cast<std::size_t>(n)][3]);
      if (n > 1 && n < kNodes)
        take(t[static_cast<std::size_t>(n)][3] - moment[static_cast<std::size_t>(n)]);
    }
    for (const Statics::Axle& a : on) take(st.MomentAt(a.x));
    *moment_range = {top, bottom};
  }
  return t;
}

std::vector<double> Places(const Vehicle& v, double x1, TravelDirection d) {
  return AxlePlaces(v, {x1, d});
}

// The statics of the brute force agree with a whole analysis where the loads
// are on the nodes (no fixed-end forces involved).
TEST(MovingLoadBruteForce, StaticsAgreeWithAnAnalysisOfNodalLoads) {
  BeamModel m = test::TwoEqualSpans();
  Hold(m, 1, true, true);
  m.Hinge(9) = 1;
  m.Spring(25) = 30;
  const SolveOutcome o = SolveModel(m);
  ASSERT_TRUE(o.solution);
  const std::vector<double> load = {2, 1.5}, x = {5, 20};
  const Table t = BruteForce(o.solution->SharedFactors(), load, x);
  BeamModel loaded = m;
  loaded.Cload(6, 0) = 2;
  loaded.Cload(21, 0) = 1.5;
  const SolveOutcome whole = SolveModel(loaded);
  for (int n = 1; n <= kNodes; ++n) {
    const DiagramValues v = *DiagramValuesAt(*whole.solution, n - 1);
    const auto& row = t[static_cast<std::size_t>(n)];
    EXPECT_NEAR(row[0], v.w, 1e-12) << n;
    if (n > 1) {
      EXPECT_NEAR(row[1], v.shear_left, 1e-9) << n;
    }
    if (n < kNodes) {
      EXPECT_NEAR(row[2], v.shear_right, 1e-9) << n;
    }
    EXPECT_NEAR(row[3], n < kNodes ? v.moment_right : v.moment_left, 1e-9) << n;
  }
}

// ---------------------------------------------------------------------------
// Beam theory.

// One axle P on a simple span of 32: the moment diagram's largest value is
// P L / 4 at midspan, with the axle there; the smallest moment is that of the
// empty beam.
TEST(MovingLoadTheory, OneAxleOnASimpleSpanGivesPLOverFourAtMidspan) {
  const MovingLoadEnvelope env = EnvelopeOf(test::SimplySupported(), MakeVehicle({2.5}, {}));
  const MovingNode& mid = env.nodes[16];
  EXPECT_NEAR(mid.moment.max.value, 2.5 * 32 / 4, 1e-9);
  ASSERT_TRUE(mid.moment.max.at);
  EXPECT_NEAR(mid.moment.max.at->x, 16, 1e-12);
  EXPECT_EQ(mid.moment.max.at->direction, TravelDirection::kForward);
  EXPECT_NEAR(mid.moment.min.value, 0, 1e-12);
  EXPECT_FALSE(mid.moment.min.at);
  EXPECT_NEAR(env.moment_max.value, 20, 1e-9);
  EXPECT_NEAR(env.moment_max.x, 16, 1e-9);
  // The shear at the axle: just left of the midspan node with the axle just
  // right of it, +P/2; just right with the axle just left, -P/2; and the
  // coincident moments PL/4.
  EXPECT_NEAR(mid.shear_left->max.value, 1.25, 1e-9);
  EXPECT_NEAR(mid.shear_right->min.value, -1.25, 1e-9);
  EXPECT_NEAR(mid.shear_left->max.coincident, 20, 1e-9);
  EXPECT_NEAR(mid.shear_right->min.coincident, 20, 1e-9);
  // The coincident shear of the moment extreme: just right of the node with
  // the axle on it, -P/2.
  EXPECT_NEAR(mid.moment.max.coincident, -1.25, 1e-9);
  // The reactions: P with the axle on the support.
  EXPECT_NEAR(env.nodes[0].reaction_force->max.value, 2.5, 1e-12);
  EXPECT_NEAR(env.nodes[0].reaction_force->max.at->x, 0, 1e-12);
}

// Two equal axles a apart on a simple span l: the largest moment stands under
// an axle a/4 from midspan, M = P (l - a/2)² / (2 l).
TEST(MovingLoadTheory, TwoEqualAxlesGiveTheLargestMomentUnderAnAxleAQuarterFromMidspan) {
  const double P = 1.5, a = 3, l = 32;
  const MovingLoadEnvelope env = EnvelopeOf(test::SimplySupported(), MakeVehicle({P, P}, {a}));
  const double expected = P * (l - a / 2) * (l - a / 2) / (2 * l);
  EXPECT_NEAR(env.moment_max.value, expected, 1e-9);
  EXPECT_NEAR(env.moment_max.x, l / 2 - a / 4, 1e-9);  // the first from node 1 of the two
  ASSERT_TRUE(env.moment_max.at);
  const std::vector<double> x = AxlePlaces(env.vehicle, *env.moment_max.at);
  EXPECT_TRUE(std::any_of(x.begin(), x.end(),
                          [&](double xk) { return std::fabs(xk - env.moment_max.x) < 1e-9; }));
  // At the nodes nearest, less than under the axle.
  EXPECT_LT(env.nodes[15].moment.max.value, expected);
  EXPECT_LT(env.nodes[16].moment.max.value, expected);
}

// A propped cantilever of length L, fixed at node 1 and propped at node 33:
// one axle P at b from the prop gives the fixed-end moment P b (L² - b²) /
// (2 L²), hogging, largest at b = L/√3: P L / (3√3), inside an element. Two
// axles d apart: the prop's reaction is largest with the front axle on it,
// P [1 + (L - d)² (2L + d) / (2 L³)].
TEST(MovingLoadTheory, PropppedCantileverReactions) {
  BeamModel m;
  Hold(m, 1, true, true);
  Hold(m, kNodes, true, false);
  const double P = 2, L = 32;
  {
    const MovingLoadEnvelope env = EnvelopeOf(m, MakeVehicle({P}, {}));
    const MovingPair& fixed = *env.nodes[0].reaction_moment;
    EXPECT_NEAR(fixed.min.value, -P * L / (3 * std::sqrt(3.0)), 1e-9);
    ASSERT_TRUE(fixed.min.at);
    EXPECT_NEAR(fixed.min.at->x, L * (1 - 1 / std::sqrt(3.0)), 1e-6);
    EXPECT_NEAR(fixed.max.value, 0, 1e-12);
    EXPECT_FALSE(fixed.max.at);
    // The moment just right of the fixed end is the reaction moment.
    EXPECT_NEAR(env.nodes[0].moment.min.value, fixed.min.value, 1e-9);
  }
  {
    const double d = 5.5;
    const MovingLoadEnvelope env =
        EnvelopeOf(m, MakeVehicle({P, P}, {d}, 0, TravelDirection::kForward));
    const MovingPair& prop = *env.nodes[32].reaction_force;
    EXPECT_NEAR(prop.max.value, P * (1 + (L - d) * (L - d) * (2 * L + d) / (2 * L * L * L)), 1e-9);
    ASSERT_TRUE(prop.max.at);
    EXPECT_NEAR(prop.max.at->x, L, 1e-12);
  }
}

// The lane load goes on the parts of the line where it does harm. Two equal
// spans of 16: the moment at the middle of the first span is +3 q l² / 32
// with only that span loaded and -q l² / 32 with only the other; at the
// middle support the line is negative everywhere (-q l² / 8 loaded whole). A
// lane load of the other sign takes the other parts.
TEST(MovingLoadTheory, LaneLoadOnTheHarmfulPartsOfTheLine) {
  const BeamModel m = test::TwoEqualSpans();
  const Vehicle plain = MakeVehicle({1, 2}, {2.5});
  const MovingLoadEnvelope base = EnvelopeOf(m, plain);
  struct Case {
    double q;
    int node;
    double max_share, min_share;
  };
  const double l = 16;
  const Case cases[] = {{1, 9, 3 * l * l / 32, -l * l / 32},
                        {-1, 9, l * l / 32, -3 * l * l / 32},
                        {1, 17, 0, -l * l / 8},
                        {-0.5, 17, l * l / 16, 0}};
  for (const Case& c : cases) {
    Vehicle v = plain;
    v.lane = c.q;
    const MovingLoadEnvelope env = EnvelopeOf(m, v);
    const auto n = static_cast<std::size_t>(c.node - 1);
    SCOPED_TRACE("q = " + std::to_string(c.q) + ", node " + std::to_string(c.node));
    EXPECT_NEAR(env.nodes[n].moment.max.value - base.nodes[n].moment.max.value, c.max_share, 1e-9);
    EXPECT_NEAR(env.nodes[n].moment.min.value - base.nodes[n].moment.min.value, c.min_share, 1e-9);
    // The axles stand where they stood.
    EXPECT_EQ(env.nodes[n].moment.max.at, base.nodes[n].moment.max.at);
  }
}

// With a lane load the peak between nodes stands where neither the axles'
// own peak nor a node is. A simple span of 31 elements (supports at nodes 1
// and 32, one element overhanging) under a full lane q:
// - two equal axles P a apart: with the section under the front axle at x,
//   M = P (ℓ - x)(2x - a)/ℓ + q x (ℓ - x)/2, largest at
//   x = (P (2ℓ + a)/ℓ + q ℓ/2) / (4P/ℓ + q) (or its mirror), not at the
//   axles' own ℓ/2 + a/4;
// - one upward axle P: it stands on the tip of the overhang, 1 beyond the
//   support, and M = q x (ℓ - x)/2 + P x/ℓ is largest at x = ℓ/2 + P/(q ℓ),
//   where no axle stands (the shear is 0 there).
TEST(MovingLoadTheory, LanePeaksBetweenNodes) {
  BeamModel m;
  m.Bcond(1) = 1;
  m.Bcond(2 * 32 - 1) = 1;
  const double l = 31;
  struct Case {
    Vehicle v;
    double x, value;
  };
  const double P = 1, a = 4, q = 0.5;
  const double x2 = (P * (2 * l + a) / l + q * l / 2) / (4 * P / l + q);
  const double x1 = l / 2 + P / (q * l);
  const Case cases[] = {
      {MakeVehicle({P, P}, {a}, q), x2, P * (l - x2) * (2 * x2 - a) / l + q * x2 * (l - x2) / 2},
      {MakeVehicle({-P}, {}, q), x1, q * x1 * (l - x1) / 2 + P * x1 / l}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v.axles.size()) + " axles");
    const MovingLoadEnvelope env = EnvelopeOf(m, c.v);
    EXPECT_NEAR(env.moment_max.value, c.value, 1e-9);
    // Two axles: the place or its mirror.
    EXPECT_NEAR(
        std::min(std::fabs(env.moment_max.x - c.x), std::fabs(env.moment_max.x - (l - c.x))), 0,
        1e-4);
  }
}

// Forward and backward differ for a vehicle that is not symmetrical on a beam
// that is not: "both" takes the worse and names it, and the backward vehicle
// is the forward one with its axles reversed.
TEST(MovingLoadTheory, BothDirectionsOfAnUnsymmetricalVehicle) {
  BeamModel m;
  Hold(m, 1, true, true);
  Hold(m, 21, true, false);
  const Vehicle fwd = MakeVehicle({1, 3, 0.5}, {2, 4.25}, 0, TravelDirection::kForward);
  Vehicle back = fwd, both = fwd, reversed = fwd;
  back.direction = TravelDirection::kBackward;
  both.direction = TravelDirection::kBoth;
  reversed.axles = {0.5, 3, 1};
  reversed.spacings = {4.25, 2};
  const MovingLoadEnvelope ef = EnvelopeOf(m, fwd), eb = EnvelopeOf(m, back),
                           e2 = EnvelopeOf(m, both), er = EnvelopeOf(m, reversed);
  int differ = 0;
  for (int n = 1; n <= kNodes; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    for (int k = 0; k < kMovingQuantityCount; ++k) {
      const auto q = static_cast<MovingQuantity>(k);
      const MovingPair* f = ef.nodes[i].Get(q);
      if (!f) continue;
      const MovingPair& b = *eb.nodes[i].Get(q);
      const MovingPair& t = *e2.nodes[i].Get(q);
      const MovingPair& r = *er.nodes[i].Get(q);
      const double scale = 1e-9 * (1 + std::fabs(f->max.value) + std::fabs(f->min.value));
      EXPECT_NEAR(b.max.value, r.max.value, scale);
      EXPECT_NEAR(b.min.value, r.min.value, scale);
      EXPECT_NEAR(t.max.value, std::max(f->max.value, b.max.value), scale);
      EXPECT_NEAR(t.min.value, std::min(f->min.value, b.min.value), scale);
      if (std::fabs(f->max.value - b.max.value) > 1e-6) {
        ++differ;
        ASSERT_TRUE(t.max.at);
        EXPECT_EQ(t.max.at->direction, f->max.value > b.max.value ? TravelDirection::kForward
                                                                  : TravelDirection::kBackward);
      }
      if (b.max.at && r.max.at) {
        EXPECT_NEAR(b.max.at->x, r.max.at->x - fwd.Length(), 1e-9);
      }
    }
  }
  EXPECT_GT(differ, 10);
}

// A vehicle that cannot cross is refused with the value at fault; one longer
// than the beam, with zero axles among others or zero spacings, crosses.
TEST(MovingLoadVehicle, BadVehiclesAreRefusedWithTheValueAtFault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Vehicle v;
    std::string key;
    int index;
    std::string words;
  };
  const Case cases[] = {
      {MakeVehicle({}, {}), "axles", -1, "at least one axle"},
      {MakeVehicle({1, 2}, {-0.5}), "spacings", 0, "-0.5 is not allowed"},
      {MakeVehicle({1, nan}, {1}), "axles", 1, "not a finite number"},
      {MakeVehicle({1, 1}, {kInfinity}), "spacings", 0, "not a finite number"},
      {MakeVehicle({1, 2, 3}, {1}), "spacings", -1, "3 axles need 2 spacings, not 1"},
      {MakeVehicle({1}, {2}), "spacings", -1, "1 axle needs 0 spacings, not 1"},
      {MakeVehicle({0, 0}, {1}), "axles", -1, "every axle load is 0"},
      {MakeVehicle({1}, {}, nan), "lane", -1, "not a finite number"},
  };
  for (const Case& c : cases) {
    const std::optional<VehicleProblem> p = CheckVehicle(c.v);
    ASSERT_TRUE(p) << c.words;
    EXPECT_EQ(p->key, c.key) << c.words;
    EXPECT_EQ(p->index, c.index) << c.words;
    EXPECT_NE(p->problem.find(c.words), std::string::npos) << p->problem;
  }
  for (const Vehicle& ok :
       {MakeVehicle({1, 1}, {40}), MakeVehicle({0, 2}, {0}), MakeVehicle({-1}, {}, 0.5)}) {
    EXPECT_FALSE(CheckVehicle(ok));
    EXPECT_TRUE(AnalyseMovingLoad(test::SimplySupported(), ok).envelope);
  }
  // Longer than the beam: each axle alone on it in turn, never both.
  const MovingLoadEnvelope env = EnvelopeOf(test::SimplySupported(), MakeVehicle({1, 2}, {40}));
  EXPECT_NEAR(env.nodes[16].moment.max.value, 2 * 32 / 4.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Brute force on random beams.

class Random : public test::RandomNumbers {
 public:
  using RandomNumbers::RandomNumbers;

  // Two to five spans (supports or springs), hinges, rigidities; no mechanism.
  BeamModel Structure() {
    for (;;) {
      BeamModel m;
      const int supports = Int(3, 6);
      for (int s = 0; s < supports; ++s) {
        const int n = Int(1, kNodes);
        SupportAt(m, n);
      }
      HingesAndRigidities(m);
      int spans = 0;
      for (int n = 2; n <= kNodes; ++n) {
        if (n == kNodes || m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0) ++spans;
      }
      if (spans < 2 || spans > 5) continue;
      if (Factorise(m).status != Factorised::Status::kFactorised) continue;
      return m;
    }
  }

  // One to six axles whose breakpoints (an axle on a node) lie at least
  // `gap` apart where they do not coincide, so that no piece of the effect
  // is shorter than the stepping can see.
  Vehicle MakeOne(double gap) {
    for (;;) {
      Vehicle v;
      const int n = Int(1, 6);
      for (int k = 0; k < n; ++k) v.axles.push_back(Uniform(-0.5, 3));
      for (int k = 1; k < n; ++k) v.spacings.push_back(Int(0, 5) == 0 ? 0 : Uniform(0.3, 9));
      v.lane = Int(0, 2) == 0 ? Uniform(-0.5, 1) : 0;
      double c = 0;
      std::vector<double> fractions = {0};
      for (double d : v.spacings) {
        c += d;
        fractions.push_back(c - std::floor(c));
      }
      std::sort(fractions.begin(), fractions.end());
      bool ok = true;
      for (std::size_t i = 0; i + 1 < fractions.size(); ++i) {
        const double d = fractions[i + 1] - fractions[i];
        if (d != 0 && d < gap) ok = false;
      }
      if (fractions.back() > 1 - gap && fractions.back() != 0) ok = false;
      if (ok && !CheckVehicle(v)) return v;
    }
  }
};

// Whether an axle (at x of axle 1 plus its offset) reaches a node between
// the places s0 and s1 of axle 1, h apart: the effects are smooth only
// between such places.
bool BreakpointBetween(const std::vector<double>& offsets, double s0, double s1, double h) {
  for (double o : offsets) {
    const double x0 = s0 + o, x1 = s1 + o;
    if (std::floor(x0) != std::floor(x1) || x0 == std::floor(x0)) {
      if (x1 >= -h && x0 <= kElements + h) return true;
    }
  }
  return false;
}

// At every node the exact envelope is never below the brute force's
// extremes, and above them by no more than the steps can miss: the step
// times the largest slope between breakpoints (from the brute force's own
// differences), with a margin for the slope's change within a step.
TEST(MovingLoadBruteForce, ExactEnvelopeAgainstStepping) {
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__) || !defined(NDEBUG)
  // Slow builds (sanitizers, WebAssembly, debug) take one beam, the second,
  // whose vehicle crosses one way: the fast native build takes the sample.
  const int first = 1, beams = 2;
#else
  const int first = 0, beams = 5;
#endif
  const double h = 0.0005;
  Random random(26);
  for (int trial = 0; trial < beams; ++trial) {
    const BeamModel structure = random.Structure();
    Vehicle v = random.MakeOne(8 * h);
    v.lane = 0;
    v.direction = trial % 2 == 0 ? TravelDirection::kBoth : TravelDirection::kForward;
    if (trial < first) continue;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(v.axles.size()) +
                 " axles");
    const SolveOutcome o = SolveModel(structure);
    ASSERT_TRUE(o.solution);
    const std::shared_ptr<const Factorisation> f = o.solution->SharedFactors();
    const MovingLoadResult r = AnalyseMovingLoad(*f, v);
    ASSERT_TRUE(r.envelope);

    Table hi{}, lo{};  // the empty beam: 0
    double peak_hi = 0, peak_lo = 0, peak_slope = 0;
    std::array<std::array<double, kQuantities>, kNodes + 1> slope{};
    // Breakpoints of the brute force's own: an axle on a node.
    std::vector<TravelDirection> directions = {TravelDirection::kForward};
    if (v.direction == TravelDirection::kBoth) directions.push_back(TravelDirection::kBackward);
    for (TravelDirection d : directions) {
      const Crossing c = CrossingOf(v, d);
      const std::vector<double> offsets = Places(v, 0, d);
      const auto breakpoint_between = [&](double s0, double s1) {
        return BreakpointBetween(offsets, s0, s1, h);
      };
      Table previous{};
      std::pair<double, double> previous_range{};
      double previous_s = 0;
      bool have_previous = false;
      const long steps = static_cast<long>(std::ceil((c.last - c.first) / h)) + 2;
      for (long i = 0; i <= steps; ++i) {
        const double s = c.first - h + i * h;
        std::pair<double, double> range;
        const Table t = BruteForce(f, v.axles, Places(v, s, d), &range);
        peak_hi = std::max(peak_hi, range.first);
        peak_lo = std::min(peak_lo, range.second);
        if (have_previous && !breakpoint_between(previous_s, s)) {
          peak_slope = std::max({peak_slope, std::fabs(range.first - previous_range.first) / h,
                                 std::fabs(range.second - previous_range.second) / h});
        }
        previous_range = range;
        for (std::size_t n = 1; n <= kNodes; ++n) {
          for (int q = 0; q < kQuantities; ++q) {
            hi[n][static_cast<std::size_t>(q)] =
                std::max(hi[n][static_cast<std::size_t>(q)], t[n][static_cast<std::size_t>(q)]);
            lo[n][static_cast<std::size_t>(q)] =
                std::min(lo[n][static_cast<std::size_t>(q)], t[n][static_cast<std::size_t>(q)]);
            if (have_previous && !breakpoint_between(previous_s, s)) {
              const double rate = std::fabs(t[n][static_cast<std::size_t>(q)] -
                                            previous[n][static_cast<std::size_t>(q)]) /
                                  h;
              slope[n][static_cast<std::size_t>(q)] =
                  std::max(slope[n][static_cast<std::size_t>(q)], rate);
            }
          }
        }
        previous = t;
        previous_s = s;
        have_previous = true;
      }
    }
    const MovingLoadEnvelope& env = *r.envelope;
    double scale = 0;
    for (std::size_t n = 1; n <= kNodes; ++n) {
      for (int q = 0; q < kQuantities; ++q) {
        scale = std::max({scale, std::fabs(hi[n][static_cast<std::size_t>(q)]),
                          std::fabs(lo[n][static_cast<std::size_t>(q)])});
      }
    }
    const double rounding = 1e-9 * scale;
    // The moment anywhere: never inside the stepped extremes, beyond them by
    // no more than the steps can miss.
    EXPECT_GE(env.moment_max.value, peak_hi - rounding);
    EXPECT_LE(env.moment_max.value, peak_hi + 1.5 * h * peak_slope + rounding);
    EXPECT_LE(env.moment_min.value, peak_lo + rounding);
    EXPECT_GE(env.moment_min.value, peak_lo - 1.5 * h * peak_slope - rounding);
    for (int n = 1; n <= kNodes; ++n) {
      const auto nu = static_cast<std::size_t>(n);
      for (int q = 0; q < kQuantities; ++q) {
        const MovingPair* p = env.nodes[nu - 1].Get(static_cast<MovingQuantity>(q));
        if (!p) continue;
        const auto qu = static_cast<std::size_t>(q);
        const double miss = 1.5 * h * slope[nu][qu] + rounding;
        SCOPED_TRACE("node " + std::to_string(n) + " " +
                     MovingQuantityKey(static_cast<MovingQuantity>(q)));
        EXPECT_GE(p->max.value, hi[nu][qu] - rounding);
        EXPECT_LE(p->max.value, hi[nu][qu] + miss);
        EXPECT_LE(p->min.value, lo[nu][qu] + rounding);
        EXPECT_GE(p->min.value, lo[nu][qu] - miss);
        // The place named gives the extreme in an ordinary analysis, there
        // or, where the extreme is the limit of a jump (an axle arriving at
        // the node of a shear, or at an end of the beam), just beside it.
        // The coincident value is the partner's in that loading.
        const std::size_t partner = q == 3 || q == 5 ? (n < kNodes ? 2 : 1) : 3;
        for (const MovingExtreme* e : {&p->max, &p->min}) {
          if (!e->at) continue;
          double nearest = kInfinity, coincident = 0;
          for (double side : {0.0, -1e-9, 1e-9}) {
            VehiclePlace at = *e->at;
            at.x += side;
            const Table t = BruteForce(f, v.axles, AxlePlaces(v, at));
            if (std::fabs(t[nu][qu] - e->value) < nearest) {
              nearest = std::fabs(t[nu][qu] - e->value);
              coincident = t[nu][partner];
            }
          }
          EXPECT_LE(nearest, rounding + 1e-9 * slope[nu][qu]);
          EXPECT_NEAR(coincident, e->coincident, rounding + 1e-9 * slope[nu][partner]);
        }
      }
    }
  }
}

// The lane load's share in the moment at the section xs, for the largest
// value (index 0) and the smallest (1): q times the moment at xs of a unit
// load at y, integrated over the y where q times it is positive (negative).
// Between the nodes and the section that moment is a cubic in y (by
// reciprocity, the deflection of the structure under a unit kink at xs), so
// four ordinary analyses on each stretch give it exactly; its roots are found
// by bisection and each part integrated in closed form.
class LaneByAnalyses {
 public:
  explicit LaneByAnalyses(std::shared_ptr<const Factorisation> f) : m_f(std::move(f)) {}

  std::array<double, 2> Share(double xs, double q) {
    std::array<double, 2> share{0, 0};
    for (int e = 1; e <= kElements; ++e) {
      std::vector<std::pair<double, double>> parts;
      if (xs > e - 1 && xs < e) {
        parts = {{e - 1.0, xs}, {xs, static_cast<double>(e)}};
      } else {
        parts = {{e - 1.0, static_cast<double>(e)}};
      }
      for (const auto& [y0, y1] : parts) {
        const double w = y1 - y0;
        // The cubic in u = (y - y0)/w through u = 0, 1/3, 2/3, 1 (forward
        // differences), in powers of u.
        double f[4];
        for (int i = 0; i < 4; ++i) f[i] = Unit(i == 3 ? y1 : y0 + i * w / 3).MomentAt(xs);
        const double d1 = f[1] - f[0], d2 = f[2] - 2 * f[1] + f[0],
                     d3 = f[3] - 3 * f[2] + 3 * f[1] - f[0];
        // f0 + 3u d1 + 3u(3u - 1)/2 d2 + 3u(3u - 1)(3u - 2)/6 d3
        const double c[4] = {f[0], 3 * d1 - 1.5 * d2 + d3, 4.5 * d2 - 4.5 * d3, 4.5 * d3};
        const auto at = [&c](double u) { return c[0] + u * (c[1] + u * (c[2] + u * c[3])); };
        const auto integral = [&c](double u) {
          return u * (c[0] + u * (c[1] / 2 + u * (c[2] / 3 + u * c[3] / 4)));
        };
        std::vector<double> cuts = {0};
        constexpr int kSamples = 256;
        for (int i = 0; i < kSamples; ++i) {
          double lo = static_cast<double>(i) / kSamples, hi = static_cast<double>(i + 1) / kSamples;
          if ((at(lo) < 0) == (at(hi) < 0)) continue;
          for (int it = 0; it < 80; ++it) {
            const double mid = lo + (hi - lo) / 2;
            ((at(mid) < 0) == (at(lo) < 0) ? lo : hi) = mid;
          }
          cuts.push_back(lo + (hi - lo) / 2);
        }
        cuts.push_back(1);
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
          const double part = q * w * (integral(cuts[i + 1]) - integral(cuts[i]));
          const double sign = q * at(cuts[i] + (cuts[i + 1] - cuts[i]) / 2);
          if (sign > 0) share[0] += part;
          if (sign < 0) share[1] += part;
        }
      }
    }
    return share;
  }

 private:
  const Statics& Unit(double y) {
    auto it = m_unit.find(y);
    if (it == m_unit.end()) it = m_unit.emplace(y, StaticsOf(m_f, {1.0}, {y})).first;
    return it->second;
  }

  std::shared_ptr<const Factorisation> m_f;
  std::map<double, Statics> m_unit;
};

// With a lane load, the largest and smallest moment anywhere against the
// vehicle stepped by h at sections every quarter element and around the
// exact peaks, each with the lane's share from ordinary analyses
// (LaneByAnalyses): the exact peak, and the moment's envelope at each node,
// is never below the stepped one and above it by no more than the steps can
// miss; the place named, analysed as an ordinary model with the lane's
// share, gives the peak.
TEST(MovingLoadBruteForce, LanePeaksAgainstSteppingAndOrdinaryAnalyses) {
#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__) || !defined(NDEBUG)
  const int beams = 1;
  const double h = 0.004;
#else
  const int beams = 4;
  const double h = 0.001;
#endif
  Random random(2026);
  for (int trial = 0; trial < beams; ++trial) {
    const BeamModel structure = random.Structure();
    Vehicle v = random.MakeOne(8 * h);
    v.axles.resize(std::min<std::size_t>(v.axles.size(), 4));
    v.spacings.resize(v.axles.size() - 1);
    if (CheckVehicle(v)) v.axles.front() = 1;
    v.lane = (trial % 2 == 0 ? 1 : -0.4) * random.Uniform(0.2, 1);
    v.direction = TravelDirection::kBoth;
    SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(v.axles.size()) +
                 " axles, lane " + std::to_string(v.lane));
    const SolveOutcome o = SolveModel(structure);
    ASSERT_TRUE(o.solution);
    const std::shared_ptr<const Factorisation> f = o.solution->SharedFactors();
    const MovingLoadResult r = AnalyseMovingLoad(*f, v);
    ASSERT_TRUE(r.envelope);
    const MovingLoadEnvelope& env = *r.envelope;

    std::vector<double> sections;
    for (int i = 0; i <= 4 * kElements; ++i) sections.push_back(i / 4.0);
    for (double centre : {env.moment_max.x, env.moment_min.x}) {
      sections.push_back(centre);
      for (int i = -8; i <= 8; ++i) {
        const double x = centre + i / 800.0;
        if (x >= 0 && x <= kElements) sections.push_back(x);
      }
    }
    // The axles' largest and smallest moment at each section (the empty
    // beam: 0), and the steepest change between neighbouring places.
    std::vector<double> hi(sections.size(), 0), lo(sections.size(), 0);
    double slope = 0;
    for (TravelDirection d : {TravelDirection::kForward, TravelDirection::kBackward}) {
      const Crossing c = CrossingOf(v, d);
      const std::vector<double> offsets = Places(v, 0, d);
      std::vector<double> previous;
      double previous_s = 0;
      const long steps = static_cast<long>(std::ceil((c.last - c.first) / h)) + 2;
      for (long i = 0; i <= steps; ++i) {
        const double s = c.first - h + i * h;
        const Statics st = StaticsOf(f, v.axles, Places(v, s, d));
        std::vector<double> m(sections.size());
        for (std::size_t k = 0; k < sections.size(); ++k) {
          m[k] = st.MomentAt(sections[k]);
          hi[k] = std::max(hi[k], m[k]);
          lo[k] = std::min(lo[k], m[k]);
          if (!previous.empty() && !BreakpointBetween(offsets, previous_s, s, h)) {
            slope = std::max(slope, std::fabs(m[k] - previous[k]) / h);
          }
        }
        previous = std::move(m);
        previous_s = s;
      }
    }
    LaneByAnalyses lane(f);
    double stepped_max = -kInfinity, stepped_min = kInfinity, scale = 0;
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const std::array<double, 2> share = lane.Share(sections[k], v.lane);
      hi[k] += share[0];
      lo[k] += share[1];
      stepped_max = std::max(stepped_max, hi[k]);
      stepped_min = std::min(stepped_min, lo[k]);
      scale = std::max({scale, std::fabs(hi[k]), std::fabs(lo[k])});
    }
    const double rounding = 1e-9 * scale, miss = 1.5 * h * slope + rounding;
    // The node envelopes of the moment (just right of nodes 1 to 32, the
    // sections every fourth one) with the lane, the same way.
    for (int n = 1; n < kNodes; ++n) {
      const auto k = static_cast<std::size_t>(4 * (n - 1));
      const MovingPair& m = env.nodes[static_cast<std::size_t>(n - 1)].moment;
      SCOPED_TRACE("node " + std::to_string(n));
      EXPECT_GE(m.max.value, hi[k] - rounding);
      EXPECT_LE(m.max.value, hi[k] + miss);
      EXPECT_LE(m.min.value, lo[k] + rounding);
      EXPECT_GE(m.min.value, lo[k] - miss);
    }
    EXPECT_GE(env.moment_max.value, stepped_max - rounding);
    EXPECT_LE(env.moment_max.value, stepped_max + miss);
    EXPECT_LE(env.moment_min.value, stepped_min + rounding);
    EXPECT_GE(env.moment_min.value, stepped_min - miss);
    for (const auto& [peak, side] :
         {std::pair{&env.moment_max, 0}, std::pair{&env.moment_min, 1}}) {
      const double vehicle =
          peak->at ? StaticsOf(f, v.axles, AxlePlaces(v, *peak->at)).MomentAt(peak->x) : 0.0;
      EXPECT_NEAR(vehicle + lane.Share(peak->x, v.lane)[static_cast<std::size_t>(side)],
                  peak->value, rounding)
          << "x " << peak->x;
    }
  }
}

}  // namespace
}  // namespace girdo

namespace girdo {
namespace {

// ---------------------------------------------------------------------------
// Vehicles in a project.

std::optional<Project> ReadExample(const std::string& name) {
  ProjectProblem problem;
  std::optional<Project> p = ReadProjectFile(std::filesystem::path(GIRDO_EXAMPLES) / name, problem);
  EXPECT_TRUE(p) << problem.Text();
  return p;
}

// The example's vehicles and their factor are read as written and written
// back unchanged; bad vehicles are refused with the key at fault.
TEST(MovingLoadProject, VehiclesInTheProjectFile) {
  const std::optional<Project> p = ReadExample("crane_runway.girdo");
  ASSERT_TRUE(p);
  ASSERT_EQ(p->vehicles.size(), 2u);
  EXPECT_EQ(p->vehicles[1].name, "Truck");
  EXPECT_EQ(p->vehicles[1].axles, (std::vector<double>{1, 2, 2}));
  EXPECT_EQ(p->vehicles[1].spacings, (std::vector<double>{3, 1.2}));
  EXPECT_EQ(p->vehicles[1].lane, 0.1);
  ASSERT_EQ(p->combinations[0].vehicle_terms.size(), 1u);
  EXPECT_EQ(p->combinations[0].vehicle_terms[0].name, "Crane");
  EXPECT_EQ(p->combinations[0].vehicle_terms[0].factor.unfavourable, 1.5);
  ProjectProblem problem;
  const std::optional<Project> again = ReadProjectText(ProjectText(*p), problem);
  ASSERT_TRUE(again) << problem.Text();
  EXPECT_TRUE(SameProject(*p, *again));

  const std::string head =
      R"({"format": "girdo-project", "version": 1,
          "structure": {"supports": [{"node": 1, "hold": "deflection"}, {"node": 33, "hold": "deflection"}]},
          "cases": [{"name": "G", "kind": "permanent"}], )";
  const struct {
    std::string rest;
    std::string path, says;
  } bad[] = {
      {R"("vehicles": [{"name": "T", "axles": [1, 2], "spacings": [-1]}]})",
       "vehicles[0].spacings[0]", "-1 is not allowed"},
      {R"("vehicles": [{"name": "T", "axles": [1, 2]}]})", "vehicles[0].spacings",
       "2 axles need 1 spacing, not 0"},
      {R"("vehicles": [{"name": "T", "axles": []}]})", "vehicles[0].axles", "at least one axle"},
      {R"("vehicles": [{"name": "G", "axles": [1]}]})", "vehicles[0].name", "a case is called G"},
      {R"("vehicles": [{"name": "T", "axles": [1]}, {"name": "T", "axles": [2]}]})",
       "vehicles[1].name", "two vehicles are called T"},
      {R"("vehicles": [{"name": "T", "axles": [1], "direction": "up"}]})", "vehicles[0].direction",
       "is not one of forward, backward, both"},
      {R"("vehicles": [{"name": "T", "axles": [1], "speed": 3}]})", "vehicles[0].speed", ""},
      {R"("vehicles": [{"name": "T", "axles": [1]}],
          "combinations": [{"name": "C", "patterns": "none", "factors": {"G": 1, "T": -1}}]})",
       "combinations[0].factors.T", "is not allowed"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.rest);
    ProjectProblem why;
    EXPECT_FALSE(ReadProjectText(head + b.rest, why));
    EXPECT_EQ(why.path, b.path) << why.problem;
    EXPECT_NE(why.problem.find(b.says), std::string::npos) << why.problem;
  }
}

// A vehicle in a combination adds its worst effect times its worse factor
// to the cases' envelope at every node: with G permanent [1.35, 1.0] and the
// crane at [1.5] (favourable 0), the largest moment at a node is the larger
// of 1.35 G and 1.0 G plus 1.5 times the crane's largest moment there (never
// below 0: the empty beam), and the smallest likewise.
TEST(MovingLoadProject, AVehicleInACombinationAddsItsWorstEffect) {
  const std::optional<Project> p = ReadExample("crane_runway.girdo");
  ASSERT_TRUE(p);
  const ProjectResults r = AnalyseProject(*p);
  ASSERT_FALSE(r.failure);
  ASSERT_EQ(r.vehicles.size(), 2u);
  const SolveOutcome g = SolveModel(CaseModel(*p, 0));
  ASSERT_TRUE(g.solution);
  const MovingLoadEnvelope crane = EnvelopeOf(p->structure, p->vehicles[0]);
  const CombinationEnvelope& uls = r.combinations[0];
  double peak = -kInfinity;
  for (int n = 1; n <= kNodes; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    const DiagramValues d = *DiagramValuesAt(*g.solution, n - 1);
    const double gm = n < kNodes ? d.moment_right : d.moment_left;
    const double cmax = crane.nodes[i].moment.max.value, cmin = crane.nodes[i].moment.min.value;
    EXPECT_GE(cmax, 0);
    EXPECT_LE(cmin, 0);
    const double scale = 1e-9 * (1 + std::fabs(gm) + std::fabs(cmax) + std::fabs(cmin));
    EXPECT_NEAR(uls.nodes[i].moment.max.value, std::max(1.35 * gm, gm) + 1.5 * cmax, scale) << n;
    EXPECT_NEAR(uls.nodes[i].moment.min.value, std::min(1.35 * gm, gm) + 1.5 * cmin, scale) << n;
    // The vehicle's own envelope is the crane's alone.
    EXPECT_EQ(r.vehicles[0].nodes[i].moment.max.value, cmax);
    peak = std::max(peak, uls.nodes[i].moment.max.value);
    // The band between the nodes meets the node values.
    const EnvelopeValues at = EnvelopeAt(uls, n - 1);
    EXPECT_NEAR(at.moment_right_max, uls.nodes[i].moment.max.value, scale) << n;
  }
  EXPECT_EQ(uls.moment.max.value, peak);
}

}  // namespace
}  // namespace girdo
