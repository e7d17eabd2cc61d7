// The editing windows from the keyboard: Tab walks their controls in reading
// order (rows from the top, each read from the left), and an opener can show
// a window at a given node as a click there would.
#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// The object names Tab reaches, from the window's first control round to it
// again.
QStringList TabWalk(QWidget* w, const char* first) {
  QWidget* start = Control<QWidget>(w, first);
  start->setFocus(Qt::TabFocusReason);
  QStringList names{start->objectName()};
  for (int i = 0; i < 20; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == start) break;
    names << now->objectName();
  }
  return names;
}

}  // namespace

class ToolWindowKeys : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Reading order from the designed places: the support window's option rows
  // carry Reset and Set on their right; options that node 9 does not offer
  // (a fixed end inside the beam) are passed over.
  void tabFollowsReadingOrder_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("support") << 1 << kOnBeam << QStringLiteral("frmBoundary")
                             << QStringLiteral("txtBnode")
                             << QStringList{
                                    QStringLiteral("txtBnode"),  QStringLiteral("optBoundary(0)"),
                                    QStringLiteral("cmdBreset"), QStringLiteral("optBoundary(1)"),
                                    QStringLiteral("cmdBset"),   QStringLiteral("optBoundary(3)"),
                                    QStringLiteral("txtSpring"), QStringLiteral("chkBoundary")};
    QTest::newRow("force") << 1 << kAboveBeam << QStringLiteral("frmConcent")
                           << QStringLiteral("txtBnode")
                           << QStringList{QStringLiteral("txtBnode"), QStringLiteral("cmdConcent"),
                                          QStringLiteral("txtCload(0)"),
                                          QStringLiteral("txtCload(1)")};
    QTest::newRow("rigidity") << 2 << kOnBeam << QStringLiteral("frmElement")
                              << QStringLiteral("txtBbnode(0)")
                              << QStringList{QStringLiteral("txtBbnode(0)"),
                                             QStringLiteral("txtBbnode(1)"),
                                             QStringLiteral("txtBstiff")};
    QTest::newRow("load") << 2 << kAboveBeam << QStringLiteral("frmDistrib")
                          << QStringLiteral("txtDbnode(0)")
                          << QStringList{QStringLiteral("txtDbnode(0)"),
                                         QStringLiteral("txtDbnode(1)"),
                                         QStringLiteral("txtDstiff")};
  }
  void tabFollowsReadingOrder() {
    QFETCH(int, button);
    QFETCH(float, y);
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QStringList, order);
    AppDir dir;
    auto main = OpenEditing(dir);
    QWidget* w = OpenByClick(*main, button == 1 ? Qt::LeftButton : Qt::RightButton, 9, y,
                             window.toLatin1().constData());
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The scroll bars beside the node boxes take no focus: the boxes take
    // their numbers.
    QStringList walked = TabWalk(w, first.toLatin1().constData());
    walked.removeIf([](const QString& n) { return n.startsWith(QLatin1String("vsc")); });
    QCOMPARE(walked, order);
  }

  // OpenAtNode: the support and force windows show the node, the range
  // windows the run a click at that node chooses; the markers follow.
  void openAtNode() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    auto* b =
        static_cast<EditingWindow*>(OpenByClick(*main, Qt::LeftButton, 3, kOnBeam, "frmBoundary"));
    QVERIFY(b);
    b->OpenAtNode(21);
    QCOMPARE(m.Bnode, 21);
    QCOMPARE(Control<QLineEdit>(b, "txtBnode")->text(), QStringLiteral("21"));
    QCOMPARE(MarkerAt(*main, 21), kRed);
    QCOMPARE(MarkerAt(*main, 3), kCyan);
    CloseWindow(b);

    auto* r = static_cast<EditingWindow*>(
        OpenByClick(*main, Qt::RightButton, 1, kAboveBeam, "frmDistrib"));
    QVERIFY(r);
    QCOMPARE(m.Brange(1), 17);
    r->OpenAtNode(25);  // past the old end: both ends move
    QCOMPARE(m.Brange(0), 25);
    QCOMPARE(m.Brange(1), 29);
    QCOMPARE(Control<QLineEdit>(r, "txtDbnode(0)")->text(), QStringLiteral("25"));
    QCOMPARE(Control<QLineEdit>(r, "txtDbnode(1)")->text(), QStringLiteral("29"));
    for (int n = 1; n <= kNodes; ++n) {
      QCOMPARE(MarkerAt(*main, n), n == 25 ? kRed : n == 29 ? kBlue : kCyan);
    }
    r->OpenAtNode(33);
    QCOMPARE(m.Brange(0), 32);
    QCOMPARE(m.Brange(1), 33);
    CloseWindow(r);
  }
};

QTEST_MAIN(ToolWindowKeys)
#include "tst_tool_window_keys.moc"
