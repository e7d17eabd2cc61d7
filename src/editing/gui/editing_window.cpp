// The shared part of the model-editing windows (see editing_window.h).
#include "editing/gui/editing_window.h"

#include <QKeyEvent>
#include <QPalette>
#include <algorithm>
#include <string>

#include "present/model_sketch.h"
#include "platform/number_text.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"

namespace girdo {

using qt::PxRect;

std::int16_t NodeFromText(const QString& text) {
  return static_cast<std::int16_t>(girdo::NodeFromText(text.toStdString()));
}

std::optional<double> ValueFromText(const QString& text) {
  const std::string s = text.toStdString();
  return StrictToDouble(s);
}

QString IntText(int v) { return QString::fromStdString(IntegerText(v)); }

QString NumberText(double v, bool trimmed) {
  const std::string t = GeneralText(v);
  if (trimmed || t[0] == '-') return QString::fromStdString(t);
  return QLatin1Char(' ') + QString::fromStdString(t);
}

EditingWindow::EditingWindow(ToolHost& host, const char* name, Colour back, float width,
                             float height)
    : HostedWindow(host, name, back, width, height), m_session(&host.session()), m_back(back) {
  qt::SetClassicFont(this, qt::kSansFont, 9.75);
}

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
  if (m_refused) host->SetMessage(std::string());
  m_refused = false;
  if (r.changed) ModelEdited();
}

bool EditingWindow::SelectNodeFromBox(qt::ClassicText* box, qt::ClassicScroll* scroll) {
  BeamModel& m = M();
  const std::int16_t k = NodeFromText(box->Text());
  box->SetText(IntText(k));
  if (k == m.Bnode) return false;
  Mark(0, m.Bnode);
  m.Bnode = k;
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
  c->setPageStep(1);
  c->SetValue(v);
  return c;
}

QPushButton* EditingWindow::AddButton(const QString& name, float l, float t, float w, float h) {
  auto* c = new QPushButton(this);
  c->setObjectName(name);
  c->setGeometry(PxRect(l, t, w, h));
  c->setAutoDefault(false);
  return c;
}

void EditingWindow::PaintOnBack(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, qt::ToQColor(m_back));
  w->setPalette(p);
  w->setBackgroundRole(QPalette::Window);
  w->setAutoFillBackground(true);
}

void EditingWindow::SetCaptionFont(QWidget* w, double gothic_points) {
  if (S().Lang != 0) {
    qt::SetClassicFont(w, qt::kSansFont, 9.75);
  } else {
    qt::SetClassicFont(w, qt::kGothicFont, gothic_points);
  }
}

void EditingWindow::SetWideLabelCaption(qt::ClassicLabel* l, const QString& caption) {
  l->setIndent(caption.startsWith(QLatin1Char(' ')) ? 0 : qt::Px(60));
  l->SetCaption(caption);
}

void EditingWindow::ShowDimensionalHint(qt::ClassicText* box, Dimension d) {
  auto update = [this, box, d] {
    const Units& u = m_session->units;
    const std::optional<double> v = ValueFromText(box->Text());
    box->setToolTip(u.set && u.Valid() && v ? qt::ToQString(DimensionalMeaning(u, d, *v))
                                            : QString());
  };
  connect(box, &QLineEdit::textChanged, this, update);
  update();
}

void EditingWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
      if (button->isEnabled()) button->click();
      return;
    }
    const bool own = std::find(m_own_enter.begin(), m_own_enter.end(), focus) != m_own_enter.end();
    if (!own && m_enter_button && m_enter_button->isEnabled()) {
      m_enter_button->click();
      return;
    }
  }
  HostedWindow::keyPressEvent(e);
}

QString EditingWindow::MsgText(int i) const { return QString::fromStdString(m_session->Msg(i)); }

}  // namespace girdo
