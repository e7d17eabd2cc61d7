// The editing windows as a user meets them: where each opens, its captions
// and fonts in both languages, and a whole model built by clicks and typing
// alone, analysed by a double-click and saved byte for byte as the example.
#include <QDir>

#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

QByteArray ReadExample(const char* name) {
  QFile f(QString::fromLatin1(GIRDO_EXAMPLES) + QLatin1Char('/') + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The first line where two files differ, for a readable failure.
QString FirstDifference(const QByteArray& got, const QByteArray& want) {
  const QList<QByteArray> a = got.split('\n'), b = want.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = i < a.size() ? a[i] : QByteArray("<end>");
    const QByteArray y = i < b.size() ? b[i] : QByteArray("<end>");
    if (x != y) {
      return QStringLiteral("line %1: got '%2' want '%3'")
          .arg(i + 1)
          .arg(QString::fromLatin1(x), QString::fromLatin1(y));
    }
  }
  return {};
}

}  // namespace

class EditingStory : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Each window opens from its click at its place beside the main window, with
  // its captions and fonts by language.
  void placesAndCaptions_data() {
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("button");  // 1 left, 2 right
    QTest::addColumn<float>("y");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QPoint>("offset");    // left, top from the main window, twips
    QTest::addColumn<QString>("control");  // "" the window's caption
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("points");
    const QString sans = QStringLiteral("MS Sans Serif"), gothic = QStringLiteral("ＭＳ ゴシック");
    const QPoint boundary(400, 2000), element(3400, 2000), distrib(3600, 2500), concent(600, 2500);
    QTest::newRow("boundary en") << 1 << 1 << kOnBeam << QStringLiteral("frmBoundary") << boundary
                                 << QString() << QStringLiteral("Geometrical BC") << sans << 9.75;
    QTest::newRow("boundary en label")
        << 1 << 1 << kOnBeam << QStringLiteral("frmBoundary") << boundary
        << QStringLiteral("lblBoundary") << QStringLiteral("Node No.:  ") << sans << 9.75;
    QTest::newRow("boundary ja") << 0 << 1 << kOnBeam << QStringLiteral("frmBoundary") << boundary
                                 << QString() << QStringLiteral("変位境界条件の設定") << sans
                                 << 9.75;
    QTest::newRow("boundary ja set")
        << 0 << 1 << kOnBeam << QStringLiteral("frmBoundary") << boundary
        << QStringLiteral("cmdBset") << QStringLiteral("セット") << gothic << 8.0;
    QTest::newRow("boundary ja spring") << 0 << 1 << kOnBeam << QStringLiteral("frmBoundary")
                                        << boundary << QStringLiteral("optBoundary(3)")
                                        << QStringLiteral("バネ支持　kL^3/EI: ") << gothic << 9.0;
    QTest::newRow("boundary ja hinge")
        << 0 << 1 << kOnBeam << QStringLiteral("frmBoundary") << boundary
        << QStringLiteral("chkBoundary") << QStringLiteral("ヒンジの挿入") << gothic << 9.0;
    QTest::newRow("element en") << 1 << 2 << kOnBeam << QStringLiteral("frmElement") << element
                                << QString() << QStringLiteral("Element Bending Rigidity") << sans
                                << 9.75;
    QTest::newRow("element en hint")
        << 1 << 2 << kOnBeam << QStringLiteral("frmElement") << element
        << QStringLiteral("lblNname(4)") << QStringLiteral("Hit `Enter' to Set") << sans << 9.75;
    QTest::newRow("element ja ratio")
        << 0 << 2 << kOnBeam << QStringLiteral("frmElement") << element
        << QStringLiteral("lblNname(2)") << QStringLiteral("曲げ剛性の比：") << gothic << 9.0;
    QTest::newRow("distrib en end")
        << 1 << 2 << kAboveBeam << QStringLiteral("frmDistrib") << distrib
        << QStringLiteral("lblDname(1)") << QStringLiteral("Right Node No: ") << sans << 9.75;
    QTest::newRow("distrib ja") << 0 << 2 << kAboveBeam << QStringLiteral("frmDistrib") << distrib
                                << QString() << QStringLiteral("分布外力の設定") << sans << 9.75;
    QTest::newRow("concent en") << 1 << 1 << kAboveBeam << QStringLiteral("frmConcent") << concent
                                << QString() << QStringLiteral("Concentrated Forces") << sans
                                << 9.75;
    QTest::newRow("concent en shear")
        << 1 << 1 << kAboveBeam << QStringLiteral("frmConcent") << concent
        << QStringLiteral("lblDname(0)") << QStringLiteral(" S = Shear, L = Elmnt Length") << sans
        << 9.75;
    QTest::newRow("concent ja set")
        << 0 << 1 << kAboveBeam << QStringLiteral("frmConcent") << concent
        << QStringLiteral("cmdConcent") << QStringLiteral("セット") << gothic << 8.0;
  }
  void placesAndCaptions() {
    QFETCH(int, lang);
    QFETCH(int, button);
    QFETCH(float, y);
    QFETCH(QString, window);
    QFETCH(QPoint, offset);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QString, font);
    QFETCH(double, points);
    AppDir dir;
    auto main = OpenEditing(dir, lang);
    const QByteArray name = window.toLatin1();
    QWidget* w =
        OpenByClick(*main, button == 1 ? Qt::LeftButton : Qt::RightButton, 12, y, name.constData());
    QVERIFY(w);
    // Offsets from the classic area, below the menu bar.
    QCOMPARE(w->pos(), qt::PxPoint(main->LeftTw() + static_cast<float>(offset.x()),
                                   main->TopTw() + static_cast<float>(offset.y())) +
                           main->ClassicArea()->pos());
    QWidget* c = control.isEmpty() ? w : Control(w, control.toLatin1().constData());
    QVERIFY(c);
    QCOMPARE(control.isEmpty() ? w->windowTitle() : c->property("text").toString(), caption);
    QCOMPARE(c->font().family(), font);
    QCOMPARE(c->font().pointSizeF(), points);

    // A picture of each window for a look by eye, on request.
    const QByteArray shots = qgetenv("GIRDO_EDITING_SHOTS");
    if (!shots.isEmpty() && control.isEmpty()) {
      w->grab().save(QString::fromLocal8Bit(shots) + QLatin1Char('/') + window +
                     (lang != 0 ? QStringLiteral("-en.png") : QStringLiteral("-ja.png")));
    }
  }

  // The two-span continuous beam of the examples, built by clicks and typing:
  // deflection held at nodes 1, 17 and 33, load 1 on every element, rigidity 2
  // on elements 17 to 32, a shear of 10 at node 9. A double-click on a result
  // area analyses it and saves Girdo.gdo, byte for byte the example file.
  void twoSpanByHand() {
    AppDir dir;
    auto main = OpenEditing(dir);
    const BeamModel& m = main->session().model;

    QWidget* b = OpenByClick(*main, Qt::LeftButton, 1, kOnBeam, "frmBoundary");
    QVERIFY(b);
    // A pin at nodes 1, 17 and 33: each node is typed, then its support chosen.
    for (const char* node : {"1", "17", "33"}) {
      Type(Control<QLineEdit>(b, "txtBnode"), QString::fromLatin1(node));
      Enter(Control<QLineEdit>(b, "txtBnode"));
      ClickButton(Control<QRadioButton>(b, "optBoundary(0)"));
      ClickButton(Control<QPushButton>(b, "cmdBset"));
    }
    CloseWindow(b);

    QWidget* d = OpenByClick(*main, Qt::RightButton, 1, kAboveBeam, "frmDistrib");
    QVERIFY(d);
    Type(Control<QLineEdit>(d, "txtDbnode(1)"), QStringLiteral("33"));
    Enter(Control<QLineEdit>(d, "txtDbnode(1)"));
    Type(Control<QLineEdit>(d, "txtDstiff"), QStringLiteral("1"));
    Enter(Control<QLineEdit>(d, "txtDstiff"));
    CloseWindow(d);

    QWidget* e = OpenByClick(*main, Qt::RightButton, 17, kOnBeam, "frmElement");
    QVERIFY(e);
    QCOMPARE(m.Brange(1), 25);
    for (int i = 0; i < 8; ++i) ScrollUp(Control<QScrollBar>(e, "vscBnode(1)"));
    QCOMPARE(m.Brange(1), 33);
    Type(Control<QLineEdit>(e, "txtBstiff"), QStringLiteral("2"));
    Enter(Control<QLineEdit>(e, "txtBstiff"));
    CloseWindow(e);

    QWidget* c = OpenByClick(*main, Qt::LeftButton, 9, kAboveBeam, "frmConcent");
    QVERIFY(c);
    Type(Control<QLineEdit>(c, "txtCload(0)"), QStringLiteral("10"));
    Enter(Control<QLineEdit>(c, "txtCload(0)"));
    // No analysis starts while a tool window is open.
    qt::PictureBox* area = main->Results(1);
    const QPoint in_area = area->mapTo(main.get(), qt::PxPoint(3000, 600));
    QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, in_area);
    QVERIFY(!main->session().solution);
    QVERIFY(dir.Read("Girdo.gdo").isEmpty());
    CloseWindow(c);
    QVERIFY(main->isEnabled());

    // The sketch: supports, the load strip, the rigidity strip, the shear.
    const qt::PictureBox* s = main->Element();
    for (int n : {1, 17, 33}) QVERIFY(ColourNear(s, NodeX(n), 620, kBlack));
    QVERIFY(!ColourNear(s, NodeX(9), 620, kBlack));
    for (int e2 : {1, 16, 32}) QVERIFY(ColourNear(s, NodeX(e2) + 100, 300, kMagenta));
    QVERIFY(ColourNear(s, NodeX(17) + 100, 885, kGreen));
    QVERIFY(!ColourNear(s, NodeX(16) + 100, 885, kGreen));
    QVERIFY(ColourNear(s, NodeX(16) + 100, 830, kGreen));
    QVERIFY(ColourNear(s, NodeX(9), 100, kBlack));
    for (int n = 1; n <= kNodes; ++n) QCOMPARE(MarkerAt(*main, n), kCyan);

    QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, in_area);
    QVERIFY(main->session().solution);
    const QByteArray saved = dir.Read("Girdo.gdo");
    const QByteArray example = ReadExample("two_span.gdo");
    QVERIFY(!example.isEmpty());
    QVERIFY2(saved == example, qPrintable(FirstDifference(saved, example)));
  }
};

QTEST_MAIN(EditingStory)
#include "tst_editing_story.moc"
