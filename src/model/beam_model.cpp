// Beam model reset, scale maxima and the element matrices.
#include "model/beam_model.h"

#include <cmath>

namespace girdo {

// Resets and compares the beam's input data, tests it for support, and derives from it the drawing
// scales and the two unit element matrices. The scales are stored copies that do not follow later
// edits, so the matching Compute function has to run again after a change. The four
// largest-magnitude functions share one scan and differ only in the value they hand it.
void BeamModel::ResetModel() {
  for (int n = 1; n <= kNodes; ++n) {
    Cload(n, 0) = 0;
    Cload(n, 1) = 0;
    Hinge(n) = 0;
    Spring(n) = 0;
  }
  for (int e = 1; e <= kElements; ++e) {
    Bstiff(e) = 1.0;
    Dload(e) = 0;
  }
  Bcond.Fill(0);
  StiffMax = 1.0;
}

bool BeamModel::SameSetup(const BeamModel& o) const {
  return Bcond == o.Bcond && Bstiff == o.Bstiff && Dload == o.Dload && Cload == o.Cload &&
         Hinge == o.Hinge && Spring == o.Spring;
}

bool HasSupport(const BeamModel& m) {
  for (int i = 1; i <= kFreedoms; ++i) {
    if (m.Bcond(i) != 0) return true;
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (m.Spring(n) != 0) return true;
  }
  return false;
}

namespace {

template <typename Value>
double LargestMagnitude(int count, Value value) {
  double top = 0;
  for (int i = 1; i <= count; ++i) {
    // A comparison with NaN is false, which is how such values are skipped without a test of their
    // own.
    if (std::fabs(value(i)) > top) top = std::fabs(value(i));
  }
  return top;
}

}  // namespace

double LargestRigidity(const BeamModel& m) {
  return LargestMagnitude(kElements, [&m](int e) { return m.Bstiff(e); });
}
double LargestDistLoad(const BeamModel& m) {
  return LargestMagnitude(kElements, [&m](int e) { return m.Dload(e); });
}
double LargestConcShear(const BeamModel& m) {
  return LargestMagnitude(kNodes, [&m](int n) { return m.Cload(n, 0); });
}
double LargestConcMoment(const BeamModel& m) {
  return LargestMagnitude(kNodes, [&m](int n) { return m.Cload(n, 1); });
}

void ComputeStiffMax(BeamModel& m) { m.StiffMax = LargestRigidity(m); }
void ComputeDloadMax(BeamModel& m) { m.DloadMax = static_cast<float>(LargestDistLoad(m)); }
void ComputeCloadMaxima(BeamModel& m) {
  m.CshearMax = static_cast<float>(LargestConcShear(m));
  m.CmomMax = static_cast<float>(LargestConcMoment(m));
}

void ComputeScaleMaxima(BeamModel& m) {
  ComputeCloadMaxima(m);
  ComputeDloadMax(m);
  ComputeStiffMax(m);
}

void BuildElementMatrices(ElementMatrices& m) {
  auto& k = m.Estiff;
  k(1, 1) = 12;
  k(2, 1) = -6;
  k(2, 2) = 4;
  k(3, 1) = -12;
  k(3, 2) = 6;
  k(3, 3) = 12;
  k(4, 1) = -6;
  k(4, 2) = 2;
  k(4, 3) = 6;
  k(4, 4) = 4;
  // The condensation below reads both triangles, so the mirroring must come first; a changed
  // coefficient belongs in the lower triangle only.
  for (int r = 1; r <= 4; ++r) {
    for (int c = r + 1; c <= 4; ++c) k(r, c) = k(c, r);
  }
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) {
      // For example, entry (1, 1) becomes 12 - (-6)(-6) / 4 = 3.
      if (r != 2 && c != 2) m.EstiffH(r, c) = k(r, c) - k(r, 2) * k(2, c) / k(2, 2);
    }
  }
  // With these zeros a hinged element adds no stiffness to its start node's rotation.
  for (int i = 1; i <= 4; ++i) {
    m.EstiffH(2, i) = 0;
    m.EstiffH(i, 2) = 0;
  }
}

}  // namespace girdo
