// The shared part of the model-editing windows (see editing_window.h).
#include "editing/gui/editing_window.h"

#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <string>

#include "platform/number_text.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/model_sketch.h"

namespace girdo {

using qt::PxRect;

// The qualified call picks the edit layer's rule for plain text, which clamps to 1..33, so
// narrowing to 16 bits loses nothing.
std::int16_t NodeFromText(const QString& text) {
  return static_cast<std::int16_t>(girdo::NodeFromText(text.toStdString()));
}

std::optional<double> ValueFromText(const QString& text) {
  const std::string s = text.toStdString();
  return StrictToDouble(s);
}

QString IntText(int v) { return QString::fromStdString(IntegerText(v)); }

// Unless trimmed, a number without a minus sign gets a blank in the sign's place: 2.5 gives "
// 2.5", while -3 stays "-3".
QString NumberText(double v, bool trimmed) {
  const std::string t = GeneralText(v);
  if (trimmed || t[0] == '-') return QString::fromStdString(t);
  return QLatin1Char(' ') + QString::fromStdString(t);
}

// The session is borrowed from the host and must outlive the window. The back colour is kept
// because labels, options and check boxes added later are painted with it.
EditingWindow::EditingWindow(ToolHost& host, const char* name, Colour back, float width,
                             float height)
    : HostedWindow(host, name, back, width, height), m_session(&host.session()), m_back(back) {
  qt::SetClassicFont(this, qt::kSansFont, 9.75);
}

// Changes no control, so the text refused stays in its box. m_refused records that the message
// line holds a refusal from this window, for Accepted to clear.
void EditingWindow::Refuse(const EditResult& r) {
  ToolHost* host = Host();
  if (!host) return;
  host->SetMessage(RefusalText(r, S().Lang));
  m_refused = true;
  host->Beep();
}

void EditingWindow::Accepted(const EditResult& r) {
  ToolHost* host = Host();
  if (!host) return;
  // Only a refusal of this window's own is wiped; any other message stays on the line.
  if (m_refused) host->SetMessage(std::string());
  m_refused = false;
  // A Set that found nothing to change is taken too, but is not reported as an edit.
  if (r.changed) ModelEdited();
}

// Returns true only when the selection moved, which tells the caller to reload its controls. The
// box is rewritten in either case: with node 33 selected, "40" turns into "33" and the result is
// false.
bool EditingWindow::SelectNodeFromBox(qt::ClassicText* box, qt::ClassicScroll* scroll) {
  BeamModel& m = M();
  const std::int16_t k = NodeFromText(box->Text());
  box->SetText(IntText(k));
  if (k == m.Bnode) return false;
  // The old mark has to go while Bnode still names the old node.
  Mark(0, m.Bnode);
  m.Bnode = k;
  // Bnode is already k here, so if moving the bar brings its handler back into this method, the
  // test above ends that call. Node 1 puts the bar at 33, node 33 at 1.
  scroll->SetValue(kNodes + 1 - m.Bnode);
  Mark(1, m.Bnode);
  return true;
}

void EditingWindow::ShowScrollNode(qt::ClassicText* box, const qt::ClassicScroll* scroll) {
  box->SetText(IntText(kNodes + 1 - scroll->Value()));
}

qt::ClassicLabel* EditingWindow::AddLabel(const QString& name, float l, float t, float w, float h,
                                          bool right_aligned) {
  auto* c = new qt::ClassicLabel(this, name);
  c->setGeometry(PxRect(l, t, w, h));
  c->setAlignment((right_aligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  qt::SetBackColour(c, m_back);
  return c;
}

qt::ClassicText* EditingWindow::AddTextBox(const QString& name, float l, float t, float w, float h,
                                           const char* design_text) {
  auto* c = new qt::ClassicText(this, name);
  c->setGeometry(PxRect(l, t, w, h));
  c->setAlignment(Qt::AlignRight);
  qt::SetClassicFont(c, qt::kSansFont, 8.25);
  c->SetText(QString::fromLatin1(design_text));
  return c;
}

qt::ClassicScroll* EditingWindow::AddNodeScroll(const QString& name, float l, float t, float w,
                                                float h, int v) {
  auto* c = new qt::ClassicScroll(Qt::Vertical, this, name);
  c->setGeometry(PxRect(l, t, w, h));
  c->setRange(1, kNodes);
  c->setSingleStep(1);
  // A click in the trough moves one node, just as an arrow does.
  c->setPageStep(1);
  c->SetValue(v);
  return c;
}

QPushButton* EditingWindow::AddButton(const QString& name, float l, float t, float w, float h) {
  auto* c = new QPushButton(this);
  c->setObjectName(name);
  c->setGeometry(PxRect(l, t, w, h));
  // keyPressEvent decides which button Enter presses; an auto-default button could take the key in
  // a Qt dialog.
  c->setAutoDefault(false);
  return c;
}

// Qt fills a child's background only with autoFillBackground on, and takes the colour from the
// role set here, so the three settings belong together.
void EditingWindow::PaintOnBack(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, qt::ToQColor(m_back));
  w->setPalette(p);
  w->setBackgroundRole(QPalette::Window);
  w->setAutoFillBackground(true);
}

// The point size given counts only for Japanese (Lang 0); other languages get the sans font at
// 9.75 whatever the caller passes.
void EditingWindow::SetCaptionFont(QWidget* w, double gothic_points) {
  if (S().Lang != 0) {
    qt::SetClassicFont(w, qt::kSansFont, 9.75);
  } else {
    qt::SetClassicFont(w, qt::kGothicFont, gothic_points);
  }
}

void EditingWindow::SetWideLabelCaption(qt::ClassicLabel* l, const QString& caption) {
  // A caption with its own leading blank needs no indent; others get 60 twips, so both kinds start
  // roughly in line.
  l->setIndent(caption.startsWith(QLatin1Char(' ')) ? 0 : qt::Px(60));
  l->SetCaption(caption);
}

// Call it once the box has its geometry, since the unit label is placed from it. The label is made
// once, from the units as they are at the call, whereas the tool tip reads them afresh at each
// change of text.
void EditingWindow::ShowUnits(qt::ClassicText* box, ValueBox kind) {
  const Units& u = m_session->units;
  if (UnitsOn(u)) {
    auto* unit = new qt::ClassicLabel(this, QStringLiteral("lblUnit_") + box->objectName());
    unit->SetCaption(qt::ToQString(BoxUnit(kind, u)));
    qt::SetClassicFont(unit, qt::kSansFont, 8.25);
    qt::SetBackColour(unit, m_back);
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect b = box->geometry();
    const int width = unit->fontMetrics().horizontalAdvance(unit->text()) + qt::Px(60);
    unit->setGeometry(b.right() + qt::Px(60), b.top(), width, b.height());
    WidenTo(unit->geometry().right() + qt::Px(120));
  }
  auto update = [this, box, kind] {
    const Units& units = m_session->units;
    const ValueRead read = ReadValueBox(kind, box->Text().toStdString(), units);
    // Text the box would refuse, such as a half-typed number, clears the hint instead of leaving
    // the last one standing.
    box->setToolTip(UnitsOn(units) && read.value ? qt::ToQString(ModelMeaning(kind, *read.value))
                                                 : QString());
  };
  connect(box, &QLineEdit::textChanged, this, update);
  // The text already in the box has sent no signal to this connection, so the first hint is set by
  // hand.
  update();
}

void EditingWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    // A focused button takes Enter before the window's Enter button, so Enter on Reset does not
    // press Set. If it is disabled, the key is swallowed.
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
      if (button->isEnabled()) button->click();
      return;
    }
    // Boxes registered with KeepOwnEnter act on Enter themselves; pressing the button as well
    // would, in the force window, store both loads instead of one.
    const bool own = std::find(m_own_enter.begin(), m_own_enter.end(), focus) != m_own_enter.end();
    if (!own && m_enter_button && m_enter_button->isEnabled()) {
      m_enter_button->click();
      return;
    }
  }
  HostedWindow::keyPressEvent(e);
}

QString EditingWindow::MsgText(int i) const {
  QString text = QString::fromStdString(m_session->Msg(i));
  if (!UnitsOn(m_session->units)) return text;
  // With units on, the value boxes hold dimensional values: their captions
  // name the quantity without its non-dimensional form.
  struct Plain {
    int message;
    const char* from;
    const char* to;
  };
  // Order matters within a message: the "EIo" spelling comes before "EI", or "kL^3/EIo" would
  // match the shorter entry and end as "ko". An entry must match the message's wording exactly;
  // otherwise the caption stays unchanged without notice.
  static const Plain kPlain[] = {{18, "kL^3/EIo", "k"},
                                 {18, "kL^3/EI", "k"},
                                 {23, "EI/EIo", "EI"},
                                 {23, "曲げ剛性の比", "曲げ剛性 EI"},
                                 {24, "Enter Ratio to Basic EIo", "Enter the Rigidity EI"},
                                 {24, "基準の曲げ剛性 EI に対する", "曲げ剛性 EI を入力"},
                                 {33, "S L^2/EIo", "S"},
                                 {33, "S L^2/EI", "S"},
                                 {35, "M L/EIo", "M"},
                                 {35, "M L/EI", "M"},
                                 {43, "q L^3/EIo", "q"},
                                 {43, "q L^3/EI", "q"}};
  // No stop at the first match: a message has entries for several wordings, and those not found in
  // the current language's text do nothing.
  for (const Plain& p : kPlain) {
    if (p.message == i) text.replace(QString::fromUtf8(p.from), QString::fromUtf8(p.to));
  }
  return text;
}

}  // namespace girdo
