// Shared pieces of the editing window tests: the main window with the editing
// windows registered, clicks on the model sketch at twip positions, typing into
// the tool windows' boxes, and reading the node markers as the screen shows
// them.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "editing/gui/editing_window.h"
#include "ui_support.h"

namespace girdo::test {

// The main window in the language `lang` (0 Japanese, 1 English), shown, with
// the editing windows registered as the program registers them.
inline std::unique_ptr<FrmGirdo> OpenEditing(const AppDir& dir, int lang = 1) {
  dir.Write("Girdo.ini", lang != 0 ? QByteArray(" 1305 \r\n 570 \r\n 1 \r\n 1 \r\n")
                                   : QByteArray(" 1305 \r\n 570 \r\n 0 \r\n 1 \r\n"));
  return OpenMain(dir, RegisterEditingWindows);
}

// Heights in the model sketch: above the beam, on the beam.
inline constexpr float kAboveBeam = 300;
inline constexpr float kOnBeam = 500;

// A click on the model sketch at node n, through the window system as a
// user's click comes (a disabled main window must not see it).
inline void ClickSketch(FrmGirdo& main, Qt::MouseButton b, int n, float y) {
  const QPoint p = main.Element()->mapTo(&main, At(NodeX(n), y));
  QTest::mouseClick(main.windowHandle(), b, Qt::NoModifier, p);
}

// Opens a tool window by a click on the sketch and waits until it is shown.
inline QWidget* OpenByClick(FrmGirdo& main, Qt::MouseButton b, int n, float y, const char* name) {
  ClickSketch(main, b, n, y);
  QWidget* w = OpenWindow(name);
  if (w && !QTest::qWaitForWindowExposed(w)) qWarning("%s not exposed", name);
  return w;
}

// Closes a tool window as its close box does.
inline void CloseWindow(QWidget* w) {
  w->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Replaces the whole text of a box in one edit, as a paste over the selected
// text does (the paste's own insertion, without the X clipboard, which tests
// running side by side on one X server would share).
inline void Paste(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
    return;
  }
  box->insert(text);
}

// Selects the whole text and types `text` key by key.
inline void Type(QLineEdit* box, const QString& text) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, text);
}

inline void Enter(QLineEdit* box) { QTest::keyClick(box, Qt::Key_Return); }

// A node box takes its node when the user has finished: paste, then Enter.
inline void Commit(QLineEdit* box, const QString& text) {
  Paste(box, text);
  Enter(box);
}

inline void ClickButton(QAbstractButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// The arrows of a vertical scroll bar: the upper one lowers the value.
inline void ScrollUp(QScrollBar* s) {
  QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->width() / 2, 2));
}
inline void ScrollDown(QScrollBar* s) {
  QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->width() / 2, s->height() - 3));
}

// The colour shown at the centre of node n's marker.
inline Colour MarkerAt(FrmGirdo& main, int n) { return main.Element()->ShownAt(NodeX(n), 500); }

}  // namespace girdo::test
