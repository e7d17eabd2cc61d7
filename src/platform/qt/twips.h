// Twips (1/1440 inch) to pixels and back, at the logical dots per inch of the
// primary screen (96 gives 15 twips per pixel), and &H00BBGGRR& colours as QColor.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "platform/canvas.h"

namespace girdo::qt {

// Pixels per twip; fixed at the first call for the whole run.
double PixelsPerTwip();
// A twip length or position in whole pixels (rounded).
int Px(double twips);
// A pixel position in twips.
float Tw(double pixels);
QPointF PxF(PointF twips);
QPoint PxPoint(double x_twips, double y_twips);
// A rectangle given in twips (left, top, width, height) in pixels.
QRect PxRect(double left, double top, double width, double height);

// &H00BBGGRR& as a colour.
QColor ToQColor(Colour c);
// A QColor as &H00BBGGRR&.
Colour FromQColor(const QColor& c);

}  // namespace girdo::qt
