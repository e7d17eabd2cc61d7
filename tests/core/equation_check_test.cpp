// The check after every solve: how far the element end forces leave the beam
// out of balance, measured here by statics from the end forces themselves,
// against the warning of the run; where the check passes, the results agree
// with beam theory. A simply supported beam is statically determinate: its
// reactions (qL/2) and moments (q x (32 - x) / 2) do not depend on the
// rigidities, however ill-conditioned they make the equations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "beams.h"
#include "model/result_summary.h"
#include "model/solution.h"
#include "run/analysis_run.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

namespace fs = std::filesystem;
using test::Hold;

// By statics from the end forces of a complete solution: the whole beam's loads
// against the forces its supports take, and at every free freedom the load
// against what the elements (and a spring) take from the node; the larger of
// the two, relative to the sum of the magnitudes of the loads.
double OutOfBalance(const Solution& s) {
  const BeamModel& m = s.Model();
  double loads = 0, size = 0;
  for (int e = 1; e <= kElements; ++e) {
    loads += m.Dload(e);
    size += std::fabs(m.Dload(e));
  }
  for (int n = 1; n <= kNodes; ++n) {
    loads += m.Cload(n, 0);
    size += std::fabs(m.Cload(n, 0)) + std::fabs(m.Cload(n, 1));
  }
  if (size == 0) return 0;
  double supports = 0, worst = 0;
  for (int n = 1; n <= kNodes; ++n) {
    double force = 0, moment = 0;  // taken by the elements meeting at node n
    if (n > 1) {
      force += s.Element(n - 1).ElemForce(3);
      moment += s.Element(n - 1).ElemForce(4);
    }
    if (n < kNodes) {
      force += s.Element(n).ElemForce(1);
      moment += s.Element(n).ElemForce(2);
    }
    const bool held = m.Bcond(2 * n - 1) != 0;
    if (held || m.Spring(n) != 0) supports += m.Cload(n, 0) - force;
    if (!held) {
      const double spring = m.Spring(n) * s.Deflection(n);
      worst = std::max(worst, std::fabs(m.Cload(n, 0) - force - spring));
    }
    if (m.Bcond(2 * n) == 0) worst = std::max(worst, std::fabs(m.Cload(n, 1) - moment));
  }
  return std::max(std::fabs(loads - supports), worst) / size;
}

// The largest difference of the reactions and end moments of a simply
// supported beam under q = 1 from beam theory, relative to the load 32.
double OffTheory(const Solution& s) {
  double off = std::max(std::fabs(-s.Element(1).ElemForce(1) - 16),
                        std::fabs(-s.Element(kElements).ElemForce(3) - 16));
  for (int e = 1; e <= kElements; ++e) {
    off = std::max(off, std::fabs(-s.Element(e).ElemForce(2) - (e - 1) * (33.0 - e) / 2));
    off = std::max(off, std::fabs(s.Element(e).ElemForce(4) - e * (32.0 - e) / 2));
  }
  return off / 32;
}

bool Warned(const test::RecordingView& view) {
  return std::any_of(view.messages.begin(), view.messages.end(), [](const std::string& m) {
    return m.find("The results are not reliable") != std::string::npos;
  });
}

// Element 16's rigidity from 1 down to 1e-15 in quarter decades: the warning
// shows exactly where the end forces miss equilibrium by more than the limit,
// names the element, and the files are still written. Where the check passes,
// the reactions and moments are those of beam theory; so are those of the
// refined solution wherever its own check passes, which happens down to far
// smaller rigidities.
TEST(EquationCheck, RigiditySweepWarnsExactlyWhereEquilibriumFails) {
  int first_warning = -1, first_refined_warning = -1;
  for (int quarter = 0; quarter <= 60; ++quarter) {
    const double rigidity = std::pow(10.0, -quarter / 4.0);
    SCOPED_TRACE("EI/EIo = " + std::to_string(rigidity));
    test::TempDir dir;
    Session s;
    s.UseLanguage(1);
    s.OutputDir = dir.path();
    s.model = test::SimplySupported(1.0);
    s.model.Bstiff(16) = rigidity;
    test::RecordingView view;
    const RunReport report = RunAnalysis(s, view);
    ASSERT_EQ(report.outcome, RunOutcome::kSolved);
    ASSERT_TRUE(s.solution && s.solution->Complete());
    EXPECT_TRUE(fs::exists(dir / "Girdo.dat"));
    EXPECT_TRUE(fs::exists(dir / "Girdo-m.tex"));

    const double balance = OutOfBalance(*s.solution);
    const bool fails = balance > kReliableLimit;
    EXPECT_EQ(Warned(view), fails) << "out of balance by " << balance;
    EXPECT_EQ(report.not_reliable, fails);
    if (fails) {
      if (first_warning < 0) first_warning = quarter;
      EXPECT_NE(view.messages.back().find("times as stiff as element 15"), std::string::npos)
          << view.messages.back();
      EXPECT_NE(view.messages.back().find("element 16 is"), std::string::npos);
    } else {
      EXPECT_LT(OffTheory(*s.solution), 10 * kReliableLimit);
    }

    const std::shared_ptr<const Solution> refined = RefineSolution(s.solution);
    const double refined_balance = OutOfBalance(*refined);
    EXPECT_EQ(refined->Check().Reliable(), refined_balance <= kReliableLimit) << refined_balance;
    EXPECT_EQ(refined->Refined(), fails && refined_balance < balance);
    if (refined_balance <= kReliableLimit) {
      EXPECT_LT(OffTheory(*refined), 10 * kReliableLimit);
    } else if (first_refined_warning < 0) {
      first_refined_warning = quarter;
    }
  }
  // The sweep does cross the limit, well inside it, and refinement moves the
  // crossing to smaller rigidities.
  EXPECT_GT(first_warning, 8);
  EXPECT_LT(first_warning, 40);
  EXPECT_GT(first_refined_warning, first_warning + 8);
  std::printf("warning from EI/EIo = 1e-%g on, refined from 1e-%g on\n", first_warning / 4.0,
              first_refined_warning / 4.0);
}

// Every golden model, and random beams whose rigidities lie within a factor of
// ten of 1 (springs from 0.1 to 100, supports, hinges and loads at random),
// stay silent, far below the limit.
TEST(EquationCheck, WellConditionedBeamsStaySilent) {
  for (const auto& model : fs::directory_iterator(fs::path(GIRDO_TEST_DATA) / "golden")) {
    if (!model.is_directory()) continue;
    SCOPED_TRACE(model.path().filename().string());
    BeamModel m;
    std::string error;
    ASSERT_TRUE(ReadSetupFile(model.path() / "setup.gdo", m, error)) << error;
    const SolveOutcome solved = SolveModel(m);
    ASSERT_TRUE(solved.solution && solved.solution->Complete());
    EXPECT_TRUE(solved.solution->Check().Reliable());
    EXPECT_LT(OutOfBalance(*solved.solution), kReliableLimit / 100);
  }

  std::mt19937 rng(27);
  std::uniform_real_distribution<double> unit(0, 1);
  auto within = [&](double from, double to) { return from + (to - from) * unit(rng); };
  int silent = 0;
  double largest = 0;
  while (silent < 300) {
    BeamModel m;
    for (int n = 1; n <= kNodes; ++n) {
      const double r = unit(rng);
      if (r < 0.1) {
        Hold(m, n, true, false);
      } else if (r < 0.13) {
        Hold(m, n, false, true);
      } else if (r < 0.16) {
        Hold(m, n, true, true);
      }
      if (unit(rng) < 0.05) m.Spring(n) = std::pow(10.0, within(-1, 2));
      if (n > 1 && n < kNodes && unit(rng) < 0.05) m.Hinge(n) = 1;
      if (m.Bcond(2 * n - 1) == 0 && unit(rng) < 0.2) m.Cload(n, 0) = within(-2, 2);
      if (m.Bcond(2 * n) == 0 && unit(rng) < 0.1) m.Cload(n, 1) = within(-2, 2);
    }
    for (int e = 1; e <= kElements; ++e) {
      m.Bstiff(e) = std::pow(10.0, within(-1, 1));
      if (unit(rng) < 0.5) m.Dload(e) = within(-1, 1);
    }
    const SolveOutcome solved = SolveModel(m);
    if (!solved.solution) continue;  // a mechanism, or nothing held
    ASSERT_TRUE(solved.solution->Complete());
    const double balance = OutOfBalance(*solved.solution);
    EXPECT_TRUE(solved.solution->Check().Reliable()) << "beam " << silent << ": " << balance;
    largest = std::max(largest, balance);
    ++silent;
  }
  EXPECT_LT(largest, kReliableLimit / 10);
  std::printf("the largest figure of 300 random beams: %.2g\n", largest);
}

// What the warning names: the element that stands out against its neighbour
// (or, where its neighbour is like it, against the far end of the range), or a
// spring far softer than the element beside it.
TEST(EquationCheck, LikelyCauses) {
  using Kind = LikelyCause::Kind;
  const struct {
    const char* what;
    void (*build)(BeamModel&);
    Kind kind;
    int subject, other;
    double ratio;
  } cases[] = {
      {"one soft element", [](BeamModel& m) { m.Bstiff(16) = 1e-12; }, Kind::kRigidity, 16, 15,
       1e-12},
      {"a soft first element", [](BeamModel& m) { m.Bstiff(1) = 1e-9; }, Kind::kRigidity, 1, 2,
       1e-9},
      {"a soft element beside a stiffer one",
       [](BeamModel& m) {
         m.Bstiff(10) = 1e-8;
         m.Bstiff(11) = 10;
       },
       Kind::kRigidity, 10, 11, 1e-9},
      {"one stiff element in a soft beam",
       [](BeamModel& m) {
         for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 1e-3;
         m.Bstiff(7) = 1e9;
       },
       Kind::kRigidity, 7, 6, 1e12},
      {"a soft run whose neighbours are as soft",
       [](BeamModel& m) {
         for (int e = 10; e <= 20; ++e) m.Bstiff(e) = 1e-4;
         m.Bstiff(15) = 1e-10;
       },
       Kind::kRigidity, 15, 1, 1e-10},
      {"a soft spring",
       [](BeamModel& m) {
         m.Spring(20) = 1e-9;
         m.Bstiff(20) = 2;
       },
       Kind::kSpring, 20, 20, 1e-9 / 24},
      {"nothing stands out", [](BeamModel& m) { m.Bstiff(3) = 0.01; }, Kind::kNone, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BeamModel m = test::SimplySupported(1.0);
    c.build(m);
    const LikelyCause cause = FindLikelyCause(m);
    EXPECT_EQ(cause.kind, c.kind);
    EXPECT_EQ(cause.subject, c.subject);
    EXPECT_EQ(cause.other, c.other);
    EXPECT_NEAR(cause.ratio, c.ratio, 1e-12 * c.ratio);
  }
}

}  // namespace
}  // namespace girdo
