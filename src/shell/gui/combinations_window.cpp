// frmCombinations (see combinations_window.h).
#include "shell/gui/combinations_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "editing/case_texts.h"
#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"

namespace girdo {

using qt::PxRect;

namespace {

// Edits the load combinations one at a time in a grid of rows, one for each load case the model
// had when the window was made. Work goes round in a circle: ShowCombination fills the controls
// from the host's project, Current gathers them into a form, and the edit functions try that form
// or a name on a copy of the project. A copy the edit layer takes goes back through Edited; a
// refused one is dropped and Refuse says why. ShowCombination then reads the host again, so the
// window shows what is stored rather than what was typed. m_index ties the steps together and has
// to be brought back into range whenever the list changes.
constexpr Colour kBack = kLightCyan;

QString Q(const std::string& s) { return qt::ToQString(s); }

}  // namespace

// Builds the controls and the case rows once; ShowCombination later changes what they hold but
// makes no rows. The language is read here for the font and the fixed labels, so these keep the
// language the window was opened in.
FrmCombinations::FrmCombinations(ToolHost& host)
    : HostedWindow(host, "frmCombinations", kBack, 6900, 4560) {
  const bool english = host.session().Lang != 0;
  const QString family = english ? qt::kSansFont : qt::kGothicFont;
  qt::SetClassicFont(this, family, english ? 9.75 : 9);
  setWindowTitle(Word(static_cast<int>(CaseText::kCombinationsTitle)));

  auto label = [&](const char* name, CaseText text, float l, float t, float w) {
    auto* c = new QLabel(Word(static_cast<int>(text)), this);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(PxRect(l, t, w, 315));
    return c;
  };
  auto button = [&](const char* name, CaseText text, float l, float t) {
    auto* b = new QPushButton(Word(static_cast<int>(text)), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(PxRect(l, t, 1020, 345));
    // Return in a factor box is connected to SetClick below; an auto-default button could be
    // pressed by the same key.
    b->setAutoDefault(false);
    return b;
  };
  label("lblCombination", CaseText::kCombination, 120, 120, 1260);
  m_combination = new QComboBox(this);
  m_combination->setObjectName(QStringLiteral("cboCombination"));
  m_combination->setGeometry(PxRect(1380, 105, 2100, 345));
  m_add = button("cmdCombinationAdd", CaseText::kAdd, 3600, 105);
  m_rename = button("cmdCombinationRename", CaseText::kRename, 4680, 105);
  m_remove = button("cmdCombinationRemove", CaseText::kRemove, 5760, 105);

  label("lblPatterns", CaseText::kPatterns, 120, 570, 1260);
  m_patterns = new QComboBox(this);
  m_patterns->setObjectName(QStringLiteral("cboPatterns"));
  m_patterns->setGeometry(PxRect(1380, 555, 5400, 345));
  // The order of the items has to match the values of Patterns: ShowCombination casts the value to
  // an item index and Current casts the index back.
  for (CaseText t : {CaseText::kPatternsAll, CaseText::kPatternsCode, CaseText::kPatternsNone}) {
    m_patterns->addItem(Word(static_cast<int>(t)));
  }

  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("scrCombinationTerms"));
  m_scroll->setGeometry(PxRect(120, 1020, 6660, 2460));
  m_scroll->setWidgetResizable(true);
  m_rows = new QWidget;
  m_rows->setObjectName(QStringLiteral("fraCombinationTerms"));
  auto* grid = new QGridLayout(m_rows);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(8);
  const CaseText heads[] = {CaseText::kUse, CaseText::kCase, CaseText::kKind,
                            CaseText::kUnfavourable, CaseText::kFavourable};
  for (int c = 0; c < 5; ++c) {
    auto* h = new QLabel(Word(static_cast<int>(heads[c])), m_rows);
    QFont f = h->font();
    f.setBold(true);
    h->setFont(f);
    grid->addWidget(h, 0, c);
  }
  // Row i of the three vectors belongs to case i of the project. In the grid the same case stands
  // one row lower, because row 0 holds the headings: case 0 is in grid row 1.
  const ProjectState s = host.CurrentCases();
  for (std::size_t i = 0; i < s.project.cases.size(); ++i) {
    const LoadCase& c = s.project.cases[i];
    const int row = static_cast<int>(i) + 1;
    auto* use = new QCheckBox(m_rows);
    use->setObjectName(qt::IndexedName("chkCombinationUse", static_cast<int>(i)));
    auto* name = new QLabel(Q(c.name), m_rows);
    auto* kind =
        new QLabel(Word(static_cast<int>(c.kind == CaseKind::kPermanent ? CaseText::kPermanent
                                                                        : CaseText::kVariable)),
                   m_rows);
    auto* unf = new QLineEdit(m_rows);
    unf->setObjectName(qt::IndexedName("txtUnfavourable", static_cast<int>(i)));
    unf->setAlignment(Qt::AlignRight);
    auto* fav = new QLineEdit(m_rows);
    fav->setObjectName(qt::IndexedName("txtFavourable", static_cast<int>(i)));
    fav->setAlignment(Qt::AlignRight);
    grid->addWidget(use, row, 0, Qt::AlignHCenter);
    grid->addWidget(name, row, 1);
    grid->addWidget(kind, row, 2);
    grid->addWidget(unf, row, 3);
    grid->addWidget(fav, row, 4);
    m_use.push_back(use);
    m_unfavourable.push_back(unf);
    m_favourable.push_back(fav);
    // The favourable box shows its default while empty.
    connect(
        unf, &QLineEdit::textChanged, this, [this, i, permanent = c.kind == CaseKind::kPermanent] {
          const QString d = permanent ? m_unfavourable[i]->text().trimmed() : QStringLiteral("0");
          m_favourable[i]->setPlaceholderText(
              Word(static_cast<int>(CaseText::kFavourableDefault)).arg(d));
        });
    for (QLineEdit* e : {unf, fav}) {
      connect(e, &QLineEdit::returnPressed, this, [this] { SetClick(); });
    }
  }
  // The empty row below the last case takes the spare height, which keeps the case rows together
  // at the top. With three cases these are rows 1 to 3, and row 4 stretches.
  grid->setRowStretch(static_cast<int>(s.project.cases.size()) + 1, 1);
  // m_rows was made without a parent; the scroll area owns it from here on.
  m_scroll->setWidget(m_rows);

  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("lblCombinationNote"));
  m_note->setGeometry(PxRect(120, 3570, 5520, 900));
  m_note->setWordWrap(true);
  m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_set = button("cmdCombinationSet", CaseText::kSet, 5760, 3570);

  // QComboBox sends activated when the user chooses, not when code changes the index, so the
  // refilling in ShowCombination does not call ShowCombination again.
  connect(m_combination, &QComboBox::activated, this,
          [this](int i) { ShowCombination(static_cast<std::size_t>(i)); });
  connect(m_set, &QPushButton::clicked, this, [this] { SetClick(); });
  connect(m_add, &QPushButton::clicked, this, [this] { AskName(false); });
  connect(m_rename, &QPushButton::clicked, this, [this] { AskName(true); });
  connect(m_remove, &QPushButton::clicked, this, [this] { RemoveClick(); });

  // Has to come last, as it writes to the note, the buttons and every case row made above.
  ShowCombination(0);
}

// Takes the number of a CaseText. Without a host the words come in English (1).
QString FrmCombinations::Word(int text) const {
  ToolHost* host = Host();
  const std::int16_t lang = host ? host->session().Lang : 1;
  return Q(CaseWord(static_cast<CaseText>(text), lang));
}

void FrmCombinations::Note(const QString& text, bool problem) {
  m_note->setText(text);
  QPalette p = m_note->palette();
  p.setColor(QPalette::WindowText, qt::ToQColor(problem ? kRed : kBlack));
  m_note->setPalette(p);
}

// An index past the end shows the last combination: 5 in a list of three becomes 2. An empty list
// gives 0, which then names no combination, so users of m_index have to check it against the size
// or the state of the buttons. The list of names is filled anew each time, which brings in
// additions, new names and removals.
void FrmCombinations::ShowCombination(std::size_t index) {
  ToolHost* host = Host();
  if (!host) return;
  const ProjectState s = host->CurrentCases();
  const std::size_t n = s.project.combinations.size();
  m_index = n == 0 ? 0 : std::min(index, n - 1);
  m_combination->clear();
  for (const Combination& c : s.project.combinations) m_combination->addItem(Q(c.name));
  const bool any = n > 0;
  // m_add is left out on purpose of use: with no combination it is the one button that still
  // works, and the first combination is made with it.
  for (QWidget* w : std::initializer_list<QWidget*>{m_combination, m_rename, m_remove, m_patterns,
                                                    m_scroll, m_set}) {
    w->setEnabled(any);
  }
  if (!any) {
    for (std::size_t i = 0; i < m_use.size(); ++i) {
      m_use[i]->setChecked(false);
      m_unfavourable[i]->clear();
      m_favourable[i]->clear();
    }
    Note(Word(static_cast<int>(CaseText::kNoCombination)), false);
    return;
  }
  m_combination->setCurrentIndex(static_cast<int>(m_index));
  const CombinationForm form = CombinationFormOf(s.project, m_index);
  m_patterns->setCurrentIndex(static_cast<int>(form.patterns));
  // The rows date from the making of the window and the terms from the project as it is now, so
  // the loop stops at the shorter of the two.
  for (std::size_t i = 0; i < m_use.size() && i < form.terms.size(); ++i) {
    m_use[i]->setChecked(form.terms[i].used);
    m_unfavourable[i]->setText(Q(form.terms[i].unfavourable));
    m_favourable[i]->setText(Q(form.terms[i].favourable));
  }
  // Showing a combination empties the note. Callers that have something to say call Note after
  // this function, or their text would be lost.
  Note(QString(), false);
}

// Gives a term for every row, used or not, because the place in the list tells which case a term
// belongs to. The factors stay text, trimmed but not checked here; SetCombination judges them. A
// pattern box with nothing chosen has index -1, which max turns into the first item.
CombinationForm FrmCombinations::Current() const {
  CombinationForm f;
  f.patterns = static_cast<Patterns>(std::max(0, m_patterns->currentIndex()));
  for (std::size_t i = 0; i < m_use.size(); ++i) {
    f.terms.push_back({m_use[i]->isChecked(), m_unfavourable[i]->text().trimmed().toStdString(),
                       m_favourable[i]->text().trimmed().toStdString()});
  }
  return f;
}

// The same reason goes to both places: trimmed in the note, and as RefusalText gives it in the
// message line.
void FrmCombinations::Refuse(const EditResult& r) {
  ToolHost* host = Host();
  if (!host) return;
  const std::string why = RefusalText(r, host->session().Lang);
  Note(Q(why).trimmed(), true);
  host->SetMessage(why);
  host->Beep();
}

// The host has to take the new project before ModelChanged is called, so that whatever this sets
// off finds the new combinations. An empty `said` clears the message line.
void FrmCombinations::Edited(const ProjectState& s, const QString& said) {
  ToolHost* host = Host();
  if (!host) return;
  host->TakeCases(s);
  host->ModelChanged();
  host->SetMessage(said.isEmpty() ? std::string() : ("  " + said.toStdString()));
}

// Works on a copy of the host's project, so leaving early on a refusal needs nothing put back.
// Setting values that are already stored is taken but not changed: Edited is skipped, so the host
// is told of no change, yet the note still confirms the setting.
bool FrmCombinations::SetClick() {
  ToolHost* host = Host();
  if (!host || Closing() || !m_set->isEnabled()) return false;
  ProjectState s = host->CurrentCases();
  const EditResult r = SetCombination(s, m_index, Current());
  if (!r.Taken()) {
    Refuse(r);
    return false;
  }
  const QString name = Q(s.project.combinations[m_index].name);
  if (r.changed) Edited(s, Word(static_cast<int>(CaseText::kCombinationSet)).arg(name));
  ShowCombination(m_index);
  Note(Word(static_cast<int>(CaseText::kCombinationSet)).arg(name), false);
  return true;
}

// The new combination is looked for at the end of the list, and its name is read back from the
// project for the message. ShowCombination has to follow Edited, since it asks the host for the
// list and would otherwise not find the new index there.
bool FrmCombinations::AddCombinationNamed(const std::string& name) {
  ToolHost* host = Host();
  if (!host || Closing()) return false;
  ProjectState s = host->CurrentCases();
  const EditResult r = AddCombination(s, name);
  if (!r.Taken()) {
    Refuse(r);
    return false;
  }
  const std::size_t index = s.project.combinations.size() - 1;
  const QString added = Word(static_cast<int>(CaseText::kCombinationAdded))
                            .arg(Q(s.project.combinations[index].name));
  Edited(s, added);
  ShowCombination(index);
  Note(added, false);
  return true;
}

// The check of m_index covers the empty list, where it is 0 and the size is 0 too. A name that
// changes nothing leaves the host alone.
bool FrmCombinations::RenameCombinationTo(const std::string& name) {
  ToolHost* host = Host();
  if (!host || Closing()) return false;
  ProjectState s = host->CurrentCases();
  if (m_index >= s.project.combinations.size()) return false;
  const EditResult r = RenameCombination(s, m_index, name);
  if (!r.Taken()) {
    Refuse(r);
    return false;
  }
  if (r.changed) Edited(s, QString());
  ShowCombination(m_index);
  return true;
}

bool FrmCombinations::RemoveClick() {
  ToolHost* host = Host();
  if (!host || Closing()) return false;
  ProjectState s = host->CurrentCases();
  if (m_index >= s.project.combinations.size()) return false;
  // The name is needed for the message and has to be read before the removal, after which m_index
  // means another combination or none.
  const QString name = Q(s.project.combinations[m_index].name);
  const EditResult r = RemoveCombination(s, m_index);
  if (!r.Taken()) {
    Refuse(r);
    return false;
  }
  const QString removed = Word(static_cast<int>(CaseText::kCombinationRemoved)).arg(name);
  Edited(s, removed);
  // Shows the one before the removed: after removing index 2 that is 1. After removing index 0 it
  // is the one that moved up into its place.
  ShowCombination(m_index == 0 ? 0 : m_index - 1);
  // When the last combination has gone, the note from ShowCombination on how to go on must stay,
  // so the removal is told in the message line alone.
  if (!s.project.combinations.empty()) Note(removed, false);
  return true;
}

// Returns while the question is still open; the answer comes later through textValueSelected,
// which a cancelled dialog does not send. Renaming starts from the present name, adding from one
// that FreeCombinationName proposes.
void FrmCombinations::AskName(bool rename) {
  ToolHost* host = Host();
  if (!host) return;
  const ProjectState s = host->CurrentCases();
  auto* d = new QInputDialog(this);
  d->setObjectName(QStringLiteral("dlgCombinationName"));
  d->setWindowTitle(Word(static_cast<int>(rename ? CaseText::kRenameTitle : CaseText::kAddTitle)));
  d->setLabelText(Word(static_cast<int>(CaseText::kNameLabel)));
  d->setInputMode(QInputDialog::TextInput);
  d->setTextValue(rename && m_index < s.project.combinations.size()
                      ? Q(s.project.combinations[m_index].name)
                      : Q(FreeCombinationName(s.project)));
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QInputDialog::textValueSelected, this, [this, rename](const QString& name) {
    if (rename) {
      RenameCombinationTo(name.toStdString());
    } else {
      AddCombinationNamed(name.toStdString());
    }
  });
  d->open();
}

void FrmCombinations::Unload() { Host()->EnableMainWindow(); }

QWidget* OpenCombinationsWindow(ToolHost& host) { return new FrmCombinations(host); }

}  // namespace girdo
