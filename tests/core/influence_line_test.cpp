// Influence lines against beam theory (statics, the three-moment equation,
// Maxwell's reciprocal theorem), against whole analyses with a single unit
// force, and their refusals.
#include "model/influence_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/assembly.h"
#include "model/session.h"
#include "model/solution.h"
#include "model/solver.h"

namespace girdo {
namespace {

using Q = InfluenceQuantity;

constexpr double kL = 32;  // the whole beam, in element lengths

struct Beam {
  BeamModel m;
  ElementMatrices mats;
  Beam() { BuildElementMatrices(mats); }
  void Hold(int node, bool deflection, bool rotation) {
    m.Bcond(2 * node - 1) = deflection ? 1 : 0;
    m.Bcond(2 * node) = rotation ? 1 : 0;
  }
  InfluenceLine Line(Q q, int node) const {
    InfluenceResult r = ComputeInfluenceLine(m, mats, q, node);
    EXPECT_TRUE(r.line.has_value()) << InfluenceQuantityName(q) << " at node " << node;
    EXPECT_FALSE(r.failure.has_value());
    return r.line ? *r.line : InfluenceLine{};
  }
};

Beam SimplySupported() {
  Beam b;
  b.Hold(1, true, false);
  b.Hold(33, true, false);
  return b;
}

Beam Cantilever() {
  Beam b;
  b.Hold(1, true, true);
  return b;
}

Beam TwoSpan() {
  Beam b;
  b.Hold(1, true, false);
  b.Hold(17, true, false);
  b.Hold(33, true, false);
  return b;
}

// A value of the line at x and the value theory gives there.
struct Expect {
  double x;
  double value;
};

// `tol` relative to the line's largest magnitude: moments at a wall come from
// displacements of some 10⁴ and carry their rounding.
void CheckLine(const InfluenceLine& line, const std::vector<Expect>& table, double tol = 1e-10) {
  const double scale = std::max({1.0, std::fabs(line.max.value), std::fabs(line.min.value)});
  for (const Expect& e : table) {
    EXPECT_NEAR(line.At(e.x), e.value, tol * scale)
        << InfluenceQuantityName(line.quantity) << " at node " << line.node << ", x = " << e.x;
  }
}

// The positions of a table: every node and a few places inside elements.
std::vector<double> Places() {
  std::vector<double> xs;
  for (int n = 0; n <= 32; ++n) xs.push_back(n);
  for (double x : {0.25, 3.5, 7.9, 12.125, 15.5, 16.5, 20.75, 27.3, 31.99}) xs.push_back(x);
  return xs;
}

template <typename F>
std::vector<Expect> Table(F theory) {
  std::vector<Expect> t;
  for (double x : Places()) t.push_back({x, theory(x)});
  return t;
}

TEST(InfluenceLineTheory, SimplySupportedMidspanMomentIsATriangle) {
  const InfluenceLine line = SimplySupported().Line(Q::kMoment, 17);
  // M at c = 16 for a unit force at a: a (L - c) / L left of c, c (L - a) / L right of it.
  CheckLine(line, Table([](double a) { return a <= 16 ? a * 16 / kL : 16 * (kL - a) / kL; }));
  EXPECT_NEAR(line.max.value, kL / 4, 1e-9);
  EXPECT_NEAR(line.max.x, 16, 1e-9);
  EXPECT_NEAR(line.min.value, 0, 1e-9);
  EXPECT_EQ(line.min.x, 0);  // the first of the two zeros
  EXPECT_NEAR(line.at_node(1), 0, 1e-12);
  EXPECT_NEAR(line.at_node(33), 0, 1e-12);
}

TEST(InfluenceLineTheory, SimplySupportedLeftReactionIsAStraightLine) {
  const InfluenceLine line = SimplySupported().Line(Q::kReactionForce, 1);
  CheckLine(line, Table([](double a) { return 1 - a / kL; }));
  EXPECT_EQ(line.at_node(1), 1);  // the force straight on the support
  EXPECT_NEAR(line.max.value, 1, 1e-12);
  EXPECT_EQ(line.max.x, 0);
  EXPECT_NEAR(line.min.value, 0, 1e-12);
  EXPECT_EQ(line.min.x, 32);
}

TEST(InfluenceLineTheory, SimplySupportedShearJumpsByOneAtItsSection) {
  const Beam b = SimplySupported();
  // The section at node 9 (x = 8): a force left of it gives S = -a/L, one
  // right of it S = 1 - a/L. The force on the node stands right of a section
  // just left of the node and left of one just right of it.
  const InfluenceLine left = b.Line(Q::kShearLeft, 9);
  const InfluenceLine right = b.Line(Q::kShearRight, 9);
  for (double a : Places()) {
    const bool left_of_node = a < 8;
    const double before = -a / kL, after = 1 - a / kL;
    EXPECT_NEAR(left.At(a), left_of_node ? before : after, 1e-9) << "x = " << a;
    EXPECT_NEAR(right.At(a), a <= 8 ? before : after, 1e-9) << "x = " << a;
  }
  // The limits from the sides of the section.
  EXPECT_NEAR(left.inside(8).At(1), -0.25, 1e-9);
  EXPECT_NEAR(right.inside(9).At(0), 0.75, 1e-9);
  EXPECT_NEAR(right.max.value, 0.75, 1e-9);
  EXPECT_NEAR(right.max.x, 8, 1e-9);
  EXPECT_NEAR(right.min.value, -0.25, 1e-9);
}

TEST(InfluenceLineTheory, CantileverFixedEndMomentGrowsTo32AtTheTip) {
  const Beam b = Cantilever();
  // The wall turns the beam counter-clockwise against a force at a: a
  // reaction moment of -a (clockwise counts positive), and a hogging
  // moment -a just right of the wall; the reaction force is 1 everywhere.
  const InfluenceLine reaction = b.Line(Q::kReactionMoment, 1);
  CheckLine(reaction, Table([](double a) { return -a; }));
  EXPECT_NEAR(std::fabs(reaction.at_node(33)), 32, 32e-10);
  EXPECT_NEAR(reaction.min.value, -32, 32e-10);
  EXPECT_EQ(reaction.min.x, 32);
  CheckLine(b.Line(Q::kMoment, 1), Table([](double a) { return -a; }));
  CheckLine(b.Line(Q::kReactionForce, 1), Table([](double) { return 1.0; }));
  // The tip deflection: a² (3L - a) / 6 for EI = 1.
  CheckLine(b.Line(Q::kDeflection, 33), Table([](double a) { return a * a * (3 * kL - a) / 6; }));
}

// Two equal spans l = 16 on supports at x = 0, 16, 32. For a unit force at a
// in the first span the three-moment equation gives the support moment
// M_B = -a (l² - a²) / (4 l²), and statics then the middle reaction
// R_B = a / l - 2 M_B / l; a force in the second span mirrors them.
double SupportMoment(double x) {
  const double l = 16;
  const double a = x <= 16 ? x : kL - x;
  return -a * (l * l - a * a) / (4 * l * l);
}

double MiddleReaction(double x) {
  const double l = 16;
  const double a = x <= 16 ? x : kL - x;
  return a / l - 2 * SupportMoment(x) / l;
}

TEST(InfluenceLineTheory, TwoSpanMiddleReactionFollowsTheThreeMomentEquation) {
  const Beam b = TwoSpan();
  const InfluenceLine reaction = b.Line(Q::kReactionForce, 17);
  CheckLine(reaction, Table(MiddleReaction));
  EXPECT_NEAR(reaction.At(8), 11.0 / 16, 1e-9);
  EXPECT_NEAR(reaction.max.value, 1, 1e-9);
  EXPECT_NEAR(reaction.max.x, 16, 1e-9);
  CheckLine(b.Line(Q::kMoment, 17), Table(SupportMoment));
}

TEST(InfluenceLineTheory, TwoSpanMidspanMomentHasItsLeastValueInsideAnElement) {
  // The moment at x = 8 under a force in the second span is M_B / 2, least
  // where a (l² - a²) is largest: a = l / √3 from the right support.
  const InfluenceLine line = TwoSpan().Line(Q::kMoment, 9);
  const double a = 16 / std::sqrt(3.0);
  EXPECT_NEAR(line.min.x, kL - a, 1e-6);
  EXPECT_NEAR(line.min.value, SupportMoment(kL - a) / 2, 1e-9);
  EXPECT_NE(line.min.x, std::floor(line.min.x));
  // In the first span: a simply supported span's triangle plus the share of M_B.
  CheckLine(line, Table([](double x) {
              const double simple = x <= 8 ? x / 2 : (16 - x) / 2;
              return x <= 16 ? simple + SupportMoment(x) / 2 : SupportMoment(x) / 2;
            }));
}

TEST(InfluenceLineTheory, SpringForceOfACantileverPropOnASpring) {
  // A cantilever propped at its tip by a spring k = 3/L³ (as stiff as the
  // cantilever there): the spring takes R = a² (3L - a) / 6 / (1/k + L³/3).
  Beam b = Cantilever();
  const double k = 3 / (kL * kL * kL);
  b.m.Spring(33) = k;
  const InfluenceLine line = b.Line(Q::kReactionForce, 33);
  CheckLine(line,
            Table([k](double a) { return a * a * (3 * kL - a) / 6 / (1 / k + kL * kL * kL / 3); }));
  EXPECT_NEAR(line.at_node(33), 0.5, 1e-9);
}

// The deflection at x of the whole analysis's line under its displacements
// (the element's cubic as the deflection diagram draws it, without a load).
double DeflectionAt(const Solution& s, double x) {
  const int e = std::min(static_cast<int>(std::floor(x)) + 1, kElements);
  const double xi = x - (e - 1);
  const auto& d = s.Element(e).ElemDisp;
  const double B = 2 * d(1) - d(2) - 2 * d(3) - d(4);
  const double C = -3 * d(1) + 2 * d(2) + 3 * d(3) + d(4);
  return d(1) - d(2) * xi + C * xi * xi + B * xi * xi * xi;
}

// A whole analysis of the model's supports with only Cload(j, 0) = 1.
std::shared_ptr<const Solution> UnitForceAnalysis(const BeamModel& model, int j) {
  BeamModel m = model;
  for (int e = 1; e <= kElements; ++e) m.Dload(e) = 0;
  for (int n = 1; n <= kNodes; ++n) m.Cload(n, 0) = m.Cload(n, 1) = 0;
  m.Cload(j, 0) = 1;
  const SolveOutcome solved = SolveModel(m);
  EXPECT_TRUE(solved.solution && solved.solution->Complete());
  return solved.solution;
}

// Random stable beams: a few held freedoms, springs and hinges, rigidities
// from 0.2 to 5; models that are mechanisms are drawn again.
std::vector<Beam> RandomStableBeams(int count) {
  std::mt19937 gen(1717);
  std::uniform_int_distribution<int> node(1, kNodes);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Beam> beams;
  while (static_cast<int>(beams.size()) < count) {
    Beam b;
    const int supports = 1 + static_cast<int>(unit(gen) * 4);
    for (int k = 0; k < supports; ++k) b.Hold(node(gen), true, unit(gen) < 0.3);
    if (unit(gen) < 0.5) b.m.Spring(node(gen)) = 0.01 + unit(gen);
    if (unit(gen) < 0.4) b.m.Hinge(node(gen)) = 1;
    for (int e = 1; e <= kElements; ++e) b.m.Bstiff(e) = 0.2 + 4.8 * unit(gen);
    if (!HasSupport(b.m) || FindMechanism(b.m)) continue;
    beams.push_back(b);
  }
  return beams;
}

TEST(InfluenceLineTheory, MaxwellReciprocityOnRandomStableBeams) {
  for (const Beam& b : RandomStableBeams(12)) {
    // W(i, j): the deflection at node i under the unit force at node j.
    std::vector<InfluenceLine> w;
    for (int i = 1; i <= kNodes; ++i) w.push_back(b.Line(Q::kDeflection, i));
    double largest = 0;
    for (const InfluenceLine& line : w) {
      for (int j = 1; j <= kNodes; ++j) largest = std::max(largest, std::fabs(line.at_node(j)));
    }
    ASSERT_GT(largest, 0);
    for (int i = 1; i <= kNodes; ++i) {
      for (int j = i + 1; j <= kNodes; ++j) {
        const double wij = w[static_cast<std::size_t>(i - 1)].at_node(j);
        const double wji = w[static_cast<std::size_t>(j - 1)].at_node(i);
        EXPECT_NEAR(wij, wji, 1e-9 * largest) << "nodes " << i << " and " << j;
      }
    }
    // Between the nodes too: the deflection at node i under a force at x is
    // the deflection at x under the force at node i.
    for (int i : {5, 17, 30}) {
      const std::shared_ptr<const Solution> s = UnitForceAnalysis(b.m, i);
      for (double x : {2.5, 9.25, 16.75, 29.6}) {
        EXPECT_NEAR(w[static_cast<std::size_t>(i - 1)].At(x), DeflectionAt(*s, x), 1e-9 * largest)
            << "node " << i << ", x = " << x;
      }
    }
  }
}

TEST(InfluenceLine, NodeValuesAreThoseOfAWholeAnalysisWithOneUnitForce) {
  // Supports, a hinge, springs and rigidities of every kind.
  Beam b;
  b.Hold(1, true, true);
  b.Hold(12, true, false);
  b.Hold(25, false, true);
  b.Hold(33, true, false);
  b.m.Spring(20) = 0.05;
  b.m.Spring(12) = 3;  // under a held deflection: no effect
  b.m.Hinge(7) = 1;
  for (int e = 1; e <= kElements; ++e) b.m.Bstiff(e) = 1 + (e % 5) * 0.5;
  ASSERT_FALSE(FindMechanism(b.m));
  const struct {
    Q q;
    int node;
  } cases[] = {{Q::kDeflection, 20},    {Q::kRotation, 7},       {Q::kShearLeft, 12},
               {Q::kShearRight, 12},    {Q::kMoment, 7},         {Q::kMoment, 25},
               {Q::kMoment, 33},        {Q::kReactionForce, 12}, {Q::kReactionForce, 20},
               {Q::kReactionMoment, 1}, {Q::kReactionMoment, 25}};
  for (int j : {1, 4, 7, 12, 20, 33}) {
    const std::shared_ptr<const Solution> s = UnitForceAnalysis(b.m, j);
    auto forces = [&s](int e) { return s->Element(e).ElemForce; };
    for (const auto& c : cases) {
      const int i = c.node;
      double whole = 0;
      switch (c.q) {
        case Q::kDeflection:
          whole = s->Displacement(2 * i - 1);
          break;
        case Q::kRotation:
          whole = s->Displacement(2 * i);
          break;
        case Q::kShearLeft:
          whole = forces(i - 1)(3);
          break;
        case Q::kShearRight:
          whole = -forces(i)(1);
          break;
        case Q::kMoment:
          whole = i <= kElements ? -forces(i)(2) : forces(kElements)(4);
          break;
        case Q::kReactionForce:
          whole = s->Model().Cload(i, 0) - forces(i - 1)(3) - (i <= kElements ? forces(i)(1) : 0);
          break;
        case Q::kReactionMoment:
          whole = -(i > 1 ? forces(i - 1)(4) : 0) - forces(i)(2);
          break;
      }
      const double line = b.Line(c.q, i).at_node(j);
      EXPECT_NEAR(line, whole, 1e-12 * std::max(1.0, std::fabs(whole)))
          << InfluenceQuantityName(c.q) << " at node " << i << ", force at node " << j;
    }
  }
  // A force on a held deflection: only the support there feels it.
  EXPECT_EQ(b.Line(Q::kDeflection, 20).at_node(12), 0);
  EXPECT_EQ(b.Line(Q::kReactionForce, 12).at_node(12), 1);
}

TEST(InfluenceLine, LineIsContinuousExceptForTheShearAtItsSection) {
  // Inside the elements the cubics meet the node values; only a shear line
  // jumps, by 1, at its own node.
  Beam b = TwoSpan();
  b.m.Hinge(22) = 1;
  b.Hold(22, true, false);
  b.m.Spring(9) = 0.02;
  for (int q = 0; q < kInfluenceQuantityCount; ++q) {
    const auto quantity = static_cast<Q>(q);
    const int node = quantity == Q::kReactionForce ? 17 : quantity == Q::kReactionMoment ? 0 : 9;
    if (node == 0) continue;
    const InfluenceLine line = b.Line(quantity, node);
    double scale = 0;
    for (int j = 1; j <= kNodes; ++j) scale = std::max(scale, std::fabs(line.at_node(j)));
    for (int e = 1; e <= kElements; ++e) {
      const double jump_start = line.inside(e).At(0) - line.at_node(e);
      const double jump_end = line.inside(e).At(1) - line.at_node(e + 1);
      const double expect_start = quantity == Q::kShearRight && e == node ? 1 : 0;
      const double expect_end = quantity == Q::kShearLeft && e + 1 == node ? -1 : 0;
      EXPECT_NEAR(jump_start, expect_start, 1e-9 * scale)
          << InfluenceQuantityName(quantity) << " e " << e;
      EXPECT_NEAR(jump_end, expect_end, 1e-9 * scale)
          << InfluenceQuantityName(quantity) << " e " << e;
    }
  }
}

TEST(InfluenceLine, RefusesWhatHasNoLine) {
  using Kind = InfluenceFailure::Kind;
  Beam unsupported;
  Beam mechanism = SimplySupported();
  mechanism.m.Hinge(17) = 1;
  Beam no_stiffness = SimplySupported();
  for (int e = 1; e <= kElements; ++e) no_stiffness.m.Bstiff(e) = 1e-21;
  Beam negative = SimplySupported();
  negative.m.Bstiff(5) = -2;
  const Beam simple = SimplySupported();
  const struct {
    const Beam* beam;
    Q q;
    int node;
    Kind kind;
  } cases[] = {
      {&simple, Q::kDeflection, 0, Kind::kNodeOutOfRange},
      {&simple, Q::kMoment, 34, Kind::kNodeOutOfRange},
      {&simple, Q::kShearLeft, 1, Kind::kNoElementLeft},
      {&simple, Q::kShearRight, 33, Kind::kNoElementRight},
      {&unsupported, Q::kMoment, 17, Kind::kNoSupport},
      {&mechanism, Q::kMoment, 9, Kind::kMechanism},
      {&simple, Q::kReactionForce, 17, Kind::kNotSupported},
      {&simple, Q::kReactionMoment, 1, Kind::kNotSupported},
      {&no_stiffness, Q::kDeflection, 17, Kind::kUnsolvable},
      {&negative, Q::kDeflection, 17, Kind::kValue},
  };
  for (const auto& c : cases) {
    const InfluenceResult r = ComputeInfluenceLine(c.beam->m, c.beam->mats, c.q, c.node);
    ASSERT_TRUE(r.failure.has_value()) << InfluenceQuantityName(c.q) << " at " << c.node;
    EXPECT_FALSE(r.line.has_value());
    EXPECT_EQ(r.failure->kind, c.kind) << InfluenceQuantityName(c.q) << " at " << c.node;
    EXPECT_EQ(r.failure->node, c.node);
  }
  const InfluenceResult m = ComputeInfluenceLine(mechanism.m, mechanism.mats, Q::kMoment, 9);
  EXPECT_TRUE(m.failure->mechanism.has_value());
  const InfluenceResult n = ComputeInfluenceLine(negative.m, negative.mats, Q::kDeflection, 17);
  EXPECT_EQ(n.failure->value.kind, ValueFailure::Kind::kRigidity);
  EXPECT_EQ(n.failure->value.element, 5);
}

TEST(InfluenceLine, QuantityNamesReadBack) {
  for (int q = 0; q < kInfluenceQuantityCount; ++q) {
    const auto quantity = static_cast<Q>(q);
    EXPECT_EQ(InfluenceQuantityFromName(InfluenceQuantityName(quantity)), quantity);
  }
  EXPECT_FALSE(InfluenceQuantityFromName("Moment").has_value());
  EXPECT_FALSE(InfluenceQuantityFromName("").has_value());
}

}  // namespace
}  // namespace girdo
