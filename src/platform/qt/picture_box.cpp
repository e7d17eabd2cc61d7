// PictureBox: persistent drawing on a QImage plus separate controls.
#include "platform/qt/picture_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/qt/twips.h"

namespace girdo::qt {

namespace {

constexpr double kPi = 3.14159265358979323846;

void DrawItemLine(QPainter& p, const LineItem& l) {
  QPen pen(ToQColor(l.LineColour()));
  pen.setWidth(PxWidth(l.Width()));
  p.setPen(pen);
  p.drawLine(PxF(l.A()), PxF(l.B()));
}

void DrawItemShape(QPainter& p, const ShapeItem& s) {
  p.setPen(QPen(ToQColor(s.BorderColour()), PxWidth(1)));
  p.setBrush(ToQColor(s.FillColour()));
  // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size, so a
  // diameter of 10 needs a rectangle of 9.
  const int d = Px(s.Size());
  p.drawEllipse(QRect(Px(s.Left()), Px(s.Top()), d - 1, d - 1));
}

}  // namespace

// The box is the QObject parent and so deletes the item. The item keeps a pointer to it to report
// each change.
LineItem::LineItem(PictureBox* box, const QString& name, PointF a, PointF b, Colour c, int width)
    : QObject(box), m_box(box), m_a(a), m_b(b), m_colour(c), m_width(width) {
  setObjectName(name);
}

// The line is never part of the box's image; it is drawn over it at each paint, so moving it needs
// no erasing, only the call to Changed().
void LineItem::SetEnds(PointF a, PointF b) {
  m_a = a;
  m_b = b;
  m_box->Changed();
}

// Both ends get the same x and keep their own y, so a slanted line becomes vertical.
void LineItem::SetX(float x) { SetEnds({x, m_a.y}, {x, m_b.y}); }

void LineItem::SetVisible(bool v) {
  if (v == m_visible) return;
  m_visible = v;
  m_box->Changed();
}

ShapeItem::ShapeItem(PictureBox* box, const QString& name, float left, float top, float size,
                     Colour c)
    : QObject(box), m_box(box), m_left(left), m_top(top), m_size(size), m_border(c), m_fill(c) {
  setObjectName(name);
}

// The constructor gives border and fill one shared colour; this is where they can be made to
// differ.
void ShapeItem::SetColours(Colour border, Colour fill) {
  m_border = border;
  m_fill = fill;
  m_box->Changed();
}

void ShapeItem::SetPlace(float left, float top) {
  m_left = left;
  m_top = top;
  m_box->Changed();
}

void ShapeItem::SetVisible(bool v) {
  if (v == m_visible) return;
  m_visible = v;
  m_box->Changed();
}

PictureBox::PictureBox(QWidget* parent, const QString& name, float left, float top, float width,
                       float height, Colour back)
    : QWidget(parent), m_back(back) {
  setObjectName(name);
  setGeometry(PxRect(left, top, width, height));
  // Tells Qt not to erase the widget before painting. That relies on paintEvent covering it all,
  // so the image has to keep the widget's size.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // InkIn() and HasDrawing() read the rows directly as 32-bit QRgb values, so this format must
  // stay a 32-bit one.
  m_image = QImage(size(), QImage::Format_RGB32);
  m_image.fill(ToQColor(m_back));
  m_mark_font = QFont(QStringLiteral("DejaVu Sans"));
  Events();  // mouse tracking and classic events from the start
}

// Steps are recorded with the foreground marker itself and resolved here while painting, so a
// replay uses the foreground colour of that moment.
QColor PictureBox::PenColour(Colour c) const { return ToQColor(c == kForeground ? m_fore : c); }

// Drops the drawing, the marks and the recorded steps together, and lets recording start again if
// it had been given up. Line and shape items stay.
void PictureBox::Clear() {
  m_image.fill(ToQColor(m_back));
  m_marks = QImage();
  m_mark_sets.clear();
  m_mark_texts.clear();
  m_mark_lines.clear();
  m_current = {0, 0};
  m_ops.clear();
  m_texts.clear();
  m_polygons.clear();
  m_ops_lost = false;
  Changed();
}

// Counts the pixels of a rectangle that differ from the back colour or are covered by marks;
// LayMarkSet() uses it to judge places for text. The part outside the image counts as nothing. The
// alpha byte is forced on both sides so that only the colour is compared.
int PictureBox::InkIn(const QRect& r) const {
  const QRect in = r.intersected(m_image.rect());
  const QRgb back = ToQColor(m_back).rgb() | 0xFF000000u;
  int ink = 0;
  for (int y = in.top(); y <= in.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    const auto* marks =
        m_marks.isNull() ? nullptr : reinterpret_cast<const QRgb*>(m_marks.constScanLine(y));
    for (int x = in.left(); x <= in.right(); ++x) {
      if ((row[x] | 0xFF000000u) != back || (marks && qAlpha(marks[x]) != 0)) ++ink;
    }
  }
  return ink;
}

// The set is kept in twips besides being laid, because Rescale() has to lay it again at another
// size.
void PictureBox::AddMarks(const Marks& marks) {
  m_mark_sets.push_back(marks);
  LayMarkSet(marks);
  Changed();
}

// Lays all the sets anew in their old order, which matters because each text avoids those placed
// before it.
void PictureBox::LayMarks() {
  m_marks = QImage();
  m_mark_texts.clear();
  m_mark_lines.clear();
  for (const Marks& marks : m_mark_sets) LayMarkSet(marks);
}

void PictureBox::LayMarkSet(const Marks& marks) {
  // The marks have a transparent layer of their own, so they never alter the drawing that
  // DrawingAt() and HasDrawing() read.
  if (m_marks.isNull()) {
    m_marks = QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    m_marks.fill(Qt::transparent);
  }
  QPainter p(&m_marks);
  // Lines as the drawing's own lines are drawn (not smoothed); smooth text.
  for (const MarkLine& l : marks.lines) {
    p.setPen(QPen(PenColour(l.colour), PxWidth(1)));
    p.drawLine(PxF(l.a), PxF(l.b));
    m_mark_lines.push_back(l);
  }
  p.setRenderHint(QPainter::TextAntialiasing);
  // 10 pixels at zoom 1.
  m_mark_font.setPixelSize(std::max(1, static_cast<int>(std::lround(10 * Zoom()))));
  p.setFont(m_mark_font);
  const QFontMetrics fm(m_mark_font);
  const QRect box = m_image.rect();
  std::vector<QRect> keep_clear;
  for (const MarkRect& r : marks.keep_clear) {
    keep_clear.push_back(QRectF(PxF({r.left, r.top}), PxF({r.right, r.bottom})).toAlignedRect());
  }
  for (const MarkText& t : marks.texts) {
    const QString text = QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
    // The two extra pixels leave one on each side for the halo; the text itself starts one pixel
    // in.
    const QSize size(fm.horizontalAdvance(text) + 2, fm.ascent() + fm.descent());
    QRect best;
    double best_score = 0;
    for (const TextPlace& place : t.places) {
      const QPointF a = PxF(place.anchor);
      // The sign of h tells on which side of the anchor the text lies: for an anchor at 100 and a
      // width of 40, the left edge is 100, 60 or 80. The sign of v does the same downwards.
      const double left = place.h > 0   ? a.x()
                          : place.h < 0 ? a.x() - size.width()
                                        : a.x() - size.width() / 2.0;
      const double top = place.v > 0   ? a.y()
                         : place.v < 0 ? a.y() - size.height()
                                       : a.y() - size.height() / 2.0;
      QRect r(QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))),
              size);
      // Moved inside the box; the move counts a little against the place.
      const QPoint wanted = r.topLeft();
      // QRect::right() is the last pixel inside, hence the added one: in a box 200 wide a text of
      // 40 can start at 160 at most.
      r.moveLeft(std::clamp(r.left(), box.left(), box.right() + 1 - r.width()));
      r.moveTop(std::clamp(r.top(), box.top(), box.bottom() + 1 - r.height()));
      // Lower is better. A covered ink pixel costs 1 and a pixel of movement 0.25, so a shift of 8
      // costs as much as 2 covered pixels. The lines laid above already count as ink.
      double score = InkIn(r) + 0.25 * (r.topLeft() - wanted).manhattanLength();
      for (const PlacedText& other : m_mark_texts) {
        const QRect o = QRectF(PxF({other.rect.left, other.rect.top}),
                               PxF({other.rect.right, other.rect.bottom}))
                            .toAlignedRect();
        const QRect common = o.intersected(r);
        // Covering another text costs 4 per shared pixel on top of its ink, so an overlap of 10 by
        // 5 adds 200. Texts of earlier sets are in this list too.
        if (!common.isEmpty()) score += 4.0 * common.width() * common.height();
      }
      for (const QRect& k : keep_clear) {
        // A very high cost rather than a ban: when every place touches such an area, one of them
        // is still taken.
        if (k.intersects(r)) score += 1e6;
      }
      // The strict comparison lets the earlier place win a tie, so the order of the places
      // expresses preference.
      if (best.isNull() || score < best_score) {
        best = r;
        best_score = score;
      }
    }
    // A text that came without places is left out.
    if (best.isNull()) continue;
    // A halo of the back colour keeps the text readable where it crosses a line.
    const QPointF at(best.left() + 1, best.top() + fm.ascent());
    p.setPen(PenColour(m_back));
    for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
      p.drawText(at + d, text);
    }
    p.setPen(PenColour(t.colour));
    p.drawText(at, text);
    // Stored in twips like the other mark data. The far edges use left plus width, since right()
    // would be one pixel short: 59 instead of 60 for a left of 20 and a width of 40.
    const PointF tl{Tw(best.left()), Tw(best.top())};
    const PointF br{Tw(best.left() + best.width()), Tw(best.top() + best.height())};
    m_mark_texts.push_back({text, {tl.x, tl.y, br.x, br.y}, t.colour});
  }
}

namespace {

// The most drawing steps a box keeps; beyond them a change of zoom scales the
// image instead of drawing it anew.
constexpr std::size_t kMostKeptSteps = 200000;

}  // namespace

// Keeps a step so that Rescale() can draw it again. It may instead drop every kept step, so
// callers whose step refers to m_texts or m_polygons must not paint from those tables after that.
void PictureBox::Record(const Op& op) {
  if (m_ops_lost) return;
  if (op.kind == Op::Kind::kBox) {
    // A filled box covers what was drawn wholly inside it: those steps go.
    const float margin = static_cast<float>(8.0 / ScreenPixelsPerTwip());
    const float x0 = std::min(op.a.x, op.b.x), x1 = std::max(op.a.x, op.b.x);
    const float y0 = std::min(op.a.y, op.b.y), y1 = std::max(op.a.y, op.b.y);
    auto inside = [&](const Op& o) {
      // Texts and polygons are kept because their two points hold only an anchor or the first
      // corner, which does not tell how far they reach.
      if (o.kind == Op::Kind::kText || o.kind == Op::Kind::kPolygon) return false;
      float lx, hx, ly, hy;
      if (o.kind == Op::Kind::kCircle || o.kind == Op::Kind::kArc) {
        lx = o.a.x - o.radius, hx = o.a.x + o.radius, ly = o.a.y - o.radius, hy = o.a.y + o.radius;
      } else {
        lx = std::min(o.a.x, o.b.x), hx = std::max(o.a.x, o.b.x);
        ly = std::min(o.a.y, o.b.y), hy = std::max(o.a.y, o.b.y);
      }
      // Strokes spread beyond their points, so the allowance grows with the width: a line of width
      // 3 must lie four margins inside the new box to be dropped, an older box only one.
      const float m = o.kind == Op::Kind::kBox ? 0 : margin * static_cast<float>(o.width);
      return lx - m >= x0 + margin && hx + m <= x1 - margin && ly - m >= y0 + margin &&
             hy + m <= y1 - margin;
    };
    std::erase_if(m_ops, inside);
  }
  if (m_ops.size() >= kMostKeptSteps) {
    // The steps hold indexes into the two tables, so all three are emptied together. The flag
    // stops recording until Clear().
    m_ops.clear();
    m_texts.clear();
    m_polygons.clear();
    m_ops_lost = true;
    return;
  }
  m_ops.push_back(op);
}

// Draws one step on the image at the current zoom, both when it is first made and when Rescale()
// replays it, so the two give the same result. It reads texts and polygons by index, which must
// still be valid.
void PictureBox::Paint(const Op& op) {
  QPainter p(&m_image);
  switch (op.kind) {
    case Op::Kind::kLine: {
      QPen pen(PenColour(op.colour));
      pen.setWidth(PxWidth(op.width));
      pen.setCapStyle(op.width > 1 ? Qt::RoundCap : Qt::SquareCap);
      p.setPen(pen);
      const QPointF a = PxF(op.a), b = PxF(op.b);
      // A line whose ends fall on the same position is drawn as a point, so that it still leaves a
      // dot.
      if (a == b) {
        p.drawPoint(a);
      } else {
        p.drawLine(a, b);
      }
      break;
    }
    case Op::Kind::kBox: {
      const QPointF pa = PxF(op.a), pb = PxF(op.b);
      // Both corner pixels belong to the box: edges at 10.4 and 14.9 become 10 and 14, which fills
      // five columns.
      const int x0 = static_cast<int>(std::floor(std::min(pa.x(), pb.x())));
      const int x1 = static_cast<int>(std::floor(std::max(pa.x(), pb.x())));
      const int y0 = static_cast<int>(std::floor(std::min(pa.y(), pb.y())));
      const int y1 = static_cast<int>(std::floor(std::max(pa.y(), pb.y())));
      p.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), PenColour(op.colour));
      break;
    }
    case Op::Kind::kPolygon: {
      QPolygonF polygon;
      for (PointF q : m_polygons[static_cast<std::size_t>(op.polygon)]) polygon << PxF(q);
      p.setPen(Qt::NoPen);
      p.setBrush(PenColour(op.colour));
      p.drawPolygon(polygon);
      break;
    }
    case Op::Kind::kCircle: {
      QPen pen(PenColour(op.colour));
      pen.setWidth(PxWidth(op.width));
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      const double r = op.radius * PixelsPerTwip();
      p.drawEllipse(PxF(op.a), r, r);
      break;
    }
    case Op::Kind::kArc: {
      QPen pen(PenColour(op.colour));
      pen.setWidth(PxWidth(op.width));
      p.setPen(pen);
      const double r = op.radius * PixelsPerTwip();
      const QPointF c = PxF(op.a);
      // The sweep runs from the first angle to the second and never backwards: a negative span
      // gets full turns added until it is zero or more.
      double span = op.to - op.from;
      while (span < 0) span += 2 * kPi;
      const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
      p.drawArc(box, static_cast<int>(std::lround(op.from * 180 / kPi * 16)),
                static_cast<int>(std::lround(span * 180 / kPi * 16)));
      break;
    }
    case Op::Kind::kText: {
      const TextOp& t = m_texts[static_cast<std::size_t>(op.text)];
      QFont f = t.font;
      // The kept font had its size at the zoom of that time, so 9 points recorded at zoom 1 become
      // 18 at zoom 2. A font sized in pixels reports no point size and is left alone.
      if (t.zoom != Zoom() && f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * Zoom() / t.zoom);
      p.setPen(PenColour(op.colour));
      p.setFont(f);
      QPointF at = PxF(op.a);
      // Print() records the top of the text and Text() its baseline; Qt draws from the baseline,
      // so only the former is moved down.
      if (!t.baseline) at.ry() += QFontMetrics(f).ascent();
      const double width = QFontMetricsF(f).horizontalAdvance(t.text);
      if (t.align == TextAlign::kCentre) at.rx() -= width / 2;
      if (t.align == TextAlign::kRight) at.rx() -= width;
      p.drawText(at, t.text);
      break;
    }
  }
}

void PictureBox::Line(PointF from, PointF to, Colour colour) {
  Op op{Op::Kind::kLine, from, to};
  op.colour = colour;
  op.width = m_draw_width;
  Record(op);
  Paint(op);
  m_current = to;
  Changed();
}

void PictureBox::LineTo(PointF to) { Line(m_current, to, kForeground); }

void PictureBox::FilledBox(PointF a, PointF b, Colour colour) {
  Op op{Op::Kind::kBox, a, b};
  op.colour = colour;
  Record(op);
  Paint(op);
  m_current = b;
  Changed();
}

void PictureBox::FilledPolygon(const std::vector<PointF>& points, Colour colour) {
  // Fewer than three points enclose no area, and points[0] below would not exist for an empty
  // list.
  if (points.size() < 3) return;
  Op op{Op::Kind::kPolygon, points[0], points[0]};
  op.colour = colour;
  // The index is taken before the push, so it names the entry about to be added.
  op.polygon = static_cast<int>(m_polygons.size());
  m_polygons.push_back(points);
  // Painted before it is kept: keeping may find too many steps and forget them all.
  Paint(op);
  Record(op);
  Changed();
}

void PictureBox::Circle(PointF centre, float radius, Colour colour) {
  Op op{Op::Kind::kCircle, centre, centre};
  op.colour = colour;
  op.width = m_draw_width;
  op.radius = radius;
  Record(op);
  Paint(op);
  m_current = centre;
  Changed();
}

void PictureBox::Arc(PointF centre, float radius, double from, double to) {
  Op op{Op::Kind::kArc, centre, centre};
  op.width = m_draw_width;
  op.radius = radius;
  op.from = from;
  op.to = to;
  Record(op);
  Paint(op);
  m_current = centre;
  Changed();
}

// Prints at the current point, which is the top left of the text, then moves to x 0 one line
// further down, so that repeated calls write lines below each other.
void PictureBox::Print(const QString& text) {
  Op op{Op::Kind::kText, m_current, m_current};
  if (!m_ops_lost) {
    op.text = static_cast<int>(m_texts.size());
    m_texts.push_back({text, font(), Zoom(), TextAlign::kLeft, false});
    Record(op);
  }
  // Record() may just have reached its limit and emptied m_texts, so the flag is tested again. The
  // text is then drawn directly, without the index.
  if (op.text >= 0 && !m_ops_lost) {
    Paint(op);
  } else {
    QPainter p(&m_image);
    p.setPen(PenColour(kForeground));
    p.setFont(font());
    const QPointF at = PxF(m_current);
    p.drawText(QPointF(at.x(), at.y() + QFontMetrics(font()).ascent()), text);
  }
  const QFontMetrics fm(font());
  m_current = {0, m_current.y + Tw(fm.height())};
  Changed();
}

// Unlike Print(), this takes a baseline position and an alignment, and it leaves the current point
// where it was.
void PictureBox::Text(PointF at, const std::string& text, TextAlign align, Colour colour) {
  Op op{Op::Kind::kText, at, at};
  op.colour = colour;
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!m_ops_lost) {
    op.text = static_cast<int>(m_texts.size());
    m_texts.push_back({t, font(), Zoom(), align, true});
    Record(op);
  }
  // The same second test as in Print(): the step can be painted through its index only while the
  // text table still exists.
  if (op.text >= 0 && !m_ops_lost) {
    Paint(op);
  } else {
    QPainter p(&m_image);
    p.setPen(PenColour(colour));
    p.setFont(font());
    const double width = QFontMetricsF(font()).horizontalAdvance(t);
    QPointF base = PxF(at);
    if (align == TextAlign::kCentre) base.rx() -= width / 2;
    if (align == TextAlign::kRight) base.rx() -= width;
    p.drawText(base, t);
  }
  Changed();
}

// Fits the image to the widget's new size. Replaying the steps keeps lines and texts sharp, while
// scaling the old image is what remains once the steps have been dropped.
void PictureBox::Rescale() {
  if (m_image.size() == size()) return;
  if (m_ops_lost) {
    m_image = m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
  } else {
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(ToQColor(m_back));
    // The order of the steps has to be kept, since later ones cover earlier ones. Paint() does not
    // record, so the list does not grow here.
    for (const Op& op : m_ops) Paint(op);
  }
  // The marks come after the drawing because the choice of their places counts its ink.
  if (!m_mark_sets.empty()) LayMarks();
  Changed();
}

Colour PictureBox::DrawingAt(float x, float y) const {
  const QPoint p(static_cast<int>(std::floor(x * PixelsPerTwip())),
                 static_cast<int>(std::floor(y * PixelsPerTwip())));
  if (!m_image.rect().contains(p)) return m_back;
  return FromQColor(m_image.pixelColor(p));
}

void PictureBox::SetFaded(bool faded) {
  if (faded == m_faded) return;
  m_faded = faded;
  Changed();
}

// Builds what the widget shows as one image. Marks come before the fading and are faded too, while
// the items come after it and keep their full colours.
QImage PictureBox::Shown() const {
  QImage shown = m_image.copy();
  {
    QPainter p(&shown);
    if (!m_marks.isNull()) p.drawImage(0, 0, m_marks);
    if (m_faded) {
      // Grey tones, lightened by half towards white.
      const QImage drawing = shown.convertToFormat(QImage::Format_Grayscale8);
      p.drawImage(0, 0, drawing);
      // White at 128 of 255 is about half: a grey of 100 comes out near 178.
      p.fillRect(shown.rect(), QColor(255, 255, 255, 128));
    }
    for (const LineItem* l : m_lines) {
      if (l->IsVisible()) DrawItemLine(p, *l);
    }
    for (const ShapeItem* s : m_shapes) {
      if (s->IsVisible()) DrawItemShape(p, *s);
    }
  }
  return shown;
}

// Each call composes the whole picture, so reading many points costs far more than with
// DrawingAt().
Colour PictureBox::ShownAt(float x, float y) const {
  const QImage shown = Shown();
  const QPoint p(static_cast<int>(std::floor(x * PixelsPerTwip())),
                 static_cast<int>(std::floor(y * PixelsPerTwip())));
  if (!shown.rect().contains(p)) return m_back;
  return FromQColor(shown.pixelColor(p));
}

// Looks at the drawing only; anything painted in the back colour leaves no trace here, even though
// its step may still be recorded.
bool PictureBox::HasDrawing() const {
  const QRgb back = ToQColor(m_back).rgb();
  for (int y = 0; y < m_image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    for (int x = 0; x < m_image.width(); ++x) {
      if ((row[x] | 0xFF000000u) != (back | 0xFF000000u)) return true;
    }
  }
  return false;
}

// The box owns the new item as its QObject parent; the returned pointer is for changing it later.
// Items are drawn in the order they were added, all lines before all shapes.
LineItem* PictureBox::AddLine(const QString& name, PointF a, PointF b, Colour c, int width) {
  auto* l = new LineItem(this, name, a, b, c, width);
  m_lines.push_back(l);
  Changed();
  return l;
}

ShapeItem* PictureBox::AddCircle(const QString& name, float left, float top, float size, Colour c) {
  auto* s = new ShapeItem(this, name, left, top, size, c);
  m_shapes.push_back(s);
  Changed();
  return s;
}

// The plain case draws the layers straight onto the widget and saves the copy that Shown() makes.
// The order of layers must match the one there, or ShownAt() would differ from the screen.
void PictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (m_faded) {
    p.drawImage(0, 0, Shown());
  } else {
    p.drawImage(0, 0, m_image);
    if (!m_marks.isNull()) p.drawImage(0, 0, m_marks);
    for (const LineItem* l : m_lines) {
      if (l->IsVisible()) DrawItemLine(p, *l);
    }
    for (const ShapeItem* s : m_shapes) {
      if (s->IsVisible()) DrawItemShape(p, *s);
    }
  }
  ++m_paints;
}

}  // namespace girdo::qt
