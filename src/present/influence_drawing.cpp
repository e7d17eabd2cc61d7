// The influence line's picture (see influence_drawing.h).
#include "present/influence_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/palette.h"
#include "present/influence_texts.h"
#include "present/label_layout.h"

namespace girdo {

namespace {

constexpr Colour kBeamColour = 0x606060;  // dark grey: the beam and its supports
constexpr Colour kLineColour = kBlue;
constexpr Colour kNodeColour = kRed;          // the node the line belongs to
constexpr Colour kLabelColour = kForeground;  // the surface's text colour
constexpr float kTitleY = 210;
constexpr int kStepsPerElement = 16;

float X(double x) { return static_cast<float>(NodeX(1) + 200 * x); }

// The supports as small symbols on the axis: a triangle under a held
// deflection, a square around a held rotation, a zigzag under a spring and a
// ring at a hinge.
void DrawSupports(Canvas& c, const BeamModel& m) { DrawSupportSymbols(c, m, kInfluenceAxis); }

}  // namespace

void DrawSupportSymbols(Canvas& c, const BeamModel& m, float y) {
  c.SetDrawWidth(1);
  c.Line({NodeX(1), y}, {NodeX(kNodes), y}, kBeamColour);
  for (int n = 1; n <= kNodes; ++n) {
    const float x = NodeX(n);
    const bool deflection = m.Bcond(2 * n - 1) != 0;
    if (deflection) {
      c.Line({x, y}, {x - 60, y + 100}, kBeamColour);
      c.Line({x - 60, y + 100}, {x + 60, y + 100}, kBeamColour);
      c.Line({x + 60, y + 100}, {x, y}, kBeamColour);
    }
    if (m.Bcond(2 * n) != 0) {
      c.Line({x - 45, y - 45}, {x + 45, y - 45}, kBeamColour);
      c.Line({x + 45, y - 45}, {x + 45, y + 45}, kBeamColour);
      c.Line({x + 45, y + 45}, {x - 45, y + 45}, kBeamColour);
      c.Line({x - 45, y + 45}, {x - 45, y - 45}, kBeamColour);
    }
    if (!deflection && m.Spring(n) != 0) {
      PointF p{x, y};
      const float step = 24;
      for (int k = 1; k <= 5; ++k) {
        const PointF q{x + (k % 2 == 1 ? 35.0f : -35.0f), y + step * static_cast<float>(k)};
        c.Line(p, q, kBeamColour);
        p = q;
      }
      c.Line(p, {x, y + 150}, kBeamColour);
      c.Line({x - 50, y + 150}, {x + 50, y + 150}, kBeamColour);
    }
    if (m.Hinge(n) != 0 && n < kNodes) c.Circle({x, y}, 30, kBeamColour);
  }
}

namespace {

// The node the line belongs to: a red line across the drawing.
void DrawNodeMarker(Canvas& c, int node) {
  const float x = NodeX(node);
  c.SetDrawWidth(1);
  c.Line({x, kInfluenceAxis - kInfluenceAmplitude - 120},
         {x, kInfluenceAxis + kInfluenceAmplitude + 120}, kNodeColour);
}

// A label of a point of the line: the first place near it where it touches no
// line, mark or other text and stays inside the drawing; at the classic place
// beside the point when there is no such place, so that the value is never
// lost.
void Label(Canvas& c, LabelLayout& layout, PointF at, bool up, const std::string& text) {
  const PageBox inside{60, 60, kInfluenceWidth - 60, kInfluenceHeight - 60};
  const std::vector<TextPlace> places =
      PlacesNear(at, up ? -1 : 1, 80, kInfluenceWidth, {0, 0, kInfluenceWidth, kInfluenceHeight});
  if (layout.Place(c, text, places, inside, kLabelColour)) return;
  TextAlign align = TextAlign::kCentre;
  float x = at.x;
  if (at.x < 1200) {
    align = TextAlign::kLeft;
    x = std::max(60.0f, at.x - 60);
  } else if (at.x > kInfluenceWidth - 1200) {
    align = TextAlign::kRight;
    x = std::min(kInfluenceWidth - 60, at.x + 60);
  }
  const float y = up ? at.y - 80 : at.y + 80 + 150;
  c.Text({x, y}, text, align, kLabelColour);
}

}  // namespace

int InfluenceDownward(InfluenceQuantity q, std::int16_t moment_sign) {
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return 1;
    case InfluenceQuantity::kMoment:
      return moment_sign < 0 ? -1 : 1;
    case InfluenceQuantity::kRotation:
    case InfluenceQuantity::kShearLeft:
    case InfluenceQuantity::kShearRight:
    case InfluenceQuantity::kReactionForce:
    case InfluenceQuantity::kReactionMoment:
      return -1;
  }
  return 1;
}

namespace {

double Scale(const InfluenceLine& line) {
  const double s = std::max(std::fabs(line.max.value), std::fabs(line.min.value));
  return s > 0 ? s : 1;
}

}  // namespace

float InfluenceY(const InfluenceLine& line, double value, std::int16_t moment_sign) {
  const double scale = Scale(line);
  const double v = std::fabs(value) <= 1e-12 * scale ? 0 : value / scale;
  return static_cast<float>(kInfluenceAxis + InfluenceDownward(line.quantity, moment_sign) *
                                                 kInfluenceAmplitude * v);
}

void DrawInfluenceBeam(Canvas& c, const BeamModel& m, int node) {
  c.Clear();
  if (node >= 1 && node <= kNodes) DrawNodeMarker(c, node);
  DrawSupports(c, m);
}

void DrawInfluenceLine(Canvas& target, const BeamModel& m, const InfluenceLine& line,
                       std::int16_t lang, std::int16_t moment_sign) {
  target.Clear();
  // Everything drawn is an obstacle the peak labels keep clear of.
  LabelLayout layout;
  ObstacleCanvas c(target, layout);
  const double scale = Scale(line);
  auto y = [&](double v) { return InfluenceY(line, v, moment_sign); };
  const int down = InfluenceDownward(line.quantity, moment_sign);

  c.Text({NodeX(1), kTitleY}, InfluenceTitle(lang, line.quantity, line.node), TextAlign::kLeft,
         kLabelColour);
  // Which side is positive, beside the start of the beam.
  const float plus = kInfluenceAxis + static_cast<float>(down) * 420;
  const float minus = kInfluenceAxis - static_cast<float>(down) * 420;
  c.Text({120, plus + 60}, "+", TextAlign::kCentre, kLabelColour);
  c.Text({120, minus + 60}, "-", TextAlign::kCentre, kLabelColour);

  DrawNodeMarker(c, line.node);
  DrawSupports(c, m);

  // The line: the node values, and the cubics between them; where a cubic
  // starts or ends away from its node's value the line jumps there.
  c.SetDrawWidth(2);
  std::vector<PointF> points;
  auto add = [&](PointF p) {
    if (points.empty() || !(points.back() == p)) points.push_back(p);
  };
  for (int e = 1; e <= kElements; ++e) {
    add({NodeX(e), y(line.at_node(e))});
    const Cubic& cubic = line.inside(e);
    for (int k = 0; k <= kStepsPerElement; ++k) {
      const double xi = static_cast<double>(k) / kStepsPerElement;
      add({X(e - 1 + xi), y(cubic.At(xi))});
    }
  }
  add({NodeX(kNodes), y(line.at_node(kNodes))});
  for (std::size_t k = 1; k < points.size(); ++k) c.Line(points[k - 1], points[k], kLineColour);
  c.SetDrawWidth(1);

  // The largest and the smallest value at their places.
  const bool flat = line.max.value - line.min.value <= 1e-12 * scale;
  const PointF pmax{X(line.max.x), y(line.max.value)};
  const PointF pmin{X(line.min.x), y(line.min.value)};
  if (flat) {
    Label(target, layout, pmax, true, InfluenceEverywhereText(lang, line.max.value, scale));
    return;
  }
  c.Circle(pmax, 40, kLineColour);
  c.Circle(pmin, 40, kLineColour);
  // Each label on the side its value lies; a value on the axis takes the side
  // away from the other one.
  const bool max_up = pmax.y < kInfluenceAxis || (pmax.y == kInfluenceAxis && pmin.y > pmax.y);
  const bool min_up = pmin.y < kInfluenceAxis || (pmin.y == kInfluenceAxis && pmax.y > pmin.y);
  Label(target, layout, pmax, max_up, InfluencePeakText(lang, true, line.max, scale));
  Label(target, layout, pmin, min_up, InfluencePeakText(lang, false, line.min, scale));
}

Page InfluencePage(const BeamModel& m, const InfluenceLine& line, std::int16_t lang,
                   std::int16_t moment_sign) {
  Page page;
  page.width = kInfluenceWidth;
  page.height = kInfluenceHeight;
  auto drawn = std::make_shared<const std::pair<BeamModel, InfluenceLine>>(m, line);
  page.draw = [drawn, lang, moment_sign](Canvas& c) {
    DrawInfluenceLine(c, drawn->first, drawn->second, lang, moment_sign);
  };
  return page;
}

}  // namespace girdo
