// The labelling core (see label_layout.h).
#include "present/label_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/svg_canvas.h"

namespace girdo {
namespace {

// Finds places for labels where they touch nothing already drawn. Drawing goes through
// ObstacleCanvas, which passes each call on to the real canvas and records its shape in a
// LabelLayout. PlacesAround or PlacesNear then lists candidate places in order of preference, and
// LabelLayout::Place draws the text at the first one that Free accepts. Only shapes recorded so
// far count, so lines and marks must be drawn before the labels that have to avoid them.
constexpr double kPi = 3.14159265358979323846;

PageBox Grown(const PageBox& b, float by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// Even-odd rule.
bool InsidePolygon(PointF p, const std::vector<PointF>& poly) {
  bool in = false;
  // j starts at the last point and then trails i, so the closing edge is tested as well.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const PointF a = poly[i], b = poly[j];
    // The first test passes only when the edge's ends lie on different sides of p.y, so horizontal
    // edges drop out before the division by b.y - a.y. For the edge (0,0)-(100,100) and p =
    // (20,50) the crossing is at x = 50, right of p, and `in` flips.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      in = !in;
    }
  }
  return in;
}

}  // namespace

// Touching the grown box counts as near. Growing keeps the corners square, so a segment passing a
// corner diagonally can count as near at slightly more than `margin`.
bool SegmentNearBox(PointF a, PointF b, const PageBox& box, float margin) {
  const PageBox g = Grown(box, margin);
  // Liang-Barsky: the part of the segment inside the box.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - g.left, g.right - a.x, a.y - g.top, g.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, or is a single point: there is nothing to divide by,
    // and it is either outside the edge for its whole length or not limited by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment enters across this edge, a positive one that it leaves. From
    // (-50,50) to (200,50) against a grown box from -10 to 110, it enters at t = 40/250 = 0.16 and
    // leaves at 160/250 = 0.64, so a part lies inside.
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

void LabelLayout::AddSegment(PointF a, PointF b, float half_width) {
  m_segments.push_back({a, b, half_width});
}

void LabelLayout::AddPolygon(const std::vector<PointF>& points) {
  if (points.size() >= 3) m_polygons.push_back(points);
}

void LabelLayout::AddBox(const PageBox& b) { m_boxes.push_back(b); }

// The clearance applies to obstacles only; the label may lie right on the edge of `bounds`.
bool LabelLayout::Free(const PageBox& b, const PageBox& bounds) const {
  if (b.left < bounds.left || b.right > bounds.right || b.top < bounds.top ||
      b.bottom > bounds.bottom) {
    return false;
  }
  const PageBox g = Grown(b, m_clearance);
  for (const PageBox& o : m_boxes) {
    if (o.Intersects(g)) return false;
  }
  for (const Segment& s : m_segments) {
    if (SegmentNearBox(s.a, s.b, b, m_clearance + s.half_width)) return false;
  }
  for (const std::vector<PointF>& poly : m_polygons) {
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      if (SegmentNearBox(poly[j], poly[i], b, m_clearance)) return false;
    }
    // Catches a label lying wholly within the polygon, which comes near no edge. Once the edges
    // are ruled out the box is entirely inside or entirely outside, so its centre decides for all
    // of it.
    if (InsidePolygon({(b.left + b.right) / 2, (b.top + b.bottom) / 2}, poly)) return false;
  }
  return true;
}

// h and v say where the box lies from the anchor: -1 left or above, 0 centred, 1 right or below.
// With the anchor at (1000,1000), h = -1, v = 1 and a width of 300, the box spans x 700 to 1000
// and starts at y = 1000.
PageBox LabelLayout::BoxAt(const std::string& text, const TextPlace& p) {
  const float w = PageTextWidth(text);
  const float h = kPageTextAscent + kPageTextDescent;
  PageBox b;
  b.left = p.h < 0 ? p.anchor.x - w : p.h == 0 ? p.anchor.x - w / 2 : p.anchor.x;
  b.right = b.left + w;
  b.top = p.v < 0 ? p.anchor.y - h : p.v == 0 ? p.anchor.y - h / 2 : p.anchor.y;
  b.bottom = b.top + h;
  return b;
}

// Returns the box taken, or nullopt with nothing drawn when every place is refused, so the caller
// needs a fallback if the text must appear.
std::optional<PageBox> LabelLayout::Place(Canvas& c, const std::string& text,
                                          const std::vector<TextPlace>& places,
                                          const PageBox& bounds, Colour colour) {
  for (const TextPlace& p : places) {
    const PageBox b = BoxAt(text, p);
    if (!Free(b, bounds)) continue;
    // The text is aligned on its anchor side, so that end stays put even if the drawn width
    // differs a little from PageTextWidth.
    const TextAlign align = p.h < 0    ? TextAlign::kRight
                            : p.h == 0 ? TextAlign::kCentre
                                       : TextAlign::kLeft;
    const float x = align == TextAlign::kLeft    ? b.left
                    : align == TextAlign::kRight ? b.right
                                                 : (b.left + b.right) / 2;
    c.Text({x, b.bottom - kPageTextDescent}, text, align, colour);
    // The canvas may not be watched by this layout: the box is taken anyway.
    m_boxes.push_back(b);
    return b;
  }
  return std::nullopt;
}

// `out` must be 1 (below) or -1 (above), as it both scales the gap and becomes the place's v. The
// nearest eight places come first; a reach of 300 adds two rounds, at 120 and 240, making 24.
std::vector<TextPlace> PlacesAround(PointF p, int out, float gap, float reach) {
  const float g = gap;
  std::vector<TextPlace> places = {
      {{p.x, p.y + out * g}, 0, out},      {{p.x + g, p.y + out * g}, 1, out},
      {{p.x - g, p.y + out * g}, -1, out}, {{p.x + 2 * g, p.y}, 1, 0},
      {{p.x - 2 * g, p.y}, -1, 0},         {{p.x, p.y - out * g}, 0, -out},
      {{p.x + g, p.y - out * g}, 1, -out}, {{p.x - g, p.y - out * g}, -1, -out}};
  constexpr float kStep = 120;
  for (float d = kStep; d <= reach; d += kStep) {
    places.push_back({{p.x, p.y + out * (g + d)}, 0, out});
    places.push_back({{p.x + g + d, p.y + out * g}, 1, out});
    places.push_back({{p.x - g - d, p.y + out * g}, -1, out});
    places.push_back({{p.x + 2 * g + d, p.y}, 1, 0});
    places.push_back({{p.x - 2 * g - d, p.y}, -1, 0});
    places.push_back({{p.x + g + d, p.y - out * g}, 1, -out});
    places.push_back({{p.x - g - d, p.y - out * g}, -1, -out});
    places.push_back({{p.x, p.y - out * (g + d)}, 0, -out});
  }
  return places;
}

std::vector<TextPlace> PlacesNear(PointF at, int out, float gap, float reach, const PageBox& area) {
  struct Candidate {
    TextPlace place;
    float distance;
    bool other_side;
  };
  constexpr float kStepDown = 60;
  constexpr float kStepAcross = 120;
  std::vector<Candidate> all;
  for (int side : {out, -out}) {
    for (float dy = gap; dy <= reach; dy += kStepDown) {
      const float y = at.y + static_cast<float>(side) * dy;
      // Further steps on this side only lead further out, given a point within the area. x is not
      // checked here; Free refuses what leaves its bounds.
      if (y < area.top || y > area.bottom) break;
      for (float dx = 0; dx <= reach; dx += kStepAcross) {
        for (int h : {0, 1, -1}) {
          // A centred place ignores dx, so larger steps would only repeat it.
          if (h == 0 && dx > 0) continue;
          const float x = at.x + static_cast<float>(h) * (gap / 2 + dx);
          all.push_back({{{x, y}, h, side}, std::hypot(dx, dy), side != out});
        }
      }
    }
  }
  // The other side comes after all places on the wanted one. The sort must be stable: centred,
  // right and left places at dx = 0 tie, and keep that order. With a gap of 80, the place 60
  // further out (140) comes before the one 120 across (about 144).
  std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
    if (a.other_side != b.other_side) return !a.other_side;
    return a.distance < b.distance;
  });
  std::vector<TextPlace> places;
  places.reserve(all.size());
  for (const Candidate& c : all) places.push_back(c.place);
  return places;
}

// ---- the watching canvas ----------------------------------------------------------

float ObstacleCanvas::HalfWidth() const {
  return std::max(m_t.DrawWidth(), 1) * kTwipsPerPixel / 2;
}

void ObstacleCanvas::Line(PointF from, PointF to, Colour colour) {
  m_t.Line(from, to, colour);
  m_layout.AddSegment(from, to, HalfWidth());
  m_current = to;
}

// Goes through Line from the point kept here, so the stroke is recorded as an obstacle too;
// m_current must therefore follow every call that moves the drawing point.
void ObstacleCanvas::LineTo(PointF to) { Line(m_current, to, kForeground); }

void ObstacleCanvas::SetCurrentPoint(PointF p) {
  m_t.SetCurrentPoint(p);
  m_current = p;
}

void ObstacleCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  m_t.FilledBox(a, b, colour);
  // The corners may come in any order, but the box tests need left <= right and top <= bottom.
  m_layout.AddBox({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  m_current = b;
}

void ObstacleCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  m_t.FilledPolygon(points, colour);
  m_layout.AddPolygon(points);
}

void ObstacleCanvas::Circle(PointF centre, float radius, Colour colour) {
  m_t.Circle(centre, radius, colour);
  // Arc takes a full turn as already drawn and records only the outline, so the circle's interior
  // stays free for labels.
  Arc(centre, radius, 0, 2 * kPi);
  m_current = centre;
}

void ObstacleCanvas::Arc(PointF centre, float radius, double from, double to) {
  // Only the obstacle when called from Circle, which drew the whole circle.
  const bool whole = to - from >= 2 * kPi;
  if (!whole) m_t.Arc(centre, radius, from, to);
  // An arc that passes angle 0 gives a negative span: from 270 to 90 degrees is -180, which
  // becomes 180.
  double span = to - from;
  while (span < 0) span += 2 * kPi;
  constexpr int kSteps = 24;
  PointF last{};
  for (int i = 0; i <= kSteps; ++i) {
    const double a = from + span * i / kSteps;
    // Angles run counter-clockwise while y grows downward, hence the minus. On a full circle each
    // of the 24 chords covers 15 degrees and strays from the curve by under 1% of the radius.
    const PointF p{static_cast<float>(centre.x + radius * std::cos(a)),
                   static_cast<float>(centre.y - radius * std::sin(a))};
    if (i > 0) m_layout.AddSegment(last, p, HalfWidth());
    last = p;
  }
  m_current = centre;
}

void ObstacleCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  m_t.Text(at, text, align, colour);
  m_layout.AddBox(PageTextBox(at, text, align));
}

}  // namespace girdo
