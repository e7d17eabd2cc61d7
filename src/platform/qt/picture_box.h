// A picture box that keeps its drawing: the core Canvas on a backing image in
// twips, with separate line and circle controls laid over it (the beam line,
// the node markers, the stress markers) that clearing the drawing leaves alone.
// The box also keeps what it drew since it was last cleared, in twips, so that
// a change of zoom draws it anew at the new size.
#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/canvas.h"
#include "platform/marks.h"
#include "platform/palette.h"
#include "platform/qt/controls.h"

namespace girdo::qt {

class PictureBox;

// A line control on a picture box: end points in twips, colour, width in pixels.
class LineItem : public QObject {
  Q_OBJECT
 public:
  LineItem(PictureBox* box, const QString& name, PointF a, PointF b, Colour c, int width);
  void SetEnds(PointF a, PointF b);
  void SetX(float x);  // both ends to x (a vertical marker)
  void SetVisible(bool v);
  bool IsVisible() const { return m_visible; }
  PointF A() const { return m_a; }
  PointF B() const { return m_b; }
  Colour LineColour() const { return m_colour; }
  int Width() const { return m_width; }

 private:
  PictureBox* m_box;
  PointF m_a, m_b;
  Colour m_colour;
  int m_width;
  bool m_visible = true;
};

// A solid circle shape: left, top, size in twips; border and fill colours.
class ShapeItem : public QObject {
  Q_OBJECT
 public:
  ShapeItem(PictureBox* box, const QString& name, float left, float top, float size, Colour c);
  void SetColours(Colour border, Colour fill);
  void SetPlace(float left, float top);
  void SetVisible(bool v);
  bool IsVisible() const { return m_visible; }
  Colour BorderColour() const { return m_border; }
  Colour FillColour() const { return m_fill; }
  float Left() const { return m_left; }
  float Top() const { return m_top; }
  float Size() const { return m_size; }

 private:
  PictureBox* m_box;
  float m_left, m_top, m_size;
  Colour m_border, m_fill;
  bool m_visible = true;
};

class PictureBox : public QWidget, public Canvas {
  Q_OBJECT
 public:
  // Place and size in twips of the parent.
  PictureBox(QWidget* parent, const QString& name, float left, float top, float width, float height,
             Colour back);

  // Canvas
  void Clear() override;
  void Line(PointF from, PointF to, Colour colour = kForeground) override;
  void LineTo(PointF to) override;
  void SetCurrentPoint(PointF p) override { m_current = p; }
  PointF CurrentPoint() const override { return m_current; }
  void SetDrawWidth(int pixels) override { m_draw_width = pixels < 1 ? 1 : pixels; }
  int DrawWidth() const override { return m_draw_width; }
  void FilledBox(PointF a, PointF b, Colour colour) override;
  void FilledPolygon(const std::vector<PointF>& points, Colour colour) override;
  void Circle(PointF centre, float radius, Colour colour = kForeground) override;
  void Arc(PointF centre, float radius, double from, double to) override;
  // In the widget's font.
  void Text(PointF at, const std::string& text, TextAlign align = TextAlign::kLeft,
            Colour colour = kForeground) override;

  // Text at the current point in the widget's font; the current point moves
  // to the start of the next line.
  void Print(const QString& text);

  // Marks laid over the drawing (see platform/marks.h), in a small font of
  // their own: lines as given, each text at the first of its places that
  // covers the least ink (the drawing, the marks before it) and none of the
  // places to keep clear, moved inside the box where it would stand out of
  // it. Clear() removes them; they fade with the drawing; Image() and
  // DrawingAt() do not hold them.
  // A change of zoom (Rescale) lays them out anew at the new size.
  void AddMarks(const Marks& marks);
  struct PlacedText {
    QString text;
    MarkRect rect;  // twips, the text's line box
    Colour colour;
  };
  const std::vector<PlacedText>& MarkTexts() const { return m_mark_texts; }
  const std::vector<MarkLine>& MarkLines() const { return m_mark_lines; }
  const QFont& MarkFont() const { return m_mark_font; }

  // A faded box shows its drawing washed out in grey (a diagram that no longer
  // matches the model); the drawing itself is kept as it is.
  void SetFaded(bool faded);
  bool IsFaded() const { return m_faded; }

  Colour BackColour() const { return m_back; }
  Colour ForeColour() const { return m_fore; }
  // The backing image (drawing only, without the separate controls).
  const QImage& Image() const { return m_image; }
  // Colour of the drawing at a twip position (&H00BBGGRR&).
  Colour DrawingAt(float x, float y) const;
  // What the screen shows at a twip position, separate controls included.
  Colour ShownAt(float x, float y) const;
  // True when the drawing holds any pixel other than the back colour.
  bool HasDrawing() const;
  int PaintCount() const { return m_paints; }

  LineItem* AddLine(const QString& name, PointF a, PointF b, Colour c, int width);
  ShapeItem* AddCircle(const QString& name, float left, float top, float size, Colour c);

  ControlEvents* Events() { return ControlEvents::Of(this); }

  // After the zoom changed and the box took its new size: a new backing image
  // of that size with the drawing drawn anew on it.
  void Rescale();
  // How many drawing steps the box keeps for that (tests).
  std::size_t KeptSteps() const { return m_ops.size(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // One drawing step, in twips; widths in pixels at zoom 1.
  struct Op {
    enum class Kind { kLine, kBox, kPolygon, kCircle, kArc, kText } kind;
    PointF a, b;
    Colour colour = kForeground;
    int width = 1;
    float radius = 0;
    double from = 0, to = 0;
    int text = -1;     // index into m_texts
    int polygon = -1;  // index into m_polygons
  };
  struct TextOp {
    QString text;
    QFont font;
    double zoom;
    TextAlign align;
    bool baseline;  // `a` is the baseline's start (Canvas::Text), else the top left (Print)
  };
  void Record(const Op& op);
  void Paint(const Op& op);
  QColor PenColour(Colour c) const;
  // What the box shows: the drawing with its marks (faded or not) and the
  // separate controls.
  QImage Shown() const;
  // The pixels of a rectangle (pixels) that hold ink: the drawing's, not of
  // the back colour, or the marks'.
  int InkIn(const QRect& r) const;
  void Changed() { update(); }
  friend class LineItem;
  friend class ShapeItem;

  QImage m_image;
  Colour m_back;
  Colour m_fore = kBlack;
  PointF m_current;
  int m_draw_width = 1;
  int m_paints = 0;
  bool m_faded = false;
  std::vector<Op> m_ops;  // since the last Clear
  std::vector<TextOp> m_texts;
  std::vector<std::vector<PointF>> m_polygons;
  bool m_ops_lost = false;  // too many steps were drawn to keep them all
  std::vector<LineItem*> m_lines;
  std::vector<ShapeItem*> m_shapes;
  // Lays out the marks given since the last Clear on a new marks layer.
  void LayMarks();
  void LayMarkSet(const Marks& marks);

  QImage m_marks;  // transparent where there is no mark; null while there are none
  QFont m_mark_font;
  std::vector<Marks> m_mark_sets;
  std::vector<PlacedText> m_mark_texts;
  std::vector<MarkLine> m_mark_lines;
};

}  // namespace girdo::qt
