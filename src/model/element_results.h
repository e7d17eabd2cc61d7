// Element results: end displacements and forces of every element, the extremes
// that scale the diagrams, and the stress levels at both element ends. The same
// pass writes the results file Girdo.dat and the results window text.
#pragma once

#include <string>

#include "model/run_failures.h"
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
// division by a zero rigidity or a non-finite value; `at`, when given, holds
// the quantity being formed when that happens.
void FormElementWork(const Session& s, int e, ElementWork& w, FailurePlace* at = nullptr);

// What the element pass hands on besides the results themselves.
struct ElementPassReport {
  bool ok = false;
  // The results window text, formed while ResultsOpen.
  std::string results_text;
  // When the pass failed on a value: the technical account.
  std::string failure;
};

// The pass over the elements. When it fails on a value, `ok` is false, Solved
// is false and `failures.value` says which value; the caller then takes the
// failure path. A results file that cannot be written is only recorded in
// `failures.files`: the pass goes on and the results stand.
ElementPassReport ComputeElementResults(Session& s, RunFailures& failures);

// The value failure behind a failed check at `at`: the rigidity of the element
// when that is 0 or negative, else the quantity as placed.
ValueFailure TraceValueFailure(const BeamModel& m, const FailurePlace& at);

// The first input value of the results file's header that does not fit single
// precision (rigidity ratios and distributed loads element by element, then
// the concentrated loads and springs node by node).
ValueFailure TraceHeaderValue(const BeamModel& m);

}  // namespace girdo
