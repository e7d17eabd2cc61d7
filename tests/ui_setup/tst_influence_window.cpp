// The influence line window as a user drives it: opened by a right-click on
// the shear or moment diagram after an analysis, the quantity options, the
// node scroll bar with the marks in the main window, a request the model
// cannot answer, both languages, closing. (The line itself is tested against
// beam theory in the core tests.)
#include <QtTest>
#include <cmath>

#include "present/model_sketch.h"
#include "present/gui/influence_window.h"
#include "present/influence_drawing.h"
#include "setup_test_support.h"
#include "shell/gui/tool_windows.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// The program with every tool window, and the steps these tests repeat.
class InfluenceProgram : public test::Program {
 public:
  explicit InfluenceProgram(std::int16_t lang = 1) : test::Program(lang, RegisterToolWindows) {}

  // Two equal spans under q = 1, analysed with a double-click.
  void Analyse() {
    TwoEqualSpansUniform(S().model);
    RedrawModelSketch(*Main().Element(), S().model);
    DoubleClick(Main().Results(1), 3000, 600);
    QVERIFY(S().solution);
  }
  // A right-click on result area `area` over node `node`.
  FrmInfluence* RightClick(int area, int node) {
    Press(Main().Results(area), Qt::RightButton, 200.f * node + 100, 600);
    return OpenWindow<FrmInfluence>("frmInfluence");
  }
};

Colour MarkerColour(InfluenceProgram& p, int node) {
  auto* c =
      p.Main().Element()->findChild<qt::ShapeItem*>(QStringLiteral("crcNode(%1)").arg(node - 1));
  return c ? c->FillColour() : 0xDEADBEEF;
}

// The node shown everywhere: Bnode, the label, the scroll bar, the line, the
// red marker in the sketch and the marker lines in the shear and moment
// diagrams.
void CheckShows(InfluenceProgram& p, FrmInfluence* w, int node) {
  QCOMPARE(int(p.S().model.Bnode), node);
  QCOMPARE(w->NodeBox()->Text(), QString::number(node));
  QCOMPARE(w->NodeScroll()->Value(), 34 - node);
  QCOMPARE(MarkerColour(p, node), kRed);
  for (int i = 0; i < 2; ++i) {
    auto* line = p.Main()
                     .Results(i == 1 ? 1 : 2)
                     ->findChild<qt::LineItem*>(QStringLiteral("linStress(%1)").arg(i));
    QVERIFY(line && line->IsVisible());
    QCOMPARE(line->A().x, NodeX(node));
  }
}

// The largest value is drawn where the core says: the line's colour at its
// place in the picture.
void CheckPeakDrawn(InfluenceProgram& p, FrmInfluence* w) {
  QVERIFY(w->Line().has_value());
  const InfluenceLine& line = *w->Line();
  const float x = NodeX(1) + 200 * static_cast<float>(line.max.x);
  const float y = InfluenceY(line, line.max.value, p.S().MomentSign);
  QVERIFY2(ColourNear(w->Picture(), x, y, kBlue, 45),
           qPrintable(QStringLiteral("%1 at %2, %3")
                          .arg(w->Chosen() == InfluenceQuantity::kMoment)
                          .arg(x)
                          .arg(y)));
}

// A click on an option's button and text.
void Choose(FrmInfluence* w, InfluenceQuantity q) {
  qt::ClassicOption* o = w->Option(q);
  QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(8, o->height() / 2));
}

}  // namespace

class TestInfluenceWindow : public QObject {
  Q_OBJECT

 private slots:
  void opensByARightClickOnTheShearOrMomentDiagramAfterAnAnalysis() {
    InfluenceProgram p(1);
    TwoEqualSpansUniform(p.S().model);
    QVERIFY(!p.RightClick(2, 9));  // no results yet
    p.Analyse();
    QVERIFY(!p.RightClick(0, 9));  // the deflection area shows the supports instead

    FrmInfluence* w = p.RightClick(2, 9);
    QVERIFY(w);
    QVERIFY(!p.Main().isEnabled());
    QCOMPARE(w->windowTitle(), QStringLiteral("Influence line"));
    QCOMPARE(w->Chosen(), InfluenceQuantity::kMoment);
    QVERIFY(w->Option(InfluenceQuantity::kMoment)->Value());
    CheckShows(p, w, 9);
    // Two equal spans of 16: the moment at x = 8 peaks under the force at x = 8
    // at l/4 less half the support moment, 4 - 0.75.
    QCOMPARE(w->Line()->node, 9);
    QVERIFY(std::fabs(w->Line()->max.value - 3.25) < 1e-9);
    QCOMPARE(w->Line()->max.x, 8.0);
    CheckPeakDrawn(p, w);
    QVERIFY(w->Message().contains(QStringLiteral("unit downward force")));

    w->close();
    FlushDeletes();
    QVERIFY(p.Main().isEnabled());
    QCOMPARE(MarkerColour(p, 9), kCyan);
    QVERIFY(!p.Main()
                 .Results(1)
                 ->findChild<qt::LineItem*>(QStringLiteral("linStress(1)"))
                 ->IsVisible());

    // The shear diagram opens the shear just right of the node (left at node 33).
    w = p.RightClick(1, 5);
    QVERIFY(w);
    QCOMPARE(w->Chosen(), InfluenceQuantity::kShearRight);
    CheckShows(p, w, 5);
    w->close();
    FlushDeletes();
    w = p.RightClick(1, 33);
    QVERIFY(w);
    QCOMPARE(w->Chosen(), InfluenceQuantity::kShearLeft);
    QVERIFY(w->Line().has_value());
  }

  // Analysis > Influence Line Window: greyed out before an analysis, then the
  // line at the stress window's node.
  void opensFromTheAnalysisMenu() {
    InfluenceProgram p(1);
    QAction* entry = p.Main().Menus().Action("mnuInfluenceWindow");
    QVERIFY(entry);
    QVERIFY(!entry->isEnabled());
    entry->trigger();
    QVERIFY(!OpenWindow("frmInfluence"));
    p.Analyse();
    QVERIFY(entry->isEnabled());
    p.S().model.Bnode = 12;
    entry->trigger();
    auto* w = OpenWindow<FrmInfluence>("frmInfluence");
    QVERIFY(w);
    QCOMPARE(w->Chosen(), InfluenceQuantity::kMoment);
    CheckShows(p, w, 12);
  }

  void theNodeAndTheQuantityChange() {
    InfluenceProgram p(1);
    p.Analyse();
    FrmInfluence* w = p.RightClick(2, 9);
    QVERIFY(w);

    // The upper arrow raises the node number.
    QTest::mouseClick(w->NodeScroll(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(w->NodeScroll()->width() / 2, 3));
    CheckShows(p, w, 10);
    QCOMPARE(MarkerColour(p, 9), kCyan);
    QCOMPARE(w->Line()->node, 10);
    w->NodeScroll()->SetValue(34 - 17);
    CheckShows(p, w, 17);

    // A node typed into the node box, taken with Enter; beyond the beam's
    // ends the nearest end, text that is not a number node 1, as the other
    // node boxes take them.
    const struct {
      const char* typed;
      int node;
    } typed[] = {{"23", 23}, {"40", 33}, {"x", 1}, {"17", 17}};
    for (const auto& t : typed) {
      w->NodeBox()->setFocus();
      QTest::keyClick(w->NodeBox(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(w->NodeBox(), QString::fromLatin1(t.typed));
      QTest::keyClick(w->NodeBox(), Qt::Key_Return);
      CheckShows(p, w, t.node);
      QCOMPARE(w->Line()->node, t.node);
    }

    // The middle reaction: 1 under the force on the support, 11/16 at midspan.
    Choose(w, InfluenceQuantity::kReactionForce);
    QCOMPARE(w->Chosen(), InfluenceQuantity::kReactionForce);
    QVERIFY(w->Option(InfluenceQuantity::kReactionForce)->Value());
    QVERIFY(!w->Option(InfluenceQuantity::kMoment)->Value());
    QVERIFY(std::fabs(w->Line()->at_node(17) - 1) < 1e-12);
    QVERIFY(std::fabs(w->Line()->at_node(9) - 11.0 / 16) < 1e-9);
    CheckPeakDrawn(p, w);

    // A reaction where there is no support: no line, the reason instead, the
    // beam still drawn.
    w->NodeScroll()->SetValue(34 - 5);
    QVERIFY(!w->Line().has_value());
    QCOMPARE(w->Message(),
             QStringLiteral("Node 5 has no support that takes a force: hold its deflection or "
                            "add a spring."));
    QVERIFY(InkIn(w->Picture(), NodeX(1), kInfluenceAxis - 20, NodeX(33), kInfluenceAxis + 20));
    QVERIFY(!ColourNear(w->Picture(), NodeX(17), kInfluenceAxis - kInfluenceAmplitude, kBlue, 60));

    // Every quantity at node 17 of the two spans (no moment support there).
    for (int q = 0; q < kInfluenceQuantityCount; ++q) {
      w->NodeScroll()->SetValue(34 - 17);
      Choose(w, static_cast<InfluenceQuantity>(q));
      const bool has_line = static_cast<InfluenceQuantity>(q) != InfluenceQuantity::kReactionMoment;
      QCOMPARE(w->Line().has_value(), has_line);
      if (has_line) {
        QCOMPARE(int(w->Line()->quantity), q);
      } else {
        QVERIFY(w->Message().contains(QStringLiteral("takes a moment")));
      }
    }
  }

  void japanese() {
    InfluenceProgram p(0);
    p.Analyse();
    FrmInfluence* w = p.RightClick(2, 9);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("影響線"));
    QCOMPARE(w->Label(1)->Caption(), QStringLiteral("節点"));
    QCOMPARE(w->Option(InfluenceQuantity::kMoment)->text(), QStringLiteral("曲げモーメント"));
    QVERIFY(w->Message().contains(QStringLiteral("下向き")));
  }

  void aModelWithoutALineSaysWhy() {
    // After the analysis the beam becomes a mechanism: the window says how it moves.
    InfluenceProgram p(1);
    p.Analyse();
    p.S().model.Bcond(2 * 17 - 1) = 0;
    p.S().model.Hinge(9) = 1;
    p.S().model.Hinge(25) = 1;
    FrmInfluence* w = p.RightClick(2, 9);
    QVERIFY(w);
    QVERIFY(!w->Line().has_value());
    QVERIFY2(w->Message().startsWith(QStringLiteral("Cannot Solve!")), qPrintable(w->Message()));
    QVERIFY(w->Message().contains(QStringLiteral("can turn about")));
    // The whole sentence stands in the message line, wrapped.
    auto* line = w->findChild<QLabel*>(QStringLiteral("lblInfluence(3)"));
    QVERIFY(line);
    const QRect need = QFontMetrics(line->font())
                           .boundingRect(QRect(0, 0, line->width(), 10000),
                                         Qt::TextWordWrap | Qt::AlignLeft, line->text());
    QVERIFY2(need.height() <= line->height(), qPrintable(QString::number(need.height())));
  }
};

QTEST_MAIN(TestInfluenceWindow)
#include "tst_influence_window.moc"
