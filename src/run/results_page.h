// The results as one page for export and print: the model sketch (loads,
// supports, hinges, springs and the rigidity strip), the deflection line with
// the support reactions, and the shear and moment diagrams, one above the
// other on one horizontal scale, the beam at full width. Each diagram has its
// title; the peaks, the reactions and the values at the supports are
// labelled, and no label covers another one or a curve's end (a label that
// finds no room is left out, the lesser ones first).
#pragma once

#include "model/session.h"
#include "platform/page.h"

namespace girdo {

// The page of the run whose results `s` holds, A4 landscape, in the language
// and with the moment sign of `s`. It draws from a copy of `s`, so it stays
// the page of this run. Not valid (Page::Valid() false) unless the last run's
// results stand (results.Solved).
Page ResultsPage(const Session& s);

// The page x (twips) of a place x along the beam (element lengths from node 1).
float ResultsPageX(double x);

}  // namespace girdo
