// girdo_screenshot SETUP.gdo OUT.png [--lang en|ja] [--menu NAME] [--summary]
//                  [--combination NAME]:
// opens the main window on a scratch program directory, loads the setup (or a
// project file, *.girdo), runs
// the analysis as a double-click on a result area does, and saves the window
// as a PNG; with --menu, with that menu of the bar open (mnuFile,
// mnuAnalysis, ...). With --summary the results window is open during the run
// and stands below the main window in the picture, and the pointer rests on
// the moment diagram at the place of the largest moment (its read-out in the
// message line). With --combination, the result areas then show that
// combination's envelope of the project, and the pointer rests on the moment
// band just right of node 17.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <string>

#include "model/result_summary.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/gui/results_window.h"
#include "present/model_sketch.h"
#include "present/result_marks.h"
#include "setup/setup_file.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/main_window.h"
#include "shell/settings.h"

namespace {

// The main window with the results window below it, in one picture.
QPixmap MainAboveResults(girdo::FrmGirdo& w) {
  const QPixmap top = w.grab();
  const QPixmap below = w.ResultsWindow()->grab();
  QPixmap picture(std::max(top.width(), below.width()), top.height() + below.height());
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.drawPixmap(0, 0, top);
  p.drawPixmap(0, top.height(), below);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr
        << "usage: girdo_screenshot SETUP.gdo OUT.png [--lang en|ja] [--menu NAME] [--summary]\n"
           "                        [--combination NAME]\n";
    return 2;
  }
  const std::string setup = argv[1];
  const QString out = QString::fromLocal8Bit(argv[2]);
  std::int16_t lang = 1;
  QString menu_name;
  std::string combination;
  bool summary = false;
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--summary") {
      summary = true;
      --i;
    } else if (option == "--lang" && i + 1 < argc) {
      lang = std::string(argv[i + 1]) == "ja" ? 0 : 1;
    } else if (option == "--combination" && i + 1 < argc) {
      combination = argv[i + 1];
    } else if (option == "--menu" && i + 1 < argc) {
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
  if (!w.Files().OpenFile(setup, true)) {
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
  auto double_click = [](QWidget* target, QPointF at) {
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dbl);
    QApplication::processEvents();
  };
  if (summary) {
    // A double-click on "Dsplmnt" opens the results window.
    double_click(w.findChild<QWidget*>(QStringLiteral("lblCont(1)")), QPointF(3, 3));
  }
  // A double-click in the middle of the deflection area, as a user gives it.
  QWidget* area = w.Results(0);
  double_click(area, QPointF(area->width() / 2.0, area->height() / 2.0));
  if (!combination.empty()) {
    const std::optional<std::size_t> k =
        girdo::FindCombination(w.CurrentCases().project, combination);
    if (!k) {
      std::cerr << "girdo_screenshot: no combination " << combination << "\n";
      return 1;
    }
    w.ShowResultsOf(*k);
    QWidget* moment = w.Results(2);
    const QPointF at = girdo::qt::PxF({girdo::DiagramScreenX(16) + 30, 600});
    QMouseEvent move(QEvent::MouseMove, at, moment->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(moment, &move);
    QApplication::processEvents();
  }
  QPixmap picture = w.grab();
  if (summary && w.ResultsWindow() && !combination.empty()) {
    picture = MainAboveResults(w);
  } else if (summary && w.ResultsWindow()) {
    const auto& solution = w.session().solution;
    if (const auto s = solution ? girdo::SummariseResults(*solution) : std::nullopt) {
      QWidget* moment = w.Results(2);
      const QPointF at = girdo::qt::PxF({girdo::DiagramScreenX(s->moment.max.x), 600});
      QMouseEvent move(QEvent::MouseMove, at, moment->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(moment, &move);
      QApplication::processEvents();
    }
    picture = MainAboveResults(w);
  }
  if (!menu_name.isEmpty()) {
    // The menu is a window of its own: the picture is taken from the screen,
    // the main window and the open menu together.
    auto* menu = w.findChild<QMenu*>(menu_name);
    if (!menu) {
      std::cerr << "girdo_screenshot: no menu " << menu_name.toStdString() << "\n";
      return 1;
    }
    auto* bar = w.findChild<QMenuBar*>();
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
