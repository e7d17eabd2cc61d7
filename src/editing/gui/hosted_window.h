// What a tool window may use of the main window (ToolHost), and what every
// tool window shares (HostedWindow): a fixed-size window over the main
// window's model, made when it opens and deleted when it closes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <string>

#include "model/session.h"
#include "platform/canvas.h"
#include "present/model_sketch.h"

class QCloseEvent;

namespace girdo {

// The narrow side of the main window that the tool windows see. The main
// window disables itself while a tool window is open; the tool window enables
// it again when it closes.
class ToolHost {
 public:
  // The program's state: the model the tool windows edit, the messages and
  // the language.
  virtual Session& session() = 0;
  // The model sketch with its node markers.
  virtual SketchSurface Sketch() = 0;
  // Replaces the text of the message line.
  virtual void SetMessage(const std::string& text) = 0;
  // The program's beep (with a refusal in the message line).
  virtual void Beep() = 0;
  // The model was edited (one Set, Enter or Reset): the change becomes one
  // step of the undo history, and what was drawn from another model is marked
  // out of date.
  virtual void ModelChanged() = 0;
  // A setup file was read into the model: it becomes the open file.
  virtual void SetupLoaded(const std::filesystem::path& file) = 0;
  virtual void EnableMainWindow() = 0;
  // The stress window's marker lines in the shear and moment diagrams.
  virtual void MoveStressMarkers(float x) = 0;
  virtual void HideStressMarkers() = 0;
  // The main window itself; its tool windows go when it goes.
  virtual QWidget* HostWindow() = 0;
  // The units in session().units were changed: dimensional readings follow.
  virtual void UnitsChanged() {}

 protected:
  ~ToolHost() = default;
};

// A tool window. Closing it runs Unload once, while the main window is still
// there; the window is then deleted. If the main window goes first, the tool
// window goes with it, without its closing steps. Tab takes its controls in
// reading order (rows from the top, each from the left), and the window is
// wide enough for the window manager to show its whole title.
class HostedWindow : public QWidget {
  Q_OBJECT
 public:
  // `name` the object name, `back` the back colour, `width` x `height` the
  // designed size in twips, used as the client area.
  HostedWindow(ToolHost& host, const char* name, Colour back, float width, float height);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // The window's own closing steps; they end by enabling the main window.
  virtual void Unload() = 0;
  // The main window is going away: stop what would run on (timers).
  virtual void HostGone() {}

  // The main window, or null once it is gone.
  ToolHost* Host() const { return m_host_window ? m_host : nullptr; }
  // The window is closing, or the main window is gone: a box that loses its
  // focus now commits nothing.
  bool Closing() const { return m_closing || !Host(); }
  // Colours node n's marker in the sketch: kind 0 cyan, 1 red, 2 blue.
  void Mark(int kind, int node);
  // The window at least `pixels` wide (a control added right of the design).
  void WidenTo(int pixels);

 private:
  // Tab from control to control in reading order.
  void OrderTabs();
  // At least as wide as the title with the window manager's buttons.
  void FitTitle();

  ToolHost* m_host;
  QPointer<QWidget> m_host_window;
  int m_design_width;  // pixels
  bool m_closing = false;
  bool m_tabs_ordered = false;
};

}  // namespace girdo
