// frmGirdo: the main window. A menu bar over the classic area: the model
// sketch, the three result areas, the message line, the labels on the left and
// the decorative pictures; start-up and shutdown; the hints; the clicks that
// run the analysis, clear the model, switch the language and the moment sign,
// toggle the results window and open the tool windows. The menus open and save
// setup files, undo and redo every change of the model, and zoom the classic
// area. It is the screen side of every analysis (AnalysisView), the host of
// the tool windows (ToolHost) and the target of the undo history.
#pragma once

#include <QPointer>
#include <QUndoStack>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "editing/gui/hosted_window.h"
#include "present/model_sketch.h"
#include "model/influence_line.h"
#include "model/result_summary.h"
#include "model/session.h"
#include "platform/page.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "run/analysis_run.h"
#include "shell/desktop_settings.h"
#include "shell/gui/model_commands.h"
#include "shell/menu_texts.h"
#include "shell/shuffle_images.h"

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPrinter;

namespace girdo {

class FrmResults;
class FrmLogo;

// The windows that clicks on the main window open.
enum class ToolWindow {
  kConcent,
  kDistrib,
  kBoundary,
  kElement,
  kStress,
  kInput,
  kInfluence,
  kUnits
};
const char* ToolWindowName(ToolWindow w);

// What File → Export writes: the page in front as PDF, SVG or PNG, or the
// results as CSV.
enum class ExportKind { kPdf, kSvg, kPng, kCsv };

class FrmGirdo : public QWidget, public AnalysisView, public ToolHost, public ModelHistoryTarget {
  Q_OBJECT
 public:
  // Runs the start-up: `app_dir` is the program's data folder (see
  // shell/data_folder.h; tests pass a scratch directory). Girdo.ini and
  // Girdo-desktop.ini are read from it here.
  explicit FrmGirdo(std::filesystem::path app_dir, QWidget* parent = nullptr);
  ~FrmGirdo() override;

  // AnalysisView (SetMessage serves the tool windows too)
  void Beep() override;
  void SetMessage(const std::string& text) override;
  Canvas& ResultArea(int index) override;
  void SetResultsText(const std::string& text) override;
  void StageFailed(const std::string& stage, const std::string& detail) override;
  void RunFailed() override;

  // ToolHost
  Session& session() override { return m_session; }
  // The data folder; the runs write their files into it too.
  const std::filesystem::path& DataFolder() const { return m_session.OutputDir; }
  // The model sketch with its node markers, for the sketch procedures.
  SketchSurface Sketch() override;
  void ModelChanged() override;
  void SetupLoaded(const std::filesystem::path& file) override;
  void EnableMainWindow() override;
  void MoveStressMarkers(float x) override;
  void HideStressMarkers() override;
  QWidget* HostWindow() override { return this; }
  void UnitsChanged() override;

  // ModelHistoryTarget: undo and redo.
  void RestoreModel(const ModelSetup& setup, const DocumentState* document) override;

  // The classic area below the menu bar, which holds every classic control
  // (its size in twips is the designed one, zoomed).
  QWidget* ClassicArea() const { return m_area; }
  QMenuBar* MenuBar() const { return m_menu_bar; }
  // The menus others fill: Export (empty for now) and Analysis, whose entries
  // are added at its end.
  QMenu* ExportMenu() const { return m_export_menu; }
  QMenu* AnalysisMenu() const { return m_analysis_menu; }
  QUndoStack& UndoStack() { return m_undo; }

  // Reads a setup file into the model. On success it becomes the open file
  // (and a recent file) and the sketch is redrawn; the read is one step of the
  // undo history, except at start-up, where it is the model the program starts
  // with. A file that cannot be read changes nothing and says why in the
  // message line (and on stderr). Returns true when the file was read.
  bool OpenFile(const std::filesystem::path& file, bool at_start_up = false);
  // Writes the model to `file` with the setup writer (replaced whole); it
  // becomes the open file. A failure says why in the message line and keeps
  // the old file. Returns true when written.
  bool SaveTo(const std::filesystem::path& file);
  // The open file; empty when the model came from no named file.
  const std::filesystem::path& OpenFileName() const { return m_document.file; }
  // True when closing would lose changes: the model differs from the open
  // file as read or saved (or, with no named file, from the start and from the
  // automatic Girdo.gdo of the last analysis).
  bool Modified() const;
  // The window title: the open file's name and "*" while Modified.
  QString TitleText() const;

  // Zoom of the classic area, one of kZoomSteps (percent).
  void SetZoomPercent(int percent);
  int ZoomPercent() const { return m_desktop.zoom_percent; }
  const DesktopSettings& Desktop() const { return m_desktop; }
  // The folder of the installed examples, offered by the file dialogs.
  void SetExamplesFolder(const std::filesystem::path& dir) { m_examples = dir; }

  // The menu entries' actions, for the shortcuts and the tests (object names
  // "mnuOpen", "mnuSave", ...).
  QAction* MenuAction(const char* name) const;
  // Lang 0 Japanese, anything else English: the message table, the captions
  // and fonts of the labels and the message line, the language letter.
  void UseLanguage(std::int16_t lang);
  void ShuffleImages();
  void DisableMainWindow();

  // The analysis as a double-click on a result area starts it.
  RunReport RunAnalysisNow();

  // The Units window (frmUnits) as a tool window over this one.
  void ShowUnitsWindow();

  // ModelChanged: the model was edited, loaded or cleared. Diagrams and
  // results drawn from another model than the one now set are shown in grey,
  // and the message line says so when that first happens, until the next
  // analysis.
  // True when result area i shows a drawing of another model than the one now set.
  bool AreaOutOfDate(int i) const;

  // Window place and size in screen twips (the frame's top and left).
  float TopTw() const;
  float LeftTw() const;
  float WidthTw() const;
  float HeightTw() const;

  // Writes Girdo.ini with the current place, language and moment sign.
  // Returns false, with the reason in `why`, when the file cannot be written.
  bool SaveSettings(std::string* why);

  qt::PictureBox* Element() { return m_element; }
  qt::PictureBox* Results(int i) { return m_results[static_cast<std::size_t>(i)]; }
  FrmResults* ResultsWindow() const;
  FrmLogo* LogoWindow() const;
  QString MessageText() const;
  int BeepCount() const { return m_beeps; }
  // Pictures in view, slots 0 to 2.
  const ImageChoice& Pictures() const { return m_choice; }

  // The tool windows arrive one by one; each registers how it is made. The
  // main window positions it (top, left in twips), disables itself and shows
  // it; the tool window enables the main window again when it closes. A window
  // with no opener registered is only recorded.
  using ToolOpener = std::function<QWidget*(ToolHost& host)>;
  void RegisterToolWindow(ToolWindow w, ToolOpener opener);
  // Where a tool window's frame was asked for, in screen twips: the classic
  // area's top and left plus the window's designed offsets, zoomed.
  struct ToolRequest {
    ToolWindow window;
    float top;
    float left;
  };
  // Every tool window request so far, oldest first.
  const std::vector<ToolRequest>& ToolRequests() const { return m_requests; }

  // The influence line window for `node`, showing `quantity`: Bnode is set,
  // the marker lines appear in the shear and moment diagrams, and the window
  // opens beside the diagrams like the other tool windows. A right-click on
  // the shear or moment diagram after an analysis opens it for the node under
  // the pointer.
  void OpenInfluenceWindow(int node, InfluenceQuantity quantity = InfluenceQuantity::kMoment);
  // The quantity the influence window opens with (its opener reads it).
  InfluenceQuantity InfluenceQuantityWanted() const { return m_influence_quantity; }

  // File → Export and File → Print (export_commands.cpp). The page exported
  // or printed is the page of the window in front: a window that has a
  // drawing of its own registers where its page comes from; otherwise (and
  // when that window has no page now) it is the results page of the last
  // analysis. The CSV is always the results.
  using PageSource = std::function<Page()>;
  void SetPageSource(QWidget* window, PageSource source);
  // The page of `front` (by default the active window).
  Page PageToExport(const QWidget* front) const;
  Page PageToExport() const;
  // The last analysis's results belong to the model now set (and drew their
  // diagrams): only then are the results exported.
  bool ResultsExportable() const;
  // Opens the file dialog of an export (for PNG then the width question)
  // over the window in front, whose page it exports.
  void ExportDialog(ExportKind kind);
  // Writes the export of the page of `front` (nullptr: the active window) to
  // `file` (replaced whole); the message line says what happened. Returns
  // true when written.
  bool ExportTo(ExportKind kind, const std::filesystem::path& file,
                int png_width = kDefaultPngWidthPx, const QWidget* front = nullptr);
  static constexpr int kDefaultPngWidthPx = 2000;
  // The print dialog (landscape unless the user changed it), then the page.
  void PrintDialog();
  // Prints the page of `front` to `printer` as large as it fits; false when
  // nothing was printed.
  bool PrintTo(QPrinter& printer, const QWidget* front = nullptr);

  // A random source other than the clock-seeded one (tests).
  void SetRandomSource(std::function<double()> uniform) { m_uniform = std::move(uniform); }

 signals:
  // Shutdown has run (settings written or not); the program ends.
  void ShutDown();
  // Every analysis run started from this window has finished.
  void AnalysisDone();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void BuildControls();
  // The menus: built once (one place for all of them), their texts by language.
  void BuildMenus();
  void SetMenuTexts();
  QAction* AddAction(QMenu* menu, const char* name, MenuText text);
  QString Word(MenuText t) const;
  void FillRecentMenu();
  void BuildExportMenu();
  void UpdateExportActions();
  void OpenDialog();
  void SaveClick();
  // Save As; with `then_close` the window closes once the file is written.
  void SaveAsDialog(bool then_close = false);
  void AddPlaces(QFileDialog* d) const;
  void StressWindowClick();
  void InfluenceWindowClick();
  void ShowMouseActions();
  QString MouseActionsText() const;
  void ShowAbout();
  void AskBeforeClosing();
  // After a file was read into the model (by the menus or the chooser).
  void AdoptFile(const std::filesystem::path& file, bool undoable);
  void UpdateTitle();
  void SaveDesktopSettings();
  // Records the model as it is now in the undo history (when it changed).
  void CommitModel();
  void BareMouseMove(float x, float y);
  void StartUp();
  void PlaceFromSettings(float top, float left);
  void SetMomentCaptions();
  void Hint(int msg);
  void ElementMouseDown(int button, float x, float y);
  void ElementMouseMove(float y);
  void ContDblClick(int i);
  void ContMouseDown(int button);
  void MomentClick();
  void LanguageClick();
  void ResultsMouseDown(int i, int button, float x);
  // The pointer at x (twips) over result area i: the diagram's value there in
  // the message line, or the area's hint when it shows no diagram of the
  // model now set.
  void ResultsMouseMove(int i, float x);
  // After a run that drew its diagrams: the peak labels and reaction arrows
  // over them, and the Summary of an open results window.
  void ShowReadings();
  void ShowSummary();
  void ShowSupportSketch();
  void ToggleResultsWindow();
  void ShowLogo();
  // Opens a tool window with its frame `top`, `left` twips (zoomed) from the
  // classic area's top left.
  void OpenToolWindow(ToolWindow w, float top, float left);
  // The classic area's top left on the screen, and a place given in twips from it.
  QPoint AreaOnScreen() const;
  QPoint FromArea(float top, float left) const;
  // Gives a window of the program a place on the main window's screen: the
  // wanted place (top, left in pixels) moved just as far as needed for the
  // whole window, frame included, to lie on that screen.
  QPoint OnScreen(QWidget* w, QPoint wanted) const;
  // Puts the frame of a window that is not shown yet at `frame` (pixels).
  void PlaceFrame(QWidget* w, QPoint frame) const;
  // Ties a window to the main window: it stays above it, and Escape closes it.
  void TieToMain(QWidget* w);
  // Writes the message line: its start in view, the whole text as its hint.
  void ShowMessage(const QString& text);
  // Fades what no longer matches the model; returns true when something
  // turned out of date just now.
  bool RefreshOutOfDate();
  void SetLanguageFonts(const QString& family, double points);

  Session m_session;
  qt::RandomSource m_random;
  std::function<double()> m_uniform;
  ImageChoice m_choice;
  int m_beeps = 0;

  QMenuBar* m_menu_bar = nullptr;
  QWidget* m_area = nullptr;
  QMenu* m_file_menu = nullptr;
  QMenu* m_recent_menu = nullptr;
  QMenu* m_export_menu = nullptr;
  QMenu* m_edit_menu = nullptr;
  QMenu* m_analysis_menu = nullptr;
  QMenu* m_view_menu = nullptr;
  QMenu* m_zoom_menu = nullptr;
  QMenu* m_help_menu = nullptr;
  std::map<QAction*, MenuText> m_action_texts;
  QPointer<QWidget> m_mouse_actions;
  QPointer<QWidget> m_question;

  QUndoStack m_undo;
  ModelSetup m_committed;                  // the model as the undo history last saw it
  DocumentState m_document;                // the open file
  std::optional<ModelSetup> m_auto_saved;  // in Girdo.gdo by the last analysis
  bool m_discard_changes = false;
  DesktopSettings m_desktop;
  std::filesystem::path m_examples;

  qt::ClassicFrame* m_fra = nullptr;
  std::array<qt::ClassicLabel*, 3> m_title{};
  qt::PictureBox* m_element = nullptr;
  qt::LineItem* m_beam = nullptr;
  std::array<qt::ShapeItem*, 33> m_nodes{};
  std::array<qt::PictureBox*, 3> m_results{};
  std::array<qt::LineItem*, 2> m_stress{};
  qt::ClassicText* m_messages = nullptr;
  std::array<qt::ClassicLabel*, 5> m_cont{};
  std::array<qt::ClassicLabel*, 2> m_momentpm{};
  qt::ClassicLabel* m_language = nullptr;
  std::array<qt::ClassicImage*, kImageCount> m_images{};

  QPointer<FrmResults> m_results_window;
  QPointer<FrmLogo> m_logo;
  QPointer<QWidget> m_tool;  // the tool window open now
  // The model each result area's drawing and the results table were made
  // from; nothing when they show nothing.
  std::array<std::optional<BeamModel>, 3> m_drawn_for;
  std::shared_ptr<const Solution> m_results_for;
  // Result area i shows the diagram of the last run's results (not only the
  // support sketch or a mechanism).
  std::array<bool, 3> m_diagram_shown{};
  // The summary of the last run that drew its diagrams.
  std::optional<ResultSummary> m_summary;
  std::map<ToolWindow, ToolOpener> m_openers;
  std::vector<ToolRequest> m_requests;
  InfluenceQuantity m_influence_quantity = InfluenceQuantity::kMoment;
  bool m_shut_down = false;
  std::vector<std::pair<QPointer<QWidget>, PageSource>> m_page_sources;
  std::unique_ptr<QPrinter> m_printer;
  int m_png_width = kDefaultPngWidthPx;
  QPoint m_placed_px;
  float m_placed_top = 0;
  float m_placed_left = 0;
};

}  // namespace girdo
