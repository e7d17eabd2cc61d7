// frmBoundary driven from the model sketch: the node box and its upside-down
// scroll bar, what the window shows of a node, the enabled states that forbid
// a support under a load, Set (which changes only what the user changed) and
// Reset, spring constants, and the markers on the sketch.
#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

struct Boundary {
  QWidget* w;
  QLineEdit* node() const { return Control<QLineEdit>(w, "txtBnode"); }
  QScrollBar* scroll() const { return Control<QScrollBar>(w, "vscBoundary"); }
  QRadioButton* opt(int i) const {
    return Control<QRadioButton>(w, qt::IndexedName("optBoundary", i).toLatin1().constData());
  }
  QCheckBox* hinge() const { return Control<QCheckBox>(w, "chkBoundary"); }
  QLineEdit* spring() const { return Control<QLineEdit>(w, "txtSpring"); }
  QPushButton* set() const { return Control<QPushButton>(w, "cmdBset"); }
  QPushButton* reset() const { return Control<QPushButton>(w, "cmdBreset"); }
};

Boundary OpenAt(FrmGirdo& main, int n) {
  return {OpenByClick(main, Qt::LeftButton, n, kOnBeam, "frmBoundary")};
}

// Pixels of the symbols (drawing only, the beam line and markers excluded).
bool TriangleBase(FrmGirdo& m, int n) { return ColourNear(m.Element(), NodeX(n), 620, kBlack); }
bool HingeTop(FrmGirdo& m, int n) { return ColourNear(m.Element(), NodeX(n), 440, kBlack); }
bool SpringLine(FrmGirdo& m, int n) { return ColourNear(m.Element(), NodeX(n) - 10, 700, kBlack); }
bool RotationLines(FrmGirdo& m, int n) {
  return ColourNear(m.Element(), NodeX(n) - 40, 420, kBlack) &&
         ColourNear(m.Element(), NodeX(n) + 60, 420, kBlack);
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
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 5);
    QVERIFY(b.w);
    QCOMPARE(m.Bnode, 5);
    QCOMPARE(b.node()->text(), QStringLiteral("5"));
    QCOMPARE(b.scroll()->value(), 29);
    QCOMPARE(MarkerAt(*main, 5), kRed);
    QCOMPARE(MarkerAt(*main, 6), kCyan);
    QVERIFY(!main->isEnabled());
    QVERIFY(b.w->isEnabled());
    QCOMPARE(main->ToolRequests().size(), std::size_t{1});
    // The node holds nothing: no option is selected.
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
    QVERIFY(b.opt(0)->isChecked());  // the window shows what the node has now

    ClickButton(b.opt(1));
    QVERIFY(!b.opt(0)->isChecked());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(9), 0);
    QCOMPARE(m.Bcond(10), 1);
    QVERIFY(!TriangleBase(*main, 5));
    QVERIFY(RotationLines(*main, 5));

    CloseWindow(b.w);
    QVERIFY(!OpenWindow("frmBoundary"));
    QCOMPARE(MarkerAt(*main, 5), kCyan);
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
    AppDir dir;
    auto main = OpenEditing(dir);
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

  // The window shows what the node holds, on opening and at every other node:
  // the option of its support, the hinge box and the spring constant.
  void showsWhatTheNodeHolds() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    m.Bcond(1) = m.Bcond(2) = 1;  // node 1 fixed
    m.Bcond(9) = 1;               // node 5 pin with a hinge
    m.Hinge(5) = 1;
    m.Bcond(18) = 1;      // node 9 rotation held
    m.Spring(12) = 4.25;  // node 12 spring
    m.Bcond(2 * 20) = 1;  // node 20 rotation held and a spring (a setup file)
    m.Spring(20) = 3;
    struct Want {
      int node;
      int option;  // -1 none
      bool hinge;
      const char* spring;
    };
    const Want wants[] = {{1, 2, false, "0"},     {5, 0, true, "0"},   {9, 1, false, "0"},
                          {12, 3, false, "4.25"}, {20, 1, false, "3"}, {25, -1, false, "0"}};
    Boundary b = OpenAt(*main, 1);
    for (const Want& w : wants) {
      Commit(b.node(), QString::number(w.node));
      QCOMPARE(int{m.Bnode}, w.node);
      for (int i = 0; i < 4; ++i) QCOMPARE(b.opt(i)->isChecked(), i == w.option);
      QCOMPARE(b.hinge()->isChecked(), w.hinge);
      QCOMPARE(b.spring()->text(), QString::fromLatin1(w.spring));
    }
    CloseWindow(b.w);
    b = OpenAt(*main, 5);
    QVERIFY(b.opt(0)->isChecked());
    QVERIFY(b.hinge()->isChecked());
  }

  // Set at a supported node, by real clicks: with nothing changed the node
  // keeps all it has; a change of the hinge alone keeps the support and the
  // spring; another option replaces the support. Reset removes everything and
  // the window shows the bare node.
  void setChangesOnlyWhatChanged() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 7);
    ClickButton(b.opt(0));
    ClickButton(b.hinge());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 1);
    QCOMPARE(m.Hinge(7), 1);
    QVERIFY(TriangleBase(*main, 7));
    QVERIFY(HingeTop(*main, 7));
    CloseWindow(b.w);

    b = OpenAt(*main, 7);
    QVERIFY(b.opt(0)->isChecked());
    QVERIFY(b.hinge()->isChecked());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 1);
    QCOMPARE(m.Hinge(7), 1);
    QVERIFY(TriangleBase(*main, 7));

    ClickButton(b.hinge());
    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 1);
    QCOMPARE(m.Hinge(7), 0);
    QVERIFY(TriangleBase(*main, 7));
    QVERIFY(!HingeTop(*main, 7));

    ClickButton(b.opt(3));
    Paste(b.spring(), QStringLiteral("8"));
    ClickButton(b.set());
    QCOMPARE(m.Bcond(13), 0);
    QCOMPARE(m.Spring(7), 8.0);
    QVERIFY(!ColourNear(main->Element(), NodeX(7) + 60, 620, kBlack));  // the triangle's base
    QVERIFY(SpringLine(*main, 7));
    QVERIFY(b.opt(3)->isChecked());

    // A node with a held rotation and a spring (from a setup file) keeps both.
    m.Bcond(2 * 22) = 1;
    m.Spring(22) = 3;
    Commit(b.node(), QStringLiteral("22"));
    ClickButton(b.set());
    QCOMPARE(m.Bcond(44), 1);
    QCOMPARE(m.Spring(22), 3.0);

    Commit(b.node(), QStringLiteral("7"));
    ClickButton(b.hinge());
    ClickButton(b.reset());
    QCOMPARE(m.Spring(7), 0.0);
    QCOMPARE(m.Hinge(7), 0);
    QVERIFY(!SpringLine(*main, 7));
    QVERIFY(!b.hinge()->isChecked());
    for (int i = 0; i < 4; ++i) QVERIFY(!b.opt(i)->isChecked());
  }

  // Set with the spring option: a constant above 0 is stored and drawn; 0 or a
  // negative value removes the spring; text that is not a finite number is
  // refused with its reason and a beep, and the spring stays. Opening on a
  // node with a spring selects the option and shows the constant.
  void spring_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("positive") << QStringLiteral("2.5") << 2.5 << QString();
    QTest::newRow("exponent") << QStringLiteral("1E3") << 1000.0 << QString();
    QTest::newRow("zero") << QStringLiteral("0") << 0.0 << QString();
    QTest::newRow("negative") << QStringLiteral("-3") << 0.0 << QString();
    QTest::newRow("not a number") << QStringLiteral("stiff") << 4.25
                                  << QStringLiteral("stiff is not a number.");
    QTest::newRow("decimal comma") << QStringLiteral("2,5") << 4.25
                                   << QStringLiteral("2,5 is not a number: use a decimal point.");
    QTest::newRow("empty") << QString() << 4.25 << QStringLiteral("No value: type a number.");
    QTest::newRow("beyond double")
        << QStringLiteral("1E400") << 4.25
        << QStringLiteral("1E400 is too large a number (the largest is about 1.8E308).");
  }
  void spring() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, message);
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    m.Spring(12) = 4.25;
    DrawSpring(*main->Element(), 1, 12);
    Boundary b = OpenAt(*main, 12);
    QVERIFY(b.opt(3)->isChecked());
    QCOMPARE(b.spring()->text(), QStringLiteral("4.25"));
    const QString before = main->MessageText();
    Paste(b.spring(), typed);
    ClickButton(b.set());
    QCOMPARE(m.Spring(12), stored);
    QCOMPARE(SpringLine(*main, 12), stored > 0);
    QCOMPARE(b.opt(3)->isChecked(), stored > 0);  // the node as it is now
    QCOMPARE(main->MessageText(), message.isEmpty() ? before : message);
    QCOMPARE(main->BeepCount(), message.isEmpty() ? 0 : 1);
    // A refused text stays in the box, to be put right.
    if (!message.isEmpty()) QCOMPARE(b.spring()->text(), typed);
    // Another node without a spring shows 0 and no spring option.
    Commit(b.node(), QStringLiteral("13"));
    QCOMPARE(b.spring()->text(), QStringLiteral("0"));
    QVERIFY(!b.opt(3)->isChecked());
    Commit(b.node(), QStringLiteral("12"));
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
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Boundary b = OpenAt(*main, 20);
    Commit(b.node(), typed);
    QCOMPARE(int{m.Bnode}, node);
    QCOMPARE(b.node()->text(), QString::number(node));
    QCOMPARE(b.scroll()->value(), 34 - node);
    for (int n = 1; n <= kNodes; ++n) {
      QCOMPARE(MarkerAt(*main, n), n == node ? kRed : kCyan);
    }
    CloseWindow(b.w);
    QCOMPARE(MarkerAt(*main, node), kCyan);
  }

  // Typing key by key selects nothing until Enter: "12" over a selected "3"
  // never visits node 1 on the way. Leaving the box takes its node too.
  void nodeBoxTakesItsNodeOnEnter() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    m.Bcond(1) = 1;
    DrawDsplFix(*main->Element(), 1, 1);
    Boundary b = OpenAt(*main, 3);
    Type(b.node(), QStringLiteral("12"));
    QCOMPARE(m.Bnode, 3);
    QCOMPARE(MarkerAt(*main, 1), kCyan);
    QCOMPARE(MarkerAt(*main, 3), kRed);
    Enter(b.node());
    QCOMPARE(m.Bnode, 12);
    QCOMPARE(MarkerAt(*main, 3), kCyan);
    QCOMPARE(MarkerAt(*main, 12), kRed);
    QCOMPARE(b.scroll()->value(), 22);
    QCOMPARE(m.Bcond(1), 1);

    b.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(b.w));
    Type(b.node(), QStringLiteral("20"));
    QCOMPARE(m.Bnode, 12);
    QTest::mouseClick(b.spring(), Qt::LeftButton);
    QCOMPARE(m.Bnode, 20);
  }

  // The scroll bar runs upside down: its upper arrow raises the node number.
  void scrollArrows() {
    AppDir dir;
    auto main = OpenEditing(dir);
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
    QCOMPARE(MarkerAt(*main, 31), kRed);
    QCOMPARE(MarkerAt(*main, 33), kCyan);
  }
};

QTEST_MAIN(BoundaryWindow)
#include "tst_boundary_window.moc"
