// The LU solver on manufactured systems: known solutions, pivoting rules,
// singular rows, and the skipped leading zeros of the forward substitution.
#include "model/solver.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace girdo
