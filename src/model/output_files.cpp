// The table of output files (see output_files.h).
#include "model/output_files.h"

namespace girdo {

// Ties each output file's enum value to its name and role in a single table, built at the first
// call and handed out by reference after that. The name of a file is found by scanning the table,
// and its path is that name joined to the given folder.
const std::array<OutputFileEntry, 6>& OutputFiles() {
  static const std::array<OutputFileEntry, 6> files = {{
      {OutputFile::kResults, "Girdo.dat", "the input and the results, element by element"},
      {OutputFile::kRigidity, "Girdo-r.tex", "LaTeX picture of the rigidity ratios"},
      {OutputFile::kDeflection, "Girdo-d.tex",
       "LaTeX picture of the deflection line with the supports and loads"},
      {OutputFile::kShear, "Girdo-s.tex", "LaTeX picture of the shear force diagram"},
      {OutputFile::kMoment, "Girdo-m.tex", "LaTeX picture of the bending moment diagram"},
      {OutputFile::kSetupCopy, "Girdo.gdo", "a copy of the setup"},
  }};
  return files;
}

const char* OutputFileName(OutputFile f) {
  for (const OutputFileEntry& e : OutputFiles()) {
    if (e.file == f) return e.name;
  }
  // Reached only by a value that has no row in the table.
  return "";
}

std::filesystem::path OutputPath(const std::filesystem::path& dir, OutputFile f) {
  return dir / OutputFileName(f);
}

}  // namespace girdo
