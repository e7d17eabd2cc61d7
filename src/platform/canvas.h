// The drawing surface that the core draws on: what a persistent picture box can
// do, in twips with y downward. The GUI implements it on a backing image; the
// command line uses NullCanvas; tests use RecordingCanvas to read the geometry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace girdo {

// A colour as &H00BBGGRR&.
using Colour = std::uint32_t;
// Draw in the surface's foreground colour.
inline constexpr Colour kForeground = 0xFFFFFFFFu;

// Where a text stands against its point, which lies on the text's baseline:
// at its left end, its middle or its right end.
enum class TextAlign { kLeft, kCentre, kRight };

struct PointF {
  float x = 0;
  float y = 0;
  bool operator==(const PointF&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Erases all drawing (separate controls placed on the surface stay).
  virtual void Clear() = 0;
  // A line between two points; the current point moves to `to`.
  virtual void Line(PointF from, PointF to, Colour colour = kForeground) = 0;
  // A line from the current point to `to`, which becomes the current point.
  virtual void LineTo(PointF to) = 0;
  virtual void SetCurrentPoint(PointF p) = 0;
  virtual PointF CurrentPoint() const = 0;
  virtual void SetDrawWidth(int pixels) = 0;
  virtual int DrawWidth() const = 0;
  // A filled box between two corners.
  virtual void FilledBox(PointF a, PointF b, Colour colour) = 0;
  // A filled polygon through the points (closed back to the first), without
  // an outline: one shape, so that neighbouring parts of it show no seam.
  virtual void FilledPolygon(const std::vector<PointF>& points, Colour colour) = 0;
  // The outline of a circle.
  virtual void Circle(PointF centre, float radius, Colour colour = kForeground) = 0;
  // An arc of a circle from angle `from` to `to`, radians counter-clockwise from
  // the positive x axis as seen on the screen.
  virtual void Arc(PointF centre, float radius, double from, double to) = 0;
  // A short label (UTF-8) in the surface's small font, about 8 points high.
  // The current point does not move.
  virtual void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
                    Colour colour = kForeground) = 0;
};

// Keeps only the state (current point, draw width); draws nothing.
class NullCanvas : public Canvas {
 public:
  void Clear() override {}
  void Line(PointF, PointF to, Colour) override { m_current = to; }
  void LineTo(PointF to) override { m_current = to; }
  void SetCurrentPoint(PointF p) override { m_current = p; }
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override { m_width = pixels; }
  int DrawWidth() const override { return m_width; }
  void FilledBox(PointF, PointF, Colour) override {}
  void FilledPolygon(const std::vector<PointF>&, Colour) override {}
  void Circle(PointF, float, Colour) override {}
  void Arc(PointF, float, double, double) override {}
  void Text(PointF, const std::string&, TextAlign, Colour) override {}

 private:
  PointF m_current;
  int m_width = 1;
};

// Records every operation as a line of text, for tests:
// "line 240,400 -> 6640,400 w1", "clear", "width 2", "box ...", "polygon x,y x,y ...",
// "circle ...".
class RecordingCanvas : public Canvas {
 public:
  void Clear() override;
  void Line(PointF from, PointF to, Colour colour) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override;
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override;
  int DrawWidth() const override { return m_width; }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;

  const std::vector<std::string>& Ops() const { return m_ops; }
  void Forget() { m_ops.clear(); }

 private:
  std::vector<std::string> m_ops;
  PointF m_current;
  int m_width = 1;
};

}  // namespace girdo
