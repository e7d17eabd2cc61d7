// The results as one page for export and print: the model sketch (loads,
// supports, hinges, springs and the rigidity strip), the deflection line with
// the support reactions, and the shear and moment diagrams, one above the
// other on one horizontal scale, the beam at full width. Each diagram has its
// title; the peaks, the reactions and the values at the supports are
// labelled, and no label covers another one or a curve's end (a label that
// finds no room is left out, the lesser ones first).
#pragma once

#include <memory>

#include "model/solution.h"
#include "platform/page.h"

namespace girdo {

// The page of a solution, A4 landscape, in the language and with the moment
// sign of `view`. It keeps the solution, so it stays the page of this
// solution. Not valid (Page::Valid() false) without a complete solution.
Page ResultsPage(std::shared_ptr<const Solution> s, const ViewSettings& view);

// The page x (twips) of a place x along the beam (element lengths from node 1).
float ResultsPageX(double x);

}  // namespace girdo
