// Support reactions, the equilibrium check, the peak values and the diagrams at
// a place, against beam theory: classic beams in a table, a spring, a hinged
// (Gerber) beam, interior extremes, and equilibrium of forces and moments on a
// table of random models.
#include "model/result_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "beams.h"
#include "model/mechanism.h"
#include "model/units.h"
#include "run/analysis_run.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::RecordingView;
using test::TempDir;

using test::Hold;
using test::LoadAll;

// Builds a model through the given function, analyses it in a directory of its own and keeps the
// session and the report. The members are public so that a test can read the solution, or change a
// setting and run the analysis again.
class Solved {
 public:
  explicit Solved(const std::function<void(BeamModel&)>& build) {
    s.OutputDir = dir.path();
    s.UseLanguage(1);
    build(s.model);
    // Called after build, so that it sees the finished loads and supports, and before the
    // analysis.
    ComputeScaleMaxima(s.model);
    report = RunAnalysis(s, view);
  }
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value. Without a summary the test fails but goes on with a default one, whose reactions a
  // caller must not index unchecked.
  ResultSummary Summary() const {
    auto summary = s.solution ? SummariseResults(*s.solution) : std::nullopt;
    EXPECT_TRUE(summary.has_value());
    return summary.value_or(ResultSummary{});
  }

  // Declared before the session, so the directory exists before the session takes its path and is
  // removed only after the session is gone.
  TempDir dir;
  Session s;
  RecordingView view;
  RunReport report;
};

// The force is positive upward, against loads that are positive downward; the moment is positive
// clockwise. A downward tip force 1 on a cantilever fixed at node 1 turns the beam clockwise by
// 32, so the wall gives -32.
struct ExpectedReaction {
  int node;
  double force;
  double moment;
};

// The cases fill this by position, so a new field belongs at the end, or the numbers of the
// existing cases shift into the wrong fields.
struct BeamCase {
  const char* name;
  std::function<void(BeamModel&)> build;
  std::vector<ExpectedReaction> reactions;
  // Peaks checked where the case gives them (NaN: not checked).
  double moment_max = NAN, moment_max_x = NAN;
  // Where two places share the smallest moment, the left one is expected: a simply supported beam
  // has moment 0 at both ends and the table gives x = 0.
  double moment_min = NAN, moment_min_x = NAN;
  double deflection_max = NAN, deflection_max_x = NAN;
  double shear_max = NAN, shear_min = NAN;
};

// L = 32 element lengths for one span, q = 1 unless said otherwise.
const std::vector<BeamCase>& BeamCases() {
  static const std::vector<BeamCase> cases = {
      {"simply supported, q = 1: qL/2 each, qL²/8 and 5qL⁴/384 at midspan",
       [](BeamModel& m) {
         // The first flag holds the deflection, the second the rotation. Node n stands at x = n -
         // 1, so nodes 1 and 33 are the ends x = 0 and x = 32.
         Hold(m, 1, true, false);
         Hold(m, 33, true, false);
         LoadAll(m, 1);
       },
       {{1, 16, 0}, {33, 16, 0}},
       128,
       16,
       0,
       0,
       5.0 * std::pow(32, 4) / 384,
       16,
       16,
       -16},
      {"cantilever, tip force 1: P up, moment -PL (the wall turns it back)",
       [](BeamModel& m) {
         // The shear is 1 along the whole beam, so its largest and smallest values are both 1. The
         // moment rises from -32 at the wall to 0 at the tip, which puts its maximum at x = 32.
         Hold(m, 1, true, true);
         m.Cload(33, 0) = 1;
       },
       {{1, 1, -32}},
       0,
       32,
       -32,
       0,
       std::pow(32, 3) / 3,
       32,
       1,
       1},
      {"cantilever fixed at the right end, tip force 1 at node 1",
       [](BeamModel& m) {
         // The mirror image shows the signs: the shear turns to -1 and the wall's moment to +32,
         // while the bending moment at the wall stays -32.
         Hold(m, 33, true, true);
         m.Cload(1, 0) = 1;
       },
       {{33, 1, 32}},
       0,
       0,
       -32,
       32,
       std::pow(32, 3) / 3,
       0,
       -1,
       -1},
      {"two equal spans of 16: 3qL/8, 5qL/4, 3qL/8; -qL²/8 over the middle",
       [](BeamModel& m) {
         // With L = 16 the outer supports carry 6 and the middle one 20. The shear falls from 6 to
         // 6 - 16 = -10 and jumps by 20 to 10. The peak 18 occurs at x = 6 and again at x = 26;
         // the left one is expected.
         Hold(m, 1, true, false);
         Hold(m, 17, true, false);
         Hold(m, 33, true, false);
         LoadAll(m, 1);
       },
       {{1, 6, 0}, {17, 20, 0}, {33, 6, 0}},
       9.0 * 256 / 128,
       6,
       -32,
       16,
       NAN,
       NAN,
       10,
       -10},
      {"propped cantilever: 5qL/8 and -qL²/8 at the wall, 3qL/8 at the prop, 9qL²/128 at 3L/8",
       [](BeamModel& m) {
         // The shear 20 - x vanishes at x = 20, which is 3L/8 = 12 from the prop, and the moment
         // there is 9 · 1024 / 128 = 72.
         Hold(m, 1, true, true);
         Hold(m, 33, true, false);
         LoadAll(m, 1);
       },
       {{1, 20, -128}, {33, 12, 0}},
       9.0 * 1024 / 128,
       32 - 12,
       -128,
       0,
       NAN,
       NAN,
       20,
       -12},
      {"fixed at both ends: qL/2 and -qL²/12 each, qL²/24 and qL⁴/384 at midspan",
       [](BeamModel& m) {
         // The two walls turn the beam in opposite directions, hence reaction moments of opposite
         // sign, but the bending moment is -85.33 at both ends. The left end is expected as the
         // place of the minimum.
         Hold(m, 1, true, true);
         Hold(m, 33, true, true);
         LoadAll(m, 1);
       },
       {{1, 16, -1024.0 / 12}, {33, 16, 1024.0 / 12}},
       1024.0 / 24,
       16,
       -1024.0 / 12,
       0,
       std::pow(32, 4) / 384,
       16,
       16,
       -16},
      {"simply supported, concentrated moment 1 at node 1: ±M/L, moment -M rising to 0",
       [](BeamModel& m) {
         // A positive concentrated moment acts counterclockwise. The diagram starts at -1 just
         // inside node 1 and follows -1 + x/32; the support there leaves the rotation free, so its
         // reaction has no moment.
         Hold(m, 1, true, false);
         Hold(m, 33, true, false);
         m.Cload(1, 1) = 1;
       },
       {{1, 1.0 / 32, 0}, {33, -1.0 / 32, 0}},
       0,
       32,
       -1,
       0,
       NAN,
       NAN,
       NAN,
       NAN},
      {"simply supported, q = 1 on elements 1 to 5: shear zero inside element 5",
       [](BeamModel& m) {
         Hold(m, 1, true, false);
         Hold(m, 33, true, false);
         // The load 5 acts at x = 2.5, so the right support carries 5 · 2.5 / 32 = 0.390625 and
         // the left 4.609375. The shear vanishes at x = 4.609375, where the moment is 4.609375² /
         // 2 = 10.623. Looking at the nodes alone would find only 10.547, at x = 5.
         for (int e = 1; e <= 5; ++e) m.Dload(e) = 1;
       },
       {{1, 5 - 12.5 / 32, 0}, {33, 12.5 / 32, 0}},
       (5 - 12.5 / 32) * (5 - 12.5 / 32) / 2,
       5 - 12.5 / 32,
       0,
       0,
       NAN,
       NAN,
       5 - 12.5 / 32,
       -12.5 / 32},
  };
  return cases;
}

TEST(ResultSummaryTest, ClassicBeamsAgreeWithBeamTheory) {
  for (const BeamCase& c : BeamCases()) {
    SCOPED_TRACE(c.name);
    Solved run(c.build);
    ASSERT_EQ(run.report.outcome, RunOutcome::kSolved);
    const ResultSummary sum = run.Summary();
    // Fatal, because the loop below indexes both lists by the same i. The expected reactions
    // therefore have to stand in the order of the summary, from left to right.
    ASSERT_EQ(sum.reactions.size(), c.reactions.size());
    for (std::size_t i = 0; i < c.reactions.size(); ++i) {
      EXPECT_EQ(sum.reactions[i].node, c.reactions[i].node);
      EXPECT_NEAR(sum.reactions[i].force, c.reactions[i].force, 1e-9);
      EXPECT_NEAR(sum.reactions[i].moment, c.reactions[i].moment, 1e-8);
    }
    EXPECT_NEAR(sum.equilibrium.difference, 0, 1e-9);
    EXPECT_NEAR(sum.equilibrium.loads, sum.equilibrium.reactions, 1e-9);
    // A NaN expectation has to be skipped here, as EXPECT_NEAR fails on NaN whatever the
    // tolerance.
    auto near = [](double expected, double actual, double tol, const char* what) {
      if (!std::isnan(expected)) {
        EXPECT_NEAR(actual, expected, tol) << what;
      }
    };
    near(c.moment_max, sum.moment.max.value, 1e-8, "largest moment");
    near(c.moment_max_x, sum.moment.max.x, 1e-9, "place of the largest moment");
    near(c.moment_min, sum.moment.min.value, 1e-8, "smallest moment");
    near(c.moment_min_x, sum.moment.min.x, 1e-9, "place of the smallest moment");
    // Looser than for the moments, because deflections grow with L⁴ and reach about 13653 here,
    // against moments of 128 at most.
    near(c.deflection_max, sum.deflection.max.value, 1e-6, "largest deflection");
    near(c.deflection_max_x, sum.deflection.max.x, 1e-6, "place of the largest deflection");
    near(c.shear_max, sum.shear.max.value, 1e-9, "largest shear");
    near(c.shear_min, sum.shear.min.value, 1e-9, "smallest shear");
  }
}

TEST(ResultSummaryTest, SimplySupportedUniformLoadAsTheIssueStatesIt) {
  Solved run([](BeamModel& m) {
    Hold(m, 1, true, false);
    Hold(m, 33, true, false);
    LoadAll(m, 1);
  });
  const ResultSummary sum = run.Summary();
  // The figure has two decimals; the exact value is 13653.333..., so the tolerance is half a unit
  // of the last decimal.
  EXPECT_NEAR(sum.deflection.max.value, 13653.33, 0.005);
  EXPECT_NEAR(sum.deflection.max.x, 16, 1e-6);
  // Compared exactly: a held deflection is expected to be zero itself, not a small remainder of
  // the solution.
  EXPECT_EQ(sum.deflection.min.value, 0);  // at the supports
  EXPECT_EQ(sum.deflection.min.x, 0);
  EXPECT_NEAR(sum.equilibrium.loads, 32, 1e-12);
  // MomentSign turns only the drawing.
  Solved turned([](BeamModel& m) {
    Hold(m, 1, true, false);
    Hold(m, 33, true, false);
    LoadAll(m, 1);
  });
  // The constructor has already analysed the beam, so the new sign needs a second run to take
  // effect.
  turned.s.MomentSign = -1;
  ASSERT_EQ(RunAnalysis(turned.s, turned.view).outcome, RunOutcome::kSolved);
  EXPECT_NEAR(turned.Summary().moment.max.value, 128, 1e-9);
}

TEST(ResultSummaryTest, InteriorDeflectionPeakOfAnOffCentreForce) {
  // P = 1 at a = 24 from the left (b = 8): the largest deflection
  // P b (L² - b²)^(3/2) / (9√3 L) at x = √((L² - b²)/3), inside element 18.
  Solved run([](BeamModel& m) {
    Hold(m, 1, true, false);
    Hold(m, 33, true, false);
    // Node 25 is x = 24. With L² - b² = 960 the peak lies at √320 = 17.89, between two nodes, so
    // it has to come from the curve inside the element.
    m.Cload(25, 0) = 1;
  });
  const ResultSummary sum = run.Summary();
  const double L = 32, b = 8;
  EXPECT_NEAR(sum.deflection.max.x, std::sqrt((L * L - b * b) / 3), 1e-6);
  EXPECT_NEAR(sum.deflection.max.value, b * std::pow(L * L - b * b, 1.5) / (9 * std::sqrt(3.0) * L),
              1e-7);
  // The moment has a kink under the force, so its peak 6 is at a node, unlike that of the
  // deflection.
  EXPECT_NEAR(sum.moment.max.value, 24.0 * 8 / 32, 1e-9);
  EXPECT_NEAR(sum.moment.max.x, 24, 1e-12);
}

TEST(ResultSummaryTest, SpringPushesBackWithKTimesW) {
  // Pinned at node 1, on a spring at node 33, q = 1: statically determinate,
  // so the spring carries qL/2 whatever k is, and w(33) = qL/2 / k.
  for (double k : {0.01, 1.0, 250.0}) {
    Solved run([k](BeamModel& m) {
      Hold(m, 1, true, false);
      m.Spring(33) = k;
      LoadAll(m, 1);
    });
    ASSERT_EQ(run.report.outcome, RunOutcome::kSolved);
    const ResultSummary sum = run.Summary();
    // A spring counts as a reaction even where no support holds the node.
    ASSERT_EQ(sum.reactions.size(), 2u);
    EXPECT_EQ(sum.reactions[1].node, 33);
    // The deflection at the spring is 16/k, 1600 for k = 0.01, and rounding errors grow with it.
    // The tolerance therefore grows with 1/k.
    EXPECT_NEAR(sum.reactions[1].force, 16, 1e-8 * (1 + 1 / k));
    // Displacement numbers two values per node: 2n - 1 is the deflection of node n and 2n its
    // rotation, so 65 is w at node 33.
    EXPECT_NEAR(sum.reactions[1].force, k * run.s.solution->Displacement(65), 1e-8 * (1 + 1 / k));
    EXPECT_NEAR(sum.reactions[0].force, 16, 1e-8 * (1 + 1 / k));
  }
  // A spring pulled up (negative w) pulls down.
  Solved up([](BeamModel& m) {
    Hold(m, 1, true, false);
    m.Spring(33) = 2;
    m.Cload(33, 0) = -3;
  });
  const ResultSummary sum = up.Summary();
  // The whole upward load goes into the spring: w = -3/2 and 2 · w = -3. The support at node 1
  // carries nothing.
  EXPECT_NEAR(sum.reactions[1].force, -3, 1e-9);
  EXPECT_LT(up.s.solution->Displacement(65), 0);
}

TEST(ResultSummaryTest, HingedBeamFollowsTheHingedElementsOwnRotation) {
  // Fixed at node 1, simply supported at node 33, hinge at node 17, q = 1:
  // the right span (16) hangs on the tip of the left cantilever with qL/2 = 8.
  // Hinge deflection δ = q 16⁴/8 + 8 · 16³/3; right of it w(s) = δ (1 - s/16)
  // + s (16³ - 2·16 s² + s³)/24.
  Solved run([](BeamModel& m) {
    Hold(m, 1, true, true);
    Hold(m, 33, true, false);
    m.Hinge(17) = 1;
    LoadAll(m, 1);
  });
  ASSERT_EQ(run.report.outcome, RunOutcome::kSolved);
  const double delta = std::pow(16, 4) / 8 + 8 * std::pow(16, 3) / 3;
  // The first two places lie in element 17, right beside the hinge, where the slope differs from
  // that at the end of the cantilever. The others lie further along the right span.
  for (double s : {0.25, 0.5, 3.7, 15.5}) {
    const auto v = DiagramValuesAt(*run.s.solution, 16 + s);
    ASSERT_TRUE(v);
    const double w = delta * (1 - s / 16) + s * (4096 - 32 * s * s + s * s * s) / 24;
    EXPECT_NEAR(v->w, w, 1e-10 * w) << s;
    // The moment starts from 0 at the hinge, as a hinge passes on shear but no moment.
    EXPECT_NEAR(v->moment_left, 8 * s - s * s / 2, 1e-8) << s;
  }
  const ResultSummary sum = run.Summary();
  EXPECT_NEAR(sum.deflection.max.value, delta, 1e-6);
  EXPECT_NEAR(sum.deflection.max.x, 16, 1e-9);
  ASSERT_EQ(sum.reactions.size(), 2u);
  EXPECT_NEAR(sum.reactions[0].force, 24, 1e-9);
  // About the wall, the left span's own load 16 has the arm 8 and the force 8 hanging on its tip
  // has the arm 16: 128 + 128 = 256.
  EXPECT_NEAR(sum.reactions[0].moment, -(16.0 * 8 + 8 * 16), 1e-8);
  EXPECT_NEAR(sum.reactions[1].force, 8, 1e-9);
  EXPECT_NEAR(sum.moment.max.value, 32, 1e-9);  // qL²/8 of the span of 16
  EXPECT_NEAR(sum.moment.max.x, 24, 1e-9);
}

TEST(ResultSummaryTest, DiagramValuesAtNodesShowBothSidesOfAJump) {
  Solved run([](BeamModel& m) {
    Hold(m, 1, true, false);
    Hold(m, 17, true, false);
    Hold(m, 33, true, false);
    LoadAll(m, 1);
  });
  auto v = DiagramValuesAt(*run.s.solution, 16);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->node, 17);
  // At an inner node the element to the right is named, here the one from x = 16 to 17.
  EXPECT_EQ(v->element, 17);
  EXPECT_NEAR(v->shear_left, -10, 1e-9);
  // The jump from -10 to 10 is the middle reaction of 20.
  EXPECT_NEAR(v->shear_right, 10, 1e-9);
  EXPECT_NEAR(v->moment_left, -32, 1e-9);
  EXPECT_NEAR(v->moment_right, -32, 1e-9);
  EXPECT_EQ(v->w, 0);
  // Between nodes: 6x - x²/2 in the left span.
  v = DiagramValuesAt(*run.s.solution, 2.5);
  ASSERT_TRUE(v);
  // Node 0 means that the place is not at a node.
  EXPECT_EQ(v->node, 0);
  EXPECT_EQ(v->element, 3);
  EXPECT_NEAR(v->moment_left, 6 * 2.5 - 2.5 * 2.5 / 2, 1e-9);
  EXPECT_NEAR(v->shear_right, 6 - 2.5, 1e-9);
  // The ends, and places beyond them.
  EXPECT_EQ(DiagramValuesAt(*run.s.solution, -3)->node, 1);
  // At an end there is no beam on the outer side, so both sides give the value just inside: 6 on
  // the left, -6 on the right.
  EXPECT_NEAR(DiagramValuesAt(*run.s.solution, 0)->shear_left, 6, 1e-9);
  EXPECT_EQ(DiagramValuesAt(*run.s.solution, 40)->node, 33);
  // The right end has no element beyond it, so the last element is named.
  EXPECT_EQ(DiagramValuesAt(*run.s.solution, 32)->element, 32);
  EXPECT_NEAR(DiagramValuesAt(*run.s.solution, 32)->shear_right, -6, 1e-9);
  // Nothing from a solution whose element pass stopped on a value.
  const SolveOutcome stopped = SolveModel(test::ZeroRigidity());
  // The solution object exists even though the pass stopped, so a caller cannot take its presence
  // as a sign that there are results.
  ASSERT_TRUE(stopped.solution);
  EXPECT_FALSE(stopped.solution->Complete());
  EXPECT_FALSE(DiagramValuesAt(*stopped.solution, 3));
  EXPECT_FALSE(SummariseResults(*stopped.solution));
}

// Random supports, springs, hinges, rigidities and loads: the reactions balance
// the loads, in force and in moment about node 1, to 1e-9 of the loads' size.
TEST(ResultSummaryTest, EquilibriumOnRandomModels) {
  // The fixed seed repeats the same models from run to run. The draws below depend on one
  // another's order, so adding or moving one changes the models after it.
  std::mt19937 rng(20240615);
  std::uniform_real_distribution<double> unit(0, 1);
  // Spreads the draw over -scale to scale. Used as an exponent of ten, value(3) gives springs from
  // 0.001 to 1000.
  auto value = [&](double scale) { return scale * (2 * unit(rng) - 1); };
  int checked = 0;
  for (int trial = 0; trial < 300 && checked < 120; ++trial) {
    SCOPED_TRACE("model " + std::to_string(trial));
    Solved run([&](BeamModel& m) {
      for (int n = 1; n <= kNodes; ++n) {
        const double r = unit(rng);
        if (r < 0.12)
          Hold(m, n, true, false);
        else if (r < 0.16)
          Hold(m, n, true, true);
        else if (r < 0.19)
          Hold(m, n, false, true);
        if (unit(rng) < 0.08) m.Spring(n) = std::pow(10.0, value(3));
        if (n > 1 && n < kNodes && unit(rng) < 0.06) m.Hinge(n) = 1;
        // Loads go only on movements that are free, not on held ones.
        if (m.Bcond(2 * n - 1) == 0 && unit(rng) < 0.2) m.Cload(n, 0) = value(50);
        if (m.Bcond(2 * n) == 0 && unit(rng) < 0.1) m.Cload(n, 1) = value(50);
      }
      for (int e = 1; e <= kElements; ++e) {
        m.Bstiff(e) = std::pow(10.0, value(1.5));
        if (unit(rng) < 0.5) m.Dload(e) = value(3);
      }
    });
    // Random supports can leave a model that cannot be solved; such a model is passed over and
    // does not count as checked.
    if (run.report.outcome != RunOutcome::kSolved || !run.s.solution) continue;
    ++checked;
    const BeamModel& m = run.s.model;
    const ResultSummary sum = run.Summary();
    double size = 0;    // the loads' magnitude, forces and moments about node 1
    double moment = 0;  // clockwise about node 1, loads and reactions
    for (int e = 1; e <= kElements; ++e) {
      // Bounds the element's part in both balances: its force |q| and its moment about node 1,
      // whose arm is at most e.
      size += std::fabs(m.Dload(e)) * (1 + e);
      // Element e runs from x = e - 1 to e, so its resultant acts at e - 0.5.
      moment += m.Dload(e) * (e - 0.5);
    }
    for (int n = 1; n <= kNodes; ++n) {
      size += std::fabs(m.Cload(n, 0)) * n + std::fabs(m.Cload(n, 1));
      // A downward force right of node 1 turns clockwise; a positive concentrated moment turns
      // counterclockwise and is subtracted.
      moment += m.Cload(n, 0) * (n - 1) - m.Cload(n, 1);
    }
    for (const SupportReaction& r : sum.reactions) {
      moment += -r.force * (r.node - 1) + r.moment;
      // Held nodes are left out: there w is 0, and the support supplies the force, not the spring.
      if (m.Bcond(2 * r.node - 1) == 0 && m.Spring(r.node) != 0) {
        EXPECT_NEAR(r.force, m.Spring(r.node) * run.s.solution->Displacement(2 * r.node - 1),
                    1e-9 * (1 + size));
      }
      if (m.Bcond(2 * r.node - 1) == 0 && m.Spring(r.node) == 0) {
        EXPECT_EQ(r.force, 0);
      }
      if (m.Bcond(2 * r.node) == 0) {
        EXPECT_EQ(r.moment, 0);
      }
    }
    EXPECT_NEAR(sum.equilibrium.difference, 0, 1e-9 * (1 + size));
    EXPECT_NEAR(moment, 0, 1e-9 * (1 + size));
    // The peaks bound the diagrams everywhere (sampled between the nodes).
    for (double x = 0.05; x < 32; x += 0.1) {
      const auto v = DiagramValuesAt(*run.s.solution, x);
      ASSERT_TRUE(v);
      // Scaled by the deflections themselves, since soft springs and low rigidities can make them
      // far larger than the loads.
      const double slack =
          1e-9 * (1 + std::fabs(sum.deflection.max.value) + std::fabs(sum.deflection.min.value));
      EXPECT_LE(v->w, sum.deflection.max.value + slack);
      EXPECT_GE(v->w, sum.deflection.min.value - slack);
      EXPECT_LE(v->moment_left, sum.moment.max.value + 1e-9 * (1 + size));
      EXPECT_GE(v->moment_left, sum.moment.min.value - 1e-9 * (1 + size));
    }
  }
  // Keeps the test from passing when nearly all models were skipped.
  EXPECT_GE(checked, 60);
}

TEST(UnitsTest, DimensionalValuesAndUnitNames) {
  Units u;
  u.set = true;
  u.beam_length = 8;  // L = 0.25 m
  u.length_unit = "m";
  u.ei = 20000;
  u.ei_unit = "kN·m²";
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kLength, 16), 4);
  // Forces scale with EI/L², moments with EI/L and distributed loads with EI/L³: 320000, 80000 and
  // 1280000 here.
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kForce, 1), 20000 / 0.0625);
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kMoment, 1), 20000 / 0.25);
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kDistributedLoad, 1), 20000 / 0.015625);
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kRigidity, 2), 40000);
  // The force unit is what remains of the rigidity's unit once the square of the length unit is
  // taken out.
  EXPECT_EQ(UnitName(u, Dimension::kForce), "kN");
  EXPECT_EQ(UnitName(u, Dimension::kMoment), "kN·m");
  EXPECT_EQ(UnitName(u, Dimension::kDistributedLoad), "kN/m");
  EXPECT_EQ(UnitName(u, Dimension::kRotation), "rad");
  // A uniform load q on the whole beam: its dimensional total q_dim × length
  // is the non-dimensional total in force units.
  EXPECT_DOUBLE_EQ(Dimensional(u, Dimension::kDistributedLoad, 1) * 8,
                   Dimensional(u, Dimension::kForce, 32));
  u.length_unit = "mm";
  // The product may be written with an asterisk or a space and the square as ^2 or plain 2; the
  // names built from it use · and ².
  u.ei_unit = "N*mm^2";
  EXPECT_EQ(UnitName(u, Dimension::kForce), "N");
  u.ei_unit = "lbf in2";
  u.length_unit = "in";
  EXPECT_EQ(UnitName(u, Dimension::kMoment), "lbf·in");
  // This unit contains no squared length to take out, so the name is written as a quotient
  // instead.
  u.ei_unit = "MPa";
  EXPECT_EQ(UnitName(u, Dimension::kForce), "(MPa)/in²");
  // Changing the length unit converts no numbers: the beam length is still 8, so 16 elements are 4
  // of whatever the unit is.
  EXPECT_EQ(DimensionalText(u, Dimension::kLength, 16), "4 in");
  EXPECT_TRUE(u.Valid());
  u.ei = 0;
  EXPECT_FALSE(u.Valid());

  EXPECT_EQ(ReadableNumber(13653.333333), "13653.3");
  EXPECT_EQ(ReadableNumber(-0.5), "-0.5");
  EXPECT_EQ(ReadableNumber(1.25e-7), "1.25e-07");
  // The second argument is the size below which a number counts as zero, so rounding remainders
  // print as 0.
  EXPECT_EQ(ReadableNumber(3e-15, 1e-9), "0");
  EXPECT_EQ(ReadableNumber(2.5e9), "2.5e+09");
}

}  // namespace
}  // namespace girdo
