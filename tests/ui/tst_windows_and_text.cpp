// Every window as the user meets it: each caption and label fits its control
// in both languages with the fonts actually used; the tool windows stay on the
// main window's screen and close with Escape; the message line shows the start
// of a long message and the whole of it as its hint; results of another model
// turn grey; a failed run leaves no old diagram in view.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolTip>
#include <QtMath>

#include "editing/gui/editing_window.h"
#include "present/gui/results_window.h"
#include "present/gui/stress_window.h"
#include "setup/gui/input_window.h"
#include "shell/gui/logo_window.h"
#include "shell/gui/tool_windows.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

const char* const kToolWindows[] = {"frmBoundary", "frmElement", "frmDistrib",   "frmConcent",
                                    "frmStress",   "frmInput",   "frmInfluence", "frmUnits"};

QWidget* OpenTopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  }
  return nullptr;
}

// Makes a window the active one, as the user's click on it does: keys and
// hints go to the active window.
bool Activate(QWidget* w) {
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

void Flush() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window in a language, with every window registered.
std::unique_ptr<FrmGirdo> Program(const AppDir& dir, int lang, float top = 1305, float left = 570) {
  dir.Write("Girdo.ini", QByteArray::number(top) + " \r\n" + QByteArray::number(left) + " \r\n " +
                             QByteArray::number(lang) + " \r\n 1 \r\n");
  auto w = std::make_unique<FrmGirdo>(dir.Path());
  RegisterToolWindows(*w);
  w->show();
  if (!QTest::qWaitForWindowExposed(w.get())) qWarning("main window not exposed");
  return w;
}

// A click on the model sketch through the window system.
void ClickSketch(FrmGirdo& main, Qt::MouseButton b, int node, float y) {
  const QPoint p = main.Element()->mapTo(&main, At(200.0f * node + 40, y));
  QTest::mouseClick(main.windowHandle(), b, Qt::NoModifier, p);
}

// Opens a tool window as the user does. The stress and influence windows need
// results.
QWidget* OpenTool(FrmGirdo& main, const char* name) {
  const QString n = QString::fromLatin1(name);
  if (n == QLatin1String("frmBoundary")) ClickSketch(main, Qt::LeftButton, 5, 500);
  if (n == QLatin1String("frmElement")) ClickSketch(main, Qt::RightButton, 5, 500);
  if (n == QLatin1String("frmDistrib")) ClickSketch(main, Qt::RightButton, 5, 300);
  if (n == QLatin1String("frmConcent")) ClickSketch(main, Qt::LeftButton, 5, 300);
  if (n == QLatin1String("frmStress")) {
    if (!main.session().solution) {
      SimplySupportedUniform(main.session().model);
      DoubleClick(main.Results(0), 3000, 300);
    }
    ClickSketch(main, Qt::LeftButton, 5, 800);
  }
  if (n == QLatin1String("frmInput")) {
    DoubleClick(main.findChild<QWidget*>(QStringLiteral("lblCont(0)")), 300, 100);
  }
  if (n == QLatin1String("frmInfluence")) {
    if (!main.session().solution) {
      SimplySupportedUniform(main.session().model);
      DoubleClick(main.Results(0), 3000, 300);
    }
    const QPoint p = main.Results(2)->mapTo(&main, At(200.0f * 5 + 100, 600));
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, Qt::NoModifier, p);
  }
  if (n == QLatin1String("frmUnits")) main.OpenToolWindow(ToolWindow::kUnits);
  QWidget* w = OpenTopLevel(name);
  if (w && !QTest::qWaitForWindowExposed(w)) qWarning("%s not exposed", name);
  return w;
}

// The part of a text that shows: blanks at the end of left-aligned text draw
// nothing.
QString Visible(const QString& text) {
  QString t = text;
  while (t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0x3000))) t.chop(1);
  return t;
}

// Each text control whose text does not fit, and why: a label's ink must lie
// inside the label (a pixel clear of its box, if it has one), an option's or a
// button's text and indicator inside the control; and no control made later,
// which lies above it, may cover the ink.
QStringList Misfits(QWidget* window) {
  QStringList out;
  auto name = [&](QWidget* w, const QString& text) {
    return QStringLiteral("%1 %2 \"%3\"").arg(window->objectName(), w->objectName(), text);
  };
  auto covered = [&](QWidget* w, const QString& text, QRect ink) {
    const QList<QObject*> siblings = w->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* other = qobject_cast<QWidget*>(siblings[i]);
      if (!other || !other->isVisible() || other->isWindow()) continue;
      if (other->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // drawn frames
      if (other->geometry().intersects(ink)) {
        out << name(w, text) + QStringLiteral(": covered by ") + other->objectName();
      }
    }
  };
  // A control made later than a framed one lies above it and must not cover
  // its border.
  for (QFrame* f : window->findChildren<QFrame*>()) {
    if (!f->isVisible() || f->frameWidth() == 0 || f->isWindow()) continue;
    const QList<QObject*> siblings = f->parentWidget()->children();
    const QRect inside = f->geometry().adjusted(f->frameWidth(), f->frameWidth(), -f->frameWidth(),
                                                -f->frameWidth());
    for (qsizetype i = siblings.indexOf(f) + 1; i < siblings.size(); ++i) {
      auto* other = qobject_cast<QWidget*>(siblings[i]);
      if (!other || !other->isVisible() || other->isWindow()) continue;
      const QRect g = other->geometry();
      if (g.intersects(f->geometry()) && !inside.contains(g)) {
        out << QStringLiteral("%1 %2 covers the border of %3")
                   .arg(window->objectName(), other->objectName(), f->objectName());
      }
    }
  }
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisible() || l->text().isEmpty()) continue;
    const QFontMetricsF fm(l->font());
    if (l->wordWrap()) {
      // A label of several lines: its lines, broken at blanks, fit its height.
      const QRectF need = fm.boundingRect(QRectF(l->contentsRect()),
                                          int(l->alignment()) | Qt::TextWordWrap, l->text());
      if (need.height() > l->contentsRect().height() || need.width() > l->contentsRect().width()) {
        out << name(l, l->text()) + QStringLiteral(": needs %1x%2, has %3x%4")
                                        .arg(need.width())
                                        .arg(need.height())
                                        .arg(l->contentsRect().width())
                                        .arg(l->contentsRect().height());
      }
      continue;
    }
    // A boxed label keeps its ink a pixel clear of the box; elsewhere the ink
    // may reach the edge, and the outline of a glyph may stand out of its
    // metrics by up to a pixel, which the label's own edge still holds.
    const bool boxed = l->frameWidth() > 0;
    const double pad = boxed ? 1 : -1;
    const double slack = boxed ? 0.0 : 0.5;
    QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->indent() > 0 && (l->alignment() & Qt::AlignLeft)) box.setLeft(box.left() + l->indent());
    if (l->indent() > 0 && (l->alignment() & Qt::AlignRight))
      box.setRight(box.right() - l->indent());
    // Laid out as the label lays it out: the line, aligned in the box.
    const QSize line_size(qCeil(fm.horizontalAdvance(l->text())), qCeil(fm.height()));
    const QRect line = QStyle::alignedRect(l->layoutDirection(), l->alignment(), line_size, box);
    QRectF ink = fm.tightBoundingRect(l->text()).translated(line.left(), line.top() + fm.ascent());
    // A label that wraps its text: the lines as laid out in the box's width.
    if (l->wordWrap()) {
      ink = fm.boundingRect(QRectF(box), static_cast<int>(l->alignment()) | Qt::TextWordWrap,
                            l->text());
    }
    const QRectF room = boxed
                            ? QRectF(box).adjusted(pad, pad, -pad, -pad)
                            : QRectF(QRect(QPoint(0, 0), l->size())).adjusted(pad, pad, -pad, -pad);
    if (ink.left() < room.left() - slack || ink.top() < room.top() - slack ||
        ink.right() > room.right() + slack || ink.bottom() > room.bottom() + slack) {
      out << name(l, l->text()) + QStringLiteral(": ink %1,%2 to %3,%4 outside %5x%6")
                                      .arg(ink.left())
                                      .arg(ink.top())
                                      .arg(ink.right())
                                      .arg(ink.bottom())
                                      .arg(box.width())
                                      .arg(box.height());
    }
    covered(l, l->text(), ink.toAlignedRect().translated(l->pos()));
  }
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!b->isVisible() || b->text().isEmpty()) continue;
    const QFontMetrics fm(b->font());
    QStyle* st = b->style();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
    QSize need(fm.horizontalAdvance(Visible(b->text())), fm.height());
    if (radio || check) {
      const int ind = st->pixelMetric(
          radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b);
      const int gap = st->pixelMetric(
          radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
      need.rwidth() += ind + gap;
      covered(b, b->text(), QRect(b->pos(), need));
    } else {
      const int frame = st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
      need += QSize(2 * frame + 2, 2 * frame);
    }
    if (need.width() > b->width() || need.height() > b->height()) {
      out << name(b, b->text()) + QStringLiteral(": needs %1x%2, has %3x%4")
                                      .arg(need.width())
                                      .arg(need.height())
                                      .arg(b->width())
                                      .arg(b->height());
    }
  }
  return out;
}

}  // namespace

class WindowsAndText : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  void everyCaptionFits_data() {
    QTest::addColumn<int>("lang");
    QTest::newRow("Japanese") << 0;
    QTest::newRow("English") << 1;
  }
  void everyCaptionFits() {
    QFETCH(int, lang);
    AppDir dir;
    auto main = Program(dir, lang);
    QStringList misfits = Misfits(main.get());
    for (const char* name : kToolWindows) {
      QWidget* w = OpenTool(*main, name);
      QVERIFY2(w, name);
      misfits << Misfits(w);
      w->close();
      Flush();
    }
    // The results window and the splash.
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblCont(1)")), 300, 100);
    QVERIFY(main->ResultsWindow());
    misfits << Misfits(main->ResultsWindow());
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblTitle(0)")), 100, 100);
    QVERIFY(main->LogoWindow());
    misfits << Misfits(main->LogoWindow());
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
  }

  // The stress scale's labels stand wholly in the strip: at range 200 the
  // last label by the right end keeps its last digit, the first its sign.
  void stressScaleLabelsStayInTheStrip() {
    AppDir dir;
    auto main = Program(dir, 1);
    auto* stress = qobject_cast<FrmStress*>(OpenTool(*main, "frmStress"));
    QVERIFY(stress);
    stress->RangeScroll()->setValue(200);
    const QImage strip = stress->ScalePicture()->Image();
    int left = strip.width(), right = -1;
    for (int y = 0; y < strip.height(); ++y) {
      for (int x = 0; x < strip.width(); ++x) {
        if (qGray(strip.pixel(x, y)) < 128 && y > qt::Px(60)) {  // text, not the ticks
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    QVERIFY(right >= 0);
    QVERIFY2(right <= strip.width() - 2, qPrintable(QString::number(right)));
    QVERIFY2(left >= 1, qPrintable(QString::number(left)));
    // The last label reads whole: its ink is as wide as its text.
    const QFontMetrics fm(stress->ScalePicture()->font());
    const StressTick last = StressScaleTicks(stress->StressRange()).back();
    const int from = qt::Px(last.left);
    QVERIFY2(right - from >= fm.horizontalAdvance(Q(last.text)) - 3,
             qPrintable(QStringLiteral("%1 from %2").arg(right).arg(from)));
    stress->close();
    Flush();
  }

  // Escape closes each tool window (a node box holding the focus too) and the
  // results window, and gives the main window back.
  void escapeClosesEveryToolWindow() {
    AppDir dir;
    auto main = Program(dir, 1);
    for (const char* name : kToolWindows) {
      QWidget* w = OpenTool(*main, name);
      QVERIFY2(w, name);
      QVERIFY(!main->isEnabled());
      QVERIFY(Activate(w));
      if (auto* box = w->findChild<QLineEdit*>()) box->setFocus();
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                      Qt::Key_Escape);
      Flush();
      QVERIFY2(!OpenTopLevel(name), name);
      QVERIFY2(main->isEnabled(), name);
    }
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblCont(1)")), 300, 100);
    QPointer<FrmResults> results = main->ResultsWindow();
    QVERIFY(results);
    QVERIFY(Activate(results));
    QTest::keyClick(results, Qt::Key_Escape);
    Flush();
    QVERIFY(!results);
    QVERIFY(!main->session().ResultsOpen);
  }

  // With the main window at the bottom right of the screen, every tool window
  // and the results window open wholly on that screen.
  void windowsOpenOnTheMainWindowsScreen() {
    AppDir dir;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Place the main window so that it ends 20 pixels inside the screen's corner.
    const float twips_per_px = 1 / static_cast<float>(qt::PixelsPerTwip());
    const float top = (area.bottom() - 20 - 375) * twips_per_px;
    const float left = (area.right() - 20 - 677) * twips_per_px;
    auto main = Program(dir, 1, top, left);
    QVERIFY(area.contains(main->frameGeometry()));
    for (const char* name : kToolWindows) {
      QWidget* w = OpenTool(*main, name);
      QVERIFY2(w, name);
      QVERIFY2(area.contains(w->frameGeometry()), name);
      w->close();
      Flush();
    }
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblCont(1)")), 300, 100);
    QVERIFY(main->ResultsWindow());
    QVERIFY(area.contains(main->ResultsWindow()->frameGeometry()));
    // Above the main window, since there is no room below: the message line is in view.
    QWidget* messages = main->findChild<QWidget*>(QStringLiteral("txtMessages"));
    const QRect line(messages->mapToGlobal(QPoint(0, 0)), messages->size());
    QVERIFY(!main->ResultsWindow()->frameGeometry().intersects(line));
  }

  // A long message shows its beginning; its hint shows the whole of it.
  void longMessageShowsItsStartAndTheWholeAsHint() {
    AppDir dir;
    auto main = Program(dir, 1);
    BeamModel& m = main->session().model;
    m.Bcond(1) = m.Bcond(65) = 1;
    for (int n : {5, 10, 15, 20, 25}) m.Hinge(n) = 1;
    DoubleClick(main->Results(0), 3000, 300);
    auto* line = main->findChild<QLineEdit*>(QStringLiteral("txtMessages"));
    const QString text = line->text();
    QVERIFY(text.startsWith(QStringLiteral("  Cannot Solve!")));
    QVERIFY(QFontMetrics(line->font()).horizontalAdvance(text) > line->width());
    QCOMPARE(line->cursorPosition(), 0);
    QCOMPARE(line->toolTip(), text);
    // The pointer over the message line leaves it in place and shows the hint.
    QVERIFY(Activate(main.get()));
    QTest::mouseMove(main->windowHandle(), line->mapTo(main.get(), line->rect().center()));
    QTRY_COMPARE(QToolTip::text(), text);
    QCOMPARE(line->text(), text);
  }

  // A failed analysis whose message the line cannot show whole: below the
  // classic area, the whole message, wrapped, without pointing; it stays while
  // the pointer gives other hints, and goes with the next change of the model.
  void failureReadableWhole() {
    AppDir dir;
    auto main = Program(dir, 1);
    auto* panel = main->findChild<QLabel*>(QStringLiteral("lblFailure"));
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    const int height = main->height();
    DoubleClick(main->Results(0), 3000, 300);  // nothing is held
    const QString text = main->MessageText().trimmed();
    QCOMPARE(text,
             QStringLiteral(
                 "The beam needs a support: hold a deflection or a rotation, or add a spring."));
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->text(), text);
    QVERIFY(panel->wordWrap());
    // All of it in view: below the classic area, as wide, the window taller.
    QCOMPARE(panel->geometry().top(), main->ClassicArea()->geometry().bottom() + 1);
    QCOMPARE(panel->width(), main->ClassicArea()->width());
    QTRY_COMPARE(main->height(), height + panel->height());
    QVERIFY(panel->heightForWidth(panel->width()) <= panel->height());
    Move(main->Results(1), 3000, 300);
    QVERIFY(main->MessageText() != Q(main->session().Msg(kMsgNoSupport)));
    QVERIFY(panel->isVisible());

    BeamModel& m = main->session().model;
    m.Bcond(1) = m.Bcond(65) = 1;
    main->ModelChanged();
    QVERIFY(!panel->isVisible());
    // A short failure fits the line and needs no more.
    for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 1e-30;
    main->ModelChanged();
    DoubleClick(main->Results(0), 3000, 300);
    QCOMPARE(main->MessageText(), Q(main->session().Msg(kMsgAnalysisFailed)));
    QVERIFY(!panel->isVisible());
  }

  // After an edit, a load or a clear, diagrams of the model before turn grey
  // and the message line says so until the next analysis.
  void diagramsOfAnotherModelTurnGrey() {
    AppDir dir;
    auto main = Program(dir, 1);
    SimplySupportedUniform(main->session().model);
    DoubleClick(main->Results(0), 3000, 300);
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblCont(1)")), 300, 100);
    DoubleClick(main->Results(0), 3000, 300);
    QVERIFY(main->ResultsWindow());
    const QString old = Q(main->session().Msg(kMsgDiagramsOutOfDate));
    // The midspan moment, drawn black on the moment area.
    QCOMPARE(main->Results(2)->ShownAt(3440, 1100), Colour{0x000000});

    // An edit: a load at node 9, set in the force window by clicks.
    QWidget* c = OpenTool(*main, "frmConcent");
    QVERIFY(c);
    auto* shear = c->findChild<QLineEdit*>(QStringLiteral("txtCload(0)"));
    shear->setFocus();
    QTest::keyClick(shear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(shear, QStringLiteral("3"));
    QTest::keyClick(shear, Qt::Key_Return);
    QCOMPARE(main->MessageText(), old);
    c->close();
    Flush();
    for (int i = 0; i < 3; ++i) QVERIFY(main->Results(i)->IsFaded());
    QVERIFY(main->ResultsWindow()->OutOfDate());
    const Colour grey = main->Results(2)->ShownAt(3440, 1100);
    QVERIFY(grey != Colour{0x000000});
    QCOMPARE(grey & 0xFF, (grey >> 8) & 0xFF);  // a grey
    Move(main->findChild<QWidget*>(QStringLiteral("pctResults(1)")), 3000, 300);
    QCOMPARE(main->MessageText(), old);

    // The next analysis draws the new model in colour again.
    DoubleClick(main->Results(0), 3000, 300);
    for (int i = 0; i < 3; ++i) QVERIFY(!main->Results(i)->IsFaded());
    QVERIFY(!main->ResultsWindow()->OutOfDate());

    // A setup file loaded through the chooser.
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "two_span.gdo",
                               dir.File("two.gdo"));
    auto* chooser = qobject_cast<FrmInput*>(OpenTool(*main, "frmInput"));
    QVERIFY(chooser);
    QVERIFY(chooser->Files()->Select(QStringLiteral("two.gdo")));
    QVERIFY(chooser->LoadSetup());
    // The edited model is not saved: the chooser asks first.
    Answer("msgUnsaved", "cmdDiscard");
    Flush();
    for (int i = 0; i < 3; ++i) QVERIFY(main->Results(i)->IsFaded());
    QCOMPARE(main->MessageText(), old);

    // A clear erases the diagrams: nothing is left to grey.
    QTest::mouseClick(main->findChild<QWidget*>(QStringLiteral("lblCont(0)")), Qt::RightButton);
    for (int i = 0; i < 3; ++i) {
      QVERIFY(!main->Results(i)->HasDrawing());
      QVERIFY(!main->Results(i)->IsFaded());
    }
  }

  // A failed run, by real clicks, leaves no diagram of the run before in view:
  // a hinge set at midspan of a simply supported beam makes a mechanism.
  void failedRunLeavesNoOldDiagram() {
    AppDir dir;
    auto main = Program(dir, 1);
    SimplySupportedUniform(main->session().model);
    DoubleClick(main->findChild<QWidget*>(QStringLiteral("lblCont(1)")), 300, 100);
    DoubleClick(main->Results(1), 3000, 300);
    QVERIFY(main->Results(1)->HasDrawing());
    QVERIFY(!main->ResultsWindow()->Text().empty());

    ClickSketch(*main, Qt::LeftButton, 17, 500);
    QWidget* b = OpenTopLevel("frmBoundary");
    QVERIFY(b);
    QTest::mouseClick(b->findChild<QCheckBox*>(QStringLiteral("chkBoundary")), Qt::LeftButton,
                      Qt::NoModifier, QPoint(6, 6));
    QTest::mouseClick(b->findChild<QPushButton*>(QStringLiteral("cmdBset")), Qt::LeftButton);
    QCOMPARE(main->session().model.Hinge(17), 1);
    QVERIFY(Activate(b));
    QTest::keyClick(b, Qt::Key_Escape);
    Flush();

    DoubleClick(main->Results(1), 3000, 300);
    QCOMPARE(main->MessageText(),
             QStringLiteral("  Cannot Solve!  Need to check Geometrical BC's!  "
                            "Nodes 1 to 17 can turn about node 1 and nodes 17 "
                            "to 33 can turn about node 33."));
    QVERIFY(!main->Results(1)->HasDrawing());
    QVERIFY(!main->Results(2)->HasDrawing());
    QVERIFY(main->ResultsWindow()->Text().empty());
    for (int i = 0; i < 3; ++i) QVERIFY(!main->Results(i)->IsFaded());
    // The motion, dashed in red, reaches 300 twips below the axis at the hinge.
    bool red_low = false;
    for (float y = 640; y <= 700; y += 5)
      red_low = red_low || ColourNear(main->Results(0), 3440, y, 0x0000FF);
    QVERIFY(red_low);
    // A click below the beam does not open the stress window on old results.
    ClickSketch(*main, Qt::LeftButton, 9, 800);
    QVERIFY(!OpenTopLevel("frmStress"));
  }
};

QTEST_MAIN(WindowsAndText)
#include "tst_windows_and_text.moc"
