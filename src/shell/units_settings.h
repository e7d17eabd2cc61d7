// The units of the Units window as settings: "key value" lines of UTF-8 text,
//   units on                 (or off: only non-dimensional values are shown)
//   beam_length 10
//   length_unit m
//   ei 10000
//   ei_unit kN·m²
// in a file of their own (kUnitsSettingsName beside the other settings) or
// among the lines of another "key value" settings file: the line reader takes
// its own keys and leaves every other key to its caller.
#pragma once

#include <filesystem>
#include <string>

#include "model/units.h"

namespace girdo {

inline constexpr const char* kUnitsSettingsName = "Girdo-units.ini";

// Takes one setting into `u`. False when the key is not one of the units
// keys; a units key with a value that does not fit (a number not finite and
// above 0, an empty or over-long unit name, a switch other than on or off)
// leaves `u` as it was and is still taken.
bool ReadUnitsSetting(const std::string& key, const std::string& value, Units& u);

// The five lines, each ending in "\n"; numbers with the digits that give back
// the exact double. A unit name never holds a line end (the window refuses
// one), so every line reads back.
std::string UnitsSettingsText(const Units& u);

// The units kept in a file of settings lines. A missing or unreadable file
// (anything but a regular file of at most 64 KiB) gives the defaults (units
// off, 10 m and 10000 kN·m²); lines that do not fit are passed over, and a
// length and EIo out of range together (CheckUnitsRange) give the default
// numbers.
Units ReadUnitsSettings(const std::filesystem::path& path);

// Writes the file whole (see safe_file.h), after its data has reached the
// disk; a failed write keeps the old file. Raises RunTimeFailure when it
// cannot be written.
void WriteUnitsSettings(const std::filesystem::path& path, const Units& u);

}  // namespace girdo
