// frmElement and frmDistrib: one value applied to a run of elements, the run
// given by a start node Brange(0) and an end node Brange(1) (elements
// Brange(0) to Brange(1) - 1). The two windows are one class; a RangeWindowKind
// holds everything in which they differ.
#pragma once

#include <array>

#include "editing/gui/editing_window.h"

namespace girdo {

struct RangeWindowKind {
  const char* window;        // "frmElement"
  Colour back;               // window and label background
  const char* node_box;      // "txtBbnode": node boxes (i)
  const char* node_scroll;   // "vscBnode": node scroll bars (i)
  const char* value_box;     // "txtBstiff"
  const char* value_design;  // design text of the value box
  const char* label;         // "lblNname": labels (0..4)
  int caption_msg;           // window caption Msg(n), labels Msg(n + 1) to Msg(n + 5)
  double& (*value)(BeamModel& m, int element);
  // The value box shows the start element's value trimmed on opening (else
  // with the leading blank of a non-negative value).
  bool trimmed_on_load;
  // Enter accepts values above 0 only and then redraws; otherwise any number
  // is accepted and the strip is redrawn even when the text is not a number.
  bool positive_only;
  void (*redraw)(Canvas& c, BeamModel& m);
  Dimension dimension;  // of the value box, for its hint in units
};

extern const RangeWindowKind kElementWindow;  // rigidity ratios Bstiff
extern const RangeWindowKind kDistribWindow;  // distributed loads Dload

class FrmRange : public EditingWindow {
  Q_OBJECT
 public:
  // Loads the window for the run Brange of the main window's model.
  FrmRange(ToolHost& host, const RangeWindowKind& kind);

  const RangeWindowKind& Kind() const { return m_kind; }

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void NodeBoxChange(int i);
  void NodeScrollChange(int i);
  void ValueKeyDown(int key_code);
  void ShowStartValue(bool trimmed);

  const RangeWindowKind& m_kind;
  std::array<qt::ClassicLabel*, 5> m_labels{};
  std::array<qt::ClassicText*, 2> m_node{};
  std::array<qt::ClassicScroll*, 2> m_scroll{};
  qt::ClassicText* m_value = nullptr;
};

}  // namespace girdo
