// The results as a CSV table for spreadsheets and scripts: one row per element
// end, with the position, the displacements, the end forces and the two stress
// levels of the results window, every number at full double precision with a
// decimal point.
#pragma once

#include <string>

#include "model/result_summary.h"
#include "model/solution.h"

namespace girdo {

// The header row of the table.
extern const char* const kResultsCsvHeader;

// The table of a complete solution: the header and 64 rows, two per element,
// each ended by CR LF. Columns: element, node, x/L of the node, w/L, the
// rotation θ = -dw/dx, S L²/EIo, M L/EIo (with the signs of the results
// file), τmax/τY and σmax/σY. Empty for a solution that is not complete.
std::string ResultsCsv(const Solution& s);

// The header row of the reactions.
extern const char* const kReactionsCsvHeader;

// The table of ResultsCsv, an empty line, then the support reactions of
// `summary`: the header and one row per supported node (node, x/L, force
// S L²/EIo upward, moment M L/EIo clockwise), each ended by CR LF.
std::string ResultsCsvWithReactions(const Solution& s, const ResultSummary& summary);

}  // namespace girdo
