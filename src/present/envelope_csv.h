// The envelopes of a project's combinations as a CSV table for spreadsheets
// and scripts (`girdo analyse PROJECT.girdo --csv`): one row per combination
// and node with the largest and smallest values there, then, after an empty
// line, one row per combination and quantity with the peaks anywhere along
// the beam and their places. Every number at full double precision with a
// decimal point; a cell is empty where the node has no such value (the shear
// left of node 1, a reaction at a free node).
#pragma once

#include <string>
#include <vector>

#include "model/envelope.h"

namespace girdo {

extern const char* const kEnvelopeCsvHeader;
extern const char* const kEnvelopePeaksCsvHeader;

// The tables of the given envelopes, each line ended by CR LF.
std::string EnvelopeCsv(const std::vector<const CombinationEnvelope*>& envelopes);

}  // namespace girdo
