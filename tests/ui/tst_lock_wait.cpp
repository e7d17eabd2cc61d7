// The desktop program against another process that holds its data folder's
// lock: the analysis waits without blocking the window (the message line says
// so, the window repaints, clicks elsewhere start nothing), Cancel gives the
// wait up with nothing written, and a lock let go lets the run finish. Results
// that fail their check of the equations are drawn greyed with the warning.
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "beams.h"
#include "platform/quoted_name.h"
#include "platform/safe_file.h"
#include "present/summary_text.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// The lock of `dir` held by another process (a shell holding it with flock)
// until Release or the end of the object.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& dir) {
    const QString lock = QString::fromStdString((dir / kLockFileName).string());
    m_shell.start(QStringLiteral("bash"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec 9>>\"$1\" && flock 9 && echo held && exec sleep 600"),
                   QStringLiteral("holder"), lock});
  }
  ~LockHolder() { Release(); }
  bool Held() {
    while (!m_shell.canReadLine()) {
      if (!m_shell.waitForReadyRead(30000)) return false;
    }
    return m_shell.readLine().trimmed() == "held";
  }
  void Release() {
    if (m_shell.state() == QProcess::NotRunning) return;
    m_shell.kill();
    m_shell.waitForFinished(30000);
  }

 private:
  QProcess m_shell;
};

// What the window did while it waited, watched from inside the wait by a
// timer (the test's own code runs only after the analysis returns).
struct Watch {
  QString said;            // the message line once Cancel showed
  bool repainted = false;  // an area asked to repaint was painted
  bool ended = false;      // the wait was ended (Cancel or the lock let go)
};

}  // namespace

class LockWait : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  void analysisWaitsForTheLock_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("the lock let go") << false;
  }
  void analysisWaitsForTheLock() {
    QFETCH(bool, cancel);
    AppDir dir;
    auto w = OpenMain(dir);
    TwoEqualSpansUniform(w->session().model);
    LockHolder holder(dir.Path());
    QVERIFY(holder.Held());
    QSignalSpy runs(w.get(), &FrmGirdo::AnalysisDone);

    Watch watch;
    QElapsedTimer since;
    since.start();
    int paints = -1;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
      QPushButton* button = w->CancelWaitButton();
      if (watch.ended) return;
      if (since.elapsed() > 60000) {  // never reached: the test fails below
        holder.Release();
        watch.ended = true;
        return;
      }
      if (!button->isVisible()) return;
      if (watch.said.isEmpty()) {
        watch.said = w->MessageText();
        // A double-click that would start another run, and a repaint.
        DoubleClick(w->Results(0), 3000, 300);
        paints = w->Results(1)->PaintCount();
        w->Results(1)->update();
        return;
      }
      if (w->Results(1)->PaintCount() <= paints) return;
      watch.repainted = true;
      watch.ended = true;
      if (cancel) {
        QTest::mouseClick(button, Qt::LeftButton);
      } else {
        holder.Release();
      }
    });
    poll.start();
    const RunReport report = w->RunAnalysisNow();
    poll.stop();

    QVERIFY(watch.ended);
    QCOMPARE(watch.said,
             Q(w->session().Msg.Format(kMsgWaitingForLock, {QuotedName(dir.Path().string())})));
    QVERIFY(watch.repainted);
    QCOMPARE(runs.count(), 1);  // the double-click while waiting started nothing
    QVERIFY(!w->CancelWaitButton()->isVisible());
    QVERIFY(!w->WaitingForLock());
    if (cancel) {
      QVERIFY(report.lock_busy);
      QCOMPARE(w->MessageText(),
               Q(w->session().Msg.Format(kMsgLockNotWaited, {QuotedName(dir.Path().string())})));
      QVERIFY(!w->session().solution);
      QVERIFY(!dir.Exists("Girdo.dat"));
      QVERIFY(!dir.Exists("Girdo.gdo"));
    } else {
      QVERIFY(!report.lock_busy);
      QVERIFY(w->session().solution);
      QVERIFY(dir.Exists("Girdo.dat"));
      QCOMPARE(w->MessageText(), QString());
    }
  }

  // A simply supported beam with one element a trillion times softer than the
  // rest: the results come, greyed, with the warning naming the element; a
  // sound beam after it is drawn in its colours again.
  void unreliableResultsAreGreyed() {
    AppDir dir;
    auto w = OpenMain(dir);
    SimplySupported(w->session().model, 1);
    w->session().model.Bstiff(16) = 1e-12;
    const RunReport report = w->RunAnalysisNow();
    QVERIFY(report.not_reliable);
    QVERIFY(w->session().solution);
    QVERIFY(dir.Exists("Girdo.dat"));
    const QString said = w->MessageText();
    QVERIFY2(said.contains(QStringLiteral("not reliable")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("element 16 is 1e-12 times as stiff as element 15")),
             qPrintable(said));
    for (int i = 0; i < 3; ++i) QVERIFY(w->Results(i)->IsFaded());

    w->session().model.Bstiff(16) = 1;
    QVERIFY(!w->RunAnalysisNow().not_reliable);
    for (int i = 0; i < 3; ++i) QVERIFY(!w->Results(i)->IsFaded());
  }
};

QTEST_MAIN(LockWait)
#include "tst_lock_wait.moc"
