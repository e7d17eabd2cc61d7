// A Canvas on a cairo context, and a Page written as the bytes of a PDF, PNG
// or SVG file. Native builds only (the web page has no cairo).
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/page.h"

typedef struct _cairo cairo_t;

namespace girdo {

// Draws in twips on `cr`, whose user space the caller has scaled to twips.
// Widths are in screen pixels of 15 twips; the foreground is black. Texts are
// 165 twips high, in DejaVu Sans, or in IPAGothic when they hold Japanese.
// Connected lines of one colour and width are stroked as one path; call
// Flush() before using `cr` directly.
class CairoCanvas : public Canvas {
 public:
  explicit CairoCanvas(cairo_t* cr) : m_cr(cr) {}
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  void Clear() override;
  void Line(PointF from, PointF to, Colour colour = kForeground) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override;
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override { m_width = pixels; }
  int DrawWidth() const override { return m_width; }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour = kForeground) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;
  void Flush();

 private:
  void Stroke(Colour colour, int width);
  cairo_t* m_cr;
  bool m_open = false;  // a path is open, ending at m_path_end
  PointF m_path_end;
  Colour m_path_colour = kForeground;
  int m_path_width = 1;
  PointF m_current;
  int m_width = 1;
};

// PNG widths a user may ask for, in pixels.
inline constexpr int kDefaultPngWidth = 2000;
inline constexpr int kMinPngWidth = 100;
inline constexpr int kMaxPngWidth = 10000;

// The page as a one-page PDF (20 twips a point), with its text as text.
// Raises RunTimeFailure when cairo fails.
std::string PagePdf(const Page& page);
// The page as a PNG `width` pixels wide (kMinPngWidth..kMaxPngWidth), on white.
std::string PagePng(const Page& page, int width);
// The page as an SVG document with its texts as <text> elements and its
// curves as paths (cairo's own SVG writer draws the letters as shapes).
std::string PageSvg(const Page& page);

}  // namespace girdo
