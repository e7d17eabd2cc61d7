// frmConcent driven from the model sketch: Set stores both loads and Enter one,
// the load band and its maxima, the boxes disabled where the freedom is held,
// the node box, text that is not a number, and closing.
#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

struct Concent {
  QWidget* w;
  QLineEdit* node() const { return Control<QLineEdit>(w, "txtBnode"); }
  QScrollBar* scroll() const { return Control<QScrollBar>(w, "vscBoundary"); }
  QLineEdit* load(int i) const {
    return Control<QLineEdit>(w, qt::IndexedName("txtCload", i).toLatin1().constData());
  }
  QPushButton* set() const { return Control<QPushButton>(w, "cmdConcent"); }
};

Concent OpenAt(FrmGirdo& main, int n) {
  return {OpenByClick(main, Qt::LeftButton, n, kAboveBeam, "frmConcent")};
}

// The shear line of node n reaches up to y; the moment circle has radius r.
bool ShearAt(FrmGirdo& main, int n, float y) {
  return ColourNear(main.Element(), NodeX(n), y, kBlack);
}
bool MomentRim(FrmGirdo& main, int n, float r) {
  return ColourNear(main.Element(), NodeX(n) + r, 150, kBlack);
}

}  // namespace

class ConcentWindow : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Set stores both values and redraws the band; Enter in one box stores only
  // that box; the maxima follow the largest magnitudes; closing gives the
  // marker and the main window back.
  void setEnterAndBand() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Concent c = OpenAt(*main, 9);
    QVERIFY(c.w);
    QVERIFY(!main->isEnabled());
    QCOMPARE(m.Bnode, 9);
    QCOMPARE(c.node()->text(), QStringLiteral("9"));
    QCOMPARE(c.scroll()->value(), 25);
    QCOMPARE(MarkerAt(*main, 9), kRed);
    QCOMPARE(c.load(0)->text(), QStringLiteral("0"));
    QCOMPARE(c.load(1)->text(), QStringLiteral("0"));

    Type(c.load(0), QStringLiteral("10"));
    Type(c.load(1), QStringLiteral("-2"));
    ClickButton(c.set());
    QCOMPARE(m.Cload(9, 0), 10.0);
    QCOMPARE(m.Cload(9, 1), -2.0);
    QCOMPARE(m.CshearMax, 10.0f);
    QCOMPARE(m.CmomMax, 2.0f);
    QVERIFY(ShearAt(*main, 9, 100));
    QVERIFY(MomentRim(*main, 9, 80));  // signs are not shown

    Type(c.load(0), QStringLiteral("5"));
    Type(c.load(1), QStringLiteral("7"));
    Enter(c.load(0));
    QCOMPARE(m.Cload(9, 0), 5.0);
    QCOMPARE(m.Cload(9, 1), -2.0);
    QCOMPARE(m.CshearMax, 5.0f);
    QVERIFY(OpenWindow("frmConcent"));

    // A second node with twice the shear halves the first line.
    Commit(c.node(), QStringLiteral("20"));
    QCOMPARE(MarkerAt(*main, 9), kCyan);
    QCOMPARE(c.load(0)->text(), QStringLiteral("0"));
    QCOMPARE(c.load(1)->text(), QStringLiteral("0"));
    Type(c.load(0), QStringLiteral("1E1"));
    Enter(c.load(0));
    QCOMPARE(m.CshearMax, 10.0f);
    QVERIFY(ShearAt(*main, 9, 180));
    QVERIFY(!ShearAt(*main, 9, 100));
    QVERIFY(ShearAt(*main, 20, 60));
    QVERIFY(!MomentRim(*main, 20, 80));  // no moment at node 20: the line only

    Commit(c.node(), QStringLiteral("9"));
    QCOMPARE(c.load(0)->text(), QStringLiteral("5"));
    QCOMPARE(c.load(1)->text(), QStringLiteral("-2"));
    CloseWindow(c.w);
    QCOMPARE(MarkerAt(*main, 9), kCyan);
    QVERIFY(main->isEnabled());
  }

  // No shear where the deflection is held; no moment where the rotation is
  // held or a hinge sits. Set still reads a disabled box, which stores back the
  // load it showed.
  void disabledBoxes_data() {
    QTest::addColumn<int>("deflection");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("hinge");
    QTest::addColumn<bool>("shear_enabled");
    QTest::addColumn<bool>("moment_enabled");
    QTest::newRow("free") << 0 << 0 << 0 << true << true;
    QTest::newRow("deflection held") << 1 << 0 << 0 << false << true;
    QTest::newRow("rotation held") << 0 << 1 << 0 << true << false;
    QTest::newRow("hinge") << 0 << 0 << 1 << true << false;
    QTest::newRow("fixed end") << 1 << 1 << 0 << false << false;
  }
  void disabledBoxes() {
    QFETCH(int, deflection);
    QFETCH(int, rotation);
    QFETCH(int, hinge);
    QFETCH(bool, shear_enabled);
    QFETCH(bool, moment_enabled);
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    m.Bcond(2 * 33 - 1) = static_cast<std::int16_t>(deflection);
    m.Bcond(2 * 33) = static_cast<std::int16_t>(rotation);
    m.Hinge(33) = static_cast<std::int16_t>(hinge);
    m.Cload(33, 0) = 0.25;
    m.Cload(33, 1) = -0.5;
    Concent c = OpenAt(*main, 2);
    QVERIFY(c.load(0)->isEnabled());
    QVERIFY(c.load(1)->isEnabled());
    Commit(c.node(), QStringLiteral("33"));
    QCOMPARE(c.load(0)->isEnabled(), shear_enabled);
    QCOMPARE(c.load(1)->isEnabled(), moment_enabled);
    QCOMPARE(c.load(0)->text(), QStringLiteral(".25"));
    QCOMPARE(c.load(1)->text(), QStringLiteral("-.5"));
    if (shear_enabled) Type(c.load(0), QStringLiteral("3"));
    if (moment_enabled) Type(c.load(1), QStringLiteral("4"));
    ClickButton(c.set());
    QCOMPARE(m.Cload(33, 0), shear_enabled ? 3.0 : 0.25);
    QCOMPARE(m.Cload(33, 1), moment_enabled ? 4.0 : -0.5);
  }

  // Any text in the node box ends as a node from 1 to 33, shown back.
  void nodeBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("node");
    QTest::newRow("zero") << QStringLiteral("0") << 1;
    QTest::newRow("negative") << QStringLiteral("-7") << 1;
    QTest::newRow("empty") << QString() << 1;
    QTest::newRow("not a number") << QStringLiteral("node") << 1;
    QTest::newRow("beyond 16 bits") << QStringLiteral("32768") << 1;
    QTest::newRow("beyond double") << QStringLiteral("1E400") << 1;
    QTest::newRow("2.6") << QStringLiteral("2.6") << 3;
    QTest::newRow("50") << QStringLiteral("50") << 33;
  }
  void nodeBox() {
    QFETCH(QString, typed);
    QFETCH(int, node);
    AppDir dir;
    auto main = OpenEditing(dir);
    Concent c = OpenAt(*main, 15);
    Commit(c.node(), typed);
    QCOMPARE(int{main->session().model.Bnode}, node);
    QCOMPARE(c.node()->text(), QString::number(node));
    QCOMPARE(c.scroll()->value(), 34 - node);
    QCOMPARE(MarkerAt(*main, node), kRed);
    if (node != 15) QCOMPARE(MarkerAt(*main, 15), kCyan);
  }

  // A load box with text that is not a finite number is refused, with Set
  // and with Enter: the loads stay, nothing is drawn, the message line says
  // why (in the program's language) and the program beeps.
  void badValues_data() {
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("by_enter");
    QTest::addColumn<QString>("message");
    const QString comma = QStringLiteral("0,5 is not a number: use a decimal point.");
    QTest::newRow("0,5, Set") << 1 << QStringLiteral("0,5") << false << comma;
    QTest::newRow("0,5, Enter") << 1 << QStringLiteral("0,5") << true << comma;
    QTest::newRow("0,5, Enter, Japanese")
        << 0 << QStringLiteral("0,5") << true
        << QStringLiteral("0,5 は数値ではありません：小数点には「.」を使ってください。");
    QTest::newRow("text, Set") << 1 << QStringLiteral("S") << false
                               << QStringLiteral("S is not a number.");
    QTest::newRow("empty, Enter") << 1 << QString() << true
                                  << QStringLiteral("No value: type a number.");
    QTest::newRow("1E400, Set")
        << 1 << QStringLiteral("1E400") << false
        << QStringLiteral("1E400 is too large a number (the largest is about 1.8E308).");
    QTest::newRow("-1E400, Enter")
        << 1 << QStringLiteral("-1E400") << true
        << QStringLiteral("-1E400 is too large a number (the largest is about 1.8E308).");
  }
  void badValues() {
    QFETCH(int, lang);
    QFETCH(QString, typed);
    QFETCH(bool, by_enter);
    QFETCH(QString, message);
    AppDir dir;
    auto main = OpenEditing(dir, lang);
    BeamModel& m = main->session().model;
    m.Cload(6, 0) = 2;
    m.Cload(6, 1) = 3;
    Concent c = OpenAt(*main, 6);
    Paste(c.load(0), typed);
    Paste(c.load(1), typed);
    if (by_enter) {
      Enter(c.load(0));
      Enter(c.load(1));
    } else {
      ClickButton(c.set());
    }
    QCOMPARE(m.Cload(6, 0), 2.0);
    QCOMPARE(m.Cload(6, 1), 3.0);
    QVERIFY(!ShearAt(*main, 6, 60));  // nothing drawn
    QCOMPARE(main->MessageText(), message);
    QCOMPARE(main->BeepCount(), by_enter ? 2 : 1);
    QCOMPARE(c.load(0)->text(), typed);  // kept, to be put right
    QVERIFY(OpenWindow("frmConcent"));

    // Put right, the load is taken and the reason goes from the message line.
    Paste(c.load(0), QStringLiteral("0.5"));
    Enter(c.load(0));
    QCOMPARE(m.Cload(6, 0), 0.5);
    QVERIFY(main->MessageText().isEmpty());
    QCOMPARE(main->BeepCount(), by_enter ? 2 : 1);
  }
};

QTEST_MAIN(ConcentWindow)
#include "tst_concent_window.moc"
