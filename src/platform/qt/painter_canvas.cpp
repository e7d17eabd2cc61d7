// The painter canvas (see painter_canvas.h).
#include "platform/qt/painter_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace girdo::qt {
namespace {

// Red sits in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
// The foreground marker is turned into black before the bytes are split.
QColor ToQColor(Colour c) {
  if (c == kForeground) c = 0;
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Looks at UTF-8 lead bytes: 0xE3 and above start characters from U+3000 on, while continuation
// bytes end at 0xBF. The cast matters where char is signed.
bool HasJapanese(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
}

}  // namespace

void PainterCanvas::UsePen(Colour colour) {
  QPen pen(ToQColor(colour));
  // A width below one counts as one, so a line of width 3 is 45 twips thick and one of width 0 is
  // 15.
  pen.setWidthF(std::max(m_width, 1) * 15.0);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  m_p.setPen(pen);
  m_p.setBrush(Qt::NoBrush);
}

void PainterCanvas::Clear() {
  // Without a clip there is no known area to fill, so nothing happens. PaintPage clips to the page
  // first, which makes this whiten the whole page.
  if (m_p.hasClipping()) m_p.fillRect(m_p.clipBoundingRect(), Qt::white);
}

void PainterCanvas::Line(PointF from, PointF to, Colour colour) {
  UsePen(colour);
  m_p.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  m_current = to;
}

void PainterCanvas::LineTo(PointF to) { Line(m_current, to, kForeground); }

void PainterCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  // The corners may come in any order: (300, 200) and (100, 50) give a box of 200 by 150 at (100,
  // 50).
  m_p.fillRect(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized(), ToQColor(colour));
  m_current = b;
}

void PainterCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  QPolygonF polygon;
  for (PointF p : points) polygon << QPointF(p.x, p.y);
  m_p.setPen(Qt::NoPen);
  m_p.setBrush(ToQColor(colour));
  m_p.drawPolygon(polygon);
  m_p.setBrush(Qt::NoBrush);
}

void PainterCanvas::Circle(PointF centre, float radius, Colour colour) {
  UsePen(colour);
  m_p.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
  m_current = centre;
}

void PainterCanvas::Arc(PointF centre, float radius, double from, double to) {
  UsePen(kForeground);
  constexpr double kPi = 3.14159265358979323846;
  // The angles are radians. From 3π/2 to π/2 the span is -π, which becomes π after one turn is
  // added; Qt then gets 4320 and 2880.
  double span = to - from;
  while (span < 0) span += 2 * kPi;
  // Qt counts sixteenths of a degree counter-clockwise on the screen too.
  m_p.drawArc(QRectF(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius),
              static_cast<int>(std::lround(from * 180 / kPi * 16)),
              static_cast<int>(std::lround(span * 180 / kPi * 16)));
  m_current = centre;
}

void PainterCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  if (text.empty()) return;
  QFont font(HasJapanese(text) ? QStringLiteral("IPAGothic") : QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(kPageTextSize));
  m_p.setFont(font);
  m_p.setPen(ToQColor(colour));
  const QString t = QString::fromStdString(text);
  // Measured for the device being painted on, so that centring and right alignment fit its font
  // metrics. At x 1000, a width of 400 starts a centred text at 800 and a right-aligned one at
  // 600.
  const double width = QFontMetricsF(font, m_p.device()).horizontalAdvance(t);
  const double x = align == TextAlign::kLeft     ? at.x
                   : align == TextAlign::kCentre ? at.x - width / 2
                                                 : at.x - width;
  m_p.drawText(QPointF(x, at.y), t);
}

void PaintPage(QPainter& p, const Page& page, const QRectF& target) {
  if (!page.Valid()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The smaller ratio makes both sides fit: a page of 12000 by 16000 in a target of 600 by 1000
  // gets 0.05, is 800 high and is moved down by 100. The move comes before the scaling because it
  // is in target units.
  const double scale = std::min(target.width() / page.width, target.height() / page.height);
  p.translate(target.left() + (target.width() - scale * page.width) / 2,
              target.top() + (target.height() - scale * page.height) / 2);
  p.scale(scale, scale);
  p.setClipRect(QRectF(0, 0, page.width, page.height));
  PainterCanvas canvas(p);
  page.draw(canvas);
  p.restore();
}

}  // namespace girdo::qt
