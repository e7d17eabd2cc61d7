// The rigidity strip Girdo-r.tex: the rigidity ratio of every element as a
// stepped outline over a base line, one label per run of equal rigidity, with
// the horizontal scale of the result diagrams. Nothing is drawn on screen.
#pragma once

#include <vector>

#include "model/run_failures.h"
#include "model/session.h"

namespace girdo {

// Writes AppDir/Girdo-r.tex from Bstiff and StiffMax. Has no failure path of
// its own: a file that cannot be written or a zero StiffMax raises
// RunTimeFailure (the file is closed on the way out). With `files`, a file
// that cannot be written is added there instead; with `at`, the element whose
// value is being formed is kept there.
void RigidityExport(const Session& s, std::vector<FileFailure>* files = nullptr,
                    FailurePlace* at = nullptr);

}  // namespace girdo
