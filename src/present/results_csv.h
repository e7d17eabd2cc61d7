// The results as a CSV table for spreadsheets and scripts: one row per element
// end, with the position, the displacements, the end forces and the two stress
// levels of the results window, every number at full double precision with a
// decimal point.
#pragma once

#include <string>

#include "model/session.h"

namespace girdo {

// The header row of the table.
extern const char* const kResultsCsvHeader;

// The table of the last analysis (precondition: results.Solved, so that Gvec
// holds its displacements): the header and 64 rows, two per element, each
// ended by CR LF. Columns: element, node, x/L of the node, w/L, the rotation
// θ = -dw/dx, S L²/EIo, M L/EIo (with the signs of Girdo.dat), τmax/τY and
// σmax/σY. Raises RunTimeFailure where the element pass would.
std::string ResultsCsv(const Session& s);

}  // namespace girdo
