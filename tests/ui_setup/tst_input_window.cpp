// The setup file chooser as a user drives it: a double-click on the setup
// label opens it, a double-click on a file loads it; bad files leave the
// model alone and say so; the directory list moves SetupDir.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QStringList>
#include <QtTest>

#include "present/model_sketch.h"
#include "setup/gui/input_window.h"
#include "setup/setup_file.h"
#include "setup_test_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

constexpr Colour kBlackInk = 0x000000;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QString Example(const char* name) {
  return QStringLiteral(GIRDO_EXAMPLES "/") + QLatin1String(name);
}

BeamModel ModelOf(const QString& path) {
  BeamModel m;
  std::string error;
  if (!ReadSetupFile(path.toStdString(), m, error)) qWarning("%s", error.c_str());
  return m;
}

// The first `count` lines of a file (CR LF kept).
QByteArray FirstLines(const QByteArray& text, int count) {
  qsizetype at = 0;
  for (int i = 0; i < count; ++i) at = text.indexOf('\n', at) + 1;
  return text.left(at);
}

FrmInput* OpenChooser(Program& p) {
  auto* label = p.Control<QWidget>("lblCont(0)");
  if (!label) return nullptr;
  DoubleClick(label, 360, 120);
  auto* chooser = OpenWindow<FrmInput>("frmInput");
  if (chooser && !QTest::qWaitForWindowExposed(chooser)) qWarning("chooser not exposed");
  return chooser;
}

bool DoubleClickItem(QListWidget* list, const QString& text) {
  const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchEndsWith);
  if (found.isEmpty()) return false;
  list->scrollToItem(found.front());
  // A user's double-click as the window system delivers it: press, release,
  // double-click, release (an item view needs the first press).
  QWidget* v = list->viewport();
  const QPoint at = list->visualItemRect(found.front()).center();
  QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

QStringList Entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

class TestInputWindow : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_setups;  // the directory the chooser is pointed at
  QString Setup(const QString& name) const { return m_setups.filePath(name); }
  void FreshSetups() {
    QDir d(m_setups.path());
    d.removeRecursively();
    QDir().mkpath(m_setups.path());
    for (const char* n :
         {"cantilever.gdo", "propped_hinge_spring.gdo", "simply_supported.gdo", "two_span.gdo"}) {
      QFile::copy(Example(n), Setup(QLatin1String(n)));
    }
  }

 private slots:
  void init() { FreshSetups(); }

  void examples_load_by_double_click_data() {
    QTest::addColumn<QString>("file");
    for (const char* n :
         {"cantilever.gdo", "propped_hinge_spring.gdo", "simply_supported.gdo", "two_span.gdo"}) {
      QTest::newRow(n) << QString::fromLatin1(n);
    }
  }
  void examples_load_by_double_click() {
    QFETCH(QString, file);
    Program p(1);
    Session& s = p.S();
    s.SetupDir = m_setups.path().toStdString();
    s.solution = SolveModel(test::SimplySupported(1)).solution;  // results of some run
    qt::PictureBox* sketch = p.Main().Element();
    sketch->FilledBox({6600, 950}, {6800, 1050}, 0x0000FF);  // a stain the load must clear

    FrmInput* chooser = OpenChooser(p);
    QVERIFY(chooser);
    QVERIFY(!p.Main().isEnabled());
    QCOMPARE(chooser->windowTitle(), Q(s.Msg(50)));
    QCOMPARE(chooser->Dirs()->Path(), m_setups.path());
    QCOMPARE(
        Entries(chooser->Files()),
        QStringList({QStringLiteral("cantilever.gdo"), QStringLiteral("propped_hinge_spring.gdo"),
                     QStringLiteral("simply_supported.gdo"), QStringLiteral("two_span.gdo")}));

    QVERIFY(DoubleClickItem(chooser->Files(), file));
    FlushDeletes();
    QVERIFY(!OpenWindow("frmInput"));
    QVERIFY(p.Main().isEnabled());
    QVERIFY(!s.solution);
    const BeamModel expected = ModelOf(Setup(file));
    QVERIFY(s.model.SameSetup(expected));

    // The sketch shows the file's model and nothing else.
    QCOMPARE(sketch->DrawingAt(6700, 1000), sketch->BackColour());
    double stiff_max = 0;
    for (int e = 1; e <= kElements; ++e)
      stiff_max = std::max(stiff_max, std::abs(expected.Bstiff(e)));
    QCOMPARE(s.model.StiffMax, stiff_max);
    for (int e = 1; e <= kElements; ++e) {
      if (std::abs(expected.Bstiff(e)) >= 0.2 * stiff_max) {
        QVERIFY2(ColourNear(sketch, 200.f * e + 140, 815, kGreen), "rigidity bar");
      }
    }
    for (int n = 1; n <= kNodes; ++n) {
      const float x = 200.f * n + 40;
      const bool dspl = expected.Bcond(2 * n - 1) != 0, rot = expected.Bcond(2 * n) != 0;
      if (dspl && rot)
        QVERIFY2(ColourNear(sketch, n == 1 ? 200 : x + 60, 420, kBlackInk), "fixed end");
      if (dspl && !rot) QVERIFY2(ColourNear(sketch, x, 620, kBlackInk), "deflection fixed");
      if (!dspl && rot) QVERIFY2(ColourNear(sketch, x - 40, 420, kBlackInk), "rotation fixed");
      if (expected.Hinge(n) != 0) QVERIFY2(ColourNear(sketch, x, 440, kBlackInk), "hinge");
      if (expected.Spring(n) != 0) QVERIFY2(ColourNear(sketch, x - 10, 720, kBlackInk), "spring");
    }
  }

  // Files the reader refuses: nothing changes but the message line, and the
  // chooser stays open for another choice.
  void bad_file_leaves_everything_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // empty: the file vanishes before the click
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("where");
    const QByteArray good = ReadAll(Example("two_span.gdo"));
    QByteArray letters = good;
    {
      QList<QByteArray> lines = good.split('\n');
      lines[6] = " abc \r";
      letters = lines.join('\n');
    }
    QTest::newRow("truncated, Japanese") << "short.gdo" << FirstLines(good, 100) << 0 << QString();
    QTest::newRow("non-number, English")
        << "letters.gdo" << letters << 1 << QStringLiteral(", line 7");
    QTest::newRow("non-number, Japanese")
        << "letters.gdo" << letters << 0 << QString::fromUtf8("，7 行目：");
    QTest::newRow("missing, English") << "gone.gdo" << QByteArray() << 1 << QString();
    QByteArray cr_only = letters;
    cr_only.replace("\n", "");
    QTest::newRow("non-number, CR line ends")
        << "cr.gdo" << cr_only << 1 << QStringLiteral(", line 7");
    QTest::newRow("junk after the last spring, Japanese") << "junk.gdo" << good + " junk\r\n"
                                                          << 0 << QString::fromUtf8("，197 行目：");
  }
  void bad_file_leaves_everything() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, lang);
    QFETCH(QString, where);
    WriteAll(Setup(file), content.isEmpty() ? ReadAll(Example("two_span.gdo")) : content);
    Program p(static_cast<std::int16_t>(lang));
    Session& s = p.S();
    s.SetupDir = m_setups.path().toStdString();
    s.model = ModelOf(Example("propped_hinge_spring.gdo"));
    RedrawModelSketch(*p.Main().Element(), s.model);
    s.solution = SolveModel(test::SimplySupported(1)).solution;  // results of some run
    const BeamModel before = s.model;
    const QImage sketch_before = p.Main().Element()->Image().copy();

    FrmInput* chooser = OpenChooser(p);
    QVERIFY(chooser);
    if (content.isEmpty()) QVERIFY(QFile::remove(Setup(file)));
    QVERIFY(DoubleClickItem(chooser->Files(), file));
    FlushDeletes();

    QVERIFY(s.model.SameSetup(before));
    QCOMPARE(s.model.StiffMax, before.StiffMax);
    QVERIFY(p.Main().Element()->Image() == sketch_before);
    QVERIFY(s.solution);
    QCOMPARE(OpenWindow<FrmInput>("frmInput"), chooser);
    QVERIFY(!p.Main().isEnabled());
    const QString message = p.Main().MessageText();
    QVERIFY2(message.startsWith(Q(s.Msg(kMsgSetupNotRead))), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
    if (!where.isEmpty()) QVERIFY2(message.contains(file + where), qPrintable(message));

    // Another choice in the same chooser still loads, once the model in use,
    // which no file holds, may go.
    QVERIFY(DoubleClickItem(chooser->Files(), QStringLiteral("cantilever.gdo")));
    Answer("msgUnsaved", "cmdDiscard");
    FlushDeletes();
    QVERIFY(!OpenWindow("frmInput"));
    QVERIFY(s.model.SameSetup(ModelOf(Example("cantilever.gdo"))));
    QVERIFY(p.Main().isEnabled());
  }

  // Files laid out differently from the writer's: the items in order count.
  void other_layouts_load_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("hinges");
    QTest::addColumn<bool>("springs");
    const QByteArray full = ReadAll(Example("propped_hinge_spring.gdo"));
    QByteArray commas;
    {
      const QList<QByteArray> items = full.simplified().split(' ');
      for (qsizetype i = 0; i < items.size(); ++i) {
        commas += items[i];
        commas += (i % 5 == 4) ? QByteArray(",\r\n") : QByteArray(", ");
      }
    }
    QTest::newRow("130 lines") << FirstLines(full, 130) << false << false;
    QTest::newRow("163 lines") << FirstLines(full, 163) << true << false;
    QTest::newRow("commas, five items a line") << commas << true << true;
  }
  void other_layouts_load() {
    QFETCH(QByteArray, content);
    QFETCH(bool, hinges);
    QFETCH(bool, springs);
    WriteAll(Setup(QStringLiteral("layout.gdo")), content);
    Program p(1);
    Session& s = p.S();
    s.SetupDir = m_setups.path().toStdString();
    // Start from a model with hinges and springs, so that clearing shows.
    s.model = ModelOf(Example("propped_hinge_spring.gdo"));
    BeamModel expected = s.model;
    if (!hinges) expected.Hinge.Fill(0);
    if (!springs) expected.Spring.Fill(0);
    s.model.ResetModel();

    FrmInput* chooser = OpenChooser(p);
    QVERIFY(chooser);
    QVERIFY(DoubleClickItem(chooser->Files(), QStringLiteral("layout.gdo")));
    FlushDeletes();
    QVERIFY(!OpenWindow("frmInput"));
    QVERIFY(s.model.SameSetup(expected));
  }

  // The directory list moves SetupDir; the chooser reopens where it was left,
  // so the file read is always the one the list shows.
  void directories_and_setup_dir() {
    QVERIFY(QDir(m_setups.path()).mkdir(QStringLiteral("sub")));
    const QString sub = Setup(QStringLiteral("sub"));
    QVERIFY(QFile::rename(Setup(QStringLiteral("cantilever.gdo")),
                          sub + QStringLiteral("/cantilever.gdo")));
    // The same name in both directories, with different models.
    QVERIFY(QFile::copy(Example("two_span.gdo"), sub + QStringLiteral("/simply_supported.gdo")));
    Program p(0);
    Session& s = p.S();
    s.SetupDir = m_setups.path().toStdString();

    FrmInput* chooser = OpenChooser(p);
    QVERIFY(chooser);
    QCOMPARE(chooser->Drives()->itemData(0).toString(), QStringLiteral("/"));
    QVERIFY(DoubleClickItem(chooser->Dirs(), QStringLiteral(" sub")));
    QCOMPARE(chooser->Dirs()->Path(), sub);
    QCOMPARE(QP(s.SetupDir), sub);
    QCOMPARE(Entries(chooser->Files()), QStringList({QStringLiteral("cantilever.gdo"),
                                                     QStringLiteral("simply_supported.gdo")}));
    // Up one level through the chain of parents, and down again.
    QVERIFY(DoubleClickItem(chooser->Dirs(), QFileInfo(m_setups.path()).fileName()));
    QCOMPARE(QP(s.SetupDir), m_setups.path());
    QVERIFY(DoubleClickItem(chooser->Dirs(), QStringLiteral(" sub")));

    QVERIFY(DoubleClickItem(chooser->Files(), QStringLiteral("simply_supported.gdo")));
    FlushDeletes();
    QVERIFY(s.model.SameSetup(ModelOf(Example("two_span.gdo"))));

    // Reopened at SetupDir; closed without a choice: nothing changes.
    const BeamModel loaded = s.model;
    chooser = OpenChooser(p);
    QVERIFY(chooser);
    QCOMPARE(chooser->Dirs()->Path(), sub);
    chooser->close();
    FlushDeletes();
    QVERIFY(p.Main().isEnabled());
    QVERIFY(s.model.SameSetup(loaded));

    // A SetupDir that has gone: the chooser opens at what is left of it.
    s.SetupDir = QString(sub + QStringLiteral("/gone/deeper")).toStdString();
    chooser = OpenChooser(p);
    QVERIFY(chooser);
    QCOMPARE(chooser->Dirs()->Path(), sub);
    QCOMPARE(QP(s.SetupDir), sub);

    // Back from another drive to the root drive: SetupDir is the root itself.
    qt::ClassicDriveList* drives = chooser->Drives();
    QVERIFY(drives->count() > 1);
    drives->SelectDriveOf(drives->itemData(1).toString());  // shown, without a change
    drives->setCurrentIndex(0);
    emit drives->activated(0);
    QCOMPARE(chooser->Dirs()->Path(), QStringLiteral("/"));
    QCOMPARE(QP(s.SetupDir), QStringLiteral("/"));
  }

  // Girdo.gdo cannot be written (a directory holds its name): the analysis
  // goes on and the message line names the file with the system's reason.
  void failed_automatic_save_is_reported_data() {
    QTest::addColumn<int>("lang");
    QTest::newRow("Japanese") << 0;
    QTest::newRow("English") << 1;
  }
  void failed_automatic_save_is_reported() {
    QFETCH(int, lang);
    Program p(static_cast<std::int16_t>(lang));
    QVERIFY(std::filesystem::create_directory(p.AppDir() / "Girdo.gdo"));
    p.S().model = ModelOf(Example("two_span.gdo"));
    RedrawModelSketch(*p.Main().Element(), p.S().model);
    DoubleClick(p.Main().Results(0), 3000, 400);
    QVERIFY(p.S().solution);
    QCOMPARE(p.Main().MessageText(),
             lang == 0
                 ? QString::fromUtf8("　書き込めなかったファイル：Girdo.gdo (Is a directory)．")
                 : QStringLiteral("  Not written: Girdo.gdo (Is a directory)."));
    QVERIFY(std::filesystem::is_regular_file(p.AppDir() / "Girdo.dat"));
    QVERIFY(p.Main().Results(2)->HasDrawing());
    QVERIFY(std::filesystem::is_directory(p.AppDir() / "Girdo.gdo"));
  }
};

QTEST_MAIN(TestInputWindow)
#include "tst_input_window.moc"
