// Peak labels and reaction arrows (see result_marks.h).
#include "present/result_marks.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "platform/palette.h"

namespace girdo {
namespace {

constexpr Colour kPeakColour = kBlue;
constexpr Colour kReactionColour = kPurple;
constexpr double kPi = 3.14159265358979323846;

constexpr float kDeflectionAxis = 400;
constexpr float kAxis = 600;

// How far a label keeps from the point it names.
constexpr float kGap = 45;

// The reaction arrows stand below the support sketch (which reaches down to
// 620 twips under a spring): the shaft from 650 to 830, the moment's turn
// about its middle.
constexpr float kArrowTop = 650;
constexpr float kArrowFoot = 830;
constexpr float kArrowMiddle = 740;
constexpr float kTurnRadius = 80;

bool Zero(double v, double scale) { return !(std::fabs(v) > 1e-9 * scale); }

void AddPeak(Marks& marks, const Solution& s, int sign, int area, const PeakPlace& p,
             double scale) {
  const float x = DiagramScreenX(p.x);
  const float y = DiagramScreenY(s, sign, area, p.value);
  const float axis = area == 0 ? kDeflectionAxis : kAxis;
  // u: the way from the axis through the point, where nothing of the curve
  // lies beyond a peak.
  const int u = y < axis ? -1 : 1;
  const float out = y + u * kGap, in = y - u * kGap;
  MarkText t;
  t.text = PeakLabel(p.value, scale);
  t.colour = kPeakColour;
  // Beyond the point, then on the axis' side, then beside it; then the same
  // farther off, for a point by a curve end that must stay clear.
  const float far = 4 * kGap;
  t.places = {{{x, out}, 0, u},          {{x + kGap, out}, 1, u},    {{x - kGap, out}, -1, u},
              {{x, in}, 0, -u},          {{x + kGap, in}, 1, -u},    {{x - kGap, in}, -1, -u},
              {{x + 2 * kGap, y}, 1, 0}, {{x - 2 * kGap, y}, -1, 0}, {{x + far, out}, 1, u},
              {{x - far, out}, -1, u},   {{x + far, in}, 1, -u},     {{x - far, in}, -1, -u}};
  marks.texts.push_back(std::move(t));
}

void AddPeaks(Marks& marks, const Solution& s, int sign, int area, const Peaks& p) {
  const double scale = std::max(std::fabs(p.max.value), std::fabs(p.min.value));
  if (!(scale > 0) || !std::isfinite(scale)) return;
  if (!Zero(p.max.value, scale)) AddPeak(marks, s, sign, area, p.max, scale);
  const bool same = p.min.x == p.max.x && p.min.value == p.max.value;
  if (!same && !Zero(p.min.value, scale)) AddPeak(marks, s, sign, area, p.min, scale);
}

// The ends of a curve: the thin vertical from the axis to the first and the
// last value, and the point itself, with a margin.
void KeepEndsClear(Marks& marks, const Solution& s, int sign, int area) {
  const float axis = area == 0 ? kDeflectionAxis : kAxis;
  for (int end = 0; end < 2; ++end) {
    const std::optional<DiagramValues> v = DiagramValuesAt(s, end == 0 ? 0 : kElements);
    if (!v) continue;
    const double value = area == 0   ? v->w
                         : area == 1 ? (end == 0 ? v->shear_right : v->shear_left)
                                     : (end == 0 ? v->moment_right : v->moment_left);
    const float x = DiagramScreenX(end == 0 ? 0 : kElements);
    const float y = DiagramScreenY(s, sign, area, value);
    MarkRect r;
    r.left = end == 0 ? x - 60 : x - 120;
    r.right = end == 0 ? x + 120 : x + 60;
    r.top = std::min(y, axis) - 60;
    r.bottom = std::max(y, axis) + 60;
    marks.keep_clear.push_back(r);
  }
}

void Arrowhead(Marks& marks, PointF tip, double dx, double dy) {
  // (dx, dy): the unit direction the arrow points in.
  const double bx = tip.x - 55 * dx, by = tip.y - 55 * dy;
  const double nx = -dy, ny = dx;
  for (int side : {-1, 1}) {
    marks.lines.push_back(
        {tip,
         {static_cast<float>(bx + side * 32 * nx), static_cast<float>(by + side * 32 * ny)},
         kReactionColour});
  }
}

void ForceArrow(Marks& marks, float x, double force) {
  marks.lines.push_back({{x, kArrowTop}, {x, kArrowFoot}, kReactionColour});
  // Upward (against a positive load) for a positive force.
  if (force > 0) {
    Arrowhead(marks, {x, kArrowTop}, 0, -1);
  } else {
    Arrowhead(marks, {x, kArrowFoot}, 0, 1);
  }
}

// Three quarters of a turn about the shaft's middle, open below, its head at
// the end: clockwise on the screen for a positive moment.
void MomentTurn(Marks& marks, float x, double moment) {
  const bool clockwise = moment > 0;
  const double from = clockwise ? 225 : -45, to = clockwise ? -45 : 225;
  constexpr int kSteps = 18;
  PointF last{};
  for (int i = 0; i <= kSteps; ++i) {
    const double a = (from + (to - from) * i / kSteps) * kPi / 180;
    const PointF p{static_cast<float>(x + kTurnRadius * std::cos(a)),
                   static_cast<float>(kArrowMiddle - kTurnRadius * std::sin(a))};
    if (i > 0) marks.lines.push_back({last, p, kReactionColour});
    last = p;
  }
  const double a = to * kPi / 180;
  // The way the turn goes at its end (screen y downward).
  const double dx = clockwise ? std::sin(a) : -std::sin(a);
  const double dy = clockwise ? std::cos(a) : -std::cos(a);
  Arrowhead(marks, last, dx, dy);
}

void AddReactions(Marks& marks, const Solution& s, const ResultSummary& summary) {
  double force_scale = std::fabs(summary.equilibrium.loads), moment_scale = 0;
  for (const SupportReaction& r : summary.reactions) {
    force_scale = std::max(force_scale, std::fabs(r.force));
    moment_scale = std::max(moment_scale, std::fabs(r.moment));
  }
  const BeamModel& m = s.Model();
  for (const SupportReaction& r : summary.reactions) {
    const float x = NodeX(r.node);
    const bool force = m.Bcond(2 * r.node - 1) != 0 || m.Spring(r.node) != 0;
    const bool moment = m.Bcond(2 * r.node) != 0;
    if (force && !Zero(r.force, force_scale)) ForceArrow(marks, x, r.force);
    const bool turn = moment && !Zero(r.moment, moment_scale);
    if (turn) MomentTurn(marks, x, r.moment);
    // One text for the node: the force, the moment after it ("M -32").
    MarkText t;
    if (force) t.text = ReadableNumber(r.force, 1e-9 * force_scale);
    if (moment) {
      if (!t.text.empty()) t.text += "  ";
      t.text += "M " + ReadableNumber(r.moment, 1e-9 * moment_scale);
    }
    t.colour = kReactionColour;
    const float off = turn ? kTurnRadius + 30 : kGap;
    t.places = {{{x + off, kArrowMiddle}, 1, 0},
                {{x - off, kArrowMiddle}, -1, 0},
                {{x + off, kArrowFoot}, 1, 0},
                {{x - off, kArrowFoot}, -1, 0}};
    marks.texts.push_back(std::move(t));
  }
}

}  // namespace

double PlaceAtScreenX(float x_twips, float snap) {
  double x = (static_cast<double>(x_twips) - NodeX(1)) / 200;
  x = std::clamp(x, 0.0, static_cast<double>(kElements));
  const double node = std::round(x);
  if (std::fabs(x - node) * 200 <= snap) x = node;
  return x;
}

float DiagramScreenY(const Solution& s, int moment_sign, int area, double value) {
  const Results& r = s.Values();
  double y;
  switch (area) {
    case 0:
      y = r.DispAbsMax != 0 ? kDeflectionAxis + 300 * value / r.DispAbsMax : kDeflectionAxis;
      break;
    case 1:
      y = r.ShearAbsMax != 0 ? kAxis - 500 * value / r.ShearAbsMax : kAxis;
      break;
    default:
      y = r.MomAbsMax != 0 ? kAxis + 500 * moment_sign * value / r.MomAbsMax : kAxis;
      break;
  }
  return static_cast<float>(y);
}

std::string PeakLabel(double value, double scale) { return ReadableNumber(value, 1e-9 * scale); }

std::array<Marks, kResultAreas> ResultMarks(const Solution& s, int moment_sign,
                                            const ResultSummary& summary) {
  std::array<Marks, kResultAreas> marks;
  for (int area = 0; area < kResultAreas; ++area) {
    KeepEndsClear(marks[static_cast<std::size_t>(area)], s, moment_sign, area);
  }
  // The reactions first: their places are fixed by the supports, the peak
  // labels find room around them.
  AddReactions(marks[0], s, summary);
  AddPeaks(marks[0], s, moment_sign, 0, summary.deflection);
  AddPeaks(marks[1], s, moment_sign, 1, summary.shear);
  AddPeaks(marks[2], s, moment_sign, 2, summary.moment);
  return marks;
}

}  // namespace girdo
