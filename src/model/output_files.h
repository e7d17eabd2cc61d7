// The files an analysis run writes into its output folder: each one's name
// and its role, in one table. The run, the usage text of `girdo analyse`,
// the page's downloads and the tests read the names from here.
#pragma once

#include <array>
#include <filesystem>

namespace girdo {

enum class OutputFile {
  kResults,     // the input and the results, element by element
  kRigidity,    // LaTeX picture of the rigidity strip
  kDeflection,  // LaTeX picture of the deflection line with the support sketch
  kShear,       // LaTeX picture of the shear force diagram
  kMoment,      // LaTeX picture of the bending moment diagram
  kSetupCopy,   // the automatic copy of the setup
};

struct OutputFileEntry {
  OutputFile file;
  const char* name;  // the file's name in the output folder
  const char* role;  // what it holds, for a listing ("results, element by element")
};

// The six, in the order a listing shows them (the results file first, the
// setup copy last).
const std::array<OutputFileEntry, 6>& OutputFiles();

const char* OutputFileName(OutputFile f);

// The file's path in the folder `dir`.
std::filesystem::path OutputPath(const std::filesystem::path& dir, OutputFile f);

}  // namespace girdo
