// The solution value: further right-hand sides on a kept factorisation,
// settled supports against beam theory, and the one comparison behind "out
// of date".
#include "model/solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "beams.h"
#include "model/result_summary.h"
#include "model/session.h"

namespace girdo {
namespace {

std::uint64_t Bits(double v) {
  std::uint64_t bits;  // memcpy: the WebAssembly build's library has no std::bit_cast
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Stable beams with every kind of support, hinges, springs and rigidities,
// each with two load sets that share its structure.
struct Pair {
  BeamModel first;
  BeamModel second;
};

std::vector<Pair> RandomPairs(int count) {
  std::mt19937 gen(2424);
  std::uniform_int_distribution<int> node(1, kNodes);
  std::uniform_real_distribution<double> unit(0, 1);
  auto loads = [&](BeamModel& m) {
    for (int e = 1; e <= kElements; ++e) m.Dload(e) = unit(gen) < 0.5 ? 0 : 4 * unit(gen) - 2;
    for (int n = 1; n <= kNodes; ++n) {
      m.Cload(n, 0) = unit(gen) < 0.2 ? 10 * unit(gen) - 5 : 0;
      m.Cload(n, 1) = unit(gen) < 0.1 ? 6 * unit(gen) - 3 : 0;
    }
  };
  std::vector<Pair> pairs;
  while (static_cast<int>(pairs.size()) < count) {
    BeamModel m;
    const int supports = 1 + static_cast<int>(unit(gen) * 4);
    for (int k = 0; k < supports; ++k) test::Hold(m, node(gen), true, unit(gen) < 0.3);
    if (unit(gen) < 0.5) m.Spring(node(gen)) = 0.01 + unit(gen);
    if (unit(gen) < 0.4) m.Hinge(node(gen)) = 1;
    for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 0.2 + 4.8 * unit(gen);
    if (!HasSupport(m) || FindMechanism(m)) continue;
    Pair p{m, m};
    loads(p.first);
    loads(p.second);
    pairs.push_back(p);
  }
  return pairs;
}

// A second load set on the first one's factorisation gives the bits of a
// fresh solve: the same structure assembles the same matrix, its
// factorisation runs the same operations in the same order, and a
// substitution depends on nothing but the factors and the right-hand side.
// So the comparison is exact, not to a tolerance.
TEST(SolutionReuse, SecondLoadSetOnTheKeptFactorisationEqualsAFreshSolveBitForBit) {
  std::vector<Pair> pairs = RandomPairs(40);
  BeamModel forced = test::TwoEqualSpans(1);
  forced.Cload(9, 0) = -2;
  pairs.push_back({test::TwoEqualSpans(1), forced});
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    SCOPED_TRACE("beam " + std::to_string(k));
    const SolveOutcome first = SolveModel(pairs[k].first);
    ASSERT_TRUE(first.solution);
    const std::shared_ptr<const Solution> reused =
        SolveLoads(first.solution->SharedFactors(), pairs[k].second);
    const SolveOutcome fresh = SolveModel(pairs[k].second);
    ASSERT_TRUE(reused && fresh.solution);
    ASSERT_EQ(reused->Complete(), fresh.solution->Complete());
    EXPECT_EQ(&reused->Factors(), &first.solution->Factors()) << "not factorised again";
    for (int i = 1; i <= kFreedoms; ++i) {
      ASSERT_EQ(Bits(reused->Displacement(i)), Bits(fresh.solution->Displacement(i))) << i;
    }
    for (int e = 1; e <= kElements; ++e) {
      for (int j = 1; j <= 4; ++j) {
        ASSERT_EQ(Bits(reused->Element(e).ElemForce(j)),
                  Bits(fresh.solution->Element(e).ElemForce(j)))
            << "element " << e << ", end force " << j;
      }
    }
    EXPECT_EQ(reused->Values().EndSig, fresh.solution->Values().EndSig);
    EXPECT_TRUE(reused->BelongsTo(pairs[k].second));
  }
}

// The substitution alone, as an influence line or a moving load uses it: a
// unit force at midspan of the simply supported beam deflects it by
// P L³ / 48 EI there.
TEST(SolutionReuse, UnitForceByOneSubstitution) {
  const SolveOutcome solved = SolveModel(test::SimplySupported(1));
  ASSERT_TRUE(solved.solution);
  Vector66 rhs;
  rhs.Fill(0);
  rhs(2 * 17 - 1) = 1;
  solved.solution->Factors().Substitute(rhs);
  EXPECT_NEAR(rhs(2 * 17 - 1), 32768.0 / 48, 1e-9 * 32768 / 48);
}

TEST(SolutionReuse, AnotherStructureIsRefused) {
  const SolveOutcome solved = SolveModel(test::SimplySupported(1));
  ASSERT_TRUE(solved.solution);
  BeamModel stiffer = test::SimplySupported(1);
  stiffer.Bstiff(4) = 2;
  EXPECT_FALSE(SolveLoads(solved.solution->SharedFactors(), stiffer));
  BeamModel propped = test::SimplySupported(1);
  propped.Bcond(2) = 1;
  EXPECT_FALSE(SolveLoads(solved.solution->SharedFactors(), propped));
}

// A settled support against beam theory (EI = 1, lengths in elements, the
// settlement δ as w/L, reactions positive upward, sagging moments positive).
TEST(Settlement, AgainstBeamTheory) {
  const double delta = 0.001;
  {
    // Two equal spans ℓ = 16, the middle support lowered by δ: M = 3EIδ/ℓ²
    // there, its reaction -6EIδ/ℓ³ (it pulls the beam down), 3EIδ/ℓ³ at each
    // end.
    const SolveOutcome structure = SolveModel(test::TwoEqualSpans(0));
    ASSERT_TRUE(structure.solution);
    const std::shared_ptr<const Solution> s =
        SolveLoads(structure.solution->SharedFactors(), test::TwoEqualSpans(0), {{17, delta}});
    ASSERT_TRUE(s && s->Complete());
    const double l = 16;
    const double moment = 3 * delta / (l * l), force = 3 * delta / (l * l * l);
    EXPECT_EQ(s->Deflection(17), delta);
    const std::optional<DiagramValues> v = DiagramValuesAt(*s, 16);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->moment_left, moment, 1e-9 * moment);
    EXPECT_NEAR(v->moment_right, moment, 1e-9 * moment);
    const std::optional<ResultSummary> sum = SummariseResults(*s);
    ASSERT_TRUE(sum);
    ASSERT_EQ(sum->reactions.size(), 3u);
    EXPECT_NEAR(sum->reactions[0].force, force, 1e-9 * force);
    EXPECT_NEAR(sum->reactions[1].force, -2 * force, 1e-9 * force);
    EXPECT_NEAR(sum->reactions[2].force, force, 1e-9 * force);
    EXPECT_FALSE(s->BelongsTo(test::TwoEqualSpans(0))) << "a settled beam is another model";
  }
  {
    // A propped cantilever ℓ = 32 with its prop lowered by δ: R = 3EIδ/ℓ³,
    // pulling the beam down.
    BeamModel propped = test::Cantilever(0);
    test::Hold(propped, kNodes, true, false);
    const SolveOutcome structure = SolveModel(propped);
    ASSERT_TRUE(structure.solution);
    const std::shared_ptr<const Solution> s =
        SolveLoads(structure.solution->SharedFactors(), propped, {{kNodes, delta}});
    ASSERT_TRUE(s);
    const std::optional<ResultSummary> sum = SummariseResults(*s);
    ASSERT_TRUE(sum);
    ASSERT_EQ(sum->reactions.size(), 2u);
    const double force = 3 * delta / 32768, moment = 3 * delta / 1024;
    EXPECT_NEAR(sum->reactions[1].force, -force, 1e-9 * force);
    // The fixed end takes the rest: the force back, and the moment 3EIδ/ℓ².
    EXPECT_NEAR(sum->reactions[0].force, force, 1e-9 * force);
    EXPECT_NEAR(std::fabs(sum->reactions[0].moment), moment, 1e-9 * moment);
  }
  // Only where the deflection is held.
  const SolveOutcome simple = SolveModel(test::SimplySupported(1));
  ASSERT_TRUE(simple.solution);
  EXPECT_FALSE(SolveLoads(simple.solution->SharedFactors(), test::SimplySupported(1), {{17, 0.1}}));
}

// "Out of date" is one comparison: the solution's model against the model now
// set. The selections and the sketch's scales do not count; views written in
// a language and with a moment sign also want those to be the run's.
TEST(OutOfDate, TheSolutionsModelAgainstTheModelNowSet) {
  Session s;
  EXPECT_EQ(CurrentSolution(s), nullptr) << "no solution yet";
  s.model = test::SimplySupported(1);
  s.solution = SolveModel(s.model).solution;
  s.solution_view = s.View();
  ASSERT_TRUE(s.solution);
  EXPECT_EQ(CurrentSolution(s), s.solution.get());

  s.model.Bnode = 9;
  s.model.Brange(0) = 3;
  s.model.DloadMax = 0;
  EXPECT_EQ(CurrentSolution(s), s.solution.get()) << "selections and scales";

  const struct {
    const char* name;
    void (*edit)(BeamModel&);
  } edits[] = {
      {"a load", [](BeamModel& m) { m.Dload(5) = 2; }},
      {"a force", [](BeamModel& m) { m.Cload(20, 0) = 1; }},
      {"a support", [](BeamModel& m) { m.Bcond(2) = 1; }},
      {"a hinge", [](BeamModel& m) { m.Hinge(9) = 1; }},
      {"a spring", [](BeamModel& m) { m.Spring(9) = 1; }},
      {"a rigidity", [](BeamModel& m) { m.Bstiff(9) = 2; }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    const BeamModel before = s.model;
    e.edit(s.model);
    EXPECT_EQ(CurrentSolution(s), nullptr);
    s.model = before;  // undone: current again
    EXPECT_EQ(CurrentSolution(s), s.solution.get());
  }

  for (auto change : {+[](Session& t) { t.UseLanguage(t.Lang != 0 ? 0 : 1); },
                      +[](Session& t) { t.MomentSign = -1; }}) {
    Session t = s;
    change(t);
    EXPECT_EQ(CurrentSolution(t), t.solution.get()) << "the numbers do not change";
    EXPECT_EQ(CurrentSolution(t, Currency::kModelAndView), nullptr) << "the files do";
  }
  EXPECT_EQ(CurrentSolution(s, Currency::kModelAndView), s.solution.get());
}

}  // namespace
}  // namespace girdo
