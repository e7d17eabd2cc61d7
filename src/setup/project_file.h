// Project files (NAME.girdo): a project (model/project.h) as JSON text. The
// schema is data/girdo-project.schema.json; the README's "Project files"
// tells what each key means.
//
// Reading checks everything before it gives a project: a file that is not
// JSON, a key that the place does not know (or one given twice), a value of
// the wrong type, a number that is not finite, a node outside 1 to 33, an
// element range out of order or out of the beam, a support, spring or hinge
// given twice, and what CheckProject refuses (two cases with one name, a
// settlement where the deflection is not held, a combination that names a
// missing case, ...). The problem names its key as a path,
// `cases[1].forces[0].node`, and says what is wrong.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "model/project.h"

namespace girdo {

// The file format's name and the version this program reads and writes.
inline constexpr const char* kProjectFormat = "girdo-project";
inline constexpr int kProjectVersion = 1;

// The largest project file read.
inline constexpr std::uintmax_t kLargestProjectFile = 16u * 1024u * 1024u;

// Parses project text. On success returns the project; otherwise nothing,
// with the problem in `problem` (its path empty for a text that is not JSON,
// whose problem then gives the line and column).
std::optional<Project> ReadProjectText(const std::string& text, ProjectProblem& problem);

// Reads a project file: a regular file of at most kLargestProjectFile bytes.
// A file that cannot be read gives a problem without a path.
std::optional<Project> ReadProjectFile(const std::filesystem::path& path, ProjectProblem& problem);

// The text of a project file, indented, each short list or object on one
// line, every number with the digits that give back its double. Loads are
// written per run of elements with one value, supports, springs and hinges by
// node; a factor as one number when both factors are equal, as
// [unfavourable] when the favourable one is the default, else as
// [unfavourable, favourable]. Reading it gives the same project.
std::string ProjectText(const Project& p);

// Writes the project file, replaced whole after its data has reached the
// disk. A project that CheckProject refuses is not written: its problem is
// returned. Raises RunTimeFailure when the file cannot be written.
std::optional<ProjectProblem> WriteProjectFile(const Project& p, const std::filesystem::path& path);

// Whether a file name is a project's (it ends in ".girdo", in any case).
bool IsProjectFileName(const std::filesystem::path& path);

}  // namespace girdo
