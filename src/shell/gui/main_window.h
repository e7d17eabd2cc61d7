// frmGirdo: the main window. The model sketch, the three result areas, the
// message line, the labels on the left and the decorative pictures; start-up
// and shutdown; the hints; the clicks that run the analysis, clear the model,
// switch the language and the moment sign, toggle the results window and open
// the tool windows. It is the screen side of every analysis (AnalysisView) and
// the host of the tool windows (ToolHost).
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "editing/gui/hosted_window.h"
#include "editing/model_sketch.h"
#include "model/result_summary.h"
#include "model/session.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/services.h"
#include "run/analysis_run.h"
#include "shell/shuffle_images.h"

namespace girdo {

class FrmResults;
class FrmLogo;

// The windows that clicks on the main window open.
enum class ToolWindow { kConcent, kDistrib, kBoundary, kElement, kStress, kInput, kUnits };
const char* ToolWindowName(ToolWindow w);

class FrmGirdo : public QWidget, public AnalysisView, public ToolHost {
  Q_OBJECT
 public:
  // Runs the start-up: `app_dir` is the program's directory (the executable's
  // directory in a real run; tests pass a scratch directory). Girdo.ini is read
  // from it here.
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
  // The model sketch with its node markers, for the sketch procedures.
  SketchSurface Sketch() override;
  void ModelChanged() override;
  void EnableMainWindow() override;
  void MoveStressMarkers(float x) override;
  void HideStressMarkers() override;
  QWidget* HostWindow() override { return this; }
  void UnitsChanged() override;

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

  // Window place and size in twips (the frame's top and left).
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
  struct ToolRequest {
    ToolWindow window;
    float top;
    float left;
  };
  // Every tool window request so far, oldest first.
  const std::vector<ToolRequest>& ToolRequests() const { return m_requests; }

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
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void BuildControls();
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
  void ResultsMouseDown(int i, int button);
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
  void OpenToolWindow(ToolWindow w, float top, float left);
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
  std::optional<BeamModel> m_results_for;
  // Result area i shows the diagram of the last run's results (not only the
  // support sketch or a mechanism).
  std::array<bool, 3> m_diagram_shown{};
  // The summary of the last run that drew its diagrams.
  std::optional<ResultSummary> m_summary;
  std::map<ToolWindow, ToolOpener> m_openers;
  std::vector<ToolRequest> m_requests;
  bool m_shut_down = false;
  QPoint m_placed_px;
  float m_placed_top = 0;
  float m_placed_left = 0;
};

}  // namespace girdo
