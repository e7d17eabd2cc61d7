// Page texts and the placed canvas (see page.h).
#include "platform/page.h"

#include <algorithm>
#include <cmath>

namespace girdo {

namespace {

// The advance of each printable ASCII character in DejaVu Sans, in
// thousandths of an em, from ' ' to '~'. IPAGothic, which draws a text that
// holds Japanese, gives every one of them half an em.
constexpr short kDejaVuAdvance[95] = {
    318, 401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361,  318, 337, 636, 636, 636,
    636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531, 1000, 684, 686, 698, 770, 632,
    575, 775, 752, 295, 295, 656, 557, 863, 748, 787, 603, 787, 695, 635,  611, 732, 684, 989, 685,
    611, 685, 390, 337, 390, 838, 500, 500, 613, 635, 550, 635, 615, 352,  635, 634, 278, 278, 579,
    278, 974, 634, 612, 635, 635, 411, 521, 392, 634, 592, 818, 592, 592,  525, 636, 337, 636, 838};

}  // namespace

float PageTextWidth(const std::string& text) {
  // On the safe side for both faces: an ASCII character as the wider of the
  // two, anything else (·, ², μ, Japanese) a whole em.
  float ems = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (b >= 0x20 && b < 0x7F) {
      ems += std::max(kDejaVuAdvance[b - 0x20], short{500}) / 1000.0f;
    } else {
      ems += 1;
    }
    i += n;
  }
  return ems * kPageTextSize;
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

void PlacedCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  std::vector<PointF> mapped;
  mapped.reserve(points.size());
  for (PointF p : points) mapped.push_back(Map(p));
  m_t.FilledPolygon(mapped, C(colour));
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
