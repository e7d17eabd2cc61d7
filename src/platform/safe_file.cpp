// Safe replacing and reading of files (see safe_file.h).
#include "platform/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"

namespace girdo {

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) { return std::strerror(error); }

// ---- folder locks held by this process ---------------------------------------

struct HeldLock {
  std::uint64_t dev;
  std::uint64_t ino;
  int fd;
  int count;
};

std::mutex g_locks_mutex;
std::vector<HeldLock> g_locks;

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A temporary file of this program: ours, or the Girdo.gdo.tmp<pid> and
// Girdo.ini.tmp<pid> of earlier versions.
bool IsLeftover(std::string_view name) {
  if (name.rfind(kTempPrefix, 0) == 0) return true;
  for (std::string_view old : {"Girdo.gdo.tmp", "Girdo.ini.tmp"}) {
    if (name.rfind(old, 0) == 0 && IsDigits(name.substr(old.size()))) return true;
  }
  return false;
}

// Removes the temporary files that a killed run left in the folder. Called with
// the folder's lock held, so none of them is being written.
void RemoveLeftovers(const fs::path& dir) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* d = ::fdopendir(dfd);
  if (d == nullptr) {
    ::close(dfd);
    return;
  }
  std::vector<std::string> doomed;
  while (const dirent* e = ::readdir(d)) {
    if (e->d_type != DT_DIR && IsLeftover(e->d_name)) doomed.emplace_back(e->d_name);
  }
  for (const std::string& name : doomed) ::unlinkat(dfd, name.c_str(), 0);
  ::closedir(d);
}

// Opens the lock file: -1 when the folder cannot hold one (or has none and
// none may be made); raises when something other than a regular file stands
// at its name.
int OpenLockFile(const fs::path& dir, LockFile how) {
  const fs::path path = dir / kLockFileName;
  const int common = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  const int create = how == LockFile::kCreate ? O_CREAT : 0;
  int fd = ::open(path.c_str(), O_RDWR | create | common, 0666);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | common);  // an existing lock file of another user
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
      // A lock file that is there but cannot be opened (another user's, mode
      // 600, in a shared folder): never a reason to write unlocked.
      const int error = errno;
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) {
        throw RunTimeFailure("cannot lock " + QuotedName(dir.string()) + ": " + kLockFileName +
                             ": " + Reason(error));
      }
      errno = error;
    }
  }
  if (fd < 0) {
    if (errno == ELOOP) {
      throw RunTimeFailure("cannot lock " + QuotedName(dir.string()) + ": " +
                           QuotedName(path.string()) + " is a symbolic link");
    }
    if (errno == EISDIR) {
      throw RunTimeFailure("cannot lock " + QuotedName(dir.string()) + ": " +
                           QuotedName(path.string()) + " is a directory");
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RunTimeFailure("cannot lock " + QuotedName(dir.string()) + ": " +
                         QuotedName(path.string()) + " is not a regular file");
  }
  return fd;
}

LockWaiting& CurrentLockWaiting() {
  static LockWaiting waiting;
  return waiting;
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Takes the lock on the open lock file, waiting as CurrentLockWaiting says;
// closes the file and raises when it is not taken.
void TakeLock(int fd, const fs::path& dir) {
  auto fail = [&](int error) {
    ::close(fd);
    throw RunTimeFailure("cannot lock " + QuotedName(dir.string()) + ": " + Reason(error));
  };
  auto busy = [&](const std::string& why) {
    ::close(fd);
    throw LockBusy("another run is writing into " + QuotedName(dir.string()) + why, dir);
  };
  // A copy: a caller's callbacks may set another way of waiting meanwhile.
  const LockWaiting w = CurrentLockWaiting();
  const auto start = std::chrono::steady_clock::now();
  bool noticed = false;
  bool began = false;
  struct Finish {
    const LockWaiting& w;
    const bool& began;
    ~Finish() {
      if (began && w.finished) w.finished();
    }
  } finish{w, began};
  auto pause = std::chrono::microseconds(1000);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) fail(errno);
    if (w.limit == 0) busy("");
    if (!began) {
      began = true;
      if (w.began) w.began();
    }
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!noticed && waited >= w.notice_after) {
      noticed = true;
      if (w.waiting) w.waiting(dir);
    }
    if (w.limit > 0 && waited >= w.limit) {
      busy(": gave up waiting after " + SecondsText(w.limit) + " s");
    }
    if (w.keep_waiting && !w.keep_waiting()) busy(": not waited for");
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

// A unique tag for a temporary file name.
std::string UniqueTag() {
  static std::uint64_t counter = 0;
  std::uint64_t x =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15u);
  x ^= x >> 29;
  x *= 0xBF58476D1CE4E5B9u;
  x ^= x >> 32;
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string tag;
  for (int i = 0; i < 8; ++i) {
    tag += digits[x % 36];
    x /= 36;
  }
  return tag;
}

fs::path FolderOf(const fs::path& target) {
  fs::path dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

// ---- FolderLock ----------------------------------------------------------------

void SetLockWaiting(LockWaiting waiting) { CurrentLockWaiting() = std::move(waiting); }

FolderLock::FolderLock(const fs::path& folder, LockFile how) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  m_dev = static_cast<std::uint64_t>(st.st_dev);
  m_ino = static_cast<std::uint64_t>(st.st_ino);
  auto share = [&] {
    for (HeldLock& h : g_locks) {
      if (h.dev == m_dev && h.ino == m_ino) {
        ++h.count;
        m_locked = true;
        return true;
      }
    }
    return false;
  };
  {
    std::lock_guard<std::mutex> guard(g_locks_mutex);
    if (share()) return;
  }
  // Not under the list's mutex: a wait's callbacks may take other locks
  // (a window that keeps working while it waits).
  const int fd = OpenLockFile(dir, how);
  if (fd < 0) return;
  TakeLock(fd, dir);
  std::lock_guard<std::mutex> guard(g_locks_mutex);
  g_locks.push_back({m_dev, m_ino, fd, 1});
  m_locked = true;
  RemoveLeftovers(dir);
}

FolderLock::~FolderLock() {
  if (!m_locked) return;
  std::lock_guard<std::mutex> guard(g_locks_mutex);
  for (auto it = g_locks.begin(); it != g_locks.end(); ++it) {
    if (it->dev == m_dev && it->ino == m_ino) {
      if (--it->count == 0) {
        ::close(it->fd);  // releases the lock
        g_locks.erase(it);
      }
      return;
    }
  }
}

// ---- FileReplacement -------------------------------------------------------------

void FileReplacement::Open(const fs::path& target, Durability durability) {
  Discard();
  m_target = target;
  m_durability = durability;
  m_failed = false;
  const fs::path dir = FolderOf(target);
  m_lock.emplace(dir, LockFile::kIfPresent);  // may raise: a lock file that is not a regular file

  // A directory at the name cannot be replaced by a file: said now, before any
  // work is done for it.
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    m_lock.reset();
    throw RunTimeFailure("cannot create " + QuotedName(target.string()) + ": " + Reason(EISDIR));
  }
  // Created exclusively: nothing that stands at the name, a symbolic link
  // above all, is ever opened. The mode is 0666 less the umask, as for any file.
  for (int attempt = 0;; ++attempt) {
    m_temp = dir / (std::string(kTempPrefix) + target.filename().string().substr(0, 200) + "." +
                    UniqueTag());
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                  0666);
    if (m_fd >= 0) return;
    if (errno != EEXIST || attempt == 100) break;
  }
  const int error = errno;
  m_temp.clear();
  m_lock.reset();
  throw RunTimeFailure("cannot create " + QuotedName(target.string()) + ": " + Reason(error));
}

void FileReplacement::Fail(const char* doing, int error) {
  m_failed = true;
  Discard();
  throw RunTimeFailure(std::string(doing) + " " + QuotedName(m_target.string()) + ": " +
                       Reason(error));
}

void FileReplacement::Write(std::string_view bytes) {
  if (m_fd < 0)
    throw RunTimeFailure("cannot write " + QuotedName(m_target.string()) + ": file is not open");
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write", n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
}

void FileReplacement::Commit() {
  if (m_fd < 0)
    throw RunTimeFailure("cannot write " + QuotedName(m_target.string()) + ": file is not open");
  if (m_durability == Durability::kFlushed && ::fsync(m_fd) != 0) Fail("cannot write", errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) Fail("cannot write", errno);

    // The new file takes the name in one step. An exchange of the two names
    // rather than a rename over the old file: on ext4 a rename that replaces a
    // file first forces the new file's data to disk, which costs about a tenth of
    // a millisecond per file; the exchange does not. The old file (or whatever
    // stood at the name) then has the temporary name and is removed.
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0) {
    if (::unlink(m_temp.c_str()) != 0 && errno == EISDIR) {
      // A directory appeared at the name since Open: put it back.
      ::renameat2(AT_FDCWD, m_temp.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE);
      Fail("cannot replace", EISDIR);
    }
  } else if (errno == ENOENT || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
             errno == EXDEV) {
    // Nothing at the name yet, or a file system without exchange (a rename
    // over the old file is just as atomic there).
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) Fail("cannot replace", errno);
  } else {
    Fail("cannot replace", errno);
  }
#else
  // A C library without the exchange (the WebAssembly build): a plain rename
  // over the old file, which is just as atomic.
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) Fail("cannot replace", errno);
#endif
  m_temp.clear();
  m_lock.reset();
}

void FileReplacement::Discard() noexcept {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
  }
  m_lock.reset();
}

void ReplaceFile(const fs::path& target, std::string_view bytes,
                 FileReplacement::Durability durability) {
  FileReplacement f;
  f.Open(target, durability);
  f.Write(bytes);
  f.Commit();
}

// ---- exports ------------------------------------------------------------------------

ExportTarget ClassifyExportTarget(const fs::path& target, std::string* reason) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return ExportTarget::kReplace;  // a new name
  if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &st) != 0) {
    return ExportTarget::kReplace;  // a dangling link
  }
  if (S_ISREG(st.st_mode)) return ExportTarget::kReplace;
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return ExportTarget::kWriteInto;
  if (reason) {
    *reason = S_ISDIR(st.st_mode) ? Reason(EISDIR)
                                  : std::string("not a regular file, a character device or a FIFO");
  }
  return ExportTarget::kRefuse;
}

namespace {

// Writes the whole of `bytes` into a device or FIFO that is already there.
// False (with the reason) on a failure; a vanished reader gives EPIPE
// rather than ending the program with SIGPIPE. `replaced`: the name turned
// out to hold a regular file by the time it was opened.
bool WriteInto(const fs::path& target, std::string_view bytes, bool& replaced, int& error) {
  replaced = false;
  int fd = -1;
  while ((fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0 && errno == EINTR) {
  }
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    // Something else took the name meanwhile: never written into unless it is
    // a device or a FIFO.
    ::close(fd);
    replaced = true;
    return false;
  }
#ifndef __EMSCRIPTEN__
  sigset_t pipe_signal, old_mask, pending;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
#endif
  std::size_t done = 0;
  error = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
#ifndef __EMSCRIPTEN__
  if (error == EPIPE && !was_pending) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
#endif
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  return error == 0;
}

}  // namespace

void WriteExportFile(const fs::path& target, std::string_view bytes) {
  std::string reason;
  switch (ClassifyExportTarget(target, &reason)) {
    case ExportTarget::kRefuse:
      throw RunTimeFailure("cannot write " + QuotedName(target.string()) + ": " + reason);
    case ExportTarget::kReplace:
      ReplaceFile(target, bytes);
      return;
    case ExportTarget::kWriteInto:
      break;
  }
  bool replaced = false;
  int error = 0;
  if (WriteInto(target, bytes, replaced, error)) return;
  if (replaced) {
    ReplaceFile(target, bytes);
    return;
  }
  throw RunTimeFailure("cannot write " + QuotedName(target.string()) + ": " + Reason(error));
}

// ---- reading -----------------------------------------------------------------------

RegularFile ReadRegularFile(const fs::path& path, std::uintmax_t max_bytes) {
  RegularFile r;
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    r.status = RegularFile::Status::kCannotOpen;
    r.reason = Reason(errno);
    return r;
  }
  auto classify = [&](const struct stat& s) {
    if (S_ISDIR(s.st_mode)) return RegularFile::Status::kDirectory;
    if (!S_ISREG(s.st_mode)) return RegularFile::Status::kNotRegular;
    if (static_cast<std::uintmax_t>(s.st_size) > max_bytes) {
      r.size = static_cast<std::uintmax_t>(s.st_size);
      return RegularFile::Status::kTooLarge;
    }
    return RegularFile::Status::kRead;
  };
  r.status = classify(st);
  if (r.status != RegularFile::Status::kRead) return r;

  // O_NONBLOCK: should a FIFO have taken the name meanwhile, the open does not
  // wait for a writer, and fstat then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.status = RegularFile::Status::kCannotOpen;
    r.reason = Reason(errno);
    return r;
  }
  if (::fstat(fd, &st) != 0) {
    r.status = RegularFile::Status::kCannotRead;
    r.reason = Reason(errno);
  } else {
    r.status = classify(st);
  }
  if (r.status == RegularFile::Status::kRead) {
    // At most one byte more than allowed: a file that grows meanwhile is still refused.
    r.content.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
      if (got == r.content.size()) {
        if (got > max_bytes) break;
        r.content.resize(std::min<std::uintmax_t>(max_bytes + 1, got * 2 + 4096));
      }
      const ssize_t n = ::read(fd, r.content.data() + got, r.content.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r.status = RegularFile::Status::kCannotRead;
        r.reason = Reason(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (r.status == RegularFile::Status::kRead && got > max_bytes) {
      r.status = RegularFile::Status::kTooLarge;
      r.size = got;
    }
    r.content.resize(r.status == RegularFile::Status::kRead ? got : 0);
  }
  ::close(fd);
  return r;
}

}  // namespace girdo
