// frmElement and frmDistrib: one value applied to a run of elements, the run
// given by a start node Brange(0) and an end node Brange(1) (elements
// Brange(0) to Brange(1) - 1). The two windows are one class; a RangeWindowKind
// holds everything in which they differ.
#pragma once

#include <array>

#include "editing/edit_rules.h"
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
  RunQuantity quantity;      // the array the window edits
  // The value box shows the start element's value trimmed on opening (else
  // with the leading blank of a non-negative value).
  bool trimmed_on_load;
  void (*redraw)(Canvas& c, BeamModel& m);
};

extern const RangeWindowKind kElementWindow;  // rigidity ratios Bstiff
extern const RangeWindowKind kDistribWindow;  // distributed loads Dload

class FrmRange : public EditingWindow {
  Q_OBJECT
 public:
  // Loads the window for the run Brange of the main window's model.
  FrmRange(ToolHost& host, const RangeWindowKind& kind);

  const RangeWindowKind& Kind() const { return m_kind; }
  // Shows the run a click at node k chooses (from k to the node halfway to the
  // end of the beam).
  void OpenAtNode(int k) override;

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void NodeBoxChange(int i);
  void NodeScrollChange(int i);
  void ValueKeyDown(int key_code);
  void ShowStartValue(bool trimmed);
  // Makes `run` the window's run: boxes, bars, markers and the value box.
  void SelectRun(NodeRange run);

  const RangeWindowKind& m_kind;
  std::array<qt::ClassicLabel*, 5> m_labels{};
  std::array<qt::ClassicText*, 2> m_node{};
  std::array<qt::ClassicScroll*, 2> m_scroll{};
  qt::ClassicText* m_value = nullptr;
};

}  // namespace girdo
