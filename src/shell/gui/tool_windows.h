// Connects the setup file chooser (frmInput) and the stress window (frmStress)
// to the main window: a double-click on the setup label opens the chooser, a
// click in the lower band of the sketch after an analysis the stress window.
#pragma once

namespace girdo {

class FrmGirdo;

void RegisterSetupAndStressWindows(FrmGirdo& main);

}  // namespace girdo
