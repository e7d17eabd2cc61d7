// The whole result of a run as JSON, for scripts (`girdo analyse --json`). The
// schema is described in the README ("Results as JSON").
#pragma once

#include <cstdint>
#include <string>

#include "model/result_summary.h"
#include "model/solution.h"
#include "model/units.h"

namespace girdo {

// The JSON text (indented, ending in a line end) of a complete solution `s`;
// `summary` is SummariseResults(s). The likely cause of a result that fails
// its check is named in the language `lang`.
std::string ResultsJson(const Solution& s, const ResultSummary& summary, const Units& units,
                        std::int16_t lang = 1);

}  // namespace girdo
