// Numbers, units and arrows of the results page (see page_drawing.h).
#include "present/page_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/general_format.h"

namespace girdo {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::string ResultNumber(double v, double zero) {
  if (!(std::fabs(v) >= zero) || v == 0) return "0";
  const double a = std::fabs(v);
  if (a >= 1e-4 && a < 1e6) {
    // Four significant digits, the whole units of a larger number all.
    int digits = 4;
    if (a >= 9999.5) digits = a >= 99999.5 ? 6 : 5;
    return FormatGeneral(v, digits);
  }
  return FormatGeneral(v, 4);
}

std::string ValueLabel(const LabelStyle& style, Dimension d, double value, bool result,
                       double zero) {
  if (!style.Dimensional()) return result ? ResultNumber(value, zero) : ReadableNumber(value);
  const double v = girdo::Dimensional(style.units, d, value);
  const double z = std::fabs(girdo::Dimensional(style.units, d, zero));
  const std::string number = result ? ResultNumber(v, z) : ReadableNumber(v);
  const std::string unit = UnitName(style.units, d);
  return unit.empty() ? number : number + " " + unit;
}

void ArrowHead(Canvas& c, PointF tip, double dx, double dy, Colour colour, float head) {
  const double half = head * 0.38;
  const double bx = tip.x - head * dx, by = tip.y - head * dy;
  c.FilledPolygon({tip,
                   {static_cast<float>(bx - half * dy), static_cast<float>(by + half * dx)},
                   {static_cast<float>(bx + half * dy), static_cast<float>(by - half * dx)}},
                  colour);
}

void Arrow(Canvas& c, PointF tail, PointF tip, Colour colour, float head) {
  const double dx = tip.x - tail.x, dy = tip.y - tail.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return;
  const double ux = dx / length, uy = dy / length;
  // The shaft ends inside the head, so that its round end stays hidden.
  const double shaft = std::max(0.0, length - head * 0.6);
  c.Line(tail, {static_cast<float>(tail.x + shaft * ux), static_cast<float>(tail.y + shaft * uy)},
         colour);
  ArrowHead(c, tip, ux, uy, colour, head);
}

void CurvedArrow(Canvas& c, PointF centre, float radius, double from, double to, Colour colour) {
  constexpr int kSteps = 24;
  const double head = 120;
  // The arc stops short of its end by the head's length.
  const double sense = to > from ? 1 : -1;
  const double stop = to - sense * (head / radius) * 180 / kPi * 0.6;
  const auto at = [&](double deg) {
    const double a = deg * kPi / 180;
    return PointF{static_cast<float>(centre.x + radius * std::cos(a)),
                  static_cast<float>(centre.y - radius * std::sin(a))};
  };
  PointF last = at(from);
  for (int i = 1; i <= kSteps; ++i) {
    const PointF p = at(from + (stop - from) * i / kSteps);
    c.Line(last, p, colour);
    last = p;
  }
  // The head along the tangent at the end, in the sense of the turn.
  const double a = to * kPi / 180;
  const double tx = -std::sin(a) * sense, ty = -std::cos(a) * sense;
  ArrowHead(c, at(to), tx, ty, colour, static_cast<float>(head));
}

}  // namespace girdo
