// The language switch and the hints that mouse moves put into the message line.
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

// Opens the main window on a fresh data folder and reads the message line after clicks and mouse
// moves. Without a Girdo.ini the window starts in Japanese, because initTestCase sets up a
// Japanese user; the tests that write the ini file start in English. Expected texts are either
// spelled out, which pins the wording, or taken from the session's message table, which only
// checks that the right entry is shown. A hint stays until another move replaces it, so the order
// of moves matters within each test.
class LanguageHints : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qt::InstallFontSubstitutes();
    JapaneseUser();
  }

  void languageLabelSwitchesBackAndForth() {
    AppDir dir;
    auto w = OpenMain(dir);
    QWidget* lang = Control(w.get(), "lblLanguage");
    // The full-width space at the front belongs to the message and is compared with it.
    const QString ja_version =
        QString::fromUtf8("　バグがあるかもしれません．責任は持てません．作者．Ver. 2.01.0003");
    QCOMPARE(w->MessageText(), ja_version);

    Click(lang, 120, 120);
    // Lang is 1 for English and 0 for Japanese. The label names the language that a click would
    // switch to, so it reads J while the window is in English.
    QCOMPARE(w->session().Lang, 1);
    QCOMPARE(Caption(w.get(), "lblLanguage"), QStringLiteral("J"));
    QCOMPARE(w->MessageText(), QStringLiteral("  No  guarantee!   Ver. 2.01.0003"));
    const char* const english[5] = {"Setup", "Dsplmnt", "Shear", "Moment", "Mssgs"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(Caption(w.get(), QStringLiteral("lblCont(%1)").arg(i).toLatin1().constData()),
               QString::fromLatin1(english[i]));
    }
    // The font has to change with the language, not only the captions.
    QCOMPARE(Control(w.get(), "lblCont(2)")->font().family(), qt::kSansFont);
    QCOMPARE(w->windowTitle(), QStringLiteral("Girdo"));

    Click(lang, 120, 120);
    QCOMPARE(w->session().Lang, 0);
    QCOMPARE(Caption(w.get(), "lblLanguage"), QStringLiteral("E"));
    QCOMPARE(w->MessageText(), ja_version);
    // The trailing full-width spaces are part of the captions, and the comparison fails without
    // them.
    const char* const japanese[5] = {"設定", "変位　", "Ｓ図　", "Ｍ図　", "メモ　"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(Caption(w.get(), QStringLiteral("lblCont(%1)").arg(i).toLatin1().constData()),
               QString::fromUtf8(japanese[i]));
    }
    QWidget* cont = Control(w.get(), "lblCont(2)");
    // This is the requested family name and does not show which face is drawn. The glyph check
    // below does that.
    QCOMPARE(cont->font().family(), qt::kGothicFont);
    QCOMPARE(cont->font().pointSizeF(), 9.0);
    // The Japanese caption is drawn with a face that has the glyphs.
    QVERIFY(QFontMetrics(cont->font()).inFont(QChar(0x5909)));  // 変
  }

  // Each row: the control, a twip position inside it, and the message shown
  // (-1: the empty line). Moves run in order, each after a move elsewhere.
  void hints_data() {
    // The msg column is an index into the session's message table.
    QTest::addColumn<QString>("control");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("msg");
    QTest::newRow("title frame") << QStringLiteral("fraGirdo") << 60.f << 60.f << 0;
    QTest::newRow("language label") << QStringLiteral("lblLanguage") << 120.f << 120.f << 6;
    QTest::newRow("moment label 0") << QStringLiteral("lblMomentpm(0)") << 120.f << 150.f << 7;
    QTest::newRow("moment label 1") << QStringLiteral("lblMomentpm(1)") << 120.f << 150.f << 7;
    QTest::newRow("setup label") << QStringLiteral("lblCont(0)") << 300.f << 120.f << 5;
    // The deflection and message labels share hint 51, while the setup label has its own.
    QTest::newRow("deflection label") << QStringLiteral("lblCont(1)") << 300.f << 120.f << 51;
    QTest::newRow("message label") << QStringLiteral("lblCont(4)") << 300.f << 120.f << 51;
    // The deflection area has hint 9 and the other two areas share hint 8.
    QTest::newRow("deflection area") << QStringLiteral("pctResults(0)") << 3000.f << 400.f << 9;
    QTest::newRow("shear area") << QStringLiteral("pctResults(1)") << 3000.f << 400.f << 8;
    QTest::newRow("moment area") << QStringLiteral("pctResults(2)") << 3000.f << 400.f << 8;
    // 560 twips lies inside pixel row 37 (555 to 570) at 15 twips a pixel.
    QTest::newRow("sketch on the 560 line") << QStringLiteral("pctElement") << 3000.f << 556.f << 2;
    // 571 twips falls in pixel row 38 (570 to 585), the first row that lies wholly below the 560
    // line, so the hint changes from 2 to 4.
    QTest::newRow("sketch just below") << QStringLiteral("pctElement") << 3000.f << 571.f << 4;
    QTest::newRow("sketch top") << QStringLiteral("pctElement") << 3000.f << 20.f << 2;
    QTest::newRow("sketch bottom") << QStringLiteral("pctElement") << 3000.f << 1000.f << 4;
    // The window's own name stands for places that no control covers, where the message line must
    // be emptied.
    QTest::newRow("bare window") << QStringLiteral("frmGirdo") << 2500.f << 1340.f << -1;
    QTest::newRow("bare window right") << QStringLiteral("frmGirdo") << 9950.f << 3000.f << -1;
  }
  void hints() {
    QFETCH(QString, control);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, msg);
    AppDir dir;
    // With this file the window comes up in English at a set place.
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    // findChild searches only below the window and would not find the window itself, so that name
    // is handled apart.
    QWidget* target =
        control == QStringLiteral("frmGirdo") ? w.get() : w->findChild<QWidget*>(control);
    QVERIFY(target);
    // From a place with a different hint, so that each move really writes.
    Move(Control(w.get(), msg == 9 ? "pctResults(1)" : "pctResults(0)"), 100, 100);
    Move(target, x, y);
    // Msg is read from the running session, so the text expected is in the language the window
    // uses.
    QCOMPARE(w->MessageText(), msg < 0 ? QString() : Q(w->session().Msg(msg)));
  }

  void movingFromSetupLabelToDeflectionLabel() {
    AppDir dir;
    auto w = OpenMain(dir);
    Move(Control(w.get(), "lblCont(0)"), 300, 120);
    QCOMPARE(w->MessageText(),
             QString::fromUtf8("　ダブルクリックで設定ファイル入力：右クリックでクリア"));
    // The pointer goes straight from one label to the other, with no move over the bare window
    // between them. The second hint must replace the first without the line being emptied in
    // between.
    Move(Control(w.get(), "lblCont(1)"), 300, 120);
    QCOMPARE(w->MessageText(), QString::fromUtf8(" ダブルクリックで数値結果窓の表示"));
  }

  // The contact text stays only until the next move over the bare window, which empties the line
  // as any such move does.
  void doubleClickOnBareWindowShowsContact() {
    AppDir dir;
    dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    DoubleClick(w.get(), 2500, 1340);
    QCOMPARE(w->MessageText(), QStringLiteral("  Any  reports  to `") +
                                   QString::fromLatin1(ContactAddress()) +
                                   QStringLiteral("',  please."));
    Move(w.get(), 2600, 1340);
    QCOMPARE(w->MessageText(), QString());
    // The pointer over the message line leaves it as it is, to be read (its
    // hint shows the whole text).
    Move(Control(w.get(), "lblCont(0)"), 300, 120);
    Move(Control(w.get(), "txtMessages"), 3000, 150);
    // Message 5 is the setup label's hint, still there after the move onto the message line.
    QCOMPARE(w->MessageText(), Q(w->session().Msg(5)));
  }
};

QTEST_MAIN(LanguageHints)
#include "tst_language_hints.moc"
