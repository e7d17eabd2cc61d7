// frmGirdo: the menu bar and what its entries do. Setup files opened and saved
// by name, the undo history of the model, the zoom of the classic area, the
// language, the Mouse Actions and About windows, and the question before
// closing with unsaved changes.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <iostream>

#include "present/model_sketch.h"
#include "model/version.h"
#include "platform/qt/pictures.h"
#include "platform/qt/twips.h"
#include "platform/qt/zoom.h"
#include "platform/run_time_failure.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"

namespace girdo {

using qt::Px;

namespace {

std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

QString Replace1(QString text, const QString& arg) {
  return text.replace(QStringLiteral("%1"), arg);
}

}  // namespace

QString FrmGirdo::Word(MenuText t) const { return qt::ToQString(MenuWord(t, m_session.Lang)); }

QAction* FrmGirdo::AddAction(QMenu* menu, const char* name, MenuText text) {
  auto* a = menu->addAction(QString());
  a->setObjectName(QString::fromLatin1(name));
  m_action_texts[a] = text;
  return a;
}

QAction* FrmGirdo::MenuAction(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

// Every menu is made here, once; SetMenuTexts gives them the texts of the
// language. Entries added to the Analysis menu later go at its end.
void FrmGirdo::BuildMenus() {
  m_file_menu = m_menu_bar->addMenu(QString());
  m_file_menu->setObjectName(QStringLiteral("mnuFile"));
  QAction* open = AddAction(m_file_menu, "mnuOpen", MenuText::kOpen);
  open->setShortcut(QKeySequence::Open);
  connect(open, &QAction::triggered, this, &FrmGirdo::OpenDialog);
  m_recent_menu = m_file_menu->addMenu(QString());
  m_recent_menu->setObjectName(QStringLiteral("mnuOpenRecent"));
  connect(m_recent_menu, &QMenu::aboutToShow, this, &FrmGirdo::FillRecentMenu);
  m_file_menu->addSeparator();
  QAction* save = AddAction(m_file_menu, "mnuSave", MenuText::kSave);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  connect(save, &QAction::triggered, this, &FrmGirdo::SaveClick);
  QAction* save_as = AddAction(m_file_menu, "mnuSaveAs", MenuText::kSaveAs);
  save_as->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(save_as, &QAction::triggered, this, [this] { SaveAsDialog(); });
  m_file_menu->addSeparator();
  m_export_menu = m_file_menu->addMenu(QString());
  m_export_menu->setObjectName(QStringLiteral("mnuExport"));
  BuildExportMenu();
  m_file_menu->addSeparator();
  QAction* quit = AddAction(m_file_menu, "mnuQuit", MenuText::kQuit);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  m_edit_menu = m_menu_bar->addMenu(QString());
  m_edit_menu->setObjectName(QStringLiteral("mnuEdit"));
  QAction* undo = AddAction(m_edit_menu, "mnuUndo", MenuText::kUndo);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  undo->setEnabled(false);
  connect(undo, &QAction::triggered, &m_undo, &QUndoStack::undo);
  connect(&m_undo, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  QAction* redo = AddAction(m_edit_menu, "mnuRedo", MenuText::kRedo);
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  redo->setEnabled(false);
  connect(redo, &QAction::triggered, &m_undo, &QUndoStack::redo);
  connect(&m_undo, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  m_edit_menu->addSeparator();
  QAction* clear = AddAction(m_edit_menu, "mnuClearModel", MenuText::kClearModel);
  connect(clear, &QAction::triggered, this, [this] { ContMouseDown(2); });

  m_analysis_menu = m_menu_bar->addMenu(QString());
  m_analysis_menu->setObjectName(QStringLiteral("mnuAnalysis"));
  QAction* analyse = AddAction(m_analysis_menu, "mnuAnalyse", MenuText::kAnalyse);
  analyse->setShortcut(QKeySequence(Qt::Key_F5));
  connect(analyse, &QAction::triggered, this, [this] { RunAnalysisNow(); });
  QAction* results = AddAction(m_analysis_menu, "mnuResultsWindow", MenuText::kResultsWindow);
  results->setCheckable(true);
  connect(results, &QAction::triggered, this, [this] { ToggleResultsWindow(); });
  QAction* stress = AddAction(m_analysis_menu, "mnuStressWindow", MenuText::kStressWindow);
  connect(stress, &QAction::triggered, this, &FrmGirdo::StressWindowClick);
  QAction* influence =
      AddAction(m_analysis_menu, "mnuInfluenceWindow", MenuText::kInfluenceWindow);
  connect(influence, &QAction::triggered, this, &FrmGirdo::InfluenceWindowClick);
  QAction* units = AddAction(m_analysis_menu, "mnuUnits", MenuText::kUnits);
  connect(units, &QAction::triggered, this, &FrmGirdo::ShowUnitsWindow);
  QAction* sign = AddAction(m_analysis_menu, "mnuMomentSign", MenuText::kMomentSign);
  connect(sign, &QAction::triggered, this, &FrmGirdo::MomentClick);
  connect(m_analysis_menu, &QMenu::aboutToShow, this, [this, results, stress, influence] {
    results->setChecked(m_session.ResultsOpen);
    stress->setEnabled(m_session.solution != nullptr);
    influence->setEnabled(m_session.solution != nullptr);
  });

  m_view_menu = m_menu_bar->addMenu(QString());
  m_view_menu->setObjectName(QStringLiteral("mnuView"));
  auto* languages = new QActionGroup(this);
  QAction* english = AddAction(m_view_menu, "mnuEnglish", MenuText::kEnglish);
  QAction* japanese = AddAction(m_view_menu, "mnuJapanese", MenuText::kJapanese);
  for (QAction* a : {english, japanese}) {
    a->setCheckable(true);
    languages->addAction(a);
  }
  connect(english, &QAction::triggered, this, [this] { UseLanguage(1); });
  connect(japanese, &QAction::triggered, this, [this] { UseLanguage(0); });
  m_view_menu->addSeparator();
  m_zoom_menu = m_view_menu->addMenu(QString());
  m_zoom_menu->setObjectName(QStringLiteral("mnuZoom"));
  auto* zooms = new QActionGroup(this);
  for (int percent : kZoomSteps) {
    QAction* z = m_zoom_menu->addAction(QStringLiteral("%1 %").arg(percent));
    z->setObjectName(QStringLiteral("mnuZoom%1").arg(percent));
    z->setCheckable(true);
    zooms->addAction(z);
    connect(z, &QAction::triggered, this, [this, percent] { SetZoomPercent(percent); });
  }
  connect(m_view_menu, &QMenu::aboutToShow, this, [this, english, japanese] {
    english->setChecked(m_session.Lang != 0);
    japanese->setChecked(m_session.Lang == 0);
    for (int percent : kZoomSteps) {
      MenuAction(qPrintable(QStringLiteral("mnuZoom%1").arg(percent)))
          ->setChecked(percent == m_desktop.zoom_percent);
    }
  });

  m_help_menu = m_menu_bar->addMenu(QString());
  m_help_menu->setObjectName(QStringLiteral("mnuHelp"));
  QAction* mouse = AddAction(m_help_menu, "mnuMouseActions", MenuText::kMouseActions);
  mouse->setShortcut(QKeySequence(Qt::Key_F1));
  connect(mouse, &QAction::triggered, this, &FrmGirdo::ShowMouseActions);
  QAction* about = AddAction(m_help_menu, "mnuAbout", MenuText::kAbout);
  connect(about, &QAction::triggered, this, &FrmGirdo::ShowAbout);
}

void FrmGirdo::SetMenuTexts() {
  if (!m_file_menu) return;
  m_file_menu->setTitle(Word(MenuText::kFile));
  m_recent_menu->setTitle(Word(MenuText::kOpenRecent));
  m_export_menu->setTitle(Word(MenuText::kExport));
  m_edit_menu->setTitle(Word(MenuText::kEdit));
  m_analysis_menu->setTitle(Word(MenuText::kAnalysis));
  m_view_menu->setTitle(Word(MenuText::kView));
  m_zoom_menu->setTitle(Word(MenuText::kZoom));
  m_help_menu->setTitle(Word(MenuText::kHelp));
  for (const auto& [action, text] : m_action_texts) action->setText(Word(text));
  if (m_mouse_actions) {
    m_mouse_actions->setWindowTitle(Word(MenuText::kMouseActions).remove(QLatin1Char('&')));
    if (auto* l = m_mouse_actions->findChild<QLabel*>()) l->setText(MouseActionsText());
    m_mouse_actions->adjustSize();
  }
}

void FrmGirdo::FillRecentMenu() {
  m_recent_menu->clear();
  int i = 0;
  for (const std::filesystem::path& file : m_desktop.recent) {
    ++i;
    QString shown = FromFs(file);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* a = m_recent_menu->addAction(QStringLiteral("&%1 ").arg(i) + shown);
    a->setObjectName(QStringLiteral("mnuRecent%1").arg(i));
    connect(a, &QAction::triggered, this, [this, file] {
      if (!OpenFile(file)) {
        // A file that is gone or cannot be read leaves the list.
        m_desktop.Forget(file);
        SaveDesktopSettings();
      }
    });
  }
  if (i == 0) m_recent_menu->addAction(Word(MenuText::kNoRecentFiles))->setEnabled(false);
}

// ---- files ------------------------------------------------------------------

void FrmGirdo::AddPlaces(QFileDialog* d) const {
  QList<QUrl> places = d->sidebarUrls();
  for (const std::filesystem::path& dir : {m_examples, DataFolder()}) {
    if (dir.empty() || !std::filesystem::is_directory(dir)) continue;
    const QUrl url = QUrl::fromLocalFile(FromFs(dir));
    if (!places.contains(url)) places.append(url);
  }
  d->setSidebarUrls(places);
}

void FrmGirdo::OpenDialog() {
  const std::filesystem::path start =
      m_desktop.last_folder.empty() ? DataFolder() : m_desktop.last_folder;
  auto* d = new QFileDialog(this, Word(MenuText::kOpenTitle), FromFs(start),
                            Word(MenuText::kSetupFilter));
  d->setObjectName(QStringLiteral("dlgOpen"));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptOpen);
  d->setFileMode(QFileDialog::ExistingFile);
  d->setAttribute(Qt::WA_DeleteOnClose);
  AddPlaces(d);
  connect(d, &QFileDialog::fileSelected, this, [this](const QString& f) { OpenFile(FsPath(f)); });
  d->open();
}

void FrmGirdo::SaveClick() {
  if (m_document.file.empty()) {
    SaveAsDialog();
  } else {
    SaveTo(m_document.file);
  }
}

void FrmGirdo::SaveAsDialog(bool then_close) {
  std::filesystem::path start =
      m_desktop.last_folder.empty() ? DataFolder() : m_desktop.last_folder;
  if (!m_document.file.empty()) start = m_document.file;
  auto* d = new QFileDialog(this, Word(MenuText::kSaveAsTitle), FromFs(start),
                            Word(MenuText::kSetupFilter));
  d->setObjectName(QStringLiteral("dlgSaveAs"));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  d->setDefaultSuffix(QStringLiteral("gdo"));
  d->setAttribute(Qt::WA_DeleteOnClose);
  AddPlaces(d);
  connect(d, &QFileDialog::fileSelected, this, [this, then_close](const QString& f) {
    if (SaveTo(FsPath(f)) && then_close) {
      m_discard_changes = true;
      close();
    }
  });
  d->open();
}

bool FrmGirdo::OpenFile(const std::filesystem::path& file, bool at_start_up) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(file, ec);
  if (ec) path = file;
  std::string error;
  int line = 0;
  bool loaded = false;
  try {
    loaded = ReadSetupFile(path, m_session.model, error, m_session.Lang, &line);
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  if (!loaded) {
    std::cerr << "girdo: setup file not loaded: " << error << "\n";
    QString text = qt::ToQString(m_session.Msg(kMsgSetupNotRead)) + FromFs(path.filename());
    if (line > 0) {
      text += m_session.Lang == 0 ? QString::fromUtf8("（%1 行目）").arg(line)
                                  : QStringLiteral(", line %1").arg(line);
    }
    ShowMessage(text);
    return false;
  }
  RedrawModelSketch(*m_element, m_session.model);
  m_session.solution.reset();
  AdoptFile(path, !at_start_up);
  return true;
}

void FrmGirdo::SetupLoaded(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(file, ec);
  AdoptFile(ec ? file : path, true);
}

void FrmGirdo::AdoptFile(const std::filesystem::path& file, bool undoable) {
  const ModelSetup now = TakeSetup(m_session.model);
  const DocumentState before = m_document;
  m_document = {file, now};
  if (undoable) {
    m_undo.push(new ModelCommand(*this, m_committed, now, before, m_document));
  }
  m_committed = now;
  m_session.SetupDir = file.parent_path();
  m_desktop.FileUsed(file);
  SaveDesktopSettings();
  if (RefreshOutOfDate()) Hint(kMsgDiagramsOutOfDate);
  UpdateTitle();
}

bool FrmGirdo::SaveTo(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::absolute(file, ec);
  if (ec) path = file;
  try {
    WriteSetupFile(m_session.model, path);
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: not saved: " << e.what() << "\n";
    Beep();
    ShowMessage(Replace1(Word(MenuText::kNotSaved), qt::ToQString(e.what())));
    return false;
  }
  m_document = {path, TakeSetup(m_session.model)};
  m_desktop.FileUsed(path);
  SaveDesktopSettings();
  ShowMessage(Replace1(Word(MenuText::kSaved), FromFs(path.filename())));
  UpdateTitle();
  return true;
}

bool FrmGirdo::Modified() const {
  const ModelSetup now = TakeSetup(m_session.model);
  if (now == m_document.saved) return false;
  // With no named file, what the last analysis saved in Girdo.gdo is kept.
  return !(m_document.file.empty() && m_auto_saved && now == *m_auto_saved);
}

QString FrmGirdo::TitleText() const {
  const QString star = Modified() ? QStringLiteral("*") : QString();
  if (m_document.file.empty()) return QStringLiteral("Girdo") + star;
  return FromFs(m_document.file.filename()) + star + QStringLiteral(" - Girdo");
}

void FrmGirdo::UpdateTitle() { setWindowTitle(TitleText()); }

void FrmGirdo::SaveDesktopSettings() {
  try {
    WriteDesktopSettings(DataFolder() / kDesktopSettingsName, m_desktop);
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: settings not saved: " << e.what() << "\n";
  }
}

// ---- undo and redo ------------------------------------------------------------

void FrmGirdo::CommitModel() {
  const ModelSetup now = TakeSetup(m_session.model);
  if (now == m_committed) return;
  m_undo.push(new ModelCommand(*this, m_committed, now));
  m_committed = now;
}

void FrmGirdo::RestoreModel(const ModelSetup& setup, const DocumentState* document) {
  PutSetup(m_session.model, setup);
  m_committed = setup;
  if (document) {
    m_document = *document;
    if (!m_document.file.empty()) m_session.SetupDir = m_document.file.parent_path();
  }
  RedrawModelSketch(*m_element, m_session.model);
  if (RefreshOutOfDate()) Hint(kMsgDiagramsOutOfDate);
  UpdateTitle();
}

// ---- closing ------------------------------------------------------------------

void FrmGirdo::AskBeforeClosing() {
  if (m_question) {
    m_question->raise();
    m_question->activateWindow();
    return;
  }
  auto* box = new QMessageBox(this);
  box->setObjectName(QStringLiteral("msgUnsaved"));
  box->setIcon(QMessageBox::Warning);
  box->setWindowTitle(TitleText());
  box->setText(Word(MenuText::kUnsavedText));
  box->setInformativeText(Word(MenuText::kUnsavedQuestion));
  QPushButton* save = box->addButton(Word(MenuText::kSaveButton), QMessageBox::AcceptRole);
  save->setObjectName(QStringLiteral("cmdSave"));
  QPushButton* discard =
      box->addButton(Word(MenuText::kDiscardButton), QMessageBox::DestructiveRole);
  discard->setObjectName(QStringLiteral("cmdDiscard"));
  QPushButton* cancel = box->addButton(Word(MenuText::kCancelButton), QMessageBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  box->setDefaultButton(save);
  box->setEscapeButton(cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  m_question = box;
  connect(box, &QMessageBox::buttonClicked, this, [this, save, discard](QAbstractButton* b) {
    if (b == discard) {
      m_discard_changes = true;
      // After the question has gone.
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    } else if (b == save) {
      if (m_document.file.empty()) {
        QMetaObject::invokeMethod(
            this, [this] { SaveAsDialog(true); }, Qt::QueuedConnection);
      } else if (SaveTo(m_document.file)) {
        m_discard_changes = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      }
    }
  });
  box->open();
}

// ---- analysis, view and help --------------------------------------------------

void FrmGirdo::StressWindowClick() {
  if (!m_session.solution) {
    ShowMessage(Word(MenuText::kStressNeedsAnalysis));
    return;
  }
  m_stress[0]->SetVisible(true);
  m_stress[1]->SetVisible(true);
  OpenToolWindow(ToolWindow::kStress, 2200, 8200);
}

// The influence line at the node of the stress window (Bnode), of the
// quantity last shown; the window itself then changes both.
void FrmGirdo::InfluenceWindowClick() {
  if (!m_session.solution) {
    ShowMessage(Word(MenuText::kInfluenceNeedsAnalysis));
    return;
  }
  OpenInfluenceWindow(m_session.model.Bnode, m_influence_quantity);
}

void FrmGirdo::SetZoomPercent(int percent) {
  bool known = false;
  for (int step : kZoomSteps) known = known || step == percent;
  if (!known) return;
  const double old = qt::Zoom();
  m_desktop.zoom_percent = percent;
  qt::SetZoom(percent / 100.0);
  if (old != qt::Zoom()) {
    m_area->setFixedSize(Px(10155), Px(5625));
    qt::RescaleChildren(m_area, old);
    // The pictures in view are painted anew at their new size.
    for (int i = 0; i < kImageCount; ++i) {
      qt::ClassicImage* img = m_images[static_cast<std::size_t>(i)];
      if (!img->pixmap().isNull()) img->setPixmap(qt::DrawPicture(i, img->size()));
    }
    layout()->activate();
  }
  SaveDesktopSettings();
}

QString FrmGirdo::MouseActionsText() const {
  const auto msg = [this](int i) {
    return qt::ToQString(m_session.Msg(i)).trimmed().toHtmlEscaped();
  };
  const auto word = [this](MenuText t) { return Word(t).trimmed().toHtmlEscaped(); };
  const std::pair<MenuText, QStringList> rows[] = {
      {MenuText::kPlaceSketchAbove, {msg(2), word(MenuText::kActionsAbove)}},
      {MenuText::kPlaceSketchOnBeam, {word(MenuText::kActionsOnBeam)}},
      {MenuText::kPlaceSketchBelow, {msg(4)}},
      {MenuText::kPlaceSetup, {msg(5)}},
      {MenuText::kPlaceResultLabels, {msg(51)}},
      {MenuText::kPlaceDeflection, {msg(8), msg(9)}},
      {MenuText::kPlaceShearMoment, {msg(8), word(MenuText::kActionsInfluence)}},
      {MenuText::kPlaceMomentSign, {msg(7)}},
      {MenuText::kPlaceLanguage, {msg(6)}},
      {MenuText::kPlaceTitle, {word(MenuText::kActionsTitle)}},
      {MenuText::kPlacePictures, {word(MenuText::kActionsPictures)}},
      {MenuText::kPlaceToolWindows, {word(MenuText::kActionsToolWindows)}},
  };
  QString html =
      QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\"><tr><th align=\"left\">") +
      word(MenuText::kWhere) + QStringLiteral("</th><th align=\"left\">") + word(MenuText::kWhat) +
      QStringLiteral("</th></tr>");
  for (const auto& [place, actions] : rows) {
    html += QStringLiteral("<tr><td valign=\"top\"><b>") + word(place) +
            QStringLiteral("</b></td><td>") + actions.join(QStringLiteral("<br>")) +
            QStringLiteral("</td></tr>");
  }
  return html + QStringLiteral("</table>");
}

void FrmGirdo::ShowMouseActions() {
  if (!m_mouse_actions) {
    auto* w = new QWidget(this, Qt::Window);
    w->setObjectName(QStringLiteral("frmMouseActions"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QLabel(w);
    l->setObjectName(QStringLiteral("lblMouseActions"));
    l->setTextFormat(Qt::RichText);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(l);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_mouse_actions = w;
    SetMenuTexts();
    const QPoint at = FromArea(0, 10155);
    w->move(OnScreen(w, at));
  }
  m_mouse_actions->show();
  m_mouse_actions->raise();
  m_mouse_actions->activateWindow();
}

void FrmGirdo::ShowAbout() {
  QString text = QStringLiteral("<p><b>Girdo</b> Ver. ") + QString::fromLatin1(kVersion) +
                 QStringLiteral("<br>Beam FEM: continuous beams</p><p>") +
                 Replace1(Word(MenuText::kDataFolder), FromFs(DataFolder()).toHtmlEscaped());
  if (!m_examples.empty()) {
    text += QStringLiteral("<br>") +
            Replace1(Word(MenuText::kExamplesFolder), FromFs(m_examples).toHtmlEscaped());
  }
  text += QStringLiteral("</p><p>") +
          qt::ToQString(m_session.Msg(kMsgContact)).trimmed().toHtmlEscaped() +
          QStringLiteral("</p>");
  auto* box = new QMessageBox(QMessageBox::NoIcon, Word(MenuText::kAboutTitle), text,
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("frmAbout"));
  box->setTextFormat(Qt::RichText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace girdo
