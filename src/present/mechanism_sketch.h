// The deflection area after a run refused as a mechanism: the axis, the
// sketch of supports and loads, and over it the motion the beam can make
// without bending, as a dashed red line. Nothing is written to any file.
#pragma once

#include <cstdint>
#include <vector>

#include "model/beam_model.h"
#include "model/mechanism.h"
#include "platform/canvas.h"

namespace girdo {

// Clears `area` and draws the axis, the support sketch and the motion: the
// deflections of the motion with 300 twips for the largest, like a deflection
// line, or for a free rotation a short tilted line through its node.
void DrawMechanism(const BeamModel& model, std::int16_t lang, Canvas& area, const Mechanism& m);

// A dashed line through `points` (80 twips drawn, 50 left out, the pattern
// running on across the corners).
void DashedPolyline(Canvas& c, const std::vector<PointF>& points, Colour colour);

}  // namespace girdo
