// What the four model-editing windows share: a tool window over the main
// window's model, control factories in twips and the conversions of typed
// text.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "editing/edit_rules.h"
#include "editing/gui/hosted_window.h"
#include "model/session.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/qt/controls.h"

namespace girdo {

// A node number typed into a node box, as the edit layer reads it: 1..33.
std::int16_t NodeFromText(const QString& text);

// A value typed into a value box; nothing for text that is not a finite number.
std::optional<double> ValueFromText(const QString& text);

// Integer text ("17") and number text of a value: with a leading blank for a
// value of zero or more (" 1", "-2.5") or trimmed ("1").
QString IntText(int v);
QString NumberText(double v, bool trimmed);

// A tool window that edits the model of the main window in place.
class EditingWindow : public HostedWindow {
  Q_OBJECT
 public:
  EditingWindow(ToolHost& host, const char* name, Colour back, float width, float height);

  // Shows node k: the node of the support and force windows, the run a click
  // at k chooses in the range windows. For openers that start at a given
  // node (the Edit menu); a click on the sketch sets Bnode or Brange first.
  virtual void OpenAtNode(int k) = 0;

 protected:
  Session& S() { return *m_session; }
  BeamModel& M() { return m_session->model; }
  // After an edit of the model: the main window marks what no longer matches.
  void ModelEdited() {
    if (ToolHost* host = Host()) host->ModelChanged();
  }
  // A refused edit: the reason in the message line, in the program's
  // language, and a beep.
  void Refuse(const EditResult& r);
  // An edit taken: a reason shown before is gone, and a change of the model
  // is one step of undo.
  void Accepted(const EditResult& r);
  Canvas& SketchCanvas() { return Host()->Sketch().canvas; }
  // Enables the main window again (the last of the closing steps).
  void EnableMainWindow() { Host()->EnableMainWindow(); }
  // The node box's handler of the support and force windows: the text read as
  // a node and clamped to 1..33, written back, the old node's marker cyan,
  // Bnode set, the upside-down scroll bar moved, the new marker red. Returns
  // false when the node is the one already selected (only the text is put
  // right, so that what the user set up for the node is kept).
  bool SelectNodeFromBox(qt::ClassicText* box, qt::ClassicScroll* scroll);
  // The scroll bar's change handler: the node it shows into the node box
  // (the caller then selects it).
  static void ShowScrollNode(qt::ClassicText* box, const qt::ClassicScroll* scroll);

  // Controls placed in twips. Labels and options take the window's back colour.
  qt::ClassicLabel* AddLabel(const QString& name, float l, float t, float w, float h,
                             bool right_aligned);
  // A right-aligned text box in "MS Sans Serif" 8.25 with its design text.
  qt::ClassicText* AddTextBox(const QString& name, float l, float t, float w, float h,
                              const char* design_text);
  // A vertical scroll bar for a node (Min 1, Max 33, steps of 1), design value v.
  qt::ClassicScroll* AddNodeScroll(const QString& name, float l, float t, float w, float h, int v);
  QPushButton* AddButton(const QString& name, float l, float t, float w, float h);
  // An option button or check box on the window's back colour (its indicator
  // stays white).
  void PaintOnBack(QWidget* w);

  // With units on, a value box takes and shows its value in them: the unit
  // stands in a label right of the box (the window grows to hold it), and the
  // box's hint says the model's non-dimensional value of the text as it is
  // typed ("= 1.0546875E-05 q L³/EIo"); without units, or for text that is
  // not a value, no hint.
  void ShowUnits(qt::ClassicText* box, ValueBox kind);
  // The units the boxes use: the session's while they are on, else none.
  const Units& BoxUnits() const { return m_session->units; }

  // Fonts of the captions: "MS Sans Serif" 9.75 in English; in Japanese
  // "ＭＳ ゴシック" `gothic_points`.
  void SetCaptionFont(QWidget* w, double gothic_points);
  QString MsgText(int i) const;

  // Enter in the window presses `set` (a focused button takes Enter itself);
  // Enter in `box` keeps the box's own meaning and goes no further.
  void EnterPresses(QPushButton* set) { m_enter_button = set; }
  void KeepOwnEnter(QWidget* box) { m_own_enter.push_back(box); }
  void keyPressEvent(QKeyEvent* e) override;
  // The caption of a label placed 60 twips left of the others: a caption
  // without a leading blank is indented by as much, to stand in line.
  static void SetWideLabelCaption(qt::ClassicLabel* l, const QString& caption);

 private:
  Session* m_session;
  Colour m_back;
  QPushButton* m_enter_button = nullptr;
  std::vector<QWidget*> m_own_enter;
  bool m_refused = false;  // the message line shows a reason of this window
};

}  // namespace girdo
