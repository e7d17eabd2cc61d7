// The model as an engineering drawing, for the results page: the beam; the
// concentrated forces as arrows and the concentrated moments as curved
// arrows; the distributed loads as a band of arrows; a pin, rollers, fixed
// ends, held rotations, springs as zigzags and hinges as rings; the node
// numbers; the rigidity as a strip. Each load, spring and run of rigidity has
// its value beside it, where there is room.
#pragma once

#include <vector>

#include "model/beam_model.h"
#include "platform/page.h"
#include "present/label_layout.h"
#include "present/page_drawing.h"

namespace girdo {

// The height of the sketch's band (twips), its title included.
inline constexpr float kLoadSketchHeight = 2560;

// Draws the sketch of `m` in the band from `top` down on `c`, the beam at
// `scale`, within `bounds` (the labels' room), with `title` at the band's top
// left. Its labels are added to `report`.
void DrawLoadSketch(Canvas& c, const BeamModel& m, const BeamScale& scale, float top,
                    const PageBox& bounds, const LabelStyle& style, const std::string& title,
                    std::vector<LabelReport>& report);

}  // namespace girdo
