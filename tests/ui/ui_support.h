// Shared pieces of the window tests: a scratch program directory, the main
// window on it, and mouse actions at twip positions of a control.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "editing/model_sketch.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "shell/gui/main_window.h"

namespace girdo::test {

inline QPoint At(float x_twips, float y_twips) { return qt::PxPoint(x_twips, y_twips); }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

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

// The main window on a scratch directory, shown and exposed.
inline std::unique_ptr<FrmGirdo> OpenMain(const AppDir& dir) {
  auto w = std::make_unique<FrmGirdo>(dir.Path());
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) qWarning("main window not exposed");
  return w;
}

template <typename T = QWidget>
T* Control(QWidget* window, const char* name) {
  T* c = window->findChild<T*>(QString::fromLatin1(name));
  if (!c) qWarning("no control %s", name);
  return c;
}

// The text of a control with a caption or text.
inline QString Caption(QWidget* window, const char* name) {
  if (auto* l = window->findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
  return {};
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

// True when a pixel within one pixel of the twip position has the colour.
inline bool ColourNear(const qt::PictureBox* box, float x, float y, Colour c) {
  const double step = 1.0 / qt::PixelsPerTwip();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (box->DrawingAt(static_cast<float>(x + dx * step), static_cast<float>(y + dy * step)) == c) {
        return true;
      }
    }
  }
  return false;
}

// Beams used by several tests, set as the tool windows would set them (the
// load scales follow, as the sketch strips recompute them after an edit).
inline void SimplySupportedUniform(BeamModel& m) {
  m.ResetModel();
  m.Bcond(1) = 1;
  m.Bcond(65) = 1;
  for (int e = 1; e <= kElements; ++e) m.Dload(e) = 1;
  ComputeScaleMaxima(m);
}

inline void TwoEqualSpansUniform(BeamModel& m) {
  SimplySupportedUniform(m);
  m.Bcond(2 * 17 - 1) = 1;
}

}  // namespace girdo::test
