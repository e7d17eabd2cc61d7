// Where the program keeps its files (AppDir): Girdo.ini, Girdo-desktop.ini, the
// result files and Girdo.gdo.
#pragma once

#include <filesystem>

namespace girdo {

struct DataFolder {
  enum class Source {
    kGirdoHome,      // the environment variable GIRDO_HOME
    kProgramFolder,  // the program's own folder, which it can write
    kPerUser,        // the per-user folder (the program's folder is read-only)
  };
  std::filesystem::path path;
  Source source = Source::kProgramFolder;
};

// True when a file can be created in `dir` (a probe file is made and removed).
bool FolderWritable(const std::filesystem::path& dir);

// `girdo_home` (GIRDO_HOME, null or empty when unset) when given, created when
// missing; else `program_folder` when a file can be created there; else
// `per_user`, created when missing. When the per-user folder cannot be made
// either, the program's folder is kept (each write then says why it failed).
DataFolder ChooseDataFolder(const char* girdo_home, const std::filesystem::path& program_folder,
                            const std::filesystem::path& per_user);

}  // namespace girdo
