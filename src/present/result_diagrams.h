// The result diagrams: deflection, shear and moment drawn on the three result
// areas and written, line for line, to Girdo-d.tex, Girdo-s.tex and Girdo-m.tex;
// Girdo-r.tex (the rigidity strip) is written first.
#pragma once

#include "model/session.h"

namespace girdo {

// Returns false when the failure path was taken (after showing it).
bool DrawResultDiagrams(Session& s, AnalysisView& view);

}  // namespace girdo
