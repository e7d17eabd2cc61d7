// The document's commands (see document_commands.h).
#include "shell/gui/document_commands.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <iostream>

#include "platform/qt/services.h"
#include "platform/run_time_failure.h"
#include "present/model_sketch.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"

namespace girdo {

namespace {

// Ties the model in the main window to its file, the undo history, the recent files and a recovery
// copy. The main window holds the live model; m_document knows the file and what was saved in it,
// and m_committed is the model the next undo step goes back to. Commit records an edit, Replace
// brings in another model and RestoreModel puts one back, and all three end in Changed, which sets
// the title and keeps or drops the recovery copy. Questions and file dialogs do not block: what
// should follow travels along as a function and is called once the work is saved or given up.
std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

// The way back from FsPath, with the same file name encoding, so a path can be shown in a dialog
// and taken from it again.
QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

// A full path keeps its meaning in the recent list when the program is next started from another
// folder. The error code form does not throw for a path that cannot be resolved; the path then
// stays as given.
std::filesystem::path Absolute(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(file, ec);
  return ec ? file : path;
}

// Open Recent shows a path of at most about this many characters, shortened
// in the middle, so that the folder it starts with and the file's name stay.
constexpr int kRecentChars = 60;

QPushButton* AddButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                       const char* name) {
  QPushButton* b = box.addButton(text, role);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

}  // namespace

// m_committed starts as the model already in the main window, so the first undo step has a state
// to go back to. The title is set in the body because TitleText needs m_document.
DocumentCommands::DocumentCommands(FrmGirdo& main)
    : QObject(&main),
      m_main(main),
      m_document(WholeModel(main.CurrentCases().project)),
      m_committed(main.CurrentCases()),
      m_desktop(ReadDesktopSettings(main.session().OutputDir / kDesktopSettingsName)),
      m_recovery(main.session().OutputDir / kRecoveryFolderName) {
  m_main.setWindowTitle(TitleText());
}

DocumentCommands::~DocumentCommands() {
  // The history's steps point at this object.
  m_undo.clear();
}

QString DocumentCommands::Word(MenuText t) const {
  return qt::ToQString(MenuWord(t, m_main.session().Lang));
}

void DocumentCommands::Say(const QString& text) { m_main.SetMessage(text.toStdString()); }

WholeModel DocumentCommands::Now() const { return WholeModel(m_main.CurrentCases().project); }

bool DocumentCommands::Modified() const { return m_document.Modified(Now()); }

QString DocumentCommands::TitleText() const {
  return QFile::decodeName(QByteArray::fromStdString(m_document.Title(Now())));
}

// Called after every change of the model or of the document's state. When no copy is needed, the
// recovery folder is touched only if m_copy_of says that a copy was kept.
void DocumentCommands::Changed() {
  const WholeModel now = Now();
  m_main.setWindowTitle(TitleText());
  if (!m_document.NeedsRecoveryCopy(now)) {
    if (m_copy_of) m_recovery.Drop();
    m_copy_of.reset();
    return;
  }
  // The copy is kept together with the name of its file, so the same model under another file name
  // needs a new copy. After a failed attempt m_copy_of still has its old value, and the next call
  // tries again.
  if (m_copy_of && *m_copy_of == now && m_copy_file == File()) return;
  try {
    m_recovery.Keep(now.project, File());
    m_copy_of = now;
    m_copy_file = File();
    m_copy_failed = false;
  } catch (const RunTimeFailure& e) {
    // Said once, not at every edit; the work itself goes on.
    if (!m_copy_failed) std::cerr << "girdo: no recovery copy kept: " << e.what() << "\n";
    m_copy_failed = true;
  }
}

// An orderly end leaves no copy behind for OfferLeftCopy to bring up at a later start.
void DocumentCommands::Closing() {
  m_recovery.Drop();
  m_copy_of.reset();
}

// ---- asking ---------------------------------------------------------------------

void DocumentCommands::AskThen(QWidget* over, Loss loss, std::function<void()> go) {
  // With nothing to lose, `go` runs at once, before this function returns. Otherwise the function
  // returns with the question open, and `go` runs after Discard or after a save that succeeded;
  // Cancel lets it fall.
  if (!m_document.MustAsk(Now())) {
    go();
    return;
  }
  // One question at a time (one answered is gone, even before it is deleted).
  if (m_question && m_question->isVisible()) {
    // The `go` of this second request is dropped: the open question keeps the one it was asked
    // for.
    m_question->raise();
    m_question->activateWindow();
    return;
  }
  // Over a window that stays while the question is open.
  if (!over || !over->isVisible()) over = &m_main;
  auto* box = new QMessageBox(over);
  box->setObjectName(QStringLiteral("msgUnsaved"));
  box->setIcon(QMessageBox::Warning);
  box->setWindowTitle(TitleText());
  box->setText(Word(MenuText::kUnsavedText));
  box->setInformativeText(Word(loss == Loss::kClose     ? MenuText::kUnsavedQuestion
                               : loss == Loss::kReplace ? MenuText::kUnsavedBeforeOpen
                                                        : MenuText::kUnsavedBeforeClear));
  QPushButton* save =
      AddButton(*box, Word(MenuText::kSaveButton), QMessageBox::AcceptRole, "cmdSave");
  QPushButton* discard =
      AddButton(*box, Word(MenuText::kDiscardButton), QMessageBox::DestructiveRole, "cmdDiscard");
  QPushButton* cancel =
      AddButton(*box, Word(MenuText::kCancelButton), QMessageBox::RejectRole, "cmdCancel");
  // Return saves and Escape cancels, so discarding the work takes a deliberate choice.
  box->setDefaultButton(save);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  m_question = box;
  // `go` is captured by value, as AskThen has long returned when the answer comes. Save gets it as
  // its follow-up, so a failed or cancelled save does not go on to lose the work. Cancel matches
  // neither branch.
  connect(box, &QMessageBox::buttonClicked, this, [this, save, discard, go](QAbstractButton* b) {
    // After the question has gone.
    if (b == discard) {
      QMetaObject::invokeMethod(this, go, Qt::QueuedConnection);
    } else if (b == save) {
      QMetaObject::invokeMethod(
          this, [this, go] { Save(go); }, Qt::QueuedConnection);
    }
  });
  box->open();
}

// ---- files ----------------------------------------------------------------------

void DocumentCommands::AddPlaces(QFileDialog& d) const {
  // Adds to the places the dialog already has. An empty or absent folder is left out, and so is
  // one already listed, as when both folders are the same.
  QList<QUrl> places = d.sidebarUrls();
  for (const std::filesystem::path& dir : {m_examples, m_main.session().OutputDir}) {
    if (dir.empty() || !std::filesystem::is_directory(dir)) continue;
    const QUrl url = QUrl::fromLocalFile(FromFs(dir));
    if (!places.contains(url)) places.append(url);
  }
  d.setSidebarUrls(places);
}

void DocumentCommands::OpenDialog() {
  // Starts in the folder last used, or in the output folder while none is known.
  const std::filesystem::path start =
      m_desktop.last_folder.empty() ? m_main.session().OutputDir : m_desktop.last_folder;
  auto* d = new QFileDialog(&m_main, Word(MenuText::kOpenTitle), FromFs(start),
                            Word(MenuText::kGirdoFilter));
  d->setNameFilters(
      {Word(MenuText::kGirdoFilter), Word(MenuText::kSetupFilter), Word(MenuText::kProjectFilter)});
  d->setObjectName(QStringLiteral("dlgOpen"));
  // Qt's own dialog shows the sidebar places that AddPlaces sets; a system dialog need not.
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  d->setAttribute(Qt::WA_DeleteOnClose);
  AddPlaces(*d);
  connect(d, &QFileDialog::fileSelected, this, [this](const QString& f) { OpenFile(FsPath(f)); });
  d->open();
}

// `then` runs only after the model has been written. A document without a file goes by way of the
// Save As dialog, and cancelling that means `then` is not called.
void DocumentCommands::Save(std::function<void()> then) {
  if (File().empty()) {
    SaveAsDialog(std::move(then));
  } else {
    SaveTo(File(), std::move(then));
  }
}

void DocumentCommands::SaveAsDialog(std::function<void()> then) {
  std::filesystem::path start =
      m_desktop.last_folder.empty() ? m_main.session().OutputDir : m_desktop.last_folder;
  if (!File().empty()) start = File();
  QWidget* over = FrontWindow(m_main);
  // A model that a setup file cannot hold is offered as a project file.
  const bool setup = SetupFileHolds(Now().project);
  const QString setup_filter = Word(MenuText::kSetupFilter);
  const QString project_filter = Word(MenuText::kProjectFilter);
  // The present file cannot take this model, so its name is offered with the other ending:
  // bridge.gdo becomes bridge.girdo.
  if (!setup && !File().empty() && !IsProjectFileName(File())) {
    start.replace_extension(".girdo");
  }
  auto* d = new QFileDialog(over, Word(MenuText::kSaveAsTitle), FromFs(start),
                            setup ? setup_filter : project_filter);
  d->setObjectName(QStringLiteral("dlgSaveAs"));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  // The kind of file that can hold the model stands first. The other can still be chosen; a setup
  // file that would lose something is refused in SaveTo.
  d->setNameFilters(setup ? QStringList{setup_filter, project_filter}
                          : QStringList{project_filter, setup_filter});
  d->setDefaultSuffix(setup ? QStringLiteral("gdo") : QStringLiteral("girdo"));
  // The name typed without a suffix takes the one of the filter chosen.
  connect(d, &QFileDialog::filterSelected, d, [d, project_filter](const QString& f) {
    // The suffix decides more than the name: SaveTo picks the format by the file name and does not
    // know the filter. With the project filter, "pier" becomes pier.girdo and is written as a
    // project.
    d->setDefaultSuffix(f == project_filter ? QStringLiteral("girdo") : QStringLiteral("gdo"));
  });
  d->setAttribute(Qt::WA_DeleteOnClose);
  AddPlaces(*d);
  connect(d, &QFileDialog::fileSelected, this,
          [this, then](const QString& f) { SaveTo(FsPath(f), then); });
  d->open();
}

// Reads without touching the session or the window, so callers can look at a file before deciding
// anything. `model` is set on success alone, and `said` gets the message for the user on failure.
// The file's name, not its content, decides which reader is used.
bool DocumentCommands::ReadModel(const std::filesystem::path& path, ProjectState& model,
                                 QString& said) const {
  const Session& s = m_main.session();
  if (IsProjectFileName(path)) {
    ProjectProblem problem;
    std::optional<Project> read;
    try {
      read = ReadProjectFile(path, problem);
    } catch (const std::exception& e) {
      // An exception is turned into the same kind of problem that the reader reports itself;
      // `read` is still empty, so the branch below deals with both.
      problem.problem = e.what();
    }
    if (!read) {
      std::cerr << "girdo: project file not read: " << path.string() << ": " << problem.Text()
                << "\n";
      said = Word(MenuText::kProjectNotRead)
                 .arg(FromFs(path.filename()), qt::ToQString(problem.Text()));
      return false;
    }
    model = ProjectState{std::move(*read), 0};
    return true;
  }
  // Read into a copy, so a file that fails halfway leaves the session's model as it was.
  BeamModel read = s.model;
  std::string error;
  int line = 0;
  bool loaded = false;
  try {
    loaded = ReadSetupFile(path, read, error, s.Lang, &line);
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  if (!loaded) {
    std::cerr << "girdo: setup file not loaded: " << error << "\n";
    said = qt::ToQString(SetupNotReadMessage(s.Msg, path, error));
    return false;
  }
  model = ClassicProjectState(read);
  return true;
}

// True means that the file could be read, not that its model is shown: the question about unsaved
// work may still be open or be cancelled later. False thus marks an unreadable file, which is what
// the recent menu goes by. At start-up the model is put in without a question and without an undo
// step.
bool DocumentCommands::OpenFile(const std::filesystem::path& file, bool at_start_up) {
  const std::filesystem::path path = Absolute(file);
  // Read aside first: a file that cannot be read asks nothing and changes nothing.
  ProjectState read;
  QString said;
  if (!ReadModel(path, read, said)) {
    Say(said);
    return false;
  }
  // The model read is also what the file holds. Passed as the saved model in Replace, it makes the
  // document start out unmodified.
  const WholeModel whole(read.project);
  if (at_start_up) {
    Replace(read, {path, whole}, false);
    return true;
  }
  QWidget* over = FrontWindow(m_main);
  // Everything is captured by value because the answer may come after this function has returned.
  AskThen(over, Loss::kReplace, [this, read, whole, path] { Replace(read, {path, whole}, true); });
  return true;
}

// For a model that is already in the main window. Replace puts the same model in again for the
// sake of the rest: the file, the recent list and an undo step back to m_committed, which still
// holds the model before it.
void DocumentCommands::FileRead(const std::filesystem::path& file) {
  const ProjectState now = m_main.CurrentCases();
  Replace(now, {file, WholeModel(now.project)}, true);
}

// `after` says which file the model belongs to and what that file holds. The old document state
// has to be read before SetState, as the undo step needs both.
void DocumentCommands::Replace(const ProjectState& model, const DocumentState& after,
                               bool undoable) {
  Session& s = m_main.session();
  m_main.PutCases(model);
  m_main.ForgetResults();
  const DocumentState before = m_document.State();
  m_document.SetState(after);
  // Must come before m_committed is renewed on the next line, since m_committed is the model this
  // step goes back to.
  if (undoable) m_undo.push(new ModelCommand(*this, m_committed, model, before, after));
  m_committed = m_main.CurrentCases();
  const WholeModel setup(m_committed.project);
  if (!after.file.empty()) s.SetupDir = after.file.parent_path();
  // A file read (not a recovered model) is a recent file.
  if (!after.file.empty() && after.saved && *after.saved == setup) {
    const std::filesystem::path file = after.file;
    StoreDesktop([&file](DesktopSettings& d) { d.FileUsed(file); });
  }
  m_main.RefreshViews();
  // The title and the recovery copy depend on comparing the window's model with m_document, so
  // both have to be in place by now. A recovered model gets its new copy here.
  Changed();
}

// Returns false when this attempt wrote no complete file, though the user may still save under
// another name: `then` is handed to FailedSave for that case. The ending of the name chooses the
// format.
bool DocumentCommands::SaveTo(const std::filesystem::path& file, std::function<void()> then) {
  const std::filesystem::path path = Absolute(file);
  const Project project = Now().project;
  const bool as_project = IsProjectFileName(path);
  if (!as_project && !SetupFileHolds(project)) {
    // Nothing is written: the file would lose cases, settlements or
    // combinations without a word.
    m_main.Beep();
    const QString why = Word(MenuText::kSetupCannotHold);
    Say(why);
    FailedSave(why.trimmed(), std::move(then));
    return false;
  }
  try {
    if (as_project) {
      // WriteProjectFile returns its problem instead of throwing it. Throwing it here brings both
      // formats to the one handler below.
      if (const std::optional<ProjectProblem> p = WriteProjectFile(project, path)) {
        throw RunTimeFailure(p->Text());
      }
    } else {
      WriteSetupFile(m_main.session().model, path);
    }
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: not saved: " << e.what() << "\n";
    m_main.Beep();
    const QString why =
        Word(MenuText::kNotSaved).replace(QStringLiteral("%1"), qt::ToQString(e.what()));
    Say(why);
    FailedSave(why.trimmed(), std::move(then));
    return false;
  }
  // Comes after the writing, so a failed save leaves the document modified. It has to precede
  // Changed, which then compares the model with what the file holds now.
  m_document.FileHolds(path, Now());
  StoreDesktop([&path](DesktopSettings& d) { d.FileUsed(path); });
  Say(Word(MenuText::kSaved).replace(QStringLiteral("%1"), FromFs(path.filename())));
  Changed();
  // Last of all, because `then` may close the program or replace the model that was just saved.
  if (then) then();
  return true;
}

void DocumentCommands::FailedSave(const QString& why, std::function<void()> then) {
  // The reason whole, where it can be read without pointing, and the way out.
  QWidget* over = FrontWindow(m_main);
  auto* box = new QMessageBox(over);
  box->setObjectName(QStringLiteral("msgNotSaved"));
  box->setIcon(QMessageBox::Warning);
  box->setWindowTitle(Word(MenuText::kNotSavedTitle));
  box->setText(why);
  box->setInformativeText(Word(MenuText::kNotSavedQuestion));
  QPushButton* save_as =
      AddButton(*box, Word(MenuText::kSaveAsButton), QMessageBox::AcceptRole, "cmdSaveAs");
  QPushButton* cancel =
      AddButton(*box, Word(MenuText::kCancelButton), QMessageBox::RejectRole, "cmdCancel");
  box->setDefaultButton(save_as);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  // Any button but Save As ends the matter: `then` is dropped, and the closing or opening that
  // waited for the save does not happen. The call is queued so that the dialog opens after this
  // click has been dealt with.
  connect(box, &QMessageBox::buttonClicked, this, [this, save_as, then](QAbstractButton* b) {
    if (b != save_as) return;
    QMetaObject::invokeMethod(
        this, [this, then] { SaveAsDialog(then); }, Qt::QueuedConnection);
  });
  box->open();
}

// ---- recent files -----------------------------------------------------------------

void DocumentCommands::StoreDesktop(const std::function<void(DesktopSettings&)>& change) {
  // `change` runs twice, here on the settings in memory and below on those of the settings file,
  // so it must give a sound result on either and alter nothing but its argument. If the file
  // cannot be written, the change still holds for this run. On success the recent list is taken
  // back from what was written, so files added by another program appear here too.
  change(m_desktop);
  const DesktopSettings mine = m_desktop;
  try {
    // This program's zoom and folder; the recent files of every program.
    const DesktopSettings written = UpdateDesktopSettings(
        m_main.session().OutputDir / kDesktopSettingsName, [&mine, &change](DesktopSettings& s) {
          s.zoom_percent = mine.zoom_percent;
          s.last_folder = mine.last_folder;
          change(s);
        });
    m_desktop.recent = written.recent;
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: settings not saved: " << e.what() << "\n";
  }
}

void DocumentCommands::FillRecentMenu(QMenu& menu) {
  // What other programs on the data folder used meanwhile is there too.
  const std::filesystem::path settings = m_main.session().OutputDir / kDesktopSettingsName;
  // Without a settings file the list in memory stands, for instance when an earlier attempt to
  // write one failed.
  std::error_code ec;
  if (std::filesystem::is_regular_file(settings, ec)) {
    m_desktop.recent = ReadDesktopSettings(settings).recent;
  }
  menu.clear();
  const QFontMetrics metrics(menu.font());
  const int width = metrics.averageCharWidth() * kRecentChars;
  int i = 0;
  for (const std::filesystem::path& file : m_desktop.recent) {
    ++i;
    const QString whole = FromFs(file);
    QString shown = metrics.elidedText(whole, Qt::ElideMiddle, width);
    // In a menu text a single & marks a key, so R&D has to be written R&&D. Doubling after the
    // shortening keeps the cut from splitting a pair and the second & from counting in the width.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The number is filled in before the path is added, so a %1 within a path stays as it is. The
    // & makes the first digit of the number the item's key.
    QAction* a = menu.addAction(QStringLiteral("&%1 ").arg(i) + shown);
    a->setObjectName(QStringLiteral("mnuRecent%1").arg(i));
    a->setToolTip(whole);
    // `file` is captured by value: it refers into m_desktop.recent, which StoreDesktop changes and
    // the next filling of the menu replaces.
    connect(a, &QAction::triggered, this, [this, file] {
      // A file that is gone or cannot be read leaves the list.
      if (!OpenFile(file)) StoreDesktop([&file](DesktopSettings& s) { s.Forget(file); });
    });
  }
  if (i == 0) menu.addAction(Word(MenuText::kNoRecentFiles))->setEnabled(false);
  menu.setToolTipsVisible(true);
  menu.addSeparator();
  QAction* clear = menu.addAction(Word(MenuText::kClearRecent));
  clear->setObjectName(QStringLiteral("mnuClearRecent"));
  clear->setEnabled(i > 0);
  connect(clear, &QAction::triggered, this,
          [this] { StoreDesktop([](DesktopSettings& s) { s.recent.clear(); }); });
}

// ---- undo and redo --------------------------------------------------------------

void DocumentCommands::Commit() {
  // Compares the window with m_committed and pushes one step if the project or the setup of the
  // working model differs; a call after an edit that changed nothing adds none. The step takes
  // m_committed as its starting point, so that is renewed afterwards, and in either case.
  const ProjectState now = m_main.CurrentCases();
  if (!SameProject(now.project, m_committed.project) ||
      TakeSetup(m_main.session().model) != TakeSetup(WorkingModelOf(m_committed, {}))) {
    m_undo.push(new ModelCommand(*this, m_committed, now));
  }
  m_committed = now;
  Changed();
}

// Keeps the case chosen in the state the next step starts from; without this, undo would go back
// to the case that was selected at the last commit.
void DocumentCommands::CaseChosen() { m_committed.selected = m_main.CurrentCases().selected; }

// Puts a model back without pushing a step. m_committed follows it, so the next Commit measures
// from the restored model. A null `document` leaves the file and its saved model as they are,
// which suits a step that was a plain edit.
void DocumentCommands::RestoreModel(const ProjectState& model, const DocumentState* document) {
  Session& s = m_main.session();
  m_main.PutCases(model);
  m_committed = m_main.CurrentCases();
  if (document) {
    m_document.SetState(*document);
    if (!document->file.empty()) s.SetupDir = document->file.parent_path();
  }
  m_main.RefreshViews();
  Changed();
}

// ---- recovery -------------------------------------------------------------------

void DocumentCommands::OfferLeftCopy() {
  // Of three copies left, the last is offered and the loop hands the first entry to KeepLeft
  // twice. The loop ends because KeepLeft takes the entry off the list, which is also why `copy`
  // is held by value.
  if (m_recovery.LeftCopies().empty()) return;
  // The newest now; the others wait for the next starts.
  const LeftCopy copy = m_recovery.LeftCopies().back();
  while (m_recovery.LeftCopies().size() > 1) m_recovery.KeepLeft(m_recovery.LeftCopies()[0].slot);
  Session& s = m_main.session();
  Project read;
  std::string error;
  if (!RecoverySlot::ReadCopy(copy, read, error, s.Lang)) {
    // A copy that cannot be read is kept rather than removed, and the user is not asked about it.
    std::cerr << "girdo: recovery copy not read: " << error << "\n";
    m_recovery.KeepLeft(copy.slot);
    return;
  }
  const ProjectState setup{read, 0};
  const QString when =
      QLocale().toString(QFileInfo(FromFs(copy.setup)).lastModified(), QLocale::ShortFormat);

  auto* box = new QMessageBox(&m_main);
  box->setObjectName(QStringLiteral("msgRecover"));
  box->setIcon(QMessageBox::Question);
  box->setWindowTitle(Word(MenuText::kRecoverTitle));
  box->setText(Word(MenuText::kRecoverQuestion).replace(QStringLiteral("%1"), when));
  box->setInformativeText(
      copy.file.empty()
          ? Word(MenuText::kRecoverUnnamed)
          : Word(MenuText::kRecoverFile).replace(QStringLiteral("%1"), FromFs(copy.file)));
  QPushButton* restore =
      AddButton(*box, Word(MenuText::kRestoreButton), QMessageBox::AcceptRole, "cmdRestore");
  QPushButton* discard = AddButton(*box, Word(MenuText::kDiscardCopyButton),
                                   QMessageBox::DestructiveRole, "cmdDiscard");
  QPushButton* later =
      AddButton(*box, Word(MenuText::kLaterButton), QMessageBox::RejectRole, "cmdLater");
  box->setDefaultButton(restore);
  box->setEscapeButton(later);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  // finished comes however the box is closed. Anything other than Discard or Restore keeps the
  // copy for another start, and Escape counts as Later.
  connect(box, &QMessageBox::finished, this, [this, box, restore, discard, copy, setup, when] {
    QAbstractButton* b = box->clickedButton();
    if (b == discard) {
      m_recovery.RemoveLeft(copy.slot);
      return;
    }
    if (b != restore) {
      m_recovery.KeepLeft(copy.slot);
      return;
    }
    // What the file it belonged to holds now, if it can be read: the model is
    // unsaved as far as it differs from that.
    std::optional<WholeModel> on_disk;
    if (!copy.file.empty()) {
      ProjectState file_model;
      QString ignored;
      if (ReadModel(copy.file, file_model, ignored)) on_disk = WholeModel(file_model.project);
    }
    // The change is made to a copy of the document: Replace reads the state before the recovery
    // from m_document itself, and undo needs that one unaltered.
    Document restored = m_document;
    restored.Recovered(copy.file, on_disk);
    // Undoable, so the model that was open before the recovery can be brought back.
    Replace(setup, restored.State(), true);
    // This program keeps the copy now (Replace wrote it), under its own slot.
    m_recovery.RemoveLeft(copy.slot);
    Say(Word(MenuText::kRecovered).replace(QStringLiteral("%1"), when));
  });
  box->open();
}

}  // namespace girdo
