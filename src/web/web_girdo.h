// The web page's side of the program: one Session, edited by the page's forms
// and clicks, analysed by the same run as the desktop, with its result areas
// drawn as SVG. Knows nothing of the browser: bindings.cpp hands it to
// JavaScript. The output files go to OutputDir in the page's memory file system,
// from where the page offers them for download.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/edit_rules.h"
#include "model/session.h"
#include "platform/svg_canvas.h"
#include "run/analysis_run.h"
#include "web/reactions_peaks.h"

namespace girdo::web {

// One row of the results table: an element end, its numbers as Girdo.dat
// prints them (general number text of the single, without blanks).
struct ResultRow {
  int element = 0;
  int node = 0;
  std::string w, slope, shear, moment;
};

// How a message looks on the page.
enum class MessageKind : int { kInformation = 0, kWarning = 1, kError = 2 };

struct RunView {
  RunOutcome outcome = RunOutcome::kNoSupport;
  std::string message;  // the message line after the run ("" when all went well)
  MessageKind kind = MessageKind::kInformation;
  int beeps = 0;
  bool has_results = false;  // diagrams, table and result files of this run
  // False when the results fail their check of the equations: they are shown
  // and written, greyed and with the warning as the message (a warning).
  bool reliable = true;
  std::vector<ResultRow> rows;
  // The panel of support reactions and peak values; empty while the core does
  // not compute them.
  std::optional<ReactionsAndPeaks> reactions_and_peaks;
};

class WebGirdo : private AnalysisView {
 public:
  explicit WebGirdo(std::filesystem::path app_dir);

  // 0 Japanese, anything else English.
  void SetLanguage(int lang);
  int Language() const { return m_s.Lang; }
  // Msg(index) of the current language.
  std::string Message(int index) const { return m_s.Msg(index); }
  void SetMomentSign(int sign);
  int MomentSign() const { return m_s.MomentSign; }

  const BeamModel& Model() const { return m_s.model; }

  // The model sketch as an SVG document: the three strips and the symbols as
  // the desktop draws them, the beam line and the node markers, node
  // `red_node` marked red and `blue_node` blue (0: none).
  std::string SketchSvg(int red_node, int blue_node);

  // The model as the results page draws it (loads as arrows with their
  // values, the supports, springs and hinges, the node numbers, the
  // rigidity strip), as an SVG document; it needs no analysis.
  std::string LoadSketchSvg() const;

  // The edits of the page's forms, by the rules of the edit layer. A refused
  // edit changes nothing; RefusalText(result, Language()) says why.
  SupportChoices Choices(int node, const SupportForm& form) const;
  SupportForm OfferedOnly(int node, const SupportForm& form) const;
  // The node's state as the support form shows it.
  SupportForm ShownSupport(int node) const;
  // The form's Set: only what the user changed from `shown` (the node's state
  // when the form showed it) to `now` is stored, as in the desktop's window.
  EditResult SetSupport(int node, const SupportForm& shown, const SupportForm& now);
  // Removes the node's support, hinge and spring.
  EditResult ResetSupport(int node);
  // Concentrated shear and moment at a node; a box not given keeps its load.
  EditResult SetForces(int node, const std::optional<std::string>& shear,
                       const std::optional<std::string>& moment);
  // The value typed for the elements of a run of the rigidity or the load.
  EditResult SetRun(EditTool tool, NodeRange run, const std::string& text);
  // The value a run's box shows: that of its first element.
  std::string RunValueText(EditTool tool, NodeRange run) const;
  // Every freedom free, rigidity 1, no loads (undoable).
  EditResult ClearModel();
  // The words of a refusal in the page's language.
  std::string RefusalWords(const EditResult& r) const { return RefusalText(r, m_s.Lang); }

  // The model as the line of a link (editing/model_code.h), and a model read
  // from one: the page's model is replaced (undoable). False for a code that
  // is not one; the model is then untouched.
  std::string Code() const;
  bool OpenCode(const std::string& code);

  // The undo history as codes: the steps before the model, the model, the
  // steps undone. Restore replaces model and history (false, and nothing
  // changed, when a code is damaged).
  struct History {
    std::vector<std::string> past;
    std::string now;
    std::vector<std::string> future;
  };
  History TakeHistory() const;
  bool RestoreHistory(const History& h);

  // Unsaved: the model is not empty and differs from the one last opened
  // (a file, an example, a link) or taken out of the page (Girdo.gdo
  // downloaded, a link copied), which are kept elsewhere. Kept marks the
  // model as it is now as kept; KeptCode is that model's code ("" for none).
  bool Unsaved() const;
  void MarkKept();
  std::string KeptCode() const;
  bool SetKeptCode(const std::string& code);

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }

  // Reads a setup file with the desktop's reader and limit. On success the
  // model is replaced (undoable) and the message is empty; otherwise the model
  // is untouched and the message says why, naming the file by `display_name`.
  std::string LoadSetupFile(const std::filesystem::path& path, const std::string& display_name,
                            bool* loaded);
  // The message for a file larger than a setup file may be.
  std::string SetupTooLargeMessage(const std::string& display_name, double size) const;
  // A file that could not be fetched or read at all.
  std::string SetupNotOpenedMessage(const std::string& display_name,
                                    const std::string& reason) const;
  std::uintmax_t LargestSetupFile() const;
  // The model as a setup file (.gdo), as the automatic save writes it.
  std::string SetupText();

  // Analyses the model as a double-click on the desktop does.
  RunView Analyse();
  // The last run gave results, and neither the model nor the language or the
  // moment sign (which its files and diagrams follow) has changed since.
  bool ResultsCurrent() const;
  // The same, whatever the outcome of the last run that drew (not a beam
  // without support, which leaves what is in view as it was).
  bool RunCurrent() const;
  // Nothing has changed since the last Analyse, whatever its outcome.
  bool AttemptCurrent() const { return SameInput(m_last_attempt); }
  // What every result view (the diagrams, the table, the panel of reactions
  // and peaks, the downloads) shows of the last run: drawn, and whether it
  // is out of date (of another model, language or moment sign than now).
  struct ViewState {
    bool drawn = false;         // a run has drawn the result areas
    bool out_of_date = false;   // they show something else than the model now
    bool downloadable = false;  // the run's files belong to the model now
  };
  ViewState Views() const;
  // The three result areas (deflection, shear, moment) as SVG documents:
  // after a run with results, the diagram bands of the results page with
  // their labels; after a run that failed, what the run drew on the
  // desktop's areas (the motion of a mechanism, or nothing).
  std::string AreaSvg(int index) const;
  // The three areas of the last run as one SVG document.
  std::string DiagramsSvg() const;
  // The results page of the last run with results, as the desktop exports
  // it (title block, sketch, the three labelled diagrams); "" without one.
  std::string PageSvg() const { return m_page; }
  // The read-out of diagram `area` at page x `page_x` (twips of its band):
  // the place, its node or element and the diagram's value there, as the
  // desktop's message line says it. A place within `snap` twips of a node is
  // the node. "" without current results or off the beam.
  std::string ReadOut(int area, double page_x, double snap) const;
  // The page x (twips of a band) of a place along the beam (element lengths
  // from node 1), for the keyboard's read-out node by node.
  static double PageXOf(double place);
  // The results of the last run as CSV; empty when it gave none.
  std::string ResultsCsv() const;

  const std::filesystem::path& OutputDir() const { return m_s.OutputDir; }

 private:
  // AnalysisView
  void Beep() override { ++m_beeps; }
  void SetMessage(const std::string& text) override { m_message = text; }
  Canvas& ResultArea(int index) override { return m_areas[static_cast<std::size_t>(index)]; }
  void SetResultsText(const std::string&) override {}

  // Keeps the model for undo before an edit; returns whether `before` differs.
  bool Remember(const BeamModel& before);
  // An edit through the layer as one step of undo.
  EditResult Edit(const std::function<EditResult(BeamModel&)>& edit);
  std::vector<ResultRow> Rows() const;
  // The labelled bands and the page of the solution just made.
  void DrawPage();

  Session m_s;
  std::array<SvgCanvas, 3> m_areas;
  // The labelled diagram bands: empty after a run without results.
  struct Band {
    float height = 0;
    std::string elements;
  };
  std::array<Band, 3> m_bands;
  std::string m_page;
  std::string m_file;  // the setup file last read, as the user named it
  std::vector<BeamModel> m_undo;
  std::vector<BeamModel> m_redo;
  // What a run depends on: the model, the language and the moment sign.
  struct RunInput {
    BeamModel model;
    std::int16_t lang;
    std::int16_t moment_sign;
  };
  bool SameInput(const std::optional<RunInput>& run) const;

  std::optional<BeamModel> m_kept;  // the model last opened or taken out
  std::optional<RunInput> m_last_attempt;
  std::optional<RunInput> m_last_run;
  std::string m_message;
  int m_beeps = 0;
};

}  // namespace girdo::web
