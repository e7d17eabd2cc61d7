// The menu bar with real keys and clicks: Save As to a new name and Open of it,
// the undo history over a script of edits in the tool windows, the question
// before closing with unsaved changes, the zoom of the classic area and the
// menus' language.
#include <sys/stat.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QUndoStack>

#include "editing_support.h"
#include "menu_support.h"
#include "setup/setup_file.h"

using namespace girdo;
using namespace girdo::test;

namespace {

std::unique_ptr<FrmGirdo> OpenAll(const AppDir& dir, int lang = 1) {
  dir.Write("Girdo.ini", lang != 0 ? QByteArray(" 1305 \r\n 570 \r\n 1 \r\n 1 \r\n")
                                   : QByteArray(" 1305 \r\n 570 \r\n 0 \r\n 1 \r\n"));
  auto w = OpenMain(dir, RegisterToolWindows);
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w.get())) qWarning("main window not active");
  return w;
}

// A shortcut as the user presses it, with the main window active.
void Keys(FrmGirdo& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, key, mods);
}

// The setup file text of the model now (the writer of Girdo.gdo and Save).
QByteArray SetupText(const FrmGirdo& w, const AppDir& dir) {
  WriteSetupFile(const_cast<FrmGirdo&>(w).session().model, dir.File("scratch.gdo"));
  return dir.Read("scratch.gdo");
}

QMessageBox* Question() { return OpenWindow<QMessageBox>("msgUnsaved"); }

void ClickIn(QWidget* w, const char* name) {
  auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
  QVERIFY(b);
  QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

class MenusFiles : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Save As to a new name, a clear, and Open of that file: the model is the
  // one saved, byte for byte the writer's file, and the title names it.
  void saveAsThenOpenGiveTheSameModel() {
    AppDir dir;
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/propped_hinge_spring.gdo"));
    const QByteArray model = SetupText(*w, dir);
    QVERIFY(!w->Files().Modified());
    const QString saved = QP(dir.File("mine.gdo"));

    Keys(*w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The dialog starts in the open file's folder (the examples): a new folder
    // is typed, and the dialog adds .gdo.
    AnswerFileDialog("dlgSaveAs", QP(dir.File("mine")));
    QCOMPARE(QP(w->Files().File()), saved);
    QCOMPARE(dir.Read("mine.gdo"), model);
    QCOMPARE(w->windowTitle(), QStringLiteral("mine.gdo - Girdo"));

    Press(Control(w.get(), "lblCont(0)"), Qt::RightButton, 300, 100);  // clear
    QVERIFY(w->session().model.SameSetup(BeamModel{}));
    QCOMPARE(w->windowTitle(), QStringLiteral("mine.gdo* - Girdo"));

    Keys(*w, Qt::Key_O, Qt::ControlModifier);
    AnswerFileDialog("dlgOpen", saved);
    Answer("msgUnsaved", "cmdDiscard");  // the cleared model is not saved
    QTRY_COMPARE(SetupText(*w, dir), model);
    QCOMPARE(w->windowTitle(), QStringLiteral("mine.gdo - Girdo"));
    QVERIFY(!w->session().solution);
    // Kept with the settings: the recent files and the last folder.
    const DesktopSettings kept = ReadDesktopSettings(dir.File(kDesktopSettingsName));
    QCOMPARE(QP(kept.recent.at(0)), saved);
    QCOMPARE(QP(kept.last_folder), QP(dir.Path()));

    // Ctrl+S writes the open file again, now with a change.
    Press(Control(w.get(), "lblCont(0)"), Qt::RightButton, 300, 100);
    Keys(*w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dir.Read("mine.gdo"), SetupText(*w, dir));
    QVERIFY(!w->Files().Modified());
  }

  // The classic chooser's load is an open file as well, and one step of the
  // history; a file that cannot be read changes nothing, and the message line
  // names it (control characters escaped) with the reason.
  void unreadableFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("kind");  // file, directory, fifo
    QTest::addColumn<QString>("said");
    QTest::newRow("a word where a number belongs")
        << QByteArray("bad.gdo") << "file"
        << QStringLiteral("bad.gdo, line 2: \"x\" is not a number");
    QTest::newRow("a directory") << QByteArray("dir.gdo") << "directory"
                                 << QStringLiteral("dir.gdo: is a directory, not a file");
    QTest::newRow("a FIFO") << QByteArray("pipe.gdo") << "fifo"
                            << QStringLiteral("pipe.gdo: not a regular file");
    QTest::newRow("a line end in the name")
        << QByteArray("two\nlines.gdo") << "file"
        << QStringLiteral("\"two\\nlines.gdo\", line 2: \"x\" is not a number");
  }
  void unreadableFileChangesNothing() {
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(QString, said);
    AppDir dir;
    auto w = OpenAll(dir);
    const std::filesystem::path file = dir.File(name.constData());
    if (kind == QLatin1String("file")) dir.Write(name.constData(), " 0  0 \r\n x \r\n");
    if (kind == QLatin1String("directory")) QVERIFY(std::filesystem::create_directory(file));
    if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    const QByteArray before = SetupText(*w, dir);
    QVERIFY(!w->Files().OpenFile(file));
    QCOMPARE(SetupText(*w, dir), before);
    const QString message = w->MessageText();
    QVERIFY2(message.startsWith(Q(w->session().Msg(kMsgSetupNotRead)) + said), qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
    QVERIFY(w->Files().File().empty());
    QCOMPARE(w->Files().UndoStack().count(), 0);
  }

  // A script of edits with the tool windows (Set by Enter, Enter in the range
  // windows, the force window's boxes, a clear by right-click, a file read),
  // undone with Ctrl+Z to the first setup byte for byte, redone with Ctrl+Y
  // and Ctrl+Shift+Z to the last; the sketch follows, and the diagrams turn
  // grey and back as the model leaves the analysed one and returns to it.
  void undoRedoRoundTrip() {
    AppDir dir;
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/two_span.gdo", true));
    Keys(*w, Qt::Key_F5);  // analyse
    QVERIFY(w->session().solution);
    const QString analysed = w->MessageText();
    const QString stale = Q(w->session().Msg(kMsgDiagramsOutOfDate));
    const QByteArray start = SetupText(*w, dir);
    const QImage start_sketch = w->Element()->Image();

    // Supports of node 5: deflection held, set with Enter.
    QWidget* t = OpenByClick(*w, Qt::LeftButton, 5, kOnBeam, "frmBoundary");
    QVERIFY(t);
    ClickButton(Control<QRadioButton>(t, "optBoundary(0)"));
    QTest::keyClick(t, Qt::Key_Return);
    QCOMPARE(w->session().model.Bcond(9), 1);
    QVERIFY(w->Results(1)->IsFaded());
    QCOMPARE(w->MessageText(), stale);
    CloseWindow(t);
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->session().model.Bcond(9), 0);
    // The diagrams are of this model again, and the line says what the
    // analysis said, not that they are old.
    QVERIFY(!w->Results(1)->IsFaded());
    QCOMPARE(w->MessageText(), analysed);
    Keys(*w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->session().model.Bcond(9), 1);
    QVERIFY(w->Results(1)->IsFaded());
    QCOMPARE(w->MessageText(), stale);
    QCOMPARE(w->Files().UndoStack().count(), 1);
    // Rigidity 2.5 on elements 3 to 17.
    t = OpenByClick(*w, Qt::RightButton, 3, kOnBeam, "frmElement");
    QVERIFY(t);
    Type(Control<QLineEdit>(t, "txtBstiff"), QStringLiteral("2.5"));
    Enter(Control<QLineEdit>(t, "txtBstiff"));
    CloseWindow(t);
    // A distributed load on elements 10 to 21.
    t = OpenByClick(*w, Qt::RightButton, 10, kAboveBeam, "frmDistrib");
    QVERIFY(t);
    Type(Control<QLineEdit>(t, "txtDstiff"), QStringLiteral("-1.5"));
    Enter(Control<QLineEdit>(t, "txtDstiff"));
    CloseWindow(t);
    // Forces at node 20: Enter in each box stores that box, one step each.
    t = OpenByClick(*w, Qt::LeftButton, 20, kAboveBeam, "frmConcent");
    QVERIFY(t);
    Type(Control<QLineEdit>(t, "txtCload(0)"), QStringLiteral("3"));
    Enter(Control<QLineEdit>(t, "txtCload(0)"));
    Type(Control<QLineEdit>(t, "txtCload(1)"), QStringLiteral("-2"));
    Enter(Control<QLineEdit>(t, "txtCload(1)"));
    CloseWindow(t);
    QCOMPARE(w->session().model.Cload(20, 0), 3.0);
    QCOMPARE(w->session().model.Cload(20, 1), -2.0);
    // A clear (which wipes the diagrams too, as it always has), then a file read.
    Press(Control(w.get(), "lblCont(4)"), Qt::RightButton, 300, 100);
    Answer("msgUnsaved", "cmdDiscard");
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/cantilever.gdo"));
    Answer("msgUnsaved", "cmdDiscard");
    QTRY_COMPARE(w->Files().UndoStack().count(), 7);
    const QByteArray end = SetupText(*w, dir);
    const QImage end_sketch = w->Element()->Image();

    for (int i = 0; i < 7; ++i) Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(SetupText(*w, dir), start);
    QVERIFY(w->Element()->Image() == start_sketch);
    QVERIFY(!w->Files().Modified());
    QVERIFY(w->Files().File().filename() == "two_span.gdo");
    QVERIFY(!w->Menus().Action("mnuUndo")->isEnabled());

    for (int i = 0; i < 4; ++i) Keys(*w, Qt::Key_Y, Qt::ControlModifier);
    for (int i = 0; i < 3; ++i) Keys(*w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(SetupText(*w, dir), end);
    QVERIFY(w->Element()->Image() == end_sketch);
    QVERIFY(w->Files().File().filename() == "cantilever.gdo");
  }

  // Closing with unsaved changes asks, in the language of the moment; Cancel
  // keeps the window, Discard closes it, Save writes the open file first. An
  // unnamed model stays unsaved after an analysis. No question when nothing
  // would be lost.
  void unsavedChangesQuestion() {
    {
      AppDir dir;
      auto w = OpenAll(dir, 0);
      QSignalSpy shut(w.get(), &FrmGirdo::ShutDown);
      Press(Control(w.get(), "lblCont(0)"), Qt::RightButton, 300, 100);
      QVERIFY(!w->Files().Modified());  // a clear of the empty model changes nothing
      SimplySupportedUniform(w->session().model);
      w->ModelChanged();
      QCOMPARE(w->windowTitle(), QStringLiteral("Girdo*"));
      Keys(*w, Qt::Key_Q, Qt::ControlModifier);
      QMessageBox* q = nullptr;
      QTRY_VERIFY((q = Question()));
      QCOMPARE(q->text(), QString::fromUtf8("モデルの変更が保存されていません．"));
      ClickIn(q, "cmdCancel");
      QTRY_VERIFY(!Question());
      QVERIFY(w->isVisible());
      QCOMPARE(shut.count(), 0);
      // The automatic Girdo.gdo of an analysis, which the next analysis of any
      // model overwrites, keeps nothing: the model is still unsaved.
      Keys(*w, Qt::Key_F5);
      QVERIFY(dir.Exists("Girdo.gdo"));
      QCOMPARE(w->windowTitle(), QStringLiteral("Girdo*"));
      w->close();
      Answer("msgUnsaved", "cmdDiscard");
      QTRY_COMPARE(shut.count(), 1);
    }
    {
      AppDir dir;
      auto w = OpenAll(dir, 1);
      QSignalSpy shut(w.get(), &FrmGirdo::ShutDown);
      QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/two_span.gdo"));
      QVERIFY(w->Files().SaveTo(dir.File("named.gdo")));
      const QByteArray kept = dir.Read("named.gdo");
      Press(Control(w.get(), "lblCont(0)"), Qt::RightButton, 300, 100);
      Keys(*w, Qt::Key_F5);  // a named file is not saved by the analysis
      w->close();
      QMessageBox* q = nullptr;
      QTRY_VERIFY((q = Question()));
      QCOMPARE(q->text(), QStringLiteral("The model has changes that are not saved."));
      ClickIn(q, "cmdDiscard");
      QTRY_COMPARE(shut.count(), 1);
      QCOMPARE(dir.Read("named.gdo"), kept);
    }
    {
      AppDir dir;
      auto w = OpenAll(dir, 1);
      QSignalSpy shut(w.get(), &FrmGirdo::ShutDown);
      QVERIFY(w->Files().SaveTo(dir.File("named.gdo")));
      SimplySupportedUniform(w->session().model);
      w->ModelChanged();
      Keys(*w, Qt::Key_Q, Qt::ControlModifier);
      QMessageBox* q = nullptr;
      QTRY_VERIFY((q = Question()));
      ClickIn(q, "cmdSave");
      QTRY_COMPARE(shut.count(), 1);
      QCOMPARE(dir.Read("named.gdo"), SetupText(*w, dir));
    }
  }

  // Zoom 200 % from the View menu doubles the classic area and the window's
  // width; a double-click and a click at the doubled places hit the same
  // controls; back at 100 % the drawings are exactly what they were.
  void zoomDoublesAndClicksStillHit() {
    AppDir dir;
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/two_span.gdo", true));
    const QSize area = w->ClassicArea()->size();
    const QSize window = w->size();
    const QImage sketch = w->Element()->Image();
    const QFont font = Control(w.get(), "lblCont(0)")->font();

    ClickMenu(*w, "mnuView", "mnuZoom", "mnuZoom200");
    QCOMPARE(w->ZoomPercent(), 200);
    QCOMPARE(w->ClassicArea()->size(), area * 2);
    QTRY_COMPARE(w->width(), window.width() * 2);
    QCOMPARE(w->height(), area.height() * 2 + w->findChild<QMenuBar*>()->height());
    QCOMPARE(w->Element()->Image().size(), sketch.size() * 2);
    QCOMPARE(Control(w.get(), "lblCont(0)")->font().pointSizeF(), font.pointSizeF() * 2);
    QCOMPARE(ReadDesktopSettings(dir.File(kDesktopSettingsName)).zoom_percent, 200);

    // A double-click on the shear diagram at its doubled place analyses.
    const QPoint in_shear = w->ClassicArea()->pos() +
                            QPoint(2 * qt::ScreenPx(900 + 3000), 2 * qt::ScreenPx(2400 + 600));
    QCOMPARE(w->childAt(in_shear), static_cast<QWidget*>(w->Results(1)));
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, in_shear);
    QTRY_VERIFY(w->session().solution);
    QVERIFY(w->Results(2)->HasDrawing());
    // A click on the beam at node 7, doubled, opens the supports of node 7.
    ClickSketch(*w, Qt::LeftButton, 7, kOnBeam);
    QWidget* t = OpenWindow("frmBoundary");
    QVERIFY(t);
    QCOMPARE(int(w->session().model.Bnode), 7);
    CloseWindow(t);

    ClickMenu(*w, "mnuView", "mnuZoom", "mnuZoom100");
    QCOMPARE(w->ClassicArea()->size(), area);
    QTRY_COMPARE(w->size(), window);
    QVERIFY(w->Element()->Image() == sketch);

    // Ctrl+= and Ctrl+- step through the zoom steps, and stop at their ends.
    Keys(*w, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w->ZoomPercent(), 125);
    Keys(*w, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(w->ZoomPercent(), 150);
    Keys(*w, Qt::Key_Minus, Qt::ControlModifier);
    Keys(*w, Qt::Key_Minus, Qt::ControlModifier);
    Keys(*w, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w->ZoomPercent(), 100);
    QTRY_COMPARE(w->size(), window);
  }

  // The keys work from the program's other windows: F5 in a tool window
  // analyses the model as set so far; the results window takes every key of
  // the menus, Undo and F1 among them; a tool window takes no Undo, which would
  // change the model under it.
  void keysFromEveryWindow() {
    AppDir dir;
    auto w = OpenAll(dir);
    QWidget* t = OpenByClick(*w, Qt::LeftButton, 1, kOnBeam, "frmBoundary");
    QVERIFY(t);
    ClickButton(Control<QRadioButton>(t, "optBoundary(2)"));  // fixed end
    QTest::keyClick(t, Qt::Key_Return);
    // (A dialog counts as active while its main window is: wait for itself.)
    t->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), t);
    QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->session().model.Bcond(2), 1);
    QTest::keyClick(t, Qt::Key_F5);
    QTRY_VERIFY(w->session().solution);  // a cantilever
    QVERIFY(OpenWindow("frmBoundary"));
    CloseWindow(t);

    DoubleClick(Control(w.get(), "lblCont(1)"), 300, 100);
    QWidget* results = w->ResultsWindow();
    QVERIFY(results);
    results->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), results);
    QTest::keyClick(results, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->session().model.Bcond(2), 0);
    QTest::keyClick(results, Qt::Key_F1);
    QTRY_VERIFY(OpenWindow("frmMouseActions"));
  }

  // Edit → Support at Node…, Rigidity…, Distributed Load…, Force at Node…:
  // each asks for the node, offering the one last used, and opens its tool
  // window there (a run of elements from it to halfway to the end).
  void editMenuOpensToolWindowsAtANode() {
    AppDir dir;
    auto w = OpenAll(dir);
    BeamModel& m = w->session().model;
    struct Case {
      const char* entry;
      const char* window;
      int node;
      bool typed;  // else the node offered, the one last used
    } cases[] = {{"mnuSupportAtNode", "frmBoundary", 12, true},
                 {"mnuForceAtNode", "frmConcent", 12, false},
                 {"mnuRigidity", "frmElement", 7, true},
                 {"mnuDistributedLoad", "frmDistrib", 7, false}};
    for (const Case& c : cases) {
      ClickMenu(*w, "mnuEdit", c.entry);
      QInputDialog* ask = nullptr;
      QTRY_VERIFY((ask = OpenWindow<QInputDialog>("dlgNode")));
      QVERIFY(QTest::qWaitForWindowActive(ask));
      auto* box = ask->findChild<QSpinBox*>();
      QVERIFY(box);
      if (c.typed) {
        box->selectAll();
        QTest::keyClicks(box, QString::number(c.node));
      } else {
        QCOMPARE(box->value(), c.node);
      }
      QTest::keyClick(box, Qt::Key_Return);
      QWidget* t = nullptr;
      QTRY_VERIFY((t = OpenWindow(c.window)));
      if (std::string_view(c.entry) == "mnuRigidity" ||
          std::string_view(c.entry) == "mnuDistributedLoad") {
        QCOMPARE(int(m.Brange(0)), c.node);
        QCOMPARE(int(m.Brange(1)), (c.node + kNodes) / 2);
      } else {
        QCOMPARE(int(m.Bnode), c.node);
      }
      // Its node marked red in the sketch.
      QCOMPARE(MarkerAt(*w, c.node), kRed);
      CloseWindow(t);
    }
    // Japanese too.
    ClickMenu(*w, "mnuView", "mnuJapanese");
    QCOMPARE(w->Menus().Action("mnuSupportAtNode")->text(),
             QString::fromUtf8("節点の支持条件(&S)..."));
    QCOMPARE(w->Menus().Action("mnuForceAtNode")->text(),
             QString::fromUtf8("節点の集中外力(&F)..."));
  }

  // The menus speak the language of the moment and follow the switch.
  void menusFollowTheLanguage() {
    AppDir dir;
    auto w = OpenAll(dir, 1);
    QCOMPARE(w->Menus().Action("mnuOpen")->text(), QStringLiteral("&Open..."));
    ClickMenu(*w, "mnuView", "mnuJapanese");
    QCOMPARE(int(w->session().Lang), 0);
    QCOMPARE(w->Menus().Action("mnuOpen")->text(), QString::fromUtf8("開く(&O)..."));
    QCOMPARE(w->findChild<QMenu*>(QStringLiteral("mnuFile"))->title(),
             QString::fromUtf8("ファイル(&F)"));
    QCOMPARE(Caption(w.get(), "lblCont(0)"), QString::fromUtf8("設定"));
    // The Mouse Actions window lists the hints of the language (F1).
    Keys(*w, Qt::Key_F1);
    QWidget* help = nullptr;
    QTRY_VERIFY((help = OpenWindow("frmMouseActions")));
    const QString text = help->findChild<QLabel*>()->text();
    QVERIFY(text.contains(QString::fromUtf8("ダブルクリックで設定ファイル入力")));
    Click(Control(w.get(), "lblLanguage"), 100, 100);
    QVERIFY(help->findChild<QLabel*>()->text().contains(QStringLiteral("Right-Click clears")));
    // The About window names the data folder in use.
    ClickMenu(*w, "mnuHelp", "mnuAbout");
    QMessageBox* about = nullptr;
    QTRY_VERIFY((about = OpenWindow<QMessageBox>("frmAbout")));
    QVERIFY(about->text().contains(QP(dir.Path()).toHtmlEscaped()));
    // No made-up contact address.
    QVERIFY(!about->text().contains(QLatin1Char('@')));
  }
};

QTEST_MAIN(MenusFiles)
#include "tst_menus_files.moc"
