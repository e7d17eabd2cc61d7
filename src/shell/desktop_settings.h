// The desktop program's settings beyond Girdo.ini: the zoom, the folder of the
// last file opened or saved, and the recent files. They live in a file of their
// own beside Girdo.ini (Girdo-desktop.ini), so that Girdo.ini keeps its four
// lines and a program that knows only those still reads it.
//
// The file is UTF-8 text, one setting a line, "key value":
//   zoom 150
//   folder /home/user/beams
//   recent /home/user/beams/two_span.gdo      (newest first, at most eight)
// Lines with other keys are passed over, so that a later program may add some.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace girdo {

inline constexpr const char* kDesktopSettingsName = "Girdo-desktop.ini";
inline constexpr std::size_t kRecentFiles = 8;
// The zoom steps of the View menu, in percent.
inline constexpr int kZoomSteps[] = {100, 125, 150, 200};

struct DesktopSettings {
  int zoom_percent = 100;
  std::filesystem::path last_folder;
  std::vector<std::filesystem::path> recent;  // newest first

  // Puts `file` first in the recent files (once), keeps the newest eight and
  // makes its folder the last folder.
  void FileUsed(const std::filesystem::path& file);
  // Takes `file` out of the recent files.
  void Forget(const std::filesystem::path& file);

  bool operator==(const DesktopSettings&) const = default;
};

// A missing or unreadable file (anything but a regular file of at most 64 KiB)
// gives the defaults; a zoom other than one of kZoomSteps gives 100; recent
// entries beyond eight, repeated or empty are dropped.
DesktopSettings ReadDesktopSettings(const std::filesystem::path& path);

// Writes the file whole (see safe_file.h), after its data has reached the disk;
// a path that holds a line end cannot be kept and is left out. Raises
// RunTimeFailure when the file cannot be written.
void WriteDesktopSettings(const std::filesystem::path& path, const DesktopSettings& s);

// Reads the file, applies `change` and writes the result, all under the lock of
// the file's folder (safe_file.h), so that programs sharing a data folder each
// add their recent files to the others' instead of writing over them. Returns
// the settings as written; raises RunTimeFailure when they cannot be written.
DesktopSettings UpdateDesktopSettings(const std::filesystem::path& path,
                                      const std::function<void(DesktopSettings&)>& change);

}  // namespace girdo
