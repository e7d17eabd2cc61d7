// Crout LU decomposition with implicit row scaling and partial pivoting, and the
// forward and back substitution, on a dense n x n system in place. Cost of the
// order n^3/3 multiply-adds for the decomposition, n^2 for the substitution.
#pragma once

#include <cstdint>

#include "model/beam_model.h"
#include "platform/index_array.h"

namespace girdo {

using Matrix66 = Array2<double, 1, kFreedoms, 1, kFreedoms>;
using Vector66 = Array1<double, 1, kFreedoms>;
using PivotVector = Array1<std::int16_t, 1, kFreedoms>;

// Returns false (and leaves `a` unchanged) when a row's largest absolute entry is
// 1e-20 or less; the caller then shows the failure message. An exactly zero pivot
// after elimination is replaced by 1e-20. Works on the leading n x n block.
bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n);

// The decomposition's instances: two-lane vectors everywhere, four-lane ones
// (AVX2) on x86-64 processors that have them. LuDecompose above takes the
// widest the processor has; all give the same bits. For tests and benchmarks:
enum class SolverPath { kBaseline, kAvx2 };
bool SolverPathAvailable(SolverPath path);
// LuDecompose on the given instance (the baseline when it is not available).
bool LuDecompose(Matrix66& a, Vector66& row_scale, PivotVector& pivot_row, int n, SolverPath path);

// Overwrites b with the solution of the decomposed system.
void LuSubstitute(const Matrix66& a, Vector66& b, const PivotVector& pivot_row, int n);

}  // namespace girdo
