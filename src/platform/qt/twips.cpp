// Twips and colours.
#include "platform/qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace girdo::qt {

double PixelsPerTwip() {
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
