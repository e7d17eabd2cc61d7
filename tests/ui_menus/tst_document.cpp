// The document through the windows: every path that replaces a changed model
// asks first, a failed save says why whole and offers Save As, an unsaved
// model is offered back after the program ended without saving it, and two
// programs on one data folder keep each other's recent files.
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>

#include "editing_support.h"
#include "menu_support.h"
#include "setup/gui/input_window.h"
#include "setup/setup_file.h"
#include "shell/recovery.h"

using namespace girdo;
using namespace girdo::test;

namespace {

std::unique_ptr<FrmGirdo> OpenAll(const AppDir& dir) {
  if (!dir.Exists("Girdo.ini")) dir.Write("Girdo.ini", " 1305 \r\n 570 \r\n 1 \r\n 1 \r\n");
  auto w = OpenMain(dir, RegisterToolWindows);
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w.get())) qWarning("main window not active");
  return w;
}

// A change made as the tool windows make one.
void Edit(FrmGirdo& w, int node) {
  SetNodeSupport(w.session().model, node, {1, 0, 0, 0});
  w.ModelChanged();
}

ModelSetup ModelOf(const std::filesystem::path& file) {
  BeamModel m;
  std::string error;
  if (!ReadSetupFile(file, m, error)) qWarning("%s", error.c_str());
  return TakeSetup(m);
}

// The ways a model is replaced, each started as the user starts it.
enum class Path { kOpen, kRecent, kChooser, kClearMenu, kLabel };

void Start(FrmGirdo& w, Path path, const QString& file) {
  switch (path) {
    case Path::kOpen:
      ClickMenu(w, "mnuFile", "mnuOpen");
      AnswerFileDialog("dlgOpen", file);
      break;
    case Path::kRecent:
      ClickMenu(w, "mnuFile", "mnuOpenRecent", "mnuRecent1");
      break;
    case Path::kChooser: {
      DoubleClick(Control(&w, "lblCont(0)"), 300, 100);
      FrmInput* chooser = nullptr;
      QTRY_VERIFY((chooser = OpenWindow<FrmInput>("frmInput")));
      QVERIFY(chooser->Files()->Select(QFileInfo(file).fileName()));
      QVERIFY(chooser->LoadSetup());
      break;
    }
    case Path::kClearMenu:
      ClickMenu(w, "mnuEdit", "mnuClearModel");
      break;
    case Path::kLabel:
      Press(Control(&w, "lblCont(2)"), Qt::RightButton, 300, 100);
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Path)

class DocumentWindows : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Open…, Open Recent, the classic chooser, Clear Model and the right-click
  // on a label: with unsaved changes each asks; Cancel keeps the model and
  // its changes, Discard lets the file (or the empty model) take its place.
  void everyReplacementAsks_data() {
    QTest::addColumn<Path>("path");
    QTest::newRow("Open") << Path::kOpen;
    QTest::newRow("Open Recent") << Path::kRecent;
    QTest::newRow("the chooser") << Path::kChooser;
    QTest::newRow("Clear Model") << Path::kClearMenu;
    QTest::newRow("right-click on a label") << Path::kLabel;
  }
  void everyReplacementAsks() {
    QFETCH(Path, path);
    AppDir dir;
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "cantilever.gdo",
                               dir.File("other.gdo"));
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "two_span.gdo",
                               dir.File("mine.gdo"));
    auto w = OpenAll(dir);
    // mine.gdo is open and edited; other.gdo is the newest recent file.
    QVERIFY(w->Files().OpenFile(dir.File("mine.gdo")));
    QTRY_COMPARE(w->Files().File(), dir.File("mine.gdo"));
    w->Files().StoreDesktop([&](DesktopSettings& s) { s.FileUsed(dir.File("other.gdo")); });
    Edit(*w, 9);
    const ModelSetup edited = TakeSetup(w->session().model);
    QCOMPARE(w->windowTitle(), QStringLiteral("mine.gdo* - Girdo"));

    Start(*w, path, QP(dir.File("other.gdo")));
    Answer("msgUnsaved", "cmdCancel");
    QApplication::processEvents();
    QVERIFY(TakeSetup(w->session().model) == edited);
    QCOMPARE(w->windowTitle(), QStringLiteral("mine.gdo* - Girdo"));
    if (QWidget* chooser = OpenWindow("frmInput")) CloseWindow(chooser);

    Start(*w, path, QP(dir.File("other.gdo")));
    Answer("msgUnsaved", "cmdDiscard");
    const bool clears = path == Path::kClearMenu || path == Path::kLabel;
    const ModelSetup expected = clears ? TakeSetup(BeamModel{}) : ModelOf(dir.File("other.gdo"));
    QTRY_VERIFY(TakeSetup(w->session().model) == expected);
    QCOMPARE(w->Files().File(), dir.File(clears ? "mine.gdo" : "other.gdo"));
    // The edit is not in the file: it was discarded, not saved.
    QVERIFY(ModelOf(dir.File("mine.gdo")) != edited);
  }

  // A save that fails: the reason whole in a dialog (not cut off in the
  // message line), which offers Save As; a name that can be written saves.
  void failedSaveSaysWhyAndOffersSaveAs() {
    AppDir dir;
    auto w = OpenAll(dir);
    Edit(*w, 5);
    // A folder where the file would be cannot be replaced by the file.
    std::filesystem::create_directory(dir.File("taken.gdo"));
    QVERIFY(!w->Files().SaveTo(dir.File("taken.gdo")));
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = OpenWindow<QMessageBox>("msgNotSaved")));
    QVERIFY(box->text().startsWith(QStringLiteral("Not saved: ")));
    QVERIFY2(box->text().contains(QP(dir.File("taken.gdo"))), qPrintable(box->text()));
    QCOMPARE(w->MessageText().trimmed(), box->text());
    QVERIFY(w->Files().Modified());
    Answer("msgNotSaved", "cmdSaveAs");
    AnswerFileDialog("dlgSaveAs", QP(dir.File("kept")));
    QCOMPARE(ModelOf(dir.File("kept.gdo")), TakeSetup(w->session().model));
    QCOMPARE(w->windowTitle(), QStringLiteral("kept.gdo - Girdo"));
  }

  // A model built from scratch, never saved, and a program that ends without
  // its closing steps (killed, crashed): the next start offers it back, the
  // restored model is unsaved, and once it is discarded nothing is offered.
  void unnamedModelOfferedBackAfterARestart() {
    AppDir dir;
    const std::filesystem::path copies = dir.File(kRecoveryFolderName);
    ModelSetup built;
    {
      auto w = OpenAll(dir);
      SimplySupportedUniform(w->session().model);
      w->ModelChanged();
      built = TakeSetup(w->session().model);
      // Kept apart from the automatic Girdo.gdo, which the analysis writes.
      QTest::keyClick(w.get(), Qt::Key_F5);
      QVERIFY(dir.Exists("Girdo.gdo"));
      QCOMPARE(w->windowTitle(), QStringLiteral("Girdo*"));
      QVERIFY(std::filesystem::exists(copies / "1.gdo"));
      QCOMPARE(ModelOf(copies / "1.gdo"), built);
    }  // gone without Quit

    auto w = OpenAll(dir);
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = OpenWindow<QMessageBox>("msgRecover")));
    QVERIFY2(box->text().startsWith(QStringLiteral("Restore the unsaved model from ")),
             qPrintable(box->text()));
    QCOMPARE(box->informativeText(), QStringLiteral("It is a model without a file name."));
    Answer("msgRecover", "cmdRestore");
    QTRY_VERIFY(TakeSetup(w->session().model) == built);
    QCOMPARE(w->windowTitle(), QStringLiteral("Girdo*"));
    QVERIFY(w->MessageText().contains(QStringLiteral("Restored the unsaved model")));
    // Undo gives back the model the program started with.
    w->Files().UndoStack().undo();
    QVERIFY(w->session().model.SameSetup(BeamModel{}));
    w->Files().UndoStack().redo();

    // Quit, and Discard: no copy is left, nothing is offered next time.
    w->close();
    Answer("msgUnsaved", "cmdDiscard");
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(!std::filesystem::exists(copies / "1.gdo"));
    w.reset();
    auto next = OpenAll(dir);
    QCoreApplication::processEvents();  // the offer would come once the window shows
    QVERIFY(!OpenWindow("msgRecover"));
  }

  // Two programs on one data folder: each opens a file; both are recent files
  // afterwards, in the file and in either program's Open Recent; the second
  // window opens offset from the first.
  void twoProgramsKeepBothRecentFiles() {
    AppDir dir;
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "cantilever.gdo",
                               dir.File("a.gdo"));
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "two_span.gdo",
                               dir.File("b.gdo"));
    auto first = OpenAll(dir);
    auto second = OpenAll(dir);
    QCOMPARE(second->pos() - first->pos(), QPoint(30, 30));
    QVERIFY(first->Files().OpenFile(dir.File("a.gdo")));
    QVERIFY(second->Files().OpenFile(dir.File("b.gdo")));
    const DesktopSettings s = ReadDesktopSettings(dir.File(kDesktopSettingsName));
    QCOMPARE(s.recent, (std::vector<std::filesystem::path>{dir.File("b.gdo"), dir.File("a.gdo")}));
    for (FrmGirdo* w : {first.get(), second.get()}) {
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      auto* recent = w->findChild<QMenu*>(QStringLiteral("mnuOpenRecent"));
      emit recent->aboutToShow();
      QVERIFY(w->Menus().Action("mnuRecent1")->text().endsWith(QStringLiteral("b.gdo")));
      QVERIFY(w->Menus().Action("mnuRecent2")->text().endsWith(QStringLiteral("a.gdo")));
    }
  }

  // Open Recent shortens a long path in the middle (its start and its file
  // name stay), names it whole as its hint, and Clear List empties it.
  void recentFilesShortenedAndCleared() {
    AppDir dir;
    const std::filesystem::path deep = dir.Path() / std::string(60, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(deep);
    std::filesystem::copy_file(std::filesystem::path(GIRDO_EXAMPLES) / "cantilever.gdo",
                               deep / "far.gdo");
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(deep / "far.gdo"));
    ClickMenu(*w, "mnuFile", "mnuOpenRecent", "mnuRecent1");  // opens it again
    QAction* entry = w->Menus().Action("mnuRecent1");
    QVERIFY(entry);
    const QString whole = QP(deep / "far.gdo");
    QVERIFY(entry->text().size() < whole.size());
    QVERIFY(entry->text().endsWith(QStringLiteral("far.gdo")));
    QVERIFY(entry->text().contains(QChar(0x2026)));  // …
    QCOMPARE(entry->toolTip(), whole);

    ClickMenu(*w, "mnuFile", "mnuOpenRecent", "mnuClearRecent");
    QVERIFY(ReadDesktopSettings(dir.File(kDesktopSettingsName)).recent.empty());
    auto* recent = w->findChild<QMenu*>(QStringLiteral("mnuOpenRecent"));
    emit recent->aboutToShow();
    QVERIFY(!w->Menus().Action("mnuRecent1"));
    QVERIFY(!w->Menus().Action("mnuClearRecent")->isEnabled());
  }
};

QTEST_MAIN(DocumentWindows)
#include "tst_document.moc"
