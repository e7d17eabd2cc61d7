// The support sketch: supports, springs, hinges, concentrated forces and
// moments and distributed loads drawn with structural symbols about the axis of
// the deflection area, each screen line written at once as its picture command.
#pragma once

#include <cstdint>
#include <filesystem>

#include "model/beam_model.h"
#include "platform/canvas.h"
#include "present/picture_writer.h"
#include "present/screen_geometry.h"

namespace girdo {

// Draws the sketch of `m` on `area` (already cleared, axis drawn from
// (240, 400) to (6640, 400)) with its current draw width, and writes it to
// `out`, ending with the separator block (its comment in the language `lang`).
// Raises RunTimeFailure when a value fails (for instance a load scale of 0
// while a load of that kind is set) or `out` cannot be written.
void SupportSketch(const BeamModel& m, std::int16_t lang, Canvas& area, PictureWriter& out);

// The right-click on the deflection area: clears it, draws the axis and the
// sketch alone. The picture commands go to a scratch file `dir`/temp.txt,
// which is deleted afterwards, as is a file left at that name; when it cannot
// be created or written the sketch is drawn all the same and the commands are
// thrown away. Returns false when the sketch itself failed part way (the area
// then shows what was drawn).
bool ShowSupportSketch(const BeamModel& m, std::int16_t lang, const std::filesystem::path& dir,
                       Canvas& area);

}  // namespace girdo
