// `girdo moving-load`: the envelopes of a vehicle crossing the beam of a
// setup file or a project, as text, JSON, CSV or an SVG picture, without a
// display.
#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "model/moving_load.h"

namespace girdo {

// Runs `girdo moving-load` with the arguments after the words "moving-load".
// The exit codes are those of `girdo influence`.
int RunMovingLoadCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);

// The envelopes as a JSON value: `vehicle` (as a project file holds it),
// `envelope` (33 node objects) and `peaks` (the moment anywhere). Also the
// part of a project's results under `vehicles.NAME`.
nlohmann::ordered_json MovingLoadJsonValue(const MovingLoadEnvelope& env);

extern const char* const kMovingLoadUsage;

}  // namespace girdo
