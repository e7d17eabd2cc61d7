// The load case selector and its commands (see case_commands.h).
#include "shell/gui/case_commands.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenuBar>
#include <QSignalBlocker>
#include <string>
#include <vector>

#include "editing/project_edits.h"
#include "platform/qt/services.h"
#include "shell/gui/main_window.h"
#include "shell/gui/window_place.h"

namespace girdo {

namespace {

// Builds the strip of three combo boxes in the menu bar's corner (load case, its kind, whose
// results are shown) and runs the commands that add, rename and remove cases. The main window owns
// the state: each command takes a copy from CurrentCases, edits the copy and hands it back through
// EditCases, or reports a refusal and drops it. Update refills the boxes from that state, and the
// handlers ignore signals while it does.
QComboBox* AddCombo(QWidget* bar, QHBoxLayout* layout, const char* name) {
  auto* c = new QComboBox(bar);
  c->setObjectName(QString::fromLatin1(name));
  c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  c->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(c);
  return c;
}

}  // namespace

CaseCommands::CaseCommands(FrmGirdo& main) : QObject(&main), m_main(main) {
  auto* menu_bar = main.findChild<QMenuBar*>(QStringLiteral("mnuGirdo"));
  m_bar = new QWidget(menu_bar);
  m_bar->setObjectName(QStringLiteral("barLoadCases"));
  auto* layout = new QHBoxLayout(m_bar);
  layout->setContentsMargins(0, 0, 4, 0);
  layout->setSpacing(4);
  m_case = AddCombo(m_bar, layout, "cboLoadCase");
  m_kind = AddCombo(m_bar, layout, "cboCaseKind");
  layout->addSpacing(8);
  m_results = AddCombo(m_bar, layout, "cboResults");
  // Room for a short case name to be read at a glance.
  m_case->setMinimumWidth(m_case->fontMetrics().averageCharWidth() * 10);
  if (menu_bar) {
    // No taller than the menus, until they are there to measure.
    m_bar->setFixedHeight(0);
    menu_bar->setCornerWidget(m_bar, Qt::TopRightCorner);
  }

  // QComboBox emits activated for a user's choice, even of the row already shown, and not when
  // code sets the index.
  connect(m_case, &QComboBox::activated, this, [this](int index) {
    if (!m_filling && index >= 0) m_main.SelectCase(static_cast<std::size_t>(index));
  });
  connect(m_kind, &QComboBox::activated, this, &CaseCommands::KindChosen);
  connect(m_results, &QComboBox::activated, this, &CaseCommands::ResultsChosen);
}

QString CaseCommands::Word(MenuText t) const {
  return qt::ToQString(MenuWord(t, m_main.session().Lang));
}

// Word takes the language from the session, so the session must already hold the new one when this
// is called. Update then rewrites the items, which are translated too.
void CaseCommands::SetTexts(std::int16_t) {
  m_case->setToolTip(Word(MenuText::kLoadCaseTip));
  m_kind->setToolTip(Word(MenuText::kCaseKindTip));
  m_results->setToolTip(Word(MenuText::kResultsOfTip));
  Update();
}

// Takes the first menu entry's height as the measure. Until the menu bar has an entry with a real
// height it changes nothing, so a later Update has to try again.
void CaseCommands::FitHeight() {
  // Within the height of the menu bar's entries: the window keeps its size.
  auto* menu_bar = qobject_cast<QMenuBar*>(m_bar->parentWidget());
  if (!menu_bar || menu_bar->actions().isEmpty()) return;
  const int h = menu_bar->actionGeometry(menu_bar->actions().first()).height();
  if (h <= 0 || h == m_bar->height()) return;
  m_bar->setFixedHeight(h);
  for (QComboBox* c : {m_case, m_kind, m_results}) c->setFixedHeight(h);
}

void CaseCommands::Update() {
  FitHeight();
  const ProjectState s = m_main.CurrentCases();
  m_filling = true;
  {
    // The inner scope ends the blocking before m_filling is cleared, so clearing and refilling the
    // boxes reaches no handler.
    const QSignalBlocker a(m_case), b(m_kind), c(m_results);
    m_case->clear();
    for (const LoadCase& c : s.project.cases) m_case->addItem(qt::ToQString(c.name));
    m_case->setCurrentIndex(static_cast<int>(s.selected));
    m_kind->clear();
    m_kind->addItem(Word(MenuText::kPermanent));
    m_kind->addItem(Word(MenuText::kVariable));
    const LoadCase& edited = s.project.cases[s.selected];
    m_kind->setCurrentIndex(edited.kind == CaseKind::kPermanent ? 0 : 1);
    m_results->clear();
    m_results->addItem(Word(MenuText::kResultsOfCase).arg(qt::ToQString(edited.name)));
    for (const Combination& c : s.project.combinations) {
      m_results->addItem(Word(MenuText::kResultsOfCombination).arg(qt::ToQString(c.name)));
    }
    // Row 0 stands for the edited case, so combinations sit one row further down: combination 0 is
    // row 1. ResultsChosen takes the one off again.
    const std::optional<std::size_t> shown = m_main.ShownCombination();
    m_results->setCurrentIndex(shown ? static_cast<int>(*shown) + 1 : 0);
    // Nothing to choose between while the model has no combination.
    m_results->setEnabled(!s.project.combinations.empty());
  }
  m_filling = false;
}

// The box already shows the new kind when this runs, so a refusal needs Update to put the case's
// actual kind back.
void CaseCommands::KindChosen(int index) {
  if (m_filling || index < 0) return;
  ProjectState s = m_main.CurrentCases();
  const EditResult r =
      SetCaseKind(s, s.selected, index == 0 ? CaseKind::kPermanent : CaseKind::kVariable);
  if (!r.Taken()) {
    Refuse(r);
    Update();
    return;
  }
  // An edit that altered nothing is not handed on to the main window.
  if (r.changed) m_main.EditCases(s);
}

void CaseCommands::ResultsChosen(int index) {
  if (m_filling || index < 0) return;
  m_main.ShowResultsOf(
      index == 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(index - 1)));
}

// Returns as soon as the dialog is open; the name arrives later through `then`, which the
// connection keeps. Cancelling emits no textValueSelected, so `then` is not called, and the dialog
// deletes itself on closing either way.
void CaseCommands::AskName(MenuText title, const std::string& start,
                           std::function<void(const std::string&)> then) {
  auto* d = new QInputDialog(FrontWindow(m_main));
  d->setObjectName(QStringLiteral("dlgCaseName"));
  d->setWindowTitle(Word(title));
  d->setLabelText(Word(MenuText::kCaseNameLabel));
  d->setInputMode(QInputDialog::TextInput);
  d->setTextValue(qt::ToQString(start));
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QInputDialog::textValueSelected, this,
          [then = std::move(then)](const QString& name) { then(name.toStdString()); });
  d->open();
}

void CaseCommands::Refuse(const EditResult& r) {
  m_main.SetMessage(RefusalText(r, m_main.session().Lang));
  m_main.Beep();
}

void CaseCommands::AddCaseDialog() {
  AskName(MenuText::kAddCaseTitle, FreeCaseName(m_main.CurrentCases().project),
          [this](const std::string& name) {
            // Fetched when the name is accepted rather than when the dialog opened, so the edit
            // applies to the state as it is by then.
            ProjectState next = m_main.CurrentCases();
            // A new case has no loads yet; the case most often added beside
            // the first is a variable one.
            const EditResult r = AddCase(next, name, CaseKind::kVariable);
            if (!r.Taken()) return Refuse(r);
            m_main.EditCases(next);
          });
}

void CaseCommands::RenameCaseDialog() {
  const ProjectState s = m_main.CurrentCases();
  AskName(MenuText::kRenameCaseTitle, s.project.cases[s.selected].name,
          [this](const std::string& name) {
            ProjectState next = m_main.CurrentCases();
            // Index and cases come from the same fresh copy, so they fit each other; the outer `s`
            // only supplies the starting text.
            const EditResult r = RenameCase(next, next.selected, name);
            if (!r.Taken()) return Refuse(r);
            if (r.changed) m_main.EditCases(next);
          });
}

void CaseCommands::RemoveCase() {
  ProjectState next = m_main.CurrentCases();
  const std::size_t index = next.selected;
  // The name and the combinations using the case are collected before the removal, because
  // afterwards the index no longer refers to this case.
  const std::string name = next.project.cases[index].name;
  const std::vector<std::string> used = CombinationsUsing(next.project, index);
  // The qualifier is needed: inside this method the plain name would find the member itself, not
  // the editing function.
  const EditResult r = girdo::RemoveCase(next, index);
  if (!r.Taken()) return Refuse(r);
  QString said;
  if (used.empty()) {
    said = Word(MenuText::kCaseRemoved).arg(qt::ToQString(name));
  } else {
    QStringList names;
    for (const std::string& c : used) names << qt::ToQString(c);
    // Both texts go into one arg call, which replaces the markers in a single pass; with chained
    // calls, a case name containing "%2" would be filled in as well.
    said = Word(MenuText::kCaseRemovedWith)
               .arg(qt::ToQString(name),
                    names.join(m_main.session().Lang == 0 ? QStringLiteral("，")
                                                          : QStringLiteral(", ")));
  }
  m_main.EditCases(next, said.toStdString());
}

}  // namespace girdo
