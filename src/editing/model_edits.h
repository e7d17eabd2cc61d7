// The changes a user makes to the model, as plain operations on BeamModel: the
// tool windows call them, the undo stack of the desktop program restores the
// setups they leave (TakeSetup, PutSetup), and the core tests check both.
#pragma once

#include <cstdint>

#include "model/beam_model.h"

namespace girdo {

// The model as a setup file holds it: the six arrays, without the scales and
// the editing selections.
struct ModelSetup {
  Array1<std::int16_t, 1, kFreedoms> Bcond;
  Array1<double, 1, kElements> Bstiff;
  Array1<double, 1, kElements> Dload;
  Array2<double, 1, kNodes, 0, 1> Cload;
  Array1<std::int16_t, 1, kNodes> Hinge;
  Array1<double, 1, kNodes> Spring;

  bool operator==(const ModelSetup&) const = default;
};

ModelSetup TakeSetup(const BeamModel& m);
// Puts a setup into the model and sets the scale maxima from it, as a setup
// load does; the editing selections stay.
void PutSetup(BeamModel& m, const ModelSetup& s);

// What one node holds: deflection and rotation codes (0 free, 1 held), the
// hinge flag and the spring constant k L^3/EIo (0 for none).
struct NodeSupport {
  std::int16_t deflection = 0;
  std::int16_t rotation = 0;
  std::int16_t hinge = 0;
  double spring = 0;

  bool operator==(const NodeSupport&) const = default;
};
NodeSupport SupportAt(const BeamModel& m, int n);
// Replaces the supports, hinge and spring of node n (1..33).
void SetNodeSupport(BeamModel& m, int n, const NodeSupport& s);

// A value given to a run of elements: the rigidity ratio or the distributed load.
enum class RunQuantity { kRigidity, kDistributedLoad };
double& RunValue(BeamModel& m, RunQuantity q, int element);
// Gives elements from .. to - 1 the value v (1 <= from < to <= 33) and sets the
// scale of that strip. A rigidity must be above 0: any other value changes
// nothing, and the result is then false.
bool SetRunValue(BeamModel& m, RunQuantity q, int from, int to, double v);

// The concentrated force at node n: kind 0 the shear S L^2/EIo, kind 1 the
// moment M L/EIo. The scales of the concentrated loads follow.
void SetConcentratedLoad(BeamModel& m, int n, int kind, double v);

}  // namespace girdo
