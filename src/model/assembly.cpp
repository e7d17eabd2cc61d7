// Assembly of the global system (see assembly.h).
#include "model/assembly.h"

#include "model/solution.h"

namespace girdo {

// Builds the 66-freedom system that the solver works on. Assembly clears the matrix first, so the
// constraints must come after it; the load vector does not read the global matrix and zeroes the
// held freedoms itself. The Analysis overloads run the same code on that struct's own matrix and
// vector.
void AssembleStiffness(const BeamModel& m, const ElementMatrices& mats, Matrix66& g) {
  g.Fill(0);
  for (int e = 1; e <= kElements; ++e) {
    const auto& k = m.Hinge(e) != 0 ? mats.EstiffH : mats.Estiff;
    for (int r = 1; r <= 4; ++r) {
      for (int c = 1; c <= 4; ++c) g(2 * e - 2 + r, 2 * e - 2 + c) += k(r, c) * m.Bstiff(e);
    }
  }
  for (int n = 1; n <= kNodes; ++n) g(2 * n - 1, 2 * n - 1) += m.Spring(n);
}

void ApplyConstraints(const BeamModel& m, Matrix66& g) {
  for (int i = 1; i <= kFreedoms; ++i) {
    if (m.Bcond(i) == 0) continue;
    for (int j = 1; j <= kFreedoms; ++j) {
      g(i, j) = 0;
      g(j, i) = 0;
    }
    g(i, i) = 1;
  }
}

void BuildLoadVector(const BeamModel& m, const ElementMatrices& mats, Vector66& v) {
  const auto& k = mats.Estiff;
  // Only node 1 is cleared: each element assigns its end node's entries before the next element
  // adds to them, so e must ascend.
  v(1) = 0;
  v(2) = 0;
  for (int e = 1; e <= kElements; ++e) {
    const int a = 2 * e - 1;
    const double q = m.Dload(e);
    if (m.Hinge(e) == 0) {
      v(a) += q / 2;
      v(a + 1) -= q / 12;
      v(a + 2) = q / 2;
      v(a + 3) = q / 12;
    } else {
      // The released moment is condensed out: q = 24 gives 9, 15 and 3 instead of 12, 12 and 2.
      v(a) += q / 2 + (q / 12) * k(2, 1) / k(2, 2);
      v(a + 2) = q / 2 + (q / 12) * k(2, 3) / k(2, 2);
      v(a + 3) = q / 12 + (q / 12) * k(2, 4) / k(2, 2);
    }
  }
  for (int n = 1; n <= kNodes; ++n) {
    v(2 * n - 1) += m.Cload(n, 0);
    v(2 * n) += m.Cload(n, 1);
  }
  // This comes last, because a unit row would turn a load left here into a displacement.
  for (int i = 1; i <= kFreedoms; ++i) {
    if (m.Bcond(i) != 0) v(i) = 0;
  }
}

Analysis::Analysis() : mats(UnitElementMatrices()) {}

void AssembleStiffness(const BeamModel& m, Analysis& a) { AssembleStiffness(m, a.mats, a.Gstiff); }

void ApplyConstraints(const BeamModel& m, Analysis& a) { ApplyConstraints(m, a.Gstiff); }

void BuildLoadVector(const BeamModel& m, Analysis& a) { BuildLoadVector(m, a.mats, a.Gvec); }

}  // namespace girdo
