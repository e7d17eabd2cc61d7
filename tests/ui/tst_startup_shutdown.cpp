// Start-up from Girdo.ini and shutdown writing it back: saved values, missing
// and garbage files, special files, a place off every screen, a file that
// cannot be written.
#include <sys/stat.h>

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>

#include "shell/settings.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

class StartupShutdown : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qt::InstallFontSubstitutes();
    // Without settings the program speaks the user's language: Japanese here,
    // as designed, unless a test says otherwise.
    JapaneseUser();
  }

  void savedSettingsRestoredAndWrittenBack() {
    AppDir dir;
    const QByteArray ini(" 2000 \r\n 1000 \r\n 1 \r\n-1 \r\n");
    dir.Write("Girdo.ini", ini);
    auto w = OpenMain(dir);
    QCOMPARE(w->pos(), At(1000, 2000));
    QCOMPARE(w->TopTw(), 2000.0f);
    QCOMPARE(w->LeftTw(), 1000.0f);
    // The classic area keeps its designed size; the menu bar comes on top.
    QCOMPARE(w->ClassicArea()->size(), QSize(qt::Px(10155), qt::Px(5625)));
    QCOMPARE(w->width(), qt::Px(10155));
    QCOMPARE(w->height(), qt::Px(5625) + w->findChild<QMenuBar*>()->height());
    QCOMPARE(w->ClassicArea()->y(), w->findChild<QMenuBar*>()->height());
    QCOMPARE(w->session().Lang, 1);
    QCOMPARE(w->session().MomentSign, -1);
    QCOMPARE(Caption(w.get(), "lblLanguage"), QStringLiteral("J"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(0)"), QStringLiteral("+"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(1)"), QStringLiteral("-"));
    QCOMPARE(Caption(w.get(), "lblCont(0)"), QStringLiteral("Setup"));
    QCOMPARE(w->session().OutputDir, dir.Path());
    QCOMPARE(w->session().SetupDir, dir.Path());
    QVERIFY(!w->session().solution);
    QVERIFY(!w->session().ResultsOpen);
    // The program's own icon, however it was started.
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(48, 48)));
    QVERIFY(w->windowIcon().availableSizes().contains(QSize(256, 256)));
    QCOMPARE(w->windowIcon().pixmap(48).toImage(),
             QImage(QStringLiteral(GIRDO_DATA "/icons/girdo-48.png"))
                 .convertToFormat(w->windowIcon().pixmap(48).toImage().format()));
    // A window test writes nothing into the user's own configuration.
    QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                .startsWith(QDir::tempPath()));

    QSignalSpy shut(w.get(), &FrmGirdo::ShutDown);
    dir.Write("Girdo.ini", "");  // prove that closing writes it
    w->close();
    QCOMPARE(shut.count(), 1);
    QCOMPARE(dir.Read("Girdo.ini"), ini);
  }

  void movedWindowSavesItsNewPlace() {
    AppDir dir;
    dir.Write("Girdo.ini", " 2000 \r\n 1000 \r\n 0 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    w->move(At(1500, 3000));
    QTRY_COMPARE(w->pos(), At(1500, 3000));
    w->close();
    QCOMPARE(ReadSettings(dir.File("Girdo.ini")),
             (Settings{qt::Tw(At(1500, 3000).y()), qt::Tw(At(1500, 3000).x()), 0, 1}));
  }

  void unusableFileGivesDesignedStart_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("text") << QByteArray("top\r\nleft\r\n1\r\n1\r\n") << true;
    QTest::newRow("three numbers") << QByteArray(" 2000 \r\n 1000 \r\n 1 \r\n") << true;
    QTest::newRow("five numbers") << QByteArray(" 2000 \r\n 1000 \r\n 1 \r\n-1 \r\n 7 \r\n")
                                  << true;
    QTest::newRow("language out of range")
        << QByteArray(" 2000 \r\n 1000 \r\n 70000 \r\n 1 \r\n") << true;
    QTest::newRow("top beyond single")
        << QByteArray(" 1E+300 \r\n 1000 \r\n 1 \r\n 1 \r\n") << true;
    QTest::newRow("binary") << QByteArray("\x00\xff\x13\x10", 4) << true;
  }
  void unusableFileGivesDesignedStart() {
    QFETCH(QByteArray, content);
    QFETCH(bool, present);
    AppDir dir;
    if (present) dir.Write("Girdo.ini", content);
    auto w = OpenMain(dir);
    QCOMPARE(w->pos(), At(570, 1305));
    QCOMPARE(w->session().Lang, 0);
    QCOMPARE(w->session().MomentSign, 1);
    QCOMPARE(Caption(w.get(), "lblLanguage"), QStringLiteral("E"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(0)"), QStringLiteral("-"));
    QCOMPARE(Caption(w.get(), "lblMomentpm(1)"), QStringLiteral("+"));
    QCOMPARE(Caption(w.get(), "lblCont(0)"), QString::fromUtf8("設定"));
    w->close();
    QCOMPARE(dir.Read("Girdo.ini"), QByteArray(" 1305 \r\n 570 \r\n 0 \r\n 1 \r\n"));
  }

  // With no Girdo.ini the language is the user's: English for an English or
  // any other locale but a Japanese one.
  void missingSettingsFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("lang");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << 1;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1;
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << 0;
  }
  void missingSettingsFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(int, lang);
    QLocale::setDefault(locale);
    AppDir dir;
    auto w = OpenMain(dir);
    JapaneseUser();
    QCOMPARE(int(w->session().Lang), lang);
    QCOMPARE(w->findChild<QMenuBar*>()->actions().at(0)->text(),
             lang == 0 ? QString::fromUtf8("ファイル(&F)") : QStringLiteral("&File"));
  }

  // A FIFO or a link to an endless device as Girdo.ini is not read at all: the
  // window opens at once at the designed place, and shutdown puts a file there.
  void specialSettingsFileGivesDesignedStart_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO") << true;
    QTest::newRow("a link to /dev/zero") << false;
  }
  void specialSettingsFileGivesDesignedStart() {
    QFETCH(bool, fifo);
    AppDir dir;
    const std::filesystem::path ini = dir.File("Girdo.ini");
    if (fifo) {
      QCOMPARE(::mkfifo(ini.c_str(), 0600), 0);
    } else {
      std::filesystem::create_symlink("/dev/zero", ini);
    }
    auto w = OpenMain(dir);
    QCOMPARE(w->pos(), At(570, 1305));
    QCOMPARE(w->session().Lang, 0);
    w->close();
    QVERIFY(std::filesystem::is_regular_file(std::filesystem::symlink_status(ini)));
    QCOMPARE(dir.Read("Girdo.ini"), QByteArray(" 1305 \r\n 570 \r\n 0 \r\n 1 \r\n"));
  }

  void placeOffEveryScreenIsPulledBack_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("far right and below") << QByteArray(" 90000 \r\n 90000 \r\n 0 \r\n 1 \r\n");
    QTest::newRow("far left and above") << QByteArray("-90000 \r\n-90000 \r\n 0 \r\n 1 \r\n");
    // The title bar just above the screen's top (a window that climbed).
    QTest::newRow("title above the top") << QByteArray("-195 \r\n 570 \r\n 0 \r\n 1 \r\n");
  }
  void placeOffEveryScreenIsPulledBack() {
    QFETCH(QByteArray, content);
    AppDir dir;
    dir.Write("Girdo.ini", content);
    auto w = OpenMain(dir);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(QRect(w->pos(), w->size()).topLeft()), "top left off the screen");
    QVERIFY(screen.intersects(QRect(w->pos(), w->size())));
  }

  void unwritableSettingsStillShutDown() {
    AppDir dir;
    // A directory in the file's place cannot be replaced by the file.
    std::filesystem::create_directory(dir.File("Girdo.ini"));
    auto w = OpenMain(dir);
    QCOMPARE(w->pos(), At(570, 1305));
    QSignalSpy shut(w.get(), &FrmGirdo::ShutDown);
    std::string why;
    QVERIFY(!w->SaveSettings(&why));
    QVERIFY(!why.empty());
    w->close();
    QCOMPARE(shut.count(), 1);
    QVERIFY(!w->isVisible());
    QVERIFY(std::filesystem::is_directory(dir.File("Girdo.ini")));
  }

  void shutdownClosesTheOtherWindows() {
    AppDir dir;
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    DoubleClick(Control(w.get(), "lblTitle(0)"), 100, 100);
    QVERIFY(w->ResultsWindow() && w->LogoWindow());
    w->close();
    QVERIFY(!w->ResultsWindow());
    QVERIFY(!w->LogoWindow());
    QVERIFY(dir.Exists("Girdo.ini"));
  }
};

QTEST_MAIN(StartupShutdown)
#include "tst_startup_shutdown.moc"
