// The results of a project as JSON (`girdo analyse PROJECT.girdo --json`). The
// schema is described in the README ("Results of a project as JSON").
#pragma once

#include <string>

#include "model/envelope.h"
#include "model/project.h"
#include "model/units.h"

namespace girdo {

// The JSON text (indented, ending in a line end) of a project's results
// without failure: each case as `girdo analyse --json` gives a setup file's
// results, under `cases.NAME`, and each combination's envelope at the nodes
// and its peaks under `combinations.NAME`.
std::string ProjectResultsJson(const Project& p, const ProjectResults& r, const Units& units);

}  // namespace girdo
