// Fuzzes the Girdo.ini reader. Properties: it never throws; a refused file gives
// the designed values and a reason; an accepted file gives finite positions and a
// moment sign of +1 or -1; what is written back reads back, and a second round
// trip changes nothing.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_dir.h"
#include "shell/settings.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

const std::filesystem::path& Scratch() {
  static const auto p = girdo::fuzz::ScratchDir() / "Girdo.ini";
  return p;
}

girdo::Settings RoundTrip(const girdo::Settings& s) {
  girdo::WriteSettings(Scratch(), s);
  std::string problem;
  const girdo::Settings back = girdo::ReadSettings(Scratch(), &problem);
  if (!problem.empty()) Fail("written settings were refused");
  return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string problem;
  const girdo::Settings s = girdo::ReadSettings(Scratch(), &problem);
  if (!problem.empty()) {
    if (!(s == girdo::Settings{})) Fail("refused file did not give the designed values");
    return 0;
  }
  if (!std::isfinite(s.top) || !std::isfinite(s.left)) Fail("non-finite position");
  if (s.moment_sign != 1 && s.moment_sign != -1) Fail("moment sign not +1 or -1");
  const girdo::Settings once = RoundTrip(s);
  if (once.lang != s.lang || once.moment_sign != s.moment_sign)
    Fail("round trip changed an integer");
  if (!(RoundTrip(once) == once)) Fail("second round trip changed the settings");
  return 0;
}
