// Random input into every window of the program from a fixed seed: clicks,
// double-clicks, right-clicks, moves and typed text (digits, signs, letters,
// very long numbers, 1E400), with setup files loaded and analyses run along the
// way. The program must not crash or hang, every file it writes must parse, and
// no file may hold "inf" or "nan". A failure prints the seed and the step so the
// run can be replayed with GIRDO_MONKEY_SEED and GIRDO_MONKEY_STEPS.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "editing/gui/editing_window.h"
#include "present/model_sketch.h"
#include "platform/number_text.h"
#include "platform/qt/services.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"
#include "shell/gui/tool_windows.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoul(v, nullptr, 10) : fallback;
}

const unsigned long kSeed = EnvNumber("GIRDO_MONKEY_SEED", 20261213);
const unsigned long kSteps = EnvNumber("GIRDO_MONKEY_STEPS", 4000);
std::atomic<unsigned long> g_step{0};
std::atomic<bool> g_done{false};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr,
               "monkey: %s\nmonkey: replay with GIRDO_MONKEY_SEED=%lu, failing at step %lu\n",
               what.c_str(), kSeed, g_step.load());
  std::fflush(stderr);
  std::_Exit(1);
}

// A step that takes longer than this is a hang.
void Watchdog() {
  unsigned long last = g_step.load();
  auto since = std::chrono::steady_clock::now();
  while (!g_done.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const unsigned long now = g_step.load();
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(30)) {
      std::fprintf(stderr,
                   "monkey: no progress for 30 seconds (hang)\nmonkey: replay with "
                   "GIRDO_MONKEY_SEED=%lu, failing at step %lu\n",
                   kSeed, g_step.load());
      std::abort();  // a core dump or debugger shows where the program hangs
    }
  }
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file the program wrote must parse and hold no inf or nan.
void CheckFiles(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string text = Read(entry.path());
    for (const char* bad : {"inf", "nan", "INF", "NAN"}) {
      if (text.find(bad) != std::string::npos) Fail(name + " holds \"" + bad + "\"");
    }
    if (name == "Girdo.gdo") {
      girdo::BeamModel m;
      std::string error;
      if (!girdo::ReadSetupFile(entry.path(), m, error)) Fail("Girdo.gdo does not parse: " + error);
    } else if (name == "Girdo.dat") {
      // Result rows (no "%"): every item is a number.
      std::istringstream lines(text);
      std::string line;
      while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '%') continue;
        std::istringstream items(line);
        std::string item;
        while (items >> item) {
          if (!girdo::StrictToDouble(item)) Fail("Girdo.dat item \"" + item + "\" is not a number");
        }
      }
    } else if (name == "Girdo.ini") {
      std::string problem;
      girdo::ReadSettings(entry.path(), &problem);
      if (!problem.empty()) Fail("Girdo.ini does not parse: " + problem);
    } else if (name.size() > 4 && name.substr(name.size() - 4) == ".tex") {
      if (text.rfind("% ", 0) != 0) Fail(name + " does not start with its title comment");
    }
  }
}

const char* const kTexts[] = {
    "1",
    "0",
    "-1",
    "2.6",
    "40",
    "33",
    "34",
    "17",
    "-5",
    "1E400",
    "-1E400",
    "1e-400",
    "12345678901234567890",
    "99999999999999999999999999999999",
    "abc",
    "+",
    "-",
    ".",
    "",
    "1,5",
    "0.001",
    "3.5E+2",
    "nan",
    "inf",
    "x1",
    " 7 ",
    "32767",
    "32768",
    "-32769",
};

class Monkey {
 public:
  Monkey(girdo::FrmGirdo& main, fs::path dir) : m_main(main), m_dir(std::move(dir)), m_rng(kSeed) {}

  void Run() {
    std::thread watchdog(Watchdog);
    // Context menus (text boxes, scroll bars) run their own event loop until
    // dismissed; the monkey dismisses them as a user would with Escape.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    dismiss.start(20);
    for (unsigned long step = 1; step <= kSteps; ++step) {
      g_step = step;
      OneAction();
      QCoreApplication::processEvents();
      if (step % 250 == 0) {
        LoadExample();
        Analyse();
        CheckFiles(m_dir);
      }
    }
    g_done = true;
    watchdog.join();
    std::string seen;
    for (const auto& name : m_seen) seen += " " + name;
    std::printf("monkey: windows seen:%s; %lu steps with a tool window open\n", seen.c_str(),
                m_disabled_steps);
  }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

  // The visible top-level windows; the main window last so that an open tool
  // window (which holds the input) is chosen more often.
  std::vector<QWidget*> Windows() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w != &m_main) out.push_back(w);
    }
    out.push_back(&m_main);
    return out;
  }

  void OneAction() {
    auto windows = Windows();
    for (QWidget* w : windows) m_seen.insert(w->objectName().toStdString());
    if (!m_main.isEnabled()) ++m_disabled_steps;
    QWidget* target = windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))];
    if (windows.size() > 1 && Pick(4) != 0) target = windows.front();
    QWindow* handle = target->windowHandle();
    if (!handle) return;
    QPoint p(Pick(std::max(1, target->width())), Pick(std::max(1, target->height())));
    // The classic area of the main window; the menus have tests of their own
    // (a random click there could quit or open file dialogs on the disk).
    if (target == &m_main) {
      const QWidget* area = m_main.ClassicArea();
      p.setY(area->y() + Pick(std::max(1, area->height())));
    }
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, p);
        break;
      case 3:
        QTest::mouseClick(handle, Qt::RightButton, Qt::NoModifier, p);
        break;
      case 4:
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, p);
        break;
      case 5:
      case 6:
        QTest::mouseMove(handle, p);
        break;
      case 7:
      case 8: {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == target && focus->isEnabled()) {
          if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->selectAll();
          QTest::keyClicks(focus, QString::fromLatin1(kTexts[Pick(std::size(kTexts))]));
          if (Pick(2) == 0) QTest::keyClick(focus, Qt::Key_Return);
        }
        break;
      }
      case 9: {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->isEnabled()) {
          const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Tab,       Qt::Key_Up,    Qt::Key_Down,
                                  Qt::Key_PageUp, Qt::Key_Backspace, Qt::Key_Escape};
          QTest::keyClick(focus, keys[Pick(std::size(keys))]);
        }
        break;
      }
      case 10:
        // Now and then a tool window is closed with its close box.
        if (target != &m_main && Pick(3) == 0) target->close();
        break;
      default:
        QTest::qWait(Pick(3) == 0 ? 20 : 0);
        break;
    }
  }

  void LoadExample() {
    static const char* const kExamples[] = {"simply_supported.gdo", "cantilever.gdo",
                                            "two_span.gdo", "propped_hinge_spring.gdo"};
    if (!m_main.isEnabled()) return;  // a tool window is open: loading is the chooser's job
    std::string error;
    girdo::Session& s = m_main.session();
    const fs::path file = fs::path(GIRDO_EXAMPLES) / kExamples[Pick(4)];
    if (!girdo::ReadSetupFile(file, s.model, error)) Fail("example does not load: " + error);
    girdo::RedrawModelSketch(*m_main.Element(), s.model);
    s.solution.reset();
  }

  void Analyse() {
    if (m_main.isEnabled()) m_main.RunAnalysisNow();
  }

  girdo::FrmGirdo& m_main;
  fs::path m_dir;
  std::set<std::string> m_seen;
  unsigned long m_disabled_steps = 0;
  std::mt19937 m_rng;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  girdo::qt::InstallFontSubstitutes();
  QTemporaryDir tmp;
  const fs::path dir = tmp.path().toStdString();
  std::printf("monkey: seed %lu, %lu steps\n", kSeed, kSteps);
  {
    girdo::FrmGirdo main(dir);
    girdo::RegisterToolWindows(main);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) Fail("main window not exposed");
    Monkey(main, dir).Run();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != &main && w->isVisible()) w->close();
    }
    QCoreApplication::processEvents();
    main.close();  // shutdown writes Girdo.ini
    QCoreApplication::processEvents();
    // The model the monkey left is not saved by name: closing asks first.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->objectName() == QLatin1String("msgUnsaved")) {
        if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdDiscard"))) b->click();
      }
    }
    for (int i = 0; i < 10 && main.isVisible(); ++i) QTest::qWait(20);
  }
  CheckFiles(dir);
  if (!fs::exists(dir / "Girdo.ini")) Fail("shutdown wrote no Girdo.ini");
  std::printf("monkey: %lu events, no crash, no hang, every file parses\n", kSteps);
  return 0;
}
