// frmInput: the setup file chooser. A drive list, a directory list and a
// file list of "*.gdo" files (platform/qt/file_lists.h); a
// double-click on a file loads it into the model and redraws the sketch.
// The chooser opens at SetupDir, and every change of directory sets SetupDir,
// so the file read is always the one shown in the file list.
#pragma once

#include <functional>

#include "editing/gui/hosted_window.h"
#include "platform/qt/file_lists.h"

namespace girdo {

// Runs `replace` once the model's unsaved changes may go: at once when there
// are none, else after asking over `over` (and not at all when the user keeps
// them).
using ReplaceGate = std::function<void(QWidget* over, std::function<void()> replace)>;

class FrmInput : public HostedWindow {
  Q_OBJECT
 public:
  // Loads the chooser: caption Msg(50), lists at SetupDir. A file read goes
  // into the model through `gate` (none: at once).
  explicit FrmInput(ToolHost& host, ReplaceGate gate = {});

  qt::ClassicDriveList* Drives() { return m_drv; }
  qt::ClassicDirList* Dirs() { return m_dir; }
  qt::ClassicFileList* Files() { return m_fil; }

  // Reads the selected file. Once it may replace the model (see the gate), it
  // goes into the model, the sketch is redrawn, Solved becomes false and the
  // chooser unloads. A file that cannot be read leaves the model, the sketch
  // and Solved alone, says so in the message line, and the chooser stays open.
  // Returns true when the file could be read.
  bool LoadSetup();

 protected:
  void Unload() override;

 private:
  void DriveChange();
  void DirChange();

  qt::ClassicDriveList* m_drv = nullptr;
  qt::ClassicDirList* m_dir = nullptr;
  qt::ClassicFileList* m_fil = nullptr;
  ReplaceGate m_gate;
};

}  // namespace girdo
