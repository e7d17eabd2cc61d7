// The openers of frmInput and frmStress. Each creates (loads) its window; the
// main window places it, disables itself and shows it.
#include "shell/gui/tool_windows.h"

#include "present/gui/stress_window.h"
#include "setup/gui/input_window.h"
#include "shell/gui/main_window.h"

namespace girdo {

void RegisterSetupAndStressWindows(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kInput, [](FrmGirdo& m) -> QWidget* { return new FrmInput(m); });
  main.RegisterToolWindow(ToolWindow::kStress,
                          [](FrmGirdo& m) -> QWidget* { return new FrmStress(m); });
}

}  // namespace girdo
