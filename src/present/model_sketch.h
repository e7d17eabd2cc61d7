// The model sketch: symbols for supports, hinges and springs, and the three strips
// of concentrated loads, distributed loads and rigidity ratios, drawn on the
// persistent sketch surface. A symbol is erased by drawing it again in the
// background colour; a strip is replaced by painting its band and drawing anew.
#pragma once

#include <cstdint>
#include <functional>

#include "model/beam_model.h"
#include "platform/canvas.h"
#include "platform/palette.h"
#include "present/screen_geometry.h"

namespace girdo {

// The back colour of the sketch: a symbol drawn in it is erased.
inline constexpr Colour kSketchBack = kLightYellow;

// The sketch surface and its node markers (separate controls on the surface,
// coloured through `mark_node(n, colour)` for node n = 1..33).
struct SketchSurface {
  Canvas& canvas;
  std::function<void(int node, Colour colour)> mark_node;
};

void SketchLine(Canvas& c, float x1, float y1, float x2, float y2, Colour colour);

// flag non-zero draws in black, zero erases (draws in the background colour).
void DrawDsplFix(Canvas& c, std::int16_t flag, std::int16_t n);
void DrawRotationFix(Canvas& c, std::int16_t flag, std::int16_t n);
void DrawFixedEnd(Canvas& c, std::int16_t flag, std::int16_t n);
void DrawHinge(Canvas& c, std::int16_t flag, std::int16_t n);
void DrawSpring(Canvas& c, std::int16_t flag, std::int16_t n);

// Strips; each sets the scale maxima it shows from the model first
// (ComputeStiffMax, ComputeDloadMax, ComputeCloadMaxima).
void DrawRigidity(Canvas& c, BeamModel& m);
void DrawDistLoad(Canvas& c, BeamModel& m);
void DrawConcLoad(Canvas& c, BeamModel& m);

// Marker colour: kind 0 cyan (not selected), 1 red (Bnode or Brange(0)),
// 2 blue (Brange(1)); any other kind changes nothing.
void MarkNode(SketchSurface& s, std::int16_t kind, std::int16_t n);

// After a setup load: clear the surface, then the three strips and every node's
// support, hinge and spring symbols.
void RedrawModelSketch(Canvas& c, BeamModel& m);

}  // namespace girdo
