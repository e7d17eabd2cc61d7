// What the window tests share: a scratch program directory, the main window
// on it, mouse actions at twip positions of a control, the windows open now
// and the colours a picture box shows.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "beams.h"
#include "platform/palette.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/export_commands.h"
#include "shell/gui/main_menus.h"
#include "present/model_sketch.h"
#include "shell/gui/main_window.h"
#include "shell/gui/tool_windows.h"

namespace girdo::test {

inline QPoint At(float x_twips, float y_twips) { return qt::PxPoint(x_twips, y_twips); }

inline QString Q(const std::string& utf8) { return qt::ToQString(utf8); }
inline QString QP(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

// A scratch program directory (AppDir) that disappears with the test.
class AppDir {
 public:
  AppDir() { Q_ASSERT(m_dir.isValid()); }
  std::filesystem::path Path() const { return std::filesystem::path(m_dir.path().toStdString()); }
  std::filesystem::path File(const char* name) const { return Path() / name; }
  bool Exists(const char* name) const { return std::filesystem::exists(File(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile f(QString::fromStdString(File(name).string()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const char* name) const {
    QFile f(QString::fromStdString(File(name).string()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

 private:
  QTemporaryDir m_dir;
};

// The main window on a scratch directory, shown and exposed, with the tool
// windows that `register_tools` registers (none: clicks are only recorded).
// A start without Girdo.ini speaks the user's language. Window tests that
// count on the designed first start (Japanese) call this in initTestCase.
inline void JapaneseUser() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

inline std::unique_ptr<FrmGirdo> OpenMain(const std::filesystem::path& dir,
                                          void (*register_tools)(FrmGirdo&) = nullptr) {
  auto w = std::make_unique<FrmGirdo>(dir);
  if (register_tools) register_tools(*w);
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) qWarning("main window not exposed");
  return w;
}
inline std::unique_ptr<FrmGirdo> OpenMain(const AppDir& dir,
                                          void (*register_tools)(FrmGirdo&) = nullptr) {
  return OpenMain(dir.Path(), register_tools);
}

template <typename T = QWidget>
T* Control(QWidget* window, const char* name) {
  T* c = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  if (!c) qWarning("no control %s", name);
  return c;
}

// The text of a control with a caption or text.
inline QString Caption(QWidget* window, const char* name) {
  if (auto* l = window->findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
  return {};
}

// The visible top-level window with that object name, or null.
template <typename T = QWidget>
T* OpenWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return qobject_cast<T*>(w);
  }
  return nullptr;
}

// Answers the question box with object name `box` (it may still be coming)
// by pressing its button `button` with the space bar (the pointer stays where
// it is), and waits until the box has gone.
inline void Answer(const char* box, const char* button) {
  QWidget* q = nullptr;
  QTRY_VERIFY((q = OpenWindow(box)));
  auto* b = q->findChild<QAbstractButton*>(QString::fromLatin1(button));
  QVERIFY(b);
  QTest::keyClick(b, Qt::Key_Space);
  QTRY_VERIFY(!OpenWindow(box));
}

// Runs the deletions that closing a window posted.
inline void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

inline void Click(QWidget* w, float x, float y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(w, b, Qt::NoModifier, At(x, y));
}
inline void DoubleClick(QWidget* w, float x, float y) {
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, At(x, y));
}
inline void Move(QWidget* w, float x, float y) { QTest::mouseMove(w, At(x, y)); }
inline void Press(QWidget* w, Qt::MouseButton b, float x, float y) {
  QTest::mousePress(w, b, Qt::NoModifier, At(x, y));
  QTest::mouseRelease(w, b, Qt::NoModifier, At(x, y));
}

// True when a pixel of the drawing within `r` twips of (x, y) has colour c
// (by default within one pixel).
inline bool ColourNear(const qt::PictureBox* box, float x, float y, Colour c, float r = 0) {
  const float step = qt::Tw(1);
  if (r <= 0) r = step;
  for (float dx = -r; dx <= r; dx += step) {
    for (float dy = -r; dy <= r; dy += step) {
      if (box->DrawingAt(x + dx, y + dy) == c) return true;
    }
  }
  return false;
}

// True when the drawing holds a pixel other than the back colour inside the
// rectangle (twips).
inline bool InkIn(const qt::PictureBox* box, float x0, float y0, float x1, float y1) {
  const float step = qt::Tw(1);
  for (float x = x0; x <= x1; x += step) {
    for (float y = y0; y <= y1; y += step) {
      if (box->DrawingAt(x, y) != box->BackColour()) return true;
    }
  }
  return false;
}

// Beams used by several tests, set as the tool windows would set them (the
// load scales follow, as the sketch strips set them after an edit).
inline void SimplySupportedUniform(BeamModel& m) { SimplySupported(m, 1); }

inline void TwoEqualSpansUniform(BeamModel& m) { TwoEqualSpans(m, 1); }

}  // namespace girdo::test
