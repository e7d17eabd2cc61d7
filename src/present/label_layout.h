// The labelling core of the drawings that carry numbers (the results page,
// its diagrams on the web page): everything drawn is kept as an obstacle
// (strokes with their width, filled shapes, texts), and a label takes the
// first of its places where its box stays inside its bounds and clear of all
// of them. A label that finds no place is left out and said so, so that the
// caller can put the more important labels first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/marks.h"
#include "platform/page.h"

namespace girdo {

class LabelLayout {
 public:
  // `clearance`: the room a label keeps from every obstacle (twips).
  explicit LabelLayout(float clearance = 30) : m_clearance(clearance) {}

  // Obstacles, in the coordinates of the drawing.
  void AddSegment(PointF a, PointF b, float half_width);
  void AddPolygon(const std::vector<PointF>& points);
  void AddBox(const PageBox& b);

  // Whether a label box would be free here.
  bool Free(const PageBox& b, const PageBox& bounds) const;

  // The box of `text` at a place (see TextPlace in platform/marks.h).
  static PageBox BoxAt(const std::string& text, const TextPlace& p);

  // The first place of `places` that is free in `bounds`: its box; the text
  // is drawn there on `c` (whose drawing the layout should be watching, so
  // that the text becomes an obstacle). Nothing when there is no room.
  std::optional<PageBox> Place(Canvas& c, const std::string& text,
                               const std::vector<TextPlace>& places, const PageBox& bounds,
                               Colour colour);

 private:
  struct Segment {
    PointF a, b;
    float half_width;
  };
  float m_clearance;
  std::vector<Segment> m_segments;
  std::vector<std::vector<PointF>> m_polygons;
  std::vector<PageBox> m_boxes;
};

// A canvas that draws on `target` and keeps everything it draws as an
// obstacle of `layout`, in its own coordinates.
class ObstacleCanvas : public Canvas {
 public:
  ObstacleCanvas(Canvas& target, LabelLayout& layout) : m_t(target), m_layout(layout) {}
  void Clear() override {}
  void Line(PointF from, PointF to, Colour colour = kForeground) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override;
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override { m_t.SetDrawWidth(pixels); }
  int DrawWidth() const override { return m_t.DrawWidth(); }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour = kForeground) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;

 private:
  float HalfWidth() const;
  Canvas& m_t;
  LabelLayout& m_layout;
  PointF m_current;
};

// Places around a point for its label, nearest first: beyond it in the way
// `out` (-1 up, +1 down) and beside it, then in steps farther off, up to
// `reach` twips away.
std::vector<TextPlace> PlacesAround(PointF p, int out, float gap, float reach);

// Places for the label of the point `at`, nearest first: beyond it on the
// side `out` (-1 above, +1 below) at least `gap` away, centred over it or
// running off it to either side, as far as `reach` across and down; then the
// same on the other side. A row of places that leaves `area` ends the search
// that way.
std::vector<TextPlace> PlacesNear(PointF at, int out, float gap, float reach, const PageBox& area);

// Whether the segment a-b comes within `margin` of the box.
bool SegmentNearBox(PointF a, PointF b, const PageBox& box, float margin);

}  // namespace girdo
