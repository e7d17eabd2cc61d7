// Window stacking under a real window manager: a tool window stays above the
// main window when the main window is raised, so the program never looks
// frozen behind a hidden tool window. The test starts openbox on its X server
// when no window manager runs there (and ends it again); ctest runs it alone.
#include <QProcess>
#include <QScreen>
#include <QTest>

#include "editing/gui/editing_window.h"
#include "shell/gui/tool_windows.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

QWidget* OpenTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  }
  return nullptr;
}

// What the screen shows at a global pixel.
QRgb ScreenPixel(QPoint global) {
  const QImage shot =
      QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
  return shot.pixel(0, 0);
}

}  // namespace

class WindowStacking : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qt::InstallFontSubstitutes();
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_wm.waitForStarted(5000), "openbox did not start");
    // openbox ends at once when another window manager runs; that one will do.
    if (m_wm.waitForFinished(1000)) qInfo("a window manager runs already");
  }
  void cleanupTestCase() {
    if (m_wm.state() != QProcess::NotRunning) {
      m_wm.terminate();
      if (!m_wm.waitForFinished(5000)) m_wm.kill();
    }
  }

  // The support window opens over the main window; raising and activating
  // the main window (as a click on its title does) leaves the tool window in
  // view above it, and the tool window still takes the keys.
  void raisedMainWindowKeepsToolWindowInView() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    FrmGirdo main(dir.Path());
    RegisterToolWindows(main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Decorated by the window manager: the frame reaches beyond the client area.
    QTRY_VERIFY(main.frameGeometry().height() > main.height());

    const QPoint p = main.Element()->mapTo(&main, At(200.0f * 5 + 40, 500));
    QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    QWidget* tool = OpenTopLevel("frmBoundary");
    QVERIFY(tool);
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QVERIFY(main.frameGeometry().intersects(tool->frameGeometry()));
    const QPoint inside = tool->mapToGlobal(QPoint(tool->width() - 6, tool->height() - 6));
    const QRgb tool_colour = tool->grab().toImage().pixel(tool->width() - 6, tool->height() - 6);
    QTRY_COMPARE(ScreenPixel(inside), tool_colour);

    main.raise();
    main.activateWindow();
    QTest::qWait(300);
    QCOMPARE(ScreenPixel(inside), tool_colour);
    QVERIFY(!main.isEnabled());
    // The main window takes no input while the tool window is open: the
    // activation passes on to the tool window, where the keys are taken.
    QTRY_VERIFY(tool->isActiveWindow());

    // Escape in the tool window closes it and gives the main window back.
    QTest::keyClick(tool, Qt::Key_Escape);
    QTRY_VERIFY(!OpenTopLevel("frmBoundary"));
    QVERIFY(main.isEnabled());
  }

 private:
  QProcess m_wm;
};

QTEST_MAIN(WindowStacking)
#include "tst_window_stacking.moc"
