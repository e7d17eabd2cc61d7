// The recovery copies and the slots of the running programs (see recovery.h).
#include "shell/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <string>

#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "setup/setup_file.h"

namespace girdo {

namespace {

// More programs than this on one data folder take no slot (and keep no copy).
constexpr int kSlots = 64;
// N.file holds one path.
constexpr std::uintmax_t kLargestFileName = 64u * 1024u;

// The slot number of a lock file's name, "N.lock"; 0 for other names.
int SlotOf(const std::string& name) {
  const std::string suffix = ".lock";
  // One or two characters may stand before the suffix, as in "7.lock" or "64.lock", so the number
  // built below cannot overflow.
  if (name.size() <= suffix.size() || name.size() > suffix.size() + 2 ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return 0;
  }
  int n = 0;
  for (std::size_t i = 0; i + suffix.size() < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  // Two digits can also spell 0 or 65 to 99, which are no slots.
  return n >= 1 && n <= kSlots ? n : 0;
}

// Returns -1 on failure. O_CLOEXEC keeps the descriptor from programs started by this one, which
// would otherwise hold the lock on after it ends. O_NOFOLLOW refuses a symbolic link, and
// O_NONBLOCK keeps the open from waiting on a pipe of that name.
int OpenLockFile(const std::filesystem::path& p, bool create) {
  const int flags =
      O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | (create ? O_CREAT : 0);
  return ::open(p.c_str(), flags, 0644);
}

// Takes the lock without waiting: false when another program holds it.
bool TryLock(int fd) {
  // A signal may interrupt the call, which is then repeated; any other error counts as not locked.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool IsRegular(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status looks at the name itself, so a link to a regular file does not count, nor does
  // a missing file.
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(p, ec));
}

}  // namespace

std::filesystem::path RecoverySlot::Path(int slot, const char* suffix) const {
  return m_folder / (std::to_string(slot) + suffix);
}

RecoverySlot::RecoverySlot(std::filesystem::path folder) : m_folder(std::move(folder)) {
  std::error_code ec;
  std::filesystem::create_directories(m_folder, ec);
  std::set<int> seen;
  // The names are collected before any lock file is opened or created, so the folder does not
  // change under the iterator through this program.
  for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (const int n = SlotOf(it->path().filename().string())) seen.insert(n);
  }
  // A slot whose lock is free: a left copy when it holds one, else free.
  auto take = [this](int n, int fd) {
    if (IsRegular(Path(n, ".gdo"))) {
      LeftCopy copy;
      copy.slot = n;
      copy.setup = Path(n, ".gdo");
      std::error_code time_ec;
      copy.written = std::filesystem::last_write_time(copy.setup, time_ec);
      RegularFile name = ReadRegularFile(Path(n, ".file"), kLargestFileName);
      // If the name cannot be read, the copy is still offered, as one without a file.
      if (name.status == RegularFile::Status::kRead) {
        std::string& text = name.content;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        copy.file = text;
      }
      m_left.push_back(std::move(copy));
      // The descriptor stays open to hold the lock, so a program starting meanwhile cannot claim
      // the same copy.
      m_left_locks.push_back({n, fd});
      return;
    }
    if (!m_own) {
      m_own = Lock{n, fd};
      return;
    }
    ::close(fd);
  };
  for (int n : seen) {
    // Not created here: a lock file that vanished since the scan is skipped.
    const int fd = OpenLockFile(Path(n, ".lock"), false);
    if (fd < 0) continue;
    if (!TryLock(fd)) {
      ++m_others;
      ::close(fd);
      continue;
    }
    take(n, fd);
  }
  // Runs only when no existing slot was free. With 1 and 2 held by others, it creates 3.lock.
  for (int n = 1; n <= kSlots && !m_own; ++n) {
    if (seen.count(n) != 0) continue;
    const int fd = OpenLockFile(Path(n, ".lock"), true);
    if (fd < 0) break;   // the folder cannot hold a slot
    if (!TryLock(fd)) {  // another program took it just now
      ++m_others;
      ::close(fd);
      continue;
    }
    // A copy may lie here without its lock file; it is then claimed as left, and the search goes
    // on.
    take(n, fd);
  }
  std::sort(m_left.begin(), m_left.end(),
            [](const LeftCopy& a, const LeftCopy& b) { return a.written < b.written; });
}

RecoverySlot::~RecoverySlot() {
  // Closing a descriptor frees its lock. The lock files stay, and a later start takes them again.
  for (const Lock& l : m_left_locks) ::close(l.fd);
  if (m_own) ::close(m_own->fd);
}

void RecoverySlot::Keep(const BeamModel& model, const std::filesystem::path& file) {
  if (!m_own) throw RunTimeFailure(m_folder.string() + ": no place for a recovery copy");
  // The open file changes seldom; its name is written when it does.
  if (!m_file_known || file != m_file_written) {
    // m_file_known makes the first call write even an empty name. If this write fails, the
    // remembered name is unchanged, so the next call tries again.
    ReplaceFile(Path(m_own->slot, ".file"), file.string() + "\n",
                FileReplacement::Durability::kFlushed);
    m_file_written = file;
    m_file_known = true;
  }
  WriteSetupFile(model, Path(m_own->slot, ".gdo"));
}

void RecoverySlot::Drop() noexcept {
  if (!m_own) return;
  std::error_code ec;
  // The .gdo file is what marks a left copy, so it goes first. The slot itself stays held for the
  // next Keep.
  std::filesystem::remove(Path(m_own->slot, ".gdo"), ec);
  std::filesystem::remove(Path(m_own->slot, ".file"), ec);
  m_file_known = false;
}

bool RecoverySlot::ReadCopy(const LeftCopy& copy, BeamModel& model, std::string& error,
                            std::int16_t lang) {
  try {
    return ReadSetupFile(copy.setup, model, error, lang);
  } catch (const std::exception& e) {
    // An exception becomes the same false and message as an ordinary read failure.
    error = copy.setup.string() + ": " + e.what();
    return false;
  }
}

void RecoverySlot::ForgetLeft(int slot, bool remove_files) noexcept {
  if (remove_files) {
    // The files go while the lock is still held, so no starting program can claim them halfway.
    std::error_code ec;
    std::filesystem::remove(Path(slot, ".gdo"), ec);
    std::filesystem::remove(Path(slot, ".file"), ec);
  }
  std::erase_if(m_left, [slot](const LeftCopy& c) { return c.slot == slot; });
  for (const Lock& l : m_left_locks) {
    // A Lock does not close its descriptor itself, so this must come before the entry is erased.
    if (l.slot == slot) ::close(l.fd);
  }
  std::erase_if(m_left_locks, [slot](const Lock& l) { return l.slot == slot; });
}

void RecoverySlot::RemoveLeft(int slot) noexcept { ForgetLeft(slot, true); }
void RecoverySlot::KeepLeft(int slot) noexcept { ForgetLeft(slot, false); }

}  // namespace girdo
