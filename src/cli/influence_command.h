// `girdo influence`: the influence line of one quantity at one node of a setup
// file's beam, as text, CSV or an SVG picture, without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace girdo {

// Runs `girdo influence` with the arguments after the word "influence". The
// exit codes are those of `girdo analyse` (AnalyseExit).
int RunInfluenceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kInfluenceUsage;

}  // namespace girdo
