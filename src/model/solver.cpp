// Crout LU decomposition and substitution (see solver.h).
//
// Every entry's running sum starts from the entry and subtracts its terms one at
// a time in ascending index order, each term a product rounded on its own: the
// floating-point operations of one entry happen in one fixed order, and the
// results do not depend on how the work is arranged around them. What is
// arranged for speed is only the order *between* different entries' sums:
//
// - The decomposition takes four columns at a time. The rows go in blocks (of
//   four, or eight with four-lane vectors); a block keeps its running sums
//   (each row's entries of the four columns) in registers while it walks along
//   the finished columns, so every step reads pieces of rows that lie side by
//   side in memory and feeds sixteen or thirty-two independent subtractions
//   instead of one long chain. A block's own rows above the diagonal then take
//   each other's terms, row by row. The four columns are finished one after
//   the other, each handing its term to the ones right of it.
// - The pivot search and the row scaling find their largest values without a
//   chain of dependent comparisons (the largest of a set does not depend on
//   the order of the comparisons; ties still go to the later row).
// - The forward substitution applies the row interchanges first (they only
//   move entries that no sum has touched yet) and then subtracts column by
//   column; the back substitution keeps its one chain per row, because each
//   row's first term is the value found last.
//
// The vectors are the compiler's generic vector types: SSE2 on x86-64 (and,
// chosen at run time, AVX2 where the processor has it), scalar code where the
// target has no vector unit. No fused multiply-add is ever formed (the build
// contracts nothing, and the AVX2 instance does not enable FMA), so each lane
// rounds the product and the difference exactly as the scalar code does.
#include "model/solver.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The four-lane instance needs GCC or Clang on x86-64.
#if defined(__x86_64__) && defined(__GNUC__)
#define GIRDO_SOLVER_AVX2 1
#else
#define GIRDO_SOLVER_AVX2 0
#endif

namespace girdo {

namespace {

constexpr double kTiny = 1e-20;
constexpr int kS = kFreedoms;  // row stride of the matrix

typedef double Vec2 __attribute__((vector_size(16)));
typedef double Vec4 __attribute__((vector_size(32)));

// The helpers are inlined into the one function that uses them, so that each
// instance of the decomposition is compiled for its own instruction set.
#define GIRDO_INLINE inline __attribute__((always_inline))

template <typename V>
GIRDO_INLINE void LoadTo(V& v, const double* p) {
  std::memcpy(&v, p, sizeof v);
}
template <typename V>
GIRDO_INLINE void StoreFrom(double* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

inline Vec2 Load2(const double* p) {
  Vec2 v;
  LoadTo(v, p);
  return v;
}
inline void Store2(double* p, Vec2 v) { StoreFrom(p, v); }
inline Vec2 Splat2(double x) { return Vec2{x, x}; }

// v -= l * u, lane by lane: each product rounded, then each difference.
GIRDO_INLINE void SubtractProduct(double& v, double l, const double& u) { v -= l * u; }
GIRDO_INLINE void SubtractProduct(Vec2& v, double l, const Vec2& u) { v -= Vec2{l, l} * u; }
#if GIRDO_SOLVER_AVX2
GIRDO_INLINE void SubtractProduct(Vec4& v, double l, const Vec4& u) { v -= Vec4{l, l, l, l} * u; }
#endif

// C adjacent entries of a row (C = 1, 2 or 4) in vectors of at most W lanes.
template <int C, int W>
struct Piece {
  static constexpr int kLanes = C < W ? C : W;
  static constexpr int kV = C / kLanes;
  using Lane = std::conditional_t<kLanes == 1, double, std::conditional_t<kLanes == 2, Vec2, Vec4>>;
  Lane v[kV];

  GIRDO_INLINE void Load(const double* p) {
    for (int i = 0; i < kV; ++i) LoadTo(v[i], p + kLanes * i);
  }
  GIRDO_INLINE void Store(double* p) const {
    for (int i = 0; i < kV; ++i) StoreFrom(p + kLanes * i, v[i]);
  }
  GIRDO_INLINE void SubtractProductOf(double l, const Piece& u) {
    for (int i = 0; i < kV; ++i) SubtractProduct(v[i], l, u.v[i]);
  }
};

// Columns j .. j+C-1 of the row-major matrix m take the terms of the finished
// columns k < j: row i the columns k < min(i, j), in ascending order. A row
// above j is final once it has taken its own terms, so the blocks go from the
// top down, and within a block row by row.
template <int R, int C, int W>
GIRDO_INLINE void SubtractBlock(double* m, int i0, int j) {
  Piece<C, W> s[R];
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) s[r].Load(m + (i0 + r) * kS + j);
  // The finished rows above the block: every row of the block takes them.
  const int k_above = std::min(i0, j);
  const double* rows[R];
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) rows[r] = m + (i0 + r) * kS;
  for (int k = 0; k < k_above; ++k) {
    Piece<C, W> u;
    u.Load(m + k * kS + j);
#pragma GCC unroll 8
    for (int r = 0; r < R; ++r) s[r].SubtractProductOf(rows[r][k], u);
  }
  // The block's own rows above the diagonal: row k, final once it has taken
  // the rows above it, gives its term to the rows of the block below it.
  const int k_end = std::min(i0 + R, j);
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) {
    const int k = i0 + r;
    if (k >= k_end) break;
#pragma GCC unroll 8
    for (int r2 = r + 1; r2 < R; ++r2) s[r2].SubtractProductOf(rows[r2][k], s[r]);
  }
#pragma GCC unroll 8
  for (int r = 0; r < R; ++r) s[r].Store(m + (i0 + r) * kS + j);
}

// Blocks of R rows (R = 8 or 4), the last ones smaller.
template <int R, int C, int W>
GIRDO_INLINE void SubtractFinishedColumns(double* m, int j, int n) {
  int i0 = 0;
  for (; i0 + R <= n; i0 += R) SubtractBlock<R, C, W>(m, i0, j);
  if constexpr (R > 4) {
    if (i0 + 4 <= n) {
      SubtractBlock<4, C, W>(m, i0, j);
      i0 += 4;
    }
  }
  if (i0 + 2 <= n) {
    SubtractBlock<2, C, W>(m, i0, j);
    i0 += 2;
  }
  if (i0 < n) SubtractBlock<1, C, W>(m, i0, j);
}

// The larger of two values, the first when it is larger: a NaN as the first
// value never wins, as in "x > largest so far".
inline double Larger(double x, double big) { return x > big ? x : big; }
inline Vec2 Larger(Vec2 x, Vec2 big) {
#if defined(__SSE2__)
  return _mm_max_pd(x, big);  // exactly x > big ? x : big, lane by lane
#else
  return x > big ? x : big;
#endif
}

inline Vec2 Abs(Vec2 v) {
#if defined(__SSE2__)
  return _mm_andnot_pd(Splat2(-0.0), v);
#else
  return v < 0 ? -v : v;
#endif
}

// The largest absolute entry of a row of n entries; a NaN never counts. The
// largest is the largest whatever the order of the comparisons.
GIRDO_INLINE double RowMagnitude(const double* row, int n) {
  Vec2 big0 = Splat2(0.0);
  Vec2 big1 = big0;
  int j = 0;
  for (; j + 4 <= n; j += 4) {
    big0 = Larger(Abs(Load2(row + j)), big0);
    big1 = Larger(Abs(Load2(row + j + 2)), big1);
  }
  if (j + 2 <= n) {
    big0 = Larger(Abs(Load2(row + j)), big0);
    j += 2;
  }
  double big = Larger(big1[0], Larger(big1[1], Larger(big0[0], big0[1])));
  if (j < n) big = Larger(std::fabs(row[j]), big);
  return big;
}

// The pivot search: the last row whose scaled candidate d is the largest (a
// NaN never counts), which is the row that a scan "d >= largest so far" ends
// on. Two such scans over the even and the odd rows, so that neither waits on
// the other; the later row wins a tie between them.
struct PivotSearch {
  double big0 = 0, big1 = 0;
  int row0, row1;
  explicit PivotSearch(int first) : row0(first), row1(first) {}
  GIRDO_INLINE void Even(double d, int i) {
    const bool take = d >= big0;
    big0 = take ? d : big0;
    row0 = take ? i : row0;
  }
  GIRDO_INLINE void Odd(double d, int i) {
    const bool take = d >= big1;
    big1 = take ? d : big1;
    row1 = take ? i : row1;
  }
  int Row() const { return big1 > big0 || (big1 == big0 && row1 > row0) ? row1 : row0; }
};

// The pivot row of column j, which has taken the terms of all columns left of it.
GIRDO_INLINE int PivotRowOf(const double* m, const double* scale, int j, int n) {
  PivotSearch search(j);
  int i = j;
  for (; i + 2 <= n; i += 2) {
    search.Even(scale[i] * std::fabs(m[i * kS + j]), i);
    search.Odd(scale[i + 1] * std::fabs(m[(i + 1) * kS + j]), i + 1);
  }
  if (i < n) search.Even(scale[i] * std::fabs(m[i * kS + j]), i);
  return search.Row();
}

// Column j with its pivot row p: the interchange, the multipliers below the
// pivot, and for the R columns right of it that wait for this column's term
// (R = 0 .. 3), that term, row by row in the same pass. When R > 0 the pass
// also searches the pivot of column j+1, whose entries below j are then
// final, and returns it.
template <int R>
GIRDO_INLINE int FinishColumn(double* m, double* scale, PivotVector& pivot_row, int j, int p,
                              int n) {
  if (p != j) {
    double* rp = m + p * kS;
    double* rj = m + j * kS;
    int k = 0;
    for (; k + 2 <= n; k += 2) {
      const Vec2 t = Load2(rp + k);
      Store2(rp + k, Load2(rj + k));
      Store2(rj + k, t);
    }
    if (k < n) std::swap(rp[k], rj[k]);
    scale[p] = scale[j];
  }
  pivot_row(j + 1) = static_cast<std::int16_t>(p + 1);
  double* const rj = m + j * kS;
  if (rj[j] == 0) rj[j] = kTiny;
  if (j == n - 1) return -1;
  const double inv = 1 / rj[j];
  double u[R > 0 ? R : 1];
  for (int c = 0; c < R; ++c) u[c] = rj[j + 1 + c];
  PivotSearch search(j + 1);
  // Row i: its multiplier, then its entries right of it take the term.
  auto row_pass = [&](int i) {
    double* row = m + i * kS;
    const double l = inv * row[j];
    row[j] = l;
    for (int c = 0; c < R; ++c) row[j + 1 + c] -= l * u[c];
    return scale[i] * std::fabs(row[j + 1]);
  };
  int i = j + 1;
  for (; i + 2 <= n; i += 2) {
    const double d0 = row_pass(i);
    const double d1 = row_pass(i + 1);
    if constexpr (R > 0) {
      search.Even(d0, i);
      search.Odd(d1, i + 1);
    }
  }
  if (i < n) {
    const double d0 = row_pass(i);
    if constexpr (R > 0) search.Even(d0, i);
  }
  return R > 0 ? search.Row() : -1;
}

// Columns j .. j+C-1, all at once as far as they are independent; the rows in
// blocks of R, the columns' entries in vectors of W lanes.
template <int R, int C, int W>
GIRDO_INLINE void DecomposeColumns(double* m, double* scale, PivotVector& pivot_row, int j, int n) {
  SubtractFinishedColumns<R, C, W>(m, j, n);
  int p = PivotRowOf(m, scale, j, n);
  if constexpr (C == 4) {
    p = FinishColumn<3>(m, scale, pivot_row, j, p, n);
    p = FinishColumn<2>(m, scale, pivot_row, j + 1, p, n);
    p = FinishColumn<1>(m, scale, pivot_row, j + 2, p, n);
    FinishColumn<0>(m, scale, pivot_row, j + 3, p, n);
  } else if constexpr (C == 2) {
    p = FinishColumn<1>(m, scale, pivot_row, j, p, n);
    FinishColumn<0>(m, scale, pivot_row, j + 1, p, n);
  } else {
    FinishColumn<0>(m, scale, pivot_row, j, p, n);
  }
}

// The decomposition after the row scaling. Four columns at a time: all four
// take the terms of the columns left of them together; then each is finished
// in turn and hands its term to the ones right of it. An interchange moves
// the partial sums of the columns not yet finished with their rows, whose
// multipliers made them, so every entry gets the same terms from the same
// values as one column at a time.
template <int R, int W>
GIRDO_INLINE void Eliminate(double* m, double* scale, PivotVector& pivot_row, int n) {
  int j = 0;
  for (; j + 4 <= n; j += 4) DecomposeColumns<R, 4, W>(m, scale, pivot_row, j, n);
  if (j + 2 <= n) {
    DecomposeColumns<R, 2, W>(m, scale, pivot_row, j, n);
    j += 2;
  }
  if (j < n) DecomposeColumns<R, 1, W>(m, scale, pivot_row, j, n);
}

// Two instances: two-lane vectors (SSE2, the x86-64 baseline, or plain scalar
// code elsewhere), and on x86-64 four-lane vectors for processors with AVX2,
// chosen at run time. Neither contracts a product and a difference into one
// fused operation, so both give the same bits.
void EliminateBaseline(double* m, double* scale, PivotVector& pivot_row, int n) {
  Eliminate<4, 2>(m, scale, pivot_row, n);
}

#if GIRDO_SOLVER_AVX2
__attribute__((target("avx2"))) void EliminateAvx2(double* m, double* scale, PivotVector& pivot_row,
                                                   int n) {
  Eliminate<8, 4>(m, scale, pivot_row, n);
}
#endif

SolverPath ChosenPath() {
#if GIRDO_SOLVER_AVX2
  static const SolverPath path =
      __builtin_cpu_supports("avx2") ? SolverPath::kAvx2 : SolverPath::kBaseline;
  return path;
#else
  return SolverPath::kBaseline;
#endif
}

}  // namespace

bool SolverPathAvailable(SolverPath path) {
  return path == SolverPath::kBaseline || ChosenPath() == path;
}

bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n) {
  return LuDecompose(a, row_scale, pivot_row, n, ChosenPath());
}

bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n, SolverPath path) {
  double* const m = &a(1, 1);  // row-major, stride kFreedoms

  // Row scaling, and the singularity test before any elimination.
  for (int i = 1; i <= n; ++i) {
    const double big = RowMagnitude(m + (i - 1) * kS, n);
    if (big <= kTiny) return false;
    row_scale(i) = 1 / big;
  }
#if GIRDO_SOLVER_AVX2
  if (path == SolverPath::kAvx2 && SolverPathAvailable(path)) {
    EliminateAvx2(m, &row_scale(1), pivot_row, n);
    return true;
  }
#else
  (void)path;
#endif
  EliminateBaseline(m, &row_scale(1), pivot_row, n);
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
