// Element results: end displacements and forces of every element, the extremes
// that scale the diagrams, and the stress levels at both element ends. The same
// pass writes the results file Girdo.dat and the results window text.
#pragma once

#include "model/session.h"

namespace girdo {

// Work values of element e, shared with the diagrams: the end displacements
// (after the hinge correction), the scaled stiffness and the end forces.
struct ElementWork {
  Array1<double, 1, 4> ElemDisp;
  Array2<double, 1, 4, 1, 4> ElemStiff;
  Array1<double, 1, 4> ElemForce;
};

// Forms the work values of element e from Gvec. Raises RunTimeFailure on a
// division by a zero rigidity or a non-finite value.
void FormElementWork(const Session& s, int e, ElementWork& w);

// Returns false when the failure path was taken (after showing it).
bool ComputeElementResults(Session& s, AnalysisView& view);

}  // namespace girdo
