// The pictures: every one is drawn in a 100 x 70 unit scene scaled to the
// requested size, with its caption along the bottom edge.
#include "platform/qt/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

#include "platform/qt/services.h"

namespace girdo::qt {

namespace {

const char* const kCaptionsJa[kPictureCount] = {
    "単純ばり・等分布荷重",
    "片持ばり・先端集中荷重",
    "両端固定ばり",
    "一端固定・他端支持ばり",
    "2径間連続ばり",
    "ヒンジ付きばり（3支点）",
    "弾性ばね上のはり",
    "ワーレントラス橋",
    "アーチ橋",
    "吊橋",
    "斜張橋",
    "I形桁の断面",
    "箱桁の断面",
    "橋脚に載る桁の高架橋",
    "桁橋にかかる虹",
    "夕暮れの連続桁橋",
};

const char* const kCaptions[kPictureCount] = {
    "Simple beam, uniform load",
    "Cantilever with a tip load",
    "Beam fixed at both ends",
    "Propped cantilever",
    "Two-span continuous beam",
    "Hinged beam, 3 supports",
    "Beam on elastic springs",
    "Warren truss bridge",
    "Arch bridge",
    "Suspension bridge",
    "Cable-stayed bridge",
    "I-girder cross-section",
    "Box girder cross-section",
    "Girder viaduct on piers",
    "Rainbow over a girder bridge",
    "Continuous girder bridge at dusk",
};

const QColor kInk(30, 30, 60);
const QColor kSteel(70, 90, 140);
const QColor kLoad(200, 40, 120);
const QColor kPaper(250, 248, 235);

// Drawing in scene units (100 wide, 70 high).
class Scene {
 public:
  Scene(QPainter& p, QSize size) : m_p(p), m_sx(size.width() / 100.0), m_sy(size.height() / 70.0) {
    m_p.setRenderHint(QPainter::Antialiasing);
  }
  QPointF P(double x, double y) const { return {x * m_sx, y * m_sy}; }
  void Pen(const QColor& c, double w = 1.2) {
    QPen pen(c);
    pen.setWidthF(w * m_sx);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_p.setPen(pen);
    m_p.setBrush(Qt::NoBrush);
  }
  void Line(double x1, double y1, double x2, double y2) { m_p.drawLine(P(x1, y1), P(x2, y2)); }
  void Poly(std::initializer_list<std::pair<double, double>> pts, const QColor* fill = nullptr) {
    QPainterPath path;
    bool first = true;
    for (auto [x, y] : pts) {
      if (first)
        path.moveTo(P(x, y));
      else
        path.lineTo(P(x, y));
      first = false;
    }
    if (fill) {
      path.closeSubpath();
      m_p.fillPath(path, *fill);
    }
    m_p.drawPath(path);
  }
  void Curve(double x0, double x1, const std::function<double(double)>& y, int steps = 40) {
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
      const double x = x0 + (x1 - x0) * i / steps;
      if (i == 0)
        path.moveTo(P(x, y(x)));
      else
        path.lineTo(P(x, y(x)));
    }
    m_p.drawPath(path);
  }
  void Box(double x, double y, double w, double h, const QColor& c) {
    m_p.fillRect(QRectF(P(x, y), P(x + w, y + h)), c);
  }
  void Circle(double x, double y, double r, const QColor* fill = nullptr) {
    if (fill) m_p.setBrush(*fill);
    m_p.drawEllipse(P(x, y), r * m_sx, r * m_sx);
    m_p.setBrush(Qt::NoBrush);
  }
  // A triangle support under (x, y); a roller gets a second base line.
  void Pin(double x, double y, bool roller = false) {
    Pen(kInk, 1);
    Poly({{x, y}, {x - 3, y + 5}, {x + 3, y + 5}, {x, y}});
    if (roller) Line(x - 3.5, y + 6.5, x + 3.5, y + 6.5);
  }
  // A wall at x, hatched on the side `side` (-1 left, +1 right).
  void Wall(double x, double y, int side) {
    Pen(kInk, 1.2);
    Line(x, y - 8, x, y + 8);
    Pen(kInk, 0.7);
    for (int k = 0; k < 5; ++k) Line(x, y - 7 + 3.5 * k, x + 3 * side, y - 9 + 3.5 * k);
  }
  void Beam(double x0, double x1, double y) {
    Pen(kSteel, 2.2);
    Line(x0, y, x1, y);
  }
  void UniformLoad(double x0, double x1, double y) {
    Pen(kLoad, 0.7);
    Line(x0, y - 9, x1, y - 9);
    for (double x = x0; x <= x1 + 0.01; x += (x1 - x0) / 8) {
      Line(x, y - 9, x, y - 2);
      Line(x, y - 2, x - 1, y - 4);
      Line(x, y - 2, x + 1, y - 4);
    }
  }
  void Arrow(double x, double y) {
    Pen(kLoad, 1);
    Line(x, y - 14, x, y - 2);
    Line(x, y - 2, x - 1.5, y - 5);
    Line(x, y - 2, x + 1.5, y - 5);
  }
  void Sky(const QColor& top, const QColor& bottom) {
    QLinearGradient g(P(0, 0), P(0, 70));
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    m_p.fillRect(QRectF(P(0, 0), P(100, 70)), g);
  }
  void Water(double y, const QColor& c) { Box(0, y, 100, 70 - y, c); }
  QPainter& Painter() { return m_p; }

 private:
  QPainter& m_p;
  double m_sx, m_sy;
};

void Dashed(Scene& s, const QColor& c) {
  QPen pen = s.Painter().pen();
  pen.setColor(c);
  pen.setStyle(Qt::DashLine);
  s.Painter().setPen(pen);
}

void Paint(int index, Scene& s) {
  const double y = 34;  // beam axis of the beam cases
  switch (index) {
    case 0:
      s.UniformLoad(12, 88, y);
      s.Beam(12, 88, y);
      s.Pin(12, y);
      s.Pin(88, y, true);
      s.Pen(QColor(0, 130, 0), 0.8);
      Dashed(s, QColor(0, 130, 0));
      s.Curve(12, 88, [](double x) {
        const double t = (x - 12) / 76;
        return 46 + 14 * 4 * t * (1 - t);
      });
      break;
    case 1:
      s.Wall(12, y, -1);
      s.Beam(12, 86, y);
      s.Arrow(86, y);
      s.Pen(QColor(0, 130, 0), 0.8);
      Dashed(s, QColor(0, 130, 0));
      s.Curve(12, 86, [y](double x) {
        const double t = (x - 12) / 74;
        return y + 14 * t * t * (3 - t) / 2;
      });
      break;
    case 2:
      s.UniformLoad(14, 86, y);
      s.Wall(14, y, -1);
      s.Wall(86, y, 1);
      s.Beam(14, 86, y);
      break;
    case 3:
      s.UniformLoad(14, 86, y);
      s.Wall(14, y, -1);
      s.Beam(14, 86, y);
      s.Pin(86, y, true);
      break;
    case 4:
      s.UniformLoad(8, 92, y);
      s.Beam(8, 92, y);
      s.Pin(8, y);
      s.Pin(50, y, true);
      s.Pin(92, y, true);
      s.Pen(QColor(0, 130, 0), 0.8);
      Dashed(s, QColor(0, 130, 0));
      s.Curve(8, 92, [](double x) {
        const double t = std::fmod((x - 8) / 42, 1.0);
        return 46 + 9 * std::sin(3.14159 * t);
      });
      break;
    case 5:
      s.Beam(8, 92, y);
      s.Pin(8, y);
      s.Pin(36, y, true);
      s.Pin(92, y, true);
      s.Pen(kInk, 1);
      {
        const QColor white(Qt::white);
        s.Circle(60, y, 2.2, &white);
      }
      s.Arrow(74, y);
      break;
    case 6:
      s.UniformLoad(10, 90, y);
      s.Beam(10, 90, y);
      s.Pen(kInk, 0.8);
      for (double x = 10; x <= 90.1; x += 16) {
        s.Poly({{x, y},
                {x, y + 3},
                {x - 2, y + 5},
                {x + 2, y + 7},
                {x - 2, y + 9},
                {x + 2, y + 11},
                {x, y + 13},
                {x, y + 16}});
        s.Line(x - 3, y + 16, x + 3, y + 16);
      }
      break;
    case 7:
      s.Sky(QColor(150, 200, 240), QColor(220, 235, 250));
      s.Water(50, QColor(60, 110, 170));
      s.Pen(QColor(150, 40, 40), 1.5);
      s.Line(6, 44, 94, 44);
      s.Line(14, 26, 86, 26);
      for (double x = 6; x < 94; x += 16) {
        s.Line(x, 44, x + 8, 26);
        s.Line(x + 8, 26, x + 16, 44);
      }
      s.Box(2, 44, 6, 26, QColor(120, 120, 120));
      s.Box(92, 44, 6, 26, QColor(120, 120, 120));
      break;
    case 8:
      s.Sky(QColor(160, 205, 240), QColor(230, 240, 250));
      s.Water(55, QColor(50, 100, 150));
      s.Pen(QColor(110, 110, 110), 2.5);
      s.Curve(8, 92, [](double x) {
        const double t = (x - 50) / 42;
        return 30 + 25 * t * t;
      });
      s.Pen(QColor(90, 90, 90), 2);
      s.Line(4, 28, 96, 28);
      s.Pen(QColor(110, 110, 110), 0.8);
      for (double x = 14; x <= 86; x += 8) {
        const double t = (x - 50) / 42;
        s.Line(x, 28, x, 30 + 25 * t * t);
      }
      break;
    case 9:
      s.Sky(QColor(140, 190, 235), QColor(225, 238, 250));
      s.Water(52, QColor(40, 90, 150));
      s.Box(24, 10, 4, 42, QColor(170, 60, 40));
      s.Box(72, 10, 4, 42, QColor(170, 60, 40));
      s.Pen(QColor(60, 60, 60), 1);
      s.Curve(26, 74, [](double x) {
        const double t = (x - 50) / 24;
        return 12 + 26 * t * t;
      });
      s.Line(0, 35, 26, 12);
      s.Line(74, 12, 100, 35);
      s.Pen(QColor(80, 80, 80), 0.5);
      for (double x = 30; x <= 70; x += 4) {
        const double t = (x - 50) / 24;
        s.Line(x, 12 + 26 * t * t, x, 40);
      }
      s.Pen(QColor(70, 70, 70), 2);
      s.Line(0, 40, 100, 40);
      break;
    case 10:
      s.Sky(QColor(170, 210, 245), QColor(235, 242, 250));
      s.Water(54, QColor(50, 100, 160));
      s.Box(48, 6, 4, 48, QColor(200, 200, 200));
      s.Pen(QColor(90, 90, 90), 0.5);
      for (int k = 1; k <= 5; ++k) {
        s.Line(50, 8 + 3 * k, 50 - 8 * k, 40);
        s.Line(50, 8 + 3 * k, 50 + 8 * k, 40);
      }
      s.Pen(QColor(60, 60, 60), 2);
      s.Line(2, 40, 98, 40);
      break;
    case 11: {
      const QColor steel(90, 110, 160);
      s.Pen(kInk, 0.8);
      s.Poly({{30, 10},
              {70, 10},
              {70, 16},
              {53, 16},
              {53, 50},
              {70, 50},
              {70, 56},
              {30, 56},
              {30, 50},
              {47, 50},
              {47, 16},
              {30, 16}},
             &steel);
      break;
    }
    case 12: {
      const QColor concrete(170, 170, 160);
      s.Pen(kInk, 0.8);
      s.Poly({{10, 10}, {90, 10}, {90, 15}, {76, 15}, {70, 55}, {30, 55}, {24, 15}, {10, 15}},
             &concrete);
      const QColor hole(kPaper);
      s.Poly({{32, 19}, {68, 19}, {64, 49}, {36, 49}}, &hole);
      break;
    }
    case 13:
      s.Sky(QColor(150, 195, 235), QColor(225, 235, 245));
      s.Box(0, 56, 100, 14, QColor(110, 150, 90));
      for (double x = 4; x <= 96; x += 23) s.Box(x - 2, 30, 4, 26, QColor(150, 150, 150));
      s.Box(0, 26, 100, 5, QColor(90, 100, 120));
      break;
    case 14: {
      s.Sky(QColor(120, 170, 230), QColor(250, 230, 200));
      const QColor bands[6] = {QColor(230, 50, 50), QColor(240, 150, 40), QColor(240, 230, 60),
                               QColor(60, 180, 80), QColor(60, 110, 220), QColor(130, 70, 190)};
      for (int k = 0; k < 6; ++k) {
        s.Pen(bands[k], 1.6);
        const double r = 40 - 1.6 * k;
        s.Curve(
            50 - r, 50 + r,
            [r](double x) { return 62 - std::sqrt(std::max(0.0, r * r - (x - 50) * (x - 50))); },
            60);
      }
      s.Water(52, QColor(70, 120, 170));
      s.Box(0, 44, 100, 4, QColor(180, 140, 40));
      s.Box(30, 48, 3, 4, QColor(120, 120, 120));
      s.Box(67, 48, 3, 4, QColor(120, 120, 120));
      break;
    }
    default: {  // the splash: a continuous girder bridge at dusk
      s.Sky(QColor(175, 195, 235), QColor(240, 150, 90));
      {
        const QColor sun(250, 220, 140);
        s.Pen(sun, 0.1);
        s.Circle(78, 40, 7, &sun);
      }
      s.Water(48, QColor(30, 40, 80));
      for (double x = 12; x <= 88; x += 19) s.Box(x - 1.5, 32, 3, 16, QColor(20, 20, 35));
      s.Box(0, 29, 100, 3.5, QColor(15, 15, 30));
      s.Pen(QColor(250, 200, 140), 0.4);
      for (double x = 5; x < 100; x += 9)
        s.Line(x - 2, 54 + std::fmod(x, 5), x + 2, 54 + std::fmod(x, 5));
      break;
    }
  }
}

}  // namespace

QFont PictureCaptionFont(int index, QSize size, std::int16_t lang) {
  QFont f(lang == 0 ? kGothicFont : QStringLiteral("DejaVu Sans"));
  const QString caption = PictureCaption(index, lang);
  for (int px = std::max(8, size.height() / 10); px >= 6; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(caption) <= size.width() - 4) break;
  }
  return f;
}

QPixmap DrawPicture(int index, QSize size, std::int16_t lang) {
  QPixmap pm(size);
  pm.fill(kPaper);
  QPainter p(&pm);
  Scene s(p, size);
  Paint(index, s);
  if (index != kSplashPicture) {
    // The caption along the bottom edge.
    const QFont f = PictureCaptionFont(index, size, lang);
    p.setFont(f);
    const QRect band(0, size.height() - f.pixelSize() - 4, size.width(), f.pixelSize() + 4);
    p.fillRect(band, QColor(255, 255, 255, 190));
    p.setPen(Qt::black);
    p.drawText(band, Qt::AlignCenter, PictureCaption(index, lang));
  }
  return pm;
}

QString PictureCaption(int index, std::int16_t lang) {
  if (index < 0 || index >= kPictureCount) return {};
  return lang == 0 ? QString::fromUtf8(kCaptionsJa[index]) : QString::fromLatin1(kCaptions[index]);
}

QString SplashCaption(int line, std::int16_t lang) {
  if (lang == 0) {
    return line == 0 ? QString::fromUtf8(kCaptionsJa[kSplashPicture])
                     : QString::fromUtf8("Girdo 自身のコードで描画");
  }
  return line == 0 ? QStringLiteral("Continuous girder bridge at dusk")
                   : QStringLiteral("drawn by Girdo's own code");
}

}  // namespace girdo::qt
