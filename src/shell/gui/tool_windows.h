// The tool windows that clicks on the main window open: the support, range and
// force windows from the model sketch, the setup file chooser from the setup
// label, the stress window from below the beam after an analysis and the
// influence line window from the shear and moment diagrams.
#pragma once

namespace girdo {

class FrmGirdo;

// frmBoundary, frmElement, frmDistrib and frmConcent.
void RegisterEditingWindows(FrmGirdo& main);
// frmInput and frmStress.
void RegisterSetupAndStressWindows(FrmGirdo& main);
// frmInfluence.
void RegisterInfluenceWindow(FrmGirdo& main);
// Analysis → Moving Load…: the envelopes of a vehicle, with their exports.
void RegisterMovingLoadWindow(FrmGirdo& main);
// All of them and the Units window (frmUnits), as the program opens them.
void RegisterToolWindows(FrmGirdo& main);

}  // namespace girdo
