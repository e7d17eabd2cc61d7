// girdo: the command-line program. `girdo analyse ...` runs an analysis and
// `girdo influence ...` computes an influence line and `girdo moving-load ...`
// the envelopes of a vehicle, without a display; with no
// arguments, or with a setup file, it starts the desktop program that lives
// beside it (which opens the file).
// It links no GUI toolkit, so a headless run starts as fast as a bare process.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/analyse_command.h"
#include "cli/influence_command.h"
#include "cli/moving_load_command.h"
#include "cli/project_command.h"
#include "model/version.h"
#include "setup/project_file.h"
#include "platform/quoted_name.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig (under cairo's text) keeps its font patterns for the life of
// the process and never frees them: not ours to report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace {

const char* const kUsage =
    "usage: girdo [SETUP.gdo]     start the desktop program (with that setup file)\n"
    "       girdo PROJECT.girdo   start the desktop program with that project\n"
    "       girdo analyse SETUP.gdo [--out DIR] [--lang en|ja] [--moment-sign 1|-1]\n"
    "                     [--summary] [--json FILE|-] [--length L --ei EI ...]\n"
    "       girdo analyse PROJECT.girdo [--json FILE|-] [--csv FILE] [--pdf|--svg|--png FILE]\n"
    "                     [--case NAME --out DIR] [--combination NAME] [--summary]\n"
    "       girdo influence SETUP.gdo --node N --quantity QUANTITY [--csv FILE] [--svg FILE]\n"
    "       girdo moving-load SETUP.gdo|PROJECT.girdo --axles P1,P2,... [--spacings d1,d2,...]\n"
    "       girdo convert SETUP.gdo PROJECT.girdo [--force]\n"
    "       girdo --help | --version\n";

std::filesystem::path SelfDirectory(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

int StartDesktop(const char* argv0, const std::string& setup_file = {}) {
  const auto gui = SelfDirectory(argv0) / "girdo-gui";
  if (!std::filesystem::exists(gui)) {
    std::cerr << "girdo: the desktop program (" << girdo::QuotedName(gui.string())
              << ") is not built.\n"
              << kUsage;
    return 2;
  }
  const std::string path = gui.string();
  if (setup_file.empty()) {
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  } else {
    // "--" keeps a file name that starts with a dash a file name.
    execl(path.c_str(), path.c_str(), "--", setup_file.c_str(), static_cast<char*>(nullptr));
  }
  std::cerr << "girdo: cannot start " << girdo::QuotedName(path) << ": " << std::strerror(errno)
            << "\n";
  return 1;
}

// The exit status after writing to stdout: 1 when it could not take the text
// (a full disk, a closed pipe), so that a script does not take it for success.
int Written() {
  std::cout.flush();
  if (std::cout) return 0;
  std::cerr << "girdo: cannot write to the standard output: " << std::strerror(errno) << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return StartDesktop(argv[0]);
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage << "\n"
              << girdo::AnalyseUsage() << "\n"
              << girdo::kInfluenceUsage << "\n"
              << girdo::kMovingLoadUsage << "\n"
              << girdo::kConvertUsage;
    return Written();
  }
  if (args[0] == "--version") {
    std::cout << "girdo " << girdo::kVersion << "\n";
    return Written();
  }
  if (args[0] == "analyse" || args[0] == "analyze") {
    return girdo::RunAnalyseCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  if (args[0] == "influence") {
    return girdo::RunInfluenceCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  if (args[0] == "moving-load") {
    return girdo::RunMovingLoadCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  if (args[0] == "convert") {
    return girdo::RunConvertCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  // A setup or project file: a name ending in .gdo or .girdo, or any file there is.
  const std::string& a = args[0];
  std::error_code ec;
  const bool gdo = (a.size() > 4 && (a.compare(a.size() - 4, 4, ".gdo") == 0 ||
                                     a.compare(a.size() - 4, 4, ".GDO") == 0)) ||
                   girdo::IsProjectFileName(a);
  if (args.size() == 1 && a[0] != '-' && (gdo || std::filesystem::is_regular_file(a, ec))) {
    return StartDesktop(argv[0], a);
  }
  std::cerr << "girdo: unknown command '" << girdo::EscapedControls(args[0]) << "'\n" << kUsage;
  return 2;
}
