// The stress window as a user drives it: opened by a click below the beam
// after an analysis, the scale strip, the node scroll bar and the animation,
// the marker lines in the diagrams, closing. (The section drawing itself is
// tested in the core tests.)
#include <QFont>
#include <QtTest>
#include <cmath>

#include "present/gui/stress_window.h"
#include "present/model_sketch.h"
#include "setup/gui/input_window.h"
#include "setup/setup_file.h"
#include "setup_test_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

Colour MarkerColour(Program& p, int node) {
  auto* c =
      p.Main().Element()->findChild<qt::ShapeItem*>(QStringLiteral("crcNode(%1)").arg(node - 1));
  return c ? c->FillColour() : 0xDEADBEEF;
}

qt::LineItem* StressLine(Program& p, int i) {
  return p.Main()
      .Results(i == 1 ? 1 : 2)
      ->findChild<qt::LineItem*>(QStringLiteral("linStress(%1)").arg(i));
}

// Loads an example and analyses it with a double-click on the shear diagram.
void Analyse(Program& p, const char* example = "two_span.gdo") {
  std::string error;
  QVERIFY(ReadSetupFile(GIRDO_EXAMPLES "/" + std::string(example), p.S().model, error));
  RedrawModelSketch(*p.Main().Element(), p.S().model);
  DoubleClick(p.Main().Results(1), 3000, 600);
  QVERIFY(p.S().solution);
}

FrmStress* ClickBelowBeam(Program& p, int node, float y = 700) {
  Click(p.Main().Element(), 200.f * node + 100, y);
  return OpenWindow<FrmStress>("frmStress");
}

// The node shown everywhere: Bnode, the caption, the scroll bar, the red
// marker and both marker lines.
void CheckShows(Program& p, FrmStress* w, int node) {
  QCOMPARE(int(p.S().model.Bnode), node);
  QCOMPARE(w->Label(1)->Caption(), QString::number(node));
  QCOMPARE(w->NodeScroll()->Value(), 34 - node);
  QCOMPARE(MarkerColour(p, node), kRed);
  for (int i = 0; i < 2; ++i) {
    qt::LineItem* line = StressLine(p, i);
    QVERIFY(line && line->IsVisible());
    QCOMPARE(line->A(), PointF(200.f * node + 40, 1220));
    QCOMPARE(line->B(), PointF(200.f * node + 40, 0));
  }
}

}  // namespace

class TestStressWindow : public QObject {
  Q_OBJECT

 private slots:
  void opens_only_below_the_beam_after_an_analysis() {
    Program p(1);
    std::string error;
    QVERIFY(ReadSetupFile(GIRDO_EXAMPLES "/two_span.gdo", p.S().model, error));
    QVERIFY(!ClickBelowBeam(p, 5));  // no results yet
    Analyse(p);
    QVERIFY(!ClickBelowBeam(p, 5, 555));  // between the bands
    QVERIFY(p.Main().isEnabled());

    FrmStress* w = ClickBelowBeam(p, 5);
    QVERIFY(w);
    QVERIFY(!p.Main().isEnabled());
    CheckShows(p, w, 5);
    w->close();
    FlushDeletes();
    QVERIFY(!OpenWindow("frmStress"));
    QVERIFY(p.Main().isEnabled());
    QCOMPARE(MarkerColour(p, 5), kCyan);
    QVERIFY(!StressLine(p, 0)->IsVisible() && !StressLine(p, 1)->IsVisible());
    QCOMPARE(int(p.S().model.Bnode), 5);

    // A setup loaded through the chooser has no results: no stress window.
    QTemporaryDir setups;
    QVERIFY(QFile::copy(QStringLiteral(GIRDO_EXAMPLES "/cantilever.gdo"),
                        setups.filePath(QStringLiteral("c.gdo"))));
    p.S().SetupDir = setups.path().toStdString();
    DoubleClick(p.Control<QWidget>("lblCont(0)"), 360, 120);
    auto* chooser = OpenWindow<FrmInput>("frmInput");
    QVERIFY(chooser && chooser->Files()->Select(QStringLiteral("c.gdo")));
    QVERIFY(chooser->LoadSetup());
    FlushDeletes();
    QVERIFY(!ClickBelowBeam(p, 5));
  }

  void layout_by_language_data() {
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("family");
    QTest::addColumn<float>("top");
    QTest::newRow("Japanese") << 0 << QString::fromUtf8("ＭＳ ゴシック") << 3650.f;
    QTest::newRow("English") << 1 << QStringLiteral("MS Sans Serif") << 3600.f;
  }
  void layout_by_language() {
    QFETCH(int, lang);
    QFETCH(QString, family);
    QFETCH(float, top);
    Program p(static_cast<std::int16_t>(lang));
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, 12);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), Q(p.S().Msg(55)));
    QCOMPARE(w->Label(0)->Caption(), Q(p.S().Msg(56)));
    QCOMPARE(w->Label(2)->Caption(), Q(p.S().Msg(57)));
    // The controls stand under the key, below the scale strip (3120 + 375).
    const float under_key = 3540 + kStressKeyHeight - 3495;
    for (int i : {0, 2}) {
      QCOMPARE(w->Label(i)->font().family(), family);
      QCOMPARE(w->Label(i)->y(), qt::Px(top + under_key));
    }
    QCOMPARE(w->Label(1)->y(), qt::Px(3600 + under_key));
    // The range that fits the example's stresses (see tst_readings).
    const StressRangeFit fit = FittingStressRange(p.S().solution->Values());
    QCOMPARE(w->RangeScroll()->Value(), fit.step);
    QCOMPARE(w->StressRange(), 2.0 / (fit.step * fit.decade));
    QCOMPARE(w->StepDir(), 1);
    QVERIFY(!w->Animating());
    QCOMPARE(w->Timer()->interval(), 500);
    CheckShows(p, w, 12);
    // Both stress curves are drawn, and the axis line stays over them.
    QVERIFY(ColourNear(w->StressPicture(), 1500, 1500, kGreen, 1500));
    QCOMPARE(w->StressPicture()->ShownAt(100, 1500), 0xC0E0FFu);
  }

  // The ticks and labels the scale's rule gives, drawn where it puts them;
  // near the centre no tick but 0's when the steps are wide (at range 200 a
  // classic 0.5 would stand 70 twips off the centre, its label on 0's).
  void scale_labels_data() {
    QTest::addColumn<int>("range");
    QTest::newRow("range 1") << 1;
    QTest::newRow("range 10") << 10;
    QTest::newRow("range 200") << 200;
  }
  void scale_labels() {
    QFETCH(int, range);
    Program p(1);
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, 9);
    QVERIFY(w);
    w->RangeScroll()->SetValue(range);
    QCOMPARE(w->StressRange(), 2.0 / (range * w->Decade()));
    const qt::PictureBox* scale = w->ScalePicture();
    QVERIFY(InkIn(scale, 1492, 0, 1508, 40));     // the tick of 0
    QVERIFY(InkIn(scale, 1430, 110, 1560, 330));  // and its label
    const std::vector<StressTick> ticks = StressScaleTicks(w->StressRange());
    QVERIFY(ticks.size() >= 3);
    float nearest = 1500;
    for (const StressTick& t : ticks) {
      QVERIFY2(InkIn(scale, t.x - 8, 0, t.x + 8, 40),
               qPrintable(QStringLiteral("tick at %1").arg(t.x)));
      QVERIFY2(InkIn(scale, t.left, 110, t.left + PageTextWidth(t.text), 330),
               qPrintable(QStringLiteral("label at %1").arg(t.x)));
      if (t.value != 0) nearest = std::min(nearest, std::fabs(t.x - 1500));
    }
    for (float x : {1500 - nearest + 30, 1500 + nearest - 30}) {
      if (std::fabs(x - 1500) > 30) {
        QVERIFY2(!InkIn(scale, std::min(x, 1500.f) + 20, 0, std::max(x, 1500.f) - 20, 40),
                 qPrintable(QStringLiteral("a tick between 0 and %1").arg(x)));
      }
    }
  }

  // The animation's steps, driven tick by tick: the node runs to 33, turns,
  // runs to 1 and turns again.
  void steps_turn_at_the_ends_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("visited");
    QTest::newRow("up from 1") << 1 << QList<int>{2, 3, 4};
    QTest::newRow("turn at 33") << 31 << QList<int>{32, 33, 32, 31};
    QTest::newRow("opened at 33") << 33 << QList<int>{32, 31};
  }
  void steps_turn_at_the_ends() {
    QFETCH(int, start);
    QFETCH(QList<int>, visited);
    Program p(1);
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, start);
    QVERIFY(w);
    int previous = start;
    for (int node : visited) {
      w->StressStep();
      CheckShows(p, w, node);
      QCOMPARE(MarkerColour(p, previous), kCyan);
      previous = node;
    }
  }

  void node_scroll_bar_and_turn_at_1() {
    Program p(0);
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, 33);
    QVERIFY(w);
    w->StressStep();
    QCOMPARE(w->StepDir(), -1);
    // The upper arrow raises the node number.
    QTest::mouseClick(w->NodeScroll(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(w->NodeScroll()->width() / 2, 2));
    CheckShows(p, w, 33);
    QCOMPARE(MarkerColour(p, 32), kCyan);
    w->NodeScroll()->SetValue(33);
    CheckShows(p, w, 1);
    w->StressStep();
    CheckShows(p, w, 2);
    QCOMPARE(w->StepDir(), 1);
  }

  void double_clicks_start_and_stop_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPointF>("at");  // twips in pctStress
    QTest::newRow("on the picture") << QStringLiteral("pctStress") << QPointF(600, 600);
    QTest::newRow("on the legend") << QStringLiteral("imgStress") << QPointF(2400, 2150);
    QTest::newRow("on the tau frame") << QStringLiteral("shpTau") << QPointF(2890, 2350);
  }
  void double_clicks_start_and_stop() {
    QFETCH(QString, target);
    QFETCH(QPointF, at);
    Program p(1);
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, 7);
    QVERIFY(w);
    QVERIFY(w->findChild<QWidget*>(target));
    QWidget* pct = w->StressPicture();
    const QPoint px = qt::PxPoint(at.x(), at.y());
    QWidget* hit = pct->childAt(px);
    QWidget* receiver = hit ? hit : pct;
    const QPoint local = receiver->mapFrom(pct, px);
    QTest::mouseDClick(receiver, Qt::LeftButton, Qt::NoModifier, local);
    QVERIFY(w->Animating());
    // The timer moves the node on its own.
    QTRY_COMPARE_WITH_TIMEOUT(int(p.S().model.Bnode), 8, 5000);
    QTest::mouseDClick(receiver, Qt::LeftButton, Qt::NoModifier, local);
    QVERIFY(!w->Animating());
  }

  void closing_during_the_animation() {
    Program p(1);
    Analyse(p);
    FrmStress* w = ClickBelowBeam(p, 20);
    QVERIFY(w);
    w->RangeScroll()->SetValue(50);
    w->StressStep();
    w->StressStep();  // node 22
    DoubleClick(w->StressPicture(), 600, 600);
    QVERIFY(w->Animating());
    const QPointer<FrmStress> gone = w;
    w->close();
    FlushDeletes();
    QVERIFY(!gone);
    QVERIFY(p.Main().isEnabled());
    const int last = p.S().model.Bnode;
    QCOMPARE(MarkerColour(p, last), kCyan);
    QVERIFY(!StressLine(p, 0)->IsVisible() && !StressLine(p, 1)->IsVisible());
    QTest::qWait(700);  // a tick would have come by now
    QCOMPARE(int(p.S().model.Bnode), last);

    w = ClickBelowBeam(p, last);
    QVERIFY(w);
    QVERIFY(!w->Animating());
    // The range opens where it fits again, not where it was left.
    const StressRangeFit fit = FittingStressRange(p.S().solution->Values());
    QCOMPARE(w->StressRange(), 2.0 / (fit.step * fit.decade));
    QCOMPARE(w->RangeScroll()->Value(), fit.step);
    QCOMPARE(w->StepDir(), 1);
  }
};

QTEST_MAIN(TestStressWindow)
#include "tst_stress_window.moc"
