// The openers of frmInput and frmStress. Each creates (loads) its window; the
// main window places it, disables itself and shows it.
#include "setup/setup_windows_window.h"

#include "present/stress_window.h"
#include "setup/input_window.h"
#include "shell/main_window.h"

namespace girdo {

void RegisterSetupAndStressWindows(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kInput, [](FrmGirdo& m) -> QWidget* { return new FrmInput(m); });
  main.RegisterToolWindow(ToolWindow::kStress,
                          [](FrmGirdo& m) -> QWidget* { return new FrmStress(m); });
}

}  // namespace girdo
