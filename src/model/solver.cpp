// Crout LU decomposition and substitution (see solver.h). Every sum runs in
// ascending index order from the value being updated, so the floating-point
// operations happen in one fixed order.
#include "model/solver.h"

#include <cmath>
#include <utility>

namespace girdo {

namespace {
constexpr double kTiny = 1e-20;
}

bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n) {
  // Row scaling, and the singularity test before any elimination.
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
      if (d >= big) {  // ties go to the later row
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

}  // namespace girdo
