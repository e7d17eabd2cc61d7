// Girdo-desktop.ini reader and writer (see desktop_settings.h).
#include "shell/desktop_settings.h"

#include <algorithm>
#include <string_view>

#include "platform/safe_file.h"

namespace girdo {

namespace {

// Keeps the desktop settings as "key value" lines and maintains the recent files list. Reading
// starts from the defaults and overrides only what a line validly gives, so a damaged line costs
// just that setting. UpdateDesktopSettings joins reading, the caller's change and writing under
// one folder lock.
constexpr std::uintmax_t kLargestFile = 64u * 1024u;

bool Storable(const std::filesystem::path& p) {
  const std::string s = p.string();
  return !s.empty() && s.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

void DesktopSettings::FileUsed(const std::filesystem::path& file) {
  // Removing the file first keeps it from appearing twice: with A, B, C stored, using C gives C,
  // A, B.
  Forget(file);
  recent.insert(recent.begin(), file);
  if (recent.size() > kRecentFiles) recent.resize(kRecentFiles);
  if (file.has_parent_path()) last_folder = file.parent_path();
}

void DesktopSettings::Forget(const std::filesystem::path& file) { std::erase(recent, file); }

DesktopSettings ReadDesktopSettings(const std::filesystem::path& path) {
  DesktopSettings s;
  const RegularFile f = ReadRegularFile(path, kLargestFile);
  if (f.status != RegularFile::Status::kRead) return s;
  std::string_view rest = f.content;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Without a final line end, `end` is npos; substr then takes all that is left and the next
    // line empties `rest`, which ends the loop.
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only the first blank separates, so a path with blanks in it stays whole.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, blank);
    const std::string value(line.substr(blank + 1));
    if (value.empty()) continue;
    if (key == "zoom") {
      // The text must match a step exactly: "125" is taken, while "0125" or "130" leaves the zoom
      // as it was.
      for (int step : kZoomSteps) {
        if (value == std::to_string(step)) s.zoom_percent = step;
      }
    } else if (key == "folder") {
      s.last_folder = value;
    } else if (key == "recent") {
      const std::filesystem::path p(value);
      if (s.recent.size() < kRecentFiles &&
          std::find(s.recent.begin(), s.recent.end(), p) == s.recent.end()) {
        s.recent.push_back(p);
      }
    }
  }
  return s;
}

void WriteDesktopSettings(const std::filesystem::path& path, const DesktopSettings& s) {
  std::string text = "zoom " + std::to_string(s.zoom_percent) + "\n";
  if (Storable(s.last_folder)) text += "folder " + s.last_folder.string() + "\n";
  for (const auto& r : s.recent) {
    // Paths with a line end are skipped because the rest of such a path would be read back as a
    // line of its own.
    if (Storable(r)) text += "recent " + r.string() + "\n";
  }
  ReplaceFile(path, text, FileReplacement::Durability::kFlushed);
}

DesktopSettings UpdateDesktopSettings(const std::filesystem::path& path,
                                      const std::function<void(DesktopSettings&)>& change) {
  const FolderLock lock(path.parent_path());
  DesktopSettings s = ReadDesktopSettings(path);
  change(s);
  WriteDesktopSettings(path, s);
  return s;
}

}  // namespace girdo
