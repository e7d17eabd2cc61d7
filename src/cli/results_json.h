// The whole result of a run as JSON, for scripts (`girdo analyse --json`). The
// schema is described in the README ("Results as JSON").
#pragma once

#include <string>

#include "model/result_summary.h"
#include "model/solution.h"
#include "model/units.h"

namespace girdo {

// The JSON text (indented, ending in a line end) of a complete solution `s`;
// `summary` is SummariseResults(s).
std::string ResultsJson(const Solution& s, const ResultSummary& summary, const Units& units);

}  // namespace girdo
