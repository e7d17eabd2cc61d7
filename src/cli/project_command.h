// The commands on project files: `girdo analyse PROJECT.girdo ...` (the
// analysis of every case and the envelope of every combination) and
// `girdo convert SETUP.gdo PROJECT.girdo` (a setup file as a one-case
// project).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/units.h"

namespace girdo {

// What `girdo analyse` read from its arguments for a project file.
struct ProjectRequest {
  std::string file;
  std::optional<std::filesystem::path> out_dir;  // --out
  std::int16_t lang = 1;
  std::int16_t moment_sign = 1;
  bool summary = false;
  std::string json_target, pdf_target, svg_target, png_target, csv_target;
  int png_width = 0;
  Units units;                                  // `set` when --length and --ei were given
  std::optional<std::string> case_name;         // --case
  std::optional<std::string> combination_name;  // --combination
};

// Analyses a project file as the request asks. Exit codes as `girdo analyse`
// (AnalyseExit): 0 analysed; 1 the structure is a mechanism or cannot be
// solved, a value too large, a file not written, or the folder of --case not
// locked (another run writing there past --wait: see WaitForLocksSaying); 2
// bad usage or a project file that cannot be read (the message names the key
// and the problem); 3 the structure has no support. A failure before the
// results writes nothing.
int RunProjectAnalysis(const ProjectRequest& request, std::ostream& out, std::ostream& err);

// Runs `girdo convert` with the arguments after the word "convert".
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kConvertUsage;

// The name of the one case of a converted setup file.
inline constexpr const char* kConvertedCaseName = "loads";

}  // namespace girdo
