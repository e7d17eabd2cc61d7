// The units as settings lines (see units_settings.h).
#include "shell/units_settings.h"

#include <cmath>
#include <sstream>

#include "platform/general_format.h"
#include "platform/number_text.h"
#include "platform/safe_file.h"

namespace girdo {
namespace {

// Keeps the units as "key value" text and reads them back. ReadUnitsSettings starts from a default
// Units and hands each line to ReadUnitsSetting, so a missing, unknown or misfit line leaves the
// value already there, and of repeated keys the last fitting line counts. UnitsSettingsText writes
// the same five keys, so a key renamed in one must be renamed in the other.
constexpr std::uintmax_t kLargestUnitsFile = 64u * 1024u;
constexpr std::size_t kLongestUnitName = 40;

// size() counts bytes: in UTF-8 kN·m² takes 7 of the 40. Blanks are allowed, since a line is split
// only at its first blank.
bool FitsName(const std::string& name) {
  if (name.empty() || name.size() > kLongestUnitName) return false;
  for (const char c : name) {
    if (c == '\n' || c == '\r' || c == '\0') return false;
  }
  return true;
}

}  // namespace

bool ReadUnitsSetting(const std::string& key, const std::string& value, Units& u) {
  if (key == "units") {
    if (value == "on") u.set = true;
    if (value == "off") u.set = false;
    return true;
  }
  if (key == "beam_length" || key == "ei") {
    const std::optional<double> v = StrictToDouble(value);
    if (v && std::isfinite(*v) && *v > 0) (key == "ei" ? u.ei : u.beam_length) = *v;
    return true;
  }
  if (key == "length_unit" || key == "ei_unit") {
    if (FitsName(value)) (key == "ei_unit" ? u.ei_unit : u.length_unit) = value;
    return true;
  }
  return false;
}

std::string UnitsSettingsText(const Units& u) {
  return std::string("units ") + (u.set ? "on" : "off") + "\n" + "beam_length " +
         RoundTripText(u.beam_length) + "\n" + "length_unit " + u.length_unit + "\n" + "ei " +
         RoundTripText(u.ei) + "\n" + "ei_unit " + u.ei_unit + "\n";
}

Units ReadUnitsSettings(const std::filesystem::path& path) {
  Units u;
  const RegularFile file = ReadRegularFile(path, kLargestUnitsFile);
  if (file.status != RegularFile::Status::kRead) return u;
  std::istringstream lines(file.content);
  std::string line;
  while (std::getline(lines, line)) {
    // getline stops at the LF, so a CR LF file leaves a CR that would turn "on" into an unknown
    // switch value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    ReadUnitsSetting(line.substr(0, blank), line.substr(blank + 1), u);
  }
  // A length and EIo that are fine alone but out of range together (the
  // Units window refuses them): the numbers of the defaults.
  if (CheckUnitsRange(u)) {
    // Only the two numbers go back; the unit names and the switch keep what the file gave.
    const Units defaults;
    u.beam_length = defaults.beam_length;
    u.ei = defaults.ei;
  }
  return u;
}

void WriteUnitsSettings(const std::filesystem::path& path, const Units& u) {
  ReplaceFile(path, UnitsSettingsText(u), FileReplacement::Durability::kFlushed);
}

}  // namespace girdo
