// girdo_gui_timing: timings of the desktop program, printed as medians.
//   (a) launch to the first painted frame of the main window: a child process
//       (this program with --child, linked like girdo-gui) is started and
//       reports when the main window has painted; measured by the parent from
//       before the spawn to the report.
//   (b) double-click on a result area to the end of the repaint of the three
//       result areas, in-process, on an example setup.
// Usage: girdo_gui_timing [SETUP.gdo] [--runs N]   (needs a display), for example
//   xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" build/bench/girdo_gui_timing
// (-noreset: Xvfb otherwise resets when a launched child disconnects, and the
// next connection can fail during the reset).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/qt/services.h"
#include "present/model_sketch.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Monotonic clock readings of the child's stages; the clock is the same in
// both processes, so the parent can place them after its spawn time.
long long Stamp() { return Clock::now().time_since_epoch().count(); }
long long g_stamps[4];  // main entered, application made, window made, painted

// Reports on stdout once the watched window has painted, then ends the process.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !m_seen) {
      m_seen = true;
      // After this paint the backing store is flushed; report then.
      QTimer::singleShot(0, [] {
        g_stamps[3] = Stamp();
        std::printf("painted %lld %lld %lld %lld\n", g_stamps[0], g_stamps[1], g_stamps[2],
                    g_stamps[3]);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool m_seen = false;
};

int Child(int argc, char** argv) {
  g_stamps[0] = Stamp();
  QApplication app(argc, argv);
  girdo::qt::InstallFontSubstitutes();
  g_stamps[1] = Stamp();
  QTemporaryDir dir;
  girdo::FrmGirdo w(std::filesystem::path(dir.path().toStdString()));
  g_stamps[2] = Stamp();
  FirstPaint watch;
  w.installEventFilter(&watch);
  w.show();
  return app.exec();
}

// Stage ends after the spawn, ms: main entered, application, window, painted.
std::vector<double> g_stage[4];

double LaunchOnce(const char* self) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), nullptr};
  const auto t0 = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0) return -1;
  close(fds[1]);
  char buf[64];
  std::string got;
  ssize_t n;
  while (got.find('\n') == std::string::npos && (n = read(fds[0], buf, sizeof buf)) > 0) {
    got.append(buf, static_cast<std::size_t>(n));
  }
  const auto t1 = Clock::now();
  close(fds[0]);
  int status;
  waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (got.rfind("painted", 0) != 0) return -1;
  long long st[4];
  const int read =
      std::sscanf(got.c_str(), "painted %lld %lld %lld %lld", &st[0], &st[1], &st[2], &st[3]);
  if (read == 4) {
    for (int k = 0; k < 4; ++k) {
      g_stage[k].push_back((st[k] - t0.time_since_epoch().count()) / 1e6);
    }
  }
  return Ms(t1 - t0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
  std::string setup = GIRDO_EXAMPLES "/two_span.gdo";
  int runs = 21;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      setup = argv[i];
    }
  }

  std::vector<double> launch;
  for (int i = 0; i < runs; ++i) {
    const double ms = LaunchOnce("/proc/self/exe");
    if (ms < 0) {
      std::cerr << "girdo_gui_timing: the child did not report a paint\n";
      return 1;
    }
    launch.push_back(ms);
  }

  QApplication app(argc, argv);
  girdo::qt::InstallFontSubstitutes();
  QTemporaryDir dir;
  girdo::FrmGirdo w(std::filesystem::path(dir.path().toStdString()));
  std::string error;
  if (!girdo::ReadSetupFile(setup, w.session().model, error)) {
    std::cerr << "girdo_gui_timing: " << error << "\n";
    return 1;
  }
  girdo::RedrawModelSketch(*w.Element(), w.session().model);
  w.show();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();

  std::vector<double> analyse;
  for (int i = 0; i < runs * 3; ++i) {
    int before[3];
    for (int k = 0; k < 3; ++k) before[k] = w.Results(k)->PaintCount();
    QWidget* area = w.Results(i % 3);
    const QPointF at(area->width() / 2.0, area->height() / 2.0);
    const auto t0 = Clock::now();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, area->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &dbl);
    for (;;) {
      QApplication::processEvents();
      bool all = true;
      for (int k = 0; k < 3; ++k) all = all && w.Results(k)->PaintCount() > before[k];
      if (all) break;
    }
    analyse.push_back(Ms(Clock::now() - t0));
  }
  if (!w.session().solution) {
    std::cerr << "girdo_gui_timing: the example was not solved\n";
    return 1;
  }
  std::cout << "launch to first painted frame: median " << Median(launch) << " ms over " << runs
            << " launches (min " << *std::min_element(launch.begin(), launch.end()) << ")\n";
  if (g_stage[0].size() == launch.size()) {
    std::cout << "  medians after the spawn: main entered " << Median(g_stage[0])
              << " ms, application ready " << Median(g_stage[1]) << " ms, window built "
              << Median(g_stage[2]) << " ms, first paint done " << Median(g_stage[3]) << " ms\n";
  }
  std::cout << "double-click to repainted result areas: median " << Median(analyse) << " ms over "
            << analyse.size() << " runs (min " << *std::min_element(analyse.begin(), analyse.end())
            << ")\n";
  return 0;
}
