// The classic event rules of the control wrappers and the picture box.
#include <QSignalSpy>

#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::qt;

// Drives the control wrappers and the picture box directly, each on a bare form without the main
// window. Signal spies count the notifications that follow a value set by code, a key or the
// mouse, which pins down the repeat rule: text, scroll bar and check box stay silent when the
// value is unchanged, while an option raises its click again. Tests that send keys or mouse events
// first show the form and wait until it is exposed; the others only set values. The picture box is
// checked by reading colours back at twip positions.
class Controls : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the tests. The font test at the end depends on these substitutes to turn the
  // classic names into installed faces.
  void initTestCase() { InstallFontSubstitutes(); }

  // The count goes 1 for the first "1.5", stays 1 for the repeat, becomes 2 when the text is
  // emptied and 3 when "7" is typed.
  void textChangesOnlyWhenDifferent() {
    QWidget form;
    ClassicText text(&form, QStringLiteral("txtValue"));
    QSignalSpy changed(&text, &ClassicText::Changed);
    text.SetText(QStringLiteral("1.5"));
    text.SetText(QStringLiteral("1.5"));
    QCOMPARE(changed.count(), 1);
    text.SetText(QString());
    QCOMPARE(changed.count(), 2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Attached only now, so that it counts just the two keystrokes below.
    QSignalSpy keys(&text, &ClassicText::KeyDown);
    text.setFocus();
    QTest::keyClicks(&text, QStringLiteral("7"));
    QTest::keyClick(&text, Qt::Key_Return);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(keys.count(), 2);
    // Return arrives as the classic key code 13, not as the value of Qt::Key_Return. It raises
    // KeyDown but leaves the text, and so the change count, alone.
    QCOMPARE(keys.at(1).at(0).toInt(), 13);
  }

  void scrollChangesOnlyWhenDifferent() {
    QWidget form;
    ClassicScroll bar(Qt::Horizontal, &form, QStringLiteral("hscNode"));
    bar.setRange(1, 33);
    // Attached after setRange, so a change caused by setting the range is not counted.
    QSignalSpy changed(&bar, &ClassicScroll::Changed);
    bar.SetValue(5);
    bar.SetValue(5);
    bar.SetValue(99);  // clamped to 33
    // The two changes are the move to 5 and the move to 33. The request for 99 signals once, with
    // the value already clamped.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(bar.Value(), 33);
  }

  void optionsFormOneGroupThatMayBeEmpty() {
    QWidget form;
    OptionGroup group(&form);
    ClassicOption a(&form, QStringLiteral("optBoundary(0)"), &group);
    ClassicOption b(&form, QStringLiteral("optBoundary(1)"), &group);
    b.move(0, 40);
    QSignalSpy click_a(&a, &ClassicOption::Click);
    QSignalSpy click_b(&b, &ClassicOption::Click);
    // No option is preselected: the group has to allow the state in which nothing is chosen yet.
    QVERIFY(!group.Selected());
    a.SetValue(true);
    QCOMPARE(click_a.count(), 1);
    QCOMPARE(group.Selected(), &a);
    a.SetValue(true);  // selecting it again raises its click again
    QCOMPARE(click_a.count(), 2);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b.height() / 2));
    QCOMPARE(click_b.count(), 1);
    QVERIFY(b.Value() && !a.Value());
    QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b.height() / 2));
    QVERIFY(b.Value());  // a click never clears an option
    // Only code can empty the group again. Clearing b selects no other option in its place.
    b.SetValue(false);
    QVERIFY(!group.Selected());
  }

  // Click follows a change of value, whether it comes from code or not: 0 to 1 counts, 1 to 1 does
  // not, 1 to 0 counts. Disabling the box blocks neither the value nor the signal.
  void checkBoxClickOnSettingAndKeepsMarkWhenDisabled() {
    QWidget form;
    ClassicCheck check(&form, QStringLiteral("chkBoundary"));
    QSignalSpy click(&check, &ClassicCheck::Click);
    check.SetValue(1);
    QCOMPARE(click.count(), 1);
    QCOMPARE(check.Value(), 1);
    check.SetValue(1);
    QCOMPARE(click.count(), 1);
    check.setEnabled(false);
    QCOMPARE(check.Value(), 1);
    QVERIFY(check.isChecked());
    check.SetValue(0);
    QCOMPARE(click.count(), 2);
  }

  // The box has two layers. DrawingAt reads what the drawing calls painted, ShownAt what is seen
  // with the line and shape items on top, and Clear wipes only the first layer.
  void pictureBoxKeepsDrawingAndControls() {
    QWidget form;
    PictureBox box(&form, QStringLiteral("pctTest"), 0, 0, 1500, 1500, 0xC0FFFF);
    LineItem* line = box.AddLine(QStringLiteral("lnTest"), {0, 750}, {1500, 750}, 0xFF0000, 2);
    // Left 600, top 100 and diameter 300 put the centre at (750, 250), the point read back below.
    ShapeItem* dot = box.AddCircle(QStringLiteral("crcTest(0)"), 600, 100, 300, 0xFFFF00);
    box.FilledBox({0, 0}, {300, 300}, 0x0000FF);
    QCOMPARE(box.DrawingAt(150, 150), Colour{0x0000FF});
    box.Line({0, 1200}, {1500, 1200});
    // A line leaves the current point at its end.
    QCOMPARE(box.CurrentPoint(), (PointF{1500, 1200}));
    QCOMPARE(box.DrawingAt(750, 1200), Colour{0x000000});
    QCOMPARE(box.ShownAt(750, 750), Colour{0xFF0000});
    QCOMPARE(box.ShownAt(750, 250), Colour{0xFFFF00});
    dot->SetColours(0x0000FF, 0x0000FF);
    QCOMPARE(box.ShownAt(750, 250), Colour{0x0000FF});
    box.Clear();
    QVERIFY(!box.HasDrawing());
    QCOMPARE(box.ShownAt(750, 750), Colour{0xFF0000});
    line->SetVisible(false);
    // With the drawing cleared and the line item hidden, nothing covers the back colour.
    QCOMPARE(box.ShownAt(750, 750), Colour{0xC0FFFF});
    // An arc from 1.57 to 4.71 radians is the left half of the circle.
    box.Arc({750, 750}, 450, 1.57, 4.71);
    // The arc's leftmost point is 750 - 450 = 300. The opposite point, 750 + 450 = 1200, must stay
    // unpainted.
    QCOMPARE(box.DrawingAt(300, 750), Colour{0x000000});
    QCOMPARE(box.DrawingAt(1200, 750), Colour{0xC0FFFF});
    // Twips to pixels at 1440 twips per logical inch.
    QCOMPARE(box.size(), QSize(Px(1500), Px(1500)));
    QCOMPARE(Px(1440), qRound(PixelsPerTwip() * 1440));
  }

  void mouseEventsInTwips() {
    QWidget form;
    form.resize(300, 300);
    PictureBox box(&form, QStringLiteral("pctTest"), 0, 0, 3000, 3000, 0xFFFFFF);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy down(box.Events(), &ControlEvents::MouseDown);
    QSignalSpy dbl(box.Events(), &ControlEvents::DblClick);
    QSignalSpy click(box.Events(), &ControlEvents::Click);
    QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(down.count(), 1);
    // The signal carries the button, then x and y. The right button is 2, and pixel positions are
    // converted to twips.
    QCOMPARE(down.at(0).at(0).toInt(), 2);
    QCOMPARE(down.at(0).at(1).toFloat(), Tw(20));
    QCOMPARE(down.at(0).at(2).toFloat(), Tw(10));
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    // A right press and release raises MouseDown but no Click.
    QCOMPARE(click.count(), 0);
    QTest::mouseDClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    QCOMPARE(dbl.count(), 1);
    // The simulated double-click contains a complete first click, which gives the one Click. The
    // release that ends it adds no second.
    QCOMPARE(click.count(), 1);
  }

  void classicFontNamesFindFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::newRow("sans") << kSansFont << QStringLiteral("DejaVu Sans");
    QTest::newRow("gothic") << kGothicFont << QStringLiteral("IPAGothic");
    QTest::newRow("fixed") << kFixedFont << QStringLiteral("DejaVu Sans Mono");
  }
  void classicFontNamesFindFaces() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFont f(name);
    f.setPointSizeF(9);
    // QFontInfo reports the face really matched, whereas QFont would only repeat the requested
    // name. The three faces must therefore be installed where the test runs.
    QCOMPARE(QFontInfo(f).family(), face);
  }
};

// Supplies main with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(Controls)
#include "tst_controls.moc"
