// A Canvas on a QPainter whose user space is in twips (the printer's page):
// widths in screen pixels of 15 twips, texts 165 twips high in DejaVu Sans,
// or in IPAGothic when they hold Japanese, as on the exported pages.
#pragma once

#include <QPainter>

#include "platform/canvas.h"
#include "platform/page.h"

namespace girdo::qt {

class PainterCanvas : public Canvas {
 public:
  explicit PainterCanvas(QPainter& p) : m_p(p) {}
  void Clear() override;
  void Line(PointF from, PointF to, Colour colour = kForeground) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override { m_current = p; }
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override { m_width = pixels; }
  int DrawWidth() const override { return m_width; }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour = kForeground) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;

 private:
  void UsePen(Colour colour);
  QPainter& m_p;
  PointF m_current;
  int m_width = 1;
};

// Draws `page` on the painter's device, as large as it fits and centred, in
// the device's own units.
void PaintPage(QPainter& p, const Page& page, const QRectF& target);

}  // namespace girdo::qt
