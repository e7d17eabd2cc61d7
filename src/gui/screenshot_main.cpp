// girdo_screenshot SETUP.gdo OUT.png [--lang en|ja]: opens the main window on a
// scratch program directory, loads the setup, runs the analysis as a
// double-click on a result area does, and saves the window as a PNG.
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <iostream>
#include <string>

#include "editing/model_sketch.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"
#include "shell/settings.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: girdo_screenshot SETUP.gdo OUT.png [--lang en|ja]\n";
    return 2;
  }
  const std::string setup = argv[1];
  const QString out = QString::fromLocal8Bit(argv[2]);
  std::int16_t lang = 1;
  if (argc >= 5 && std::string(argv[3]) == "--lang") lang = std::string(argv[4]) == "ja" ? 0 : 1;

  QApplication app(argc, argv);
  girdo::qt::InstallFontSubstitutes();
  QTemporaryDir dir;
  if (!dir.isValid()) {
    std::cerr << "girdo_screenshot: no scratch directory\n";
    return 1;
  }
  const std::filesystem::path app_dir(dir.path().toStdString());
  girdo::Settings settings;
  settings.top = 300;
  settings.left = 300;
  settings.lang = lang;
  girdo::WriteSettings(app_dir / "Girdo.ini", settings);

  girdo::FrmGirdo w(app_dir);
  // Opened as `girdo SETUP.gdo` opens it: the sketch drawn, the title naming it.
  if (!w.OpenFile(setup, true)) {
    std::cerr << "girdo_screenshot: cannot read " << setup << "\n";
    return 1;
  }
  // The same three pictures on every run, so that the picture is reproducible.
  std::uint32_t state = 12345;
  w.SetRandomSource([&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  });
  w.ShuffleImages();
  w.show();
  QApplication::processEvents();
  // A double-click in the middle of the deflection area, as a user gives it.
  QWidget* area = w.Results(0);
  const QPointF at(area->width() / 2.0, area->height() / 2.0);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, area->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &dbl);
  QApplication::processEvents();
  if (!w.grab().save(out)) {
    std::cerr << "girdo_screenshot: cannot write " << out.toStdString() << "\n";
    return 1;
  }
  std::cout << out.toStdString() << "\n";
  return 0;
}
