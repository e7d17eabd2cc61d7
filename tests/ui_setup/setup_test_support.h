// Shared pieces of the chooser and stress window tests: the program on a
// scratch directory with both windows registered.
#pragma once

#include "shell/settings.h"
#include "ui_support.h"

namespace girdo::test {

// The program on a scratch directory: Girdo.ini in the language, the main
// window shown with the chooser and the stress window registered (or the
// tool windows `register_tools` registers).
class Program {
 public:
  explicit Program(std::int16_t lang = 1,
                   void (*register_tools)(FrmGirdo&) = RegisterSetupAndStressWindows) {
    Settings s;
    s.top = 300;
    s.left = 300;
    s.lang = lang;
    WriteSettings(AppDir() / "Girdo.ini", s);
    m_main = OpenMain(AppDir(), register_tools);
  }
  ~Program() {
    for (const char* name : {"frmInput", "frmStress", "frmInfluence"}) {
      if (QWidget* w = OpenWindow(name)) w->close();
    }
    FlushDeletes();
  }
  std::filesystem::path AppDir() const { return m_dir.Path(); }
  FrmGirdo& Main() { return *m_main; }
  Session& S() { return m_main->session(); }
  template <typename T = QWidget>
  T* Control(const char* name) {
    return m_main->findChild<T*>(QString::fromLatin1(name));
  }

 private:
  test::AppDir m_dir;
  std::unique_ptr<FrmGirdo> m_main;
};

}  // namespace girdo::test
