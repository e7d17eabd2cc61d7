// frmGirdo: the main window. A menu bar over the classic area: the model
// sketch, the three result areas, the message line, the labels on the left and
// the decorative pictures; below them, after a failed analysis, its message
// whole. The window holds the program's other windows and wires them: it is
// the screen side of every analysis (AnalysisView) and the host of the tool
// windows (ToolHost). What it does with files, the undo history and the
// recovery copy is the document's (document_commands.h), the exports are
// export_commands.h's, the menus one table (main_menus.h), and the load case
// selector and its commands case_commands.h's.
//
// The model is a project (editing/project_edits.h): the tool windows edit the
// working model, session().model, which is the structure with the loads of
// the case selected. The classic model is a project of one case; with one
// case and no combination or settlement an analysis is the classic run.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/gui/hosted_window.h"
#include "editing/project_edits.h"
#include "model/envelope.h"
#include "model/influence_line.h"
#include "model/session.h"
#include "platform/page.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "present/gui/results_window.h"
#include "present/model_sketch.h"
#include "run/analysis_run.h"
#include "shell/gui/logo_window.h"
#include "shell/gui/window_place.h"
#include "shell/results_view.h"
#include "shell/shuffle_images.h"

class QLabel;
class QMenuBar;
class QPushButton;

namespace girdo {

class CaseCommands;
class DocumentCommands;
class ExportCommands;
class MainMenus;

// The windows that clicks on the main window and the menus open.
enum class ToolWindow {
  kConcent,
  kDistrib,
  kBoundary,
  kElement,
  kStress,
  kInput,
  kInfluence,
  kUnits,
  kMovingLoad,
  kCombinations
};
const char* ToolWindowName(ToolWindow w);

class FrmGirdo : public QWidget, public AnalysisView, public ToolHost {
  Q_OBJECT
 public:
  // Runs the start-up: `app_dir` is the program's data folder (see
  // shell/data_folder.h; tests pass a scratch directory). Girdo.ini and
  // Girdo-desktop.ini are read from it here.
  explicit FrmGirdo(std::filesystem::path app_dir, QWidget* parent = nullptr);
  ~FrmGirdo() override;

  // AnalysisView (SetMessage serves the tool windows and the commands too)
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
  ProjectState CurrentCases() const override;
  void TakeCases(const ProjectState& s) override;

  // ---- load cases and what the result areas show
  // Puts a model with its cases in place (undo, redo, a file read): the
  // working model of its selected case (the editing selections stay), the
  // sketch and the case selector. Nothing of the undo history.
  void PutCases(const ProjectState& s);
  // An edit of the cases or the combinations made on a copy: it becomes the
  // model and one step of the undo history; `said` goes to the message line.
  void EditCases(const ProjectState& next, const std::string& said = {});
  // The tool windows edit case i now; after an analysis the result areas
  // show its results.
  void SelectCase(std::size_t i);
  // What the result areas show: the case edited (none) or a combination.
  void ShowResultsOf(std::optional<std::size_t> combination);
  std::optional<std::size_t> ShownCombination() const { return m_shown_combination; }
  // The results of the last analysis go (a file read, a clear).
  void ForgetResults();
  // What the exports take: the results in view while they belong to the
  // model now set (a case's diagrams, or a combination's envelope).
  bool ResultsExportable() const;
  // The page of the combination's envelope in view (none while a case is).
  Page EnvelopePageNow() const;
  std::string ResultsCsvNow() const;
  // The last analysis of a model with load cases, while its results stand.
  const ProjectResults* ProjectRun() const { return m_run ? m_run->results.get() : nullptr; }
  CaseCommands& Cases() { return *m_cases_ui; }

  // The parts: the document and its commands, the exports, the menus and
  // what the result views show.
  DocumentCommands& Files() { return *m_files; }
  ExportCommands& Exports() { return *m_exports; }
  MainMenus& Menus() { return *m_menus; }
  const ResultsView& View() const { return m_view; }

  // The classic area below the menu bar, which holds every classic control
  // (its size in twips is the designed one, zoomed), and its controls.
  QWidget* ClassicArea() const { return m_area; }
  qt::PictureBox* Element() { return m_element; }
  qt::PictureBox* Results(int i) { return m_results[static_cast<std::size_t>(i)]; }
  FrmResults* ResultsWindow() const { return m_results_window.data(); }
  FrmLogo* LogoWindow() const { return m_logo.data(); }
  QString MessageText() const { return m_messages->Text(); }
  int BeepCount() const { return m_beeps; }
  // Pictures in view, slots 0 to 2.
  const ImageChoice& Pictures() const { return m_choice; }

  // Window place in screen twips (the frame's top and left).
  float TopTw() const;
  float LeftTw() const;
  // Writes Girdo.ini with the current place, language and moment sign.
  // Returns false, with the reason in `why`, when the file cannot be written.
  bool SaveSettings(std::string* why);

  // Lang 0 Japanese, anything else English: the message table, the captions
  // and fonts of the labels and the message line, the menus, the language
  // letter.
  void UseLanguage(std::int16_t lang);
  void ShuffleImages();
  // Zoom of the classic area, one of kZoomSteps (percent); kept for the next
  // start.
  void SetZoomPercent(int percent);
  int ZoomPercent() const;

  // The analysis as a double-click on a result area starts it.
  RunReport RunAnalysisNow();
  // While another process holds a folder's lock that the program needs (a run
  // writing into the data folder), the program waits without blocking: the
  // message line says so, the windows repaint, input other than this Cancel
  // button is held back, and Cancel gives the wait up (what waited writes
  // nothing and says so).
  QPushButton* CancelWaitButton() const { return m_cancel_wait; }
  bool WaitingForLock() const { return m_wait_depth > 0; }
  // Fades what no longer shows the model now set, and says so in the message
  // line when that first happens; when it shows the model again (undo, redo)
  // the message line gives back what the run said. The menus follow.
  void RefreshViews();
  // Clears the model and the diagrams, as a right-click on a label on the
  // left does, after asking when unsaved changes would be lost.
  void ClearModel();
  // Opens or closes the numerical results window, which shows the results of
  // the last analysis at once.
  void ToggleResultsWindow();

  // The tool windows arrive one by one; each registers how it is made. The
  // main window positions it at its designed place, disables itself and shows
  // it; the tool window enables the main window again when it closes. A window
  // with no opener registered is only recorded.
  using ToolOpener = std::function<QWidget*(ToolHost& host)>;
  void RegisterToolWindow(ToolWindow w, ToolOpener opener);
  void OpenToolWindow(ToolWindow w);
  // Edit → Support at Node…, Distributed Load…, Rigidity…, Force at Node…:
  // asks for the node (the one last used to begin with), then opens the tool
  // window there.
  void OpenAtNode(ToolWindow w);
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

  // A random source other than the clock-seeded one (tests).
  void SetRandomSource(std::function<double()> uniform) { m_uniform = std::move(uniform); }

 signals:
  // Shutdown has run (settings written or not); the program ends.
  void ShutDown();
  // Every analysis run started from this window has finished.
  void AnalysisDone();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  // How this process waits for a busy folder's lock (see CancelWaitButton).
  void WaitForLocksHere();
  // The menus: one table of every entry (main_menus.cpp).
  void BuildMenus();
  void StartUp();
  void Hint(int msg);
  // Writes the message line: its start in view, the whole text as its hint.
  void ShowMessage(const QString& text);
  void ElementMouseDown(int button, float x, float y);
  void ResultsMouseDown(int i, int button, float x);
  // The pointer at x (twips) over result area i: the diagram's value there in
  // the message line, or the area's hint when it shows no diagram of the
  // model now set.
  void ResultsMouseMove(int i, float x);
  // The results window, when open, shows the last table and Summary, faded
  // when they are of another model.
  void FillResultsWindow();
  // The results window beside the main window, at the zoom (see the .cpp).
  void PlaceResultsWindow();
  // The whole model now set, as the views compare it.
  WholeModel Now() const { return WholeModel(CurrentCases().project); }
  // The classic run of the working model's case, and what follows it: the
  // areas, marks and views as the classic run leaves them.
  RunReport RunCaseNow();
  void AfterCaseRun(const RunReport& report);
  // The end of every run: a long failure said whole below the classic area,
  // the views refreshed, the results window filled.
  void SayRunEnded(bool failed);
  // The analysis of a model with several cases, combinations or settlements:
  // every case and combination, then what the result selector chooses.
  RunReport RunProjectAnalysis();
  // The results the selector chooses, from the last analysis of the cases:
  // a case that the classic files can hold through the classic run (which
  // writes them; `report` takes its report), a case with settlements or one
  // of an analysis that is out of date on the screen alone, a combination's
  // envelope.
  void ShowChosenResults(RunReport* report = nullptr);
  void DrawCaseOnScreen(const std::shared_ptr<const Solution>& s, const LoadCase& c);
  void DrawCombination(std::size_t index);

  Session m_session;
  qt::RandomSource m_random;
  std::function<double()> m_uniform;
  ImageChoice m_choice;
  int m_beeps = 0;

  std::unique_ptr<DocumentCommands> m_files;
  std::unique_ptr<ExportCommands> m_exports;
  std::unique_ptr<MainMenus> m_menus;
  ResultsView m_view;
  MainPlace m_place;
  bool m_shown_once = false;
  bool m_shut_down = false;
  // The question before closing has been answered (or was not needed).
  bool m_may_close = false;
  // The message line as the run being made left it.
  std::string m_run_message;

  // The model with its load cases (the working model is m_session.model).
  ProjectState m_cases;
  std::unique_ptr<CaseCommands> m_cases_ui;
  // The last analysis of the cases: the project as analysed and its results.
  struct ProjectRunResults {
    Project project;
    std::shared_ptr<const ProjectResults> results;
  };
  std::optional<ProjectRunResults> m_run;
  // What the result selector asks for, and the combination the areas show
  // (an index into m_run's results).
  std::optional<std::size_t> m_shown_combination;
  std::optional<std::size_t> m_drawn_combination;

  QMenuBar* m_menu_bar = nullptr;
  QWidget* m_area = nullptr;
  // A failed analysis's message, whole and wrapped, below the classic area
  // (hidden otherwise).
  QLabel* m_failure = nullptr;
  qt::ClassicFrame* m_fra = nullptr;
  std::array<qt::ClassicLabel*, 3> m_title{};
  qt::PictureBox* m_element = nullptr;
  qt::LineItem* m_beam = nullptr;
  std::array<qt::ShapeItem*, 33> m_nodes{};
  std::array<qt::PictureBox*, 3> m_results{};
  std::array<qt::LineItem*, 2> m_stress{};
  qt::ClassicText* m_messages = nullptr;
  QPushButton* m_cancel_wait = nullptr;
  int m_wait_depth = 0;  // waits for a lock in progress (they may nest)
  bool m_wait_cancelled = false;
  QString m_before_wait;  // the message line before the wait was announced
  std::array<qt::ClassicLabel*, 5> m_cont{};
  std::array<qt::ClassicLabel*, 2> m_momentpm{};
  qt::ClassicLabel* m_language = nullptr;
  std::array<qt::ClassicImage*, kImageCount> m_images{};

  QPointer<FrmResults> m_results_window;
  QPointer<FrmLogo> m_logo;
  QPointer<QWidget> m_mouse_actions;
  QPointer<QWidget> m_tool;  // the tool window open now
  std::map<ToolWindow, ToolOpener> m_openers;
  std::vector<ToolRequest> m_requests;
  InfluenceQuantity m_influence_quantity = InfluenceQuantity::kMoment;
};

}  // namespace girdo
