// girdo-gui: the desktop program. Its files live in its data folder: GIRDO_HOME
// when set, else the program's own folder when it can be written, else the
// per-user folder (~/.local/share/girdo). `girdo-gui FILE.gdo` opens that
// setup file at start-up.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/qt/services.h"
#include "shell/data_folder.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/main_window.h"
#include "shell/gui/program_icon.h"
#include "shell/gui/tool_windows.h"

namespace {

bool HaveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::cerr << "girdo-gui: no display (DISPLAY and WAYLAND_DISPLAY are empty); for a headless "
                 "run use: girdo analyse SETUP.gdo --out DIR\n";
    return 1;
  }
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("girdo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("girdo"));
  QApplication::setWindowIcon(girdo::ProgramIcon());
  girdo::qt::InstallFontSubstitutes();

  const QString bin = QCoreApplication::applicationDirPath();
  const girdo::DataFolder data = girdo::ChooseDataFolder(
      std::getenv("GIRDO_HOME"), FsPath(bin),
      FsPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));

  girdo::FrmGirdo main_window(data.path);
  girdo::RegisterToolWindows(main_window);
  // The examples installed beside the program (share/girdo/examples).
  const QString examples = QDir::cleanPath(bin + QStringLiteral("/../share/girdo/examples"));
  if (QDir(examples).exists()) main_window.Files().SetExamplesFolder(FsPath(examples));
  QObject::connect(&main_window, &girdo::FrmGirdo::ShutDown, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  // A setup file named on the command line: read as the window shows (so that
  // a wait for its data folder's lock is seen, with its Cancel); one that
  // cannot be read says so in the message line, and the model stays empty.
  main_window.show();
  const QStringList args = QCoreApplication::arguments();
  bool options = true;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (options && args[i] == QLatin1String("--")) {
      options = false;
    } else if (!options || !args[i].startsWith(QLatin1Char('-'))) {
      main_window.Files().OpenFile(FsPath(args[i]), true);
      break;
    }
  }
  return app.exec();
}
