// Crout LU decomposition and substitution (see solver.h).
//
// Every entry's running sum starts from the entry and subtracts its terms one at
// a time in ascending index order, each term a product rounded on its own: the
// floating-point operations of one entry happen in one fixed order, and the
// results do not depend on how the work is arranged around them. What is
// arranged for speed is only the order *between* different entries' sums:
//
// - The decomposition works on a column-major copy. Column j is finished by
//   taking the finished columns k < j in groups: the group's own rows get their
//   terms first (a small triangle, row by row), then every row below the group
//   subtracts the group's terms, k ascending, in one pass down contiguous
//   columns, two rows at a time in one vector register. The rows of a column
//   are independent sums, so the pass keeps the arithmetic units busy instead
//   of waiting on one long chain of dependent subtractions.
// - The forward substitution applies the row interchanges first (they only
//   move entries that no sum has touched yet) and then subtracts column by
//   column; the back substitution keeps its one chain per row, because each
//   row's first term is the value found last.
//
// The vectors are the compiler's generic vector types: SSE2 on x86-64, scalar
// code where the target has no vector unit. No fused multiply-add is ever
// formed (the build contracts nothing), so each lane rounds the product and
// the difference exactly as the scalar code does.
#include "model/solver.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace girdo {

namespace {

constexpr double kTiny = 1e-20;
constexpr int kLd = kFreedoms;  // column stride of the work copy

typedef double Vec2 __attribute__((vector_size(16)));

inline Vec2 Load2(const double* p) {
  Vec2 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void Store2(double* p, Vec2 v) { std::memcpy(p, &v, sizeof v); }

inline Vec2 Splat2(double x) { return Vec2{x, x}; }

// Column j (0-based) of the work copy gets the terms of columns k0 .. k0+G-1,
// all finished and all left of j, for every row that needs them: rows k0+1 ..
// k0+G-1 (within the group, each row only the columns left of it) and every
// row from k0+G to n-1 (all G terms).
template <int G>
inline void SubtractGroup(double* w, int j, int k0, int n) {
  double* cj = w + j * kLd;
  // The group's own rows, in registers: each row's last term needs the row
  // above it, finished just before.
  const double* col[G];
  double u[G];
#pragma GCC unroll 8
  for (int t = 0; t < G; ++t) {
    col[t] = w + (k0 + t) * kLd;
    u[t] = cj[k0 + t];
  }
#pragma GCC unroll 8
  for (int r = 1; r < G; ++r) {
#pragma GCC unroll 8
    for (int t = 0; t < r; ++t) u[r] -= col[t][k0 + r] * u[t];
  }
  Vec2 x[G];
#pragma GCC unroll 8
  for (int t = 0; t < G; ++t) {
    cj[k0 + t] = u[t];
    x[t] = Splat2(u[t]);
  }
  int i = k0 + G;
  for (; i + 4 <= n; i += 4) {
    Vec2 s0 = Load2(cj + i);
    Vec2 s1 = Load2(cj + i + 2);
#pragma GCC unroll 8
    for (int t = 0; t < G; ++t) {
      s0 -= Load2(col[t] + i) * x[t];
      s1 -= Load2(col[t] + i + 2) * x[t];
    }
    Store2(cj + i, s0);
    Store2(cj + i + 2, s1);
  }
  for (; i < n; ++i) {
    double s = cj[i];
#pragma GCC unroll 8
    for (int t = 0; t < G; ++t) s -= col[t][i] * u[t];
    cj[i] = s;
  }
}

// Column j gets the terms of all finished columns 0 .. j-1, each row in
// ascending k: row i takes the columns k < min(i, j).
void SubtractFinishedColumns(double* w, int j, int n) {
  int k = 0;
  for (; k + 8 <= j; k += 8) SubtractGroup<8>(w, j, k, n);
  if (k + 4 <= j) {
    SubtractGroup<4>(w, j, k, n);
    k += 4;
  }
  if (k + 2 <= j) {
    SubtractGroup<2>(w, j, k, n);
    k += 2;
  }
  if (k < j) SubtractGroup<1>(w, j, k, n);
}

// The largest absolute entry of a row of n entries; a NaN never counts, as in
// a comparison "entry > largest so far".
double RowMagnitude(const double* row, int n) {
  Vec2 big2 = Splat2(0.0);
  int j = 0;
  for (; j + 2 <= n; j += 2) {
    Vec2 v = Load2(row + j);
    v = v < 0 ? -v : v;
    big2 = v > big2 ? v : big2;
  }
  double big = big2[0] > big2[1] ? big2[0] : big2[1];
  if (j < n && std::fabs(row[j]) > big) big = std::fabs(row[j]);
  return big;
}

}  // namespace

bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n) {
  double* const m = &a(1, 1);  // row-major, stride kFreedoms

  // Row scaling, and the singularity test before any elimination.
  for (int i = 1; i <= n; ++i) {
    const double big = RowMagnitude(m + (i - 1) * kFreedoms, n);
    if (big <= kTiny) return false;
    row_scale(i) = 1 / big;
  }

  alignas(16) double w[kLd * kFreedoms];
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) w[j * kLd + i] = m[i * kFreedoms + j];
  }

  for (int j = 0; j < n; ++j) {
    double* cj = w + j * kLd;
    SubtractFinishedColumns(w, j, n);

    double big = 0;
    int p = j;
    for (int i = j; i < n; ++i) {
      const double d = row_scale(i + 1) * std::fabs(cj[i]);
      if (d >= big) {  // ties go to the later row
        p = i;
        big = d;
      }
    }
    if (p != j) {
      for (int k = 0; k < n; ++k) std::swap(w[k * kLd + p], w[k * kLd + j]);
      row_scale(p + 1) = row_scale(j + 1);
    }
    pivot_row(j + 1) = static_cast<std::int16_t>(p + 1);
    if (cj[j] == 0) cj[j] = kTiny;
    if (j < n - 1) {
      const double inv = 1 / cj[j];
      const Vec2 inv2 = Splat2(inv);
      int i = j + 1;
      for (; i + 2 <= n; i += 2) Store2(cj + i, inv2 * Load2(cj + i));
      if (i < n) cj[i] = inv * cj[i];
    }
  }

  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) m[i * kFreedoms + j] = w[j * kLd + i];
  }
  return true;
}

void LuSubstitute(const Matrix66& a, Vector66& b, const PivotVector& pivot_row, int n) {
  const double* const m = &a(1, 1);
  double* const x = &b(1);

  // The interchanges, in order. Each one moves entries at and below its row,
  // which no sum has reached yet, so doing them all first changes nothing.
  int first = -1;  // the first non-zero entry of the permuted right-hand side
  for (int i = 0; i < n; ++i) {
    const int r = pivot_row(i + 1) - 1;
    std::swap(x[r], x[i]);
    if (first < 0 && x[i] != 0) first = i;
  }
  // Forward substitution from the first non-zero entry, column by column: each
  // row still takes its terms in ascending column order.
  if (first >= 0) {
    for (int j = first; j < n - 1; ++j) {
      const double xj = x[j];
      for (int i = j + 1; i < n; ++i) x[i] -= m[i * kFreedoms + j] * xj;
    }
  }
  // Back substitution.
  for (int i = n - 1; i >= 0; --i) {
    const double* row = m + i * kFreedoms;
    double s = x[i];
    for (int j = i + 1; j < n; ++j) s -= row[j] * x[j];
    x[i] = s / row[i];
  }
}

}  // namespace girdo
