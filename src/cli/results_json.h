// The whole result of a run as JSON, for scripts (`girdo analyse --json`). The
// schema is described in the README ("Results as JSON").
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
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

// The same as a JSON value, for a larger document (a project's cases).
nlohmann::ordered_json ResultsJsonValue(const Solution& s, const ResultSummary& summary,
                                        const Units& units, std::int16_t lang = 1);

// What both documents share: the head (`program`, `version`, `units`: the
// units object, or null when `units` is not set) and a value with units
// ({"value", "x"} and its `dimensional` twin).
nlohmann::ordered_json ResultsJsonHead(const Units& units);
nlohmann::ordered_json PeakPlaceJson(double value, double x, Dimension d, const Units* u);

}  // namespace girdo
