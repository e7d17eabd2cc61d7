// The rigidity strip Girdo-r.tex: the rigidity ratio of every element as a
// stepped outline over a base line, one label per run of equal rigidity, with
// the horizontal scale of the result diagrams. Nothing is drawn on screen.
#pragma once

#include <filesystem>
#include <vector>

#include "model/beam_model.h"
#include "model/run_failures.h"

namespace girdo {

// Writes Girdo-r.tex into the folder `dir` from Bstiff and StiffMax. Has no
// failure path of its own: a file that cannot be written or a zero StiffMax
// raises RunTimeFailure (the file is closed on the way out). With `files`, a
// file that cannot be written is added there instead; with `at`, the element
// whose value is being formed is kept there.
void RigidityExport(const BeamModel& m, const std::filesystem::path& dir,
                    std::vector<FileFailure>* files = nullptr, FailurePlace* at = nullptr);

}  // namespace girdo
