// Clicks on the main window: the model sketch's mouse-down rules (which tool
// window, Bnode, Brange), opening and closing the results window, the chooser
// hook, clearing the model, and disabling the main window for a tool window.
#include <QPointer>

#include "present/gui/results_window.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

Q_DECLARE_METATYPE(Qt::MouseButton)

class MainWindowEvents : public QObject {
  Q_OBJECT
 private slots:
  // Tests that write no Girdo.ini run in Japanese because of this user setting, and the results
  // font test relies on it.
  void initTestCase() {
    qt::InstallFontSubstitutes();
    JapaneseUser();
  }

  // Rows: button, twip position in pctElement, whether an analysis has
  // succeeded, and the window expected ("" none) with Bnode or Brange.
  void sketchMouseDown_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("node");
    // Zero here means that the row expects a single node in Bnode. Any other value is the far end
    // of Brange, with node as the near end.
    QTest::addColumn<int>("range_end");
    const auto L = Qt::LeftButton, R = Qt::RightButton, M = Qt::MiddleButton;
    auto none = QString();
    // Nodes lie 200 twips apart from x 240, so 150 is left of node 1 and is taken as node 1.
    QTest::newRow("beam left of node 1")
        << L << 150.f << 500.f << false << QStringLiteral("frmBoundary") << 1 << 0;
    // Node 33 is at 240 + 32 * 200 = 6640. A press beyond it at 6860 must not give a node 34.
    QTest::newRow("beam right of node 33")
        << L << 6860.f << 500.f << false << QStringLiteral("frmBoundary") << 33 << 0;
    QTest::newRow("above beam node 5")
        << L << 1040.f << 300.f << false << QStringLiteral("frmConcent") << 5 << 0;
    // In these load rows the far end is halfway between the pressed node and node 33: (1 + 33) / 2
    // = 17, and (31 + 33) / 2 = 32.
    QTest::newRow("above beam right node 1")
        << R << 240.f << 300.f << false << QStringLiteral("frmDistrib") << 1 << 17;
    QTest::newRow("above beam right node 31")
        << R << 6240.f << 300.f << false << QStringLiteral("frmDistrib") << 31 << 32;
    // Starting at node 33 would leave an empty range, so the near end steps back to 32.
    QTest::newRow("above beam right node 33")
        << R << 6860.f << 300.f << false << QStringLiteral("frmDistrib") << 32 << 33;
    QTest::newRow("beam right node 32")
        << R << 6440.f << 500.f << false << QStringLiteral("frmElement") << 32 << 33;
    // No element lies to the right of node 33, so nothing opens here, unlike the load row above,
    // which steps back.
    QTest::newRow("beam right node 33") << R << 6860.f << 500.f << false << none << 0 << 0;
    QTest::newRow("middle button above") << M << 1040.f << 300.f << false << none << 0 << 0;
    // At y 555 the press is past the beam but still above 560. Nothing opens even though an
    // analysis has succeeded.
    QTest::newRow("between beam and 560") << L << 1040.f << 555.f << true << none << 0 << 0;
    QTest::newRow("below before analysis") << L << 1040.f << 600.f << false << none << 0 << 0;
    // The same place opens the stress window once there is a solution; the row before shows it is
    // dead without one.
    QTest::newRow("below after analysis")
        << R << 1040.f << 600.f << true << QStringLiteral("frmStress") << 5 << 0;
  }
  void sketchMouseDown() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, solved);
    QFETCH(QString, window);
    QFETCH(int, node);
    QFETCH(int, range_end);
    AppDir dir;
    auto w = OpenMain(dir);
    BeamModel& m = w->session().model;
    // No row expects node 9 or the range 9 to 10, so these values show whether a press changed the
    // selection or left it alone.
    m.Bnode = 9;
    m.Brange(0) = 9;
    m.Brange(1) = 10;
    // The analysis has to come before the press, since a press below the beam needs its solution.
    if (solved) {
      SimplySupportedUniform(m);
      QCOMPARE(w->RunAnalysisNow().outcome, RunOutcome::kSolved);
    }
    Press(w->Element(), button, x, y);
    const auto& requests = w->ToolRequests();
    if (window.isEmpty()) {
      QVERIFY(requests.empty());
      QCOMPARE(m.Bnode, 9);
      QCOMPARE(m.Brange(0), 9);
      QCOMPARE(m.Brange(1), 10);
      return;
    }
    QCOMPARE(requests.size(), std::size_t{1});
    QCOMPARE(QString::fromLatin1(ToolWindowName(requests[0].window)), window);
    // Only the selection that belongs to the requested window is compared.
    if (range_end == 0) {
      QCOMPARE(int{m.Bnode}, node);
    } else {
      QCOMPARE(int{m.Brange(0)}, node);
      QCOMPARE(int{m.Brange(1)}, range_end);
    }
    // The two marker lines appear with the stress window and must stay hidden for the other
    // windows.
    const bool stress = window == QStringLiteral("frmStress");
    auto* marker0 = w->findChild<qt::LineItem*>(QStringLiteral("linStress(0)"));
    auto* marker1 = w->findChild<qt::LineItem*>(QStringLiteral("linStress(1)"));
    QCOMPARE(marker0->IsVisible(), stress);
    QCOMPARE(marker1->IsVisible(), stress);
  }

  void toolWindowsOpenAtTheirPlaces_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("window");
    // dtop and dleft are the tool window's distances in twips from the main window's top and left.
    QTest::addColumn<float>("dtop");
    QTest::addColumn<float>("dleft");
    QTest::newRow("force") << Qt::LeftButton << 300.f << int(ToolWindow::kConcent) << 2500.f
                           << 600.f;
    QTest::newRow("load") << Qt::RightButton << 300.f << int(ToolWindow::kDistrib) << 2500.f
                          << 3600.f;
    QTest::newRow("support") << Qt::LeftButton << 500.f << int(ToolWindow::kBoundary) << 2000.f
                             << 400.f;
    QTest::newRow("rigidity") << Qt::RightButton << 500.f << int(ToolWindow::kElement) << 2000.f
                              << 3400.f;
  }
  void toolWindowsOpenAtTheirPlaces() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(float, y);
    QFETCH(int, window);
    QFETCH(float, dtop);
    QFETCH(float, dleft);
    AppDir dir;
    // The first two numbers are the main window's top and left in twips, used again in the
    // position check below.
    dir.Write("Girdo.ini", " 2010 \r\n 990 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    // Becomes null by itself when the closed window is deleted.
    QPointer<QWidget> tool;
    int node_seen = 0;
    // A stand-in tool window: it sees the node when it loads, and enables
    // the main window again when it closes.
    w->RegisterToolWindow(static_cast<ToolWindow>(window), [&](ToolHost& host) {
      // Read while the window is being made, which proves that the node is stored before the tool
      // window is created.
      node_seen = host.session().model.Bnode;
      auto* t = new QWidget(nullptr, Qt::Window);
      t->setAttribute(Qt::WA_DeleteOnClose);
      t->resize(200, 100);
      // The main window is enabled only when the tool window is destroyed. Using the host window
      // as context drops the connection if the host goes first.
      QObject::connect(t, &QObject::destroyed, host.HostWindow(),
                       [&host] { host.EnableMainWindow(); });
      tool = t;
      return t;
    });
    // x 1440 is node (1440 - 240) / 200 + 1 = 7.
    Press(w->Element(), button, 1440, y);
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    QVERIFY(!w->isEnabled());
    // Offsets from the classic area, below the menu bar.
    QCOMPARE(tool->pos(), At(990 + dleft, 2010 + dtop) + w->ClassicArea()->pos());
    // A right press sets Brange instead of Bnode, so only the left-button rows have a node to
    // compare.
    if (button == Qt::LeftButton) QCOMPARE(node_seen, 7);
    // While the tool window is open the main window takes no clicks.
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    QVERIFY(!w->ResultsWindow());
    tool->close();
    // Closing schedules the deletion, and the main window is enabled after the event loop has
    // carried it out.
    QTRY_VERIFY(w->isEnabled());
  }

  void setupLabelDoubleClickRequestsTheChooser() {
    AppDir dir;
    dir.Write("Girdo.ini", " 2010 \r\n 990 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblCont(0)"), 300, 100);
    QCOMPARE(w->ToolRequests().size(), std::size_t{1});
    QCOMPARE(w->ToolRequests()[0].window, ToolWindow::kInput);
    // The chooser belongs 3000 twips below and 1000 right of the main window's place: 2010 + 3000
    // = 5010 and 990 + 1000 = 1990. The height above the classic area is added to the top only.
    QCOMPARE(w->ToolRequests()[0].top, 5010.f + qt::ScreenTw(w->ClassicArea()->y()));
    QCOMPARE(w->ToolRequests()[0].left, 1990.f);
    QVERIFY(!w->ResultsWindow());
  }

  void resultsWindowToggles() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblCont(3)"), 300, 100);
    QPointer<FrmResults> results = w->ResultsWindow();
    QVERIFY(results);
    QVERIFY(results->isVisible());
    QVERIFY(w->session().ResultsOpen);
    // Unlike a tool window, the results window leaves the main window enabled, so that a label can
    // close it again.
    QVERIFY(w->isEnabled());
    QCOMPARE(results->windowTitle(), QStringLiteral("Results"));
    // At the designed left, but below the main window: the message line stays in view.
    QCOMPARE(results->pos().x(), At(570 + 0.1f * qt::ScreenTw(w->frameGeometry().width()), 0).x());
    // Waited for, because the frame sizes may settle only after the window is shown.
    QTRY_VERIFY(results->frameGeometry().top() > w->frameGeometry().bottom());
    QCOMPARE(results->width(), w->width());
    QCOMPARE(results->findChild<QWidget*>(QStringLiteral("txtResults"))->font().family(),
             qt::kFixedFont);
    for (int i = 0; i < 5; ++i) {
      QVERIFY(results->findChild<QLabel*>(QStringLiteral("imgResults(%1)").arg(i)));
    }
    // A different label closes the window from the one that opened it: these labels share one
    // toggle.
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    QTRY_VERIFY(!results);
    QVERIFY(!w->session().ResultsOpen);
    // Opened again, it is empty.
    DoubleClick(Control(w.get(), "lblCont(4)"), 300, 100);
    QVERIFY(w->ResultsWindow());
    // No analysis has run in this test, so there are no results to show.
    QVERIFY(w->ResultsWindow()->Text().empty());
    // Closing it by its own close button unloads it too.
    w->ResultsWindow()->close();
    // The pointer kept by the main window and the ResultsOpen flag must both be reset on this
    // path, or the next double-click would act on a window that is gone.
    QTRY_VERIFY(!w->ResultsWindow());
    QVERIFY(!w->session().ResultsOpen);
  }

  void japaneseResultsWindowFont() {
    AppDir dir;
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblCont(2)"), 300, 100);
    QWidget* text = w->ResultsWindow()->findChild<QWidget*>(QStringLiteral("txtResults"));
    QCOMPARE(text->font().family(), qt::kGothicFont);
    QCOMPARE(text->font().pointSizeF(), 11.0);
  }

  // One row per label, since the right-click rule holds for all five although their double-clicks
  // differ.
  void rightClickOnAnyLabelClears_data() {
    QTest::addColumn<QString>("label");
    for (int i = 0; i < 5; ++i) {
      QTest::newRow(qPrintable(QStringLiteral("lblCont(%1)").arg(i)))
          << QStringLiteral("lblCont(%1)").arg(i);
    }
  }
  void rightClickOnAnyLabelClears() {
    QFETCH(QString, label);
    AppDir dir;
    auto w = OpenMain(dir);
    BeamModel& m = w->session().model;
    SimplySupportedUniform(m);
    // A hinge, a spring and a point load are added so that the clear has more to reset than the
    // supports and the uniform load.
    m.Hinge(4) = 1;
    m.Spring(8) = 2;
    m.Cload(3, 0) = 1;
    ComputeScaleMaxima(m);
    // Gives the sketch a drawing of its own, so that the check for an empty sketch after the clear
    // has something to prove.
    w->Element()->Line({240, 100}, {6640, 100});
    QCOMPARE(w->RunAnalysisNow().outcome, RunOutcome::kSolved);
    Press(w->Element(), Qt::LeftButton, 1040, 600);  // stress markers on
    QWidget* target = w->findChild<QWidget*>(label);
    Move(target, 300, 100);
    // Kept to show that the clear leaves the message line as it was.
    const QString hint = w->MessageText();
    for (int i = 0; i < 3; ++i) QVERIFY(w->Results(i)->HasDrawing());

    Press(target, Qt::RightButton, 300, 100);
    // The model was never saved: the clear asks first.
    Answer("msgUnsaved", "cmdDiscard");
    // The press returns while the question is still open, so the answer is given after it and the
    // clear is waited for.
    QTRY_VERIFY(!w->session().solution);
    // m refers to the session's own model, which is therefore reset in place and must equal a new
    // one.
    QVERIFY(m.SameSetup(BeamModel{}));
    QVERIFY(!w->Element()->HasDrawing());
    for (int i = 0; i < 3; ++i) QVERIFY(!w->Results(i)->HasDrawing());
    // The beam line and the markers are separate controls and stay.
    QCOMPARE(w->Element()->ShownAt(1000, 500), Colour{0xFF0000});
    QCOMPARE(w->Element()->ShownAt(1040, 480), Colour{0xFFFF00});
    QVERIFY(w->findChild<qt::LineItem*>(QStringLiteral("linStress(0)"))->IsVisible());
    QCOMPARE(w->MessageText(), hint);
    // With the results gone, a click below the beam opens nothing.
    const std::size_t before = w->ToolRequests().size();
    Press(w->Element(), Qt::LeftButton, 1040, 600);
    // Compared with the earlier count because the stress request made before the clear is still in
    // the list.
    QCOMPARE(w->ToolRequests().size(), before);
    // A left button press clears nothing.
    SimplySupportedUniform(m);
    Press(w->findChild<QWidget*>(label), Qt::LeftButton, 300, 100);
    // The support just set at node 1 is still there, so the left press did not clear the model.
    QCOMPARE(m.Bcond(1), 1);
  }
};

QTEST_MAIN(MainWindowEvents)
#include "tst_main_window_events.moc"
