// The LU solver on manufactured systems: known solutions, pivoting rules,
// singular rows, and the skipped leading zeros of the forward substitution;
// and bit for bit against the plain Crout loops on many systems.
#include "model/solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/assembly.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

// A diagonally weak, non-symmetric test matrix of order n with entries that force
// row interchanges.
void MakeMatrix(Matrix66& a, int n) {
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) a(i, j) = std::sin(0.7 * i + 1.3 * j) + (i == j ? 0.1 : 0.0);
  }
}

TEST(Solver, RecoversAManufacturedSolution) {
  for (int n : {1, 2, 5, 66}) {
    Matrix66 a;
    MakeMatrix(a, n);
    Vector66 x;
    Vector66 b;
    for (int i = 1; i <= n; ++i) x(i) = i % 3 == 0 ? 0.0 : 1.0 / i - 0.25 * i;
    for (int i = 1; i <= n; ++i) {
      double s = 0;
      for (int j = 1; j <= n; ++j) s += a(i, j) * x(j);
      b(i) = s;
    }
    Vector66 scale;
    PivotVector pivot;
    ASSERT_TRUE(LuDecompose(a, scale, pivot, n));
    LuSubstitute(a, b, pivot, n);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(b(i), x(i), 1e-9) << "n=" << n << " i=" << i;
  }
}

TEST(Solver, IdentityNeedsNoInterchange) {
  Matrix66 a;
  for (int i = 1; i <= 66; ++i) a(i, i) = 1;
  Vector66 scale;
  PivotVector pivot;
  Vector66 b;
  ASSERT_TRUE(LuDecompose(a, scale, pivot, 66));
  LuSubstitute(a, b, pivot, 66);
  for (int i = 1; i <= 66; ++i) {
    EXPECT_EQ(pivot(i), i);
    EXPECT_EQ(b(i), 0);
  }
}

TEST(Solver, EqualScaledCandidatesPickTheLaterRow) {
  Matrix66 a;
  a(1, 1) = 1;
  a(1, 2) = 1;
  a(2, 1) = 2;
  a(2, 2) = 1;  // both rows scale column 1 to 1 after row scaling
  Vector66 scale;
  PivotVector pivot;
  ASSERT_TRUE(LuDecompose(a, scale, pivot, 2));
  EXPECT_EQ(pivot(1), 2);
}

TEST(Solver, FirstZeroRowFailsAndLeavesTheMatrixUnchanged) {
  Matrix66 a;
  MakeMatrix(a, 6);
  for (int j = 1; j <= 6; ++j) {
    a(3, j) = 1e-21;
    a(5, j) = 0;
  }
  const Matrix66 before = a;
  Vector66 scale;
  PivotVector pivot;
  EXPECT_FALSE(LuDecompose(a, scale, pivot, 6));
  EXPECT_EQ(a, before);
  EXPECT_NE(scale(2), 0);  // rows before the failing one were scaled
  EXPECT_EQ(scale(3), 0);
}

TEST(Solver, ExactlyZeroPivotIsReplacedNotRefused) {
  Matrix66 a;  // [[1, 1], [1, 1]]: singular, but no zero row
  a(1, 1) = a(1, 2) = a(2, 1) = a(2, 2) = 1;
  Vector66 scale;
  PivotVector pivot;
  ASSERT_TRUE(LuDecompose(a, scale, pivot, 2));
  EXPECT_EQ(a(2, 2), 1e-20);
}

TEST(Solver, LeadingZerosOfTheRightHandSideGiveTheFullSolution) {
  Matrix66 a;
  MakeMatrix(a, 8);
  Vector66 scale;
  PivotVector pivot;
  ASSERT_TRUE(LuDecompose(a, scale, pivot, 8));
  // Solve for a right-hand side with leading zeros, then check the residual.
  Matrix66 original;
  MakeMatrix(original, 8);
  Vector66 b;
  b(6) = 1;
  b(8) = -2;
  Vector66 x = b;
  LuSubstitute(a, x, pivot, 8);
  for (int i = 1; i <= 8; ++i) {
    double s = 0;
    for (int j = 1; j <= 8; ++j) s += original(i, j) * x(j);
    EXPECT_NEAR(s, b(i), 1e-10) << i;
  }
}

// ---------------------------------------------------------------------------
// The solver against a reference: the Crout loops in their textbook order, one
// entry at a time (row-major, each running sum a single chain). The solver
// rearranges the work for speed but must give the same bits: the same factors,
// scales, interchanges, success or failure, and solution.

namespace reference {

constexpr double kTiny = 1e-20;

bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n) {
  for (int i = 1; i <= n; ++i) {
    double big = 0;
    for (int j = 1; j <= n; ++j) {
      if (std::fabs(a(i, j)) > big) big = std::fabs(a(i, j));
    }
    if (big <= kTiny) return false;
    row_scale(i) = 1 / big;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      double s = a(i, j);
      for (int k = 1; k < i; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
    }
    double big = 0;
    int p = j;
    for (int i = j; i <= n; ++i) {
      double s = a(i, j);
      for (int k = 1; k < j; ++k) s -= a(i, k) * a(k, j);
      a(i, j) = s;
      const double d = row_scale(i) * std::fabs(s);
      if (d >= big) {
        p = i;
        big = d;
      }
    }
    if (p != j) {
      for (int k = 1; k <= n; ++k) std::swap(a(p, k), a(j, k));
      row_scale(p) = row_scale(j);
    }
    pivot_row(j) = static_cast<std::int16_t>(p);
    if (a(j, j) == 0) a(j, j) = kTiny;
    if (j < n) {
      const double inv = 1 / a(j, j);
      for (int i = j + 1; i <= n; ++i) a(i, j) = inv * a(i, j);
    }
  }
  return true;
}

void LuSubstitute(const Matrix66& a, Vector66& b, const PivotVector& pivot_row, int n) {
  int first = 0;
  for (int i = 1; i <= n; ++i) {
    const int r = pivot_row(i);
    double s = b(r);
    b(r) = b(i);
    if (first != 0) {
      for (int j = first; j < i; ++j) s -= a(i, j) * b(j);
    } else if (s != 0) {
      first = i;
    }
    b(i) = s;
  }
  for (int i = n; i >= 1; --i) {
    double s = b(i);
    for (int j = i + 1; j <= n; ++j) s -= a(i, j) * b(j);
    b(i) = s / a(i, i);
  }
}

}  // namespace reference

// Bits, so that a negative zero counts as itself. Any NaN counts as one value:
// which NaN an operation on two NaNs gives depends on the order in which the
// compiler puts the operands of a product, also in the plain loops.
std::uint64_t Bits(double v) {
  if (std::isnan(v)) return 0x7FF8000000000000u;
  std::uint64_t bits;  // memcpy: the WebAssembly build's library has no std::bit_cast
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Solves (a, b) with the reference and with every instance of the solver that
// this processor can run, and expects the same bits everywhere.
void ExpectSameAsReference(const Matrix66& a, const Vector66& b, int n, const std::string& what) {
  Matrix66 ra = a;
  Vector66 rb = b;
  Vector66 rs;
  PivotVector rp;
  const bool rok = reference::LuDecompose(ra, rs, rp, n);
  if (rok) reference::LuSubstitute(ra, rb, rp, n);
  for (const SolverPath path : {SolverPath::kBaseline, SolverPath::kAvx2}) {
    if (!SolverPathAvailable(path)) continue;
    const std::string where = what + (path == SolverPath::kAvx2 ? " (AVX2)" : " (baseline)");
    Matrix66 fa = a;
    Vector66 fb = b;
    Vector66 fs;
    PivotVector fp;
    const bool fok = LuDecompose(fa, fs, fp, n, path);
    ASSERT_EQ(fok, rok) << where;
    if (fok) LuSubstitute(fa, fb, fp, n);
    for (int i = 1; i <= 66; ++i) {
      ASSERT_EQ(fp(i), rp(i)) << where << " pivot " << i;
      ASSERT_EQ(Bits(fs(i)), Bits(rs(i))) << where << " scale " << i;
      ASSERT_EQ(Bits(fb(i)), Bits(rb(i)))
          << where << " solution " << i << ": " << fb(i) << " vs " << rb(i);
      for (int j = 1; j <= 66; ++j) {
        ASSERT_EQ(Bits(fa(i, j)), Bits(ra(i, j))) << where << " factor " << i << "," << j;
      }
    }
  }
}

// The beam's own systems: every golden model and example, and random beams
// (supports, hinges, springs, rigidities, loads) assembled as a run does it.
TEST(SolverMatchesReference, AssembledBeams) {
  std::vector<std::filesystem::path> setups;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(GIRDO_TEST_DATA) / "golden")) {
    if (e.is_directory()) setups.push_back(e.path() / "setup.gdo");
  }
  for (const auto& e : std::filesystem::directory_iterator(GIRDO_EXAMPLES)) {
    if (e.path().extension() == ".gdo") setups.push_back(e.path());
  }
  ASSERT_GE(setups.size(), 5u);
  std::cout << "[          ] solver instances compared: baseline"
            << (SolverPathAvailable(SolverPath::kAvx2) ? ", AVX2" : "") << "\n";
  BeamModel model;
  Analysis a;
  for (const auto& path : setups) {
    std::string error;
    ASSERT_TRUE(ReadSetupFile(path, model, error)) << error;
    AssembleStiffness(model, a);
    ApplyConstraints(model, a);
    BuildLoadVector(model, a);
    ExpectSameAsReference(a.Gstiff, a.Gvec, kFreedoms, path.string());
  }

  std::mt19937_64 rng(18);
  std::uniform_int_distribution<int> pick(0, 99);
  for (int trial = 0; trial < 300; ++trial) {
    BeamModel& m = model;
    m = BeamModel{};
    const int held = 1 + pick(rng) % 30;  // percent of freedoms held
    for (int i = 1; i <= kFreedoms; ++i) m.Bcond(i) = pick(rng) < held ? 1 : 0;
    for (int e = 1; e <= kElements; ++e) {
      m.Bstiff(e) = pick(rng) < 70 ? 1 : 0.25 * (1 + pick(rng) % 16);
      m.Dload(e) = pick(rng) < 50 ? 0 : (pick(rng) - 50) / 7.0;
    }
    for (int node = 1; node <= kNodes; ++node) {
      m.Hinge(node) = pick(rng) < 8 ? 1 : 0;
      m.Spring(node) = pick(rng) < 10 ? 0.01 * (1 + pick(rng)) : 0;
      m.Cload(node, 0) = pick(rng) < 15 ? pick(rng) - 50 : 0;
      m.Cload(node, 1) = pick(rng) < 10 ? (pick(rng) - 50) / 3.0 : 0;
    }
    AssembleStiffness(model, a);
    ApplyConstraints(model, a);
    BuildLoadVector(model, a);
    ExpectSameAsReference(a.Gstiff, a.Gvec, kFreedoms, "random beam " + std::to_string(trial));
  }
}

// General matrices of every order: dense random ones, ones with small integer
// entries (so that scaled pivot candidates tie and exact zero pivots occur),
// sparse ones, and right-hand sides with leading zeros.
TEST(SolverMatchesReference, RandomSystemsOfEveryOrder) {
  std::mt19937_64 rng(66);
  std::uniform_real_distribution<double> real(-1, 1);
  std::uniform_int_distribution<int> small(-2, 2);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int n = 1; n <= 66; ++n) {
    for (int kind = 0; kind < 4; ++kind) {
      Matrix66 a;
      Vector66 b;
      for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
          switch (kind) {
            case 0:
              a(i, j) = real(rng) * std::exp2(small(rng) * 8);
              break;
            case 1:
              a(i, j) = small(rng);
              break;
            case 2:
              a(i, j) = percent(rng) < 15 ? small(rng) * 0.1 : 0;
              break;
            default:  // rank-deficient: every row a multiple of one of three rows
              a(i, j) = (i % 3 + 1) * std::sin(1.7 * (i % 3) + 0.3 * j);
              break;
          }
        }
        if (kind == 2) a(i, 1 + (i * 7) % n) += 1;  // no empty row
        b(i) = i <= n / 3 ? 0 : real(rng);
      }
      ExpectSameAsReference(a, b, n, "n=" + std::to_string(n) + " kind " + std::to_string(kind));
    }
  }
}

// Cases picked out: ties between scaled candidates at every step, an exactly
// zero pivot, a zero row (failure before any elimination), huge and tiny
// entries, and non-finite ones (their NaNs and infinities go the same way).
TEST(SolverMatchesReference, PickedCases) {
  Matrix66 ties;  // all ones below a diagonal of twos: many equal candidates
  Matrix66 zero_pivot;
  Matrix66 zero_row;
  Matrix66 wide;
  Matrix66 non_finite;
  Vector66 b;
  for (int i = 1; i <= 66; ++i) {
    b(i) = i % 5 == 0 ? -1.5 : 1.0 / i;
    for (int j = 1; j <= 66; ++j) {
      ties(i, j) = i == j ? 2 : 1;
      zero_pivot(i, j) = i + j;  // rank two: zero pivots from step 3 on
      zero_row(i, j) = i == 40 ? 0 : std::cos(i * j);
      wide(i, j) = std::ldexp(std::sin(i + 2.0 * j), (i * j) % 600 - 300);
      non_finite(i, j) = std::sin(i - 3.0 * j);
    }
  }
  non_finite(7, 9) = std::numeric_limits<double>::infinity();
  non_finite(30, 2) = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [m, name] : {std::pair{&ties, "ties"}, std::pair{&zero_pivot, "zero pivot"},
                                std::pair{&zero_row, "zero row"}, std::pair{&wide, "wide"},
                                std::pair{&non_finite, "non-finite"}}) {
    for (int n : {2, 3, 9, 17, 66}) ExpectSameAsReference(*m, b, n, name);
  }
}

}  // namespace
}  // namespace girdo
