// The openers of the tool windows. Each creates (loads) its window over the
// main window as its host; the main window places it, disables itself and
// shows it.
#include "shell/gui/tool_windows.h"

#include "editing/gui/boundary_window.h"
#include "editing/gui/concent_window.h"
#include "editing/gui/range_window.h"
#include "present/gui/influence_window.h"
#include "present/gui/stress_window.h"
#include "run/influence_messages.h"
#include "setup/gui/input_window.h"
#include "shell/gui/main_window.h"
#include "shell/gui/units_window.h"

namespace girdo {

void RegisterEditingWindows(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kBoundary,
                          [](ToolHost& host) -> QWidget* { return new FrmBoundary(host); });
  main.RegisterToolWindow(ToolWindow::kElement, [](ToolHost& host) -> QWidget* {
    return new FrmRange(host, kElementWindow);
  });
  main.RegisterToolWindow(ToolWindow::kDistrib, [](ToolHost& host) -> QWidget* {
    return new FrmRange(host, kDistribWindow);
  });
  main.RegisterToolWindow(ToolWindow::kConcent,
                          [](ToolHost& host) -> QWidget* { return new FrmConcent(host); });
}

void RegisterSetupAndStressWindows(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kInput,
                          [](ToolHost& host) -> QWidget* { return new FrmInput(host); });
  main.RegisterToolWindow(ToolWindow::kStress,
                          [](ToolHost& host) -> QWidget* { return new FrmStress(host); });
}

void RegisterInfluenceWindow(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kInfluence, [&main](ToolHost& host) -> QWidget* {
    return new FrmInfluence(host, main.InfluenceQuantityWanted(),
                            [](const Session& s, const InfluenceFailure& f) {
                              return InfluenceFailureText(s.Msg, s.Lang, f);
                            });
  });
}

void RegisterToolWindows(FrmGirdo& main) {
  RegisterEditingWindows(main);
  RegisterSetupAndStressWindows(main);
  RegisterInfluenceWindow(main);
  main.RegisterToolWindow(ToolWindow::kUnits, OpenUnitsWindow);
}

}  // namespace girdo
