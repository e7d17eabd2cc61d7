// The program in a directory it cannot write: an analysis shows message 3 in the
// message line (and that Girdo.gdo was not saved), nothing crashes, and the
// program goes on working, down to a shutdown that cannot write Girdo.ini.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "present/model_sketch.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "platform/safe_file.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"

namespace fs = std::filesystem;

namespace {

QWidget* FindVisible(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String(name)) return w;
  }
  return nullptr;
}

bool Writable(const fs::path& dir) {
  const fs::path probe = dir / "probe";
  { std::ofstream(probe) << "x"; }
  const bool ok = fs::exists(probe);
  std::error_code ec;
  fs::remove(probe, ec);
  return ok;
}

// Makes a directory unwritable, also for root: permissions first, then the
// immutable attribute where the file system has it; where neither holds, every
// file the program writes is taken by a directory of the same name.
class UnwritableDir {
 public:
  explicit UnwritableDir(fs::path dir) : m_dir(std::move(dir)) {
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (Writable(m_dir)) {
      fs::permissions(m_dir, fs::perms::owner_all);
      m_immutable = std::system(("chattr +i '" + m_dir.string() + "' 2>/dev/null").c_str()) == 0 &&
                    !Writable(m_dir);
      if (!m_immutable) {
        for (const char* name : {"Girdo.dat", "Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex",
                                 "Girdo-m.tex", "Girdo.gdo", "Girdo.ini", "temp.txt"}) {
          fs::create_directory(m_dir / name);
        }
      }
    }
  }
  ~UnwritableDir() {
    if (m_immutable) {
      (void)std::system(("chattr -i '" + m_dir.string() + "' 2>/dev/null").c_str());
    }
    std::error_code ec;
    fs::permissions(m_dir, fs::perms::owner_all, ec);
  }
  bool NoFileWritten() const {
    for (const auto& e : fs::directory_iterator(m_dir)) {
      // The empty lock file of the folder is no file of results.
      if (e.path().filename() == girdo::kLockFileName) continue;
      if (e.is_regular_file()) return false;
    }
    return true;
  }

 private:
  fs::path m_dir;
  bool m_immutable = false;
};

}  // namespace

class TestUnwritable : public QObject {
  Q_OBJECT
 private slots:
  void analysisAndShutdownInAReadOnlyDirectory() {
    QTemporaryDir tmp;
    const fs::path dir = tmp.path().toStdString();
    // No Girdo.ini: the first start of a Japanese user.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    girdo::FrmGirdo main(dir);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    girdo::Session& s = main.session();
    std::string error;
    QVERIFY(girdo::ReadSetupFile(fs::path(GIRDO_EXAMPLES) / "two_span.gdo", s.model, error));
    girdo::RedrawModelSketch(*main.Element(), s.model);

    UnwritableDir locked(dir);
    auto* deflection = main.findChild<QWidget*>(QStringLiteral("pctResults(0)"));
    QVERIFY(deflection);
    QTest::mouseDClick(deflection, Qt::LeftButton, Qt::NoModifier, girdo::qt::PxPoint(3000, 400));
    // Every file is named as not written; the results are on screen all the same.
    const QString prefix = QString::fromUtf8(
        "　書き込めなかったファイル：Girdo.dat, Girdo-r.tex, "
        "Girdo-d.tex, Girdo-s.tex, Girdo-m.tex, Girdo.gdo (");
    QVERIFY2(main.MessageText().startsWith(prefix), qPrintable(main.MessageText()));
    QCOMPARE(main.MessageText(),
             main.findChild<QLineEdit*>(QStringLiteral("txtMessages"))->toolTip());
    QVERIFY(s.solution);
    QVERIFY(main.Results(2)->HasDrawing());
    QVERIFY(locked.NoFileWritten());

    // The program goes on: the language switches, the analysis runs again with
    // the same message, and the right-click sketch still draws.
    auto* language = main.findChild<QWidget*>(QStringLiteral("lblLanguage"));
    QVERIFY(language);
    QTest::mouseClick(language, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(s.Lang, 1);
    QTest::mouseDClick(deflection, Qt::LeftButton, Qt::NoModifier, girdo::qt::PxPoint(3000, 400));
    QVERIFY(main.MessageText().startsWith(QStringLiteral("  Not written: Girdo.dat, ")));
    main.Results(0)->Clear();
    QTest::mouseClick(deflection, Qt::RightButton, Qt::NoModifier, girdo::qt::PxPoint(3000, 400));
    QVERIFY(main.Results(0)->HasDrawing());
    QVERIFY(locked.NoFileWritten());

    // Shutdown cannot write Girdo.ini and still ends the program.
    // The model was never saved (Girdo.gdo could not be written): closing asks,
    // and Discard ends the program.
    QSignalSpy ended(&main, &girdo::FrmGirdo::ShutDown);
    main.close();
    QWidget* question = nullptr;
    QTRY_VERIFY((question = FindVisible("msgUnsaved")));
    auto* discard = question->findChild<QAbstractButton*>(QStringLiteral("cmdDiscard"));
    QVERIFY(discard);
    QTest::mouseClick(discard, Qt::LeftButton);
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(locked.NoFileWritten());
  }
};

QTEST_MAIN(TestUnwritable)
#include "tst_unwritable.moc"
