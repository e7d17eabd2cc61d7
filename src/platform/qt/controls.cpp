// The classic event rules on Qt widgets.
#include "platform/qt/controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/qt/twips.h"

namespace girdo::qt {

// Makes Qt widgets raise form-style events and gives them their fonts, colours and window frames.
// Mouse input reaches an event filter attached to a widget as its direct child, which turns
// positions into twips, emits the matching signals and stops the event there. The text box, scroll
// bar, check box and option button instead relay Qt's own signals, adding an explicit Click where
// a value set from code would otherwise be silent. Option buttons share a group, which is cleared
// before the new choice is checked.
int ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// One bit per held button, so left and right together give 1 + 2 = 3.
int ButtonState(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
         (b & Qt::MiddleButton ? 4 : 0);
}

ControlEvents::ControlEvents(QWidget* widget) : QObject(widget) {
  // Without tracking, Qt reports moves only while a button is held.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
}

ControlEvents* ControlEvents::Of(QWidget* widget) {
  // The constructor parents the object to its widget, so this search finds an earlier one and a
  // widget never gets two filters that would each emit. The widget also deletes it.
  if (auto* e = widget->findChild<ControlEvents*>(QString(), Qt::FindDirectChildrenOnly)) {
    return e;
  }
  return new ControlEvents(widget);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || watched != parent()) return false;
  // A disabled widget (or one inside a disabled window) takes no mouse input;
  // Qt drops the event after the filters, so it must not be turned into a
  // classic event here.
  if (!w->isEnabled()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = m->position();
      if (m->button() == Qt::LeftButton) m_left_pressed = true;
      emit MouseDown(ButtonCode(m->button()), Tw(p.x()), Tw(p.y()));
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = m->position();
      if (m->button() == Qt::LeftButton) {
        // Qt sends a double-click as press, release, double-click, release. Clearing the flag
        // keeps that last release from raising a second Click: the order is MouseDown, MouseUp,
        // Click, DblClick, MouseUp.
        m_left_pressed = false;
        emit DblClick();
      } else {
        emit MouseDown(ButtonCode(m->button()), Tw(p.x()), Tw(p.y()));
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = m->position();
      emit MouseUp(ButtonCode(m->button()), Tw(p.x()), Tw(p.y()));
      if (m->button() == Qt::LeftButton && m_left_pressed) {
        m_left_pressed = false;
        // Qt delivers the release to the pressed widget even when the pointer has left it, so the
        // position decides whether it is a click.
        if (w->rect().contains(p.toPoint())) emit Click();
      }
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF p = m->position();
      // A move has no button of its own; the held ones come from buttons().
      emit MouseMove(ButtonState(m->buttons()), Tw(p.x()), Tw(p.y()));
      return true;
    }
    default:
      return false;
  }
}

void SetClassicFont(QWidget* w, const QString& family, double points, bool bold) {
  QFont f(family);
  f.setPointSizeF(points * Zoom());
  // The designed size, for a later change of the zoom (RescaleChildren).
  w->setProperty(kDesignedPoints, points);
  f.setBold(bold);
  // The substitute sans face is wider than the classic one; narrowing it keeps
  // the captions inside their designed boxes.
  if (family == QStringLiteral("MS Sans Serif")) f.setStretch(QFont::SemiCondensed);
  w->setFont(f);
}

void SetBackColour(QWidget* w, Colour c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(c));
  p.setColor(QPalette::Base, ToQColor(c));
  w->setPalette(p);
  // A child widget does not otherwise fill its background with the Window colour.
  w->setAutoFillBackground(true);
}

void MakeClassicWindow(QWidget* w, const char* name, Colour back, OnClose on_close) {
  w->setObjectName(QString::fromLatin1(name));
  if (on_close == OnClose::kDelete) w->setAttribute(Qt::WA_DeleteOnClose);
  // CustomizeWindowHint turns off the default title bar buttons, leaving just those listed.
  // Changing the flags hides a visible window, so call this before showing it.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  SetBackColour(w, back);
}

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString IndexedName(const char* name, int i) {
  return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

void SetForeColour(QWidget* w, Colour c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ToQColor(c));
  p.setColor(QPalette::Text, ToQColor(c));
  w->setPalette(p);
}

ClassicLabel::ClassicLabel(QWidget* parent, const QString& name) : QLabel(parent) {
  setObjectName(name);
  // Keeps Qt from reading a caption that looks like markup as rich text.
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
}

void ClassicLabel::SetBoxed(bool boxed) {
  setFrameStyle(boxed ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  setLineWidth(1);
}

ClassicFrame::ClassicFrame(QWidget* parent, const QString& name) : QFrame(parent) {
  setObjectName(name);
}

ClassicText::ClassicText(QWidget* parent, const QString& name) : QLineEdit(parent) {
  setObjectName(name);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t == m_last) return;
    // Stored before the signal, so a handler that sets the text again is compared with the new
    // text.
    m_last = t;
    emit Changed();
  });
  connect(this, &QLineEdit::editingFinished, this, &ClassicText::Committed);
}

void ClassicText::SetText(const QString& t) {
  if (t == text()) return;
  setText(t);
}

void ClassicText::keyPressEvent(QKeyEvent* e) {
  int code = e->key();
  if (code == Qt::Key_Return || code == Qt::Key_Enter) code = 13;
  // Sent before the base class acts: a handler still sees the text without this key, and for Enter
  // KeyDown comes before Committed.
  emit KeyDown(code);
  QLineEdit::keyPressEvent(e);
}

ClassicScroll::ClassicScroll(Qt::Orientation o, QWidget* parent, const QString& name)
    : QScrollBar(o, parent) {
  setObjectName(name);
  connect(this, &QScrollBar::valueChanged, this, [this] { emit Changed(); });
}

ClassicCheck::ClassicCheck(QWidget* parent, const QString& name) : QCheckBox(parent) {
  setObjectName(name);
  connect(this, &QCheckBox::clicked, this, [this] { emit Click(); });
}

void ClassicCheck::SetValue(int v) {
  const bool on = v != 0;
  // Compared as on or off: setting 2 on a checked box raises nothing.
  if (on == isChecked()) return;
  setChecked(on);
  emit Click();
}

ClassicOption::ClassicOption(QWidget* parent, const QString& name, OptionGroup* group)
    : QRadioButton(parent), m_group(group) {
  setObjectName(name);
  // Qt's own exclusivity works per parent widget and would refuse to clear the last checked
  // button; OptionGroup does the job instead.
  setAutoExclusive(false);
  if (m_group) m_group->Add(this);
  connect(this, &QRadioButton::clicked, this, [this] { emit Click(); });
}

void ClassicOption::nextCheckState() {
  // A user's click selects; it never clears a selected option.
  if (m_group) m_group->Select(this);
  setChecked(true);
}

void ClassicOption::SetValue(bool v) {
  if (!v) {
    // Clearing raises no Click and leaves the other options alone.
    setChecked(false);
    return;
  }
  if (m_group) m_group->Select(this);
  setChecked(true);
  // setChecked does not emit clicked, so Click is raised here, once the group is settled.
  emit Click();
}

void OptionGroup::Select(ClassicOption* keep) {
  for (ClassicOption* o : m_options) {
    if (o != keep) o->setChecked(false);
  }
}

ClassicOption* OptionGroup::Selected() const {
  for (ClassicOption* o : m_options) {
    if (o->isChecked()) return o;
  }
  return nullptr;
}

void ClassicImage::paintEvent(QPaintEvent* e) {
  if (pixmap().isNull()) {
    ClassicLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  // Drawn unscaled from the top left corner, without the label's alignment or border.
  p.drawPixmap(0, 0, pixmap());
}

}  // namespace girdo::qt
