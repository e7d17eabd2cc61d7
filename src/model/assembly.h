// The global system of the beam: the stiffness matrix Gstiff assembled from
// the element matrices, rigidities and springs, the constraints of the held
// freedoms, and the load vector Gvec of the distributed and concentrated loads.
#pragma once

#include "model/session.h"

namespace girdo {

void AssembleStiffness(Session& s);
// A held freedom's row and column become those of the unit matrix.
void ApplyConstraints(Session& s);
// The same on a work system of their own (influence lines), for a model.
void AssembleStiffness(const BeamModel& m, Analysis& a);
void ApplyConstraints(const BeamModel& m, Analysis& a);
void BuildLoadVector(Session& s);

}  // namespace girdo
