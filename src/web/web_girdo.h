// The web page's side of the program: one Session, edited by the page's forms
// and clicks, analysed by the same run as the desktop, with its result areas
// drawn as SVG. Knows nothing of the browser: bindings.cpp hands it to
// JavaScript. The output files go to OutputDir in the page's memory file system,
// from where the page offers them for download.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/svg_canvas.h"
#include "run/analysis_run.h"
#include "web/reactions_peaks.h"

namespace girdo::web {

// The choices of the support form, as the desktop's support window has them.
enum SupportOption : int {
  kNoSupport = -1,
  kDeflectionFixed = 0,  // "Dspl Fix"
  kRotationFixed = 1,    // "Rotation Fix"
  kFixedEnd = 2,         // "Fixed End", at the two end nodes only
  kSpring = 3,           // "Els Sup", with its constant
};

// What the support form shows: the option, the hinge box and the spring text.
struct SupportForm {
  int option = kNoSupport;
  bool hinge = false;
  std::string spring;
  bool operator==(const SupportForm&) const = default;
};

// Which controls of the support form can be used at a node, for the form as it
// stands (the rules of the desktop's support window).
struct SupportChoices {
  std::array<bool, 4> option{};  // by SupportOption
  bool hinge = false;
};

// Why an edit was refused.
enum class EditError : int {
  kNone = 0,
  kNotANumber = 1,   // the value text is not a number
  kNotPositive = 2,  // a rigidity ratio must be above 0
  kBadNode = 3,      // a node outside 1..33, or a run that does not go left to right
  kNotAllowed = 4,   // the support form asks for a choice the node cannot have
};

struct EditOutcome {
  EditError error = EditError::kNone;
  bool changed = false;  // the model changed (and can be undone)
};

enum class RangeKind : int { kRigidity = 0, kDistributedLoad = 1 };

// One row of the results table: an element end, its numbers as Girdo.dat
// prints them (general number text of the single, without blanks).
struct ResultRow {
  int element = 0;
  int node = 0;
  std::string w, slope, shear, moment;
};

struct RunView {
  RunOutcome outcome = RunOutcome::kNoSupport;
  std::string message;  // the message line after the run ("" when all went well)
  int beeps = 0;
  bool has_results = false;  // diagrams, table and result files of this run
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

  SupportChoices Choices(int node, int option, bool hinge) const;
  // The form's Set: only what the user changed from `shown` (the node's state
  // when the form showed it) to `now` is stored, as in the desktop's window.
  EditOutcome SetSupport(int node, const SupportForm& shown, const SupportForm& now);
  // The node's state as the support form shows it.
  SupportForm ShownSupport(int node) const;
  // Removes the node's support, hinge and spring.
  EditOutcome ResetSupport(int node);
  // The value for the elements from node `from` to the one before node `to`.
  EditOutcome SetRange(RangeKind kind, int from, int to, const std::string& text);
  // Concentrated shear and moment at a node; an empty text leaves its load,
  // other text that is not a number refuses the edit.
  EditOutcome SetForces(int node, const std::string& shear, const std::string& moment);
  // Every freedom free, rigidity 1, no loads (undoable).
  EditOutcome ClearModel();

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
  // The three result areas (deflection, shear, moment) as SVG documents.
  std::string AreaSvg(int index) const;
  // The three areas of the last run as one SVG document.
  std::string DiagramsSvg() const;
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
  std::vector<ResultRow> Rows() const;

  Session m_s;
  std::array<SvgCanvas, 3> m_areas;
  std::vector<BeamModel> m_undo;
  std::vector<BeamModel> m_redo;
  // What a run depends on: the model, the language and the moment sign.
  struct RunInput {
    BeamModel model;
    std::int16_t lang;
    std::int16_t moment_sign;
  };
  bool SameInput(const std::optional<RunInput>& run) const;

  std::optional<RunInput> m_last_attempt;
  std::optional<RunInput> m_last_run;
  std::string m_message;
  int m_beeps = 0;
};

}  // namespace girdo::web
