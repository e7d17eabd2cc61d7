// The picture of an influence line on any Canvas (the window's picture box,
// an SVG file, later the exports): the beam with its supports, springs and
// hinges, the line over it, the node it belongs to, and its largest and
// smallest values labelled at their places.
#pragma once

#include <cstdint>

#include "model/beam_model.h"
#include "model/influence_line.h"
#include "platform/canvas.h"
#include "platform/page.h"
#include "present/screen_geometry.h"

namespace girdo {

// The drawing's size in twips; node n stands at x = NodeX(n) as on every beam
// drawing of the program.
inline constexpr float kInfluenceWidth = 6880;
inline constexpr float kInfluenceHeight = 2400;
// The beam's axis, and the distance from it of the line's largest magnitude.
inline constexpr float kInfluenceAxis = 1200;
inline constexpr float kInfluenceAmplitude = 700;

// Which way a positive value is drawn: as the result diagrams draw it (a
// deflection and a moment times `moment_sign` downward, a shear force
// upward); rotations and reactions upward. Returns +1 for downward.
int InfluenceDownward(InfluenceQuantity q, std::int16_t moment_sign);

// The screen y of a value of `line` (its largest magnitude at the amplitude).
float InfluenceY(const InfluenceLine& line, double value, std::int16_t moment_sign);

// Clears the canvas and draws the line with its title and labels in the
// language `lang` (0 Japanese, else English).
void DrawInfluenceLine(Canvas& c, const BeamModel& m, const InfluenceLine& line, std::int16_t lang,
                       std::int16_t moment_sign);

// The drawing of DrawInfluenceLine as a page to export or print, drawn from
// copies of the model and the line.
Page InfluencePage(const BeamModel& m, const InfluenceLine& line, std::int16_t lang,
                   std::int16_t moment_sign);

// The beam on the axis at height y, with its supports (a triangle under a
// held deflection, a square around a held rotation), springs and hinges.
void DrawSupportSymbols(Canvas& c, const BeamModel& m, float y);

// Clears the canvas and draws only the beam with its supports, springs and
// hinges and the node asked for (there is no line; the caller says why).
void DrawInfluenceBeam(Canvas& c, const BeamModel& m, int node);

}  // namespace girdo
