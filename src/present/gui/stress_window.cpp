// frmStress: layout, the section drawing, the scale strip, the node and range
// scroll bars, the animation and the marker lines in the main window.
#include "present/gui/stress_window.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "platform/number_text.h"
#include "platform/page.h"
#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/model_sketch.h"
#include "present/stress_state.h"

namespace girdo {

using qt::Px;
using qt::PxRect;

namespace {

constexpr Colour kWindowBack = kLightRed;

// The legend: sigma/sigmaY and tau/tauY side by side with a comma between
// them, drawn to fill `size` pixels (40 x 21 at 15 twips a pixel).
QPixmap LegendPicture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::white);
  QPainter g(&pm);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.setPen(Qt::black);
  const double sx = size.width() / 40.0, sy = size.height() / 21.0;
  g.scale(sx, sy);
  QFont big(QStringLiteral("DejaVu Serif"));
  big.setPixelSize(9);
  big.setItalic(true);
  QFont small = big;
  small.setPixelSize(6);
  small.setItalic(false);
  const QFontMetrics fb(big);
  auto fraction = [&](int left, int width, const QString& letter) {
    const int lw = fb.horizontalAdvance(letter);
    const int sw = QFontMetrics(small).horizontalAdvance(QStringLiteral("Y"));
    g.setFont(big);
    g.drawText(left + (width - lw) / 2, 8, letter);
    g.drawLine(left + 1, 10, left + width - 2, 10);
    const int dx = left + (width - lw - sw) / 2;
    g.drawText(dx, 19, letter);
    g.setFont(small);
    g.drawText(dx + lw, 20, QStringLiteral("Y"));
  };
  fraction(2, 16, QString(QChar(0x03C3)));
  g.setFont(big);
  g.drawText(19, 17, QStringLiteral(","));
  fraction(24, 16, QString(QChar(0x03C4)));
  return pm;
}

// shpTau: an unfilled rectangle whose border frames the tau fraction. It lets
// the mouse through to what lies below it.
class TauFrame : public QWidget {
 public:
  TauFrame(QWidget* parent, Colour c) : QWidget(parent), m_colour(qt::ToQColor(c)) {
    setObjectName(QStringLiteral("shpTau"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(m_colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  QColor m_colour;
};

}  // namespace

// The area inside the border: the controls keep 120 twips from its sides.
// Below the scale strip the key says which line is which; the controls stand
// under it.
constexpr float kKeyTop = 3540;
constexpr float kBelowKey = kKeyTop + kStressKeyHeight - 3495;  // how far the controls moved down

FrmStress::FrmStress(ToolHost& host)
    : HostedWindow(host, "frmStress", kWindowBack, 3240, 3975 + kBelowKey) {
  qt::SetClassicFont(this, qt::kSansFont, 9.75);

  m_pct_stress =
      new qt::PictureBox(this, QStringLiteral("pctStress"), 120, 120, 3000, 3000, kWhite);
  qt::SetClassicFont(m_pct_stress, qt::kSansFont, 8.25);
  m_pct_stress->AddLine(QStringLiteral("Line1"), {0, 1500}, {3000, 1500}, kLightOrange, 1);

  m_pct_scale = new qt::PictureBox(this, QStringLiteral("pctScale"), 120, 3120, 3000, 375, kWhite);
  qt::SetClassicFont(m_pct_scale, qt::kSansFont, 8.25);

  // The key, off the drawing: the fractions, and under them the lines of each
  // side with the element they show.
  m_pct_key = new qt::PictureBox(this, QStringLiteral("pctStressKey"), 120, kKeyTop, 3000,
                                 kStressKeyHeight, kWhite);
  m_img = new qt::ClassicLabel(m_pct_key, QStringLiteral("imgStress"));
  m_img->setGeometry(PxRect(kStressKeyFractions.x, kStressKeyFractions.y, 600, 315));
  m_img->setPixmap(LegendPicture(m_img->size()));
  m_shp_tau = new TauFrame(m_pct_key, kGreen);
  m_shp_tau->setGeometry(PxRect(kStressKeyFractions.x + 360, kStressKeyFractions.y - 10, 255, 345));

  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("timStress"));
  m_timer->setInterval(1000);

  const float lbl[3][4] = {{120, 3650 + kBelowKey, 555, 255},
                           {720, 3600 + kBelowKey, 345, 255},
                           {1605, 3650 + kBelowKey, 705, 255}};
  for (int i = 0; i < 3; ++i) {
    auto* l = new qt::ClassicLabel(this, QStringLiteral("lblStress(%1)").arg(i));
    l->setGeometry(PxRect(lbl[i][0], lbl[i][1], lbl[i][2], lbl[i][3]));
    qt::SetBackColour(l, kWindowBack);
    m_lbl[static_cast<std::size_t>(i)] = l;
  }
  m_vsc = new qt::ClassicScroll(Qt::Vertical, this, QStringLiteral("vscStress"));
  m_vsc->setGeometry(PxRect(1080, 3600 + kBelowKey, 375, 270));
  m_vsc->setRange(1, kNodes);
  m_vsc->setSingleStep(1);
  m_vsc->setPageStep(1);
  m_hsc = new qt::ClassicScroll(Qt::Horizontal, this, QStringLiteral("hscStress"));
  m_hsc->setGeometry(PxRect(2280, 3600 + kBelowKey, 855, 255));
  m_hsc->setRange(1, kStressRangeSteps);
  m_hsc->setSingleStep(1);
  m_hsc->setPageStep(100);

  connect(m_vsc, &qt::ClassicScroll::Changed, this, &FrmStress::NodeChange);
  connect(m_hsc, &qt::ClassicScroll::Changed, this, &FrmStress::RangeChange);
  connect(m_pct_stress->Events(), &qt::ControlEvents::DblClick, this, &FrmStress::ToggleAnimation);
  connect(m_img->Events(), &qt::ControlEvents::DblClick, this, &FrmStress::ToggleAnimation);
  connect(m_pct_key->Events(), &qt::ControlEvents::DblClick, this, &FrmStress::ToggleAnimation);
  connect(m_timer, &QTimer::timeout, this, &FrmStress::StressStep);

  // Load.
  const Session& s = host.session();
  if (Bnode() < 1 || Bnode() > kNodes)
    Bnode() = static_cast<std::int16_t>(std::clamp<int>(Bnode(), 1, kNodes));
  const bool japanese = s.Lang == 0;
  for (int i : {0, 2}) {
    qt::ClassicLabel* l = m_lbl[static_cast<std::size_t>(i)];
    if (japanese) {
      qt::SetClassicFont(l, qt::kGothicFont, 9);
    } else {
      qt::SetClassicFont(l, qt::kSansFont, 9.75);
    }
    l->move(l->x(), Px((japanese ? 3650 : 3600) + kBelowKey));
  }
  if (japanese) {
    qt::SetClassicFont(m_pct_key, qt::kGothicFont, 9);
  } else {
    qt::SetClassicFont(m_pct_key, qt::kSansFont, 8.25);
  }
  setWindowTitle(qt::ToQString(s.Msg(55)));
  m_lbl[0]->SetCaption(qt::ToQString(s.Msg(56)));
  m_lbl[2]->SetCaption(qt::ToQString(s.Msg(57)));
  // The range opens where the largest stress level along the beam still fits
  // the drawing; the scroll bar changes it from there.
  const StressRangeFit fit = FittingStressRange(s.solution ? s.solution->Values() : Results{});
  m_decade = fit.decade;
  {
    const QSignalBlocker quiet(m_hsc);
    m_hsc->SetValue(fit.step);
  }
  m_vsc->SetValue(m_vsc->maximum() - Bnode() + 1);
  m_stress_range = 2.0 / (fit.step * m_decade);
  m_timer->setInterval(500);
  m_timer->stop();
  m_step_dir = 1;
  Mark(1, Bnode());
  ShowNode();
  DrawStressScale();
  DrawStressState();
  MoveStressMarkers();
}

std::int16_t& FrmStress::Bnode() {
  ToolHost* host = Host();
  return host ? host->session().model.Bnode : m_node_fallback;
}

void FrmStress::ShowNode() { m_lbl[1]->SetCaption(QString::number(Bnode())); }

void FrmStress::NodeChange() {
  Mark(0, Bnode());
  Bnode() = static_cast<std::int16_t>(m_vsc->maximum() - m_vsc->Value() + 1);
  Mark(1, Bnode());
  ShowNode();
  DrawStressScale();
  DrawStressState();
  MoveStressMarkers();
}

void FrmStress::RangeChange() {
  m_stress_range = 2.0 / (m_hsc->Value() * m_decade);
  DrawStressScale();
  DrawStressState();
}

void FrmStress::ToggleAnimation() {
  if (m_timer->isActive()) {
    m_timer->stop();
  } else {
    m_timer->start();
  }
}

void FrmStress::DrawStressScale() {
  // Ticks that leave their labels room, each label under its tick and
  // wholly in the strip.
  qt::PictureBox& c = *m_pct_scale;
  c.Clear();
  for (const StressTick& t : StressScaleTicks(m_stress_range)) {
    c.Line({t.x, 0}, {t.x, 50});
    c.Text({t.left, 100 + kPageTextAscent}, t.text, TextAlign::kLeft);
  }
}

void FrmStress::DrawStressState() {
  if (ToolHost* host = Host()) {
    DrawStressKey(*m_pct_key, Bnode(), host->session().Lang);
    // The stress levels of the last solution, the depths from the rigidities
    // it was solved with.
    const Session& s = host->session();
    if (s.solution) {
      girdo::DrawStressState(*m_pct_stress, s.solution->Model(), s.solution->Values(), Bnode(),
                             m_stress_range);
    } else {
      girdo::DrawStressState(*m_pct_stress, s.model, Results{}, Bnode(), m_stress_range);
    }
  }
}

void FrmStress::MoveStressMarkers() {
  if (ToolHost* host = Host()) host->MoveStressMarkers(NodeX(Bnode()));
}

void FrmStress::StressStep() {
  if (Bnode() >= kNodes) m_step_dir = -1;
  if (Bnode() <= 1) m_step_dir = 1;
  Mark(0, Bnode());
  Bnode() = static_cast<std::int16_t>(Bnode() + m_step_dir);
  m_vsc->SetValue(m_vsc->maximum() - Bnode() + 1);
  Mark(1, Bnode());
  ShowNode();
  DrawStressState();
  MoveStressMarkers();
}

void FrmStress::Unload() {
  m_timer->stop();
  Mark(0, Bnode());
  Host()->HideStressMarkers();
  Host()->EnableMainWindow();
}

}  // namespace girdo
