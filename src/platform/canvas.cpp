// RecordingCanvas: drawing operations as text lines for tests.
#include "platform/canvas.h"

#include <cstdio>

#include "platform/number_text.h"

namespace girdo {
namespace {

// Coordinates are singles, so GeneralText gives up to 7 significant digits and drops a zero before
// the point: (240, 0.5) becomes "240,.5".
std::string P(PointF p) { return GeneralText(p.x) + "," + GeneralText(p.y); }

std::string C(Colour c) {
  // The foreground adds nothing, so an operation without a hex suffix was drawn in it; 0xFF gives
  // " #0000FF".
  if (c == kForeground) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, " #%06X", c);
  return buf;
}

}  // namespace

void RecordingCanvas::Clear() { m_ops.emplace_back("clear"); }

void RecordingCanvas::Line(PointF from, PointF to, Colour colour) {
  // The width is written into the line's own text, so a later SetDrawWidth leaves recorded lines
  // as they were.
  m_ops.push_back("line " + P(from) + " -> " + P(to) + " w" + std::to_string(m_width) + C(colour));
  m_current = to;
}

// Recorded as a full line with both ends; Line also moves the current point, so successive calls
// join up.
void RecordingCanvas::LineTo(PointF to) { Line(m_current, to, kForeground); }

void RecordingCanvas::SetCurrentPoint(PointF p) {
  m_ops.push_back("move " + P(p));
  m_current = p;
}

void RecordingCanvas::SetDrawWidth(int pixels) {
  m_ops.push_back("width " + std::to_string(pixels));
  m_width = pixels;
}

void RecordingCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  m_ops.push_back("box " + P(a) + " " + P(b) + C(colour));
}

void RecordingCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  // An empty list leaves just this word, plus the colour if it is not the foreground.
  std::string op = "polygon";
  for (PointF p : points) op += " " + P(p);
  m_ops.push_back(op + C(colour));
}

void RecordingCanvas::Circle(PointF centre, float radius, Colour colour) {
  m_ops.push_back("circle " + P(centre) + " r" + GeneralText(radius) + C(colour));
}

void RecordingCanvas::Arc(PointF centre, float radius, double from, double to) {
  m_ops.push_back("arc " + P(centre) + " r" + GeneralText(radius) + " " + GeneralText(from) + ".." +
                  GeneralText(to));
}

void RecordingCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  // The current point stays put here, as the Canvas contract asks.
  const char* where = align == TextAlign::kLeft     ? "left"
                      : align == TextAlign::kCentre ? "centre"
                                                    : "right";
  m_ops.push_back("text " + P(at) + " " + where + " \"" + text + "\"" + C(colour));
}

}  // namespace girdo
