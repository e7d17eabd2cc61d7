// What the desktop program shows of the last analysis (see results_view.h).
#include "shell/results_view.h"

namespace girdo {

void ResultsView::DiagramsDrawn(const BeamModel& model, std::optional<ResultSummary> summary) {
  m_drawn_for = {model, model, model};
  m_diagram = {true, true, true};
  m_summary = std::move(summary);
}

void ResultsView::MechanismDrawn(const BeamModel& model) {
  Cleared();
  m_drawn_for[0] = model;
}

void ResultsView::SketchDrawn(const BeamModel& model) {
  m_drawn_for[0] = model;
  m_diagram[0] = false;
}

void ResultsView::Cleared() {
  m_drawn_for = {};
  m_diagram = {};
  m_summary.reset();
}

void ResultsView::TableFormed(const BeamModel& model, std::string text) {
  m_table_text = std::move(text);
  if (m_table_text.empty()) {
    m_table_for.reset();
  } else {
    m_table_for = model;
  }
}

bool ResultsView::AreaOutOfDate(int i, const BeamModel& now) const {
  return Old(m_drawn_for[Slot(i)], now);
}

bool ResultsView::AllCurrent(const BeamModel& now) const {
  for (int i = 0; i < kViewAreas; ++i) {
    if (!m_drawn_for[Slot(i)] || !DiagramShown(i) || AreaOutOfDate(i, now)) return false;
  }
  return true;
}

bool ResultsView::TableOutOfDate(const BeamModel& now) const { return Old(m_table_for, now); }

ResultsView::Change ResultsView::Refresh(const BeamModel& now, bool table_in_view) {
  Change change;
  // Back to current means a drawing of the model now set is in view again;
  // a view that was wiped shows nothing and says nothing.
  auto follow = [&change, &now](bool& faded, const std::optional<BeamModel>& shown, bool seen) {
    const bool old = Old(shown, now);
    if (seen) {
      change.turned_old = change.turned_old || (old && !faded);
      change.turned_current = change.turned_current || (faded && shown && !old);
    }
    faded = old;
  };
  for (int i = 0; i < kViewAreas; ++i) follow(m_faded[Slot(i)], m_drawn_for[Slot(i)], true);
  follow(m_table_faded, m_table_for, table_in_view);
  return change;
}

}  // namespace girdo
