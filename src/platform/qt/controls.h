// Qt widgets with the event rules of a classic form: mouse events in twips with
// button codes (1 left, 2 right, 4 middle), click and double-click, a change
// event only when a value really changes, option buttons and check boxes whose
// programmatic setting raises their click.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <string>
#include <vector>

#include "platform/canvas.h"

class QMouseEvent;

namespace girdo::qt {

// Turns a widget's Qt mouse events into classic ones. The events are consumed,
// so a child's move never reaches its parent as a move over the bare parent.
// MouseDown: a press (a left double-click's second press raises DblClick instead).
// Click: left release over the widget after a left press on it.
class ControlEvents : public QObject {
  Q_OBJECT
 public:
  explicit ControlEvents(QWidget* widget);
  // The events of `widget`, created on first use.
  static ControlEvents* Of(QWidget* widget);

 signals:
  void MouseDown(int button, float x, float y);
  void MouseUp(int button, float x, float y);
  void MouseMove(int buttons, float x, float y);
  void Click();
  void DblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool m_left_pressed = false;
};

int ButtonCode(Qt::MouseButton b);
int ButtonState(Qt::MouseButtons b);

// Gives `w` a font by its classic name (substituted at the toolkit level) and
// size in points, zoomed (twips.h); the designed size is kept in the widget's
// property kDesignedPoints.
inline constexpr const char* kDesignedPoints = "girdoPoints";
void SetClassicFont(QWidget* w, const QString& family, double points, bool bold = false);
// Back colour as &H00BBGGRR&, painted by the widget itself.
void SetBackColour(QWidget* w, Colour c);
void SetForeColour(QWidget* w, Colour c);

// A top-level window as the program's windows are made: a title bar with a
// close box only and a fixed size, the object name `name` and the back colour
// `back`. With OnClose::kDelete the window is deleted when it closes.
enum class OnClose { kDelete, kKeep };
void MakeClassicWindow(QWidget* w, const char* name, Colour back,
                       OnClose on_close = OnClose::kDelete);

// Text of the program (UTF-8) as a QString.
QString ToQString(const std::string& utf8);
// "name(i)": the object name of element i of a control array.
QString IndexedName(const char* name, int i);

// A label: caption, alignment, optional box border.
class ClassicLabel : public QLabel {
  Q_OBJECT
 public:
  ClassicLabel(QWidget* parent, const QString& name);
  void SetCaption(const QString& c) { setText(c); }
  QString Caption() const { return text(); }
  void SetBoxed(bool boxed);
  ControlEvents* Events() { return ControlEvents::Of(this); }
};

// An image control: its picture looks the same whether its window is enabled
// or not (a disabled label would grey it out).
class ClassicImage : public ClassicLabel {
  Q_OBJECT
 public:
  using ClassicLabel::ClassicLabel;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A frame with no caption that holds other controls.
class ClassicFrame : public QFrame {
  Q_OBJECT
 public:
  ClassicFrame(QWidget* parent, const QString& name);
  ControlEvents* Events() { return ControlEvents::Of(this); }
};

// A text box: Changed fires when the text differs from before, whether typed
// or set; KeyDown passes the classic key code (13 for Enter); Committed fires
// when the user has finished typing: Enter, or leaving a box whose text was
// edited.
class ClassicText : public QLineEdit {
  Q_OBJECT
 public:
  ClassicText(QWidget* parent, const QString& name);
  void SetText(const QString& t);
  QString Text() const { return text(); }
 signals:
  void Changed();
  void KeyDown(int key_code);
  void Committed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString m_last;
};

// A scroll bar holding an integer; Changed only when the value differs.
class ClassicScroll : public QScrollBar {
  Q_OBJECT
 public:
  ClassicScroll(Qt::Orientation o, QWidget* parent, const QString& name);
  void SetValue(int v) { setValue(v); }
  int Value() const { return value(); }
 signals:
  void Changed();
};

// A check box holding 0 or 1. Setting a different value raises Click, as a
// user's click does; a disabled box keeps its mark.
class ClassicCheck : public QCheckBox {
  Q_OBJECT
 public:
  ClassicCheck(QWidget* parent, const QString& name);
  void SetValue(int v);
  int Value() const { return isChecked() ? 1 : 0; }
 signals:
  void Click();
};

// An option button. The option buttons of one window form one group through
// OptionGroup; the group may have none selected. Selecting one (by the user or
// by SetValue(true)) clears the others and raises its Click, also when it was
// already selected.
class OptionGroup;
class ClassicOption : public QRadioButton {
  Q_OBJECT
 public:
  ClassicOption(QWidget* parent, const QString& name, OptionGroup* group);
  void SetValue(bool v);
  bool Value() const { return isChecked(); }
 signals:
  void Click();

 protected:
  void nextCheckState() override;
  void checkStateSet() override {}

 private:
  OptionGroup* m_group;
};

class OptionGroup : public QObject {
  Q_OBJECT
 public:
  explicit OptionGroup(QObject* parent) : QObject(parent) {}
  void Add(ClassicOption* o) { m_options.push_back(o); }
  // Clears every option but `keep` (which may be null: none selected).
  void Select(ClassicOption* keep);
  ClassicOption* Selected() const;

 private:
  std::vector<ClassicOption*> m_options;
};

}  // namespace girdo::qt
