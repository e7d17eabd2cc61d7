// The cairo canvas and the page files (see cairo_canvas.h).
#include "platform/cairo_canvas.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/run_time_failure.h"
#include "platform/svg_canvas.h"

namespace girdo {
namespace {

constexpr double kPi = 3.14159265358979323846;

void SetColour(cairo_t* cr, Colour c) {
  // The foreground marker is drawn as black on a page. Other colours hold red in the lowest byte,
  // then green, then blue, so 0x0000FF is pure red.
  if (c == kForeground) c = 0;
  cairo_set_source_rgb(cr, (c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                       ((c >> 16) & 0xFF) / 255.0);
}

// Japanese (or other East Asian) characters: three-byte UTF-8 from U+3000 on.
bool HasJapanese(const std::string& text) {
  // Continuation bytes lie between 0x80 and 0xBF, so testing single bytes needs no decoding. The
  // bytes must be unsigned, or none would reach 0xE3. "²" (C2 B2) does not count.
  for (unsigned char b : text) {
    if (b >= 0xE3) return true;
  }
  return false;
}

// Cairo's stream callback: the closure is the std::string that collects the output, piece by piece
// in the order written.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Check(cairo_status_t status, const char* what) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw RunTimeFailure(std::string(what) + ": " + cairo_status_to_string(status));
  }
}

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;
using Context = std::unique_ptr<cairo_t, ContextFree>;

// Draws the page on a surface whose units are `scale` to a twip.
void DrawOn(cairo_surface_t* surface, const Page& page, double scale) {
  // The context is released on return, so PagePdf can finish the surface with no drawing context
  // left on it.
  Context cr(cairo_create(surface));
  Check(cairo_status(cr.get()), "cannot draw the page");
  cairo_scale(cr.get(), scale, scale);
  SetColour(cr.get(), 0xFFFFFF);
  cairo_paint(cr.get());
  {
    // The inner scope ends the canvas before the last status check, since its destructor strokes a
    // line path that is still pending.
    CairoCanvas canvas(cr.get());
    page.draw(canvas);
  }
  // A cairo context keeps its first error and ignores later drawing, so one check at the end
  // covers the whole page.
  Check(cairo_status(cr.get()), "cannot draw the page");
}

}  // namespace

// The context must outlive the canvas, because this may still draw on it.
CairoCanvas::~CairoCanvas() { Flush(); }

void CairoCanvas::Stroke(Colour colour, int width) {
  SetColour(m_cr, colour);
  // Widths count pixels, with 1 as the least, while the context's user space is in twips.
  cairo_set_line_width(m_cr, std::max(width, 1) * kTwipsPerPixel);
  cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(m_cr);
}

void CairoCanvas::Flush() {
  if (!m_open) return;
  m_open = false;
  // The path's own colour and width are used, as m_width may have changed since the path was
  // begun.
  Stroke(m_path_colour, m_path_width);
}

void CairoCanvas::Clear() {
  // Lines still pending must be painted before the white, or they would appear on the cleared page
  // later.
  Flush();
  cairo_save(m_cr);
  SetColour(m_cr, 0xFFFFFF);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
}

void CairoCanvas::Line(PointF from, PointF to, Colour colour) {
  // A segment that starts exactly where the last one ended, in the same colour and width, extends
  // the open path, so the corner gets a round join. Anything else strokes the old path and begins
  // a new one.
  if (!(m_open && from == m_path_end && colour == m_path_colour && m_width == m_path_width)) {
    Flush();
    cairo_move_to(m_cr, from.x, from.y);
    m_open = true;
    m_path_colour = colour;
    m_path_width = m_width;
  }
  cairo_line_to(m_cr, to.x, to.y);
  m_path_end = to;
  m_current = to;
}

void CairoCanvas::LineTo(PointF to) { Line(m_current, to, kForeground); }

// The open path can stay pending here: Line compares its start with m_path_end, not with this
// point.
void CairoCanvas::SetCurrentPoint(PointF p) { m_current = p; }

void CairoCanvas::FilledBox(PointF a, PointF b, Colour colour) {
  // Without this the rectangle would join the pending line's path, and the line would be filled
  // instead of stroked. The other shapes flush first for the same reason, and to keep the drawing
  // order.
  Flush();
  SetColour(m_cr, colour);
  // The corners may come in any order; the second one given becomes the current point.
  cairo_rectangle(m_cr, std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y));
  cairo_fill(m_cr);
  m_current = b;
}

void CairoCanvas::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  Flush();
  if (points.size() < 3) return;
  cairo_new_path(m_cr);
  cairo_move_to(m_cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(m_cr, points[i].x, points[i].y);
  cairo_close_path(m_cr);
  SetColour(m_cr, colour);
  cairo_fill(m_cr);
}

void CairoCanvas::Circle(PointF centre, float radius, Colour colour) {
  Flush();
  // A new sub-path keeps cairo from joining the arc to an earlier point with a straight line.
  cairo_new_sub_path(m_cr);
  cairo_arc(m_cr, centre.x, centre.y, radius, 0, 2 * kPi);
  Stroke(colour, m_width);
  m_current = centre;
}

void CairoCanvas::Arc(PointF centre, float radius, double from, double to) {
  Flush();
  // An end angle before the start goes on through full turns: from 3π/2 to π/2 the span is -π,
  // which becomes π. Equal angles keep a span of 0.
  double span = to - from;
  while (span < 0) span += 2 * kPi;
  // Counter-clockwise on the screen, where y runs down: the angles turn.
  cairo_new_sub_path(m_cr);
  // Cairo's angles grow clockwise on the screen, so both are negated and the arc runs towards
  // decreasing angles: 0 to π/2 goes from the right up to the top.
  cairo_arc_negative(m_cr, centre.x, centre.y, radius, -from, -(from + span));
  Stroke(kForeground, m_width);
  m_current = centre;
}

void CairoCanvas::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  Flush();
  if (text.empty()) return;
  // One font serves the whole string: a single East Asian character switches all of it.
  cairo_select_font_face(m_cr, HasJapanese(text) ? "IPAGothic" : "DejaVu Sans",
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(m_cr, kPageTextSize);
  cairo_text_extents_t e;
  cairo_text_extents(m_cr, text.c_str(), &e);
  // Alignment uses the advance, which includes trailing spaces, not the inked width. An advance of
  // 200 centred at 1000 starts at 900. The y coordinate is the baseline.
  const double x = align == TextAlign::kLeft     ? at.x
                   : align == TextAlign::kCentre ? at.x - e.x_advance / 2
                                                 : at.x - e.x_advance;
  SetColour(m_cr, colour);
  cairo_move_to(m_cr, x, at.y);
  cairo_show_text(m_cr, text.c_str());
  // Showing text leaves a current point behind it, which is dropped here so that the next path
  // starts empty.
  cairo_new_path(m_cr);
}

namespace {

// SOURCE_DATE_EPOCH (whole seconds since 1970) as an ISO 8601 time in UTC.
std::optional<std::string> FixedPdfDate() {
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  if (!fixed) return std::nullopt;
  char* end = nullptr;
  const long long v = std::strtoll(fixed, &end, 10);
  // No digits, trailing characters or a negative number count as no fixed date. "0" is accepted
  // and gives 1970-01-01T00:00:00Z.
  if (end == fixed || *end != '\0' || v < 0) return std::nullopt;
  const auto t = static_cast<std::time_t>(v);
  std::tm utc{};
  if (!gmtime_r(&t, &utc)) return std::nullopt;
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::string PagePdf(const Page& page) {
  // Declared before the surface and so destroyed after it: the surface may still write to this
  // string while it is being destroyed, also when a check throws.
  std::string bytes;
  Surface surface(
      cairo_pdf_surface_create_for_stream(Append, &bytes, page.width / 20, page.height / 20));
  Check(cairo_surface_status(surface.get()), "cannot make the PDF");
  // A file made again from the same fixed time (SOURCE_DATE_EPOCH, as the
  // page's own date) is the same file: the PDF's creation date is that time.
  if (const std::optional<std::string> date = FixedPdfDate()) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, date->c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_MOD_DATE, date->c_str());
  }
  DrawOn(surface.get(), page, 1.0 / 20);
  // Finishing writes the rest of the document into bytes, so it must come before the return, and
  // the status is read again afterwards to catch errors from it.
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()), "cannot make the PDF");
  return bytes;
}

std::string PagePng(const Page& page, int width) {
  if (width < kMinPngWidth || width > kMaxPngWidth) {
    throw RunTimeFailure("PNG width out of range: " + std::to_string(width));
  }
  // Pixels per twip. A page of 12000 by 16800 twips at width 600 gives a scale of 0.05 and a
  // height of 840.
  const double scale = width / static_cast<double>(page.width);
  const int height = static_cast<int>(std::lround(page.height * scale));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  Check(cairo_surface_status(surface.get()), "cannot make the PNG");
  DrawOn(surface.get(), page, scale);
  cairo_surface_flush(surface.get());
  std::string bytes;
  Check(cairo_surface_write_to_png_stream(surface.get(), Append, &bytes), "cannot make the PNG");
  return bytes;
}

std::string PageSvg(const Page& page) {
  // The same draw callback runs on an SVG canvas without cairo; the white background is passed to
  // the document instead of being painted.
  SvgCanvas canvas;
  page.draw(canvas);
  return SvgDocument(page.width, page.height, 0xFFFFFF, canvas.Elements());
}

}  // namespace girdo
