// The main window's place under a real window manager, which frames the window
// and puts it where it likes: started and closed five times, the window comes
// back to the same place and Girdo.ini keeps it; a second program on the same
// data folder opens offset; a place whose title bar would be off the screen
// is pulled back. The test starts openbox on its X server (and ends it again);
// ctest runs it alone.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "shell/gui/window_place.h"
#include "shell/settings.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// How long a window may take to be shown and framed: the window manager is
// a process of its own and slow on a busy machine. A wait ends as soon as its
// condition holds, so a generous limit costs nothing when all is well.
constexpr int kFramedWithin = 30000;

// The frame of a window as its native window knows it (the widget's own copy
// of the frame's margins may lag behind).
QRect Frame(QWidget& w) { return w.windowHandle()->frameGeometry(); }

// Shown and framed by the window manager.
bool ShownAndFramed(FrmGirdo& w) {
  w.show();
  if (!QTest::qWaitForWindowExposed(&w, kFramedWithin)) return false;
  return QTest::qWaitFor([&w] { return w.windowHandle()->frameMargins().top() > 0; },
                         kFramedWithin);
}

}  // namespace

class WindowPlace : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qt::InstallFontSubstitutes();
    m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_wm.waitForStarted(5000), "openbox did not start");
    // openbox ends at once when another window manager runs; that one will do.
    if (m_wm.waitForFinished(1000)) qInfo("a window manager runs already");
    // openbox takes the screen some time after its process starts (longer on
    // a busy machine): the tests begin once it frames a window.
    QWidget probe;
    probe.resize(100, 100);
    probe.show();
    QVERIFY2(QTest::qWaitFor([&probe] { return probe.windowHandle()->frameMargins().top() > 0; },
                             kFramedWithin),
             "no window manager frames the windows");
  }
  void cleanupTestCase() {
    if (m_wm.state() != QProcess::NotRunning) {
      m_wm.terminate();
      if (!m_wm.waitForFinished(5000)) m_wm.kill();
    }
  }

  void fiveStartsAndQuitsStayPut() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    const QPoint place(qt::ScreenPx(570), qt::ScreenPx(1305));
    for (int start = 1; start <= 5; ++start) {
      FrmGirdo w(dir.Path());
      QVERIFY(ShownAndFramed(w));
      QTRY_COMPARE_WITH_TIMEOUT(Frame(w).topLeft(), place, kFramedWithin);
      w.close();
      const Settings s = ReadSettings(dir.File("Girdo.ini"));
      QCOMPARE(s.top, 1305.0f);
      QCOMPARE(s.left, 570.0f);
    }
  }

  // A window whose native window was made before it was placed: openbox then
  // puts its client area where the frame was asked for, and the frame above
  // it (which made the main window climb 20 pixels a start). Once framed, the
  // frame goes where it was asked, and the place read back is the one given.
  void frameGoesWhereItWasAskedForOnceFramed() {
    QWidget w;
    w.resize(300, 200);
    w.winId();
    MainPlace place;
    place.Restore(w, 1305, 570, 0);
    w.show();
    place.Shown(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.windowHandle()->frameMargins().top() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(Frame(w).topLeft(), QPoint(qt::ScreenPx(570), qt::ScreenPx(1305)),
                              kFramedWithin);
    QCOMPARE(place.TopTw(w), 1305.0f);
    QCOMPARE(place.LeftTw(w), 570.0f);
  }

  // The second program's frame a title bar's height down and right of the
  // first's, both in full view.
  void secondProgramOpensOffset() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    FrmGirdo first(dir.Path());
    QVERIFY(ShownAndFramed(first));
    FrmGirdo second(dir.Path());
    QVERIFY(ShownAndFramed(second));
    QTRY_COMPARE_WITH_TIMEOUT(Frame(second).topLeft() - Frame(first).topLeft(), QPoint(30, 30),
                              kFramedWithin);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(Frame(second)));
  }

  // A place whose title bar would be above the screen (as a window that had
  // climbed off it left Girdo.ini): the whole title bar comes back in reach.
  void titleBarAboveTheScreenComesBack() {
    AppDir dir;
    dir.Write("Girdo.ini", "-195 \r\n 570 \r\n 1 \r\n 1 \r\n");
    FrmGirdo w(dir.Path());
    QVERIFY(ShownAndFramed(w));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE_WITH_TIMEOUT(Frame(w).top(), screen.top(), kFramedWithin);
    QCOMPARE(Frame(w).left(), qt::ScreenPx(570));
  }

 private:
  QProcess m_wm;
};

QTEST_MAIN(WindowPlace)
#include "tst_window_place.moc"
