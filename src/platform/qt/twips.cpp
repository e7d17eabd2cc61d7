// Twips and colours.
#include "platform/qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace girdo::qt {

namespace {
double g_zoom = 1.0;
}  // namespace

double Zoom() { return g_zoom; }

void SetZoom(double zoom) {
  if (zoom >= 0.5 && zoom <= 4) g_zoom = zoom;
}

double ScreenPixelsPerTwip() {
  static const double ppt = [] {
    double dpi = 96.0;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      const double d = s->logicalDotsPerInchX();
      if (d > 24 && d < 1000) dpi = d;
    }
    return dpi / 1440.0;
  }();
  return ppt;
}

int ScreenPx(double twips) { return static_cast<int>(std::lround(twips * ScreenPixelsPerTwip())); }

float ScreenTw(double pixels) { return static_cast<float>(pixels / ScreenPixelsPerTwip()); }

double PixelsPerTwip() { return ScreenPixelsPerTwip() * g_zoom; }

int PxWidth(int pixels) {
  const long w = std::lround(pixels * g_zoom);
  return w < 1 ? 1 : static_cast<int>(w);
}

int Px(double twips) { return static_cast<int>(std::lround(twips * PixelsPerTwip())); }

float Tw(double pixels) { return static_cast<float>(pixels / PixelsPerTwip()); }

QPointF PxF(PointF t) { return {t.x * PixelsPerTwip(), t.y * PixelsPerTwip()}; }

QPoint PxPoint(double x, double y) { return {Px(x), Px(y)}; }

QRect PxRect(double left, double top, double width, double height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

Colour FromQColor(const QColor& c) {
  return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) |
         (static_cast<Colour>(c.blue()) << 16);
}

}  // namespace girdo::qt
