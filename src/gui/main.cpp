// girdo-gui: the desktop program. Every file of the program lives in its own
// directory (AppDir), the directory of this executable.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/qt/services.h"
#include "shell/gui/main_window.h"
#include "shell/gui/tool_windows.h"

namespace {

bool HaveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::cerr << "girdo-gui: no display (DISPLAY and WAYLAND_DISPLAY are empty); for a headless "
                 "run use: girdo analyse SETUP.gdo --out DIR\n";
    return 1;
  }
  QApplication app(argc, argv);
  girdo::qt::InstallFontSubstitutes();
  const std::filesystem::path app_dir =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
  girdo::FrmGirdo main_window(app_dir);
  girdo::RegisterToolWindows(main_window);
  QObject::connect(&main_window, &girdo::FrmGirdo::ShutDown, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  main_window.show();
  return app.exec();
}
