// The deflection area of a mechanism (see mechanism_sketch.h).
#include "present/mechanism_sketch.h"

#include <cmath>
#include <vector>

#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "present/picture_writer.h"
#include "present/support_sketch.h"

namespace girdo {

// The pattern position carries over from one segment to the next, so dashes keep their rhythm
// round corners. Fewer than two points draw nothing.
void DashedPolyline(Canvas& c, const std::vector<PointF>& points, Colour colour) {
  constexpr double kOn = 80;
  constexpr double kPeriod = 130;
  double phase = 0;  // place within the pattern
  for (std::size_t i = 1; i < points.size(); ++i) {
    const PointF a = points[i - 1];
    const PointF b = points[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    auto at = [&](double t) {
      return PointF{static_cast<float>(a.x + dx * t / length),
                    static_cast<float>(a.y + dy * t / length)};
    };
    double t = 0;
    // A segment of zero length skips this loop, so `at` never divides by zero.
    while (t < length) {
      const bool drawn = phase < kOn;
      // Each step ends at the end of the segment or of the current dash or gap, whichever is
      // nearer. A 100 twip segment from phase 0 draws 80 and skips 20; the next segment then
      // starts with the remaining 30 of the gap.
      const double step = std::min(length - t, (drawn ? kOn : kPeriod) - phase);
      if (drawn) c.Line(at(t), at(t + step), colour);
      t += step;
      phase += step;
      // A step never passes the end of the period, so one subtraction is enough.
      if (phase >= kPeriod) phase -= kPeriod;
    }
  }
}

void DrawMechanism(const BeamModel& model, std::int16_t lang, Canvas& area, const Mechanism& m) {
  area.Clear();
  area.SetDrawWidth(1);
  area.Line({240, 400}, {6640, 400});
  PictureWriter nowhere;
  nowhere.WriteNowhere();
  try {
    SupportSketch(model, lang, area, nowhere);
  } catch (const RunTimeFailure&) {
    // A sketch that fails part way shows what it drew; the motion still follows.
  }
  area.SetDrawWidth(2);
  std::vector<PointF> line;
  if (m.kind == Mechanism::Kind::kFreeRotation) {
    const float x = NodeX(m.node);
    line = {{x - 160, 280}, {x + 160, 520}};
  } else {
    for (int n = 1; n <= kNodes; ++n) {
      // y grows downward, so a deflection of 1 lands at 700 and -1 at 100, either side of the axis
      // at 400.
      line.push_back({NodeX(n), static_cast<float>(400 + 300 * m.w(n))});
    }
  }
  DashedPolyline(area, line, kRed);
  area.SetDrawWidth(1);
}

}  // namespace girdo
