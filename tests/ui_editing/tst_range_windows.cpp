// frmElement and frmDistrib driven from the model sketch: the default run and
// its markers, the start and end boxes and bars that refuse to cross, Enter in
// the value box (rigidity above 0 only; any load, 0 included), the strips on
// the sketch and their maxima, and closing.
#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// The twins by the names of their controls.
struct Range {
  QWidget* w;
  bool element;
  QLineEdit* node(int i) const {
    return Control<QLineEdit>(
        w, qt::IndexedName(element ? "txtBbnode" : "txtDbnode", i).toLatin1().constData());
  }
  QScrollBar* scroll(int i) const {
    return Control<QScrollBar>(
        w, qt::IndexedName(element ? "vscBnode" : "vscDnode", i).toLatin1().constData());
  }
  QLineEdit* value() const { return Control<QLineEdit>(w, element ? "txtBstiff" : "txtDstiff"); }
};

// frmElement opens from a right click on the beam, frmDistrib above it.
Range OpenAt(FrmGirdo& main, bool element, int n) {
  return {OpenByClick(main, Qt::RightButton, n, element ? kOnBeam : kAboveBeam,
                      element ? "frmElement" : "frmDistrib"),
          element};
}

double& ValueOf(BeamModel& m, bool element, int e) { return element ? m.Bstiff(e) : m.Dload(e); }

// A full-height bar of element e in its strip (green rigidity, magenta load).
bool BarAt(FrmGirdo& main, bool element, int e, float depth) {
  const float x = NodeX(e) + 100;
  return element ? ColourNear(main.Element(), x, 800 + depth, kGreen)
                 : ColourNear(main.Element(), x, 380 - depth, kMagenta);
}

void AddKindColumn() { QTest::addColumn<bool>("element"); }

}  // namespace

class RangeWindows : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // The default run from node 5 is 5 to 19 (start red, end blue); with the end
  // moved to 9, Enter applies the value to elements 5 to 8 only and redraws
  // the strip scaled to the largest value; closing turns both markers cyan.
  void runFiveToNine_data() {
    AddKindColumn();
    QTest::newRow("frmElement") << true;
    QTest::newRow("frmDistrib") << false;
  }
  void runFiveToNine() {
    QFETCH(bool, element);
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Range r = OpenAt(*main, element, 5);
    QVERIFY(r.w);
    QVERIFY(!main->isEnabled());
    QCOMPARE(m.Brange(0), 5);
    QCOMPARE(m.Brange(1), 19);
    QCOMPARE(r.node(0)->text(), QStringLiteral("5"));
    QCOMPARE(r.node(1)->text(), QStringLiteral("19"));
    QCOMPARE(r.scroll(0)->value(), 29);
    QCOMPARE(r.scroll(1)->value(), 15);
    QCOMPARE(MarkerAt(*main, 5), kRed);
    QCOMPARE(MarkerAt(*main, 19), kBlue);
    // The start element's value: with the blank of the number text in
    // frmElement, trimmed in frmDistrib.
    QCOMPARE(r.value()->text(), element ? QStringLiteral(" 1") : QStringLiteral("0"));

    Commit(r.node(1), QStringLiteral("9"));
    QCOMPARE(m.Brange(1), 9);
    QCOMPARE(MarkerAt(*main, 19), kCyan);
    QCOMPARE(MarkerAt(*main, 9), kBlue);
    QCOMPARE(r.value()->text(), element ? QStringLiteral("1") : QStringLiteral("0"));

    Type(r.value(), QStringLiteral("2.5"));
    Enter(r.value());
    for (int e = 1; e <= kElements; ++e) {
      QCOMPARE(ValueOf(m, element, e), e >= 5 && e <= 8 ? 2.5 : (element ? 1.0 : 0.0));
    }
    if (element) {
      QCOMPARE(m.StiffMax, 2.5);
      QVERIFY(BarAt(*main, true, 5, 90));
      QVERIFY(BarAt(*main, true, 9, 30));  // 1 / 2.5 of the full height
      QVERIFY(!BarAt(*main, true, 9, 75));
    } else {
      QCOMPARE(m.DloadMax, 2.5f);
      QVERIFY(BarAt(*main, false, 8, 90));
      QVERIFY(!BarAt(*main, false, 9, 10));
    }
    QVERIFY(OpenWindow(element ? "frmElement" : "frmDistrib"));  // Enter does not close

    // A node change shows the new start element's value, trimmed.
    Commit(r.node(0), QStringLiteral("8"));
    QCOMPARE(r.value()->text(), QStringLiteral("2.5"));

    CloseWindow(r.w);
    QCOMPARE(MarkerAt(*main, 8), kCyan);
    QCOMPARE(MarkerAt(*main, 9), kCyan);
    QVERIFY(main->isEnabled());
    QCOMPARE(m.Brange(0), 8);  // the run is kept after closing
  }

  // Enter: frmElement takes values above 0 only, frmDistrib any number; any
  // other text changes nothing, draws nothing, and the message line says why
  // with a beep. The run 10 to 12 holds 4 (not drawn yet) before Enter.
  void enter_data() {
    AddKindColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<QString>("message");
    const QString none;
    const QString positive =
        QStringLiteral(" is not allowed: the rigidity ratio EI/EIo must be above 0.");
    const QString large = QStringLiteral(" is too large a number (the largest is about 1.8E308).");
    QTest::newRow("rigidity 2") << true << QStringLiteral("2") << 2.0 << true << none;
    QTest::newRow("rigidity 0") << true << QStringLiteral("0") << 4.0 << false
                                << QStringLiteral("0") + positive;
    QTest::newRow("rigidity -1") << true << QStringLiteral("-1") << 4.0 << false
                                 << QStringLiteral("-1") + positive;
    QTest::newRow("rigidity text")
        << true << QStringLiteral("EI") << 4.0 << false << QStringLiteral("EI is not a number.");
    QTest::newRow("rigidity 0,5") << true << QStringLiteral("0,5") << 4.0 << false
                                  << QStringLiteral("0,5 is not a number: use a decimal point.");
    QTest::newRow("rigidity empty")
        << true << QString() << 4.0 << false << QStringLiteral("No value: type a number.");
    QTest::newRow("rigidity 1E400")
        << true << QStringLiteral("1E400") << 4.0 << false << QStringLiteral("1E400") + large;
    QTest::newRow("rigidity largest") << true << QStringLiteral("1E308") << 1e308 << true << none;
    QTest::newRow("load 2") << false << QStringLiteral("2") << 2.0 << true << none;
    QTest::newRow("load -1.5") << false << QStringLiteral("-1.5") << -1.5 << true << none;
    QTest::newRow("load 0") << false << QStringLiteral("0") << 0.0 << false << none;
    QTest::newRow("load text") << false << QStringLiteral("q") << 4.0 << false
                               << QStringLiteral("q is not a number.");
    QTest::newRow("load 0,5") << false << QStringLiteral("0,5") << 4.0 << false
                              << QStringLiteral("0,5 is not a number: use a decimal point.");
    QTest::newRow("load 1E400") << false << QStringLiteral("1E400") << 4.0 << false
                                << QStringLiteral("1E400") + large;
    QTest::newRow("load largest") << false << QStringLiteral("-1E308") << -1e308 << true << none;
  }
  void enter() {
    QFETCH(bool, element);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(bool, strip);
    QFETCH(QString, message);
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    for (int e = 10; e <= 11; ++e) ValueOf(m, element, e) = 4;
    Range r = OpenAt(*main, element, 10);
    Commit(r.node(1), QStringLiteral("12"));
    const QString before = main->MessageText();
    Paste(r.value(), typed);
    Enter(r.value());
    QCOMPARE(ValueOf(m, element, 10), stored);
    QCOMPARE(ValueOf(m, element, 11), stored);
    QCOMPARE(ValueOf(m, element, 12), element ? 1.0 : 0.0);
    QCOMPARE(BarAt(*main, element, 10, 50), strip);
    QCOMPARE(main->MessageText(), message.isEmpty() ? before : message);
    QCOMPARE(main->BeepCount(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) QCOMPARE(r.value()->text(), typed);
  }

  // frmDistrib: Enter with 0 removes the run's loads from the drawn strip and
  // renews DloadMax; the run may end at node 33 (element 32).
  void distribZeroAndLastElement() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Range r = OpenAt(*main, false, 33);
    QCOMPARE(m.Brange(0), 32);
    QCOMPARE(m.Brange(1), 33);
    Type(r.value(), QStringLiteral("-3"));
    Enter(r.value());
    QCOMPARE(m.Dload(32), -3.0);
    QCOMPARE(m.Dload(31), 0.0);
    QCOMPARE(m.DloadMax, 3.0f);
    QVERIFY(BarAt(*main, false, 32, 90));
    Type(r.value(), QStringLiteral("0"));
    Enter(r.value());
    QCOMPARE(m.Dload(32), 0.0);
    QCOMPARE(m.DloadMax, 0.0f);
    QVERIFY(!BarAt(*main, false, 32, 50));
  }

  // Node boxes from the run 5 to 19: a start at or after the end, or an end at
  // or before the start, is refused (the message line says why, with a beep)
  // and the box shows its number again; any other text ends as a node from 1
  // to 33.
  void nodeBoxes_data() {
    AddKindColumn();
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("refused");  // the nodes of the run refused
    for (bool element : {true, false}) {
      const char* k = element ? "element " : "distrib ";
      auto row = [k](const char* name) -> QTestData& {
        return QTest::newRow(QByteArray(QByteArray(k) + name).constData());
      };
      row("start 18") << element << 0 << QStringLiteral("18") << 18 << 19 << QStringLiteral("");
      row("start at end") << element << 0 << QStringLiteral("19") << 5 << 19
                          << QStringLiteral("19, 19");
      row("start past end") << element << 0 << QStringLiteral("25") << 5 << 19
                            << QStringLiteral("25, 19");
      row("start 0") << element << 0 << QStringLiteral("0") << 1 << 19 << QStringLiteral("");
      row("start empty") << element << 0 << QString() << 1 << 19 << QStringLiteral("");
      row("start text") << element << 0 << QStringLiteral("n") << 1 << 19 << QStringLiteral("");
      row("start beyond 16 bits") << element << 0 << QStringLiteral("99999") << 1 << 19
                                  << QStringLiteral("");
      row("start 4.5") << element << 0 << QStringLiteral("4.5") << 4 << 19 << QStringLiteral("");
      row("end 6") << element << 1 << QStringLiteral("6") << 5 << 6 << QStringLiteral("");
      row("end at start") << element << 1 << QStringLiteral("5") << 5 << 19
                          << QStringLiteral("5, 5");
      row("end before start") << element << 1 << QStringLiteral("2.6") << 5 << 19
                              << QStringLiteral("5, 3");
      row("end empty") << element << 1 << QString() << 5 << 19 << QStringLiteral("5, 1");
      row("end 40") << element << 1 << QStringLiteral("40") << 5 << 33 << QStringLiteral("");
    }
  }
  void nodeBoxes() {
    QFETCH(bool, element);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, refused);
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Range r = OpenAt(*main, element, 5);
    const QString before = main->MessageText();
    Commit(r.node(box), typed);
    if (refused.isEmpty()) {
      QCOMPARE(main->MessageText(), before);
      QCOMPARE(main->BeepCount(), 0);
    } else {
      const QStringList nodes = refused.split(QStringLiteral(", "));
      QCOMPARE(main->MessageText(), QStringLiteral("The start node (%1) must be left of the end "
                                                   "node (%2): the run stays as it was.")
                                        .arg(nodes[0], nodes[1]));
      QCOMPARE(main->BeepCount(), 1);
    }
    QCOMPARE(int{m.Brange(0)}, start);
    QCOMPARE(int{m.Brange(1)}, end);
    for (int i = 0; i < 2; ++i) {
      const int node = i == 0 ? start : end;
      QCOMPARE(r.node(i)->text(), QString::number(node));
      QCOMPARE(r.scroll(i)->value(), 34 - node);
    }
    for (int n = 1; n <= kNodes; ++n) {
      const Colour want = n == start ? kRed : n == end ? kBlue : kCyan;
      QCOMPARE(MarkerAt(*main, n), want);
    }
  }

  // Typing over a node box selects nothing key by key: "12" over the start's
  // "5" does not pass through node 1, "20" over the end's "19" does not pass
  // through node 2 (which the start would refuse); Enter takes the number.
  void nodeBoxesTakeTheirNodeOnEnter() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Range r = OpenAt(*main, true, 5);
    Type(r.node(0), QStringLiteral("12"));
    QCOMPARE(m.Brange(0), 5);
    QCOMPARE(MarkerAt(*main, 1), kCyan);
    Enter(r.node(0));
    QCOMPARE(m.Brange(0), 12);
    QCOMPARE(MarkerAt(*main, 12), kRed);
    Type(r.node(1), QStringLiteral("20"));
    QCOMPARE(m.Brange(1), 19);
    Enter(r.node(1));
    QCOMPARE(m.Brange(1), 20);
    QCOMPARE(r.node(1)->text(), QStringLiteral("20"));
    QCOMPARE(MarkerAt(*main, 20), kBlue);
    QCOMPARE(MarkerAt(*main, 19), kCyan);
  }

  // The bars cannot step onto the other end's node: from the run 31 to 32 the
  // start bar's upper arrow and the end bar's lower arrow are refused.
  void scrollSteps() {
    AppDir dir;
    auto main = OpenEditing(dir);
    BeamModel& m = main->session().model;
    Range r = OpenAt(*main, true, 31);
    QCOMPARE(m.Brange(1), 32);
    ScrollUp(r.scroll(0));
    QCOMPARE(m.Brange(0), 31);
    QCOMPARE(r.scroll(0)->value(), 3);
    ScrollDown(r.scroll(1));
    QCOMPARE(m.Brange(1), 32);
    QCOMPARE(r.scroll(1)->value(), 2);
    ScrollUp(r.scroll(1));
    QCOMPARE(m.Brange(1), 33);
    QCOMPARE(r.node(1)->text(), QStringLiteral("33"));
    ScrollUp(r.scroll(0));
    QCOMPARE(m.Brange(0), 32);
    QCOMPARE(MarkerAt(*main, 31), kCyan);
    QCOMPARE(MarkerAt(*main, 32), kRed);
    QCOMPARE(MarkerAt(*main, 33), kBlue);
    ScrollDown(r.scroll(0));
    ScrollDown(r.scroll(0));
    QCOMPARE(m.Brange(0), 30);
  }
};

QTEST_MAIN(RangeWindows)
#include "tst_range_windows.moc"
