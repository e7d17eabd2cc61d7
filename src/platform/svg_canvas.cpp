// SVG drawing in twips (see svg_canvas.h).
#include "platform/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/general_format.h"

namespace girdo {
namespace {

// Turns drawing calls into SVG text. Lines gather in m_path as path data while colour and width
// stay the same, and finished elements collect in m_body; FlushPath moves the open path over. The
// other shapes call FlushPath before adding their own element, because SVG paints in document
// order and a later shape must cover an earlier line. Elements returns the body with the open path
// added, and SvgDocument wraps such elements with a size and a background.
constexpr double kPi = 3.14159265358979323846;

std::string Num(double v) { return SvgNumber(v); }
std::string Pt(PointF p) { return Num(p.x) + " " + Num(p.y); }

// Lines of one pixel end square, wider lines round, as on the screen; the
// width in twips, so that it scales with the drawing.
std::string StrokeAttributes(Colour c, int width) {
  // Widths of zero or less count as one pixel; a width of 2 gives 30 twips and round ends.
  const int w = std::max(width, 1);
  return " fill=\"none\" stroke=\"" + SvgColour(c) + "\" stroke-width=\"" +
         Num(w * kTwipsPerPixel) + "\" stroke-linecap=\"" + (w > 1 ? "round" : "square") +
         "\" stroke-linejoin=\"round\"";
}

}  // namespace

std::string SvgColour(Colour c) {
  if (c == kForeground) return "#000000";
  char buf[8];
  // The lowest byte is red, so 0x0000FF becomes "#FF0000"; seven characters and the closing zero
  // fill the buffer exactly.
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
  return buf;
}

std::string SvgNumber(double v) {
  // Infinity and NaN cannot be written as SVG numbers, so they become 0.
  if (!std::isfinite(v)) return "0";
  if (v == 0) return "0";  // also a negative zero
  return FormatGeneral(v, 7);
}

// Reads the input once, so the & of an entity just added is not escaped again; UTF-8 bytes pass
// unchanged.
std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string SvgDocument(float width, float height, Colour back, const std::string& elements) {
  const std::string w = Num(width), h = Num(height);
  // The background rectangle comes first so that the elements paint over it. They are inserted as
  // they are, so text in them must already be escaped. A width of 6000 twips gives 300pt.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" +
         Num(width / 20.0) + "pt\" height=\"" + Num(height / 20.0) + "pt\">\n" + "<rect width=\"" +
         w + "\" height=\"" + h + "\" fill=\"" + SvgColour(back) + "\"/>\n" + elements + "</svg>\n";
}

void SvgCanvas::FlushPath() {
  if (m_path.empty()) return;
  m_body += "<path d=\"" + m_path + "\"" + StrokeAttributes(m_path_colour, m_path_width) + "/>\n";
  m_path.clear();
}

// Adds the open path to a copy, so a later Line can still continue it.
std::string SvgCanvas::Elements() const {
  if (m_path.empty()) return m_body;
  return m_body + "<path d=\"" + m_path + "\"" + StrokeAttributes(m_path_colour, m_path_width) +
         "/>\n";
}

void SvgCanvas::Clear() {
  m_body.clear();
  m_path.clear();
  m_current = {0, 0};
}

void SvgCanvas::Line(PointF from, PointF to, Colour colour) {
  // SetDrawWidth does not close the path, so the width is compared here along with the colour.
  // After (0,0)-(10,0) and (10,0)-(10,5) the path is "M0 0 L10 0 L10 5"; a like line starting
  // elsewhere adds a new M to it, and another colour or width flushes first.
  const bool continues = !m_path.empty() && m_path_colour == colour && m_path_width == m_width;
  if (continues && m_path_end == from) {
    m_path += " L" + Pt(to);
  } else {
    if (!continues) FlushPath();
    if (!m_path.empty()) m_path += " ";
    m_path += "M" + Pt(from) + " L" + Pt(to);
    m_path_colour = colour;
    m_path_width = m_width;
  }
  m_path_end = to;
  m_current = to;
}

void SvgCanvas::LineTo(PointF to) { Line(m_current, to, kForeground); }

void SvgCanvas::SetCurrentPoint(PointF p) { m_current = p; }

void SvgCanvas::SetDrawWidth(int pixels) { m_width = pixels; }

void SvgCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  FlushPath();
  // The corners may come in any order, but SVG takes no negative width or height.
  const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  m_body += "<rect x=\"" + Num(x0) + "\" y=\"" + Num(y0) + "\" width=\"" + Num(x1 - x0) +
            "\" height=\"" + Num(y1 - y0) + "\" fill=\"" + SvgColour(colour) + "\"/>\n";
  m_current = b;
}

void SvgCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  FlushPath();
  if (points.size() < 3) return;
  std::string d;
  for (std::size_t i = 0; i < points.size(); ++i) d += (i == 0 ? "M" : " L") + Pt(points[i]);
  m_body += "<path d=\"" + d + " Z\" fill=\"" + SvgColour(colour) + "\"/>\n";
}

void SvgCanvas::Circle(PointF centre, float radius, Colour colour) {
  FlushPath();
  m_body += "<circle cx=\"" + Num(centre.x) + "\" cy=\"" + Num(centre.y) + "\" r=\"" + Num(radius) +
            "\"" + StrokeAttributes(colour, m_width) + "/>\n";
  m_current = centre;
}

void SvgCanvas::Arc(PointF centre, float radius, double from, double to) {
  FlushPath();
  // Brings the sweep to zero or more: from 3π/2 to 0 gives -3π/2, then π/2, a short arc. The
  // large-arc flag is 1 only above π, and the sweep flag stays 0, which is counter-clockwise on
  // the screen.
  double span = to - from;
  while (span < 0) span += 2 * kPi;
  // Angles count counter-clockwise on the screen, where y runs down.
  const double x1 = centre.x + radius * std::cos(from), y1 = centre.y - radius * std::sin(from);
  const double x2 = centre.x + radius * std::cos(from + span);
  const double y2 = centre.y - radius * std::sin(from + span);
  m_body += "<path d=\"M" + Num(x1) + " " + Num(y1) + " A" + Num(radius) + " " + Num(radius) +
            " 0 " + (span > kPi ? "1" : "0") + " 0 " + Num(x2) + " " + Num(y2) + "\"" +
            StrokeAttributes(kForeground, m_width) + "/>\n";
  m_current = centre;
}

void SvgCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  FlushPath();
  const char* anchor = align == TextAlign::kLeft     ? "start"
                       : align == TextAlign::kCentre ? "middle"
                                                     : "end";
  m_body +=
      "<text x=\"" + Num(at.x) + "\" y=\"" + Num(at.y) +
      "\" font-family=\"DejaVu Sans, IPAGothic, sans-serif\" font-size=\"165\" text-anchor=\"" +
      anchor + "\" fill=\"" + SvgColour(colour) + "\">" + XmlEscape(text) + "</text>\n";
}

}  // namespace girdo
