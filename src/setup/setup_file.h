// Setup files (*.gdo): 196 lines of numbers holding one beam model. SaveSetup
// writes the automatic copy Girdo.gdo; ReadSetup parses a file into a scratch
// model so that a bad file never changes the model in use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/beam_model.h"
#include "model/messages.h"

namespace girdo {

// Writes the model's arrays in the setup layout. The file is replaced whole and
// only when complete, after its data has reached the disk, so a failed write
// keeps the old file. Raises RunTimeFailure when it cannot be written.
void WriteSetupFile(const BeamModel& m, const std::filesystem::path& path);

// The automatic save at the end of every analysis: Girdo.gdo in the run's
// output folder `dir`.
void SaveSetup(const BeamModel& m, const std::filesystem::path& dir);

// The largest setup file read: a written one has about 3 KB.
inline constexpr std::uintmax_t kLargestSetupFile = 16u * 1024u * 1024u;

// Parses a setup file completely. Only a regular file of at most
// kLargestSetupFile bytes is read, and nothing but separators may follow its
// last item. On success copies the six model arrays into `model` (scales and
// selections untouched) and returns true; on failure leaves `model` as it was,
// puts a message naming the file and the line into `error` (in the language
// `lang`: 0 Japanese, anything else English), the line into `line` when given
// (0 when the file could not be read at all), and returns false.
bool ReadSetupFile(const std::filesystem::path& path, BeamModel& model, std::string& error,
                   std::int16_t lang = 1, int* line = nullptr);

// The message line's text for a setup file at `path` that ReadSetupFile could
// not load with `error`: the lead-in (the setup is unchanged), then the error
// with the file's bare name for its whole path: "  Cannot read the setup file
// (setup unchanged): beam.gdo: is a directory, not a file".
std::string SetupNotReadMessage(const MessageTable& msg, const std::filesystem::path& path,
                                const std::string& error);

// The same on text in memory (for tests and fuzzing).
bool ReadSetupText(std::string content, const std::string& display_name, BeamModel& model,
                   std::string& error, std::int16_t lang = 1);

}  // namespace girdo
