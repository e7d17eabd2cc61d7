// Files written and read safely.
//
// Writing: every file the program writes is replaced whole. The new content goes
// into a temporary file beside the target, created exclusively and never through
// a symbolic link, and only a complete temporary file takes the target's name, in
// one step. So the name holds the complete old file or the complete new one at
// every moment, also when the process is killed; a symbolic link or a FIFO at the
// name is replaced, never opened. Runs that write into one folder take turns:
// each holds the folder's lock (flock on its lock file) while it writes there.
// A single file (a saved setup, an export, a settings file) takes that lock
// where a run has made one, and adds no lock file to a folder of the user's.
//
// Reading: only regular files are read, opened without blocking and up to a size
// limit, so that a FIFO, a device or a directory given as a file cannot hang the
// program or fill its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/run_time_failure.h"

namespace girdo {

// The lock file in every folder that runs write into. It stays there, empty.
inline constexpr const char* kLockFileName = ".Girdo.lock";

// Whether taking a folder's lock may create its lock file.
enum class LockFile {
  kCreate,     // a run's folder: the lock file is made when missing
  kIfPresent,  // a single file's folder: locked only where a lock file exists
};

// Temporary files are named kTempPrefix + the target's name + "." + a unique tag.
inline constexpr const char* kTempPrefix = ".girdo-tmp.";

// How a folder's lock that another process holds is waited for: by trying
// again and again (every millisecond at first, every 20 at most).
struct LockWaiting {
  // Called once the lock has been busy for `notice_after` seconds, with the
  // folder (the command line says "waiting for another run writing into
  // FOLDER…").
  double notice_after = 0.5;
  std::function<void(const std::filesystem::path& folder)> waiting;
  // The longest wait in seconds: below 0 no limit, 0 no wait at all.
  double limit = -1;
  // Called when the first try finds the lock busy, before any waiting.
  std::function<void()> began;
  // Asked between two tries: false gives the wait up (a Cancel button).
  std::function<bool()> keep_waiting;
  // Called when a wait that began ends, the lock taken or not.
  std::function<void()> finished;
};

// How this process waits for a busy lock from now on (the default: silently
// and without limit). Every FolderLock follows it.
void SetLockWaiting(LockWaiting waiting);

// A folder's lock that another process holds, not waited for: the wait was
// given up (its limit, a cancel), or none was allowed.
class LockBusy : public RunTimeFailure {
 public:
  LockBusy(const std::string& what, std::filesystem::path folder)
      : RunTimeFailure(what), m_folder(std::move(folder)) {}
  const std::filesystem::path& Folder() const { return m_folder; }

 private:
  std::filesystem::path m_folder;
};

// The folder's advisory lock, held from construction to destruction. Waits
// while another process holds it, as SetLockWaiting says (LockBusy when it
// does not). Locks of one folder taken within one process nest and share a
// single lock (the program is single-threaded). Whoever takes a folder's lock
// first removes the temporary files a killed run left there.
//
// A folder that cannot hold a lock file (missing, read-only) is not locked: no
// file can be written there either, and each write reports that with its own
// reason. Nor is a folder without one under LockFile::kIfPresent; its leftovers
// stay until a run locks it. A lock file that cannot be opened (another user's,
// unreadable) or that is not a regular file (a symbolic link, a FIFO, a
// directory) raises RunTimeFailure, which names it: it never goes unlocked.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& dir, LockFile how = LockFile::kCreate);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False when the folder could not hold a lock file (see above).
  bool Locked() const { return m_locked; }

 private:
  bool m_locked = false;
  std::uint64_t m_dev = 0;
  std::uint64_t m_ino = 0;
};

// One file being replaced. Open locks the target's folder (where it has a lock
// file, or inside a run's lock of it) and creates the
// temporary file; Write hands it bytes; Commit gives it the target's name, and
// Discard removes it and keeps the old file. Failures raise RunTimeFailure with
// the target's name and the system's reason; after a failure the temporary file
// is gone and the old file is untouched.
class FileReplacement {
 public:
  enum class Durability {
    kNone,     // results: a crash of the machine may lose the newest content
    kFlushed,  // stored state: the data reaches the disk (fsync) before the rename
  };

  FileReplacement() = default;
  ~FileReplacement() { Discard(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Open(const std::filesystem::path& target, Durability durability);
  bool IsOpen() const { return m_fd >= 0; }
  // True after a write to the temporary file failed (the replacement is then closed).
  bool Failed() const { return m_failed; }

  void Write(std::string_view bytes);
  void Commit();
  void Discard() noexcept;

  const std::filesystem::path& Target() const { return m_target; }

 private:
  [[noreturn]] void Fail(const char* doing, int error);

  int m_fd = -1;
  bool m_failed = false;
  Durability m_durability = Durability::kNone;
  std::filesystem::path m_target;
  std::filesystem::path m_temp;
  std::optional<FolderLock> m_lock;
};

// The whole new content of a file in one call (see FileReplacement).
void ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                 FileReplacement::Durability durability = FileReplacement::Durability::kNone);

// An export the user names (a results page, a table, JSON): what stands at
// the name decides how it is written.
// - A character device (/dev/null, a terminal) or a FIFO (a pipe, /dev/stdout
//   when that is one), or a symbolic link to one, is written into: opened for
//   writing as it is, never replaced. A FIFO without a reader waits for one.
//   A reader that goes away (a broken pipe) is a failure, not a signal.
// - A regular file, a symbolic link to one, a dangling link or a new name is
//   replaced whole (ReplaceFile): the link itself, never what it points to.
// - A directory, or anything else (a block device, a socket), or a link to
//   one, is refused.
// Failures raise RunTimeFailure with the name and the reason.
void WriteExportFile(const std::filesystem::path& target, std::string_view bytes);

// What WriteExportFile does with the name: write into it, replace it, or
// refuse it (with the reason).
enum class ExportTarget { kWriteInto, kReplace, kRefuse };
ExportTarget ClassifyExportTarget(const std::filesystem::path& target,
                                  std::string* reason = nullptr);

// What ReadRegularFile found.
struct RegularFile {
  enum class Status { kRead, kCannotOpen, kDirectory, kNotRegular, kTooLarge, kCannotRead };
  Status status = Status::kCannotOpen;
  std::string content;      // kRead: the whole file
  std::string reason;       // kCannotOpen, kCannotRead: the system's reason
  std::uintmax_t size = 0;  // kTooLarge: the size found
};

// Reads a whole regular file of at most max_bytes. Opens without blocking and
// reads nothing from anything that is not a regular file (symbolic links to a
// regular file are followed).
RegularFile ReadRegularFile(const std::filesystem::path& path, std::uintmax_t max_bytes);

}  // namespace girdo
