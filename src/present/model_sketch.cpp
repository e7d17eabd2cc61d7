// Model sketch drawing (see model_sketch.h). Node n stands at NodeX(n); the
// beam line is at y = 500.
#include "present/model_sketch.h"

#include <cmath>

namespace girdo {
namespace {

// Erasing works only if the symbol is redrawn with exactly the same coordinates, so the draw
// functions below vary nothing but the colour with the flag.
Colour FlagColour(std::int16_t flag) { return flag != 0 ? kBlack : kSketchBack; }
float F(double v) { return static_cast<float>(v); }
// A bar or mark size: `full` times |v| / top, with the quotient taken first so
// that values near the largest double still give a size between 0 and `full`
// (|v| never exceeds `top`).
double Scaled(double full, double v, double top) { return full * (std::fabs(v) / top); }

}  // namespace

void SketchLine(Canvas& c, float x1, float y1, float x2, float y2, Colour colour) {
  c.Line({x1, y1}, {x2, y2}, colour);
}

void DrawDsplFix(Canvas& c, std::int16_t flag, std::int16_t n) {
  const float x = NodeX(n);
  const Colour k = FlagColour(flag);
  SketchLine(c, x, 540, x - 80, 620, k);
  SketchLine(c, x + 80, 620, x - 80, 620, k);
  SketchLine(c, x + 80, 620, x, 540, k);
}

void DrawRotationFix(Canvas& c, std::int16_t flag, std::int16_t n) {
  const float x = NodeX(n);
  const Colour k = FlagColour(flag);
  SketchLine(c, x - 40, 400, x - 40, 600, k);
  SketchLine(c, x + 60, 400, x + 60, 600, k);
}

void DrawFixedEnd(Canvas& c, std::int16_t flag, std::int16_t n) {
  // Node 1 has its bar at a fixed x; every other node, inner ones included, has it 60 to the
  // right.
  const float x = n == 1 ? 200.0f : NodeX(n) + 60;
  SketchLine(c, x, 400, x, 600, FlagColour(flag));
}

void DrawHinge(Canvas& c, std::int16_t flag, std::int16_t n) {
  c.Circle({NodeX(n), 500}, 60, FlagColour(flag));
}

void DrawSpring(Canvas& c, std::int16_t flag, std::int16_t n) {
  const float x = NodeX(n) - 10;
  SketchLine(c, x, 550, x, 750, FlagColour(flag));
}

void DrawRigidity(Canvas& c, BeamModel& m) {
  // Must come before StiffMax is read below; it updates the model, which is why `m` is not const.
  ComputeStiffMax(m);
  c.FilledBox({240, 800}, {6640, 900}, kSketchBack);
  // The band is already repainted, so a model without rigidity leaves it empty, and Scaled is not
  // asked to divide by zero.
  if (m.StiffMax == 0) return;
  for (int e = 1; e <= kElements; ++e) {
    // Bars hang down from 800: half the largest rigidity reaches 850, the largest 900.
    c.FilledBox({NodeX(e), 800}, {NodeX(e) + 200, F(800 + Scaled(100, m.Bstiff(e), m.StiffMax))},
                kGreen);
  }
}

void DrawDistLoad(Canvas& c, BeamModel& m) {
  ComputeDloadMax(m);
  const double top = LargestDistLoad(m);
  c.FilledBox({240, 380}, {6640, 280}, kSketchBack);
  if (top == 0) return;
  for (int e = 1; e <= kElements; ++e) {
    if (m.Dload(e) == 0) continue;
    // Only the magnitude shows: with a top of 10, loads of 5 and -5 both rise from 380 to 330.
    c.FilledBox({NodeX(e), 380}, {NodeX(e) + 200, F(380 - Scaled(100, m.Dload(e), top))}, kMagenta);
  }
}

// Forces and moments are scaled separately, each against its own largest magnitude, so a line and
// a circle can't be compared by size. Either kind may be absent while the other is drawn.
void DrawConcLoad(Canvas& c, BeamModel& m) {
  ComputeCloadMaxima(m);
  const double ms = LargestConcShear(m);
  const double mm = LargestConcMoment(m);
  // This band reaches 100 farther out on both sides than the other two strips, which leaves room
  // for moment circles, up to 80 in radius, at the end nodes.
  c.FilledBox({140, 250}, {6740, 50}, kSketchBack);
  if (ms == 0 && mm == 0) return;
  for (int n = 1; n <= kNodes; ++n) {
    const float x = NodeX(n);
    if (ms != 0 && m.Cload(n, 0) != 0) {
      c.Line({x, 250}, {x, F(250 - Scaled(200, m.Cload(n, 0), ms))});
    }
    if (mm != 0 && m.Cload(n, 1) != 0) {
      c.Circle({x, 150}, F(Scaled(80, m.Cload(n, 1), mm)));
    }
  }
}

// Markers are coloured through the callback and not drawn on the canvas, so RedrawModelSketch
// leaves them as they are.
void MarkNode(SketchSurface& s, std::int16_t kind, std::int16_t n) {
  switch (kind) {
    case 0:
      s.mark_node(n, kCyan);
      break;
    case 1:
      s.mark_node(n, kRed);
      break;
    case 2:
      s.mark_node(n, kBlue);
      break;
    default:
      break;
  }
}

void RedrawModelSketch(Canvas& c, BeamModel& m) {
  c.Clear();
  DrawConcLoad(c, m);
  DrawDistLoad(c, m);
  DrawRigidity(c, m);
  for (std::int16_t n = 1; n <= kNodes; ++n) {
    // Each node has two consecutive entries in Bcond, deflection then rotation: node 3 reads 5 and
    // 6.
    const bool w = m.Bcond(2 * n - 1) != 0;
    const bool r = m.Bcond(2 * n) != 0;
    // Holding both replaces the two separate symbols with the fixed end bar, while a hinge or
    // spring is drawn in addition to any support.
    if (w && r) {
      DrawFixedEnd(c, 1, n);
    } else if (w) {
      DrawDsplFix(c, 1, n);
    } else if (r) {
      DrawRotationFix(c, 1, n);
    }
    if (m.Hinge(n) != 0) DrawHinge(c, 1, n);
    if (m.Spring(n) != 0) DrawSpring(c, 1, n);
  }
}

}  // namespace girdo
