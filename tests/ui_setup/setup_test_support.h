// Shared pieces of the chooser and stress window tests: the main window on a
// scratch program directory with both windows registered, mouse actions at
// twip positions, and the tool windows currently open.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/picture_box.h"
#include "platform/qt/twips.h"
#include "shell/gui/tool_windows.h"
#include "shell/gui/main_window.h"
#include "shell/settings.h"

namespace girdo::test {

inline QPoint At(float x_twips, float y_twips) { return qt::PxPoint(x_twips, y_twips); }
inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline QString QP(const std::filesystem::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }

// A top-level window of the given object name that is still open.
template <typename T = QWidget>
T* OpenWindow(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T*>(w);
  }
  return nullptr;
}

// Runs the deletions that closing a window posted.
inline void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The program on a scratch directory: Girdo.ini in the language, the main
// window shown with the chooser and the stress window registered.
class Program {
 public:
  explicit Program(std::int16_t lang = 1) {
    Settings s;
    s.top = 300;
    s.left = 300;
    s.lang = lang;
    WriteSettings(AppDir() / "Girdo.ini", s);
    m_main = std::make_unique<FrmGirdo>(AppDir());
    RegisterSetupAndStressWindows(*m_main);
    m_main->show();
    if (!QTest::qWaitForWindowExposed(m_main.get())) qWarning("main window not exposed");
  }
  ~Program() {
    for (const char* name : {"frmInput", "frmStress"}) {
      if (QWidget* w = OpenWindow(name)) w->close();
    }
    FlushDeletes();
  }
  std::filesystem::path AppDir() const { return std::filesystem::path(m_dir.path().toStdString()); }
  FrmGirdo& Main() { return *m_main; }
  Session& S() { return m_main->session(); }
  template <typename T = QWidget>
  T* Control(const char* name) {
    return m_main->findChild<T*>(QString::fromLatin1(name));
  }

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<FrmGirdo> m_main;
};

inline void DoubleClick(QWidget* w, float x, float y) {
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, At(x, y));
}
inline void Click(QWidget* w, float x, float y, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(w, b, Qt::NoModifier, At(x, y));
}

// True when a pixel of the drawing within `r` twips of (x, y) has colour c.
inline bool ColourNear(const qt::PictureBox* box, float x, float y, Colour c, float r = 15) {
  const float step = qt::Tw(1);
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

}  // namespace girdo::test
