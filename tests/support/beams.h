// The beams the tests share: the standard beams whose answers the tests know
// from beam theory, and one model for each way an analysis cannot go on. Each
// comes as a fresh model, or is set on a model in use (its selections stay),
// with the load scales computed as a setup load computes them.
#pragma once

#include "model/beam_model.h"

namespace girdo::test {

inline void Hold(BeamModel& m, int node, bool deflection, bool rotation) {
  m.Bcond(2 * node - 1) = deflection ? 1 : 0;
  m.Bcond(2 * node) = rotation ? 1 : 0;
}

inline void LoadAll(BeamModel& m, double q) {
  for (int e = 1; e <= kElements; ++e) m.Dload(e) = q;
}

// Simple supports at nodes 1 and 33 (one span of 32) under the uniform load q.
inline void SimplySupported(BeamModel& m, double q) {
  m.ResetModel();
  Hold(m, 1, true, false);
  Hold(m, kNodes, true, false);
  LoadAll(m, q);
  ComputeScaleMaxima(m);
}
inline BeamModel SimplySupported(double q = 0) {
  BeamModel m;
  SimplySupported(m, q);
  return m;
}

// Two equal spans of 16: simple supports at nodes 1, 17 and 33, the load q.
inline void TwoEqualSpans(BeamModel& m, double q) {
  SimplySupported(m, q);
  Hold(m, 17, true, false);
}
inline BeamModel TwoEqualSpans(double q = 0) {
  BeamModel m;
  TwoEqualSpans(m, q);
  return m;
}

// Fixed at node 1, free at node 33 (span 32), the force S L²/EIo at the tip.
inline BeamModel Cantilever(double tip_force = 0) {
  BeamModel m;
  Hold(m, 1, true, true);
  m.Cload(kNodes, 0) = tip_force;
  ComputeScaleMaxima(m);
  return m;
}

// The models an analysis refuses, one for each way:
// nothing held and no spring, a load on element 3;
inline BeamModel Unsupported() {
  BeamModel m;
  m.Dload(3) = 1;
  ComputeScaleMaxima(m);
  return m;
}
// simply supported with a hinge at node 1: the rotation there is free;
inline BeamModel HingeAtSupport() {
  BeamModel m = SimplySupported();
  m.Hinge(1) = 1;
  return m;
}
// simply supported with a hinge at midspan under q = 1: the halves fold;
inline BeamModel FoldingAtMidspan() {
  BeamModel m = SimplySupported(1);
  m.Hinge(17) = 1;
  return m;
}
// one spring at node 9 and a force at node 20: the beam turns about node 9;
inline BeamModel OneSpring() {
  BeamModel m;
  m.Spring(9) = 5;
  m.Cload(20, 0) = 1;
  ComputeScaleMaxima(m);
  return m;
}
// fixed at both ends, element 7 with the rigidity 0 (and the load `q` on
// it): a value fails after the solve.
inline BeamModel ZeroRigidity(double q = 1) {
  BeamModel m;
  Hold(m, 1, true, true);
  Hold(m, kNodes, true, true);
  m.Bstiff(7) = 0;
  m.Dload(7) = q;
  ComputeScaleMaxima(m);
  return m;
}

}  // namespace girdo::test
