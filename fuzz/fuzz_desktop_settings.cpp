// Fuzzes the Girdo-desktop.ini reader. Properties: it never throws; the zoom is
// one of the View menu's steps; at most eight recent files, none empty, none
// twice; what is written back reads back as read, less the names that cannot
// be kept (a line end in them), and a second round trip changes nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scratch_dir.h"
#include "shell/desktop_settings.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

const std::filesystem::path& Scratch() {
  static const auto p = girdo::fuzz::ScratchDir() / girdo::kDesktopSettingsName;
  return p;
}

girdo::DesktopSettings RoundTrip(const girdo::DesktopSettings& s) {
  girdo::WriteDesktopSettings(Scratch(), s);
  return girdo::ReadDesktopSettings(Scratch());
}

bool Keepable(const std::filesystem::path& p) {
  return p.string().find_first_of("\r\n") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const girdo::DesktopSettings s = girdo::ReadDesktopSettings(Scratch());
  if (std::find(std::begin(girdo::kZoomSteps), std::end(girdo::kZoomSteps), s.zoom_percent) ==
      std::end(girdo::kZoomSteps)) {
    Fail("a zoom that is not a step");
  }
  if (s.recent.size() > girdo::kRecentFiles) Fail("more recent files than kept");
  for (std::size_t i = 0; i < s.recent.size(); ++i) {
    if (s.recent[i].empty()) Fail("an empty recent file");
    if (std::find(s.recent.begin(), s.recent.begin() + static_cast<std::ptrdiff_t>(i),
                  s.recent[i]) != s.recent.begin() + static_cast<std::ptrdiff_t>(i)) {
      Fail("a recent file twice");
    }
  }
  girdo::DesktopSettings kept = s;
  if (!Keepable(kept.last_folder)) kept.last_folder.clear();
  std::erase_if(kept.recent, [](const std::filesystem::path& p) { return !Keepable(p); });
  const girdo::DesktopSettings once = RoundTrip(s);
  if (!(once == kept)) Fail("the round trip changed what can be kept");
  if (!(RoundTrip(once) == once)) Fail("second round trip changed the settings");
  return 0;
}
