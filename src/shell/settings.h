// Girdo.ini: the main window's top and left (twips), the language and the
// moment sign, one numeric item per line. Read at start-up, written at shutdown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace girdo {

struct Settings {
  float top = 1305;              // twips
  float left = 570;              // twips
  std::int16_t lang = 0;         // 0 Japanese, anything else English
  std::int16_t moment_sign = 1;  // +1 or -1

  bool operator==(const Settings&) const = default;
};

// The largest Girdo.ini read: a written one has about 30 bytes.
inline constexpr std::uintmax_t kLargestSettingsFile = 64u * 1024u;

// Reads the four items. A missing or unreadable file, anything but a regular
// file of at most kLargestSettingsFile bytes, or one that holds anything but
// four numbers in range, gives the designed values; `problem` (when given) then
// says why, and stays empty on success. A moment sign other than -1 or +1 is
// taken by its sign (0 counts as +1).
Settings ReadSettings(const std::filesystem::path& path, std::string* problem = nullptr);

// Writes the four items (top and left as single-precision items, the language
// and the moment sign as 16-bit integer items), CR LF line ends. The file is
// replaced whole, after its data has reached the disk; a failed write keeps the
// old file. Raises RunTimeFailure when it cannot be written.
void WriteSettings(const std::filesystem::path& path, const Settings& settings);

}  // namespace girdo
