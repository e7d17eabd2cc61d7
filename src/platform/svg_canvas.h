// A Canvas that records its drawing as SVG elements, in twips with y down, so
// that the drawing code of the screen also serves pages and vector exports.
// Consecutive connected lines of one colour and width become one path. A line
// width of one screen pixel is 15 twips of the drawing: the strokes are in the
// drawing's own units and grow with it when it is shown larger, as on the
// PDF and PNG pages.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace girdo {

class SvgCanvas : public Canvas {
 public:
  void Clear() override;
  void Line(PointF from, PointF to, Colour colour = kForeground) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override;
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override;
  int DrawWidth() const override { return m_width; }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour = kForeground) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  // In DejaVu Sans (IPAGothic for Japanese, as the PDF has them), 165 twips
  // (8.25 points) high.
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;

  // The drawing so far as SVG elements (no enclosing <svg>).
  std::string Elements() const;
  bool Empty() const { return m_body.empty() && m_path.empty(); }

 private:
  void FlushPath();

  std::string m_body;
  std::string m_path;  // the open path's "M ... L ..." data
  Colour m_path_colour = kForeground;
  int m_path_width = 1;
  PointF m_path_end;
  PointF m_current;
  int m_width = 1;
};

// The twips of one screen pixel: the unit of line widths.
inline constexpr float kTwipsPerPixel = 15;

// "#RRGGBB" of a colour (&H00BBGGRR&); the foreground is black.
std::string SvgColour(Colour c);

// A number as SVG writes it: up to 7 significant digits, "0.5", "-12", "1e+05".
std::string SvgNumber(double v);

// A whole SVG document of `width` x `height` twips (shown at 20 twips a point)
// filled with `back`, holding `elements`.
std::string SvgDocument(float width, float height, Colour back, const std::string& elements);

// Text escaped for SVG and HTML content and attribute values.
std::string XmlEscape(const std::string& text);

}  // namespace girdo
