// The whole result of a run as JSON, for scripts (`girdo analyse --json`). The
// schema is described in the README ("Results as JSON").
#pragma once

#include <string>

#include "model/result_summary.h"
#include "model/session.h"
#include "model/units.h"

namespace girdo {

// The JSON text (indented, ending in a line end) of the run whose results `s`
// holds; `summary` is SummariseResults(s).
std::string ResultsJson(const Session& s, const ResultSummary& summary, const Units& units);

}  // namespace girdo
