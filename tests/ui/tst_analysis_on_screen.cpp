// A double-click on a result area runs the analysis: files, diagrams on the
// three areas, Solved; an unsolvable beam shows message 3 and keeps what was
// there; the moment sign labels; the results window text; the support sketch.
#include <QImage>
#include <QTextBlock>

#include "present/gui/results_window.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

constexpr Colour kInk = 0x000000;
constexpr Colour kShearBack = 0xC0E0FF;

const char* const kFiles[] = {"Girdo.dat",   "Girdo-r.tex", "Girdo-d.tex",
                              "Girdo-s.tex", "Girdo-m.tex", "Girdo.gdo"};

}  // namespace

class AnalysisOnScreen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  void doubleClickOnAnyAreaAnalyses_data() {
    QTest::addColumn<int>("area");
    QTest::newRow("deflection") << 0;
    QTest::newRow("shear") << 1;
    QTest::newRow("moment") << 2;
  }
  void doubleClickOnAnyAreaAnalyses() {
    QFETCH(int, area);
    AppDir dir;
    auto w = OpenMain(dir);
    TwoEqualSpansUniform(w->session().model);
    Move(Control(w.get(), "lblCont(0)"), 300, 100);
    DoubleClick(w->Results(area), 3000, 300);
    QVERIFY(w->session().solution);
    for (const char* f : kFiles) QVERIFY2(dir.Exists(f), f);
    QVERIFY(!dir.Exists("temp.txt"));
    QCOMPARE(w->MessageText(), QString());  // the run empties the message line
    QCOMPARE(w->BeepCount(), 0);

    const qt::PictureBox* shear = w->Results(1);
    // The axis at y 600 where the shear line is far from it (node 5: S = 2 of 10).
    QVERIFY(ColourNear(shear, 1040, 600, kInk));
    QCOMPARE(shear->DrawingAt(1040, 300), kShearBack);
    // The jump at the middle support, node 17 (x 3440): from -10 up to +10.
    QVERIFY(ColourNear(shear, 3440, 300, kInk));
    QVERIFY(ColourNear(shear, 3440, 900, kInk));
    QCOMPARE(shear->DrawingAt(3200, 300), kShearBack);
    // The deflection axis at y 400 and the moment axis at y 600.
    QVERIFY(ColourNear(w->Results(0), 6000, 400, kInk));
    QVERIFY(ColourNear(w->Results(2), 3440, 600, kInk));
    // Painted on the screen, not only in the backing image.
    QTRY_VERIFY(w->Results(1)->PaintCount() > 0);
  }

  // A mechanism is refused: message 3 with how the beam moves, two beeps, no
  // files, no diagram of the run before; the deflection area shows the
  // supports and the motion, dashed in red.
  void mechanismLeavesNoPreviousDiagram() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    BeamModel& m = w->session().model;
    TwoEqualSpansUniform(m);
    DoubleClick(w->Results(0), 3000, 300);
    QVERIFY(w->session().solution);
    for (const char* f : kFiles) std::filesystem::remove(dir.File(f));

    m.Hinge(1) = 1;  // the rotation of node 1 loses all stiffness
    DoubleClick(w->Results(2), 3000, 300);
    QCOMPARE(w->MessageText(), QStringLiteral("  Cannot Solve!  Need to check Geometrical BC's!  "
                                              "The rotation at node 1 is free."));
    QCOMPARE(w->BeepCount(), 2);
    QVERIFY(!w->session().solution);
    QVERIFY(!w->Results(1)->HasDrawing());
    QVERIFY(!w->Results(2)->HasDrawing());
    // A red dash through node 1 (x 240), tilted from y 280 to 520.
    QVERIFY(ColourNear(w->Results(0), 240, 400, 0x0000FF));
    QVERIFY(ColourNear(w->Results(0), 6000, 400, kInk));  // the axis
    for (const char* f : kFiles) QVERIFY2(!dir.Exists(f), f);
    // The message stays until the next hint.
    Move(Control(w.get(), "lblCont(1)"), 300, 100);
    QCOMPARE(w->MessageText(), Q(w->session().Msg(51)));
  }

  void beamWithoutSupportSaysSo() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    DoubleClick(w->Results(1), 3000, 300);
    QCOMPARE(w->MessageText(), QStringLiteral("  The beam needs a support: hold a deflection or a "
                                              "rotation, or add a spring."));
    QCOMPARE(w->BeepCount(), 0);
    QVERIFY(!w->session().solution);
    QVERIFY(!dir.Exists("Girdo.dat"));
    for (int i = 0; i < 3; ++i) QVERIFY(!w->Results(i)->HasDrawing());
  }

  void momentSignLabelsSwitchAndRestore() {
    AppDir dir;
    auto w = OpenMain(dir);
    SimplySupportedUniform(w->session().model);
    DoubleClick(w->Results(2), 3000, 300);
    const QImage original = w->Results(2)->Image();
    // Positive midspan moment (128) is drawn below the axis with sign +1.
    QVERIFY(ColourNear(w->Results(2), 3440, 1100, kInk));
    QVERIFY(!ColourNear(w->Results(2), 3440, 100, kInk));

    Click(Control(w.get(), "lblMomentpm(0)"), 120, 150);
    QCOMPARE(w->session().MomentSign, -1);
    QCOMPARE(Caption(w.get(), "lblMomentpm(0)"), QStringLiteral("+"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(1)"), QStringLiteral("-"));
    QVERIFY(ColourNear(w->Results(2), 3440, 100, kInk));
    QVERIFY(!ColourNear(w->Results(2), 3440, 1100, kInk));

    Click(Control(w.get(), "lblMomentpm(1)"), 120, 150);
    QCOMPARE(w->session().MomentSign, 1);
    QCOMPARE(Caption(w.get(), "lblMomentpm(0)"), QStringLiteral("-"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(1)"), QStringLiteral("+"));
    QCOMPARE(w->Results(2)->Image(), original);
  }

  void momentSignSwitchesWithoutSupport() {
    AppDir dir;
    auto w = OpenMain(dir);
    Click(Control(w.get(), "lblMomentpm(1)"), 120, 150);
    QCOMPARE(w->session().MomentSign, -1);
    QCOMPARE(Caption(w.get(), "lblMomentpm(0)"), QStringLiteral("+"));
    QVERIFY(!dir.Exists("Girdo.dat"));
  }

  // The results window opened after an analysis shows its 64 lines at once,
  // and F5 pressed in it analyses the model now set.
  void resultsWindowShowsSixtyFourLinesAtOnce() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    SimplySupportedUniform(w->session().model);
    // Opened after the analysis, the window shows its results at once.
    DoubleClick(w->Results(0), 3000, 300);
    DoubleClick(Control(w.get(), "lblCont(3)"), 300, 100);
    FrmResults* results = w->ResultsWindow();
    QVERIFY(results);
    QVERIFY(!results->OutOfDate());
    const QString text = QString::fromStdString(results->Text());
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 64);
    // The end of element 16: node 17, deflection 13653.33, moment 128.
    const QString& end16 = lines[31];
    QVERIFY2(end16.startsWith(QStringLiteral("17   1.365333E+04")), qPrintable(end16));
    QVERIFY2(end16.contains(QStringLiteral("  1.280000E+02")), qPrintable(end16));
    QVERIFY(lines[0].startsWith(QStringLiteral(" 1  ")));
    auto* box = results->findChild<QPlainTextEdit*>(QStringLiteral("txtResults"));
    QCOMPARE(box->document()->blockCount(), 64);
    QCOMPARE(box->document()->findBlockByNumber(31).text(), end16);
    // Each column head stands over the middle of its column of numbers (the
    // node, then five numbers of 13 characters two apart), within half a
    // character (the node's within one).
    const double glyph = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char('0'));
    for (int column = 0; column < 6; ++column) {
      const int first = column == 0 ? 0 : 4 + 15 * (column - 1);
      const int last = column == 0 ? 2 : first + 13;
      QTextCursor c(box->document()->findBlockByNumber(0));
      c.setPosition(c.block().position() + first);
      const int from = box->viewport()->mapTo(results, box->cursorRect(c).topLeft()).x();
      c.setPosition(c.block().position() + last);
      const int to = box->viewport()->mapTo(results, box->cursorRect(c).topLeft()).x();
      const char* name = column == 0 ? "lblResults" : nullptr;
      QWidget* head =
          name ? results->findChild<QWidget*>(QString::fromLatin1(name))
               : results->findChild<QWidget*>(QStringLiteral("imgResults(%1)").arg(column - 1));
      QVERIFY(head);
      const int centre = head->mapTo(results, head->rect().center()).x();
      // "Node" is wider than its two characters: it may not start left of
      // the table.
      QVERIFY2(std::abs(centre - (from + to) / 2) <= (column == 0 ? glyph : glyph / 2),
               qPrintable(QStringLiteral("column %1: head at %2, numbers %3 to %4")
                              .arg(column)
                              .arg(centre)
                              .arg(from)
                              .arg(to)));
    }

    // Twice the load: the table turns grey until F5, pressed in its window,
    // gives it twice the midspan moment.
    for (int e = 1; e <= kElements; ++e) w->session().model.Dload(e) = 2;
    w->ModelChanged();
    QVERIFY(results->OutOfDate());
    // (A dialog counts as active while its main window is: wait for itself.)
    results->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), results);
    QTest::keyClick(results, Qt::Key_F5);
    QTRY_VERIFY(!results->OutOfDate());
    const QString again = QString::fromStdString(results->Text()).split(QStringLiteral("\r\n"))[31];
    QVERIFY2(again.contains(QStringLiteral("  2.560000E+02")), qPrintable(again));
  }

  void rightClickShowsTheSupportSketch() {
    AppDir dir;
    auto w = OpenMain(dir);
    TwoEqualSpansUniform(w->session().model);
    w->session().model.DloadMax = 1;
    DoubleClick(w->Results(0), 3000, 300);
    const QImage analysed = w->Results(0)->Image();
    Press(w->Results(0), Qt::RightButton, 3000, 300);
    QVERIFY(w->Results(0)->Image() != analysed);
    // The axis, and the triangle of the middle support under node 17.
    QVERIFY(ColourNear(w->Results(0), 1000, 400, kInk));
    QVERIFY(ColourNear(w->Results(0), 3440, 480, kInk));
    QVERIFY(!dir.Exists("temp.txt"));
    QVERIFY(w->session().solution);
    // Other buttons and the other areas draw no sketch.
    const QImage sketch = w->Results(0)->Image();
    Press(w->Results(0), Qt::LeftButton, 3000, 300);
    Press(w->Results(1), Qt::RightButton, 3000, 300);
    QCOMPARE(w->Results(0)->Image(), sketch);
  }
};

QTEST_MAIN(AnalysisOnScreen)
#include "tst_analysis_on_screen.moc"
