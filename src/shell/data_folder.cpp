// The choice of the program's data folder (see data_folder.h).
#include "shell/data_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "platform/safe_file.h"

namespace girdo {

// Picks the folder for the program's files, testing whether a folder can be written by creating a
// file in it rather than by reading its permissions.
bool FolderWritable(const std::filesystem::path& dir) {
  // The process id keeps programs probing the same folder at once apart, since O_EXCL fails on an
  // existing name.
  const std::filesystem::path probe =
      dir / (std::string(kTempPrefix) + "probe." + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

DataFolder ChooseDataFolder(const char* girdo_home, const std::filesystem::path& program_folder,
                            const std::filesystem::path& per_user) {
  std::error_code ec;
  if (girdo_home && *girdo_home) {
    const std::filesystem::path home(girdo_home);
    // The result is not looked at: a given home is returned even when it could not be created,
    // with no fallback.
    std::filesystem::create_directories(home, ec);
    return {home, DataFolder::Source::kGirdoHome};
  }
  if (FolderWritable(program_folder)) return {program_folder, DataFolder::Source::kProgramFolder};
  if (!per_user.empty()) {
    std::filesystem::create_directories(per_user, ec);
    if (std::filesystem::is_directory(per_user, ec)) {
      return {per_user, DataFolder::Source::kPerUser};
    }
  }
  return {program_folder, DataFolder::Source::kProgramFolder};
}

}  // namespace girdo
