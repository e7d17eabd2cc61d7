// Load cases on the desktop, driven as a user drives them: the case selector
// over the model sketch with undo, the Combinations window with a refusal,
// the envelope drawn as a band after an analysis with its read-out, project
// files opened and saved back equal, a setup file refused for a model that
// it cannot hold, and the settlement of the support window.
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QUndoStack>

#include "editing/project_edits.h"
#include "editing_support.h"
#include "menu_support.h"
#include "present/envelope_diagrams.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"
#include "shell/recovery.h"

using namespace girdo;
using namespace girdo::test;

namespace {

std::unique_ptr<FrmGirdo> OpenAll(const AppDir& dir) {
  dir.Write("Girdo.ini", QByteArray(" 1305 \r\n 570 \r\n 1 \r\n 1 \r\n"));
  auto w = OpenMain(dir, RegisterToolWindows);
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w.get())) qWarning("main window not active");
  return w;
}

void Keys(FrmGirdo& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, key, mods);
}

// Chooses entry `index` of a selector with the arrow keys, as a user does.
void Choose(FrmGirdo& w, const char* name, int index) {
  auto* c = Control<QComboBox>(&w, name);
  QVERIFY(c);
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  c->setFocus();
  for (int guard = 0; c->currentIndex() != index && guard < 20; ++guard) {
    QTest::keyClick(c, c->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  }
  QCOMPARE(c->currentIndex(), index);
}

// Answers a name question (`dialog`) with `name` and Enter.
void AnswerName(const char* dialog, const QString& name) {
  QInputDialog* d = nullptr;
  QTRY_VERIFY((d = OpenWindow<QInputDialog>(dialog)) || (d = [dialog] {
                for (QWidget* t : QApplication::allWidgets()) {
                  auto* i = qobject_cast<QInputDialog*>(t);
                  if (i && i->isVisible() && i->objectName() == QLatin1String(dialog)) return i;
                }
                return static_cast<QInputDialog*>(nullptr);
              }()));
  auto* edit = d->findChild<QLineEdit*>();
  QVERIFY(edit);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (!name.isEmpty()) QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
  QTRY_VERIFY(!d->isVisible());
}

// The pixels of the band's fill in one result area, in the columns at the
// middles of the elements.
int BandPixels(const qt::PictureBox* box) {
  int n = 0;
  for (int e = 1; e <= kElements; ++e) {
    for (float y = 0; y < 1200; y += qt::Tw(1)) {
      if (box->DrawingAt(NodeX(e) + 120, y) == kEnvelopeBand) ++n;
    }
  }
  return n;
}

// The loads of a case as its own model gives them.
std::vector<double> Loads(const Project& p, std::size_t i) {
  const BeamModel m = CaseModel(p, i);
  std::vector<double> v;
  for (int e = 1; e <= kElements; ++e) v.push_back(m.Dload(e));
  for (int n = 1; n <= kNodes; ++n) v.insert(v.end(), {m.Cload(n, 0), m.Cload(n, 1)});
  return v;
}

}  // namespace

class LoadCases : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Two cases and a combination made through the menus, the selector and the
  // Combinations window, each step taken back by undo; after an analysis the
  // combination's envelope is a band in all three areas, and pointing at the
  // middle support names what governs there: for the hogging moment of a
  // variable load on two spans, both spans loaded or none.
  void twoCasesCombinationBandAndUndo() {
    AppDir dir;
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/two_span.gdo", true));
    const Project start = w->CurrentCases().project;
    QCOMPARE(start.cases.size(), std::size_t{1});
    for (int n : {1, 17, 33}) QVERIFY(w->session().model.Bcond(2 * n - 1) != 0);
    const std::vector<double> first_loads = Loads(start, 0);
    auto* cases = Control<QComboBox>(w.get(), "cboLoadCase");
    auto* kind = Control<QComboBox>(w.get(), "cboCaseKind");
    QVERIFY(cases && kind);

    // A new case: variable, without loads, the one the tool windows edit.
    ClickMenu(*w, "mnuEdit", "mnuAddCase");
    AnswerName("dlgCaseName", QStringLiteral("Q"));
    QTRY_COMPARE(cases->count(), 2);
    QCOMPARE(cases->currentText(), QStringLiteral("Q"));
    QCOMPARE(kind->currentIndex(), 1);
    for (int e = 1; e <= kElements; ++e) QCOMPARE(w->session().model.Dload(e), 0.0);
    // A name taken is refused and changes nothing.
    ClickMenu(*w, "mnuEdit", "mnuAddCase");
    AnswerName("dlgCaseName", QStringLiteral("Q"));
    QCOMPARE(cases->count(), 2);
    QVERIFY(!w->MessageText().trimmed().isEmpty());

    // Its load on elements 9 to 20 (the run the window offers), over both
    // spans; the first case keeps its own.
    QWidget* t = OpenByClick(*w, Qt::RightButton, 9, kAboveBeam, "frmDistrib");
    QVERIFY(t);
    Type(Control<QLineEdit>(t, "txtDstiff"), QStringLiteral("1"));
    Enter(Control<QLineEdit>(t, "txtDstiff"));
    CloseWindow(t);
    Project now = w->CurrentCases().project;
    QCOMPARE(Loads(now, 0), first_loads);
    QCOMPARE(CaseModel(now, 1).Dload(9), 1.0);
    QCOMPARE(CaseModel(now, 1).Dload(20), 1.0);
    QCOMPARE(CaseModel(now, 1).Dload(21), 0.0);

    // Choosing the first case is no step of the history; undo takes back the
    // load and shows the case it was in, then the case itself.
    const int steps = w->Files().UndoStack().count();
    Choose(*w, "cboLoadCase", 0);
    QCOMPARE(w->session().model.Dload(9), CaseModel(now, 0).Dload(9));
    QCOMPARE(w->Files().UndoStack().count(), steps);
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cases->currentText(), QStringLiteral("Q"));
    QCOMPARE(w->session().model.Dload(9), 0.0);
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cases->count(), 1);
    QVERIFY(SameProject(w->CurrentCases().project, start));
    Keys(*w, Qt::Key_Y, Qt::ControlModifier);
    Keys(*w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(cases->count(), 2);
    QVERIFY(SameProject(w->CurrentCases().project, now));

    // The kind: permanent, and back by undo.
    Choose(*w, "cboLoadCase", 1);
    Choose(*w, "cboCaseKind", 0);
    QCOMPARE(w->CurrentCases().project.cases[1].kind, CaseKind::kPermanent);
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->CurrentCases().project.cases[1].kind, CaseKind::kVariable);
    QCOMPARE(kind->currentIndex(), 1);

    // A combination: G ×1, Q ×1.5 (favourable 0). A factor that is not a
    // number is refused in the window and changes nothing.
    ClickMenu(*w, "mnuAnalysis", "mnuCombinations");
    QWidget* c = nullptr;
    QTRY_VERIFY((c = OpenWindow("frmCombinations")));
    ClickButton(Control<QPushButton>(c, "cmdCombinationAdd"));
    AnswerName("dlgCombinationName", QStringLiteral("ULS"));
    QTRY_COMPARE(w->CurrentCases().project.combinations.size(), std::size_t{1});
    Paste(Control<QLineEdit>(c, "txtUnfavourable(1)"), QStringLiteral("x"));
    ClickButton(Control<QPushButton>(c, "cmdCombinationSet"));
    QVERIFY(!Control<QLabel>(c, "lblCombinationNote")->text().isEmpty());
    QCOMPARE(w->CurrentCases().project.combinations[0].terms[1].factor.unfavourable, 1.0);
    Paste(Control<QLineEdit>(c, "txtUnfavourable(1)"), QStringLiteral("1.5"));
    ClickButton(Control<QPushButton>(c, "cmdCombinationSet"));
    const Combination made = w->CurrentCases().project.combinations[0];
    QCOMPARE(made.name, std::string("ULS"));
    QCOMPARE(made.patterns, Patterns::kAll);
    QCOMPARE(made.terms.size(), std::size_t{2});
    QCOMPARE(made.terms[1].factor.unfavourable, 1.5);
    CloseWindow(c);
    const int with_combination = w->Files().UndoStack().count();

    // Analysed, then the combination chosen: a band in every area, the
    // message line saying the classic files are not of it.
    Keys(*w, Qt::Key_F5);
    QTRY_VERIFY(w->ProjectRun());
    Choose(*w, "cboResults", 1);
    for (int area = 0; area < 3; ++area) {
      QVERIFY2(BandPixels(w->Results(area)) > 20, qPrintable(QString::number(area)));
    }
    QVERIFY(w->MessageText().contains(QStringLiteral("ULS")));
    QVERIFY(w->ResultsExportable());
    QVERIFY(w->EnvelopePageNow().Valid());
    // Over the moment area at node 17, just right of it.
    QWidget* moment = w->Results(2);
    QTest::mouseMove(moment, At(NodeX(17) + 30, 600));
    // The hogging moment there is largest with Q on both spans (said without
    // a list of spans), smallest with Q on neither.
    QTRY_VERIFY(w->MessageText().contains(QString::fromUtf8("(loads ×1, Q ×1.5)")));
    QVERIFY(w->MessageText().contains(QString::fromUtf8("(loads ×1, Q ×0)")));
    QCOMPARE(w->Files().UndoStack().count(), with_combination);

    // Back to the case: its own diagrams, no band.
    Choose(*w, "cboResults", 0);
    QCOMPARE(BandPixels(w->Results(2)), 0);
    // An edit of the combination marks the envelope out of date.
    Choose(*w, "cboResults", 1);
    QVERIFY(!w->Results(2)->IsFaded());
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(w->Results(2)->IsFaded());
    QVERIFY(!w->ResultsExportable());

    // Renaming Q renames it in the combination; removing it takes it out of
    // the combination too (the message line names it); undo brings back each.
    Choose(*w, "cboLoadCase", 1);
    ClickMenu(*w, "mnuEdit", "mnuRenameCase");
    AnswerName("dlgCaseName", QStringLiteral("Wind"));
    QTRY_COMPARE(cases->currentText(), QStringLiteral("Wind"));
    QCOMPARE(w->CurrentCases().project.combinations[0].terms[1].name, std::string("Wind"));
    ClickMenu(*w, "mnuEdit", "mnuRemoveCase");
    QCOMPARE(cases->count(), 1);
    QCOMPARE(w->CurrentCases().project.combinations[0].terms.size(), std::size_t{1});
    QVERIFY(w->MessageText().contains(QStringLiteral("ULS")));
    QVERIFY(!w->Menus().Action("mnuRemoveCase")->isEnabled());
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(cases->count(), 2);
    QCOMPARE(w->CurrentCases().project.combinations[0].terms.size(), std::size_t{2});
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->CurrentCases().project.cases[1].name, std::string("Q"));
    QCOMPARE(w->CurrentCases().project.combinations[0].terms[1].name, std::string("Q"));
  }

  // A project file opened, saved as a project under a new name (the dialog
  // offers .girdo) and read back equal; a setup file refused with the way
  // out; the settlement of the case edited set in the support window, refused
  // in a variable case, and taken back by undo.
  void projectFilesAndSettlements() {
    AppDir dir;
    auto w = OpenAll(dir);
    QVERIFY(w->Files().OpenFile(GIRDO_EXAMPLES "/load_cases.girdo", true));
    ProjectProblem problem;
    const std::optional<Project> example =
        ReadProjectFile(GIRDO_EXAMPLES "/load_cases.girdo", problem);
    QVERIFY(example);
    QVERIFY(SameProject(w->CurrentCases().project, *example));
    QCOMPARE(w->windowTitle(), QStringLiteral("load_cases.girdo - Girdo"));
    QCOMPARE(Control<QComboBox>(w.get(), "cboLoadCase")->count(), 3);

    // A setup file cannot hold three cases: nothing written, and why.
    QVERIFY(!w->Files().SaveTo(dir.File("three.gdo")));
    QVERIFY(!std::filesystem::exists(dir.File("three.gdo")));
    QVERIFY(w->MessageText().contains(QStringLiteral(".girdo")));
    Answer("msgNotSaved", "cmdCancel");

    Keys(*w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    AnswerFileDialog("dlgSaveAs", QP(dir.File("mine")));
    QCOMPARE(QP(w->Files().File()), QP(dir.File("mine.girdo")));
    const std::optional<Project> saved = ReadProjectFile(dir.File("mine.girdo"), problem);
    QVERIFY(saved);
    QVERIFY(SameProject(*saved, *example));
    QVERIFY(!w->Files().Modified());

    // Cleared to one case, then the project opened back.
    Press(Control(w.get(), "lblCont(0)"), Qt::RightButton, 300, 100);
    QTRY_COMPARE(w->CurrentCases().project.cases.size(), std::size_t{1});
    QVERIFY(w->Files().OpenFile(dir.File("mine.girdo")));
    Answer("msgUnsaved", "cmdDiscard");
    QTRY_VERIFY(SameProject(w->CurrentCases().project, *example));

    // Node 17 settles by 0.001 in S. In Q (variable) a settlement is refused.
    Choose(*w, "cboLoadCase", 1);
    QWidget* t = OpenByClick(*w, Qt::LeftButton, 17, kOnBeam, "frmBoundary");
    QVERIFY(t);
    auto* settlement = Control<QLineEdit>(t, "txtSettlement");
    QCOMPARE(settlement->text(), QStringLiteral("0"));
    QVERIFY(settlement->isEnabled());
    Paste(settlement, QStringLiteral("0.002"));
    ClickButton(Control<QPushButton>(t, "cmdBset"));
    QVERIFY(SameProject(w->CurrentCases().project, *example));
    QVERIFY(!w->MessageText().trimmed().isEmpty());
    CloseWindow(t);
    const int steps = w->Files().UndoStack().count();
    Choose(*w, "cboLoadCase", 2);
    t = OpenByClick(*w, Qt::LeftButton, 17, kOnBeam, "frmBoundary");
    QVERIFY(t);
    settlement = Control<QLineEdit>(t, "txtSettlement");
    QCOMPARE(settlement->text().toDouble(), 0.001);
    Paste(settlement, QStringLiteral("0.002"));
    ClickButton(Control<QPushButton>(t, "cmdBset"));
    QCOMPARE(w->CurrentCases().project.cases[2].settlements.at(0).w, 0.002);
    QCOMPARE(w->Files().UndoStack().count(), steps + 1);
    CloseWindow(t);
    // The recovery copy keeps the whole project.
    QDir copies(QP(dir.File(kRecoveryFolderName)));
    const QStringList kept = copies.entryList({QStringLiteral("*.girdo")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    const std::optional<Project> copy =
        ReadProjectFile(dir.File(kRecoveryFolderName) / kept[0].toStdString(), problem);
    QVERIFY(copy);
    QVERIFY(SameProject(*copy, w->CurrentCases().project));
    Keys(*w, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(SameProject(w->CurrentCases().project, *example));

    // Analysed with S shown: its diagrams on the screen, the classic files
    // not written for it, and the message line says so. With G shown, they
    // are G's, as G's own setup file gives them.
    Keys(*w, Qt::Key_F5);
    QTRY_VERIFY(w->ProjectRun());
    QVERIFY(w->MessageText().contains(QStringLiteral("not written")));
    QVERIFY(!std::filesystem::exists(dir.File("Girdo.dat")));
    QVERIFY(InkIn(w->Results(2), 200, 100, 9000, 1100));
    Choose(*w, "cboLoadCase", 0);
    QTRY_VERIFY(std::filesystem::exists(dir.File("Girdo.dat")));
    WriteSetupFile(CaseModel(*example, 0), dir.File("g.gdo"));
    QCOMPARE(dir.Read("Girdo.gdo"), dir.Read("g.gdo"));
  }
};

QTEST_MAIN(LoadCases)
#include "tst_load_cases.moc"
