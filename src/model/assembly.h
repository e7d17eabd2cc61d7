// The global system of the beam: the stiffness matrix assembled from the
// element matrices, rigidities and springs, the constraints of the held
// freedoms, and the load vector of the distributed and concentrated loads.
#pragma once

#include "model/beam_model.h"
#include "model/solver.h"

namespace girdo {

void AssembleStiffness(const BeamModel& m, const ElementMatrices& mats, Matrix66& g);
// A held freedom's row and column become those of the unit matrix.
void ApplyConstraints(const BeamModel& m, Matrix66& g);
// The consistent nodal loads of the distributed loads plus the concentrated
// loads; 0 at the held freedoms.
void BuildLoadVector(const BeamModel& m, const ElementMatrices& mats, Vector66& v);

// A work system of its own: the element matrices, the stiffness (after a
// solve its LU factors) and the load vector (after a solve the displacements).
struct Analysis {
  ElementMatrices mats;
  Matrix66 Gstiff;
  Vector66 Gvec;
  Analysis();
};
void AssembleStiffness(const BeamModel& m, Analysis& a);
void ApplyConstraints(const BeamModel& m, Analysis& a);
void BuildLoadVector(const BeamModel& m, Analysis& a);

}  // namespace girdo
