// The results as one page for export and print, drawn like an engineering
// sheet: a frame with a title block (the model, its file, when it was
// analysed, the program, the units or what the non-dimensional values mean,
// the sign rules in one line); the model as an engineering sketch (loads with
// their values, supports, springs, hinges, the node numbers, the rigidity
// strip); the deflection line with the support reactions, and the shear and
// moment diagrams, one above the other on one horizontal scale, the beam at
// full width, each labelled span by span (see present/result_bands.h). No
// label touches a curve, another label or the frame; a label that finds no
// room is left out, the lesser ones first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/solution.h"
#include "model/units.h"
#include "platform/page.h"
#include "present/page_drawing.h"

namespace girdo {

// What the page says besides the solution.
struct PageHeading {
  std::string name;      // the model's name; empty: the file's name without its folder
  std::string file;      // the setup file as the user knows it; empty: not saved
  std::string analysed;  // when the solution was made (AnalysisTimeText); empty: not known
  Units units;           // the labels in these units when they are set
};

// The page of a solution, A4 landscape, in the language and with the moment
// sign of `view`. It keeps the solution, so it stays the page of this
// solution. Not valid (Page::Valid() false) without a complete solution.
Page ResultsPage(std::shared_ptr<const Solution> s, const ViewSettings& view,
                 const PageHeading& heading);

// Draws the page on `c` and says what became of each label (for tests, and
// for the web page). Nothing is drawn without a complete solution.
std::vector<LabelReport> DrawResultsPage(Canvas& c, const Solution& s, const ViewSettings& view,
                                         const PageHeading& heading);

// The three diagram bands of the page one by one, each from its own top:
// the same drawing, at the same scale and with the same labels, as on the
// page. Invalid pages without a complete solution.
std::array<Page, 3> ResultsPageBands(std::shared_ptr<const Solution> s, const ViewSettings& view,
                                     const Units& units);

// The page x (twips) of a place x along the beam (element lengths from node 1).
float ResultsPageX(double x);

// The time of an analysis as the page says it, in local time with its offset
// from UTC: "2025-03-14 09:26 UTC+01:00".
std::string AnalysisTimeText(std::int64_t seconds_since_1970);

// The time now (seconds since 1970), or SOURCE_DATE_EPOCH when that is set
// to a number, so that a page can be made again the same.
std::int64_t AnalysisClock();

}  // namespace girdo
