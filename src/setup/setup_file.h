// Setup files (*.gdo): 196 lines of numbers holding one beam model. SaveSetup
// writes the automatic copy Girdo.gdo; ReadSetup parses a file into a scratch
// model so that a bad file never changes the model in use.
#pragma once

#include <filesystem>
#include <string>

#include "model/beam_model.h"
#include "model/session.h"

namespace girdo {

// Writes the model's arrays in the setup layout. The file is written to a
// temporary file and renamed over the old one, so a failed write keeps the old
// file. Raises RunTimeFailure when it cannot be written.
void WriteSetupFile(const BeamModel& m, const std::filesystem::path& path);

// The automatic save at the end of every analysis: AppDir/Girdo.gdo.
void SaveSetup(const Session& s);

// Parses a setup file completely. On success copies the six model arrays into
// `model` (scales and selections untouched) and returns true; on failure leaves
// `model` as it was, puts a message naming the file and the line into `error`
// and returns false.
bool ReadSetupFile(const std::filesystem::path& path, BeamModel& model, std::string& error);

// The same on text in memory (for tests and fuzzing).
bool ReadSetupText(std::string content, const std::string& display_name, BeamModel& model,
                   std::string& error);

}  // namespace girdo
