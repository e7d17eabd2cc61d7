// girdo_screenshot SETUP.gdo OUT.png [--lang en|ja] [--menu NAME]: opens the
// main window on a scratch program directory, loads the setup, runs the
// analysis as a double-click on a result area does, and saves the window as a
// PNG; with --menu, with that menu of the bar open (mnuFile, mnuAnalysis, ...).
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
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
    std::cerr << "usage: girdo_screenshot SETUP.gdo OUT.png [--lang en|ja] [--menu NAME]\n";
    return 2;
  }
  const std::string setup = argv[1];
  const QString out = QString::fromLocal8Bit(argv[2]);
  std::int16_t lang = 1;
  QString menu_name;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lang") {
      lang = std::string(argv[i + 1]) == "ja" ? 0 : 1;
    } else if (option == "--menu") {
      menu_name = QString::fromLatin1(argv[i + 1]);
    } else {
      std::cerr << "girdo_screenshot: unknown option " << option << "\n";
      return 2;
    }
  }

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
  QPixmap picture = w.grab();
  if (!menu_name.isEmpty()) {
    // The menu is a window of its own: the picture is taken from the screen,
    // the main window and the open menu together.
    auto* menu = w.findChild<QMenu*>(menu_name);
    if (!menu) {
      std::cerr << "girdo_screenshot: no menu " << menu_name.toStdString() << "\n";
      return 1;
    }
    QMenuBar* bar = w.MenuBar();
    menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    for (int i = 0; i < 20; ++i) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    const QRect r = w.geometry().united(menu->geometry());
    picture = w.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
  }
  if (!picture.save(out)) {
    std::cerr << "girdo_screenshot: cannot write " << out.toStdString() << "\n";
    return 1;
  }
  std::cout << out.toStdString() << "\n";
  return 0;
}
