// Page texts and the placed canvas (see page.h).
#include "platform/page.h"

#include <algorithm>
#include <cmath>

namespace girdo {

float PageTextWidth(const std::string& text) {
  // DejaVu Sans is at most about 0.64 em wide for digits and most letters;
  // a Japanese character is a whole em.
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    width += n >= 3 ? kPageTextSize : 0.66f * kPageTextSize;
    i += n;
  }
  return width;
}

PageBox PageTextBox(PointF at, const std::string& text, TextAlign align) {
  const float w = PageTextWidth(text);
  PageBox b;
  b.left = align == TextAlign::kLeft ? at.x : align == TextAlign::kCentre ? at.x - w / 2 : at.x - w;
  b.right = b.left + w;
  b.top = at.y - kPageTextAscent;
  b.bottom = at.y + kPageTextDescent;
  return b;
}

void PlacedCanvas::Line(PointF from, PointF to, Colour colour) {
  m_t.Line(Map(from), Map(to), C(colour));
  m_current = to;
}

void PlacedCanvas::LineTo(PointF to) {
  m_t.LineTo(Map(to));
  m_current = to;
}

void PlacedCanvas::SetCurrentPoint(PointF p) {
  m_t.SetCurrentPoint(Map(p));
  m_current = p;
}

void PlacedCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  m_t.FilledBox(Map(a), Map(b), C(colour));
}

void PlacedCanvas::Circle(PointF centre, float radius, Colour colour) {
  m_t.Circle(Map(centre), radius * std::min(std::fabs(m_sx), std::fabs(m_sy)), C(colour));
}

void PlacedCanvas::Arc(PointF centre, float radius, double from, double to) {
  m_t.Arc(Map(centre), radius * std::min(std::fabs(m_sx), std::fabs(m_sy)), from, to);
}

void PlacedCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  m_t.Text(Map(at), text, align, C(colour));
}

}  // namespace girdo
