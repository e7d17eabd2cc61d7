// What the desktop program shows of the last analysis, and of which model: the
// three result areas, the results table and its Summary, and the message the
// run left in the message line. A view of a model other than the one now set
// is out of date: the main window fades it, offers no read-out or export from
// it, and says so in the message line when that first happens; once the model
// is back to the one shown (undo, redo), the view is current again and the
// message line gives back what the run said. The model is the whole model
// (its load cases and combinations): a change of any case or combination
// makes every view of it out of date.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "editing/project_edits.h"
#include "model/beam_model.h"
#include "model/result_summary.h"

namespace girdo {

inline constexpr int kViewAreas = 3;

class ResultsView {
 public:
  // A run of `model` drew its three diagrams; `summary` holds their reactions
  // and peaks (none when they could not be formed).
  void DiagramsDrawn(const WholeModel& model, std::optional<ResultSummary> summary);
  // A mechanism of `model`: the deflection area shows its supports and motion,
  // the other two nothing.
  void MechanismDrawn(const WholeModel& model);
  // The deflection area shows the support sketch of `model` (and no diagram).
  void SketchDrawn(const WholeModel& model);
  // A failed run, or a cleared model: nothing is shown.
  void Cleared();
  // The results table of `model` (empty text: none). The table is formed at
  // every run, so that a results window opened later shows it at once.
  void TableFormed(const WholeModel& model, std::string text);
  // What the message line said after the run.
  void SetRunMessage(std::string text) { m_run_message = std::move(text); }

  // Result area i (0 deflection, 1 shear, 2 moment) shows a drawing of a model
  // other than `now`.
  bool AreaOutOfDate(int i, const WholeModel& now) const;
  // Area i shows the run's diagram (not only a sketch or a mechanism).
  bool DiagramShown(int i) const { return m_diagram[Slot(i)]; }
  // Area i shows a diagram of `now`: the pointer reads values from it.
  bool ReadsOut(int i, const WholeModel& now) const {
    return DiagramShown(i) && !AreaOutOfDate(i, now);
  }
  // All three diagrams are of `now`: the results may be exported as its own.
  bool AllCurrent(const WholeModel& now) const;
  const std::string& TableText() const { return m_table_text; }
  bool TableOutOfDate(const WholeModel& now) const;
  const std::optional<ResultSummary>& Summary() const { return m_summary; }
  // The run's results fail their check of the equations (model/solution.h).
  bool NotReliable() const { return m_summary && !m_summary->check.Reliable(); }
  const std::string& RunMessage() const { return m_run_message; }

  // What became out of date, or current again, since the last Refresh; the
  // table counts only while it is in view (its window open).
  struct Change {
    bool turned_old = false;
    bool turned_current = false;
  };
  Change Refresh(const WholeModel& now, bool table_in_view);
  // As of the last Refresh: area i, or the table, is shown faded.
  bool Faded(int i) const { return m_faded[Slot(i)]; }
  bool TableFaded() const { return m_table_faded; }

 private:
  static std::size_t Slot(int i) { return static_cast<std::size_t>(i); }
  // The one comparison behind "out of date": a view of `shown` against the
  // model now set.
  static bool Old(const std::optional<WholeModel>& shown, const WholeModel& now) {
    return shown && !(*shown == now);
  }

  std::array<std::optional<WholeModel>, kViewAreas> m_drawn_for;
  std::array<bool, kViewAreas> m_diagram{};
  std::array<bool, kViewAreas> m_faded{};
  std::optional<WholeModel> m_table_for;
  std::string m_table_text;
  bool m_table_faded = false;
  std::optional<ResultSummary> m_summary;
  std::string m_run_message;
};

}  // namespace girdo
