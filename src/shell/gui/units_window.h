// frmUnits: the Units window. The user gives the beam's whole length and the
// reference rigidity EIo with unit names of their choice (10 m and
// 10000 kN·m² to begin with) and switches the dimensional readings on or off.
// With them on, the Summary, the read-out under the pointer and the tool
// windows' hints show dimensional values beside the non-dimensional ones. The
// model and every file stay non-dimensional.
#pragma once

#include <QPushButton>

#include "editing/gui/hosted_window.h"
#include "model/units.h"
#include "platform/qt/controls.h"

namespace girdo {

class FrmUnits : public HostedWindow {
  Q_OBJECT
 public:
  // Loads the window with the session's units.
  explicit FrmUnits(ToolHost& host);

  // The Set button: the units typed, if they all fit, into session().units
  // (the main window is told); otherwise the window says what does not fit
  // and nothing changes. Returns whether the units were taken.
  bool SetClick();

  qt::ClassicText* LengthBox() { return m_length; }
  qt::ClassicText* LengthUnitBox() { return m_length_unit; }
  qt::ClassicText* RigidityBox() { return m_ei; }
  qt::ClassicText* RigidityUnitBox() { return m_ei_unit; }
  qt::ClassicCheck* ShowBox() { return m_show; }
  qt::ClassicLabel* Note() { return m_note; }

 protected:
  void Unload() override;

 private:
  // The units as typed, or nothing with the reason in `why`.
  std::optional<Units> Typed(std::string& why) const;
  void ShowNote(const QString& text, bool problem);
  bool English() const;

  qt::ClassicLabel* m_length_label = nullptr;
  qt::ClassicLabel* m_ei_label = nullptr;
  qt::ClassicText* m_length = nullptr;
  qt::ClassicText* m_length_unit = nullptr;
  qt::ClassicText* m_ei = nullptr;
  qt::ClassicText* m_ei_unit = nullptr;
  qt::ClassicCheck* m_show = nullptr;
  qt::ClassicLabel* m_note = nullptr;
  QPushButton* m_set = nullptr;
};

// The opener of the Units window (the main window registers it as
// ToolWindow::kUnits): makes the window over `host`; the host places and shows it.
QWidget* OpenUnitsWindow(ToolHost& host);

}  // namespace girdo
