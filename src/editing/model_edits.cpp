// The model operations of the tool windows and the undo stack (see model_edits.h).
#include "editing/model_edits.h"

namespace girdo {

// Copies the support, stiffness and load arrays between BeamModel and ModelSetup and edits them by
// node or element. Changes to loads or rigidities recompute the scale maxima they affect;
// SetNodeSupport and the reference that RunValue returns leave the maxima alone.
ModelSetup TakeSetup(const BeamModel& m) {
  return ModelSetup{m.Bcond, m.Bstiff, m.Dload, m.Cload, m.Hinge, m.Spring};
}

void PutSetup(BeamModel& m, const ModelSetup& s) {
  m.Bcond = s.Bcond;
  m.Bstiff = s.Bstiff;
  m.Dload = s.Dload;
  m.Cload = s.Cload;
  m.Hinge = s.Hinge;
  m.Spring = s.Spring;
  ComputeScaleMaxima(m);
}

// Node n owns freedoms 2n - 1 (deflection) and 2n (rotation): node 17 reads Bcond 33 and 34.
NodeSupport SupportAt(const BeamModel& m, int n) {
  return NodeSupport{m.Bcond(2 * n - 1), m.Bcond(2 * n), m.Hinge(n), m.Spring(n)};
}

void SetNodeSupport(BeamModel& m, int n, const NodeSupport& s) {
  m.Bcond(2 * n - 1) = s.deflection;
  m.Bcond(2 * n) = s.rotation;
  m.Hinge(n) = s.hinge;
  m.Spring(n) = s.spring;
}

double& RunValue(BeamModel& m, RunQuantity q, int element) {
  return q == RunQuantity::kRigidity ? m.Bstiff(element) : m.Dload(element);
}

bool SetRunValue(BeamModel& m, RunQuantity q, int from, int to, double v) {
  // Written as !(v > 0) so that NaN is refused too.
  if (q == RunQuantity::kRigidity && !(v > 0)) return false;
  for (int e = from; e <= to - 1; ++e) RunValue(m, q, e) = v;
  if (q == RunQuantity::kRigidity) {
    ComputeStiffMax(m);
  } else {
    ComputeDloadMax(m);
  }
  return true;
}

void SetConcentratedLoad(BeamModel& m, int n, int kind, double v) {
  m.Cload(n, kind) = v;
  ComputeCloadMaxima(m);
}

}  // namespace girdo
