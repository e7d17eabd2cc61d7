// A combination's envelope on the screen's three result areas: in each, the
// band between the largest and the smallest value filled, its edges drawn
// (the largest in dark red, the smallest in dark blue), the axis, and in the
// deflection area the supports of the structure. The geometry is that of the
// case diagrams (result_diagrams.h): the deflection axis at 400 twips with
// 300 twips for the largest magnitude, the shear and moment axes at 600 with
// 500, the moment turned by the moment sign. Nothing is written to a file.
#pragma once

#include <array>
#include <cstdint>

#include "model/envelope.h"
#include "platform/marks.h"
#include "present/result_diagrams.h"
#include "present/result_marks.h"

namespace girdo {

// The fill of the band and the colours of its edges.
inline constexpr Colour kEnvelopeBand = 0xF0C8A0;
inline constexpr Colour kEnvelopeMax = 0x0000A0;
inline constexpr Colour kEnvelopeMin = 0xA00000;

// The largest magnitude of each area's values over the whole band (0 when
// they are all 0).
std::array<double, kResultAreas> EnvelopeScales(const CombinationEnvelope& e);

// The screen ordinate (twips) of a value in area 0 (deflection), 1 (shear)
// or 2 (moment) of the envelope's drawing.
float EnvelopeScreenY(const std::array<double, kResultAreas>& scales, int moment_sign, int area,
                      double value);

// Clears the areas and draws the envelope. `structure` gives the supports,
// springs and hinges drawn in the deflection area (its loads are not drawn).
void DrawEnvelopeDiagrams(const CombinationEnvelope& e, const BeamModel& structure,
                          std::int16_t lang, int moment_sign, const ResultAreas& areas);

// The labels of each area's largest and smallest value anywhere ("max
// 119.5", "min -20"; "最大", "最小"), in the colours of the edges; a value
// that is zero gets none.
std::array<Marks, kResultAreas> EnvelopeMarks(const CombinationEnvelope& e, int moment_sign,
                                              std::int16_t lang);

}  // namespace girdo
