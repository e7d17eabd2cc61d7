// The result diagrams: deflection, shear and moment drawn on the three result
// areas and written, line for line, to Girdo-d.tex, Girdo-s.tex and Girdo-m.tex;
// Girdo-r.tex (the rigidity strip) is written first.
#pragma once

#include "model/run_failures.h"
#include "model/session.h"

namespace girdo {

// Returns false when the diagrams failed on a value (the failure path was
// taken: draw widths back to 1, `failures.value` says which value) or were not
// drawn because the element results of this run failed. Picture files that
// cannot be written are only recorded in `failures.files`: the diagrams are
// drawn all the same.
bool DrawResultDiagrams(Session& s, AnalysisView& view, RunFailures& failures);

}  // namespace girdo
