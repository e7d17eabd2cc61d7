// Twips (1/1440 inch) to pixels and back, at the logical dots per inch of the
// primary screen (96 gives 15 twips per pixel) times the zoom of the View menu,
// and &H00BBGGRR& colours as QColor. Inside a window every twip is zoomed;
// the places of windows on the screen are not (ScreenPx, ScreenTw).
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include "platform/canvas.h"

namespace girdo::qt {

// The zoom of every window's layout: 1, 1.25, 1.5 or 2 (any value from 0.5 to
// 4 is taken). Windows made afterwards are laid out at it; windows already
// shown are laid out anew by RescaleChildren (zoom.h).
double Zoom();
void SetZoom(double zoom);

// Pixels per twip on the screen, without the zoom; fixed at the first call.
double ScreenPixelsPerTwip();
// A place on the screen (a window's top or left) in pixels and back.
int ScreenPx(double twips);
float ScreenTw(double pixels);

// Pixels per twip inside a window: the screen's, zoomed.
double PixelsPerTwip();
// A pen width given in pixels at zoom 1, at the zoom (at least 1).
int PxWidth(int pixels);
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
