// frmBoundary driven from the model sketch: the node box and its upside-down
// scroll bar, the enabled states that forbid a support under a load, Set and
// Reset with the hinge box, spring constants, and the markers on the sketch.
#include "editing_support.h"

using namespace girdo;
using namespace girdo::edit_test;

namespace {

struct Boundary {
  QWidget* w;
  QLineEdit* node() const { return Ctl<QLineEdit>(w, "txtBnode"); }
  QScrollBar* scroll() const { return Ctl<QScrollBar>(w, "vscBoundary"); }
  QRadioButton* opt(int i) const {
    return Ctl<QRadioButton>(w, IndexedName("optBoundary", i).toLatin1().constData());
  }
  QCheckBox* hinge() const { return Ctl<QCheckBox>(w, "chkBoundary"); }
  QLineEdit* spring() const { return Ctl<QLineEdit>(w, "txtSpring"); }
  QPushButton* set() const { return Ctl<QPushButton>(w, "cmdBset"); }
  QPushButton* reset() const { return Ctl<QPushButton>(w, "cmdBreset"); }
};

Boundary OpenAt(FrmGirdo& main, int n) {
  return {OpenByClick(main, Qt::LeftButton, n, kOnBeam, "frmBoundary")};
}

// Pixels of the symbols (drawing only, the beam line and markers excluded).
bool TriangleBase(FrmGirdo& m, int n) { return DrawnNear(m.Element(), NodeX(n), 620, kBlack); }
bool HingeTop(FrmGirdo& m, int n) { return DrawnNear(m.Element(), NodeX(n), 440, kBlack); }
bool SpringLine(FrmGirdo& m, int n) { return DrawnNear(m.Element(), NodeX(n) - 10, 700, kBlack); }
bool RotationLines(FrmGirdo& m, int n) {
  return DrawnNear(m.Element(), NodeX(n) - 40, 420, kBlack) &&
         DrawnNear(m.Element(), NodeX(n) + 60, 420, kBlack);
}

}  // namespace

class BoundaryWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // A left click on the beam opens the window for that node: its marker red,
  // the main window disabled and deaf to clicks; a support set with Set is in
  // the model and on the sketch; closing gives everything back.
  void openSetClose() {
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 5);
    QVERIFY(b.w);
    QCOMPARE(m.Bnode, 5);
    QCOMPARE(b.node()->text(), QStringLiteral("5"));
    QCOMPARE(b.scroll()->value(), 29);
    QCOMPARE(MarkerAt(*main, 5), kMarkerRed);
    QCOMPARE(MarkerAt(*main, 6), kMarkerCyan);
    QVERIFY(!main->isEnabled());
    QVERIFY(b.w->isEnabled());
    QCOMPARE(main->ToolRequests().size(), std::size_t{1});
    // The window always starts with no constraint option selected.
    for (int i = 0; i < 4; ++i) QVERIFY(!b.opt(i)->isChecked());

    ClickSketch(*main, Qt::LeftButton, 9, kOnBeam);
    QCOMPARE(main->ToolRequests().size(), std::size_t{1});
    QCOMPARE(m.Bnode, 5);

    ClickButton(b.opt(0));
    QVERIFY(b.opt(0)->isChecked());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(9), 1);
    QCOMPARE(m.Bcond(10), 0);
    QVERIFY(TriangleBase(*main, 5));
    QVERIFY(b.opt(0)->isChecked());  // Set without the hinge keeps the option

    ClickButton(b.opt(1));
    QVERIFY(!b.opt(0)->isChecked());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(9), 0);
    QCOMPARE(m.Bcond(10), 1);
    QVERIFY(!TriangleBase(*main, 5));
    QVERIFY(RotationLines(*main, 5));

    CloseWindow(b.w);
    QVERIFY(!OpenWindow("frmBoundary"));
    QCOMPARE(MarkerAt(*main, 5), kMarkerCyan);
    QVERIFY(main->isEnabled());
    QCOMPARE(m.Bcond(10), 1);  // nothing is undone on closing
    ClickSketch(*main, Qt::LeftButton, 9, kOnBeam);
    QVERIFY(OpenWindow("frmBoundary"));
    QCOMPARE(m.Bnode, 9);
  }

  // Which options and the hinge box may be used, by node and by what acts there.
  void enabledStates_data() {
    QTest::addColumn<int>("node");
    QTest::addColumn<double>("shear");
    QTest::addColumn<double>("moment");
    QTest::addColumn<int>("rotation_held");
    QTest::addColumn<QString>("enabled");  // opt 0, 1, 2, hinge box, opt 3
    QTest::newRow("node 1") << 1 << 0.0 << 0.0 << 0 << QStringLiteral("11101");
    QTest::newRow("node 33") << 33 << 0.0 << 0.0 << 0 << QStringLiteral("11101");
    QTest::newRow("inner node") << 5 << 0.0 << 0.0 << 0 << QStringLiteral("11011");
    QTest::newRow("inner shear") << 5 << 2.0 << 0.0 << 0 << QStringLiteral("01011");
    QTest::newRow("inner moment") << 5 << 0.0 << -1.0 << 0 << QStringLiteral("10001");
    QTest::newRow("inner both loads") << 5 << 1.0 << 1.0 << 0 << QStringLiteral("00001");
    QTest::newRow("end shear") << 1 << 3.0 << 0.0 << 0 << QStringLiteral("01101");
    QTest::newRow("end moment") << 33 << 0.0 << 3.0 << 0 << QStringLiteral("10101");
    QTest::newRow("inner rotation held") << 5 << 0.0 << 0.0 << 1 << QStringLiteral("11001");
  }
  void enabledStates() {
    QFETCH(int, node);
    QFETCH(double, shear);
    QFETCH(double, moment);
    QFETCH(int, rotation_held);
    QFETCH(QString, enabled);
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    m.Cload(node, 0) = shear;
    m.Cload(node, 1) = moment;
    m.Bcond(2 * node) = static_cast<std::int16_t>(rotation_held);
    Boundary b = OpenAt(*main, node);
    QVERIFY(b.w);
    const QWidget* ctl[5] = {b.opt(0), b.opt(1), b.opt(2), b.hinge(), b.opt(3)};
    QString got;
    for (const QWidget* c : ctl) got += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, enabled);
  }

  // Options and the hinge mark persist across node changes, except what the
  // new node forbids: the fixed end is cleared at an inner node, and a marked
  // hinge box keeps its mark while disabled at an end node.
  void selectionAcrossNodes() {
    ScratchDir dir;
    auto main = OpenMain(dir);
    Boundary b = OpenAt(*main, 1);
    ClickButton(b.opt(2));
    QVERIFY(b.opt(2)->isChecked());
    Paste(b.node(), QStringLiteral("5"));
    QVERIFY(!b.opt(2)->isChecked());
    QVERIFY(!b.opt(2)->isEnabled());

    ClickButton(b.hinge());
    QVERIFY(b.hinge()->isChecked());
    QVERIFY(!b.opt(1)->isEnabled());  // a hinge excludes a held rotation
    Paste(b.node(), QStringLiteral("33"));
    QVERIFY(!b.hinge()->isEnabled());
    QVERIFY(b.hinge()->isChecked());
  }

  // The hinge: Set stores it with the selected support and leaves the box
  // clear and options 0 to 2 unselected; Set with nothing selected then works
  // as Reset; Reset removes everything of the node and leaves the box's mark.
  void hingeSetReset() {
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 7);
    ClickButton(b.hinge());
    ClickButton(b.opt(0));
    QVERIFY(b.hinge()->isChecked());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 1);
    QCOMPARE(m.Hinge(7), 1);
    QVERIFY(!b.hinge()->isChecked());
    for (int i = 0; i < 4; ++i) QVERIFY(!b.opt(i)->isChecked());
    QVERIFY(TriangleBase(*main, 7));
    QVERIFY(HingeTop(*main, 7));

    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 0);
    QCOMPARE(m.Hinge(7), 0);
    QVERIFY(!TriangleBase(*main, 7));
    QVERIFY(!HingeTop(*main, 7));

    ClickButton(b.hinge());
    ClickButton(b.opt(0));
    ClickButton(b.set());
    QCOMPARE(m.Hinge(7), 1);
    ClickButton(b.hinge());
    ClickButton(b.reset());
    QCOMPARE(m.Bcond(13), 0);
    QCOMPARE(m.Hinge(7), 0);
    QVERIFY(b.hinge()->isChecked());
    QVERIFY(!TriangleBase(*main, 7));
    QVERIFY(!HingeTop(*main, 7));
  }

  // Set with the spring option: a constant above 0 is stored and drawn; 0, a
  // negative value or text that is not a finite number removes the spring.
  // Opening on a node with a spring selects the option and shows the constant.
  void spring_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::newRow("positive") << QStringLiteral("2.5") << 2.5;
    QTest::newRow("exponent") << QStringLiteral("1E3") << 1000.0;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("negative") << QStringLiteral("-3") << 0.0;
    QTest::newRow("not a number") << QStringLiteral("stiff") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("beyond double") << QStringLiteral("1E400") << 0.0;
  }
  void spring() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    m.Spring(12) = 4.25;
    DrawSpring(*main->Element(), 1, 12);
    Boundary b = OpenAt(*main, 12);
    QVERIFY(b.opt(3)->isChecked());
    QCOMPARE(b.spring()->text(), QStringLiteral("4.25"));
    Paste(b.spring(), typed);
    ClickButton(b.set());
    QCOMPARE(m.Spring(12), stored);
    QCOMPARE(SpringLine(*main, 12), stored > 0);
    QVERIFY(!b.opt(3)->isChecked());
    // Another node without a spring shows 0 and no spring option.
    Paste(b.node(), QStringLiteral("13"));
    QCOMPARE(b.spring()->text(), QStringLiteral("0"));
    QVERIFY(!b.opt(3)->isChecked());
    Paste(b.node(), QStringLiteral("12"));
    QCOMPARE(b.opt(3)->isChecked(), stored > 0);
  }

  // Any text in the node box ends as a node from 1 to 33, shown back in the box,
  // with the scroll bar at 34 - node and only that node's marker red.
  void nodeBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("node");
    QTest::newRow("17") << QStringLiteral("17") << 17;
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("negative") << QStringLiteral("-4") << 1;
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("not a number") << QStringLiteral("x7") << 1;
    QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << 1;
    QTest::newRow("beyond double") << QStringLiteral("1E400") << 1;
    QTest::newRow("2.6") << QStringLiteral("2.6") << 3;
    QTest::newRow("half to even") << QStringLiteral("4.5") << 4;
    QTest::newRow("40") << QStringLiteral("40") << 33;
  }
  void nodeBox() {
    QFETCH(QString, typed);
    QFETCH(int, node);
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 20);
    Paste(b.node(), typed);
    QCOMPARE(int{m.Bnode}, node);
    QCOMPARE(b.node()->text(), QString::number(node));
    QCOMPARE(b.scroll()->value(), 34 - node);
    for (int n = 1; n <= kNodes; ++n) {
      QCOMPARE(MarkerAt(*main, n), n == node ? kMarkerRed : kMarkerCyan);
    }
    CloseWindow(b.w);
    QCOMPARE(MarkerAt(*main, node), kMarkerCyan);
  }

  // Typing key by key selects a node at every key, as the box changes.
  void nodeBoxTyped() {
    ScratchDir dir;
    auto main = OpenMain(dir);
    Boundary b = OpenAt(*main, 3);
    Type(b.node(), QStringLiteral("28"));
    QCOMPARE(main->session().model.Bnode, 28);
    QCOMPARE(MarkerAt(*main, 2), kMarkerCyan);
    QCOMPARE(MarkerAt(*main, 28), kMarkerRed);
  }

  // The scroll bar runs upside down: its upper arrow raises the node number.
  void scrollArrows() {
    ScratchDir dir;
    auto main = OpenMain(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 32);
    ScrollUp(b.scroll());
    QCOMPARE(m.Bnode, 33);
    QCOMPARE(b.node()->text(), QStringLiteral("33"));
    ScrollUp(b.scroll());
    QCOMPARE(m.Bnode, 33);
    ScrollDown(b.scroll());
    ScrollDown(b.scroll());
    QCOMPARE(m.Bnode, 31);
    QCOMPARE(MarkerAt(*main, 31), kMarkerRed);
    QCOMPARE(MarkerAt(*main, 33), kMarkerCyan);
  }
};

QTEST_MAIN(BoundaryWindow)
#include "tst_boundary_window.moc"
