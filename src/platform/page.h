// A page to export or print: its size in twips and a function that draws it
// on any Canvas in those twips (y downward, on white). The exports and the
// printer know only this, so any window's drawing can be exported by handing
// out its page.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"

namespace girdo {

struct Page {
  float width = 0;   // twips
  float height = 0;  // twips
  std::function<void(Canvas&)> draw;
  bool Valid() const { return width > 0 && height > 0 && static_cast<bool>(draw); }
};

// A4 landscape in twips.
inline constexpr float kA4LongTwips = 16838;
inline constexpr float kA4ShortTwips = 11906;

// The text of Canvas::Text on a page: 165 twips (8.25 points) high.
inline constexpr float kPageTextSize = 165;

// A rectangle in page twips.
struct PageBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Intersects(const PageBox& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// The room a page text takes, from its point on the baseline: an estimate on
// the safe side for the sans-serif and Japanese faces of the exports, the same
// for every format, so that labels are laid out alike everywhere.
PageBox PageTextBox(PointF at, const std::string& text, TextAlign align);
float PageTextWidth(const std::string& text);
inline constexpr float kPageTextAscent = 135;
inline constexpr float kPageTextDescent = 45;

// A canvas that draws onto another one moved and scaled: (x, y) lands on
// (dx + sx x, dy + sy y). Clear() does nothing (the page is not erased by a
// part of it) and `from` is drawn as `to` (a back colour made white). Texts
// keep their size; line widths stay in pixels.
class PlacedCanvas : public Canvas {
 public:
  PlacedCanvas(Canvas& target, float dx, float dy, float sx, float sy)
      : m_t(target), m_dx(dx), m_dy(dy), m_sx(sx), m_sy(sy) {}
  void MapColour(Colour from, Colour to) {
    m_from = from;
    m_to = to;
    m_map = true;
  }
  PointF Map(PointF p) const { return {m_dx + m_sx * p.x, m_dy + m_sy * p.y}; }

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
  Colour C(Colour c) const { return m_map && c == m_from ? m_to : c; }
  Canvas& m_t;
  float m_dx, m_dy, m_sx, m_sy;
  PointF m_current;
  bool m_map = false;
  Colour m_from = 0, m_to = 0;
};

}  // namespace girdo
