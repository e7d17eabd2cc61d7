// The result diagrams: deflection, shear and moment drawn on the three result
// areas and written, line for line, to Girdo-d.tex, Girdo-s.tex and Girdo-m.tex;
// Girdo-r.tex (the rigidity strip) is written first.
#pragma once

#include <filesystem>
#include <string>

#include "model/run_failures.h"
#include "model/solution.h"
#include "platform/canvas.h"

namespace girdo {

// The three result areas pctResults(0), (1) and (2).
struct ResultAreas {
  Canvas& deflection;
  Canvas& shear;
  Canvas& moment;
};

// Screen y (twips) of the extremes of the three diagrams: the deflection axis
// at 400 with 300 twips for the largest deflection, the shear and moment axes
// at 600 with 500 twips for the largest value.
struct ScreenExtents {
  float DispMinY, DispMaxY;
  float ShearMinY, ShearMaxY;
  float MomMinY, MomMaxY;
};
// With the moment plotted as `moment_sign` turns it.
ScreenExtents DiagramExtents(const Results& r, int moment_sign = 1);

// Draws the diagrams of `s` on the areas and writes the four picture files
// into the folder `dir`, in the language and with the moment sign of `view`.
// Returns false when the diagrams failed on a value (the failure path was
// taken: draw widths of the areas back to 1, `failures.value` says which
// value) or were not drawn because the solution's element pass stopped;
// `failure` then holds the technical account. Picture files that cannot be
// written are only recorded in `failures.files`: the diagrams are drawn all
// the same.
bool DrawResultDiagrams(const Solution& s, const ViewSettings& view,
                        const std::filesystem::path& dir, const ResultAreas& areas,
                        RunFailures& failures, std::string& failure);

// The same diagrams on the areas alone: no picture file is written (a case
// with settlements, which the classic files cannot hold).
bool DrawResultDiagramsOnScreen(const Solution& s, const ViewSettings& view,
                                const ResultAreas& areas, RunFailures& failures,
                                std::string& failure);

}  // namespace girdo
