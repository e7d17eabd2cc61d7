// The result diagrams: deflection, shear and moment drawn on the three result
// areas and written, line for line, to Girdo-d.tex, Girdo-s.tex and Girdo-m.tex;
// Girdo-r.tex (the rigidity strip) is written first.
#pragma once

#include <string>

#include "model/run_failures.h"
#include "model/session.h"
#include "platform/canvas.h"

namespace girdo {

// The three result areas pctResults(0), (1) and (2).
struct ResultAreas {
  Canvas& deflection;
  Canvas& shear;
  Canvas& moment;
};

// Returns false when the diagrams failed on a value (the failure path was
// taken: draw widths of the areas back to 1, `failures.value` says which
// value) or were not drawn because the element results of this run failed;
// `failure` then holds the technical account. Picture files that cannot be
// written are only recorded in `failures.files`: the diagrams are drawn all
// the same.
bool DrawResultDiagrams(const Session& s, const ResultAreas& areas, RunFailures& failures,
                        std::string& failure);

}  // namespace girdo
