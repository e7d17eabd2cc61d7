// The numbers on screen after a double-click: the peak labels over the three
// diagrams, the reaction arrows under the sketch, the read-out under the
// pointer, the Summary and the Copy button of the results window, the stress
// window opening at a range that fits, and the Units window with the
// dimensional readings it switches on; the results window at the zoom,
// beside the main window's diagrams, and its Summary with units in its pane.
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "editing/gui/concent_window.h"
#include "present/gui/results_window.h"
#include "present/gui/stress_window.h"
#include "present/result_marks.h"
#include "present/stress_state.h"
#include "shell/gui/units_window.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

const qt::PictureBox::PlacedText* Label(const qt::PictureBox* box, const char* text) {
  for (const auto& t : box->MarkTexts()) {
    if (t.text == QLatin1String(text)) return &t;
  }
  return nullptr;
}

QStringList Labels(const qt::PictureBox* box) {
  QStringList out;
  for (const auto& t : box->MarkTexts()) out << t.text;
  return out;
}

bool Covers(const MarkRect& r, float x, float y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// True when the shown box has a pixel of colour c within a pixel of (x, y).
bool ShownNear(const qt::PictureBox* box, float x, float y, Colour c) {
  const float step = qt::Tw(1);
  for (float dx = -step; dx <= step; dx += step) {
    for (float dy = -step; dy <= step; dy += step) {
      if (box->ShownAt(x + dx, y + dy) == c) return true;
    }
  }
  return false;
}

// The results window covers none of the main window: not its three result
// areas, not its message line.
bool ClearOfTheMainWindow(FrmGirdo& w) {
  const QRect results = w.ResultsWindow()->frameGeometry();
  for (QWidget* part : {static_cast<QWidget*>(w.Results(0)), static_cast<QWidget*>(w.Results(1)),
                        static_cast<QWidget*>(w.Results(2)),
                        w.findChild<QWidget*>(QStringLiteral("txtMessages"))}) {
    if (results.intersects(QRect(part->mapToGlobal(QPoint(0, 0)), part->size()))) return false;
  }
  return true;
}

std::unique_ptr<FrmGirdo> AnalysedSimplySupported(const AppDir& dir, int lang = 1) {
  dir.Write("Girdo.ini", "1305 \r\n570 \r\n " + QByteArray::number(lang) + " \r\n 1 \r\n");
  auto w = OpenMain(dir, RegisterToolWindows);
  SimplySupportedUniform(w->session().model);
  DoubleClick(w->Results(0), 3000, 300);
  if (!w->session().solution) qWarning("not solved");
  return w;
}

QWidget* ClickBelowBeam(FrmGirdo& main, int node) {
  const QPoint p = main.Element()->mapTo(&main, At(NodeX(node), 800));
  QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
  return OpenWindow("frmStress");
}

}  // namespace

class Readings : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Simply supported, q = 1: reactions 16 and 16, the shear ±16 at the ends,
  // the moment 128 and the deflection 13653.3 at midspan.
  void peakLabelsReactionArrowsAndReadOut() {
    AppDir dir;
    auto w = AnalysedSimplySupported(dir);
    const qt::PictureBox* deflection = w->Results(0);
    const qt::PictureBox* shear = w->Results(1);
    const qt::PictureBox* moment = w->Results(2);

    // Each peak once, zeros not at all; the reactions in the deflection area.
    QCOMPARE(Labels(moment), QStringList{QStringLiteral("128")});
    QCOMPARE(Labels(shear), (QStringList{QStringLiteral("16"), QStringLiteral("-16")}));
    QCOMPARE(Labels(deflection),
             (QStringList{QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("13653.3")}));
    // A label stands by its peak: 128 at x = 16 (3440 twips), drawn at
    // y = 1100, within 400 twips of it.
    const qt::PictureBox::PlacedText* m = Label(moment, "128");
    QVERIFY(m->rect.left < 3440 + 400 && m->rect.right > 3440 - 400);
    QVERIFY(m->rect.top < 1100 + 400 && m->rect.bottom > 1100 - 400);
    // Inside the box, off the curve ends: the shear's ends run from the axis
    // (600) to 100 at node 1 and to 1100 at node 33.
    for (const auto& t : shear->MarkTexts()) {
      QVERIFY(t.rect.left >= 0 && t.rect.right <= qt::Tw(shear->width()) + 1);
      QVERIFY(t.rect.top >= 0 && t.rect.bottom <= qt::Tw(shear->height()) + 1);
      for (float y : {100.f, 350.f, 600.f}) QVERIFY2(!Covers(t.rect, 240, y), qPrintable(t.text));
      for (float y : {600.f, 850.f, 1100.f}) QVERIFY2(!Covers(t.rect, 6640, y), qPrintable(t.text));
    }
    // The label is on screen, in blue, laid over the drawing, not drawn into it.
    bool shown = false, drawn = false;
    for (float x = m->rect.left; x < m->rect.right; x += qt::Tw(1)) {
      for (float y = m->rect.top; y < m->rect.bottom; y += qt::Tw(1)) {
        shown = shown || moment->ShownAt(x, y) == kBlue;
        drawn = drawn || moment->DrawingAt(x, y) == kBlue;
      }
    }
    QVERIFY(shown && !drawn);

    // At twice the zoom the labels are laid out anew, in a font twice as
    // large, by the same peaks; back at 100 % they are where they were.
    const MarkRect at_100 = m->rect;
    w->SetZoomPercent(200);
    QCOMPARE(Labels(moment), QStringList{QStringLiteral("128")});
    QCOMPARE(moment->MarkFont().pixelSize(), 20);
    const auto* zoomed = Label(moment, "128");
    QVERIFY(std::fabs(zoomed->rect.left - at_100.left) < 200);
    QVERIFY(std::fabs(zoomed->rect.top - at_100.top) < 200);
    w->SetZoomPercent(100);
    QCOMPARE(Label(moment, "128")->rect, at_100);
    m = Label(moment, "128");

    // The reactions: upward arrows under both supports, in purple.
    for (float x : {NodeX(1), NodeX(kNodes)}) {
      QVERIFY2(ShownNear(deflection, x, 740, kPurple), qPrintable(QString::number(x)));
      bool head = false;
      for (const MarkLine& l : deflection->MarkLines()) {
        head = head || (l.a.x == x && l.a.y == 650 && l.b.y > 650 && l.b.x != x);
      }
      QVERIFY(head);
    }

    // The read-out in the message line.
    Move(w->Results(2), NodeX(5), 600);
    QCOMPARE(w->MessageText(), QStringLiteral("  x = 4, node 5: M L/EIo = 56"));
    Move(w->Results(0), NodeX(17), 400);
    QCOMPARE(w->MessageText(), QStringLiteral("  x = 16, node 17: w/L = 13653.3"));
    // (390 twips: a whole pixel at 15 twips a pixel.)
    Move(w->Results(1), NodeX(1) + 150, 400);
    QCOMPARE(w->MessageText(), QStringLiteral("  x = 0.75, element 1: S L²/EIo = 15.25"));

    // The support sketch alone: no arrows or labels, no read-out there.
    Press(w->Results(0), Qt::RightButton, 3000, 300);
    QVERIFY(deflection->MarkTexts().empty() && deflection->MarkLines().empty());
    Move(w->Results(0), NodeX(17), 400);
    QCOMPARE(w->MessageText(), Q(w->session().Msg(9)));
    // An edit: the grey diagrams say they are out of date instead.
    w->session().model.Dload(3) = 2;
    w->ModelChanged();
    Move(w->Results(2), NodeX(5), 600);
    QCOMPARE(w->MessageText(), Q(w->session().Msg(kMsgDiagramsOutOfDate)));
    // A beam that turns into a mechanism: nothing of the old run stays.
    w->session().model.Bcond(65) = 0;
    DoubleClick(w->Results(2), 3000, 300);
    for (int i = 0; i < 3; ++i) QVERIFY(w->Results(i)->MarkTexts().empty());
  }

  // Under q = 1 the stresses reach about 7E+05 times the yield levels: the
  // window counts its scale in ten thousands and opens with the drawing as
  // large as it can be without leaving the picture.
  void stressWindowOpensWithARangeThatFits() {
    AppDir dir;
    auto w = AnalysedSimplySupported(dir);
    const StressRangeFit fit = FittingStressRange(w->session().solution->Values());
    QCOMPARE(fit.decade, 1e4);
    for (int node : {1, 17}) {
      auto* s = qobject_cast<FrmStress*>(ClickBelowBeam(*w, node));
      QVERIFY(s);
      QCOMPARE(s->RangeScroll()->Value(), fit.step);
      QCOMPARE(s->StressRange(), 2.0 / (fit.step * 1e4));
      const qt::PictureBox* pic = s->StressPicture();
      // Nothing reaches the picture's sides; at node 17 (the largest moment)
      // the bending line reaches beyond half of them.
      QVERIFY(!InkIn(pic, 0, 0, 40, 3000));
      QVERIFY(!InkIn(pic, 2960, 0, 3000, 3000));
      if (node == 17) QVERIFY(InkIn(pic, 2200, 100, 2900, 2900));
      if (const QByteArray shots = qgetenv("GIRDO_SHOTS"); !shots.isEmpty()) {
        s->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/stress-%1.png").arg(node));
      }
      // The scale counts in the decade: 0.5 × 10⁴ and 10⁴ at the ends.
      s->RangeScroll()->SetValue(1);
      QCOMPARE(s->StressRange(), 2.0 / 1e4);
      s->close();
      FlushDeletes();
    }
  }

  void summaryAndCopyInTheResultsWindow() {
    AppDir dir;
    auto w = AnalysedSimplySupported(dir);
    DoubleClick(w->Results(1), 3000, 300);
    // Opened after the analysis, the window shows its Summary at once.
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    FrmResults* r = w->ResultsWindow();
    QVERIFY(r);
    const QString summary = Q(r->SummaryText());
    QVERIFY(summary.startsWith(QStringLiteral("Support reactions")));
    QVERIFY(summary.contains(QStringLiteral("     1              16               0")));
    QVERIFY(summary.contains(QStringLiteral("Bending moment M L/EIo      128")));
    QCOMPARE(Control<QPlainTextEdit>(r, "txtSummary")->toPlainText() + QLatin1Char('\n'), summary);

    // Copy: the table with the element of each line, then the Summary.
    auto* copy = Control<QPushButton>(r, "cmdCopy");
    QVERIFY(copy->isEnabled());
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    const QStringList lines = copied.split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QStringLiteral("Element\tNode\tw/L\tS L²/EIo\tM L/EIo\tτmax/τY\tσmax/σY"));
    QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 7);
    // qL/2 = 16 at both ends, the element's start node then its end node.
    QVERIFY(lines[1].startsWith(QStringLiteral("1\t1\t0.000000E+00\t1.600000E+01")));
    QVERIFY(lines[2].startsWith(QStringLiteral("1\t2\t")));
    QVERIFY2(lines[64].startsWith(QStringLiteral("32\t33\t0.000000E+00\t-1.600000E+01")),
             qPrintable(lines[64]));
    QCOMPARE(lines[65], QString());  // an empty line between the two
    QVERIFY(copied.endsWith(QLatin1Char('\n') + summary));

    // The other language: captions and the Summary follow at once.
    Click(Control(w.get(), "lblLanguage"), 100, 100);
    QCOMPARE(Control<QPushButton>(r, "cmdCopy")->text(), QString::fromUtf8("コピー"));
    QVERIFY(Q(r->SummaryText()).startsWith(QString::fromUtf8("支点反力")));
    // An edit greys the results; the old table is not copied as a new one.
    w->session().model.Dload(3) = 2;
    w->ModelChanged();
    QVERIFY(r->OutOfDate());
    QVERIFY(!copy->isEnabled());
  }

  // At 150 % the results window is half as large again, as wide as the main
  // window, and stands clear of its diagrams; a zoom changed while it is open
  // lays it out and places it anew.
  void resultsWindowFollowsTheZoom() {
    AppDir dir;
    auto w = AnalysedSimplySupported(dir);
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    FrmResults* r = w->ResultsWindow();
    QVERIFY(r);
    QVERIFY(ClearOfTheMainWindow(*w));
    const int box_width = Control<QPlainTextEdit>(r, "txtResults")->width();
    const int head_height = Control<QLabel>(r, "imgResults(1)")->height();
    w->SetZoomPercent(150);
    QApplication::processEvents();
    QCOMPARE(r->width(), w->frameGeometry().width());
    QVERIFY(std::abs(Control<QPlainTextEdit>(r, "txtResults")->width() - 1.5 * box_width) <= 2);
    QVERIFY(Control<QLabel>(r, "imgResults(1)")->height() >= 1.4 * head_height);
    QVERIFY(ClearOfTheMainWindow(*w));
    // Opened at 150 %: the same.
    r->close();
    FlushDeletes();
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    QVERIFY(w->ResultsWindow());
    QCOMPARE(w->ResultsWindow()->width(), w->frameGeometry().width());
    QVERIFY(ClearOfTheMainWindow(*w));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(
        w->ResultsWindow()->frameGeometry()));
    if (const QByteArray shots = qgetenv("GIRDO_SHOTS"); !shots.isEmpty()) {
      QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(shots) +
                                                           QStringLiteral("/zoom-150.png"));
    }
  }

  // With units the Summary has more columns; at 100 % it fits its pane, in
  // both languages, with no scroll bar across.
  void summaryWithUnitsFitsItsPane() {
    for (int lang : {1, 0}) {
      AppDir dir;
      dir.Write("Girdo-units.ini",
                QString::fromUtf8("units on\nbeam_length 12\nlength_unit m\nei 50000\n"
                                  "ei_unit kN·m²\n")
                    .toUtf8());
      auto w = AnalysedSimplySupported(dir, lang);
      DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
      FrmResults* r = w->ResultsWindow();
      QVERIFY(r);
      QVERIFY(Q(r->SummaryText()).contains(QStringLiteral("[kN")));
      auto* summary = Control<QPlainTextEdit>(r, "txtSummary");
      QApplication::processEvents();
      QCOMPARE(summary->horizontalScrollBar()->maximum(), 0);
    }
  }

  void unitsWindowAndDimensionalReadings() {
    AppDir dir;
    auto w = AnalysedSimplySupported(dir);
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    DoubleClick(w->Results(1), 3000, 300);
    w->Menus().Action("mnuUnits")->trigger();
    auto* u = OpenWindow<FrmUnits>("frmUnits");
    QVERIFY(u);
    QVERIFY(!w->isEnabled());
    QCOMPARE(u->LengthBox()->text(), QStringLiteral("10"));
    QCOMPARE(u->RigidityUnitBox()->text(), QString::fromUtf8("kN·m²"));

    // Refused with the reason; nothing changes.
    u->LengthBox()->setText(QStringLiteral("0"));
    u->ShowBox()->setChecked(true);
    QVERIFY(!u->SetClick());
    QCOMPARE(u->Note()->text(), QStringLiteral("The beam length must be a number above 0."));
    QCOMPARE(w->MessageText(), QStringLiteral("  The beam length must be a number above 0."));
    QCOMPARE(w->session().units, Units{});
    u->LengthBox()->setText(QStringLiteral("8"));
    u->RigidityUnitBox()->setText(QString());
    QVERIFY(!u->SetClick());
    QCOMPARE(w->session().units, Units{});

    // 8 m and 20000 kN·m²: L = 0.25 m; 16 → 16 × 20000 / 0.25² = 5.12E+06 kN.
    u->RigidityBox()->setText(QStringLiteral("20000"));
    u->RigidityUnitBox()->setText(QString::fromUtf8("kN·m²"));
    QTest::keyClick(u->RigidityBox(), Qt::Key_Return);
    QVERIFY(w->session().units.set);
    QCOMPARE(w->session().units.beam_length, 8.0);
    QVERIFY(u->Note()->text().contains(QString::fromUtf8("L = 0.25 m")));
    QVERIFY(Q(w->ResultsWindow()->SummaryText()).contains(QStringLiteral("5.12e+06")));
    u->close();
    FlushDeletes();
    QVERIFY(w->isEnabled());

    Move(w->Results(1), NodeX(1) + 150, 400);
    QCOMPARE(w->MessageText(),
             QStringLiteral("  x = 0.75 (0.1875 m), element 1: S L²/EIo = 15.25 (4.88e+06 kN)"));
    // The tool windows' boxes take kN and tell what their value is in the
    // model: 640000 kN × 0.25² / 20000 = 2.
    const QPoint p = w->Element()->mapTo(w.get(), At(NodeX(9), 300));
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    auto* c = OpenWindow<FrmConcent>("frmConcent");
    QVERIFY(c);
    auto* force = Control<QLineEdit>(c, "txtCload(0)");
    force->setText(QStringLiteral("640000"));
    QCOMPARE(force->toolTip(), QString::fromUtf8("= 2 S L²/EIo"));
    force->setText(QStringLiteral("x"));
    QCOMPARE(force->toolTip(), QString());
    c->close();
    FlushDeletes();

    // The next start has the same units.
    w->close();
    w.reset();
    FlushDeletes();
    auto again = OpenMain(dir, RegisterToolWindows);
    QVERIFY(again->session().units.set);
    QCOMPARE(again->session().units.beam_length, 8.0);
    QCOMPARE(again->session().units.ei, 20000.0);
  }
};

QTEST_MAIN(Readings)
#include "tst_readings.moc"
