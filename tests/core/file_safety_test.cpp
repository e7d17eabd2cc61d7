// The program's files under careless or hostile use: special files given to
// the readers, links and FIFOs standing at the output names, runs killed part
// way through, and runs into one folder at the same time. The command-line
// program is run as a separate process, as a user or a script runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "platform/safe_file.h"
#include "shell/settings.h"
#include "test_support.h"

extern char** environ;

namespace girdo {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const fs::path kExamples = GIRDO_EXAMPLES;
const char* const kOutputs[] = {"Girdo.dat",   "Girdo-r.tex", "Girdo-d.tex",
                                "Girdo-s.tex", "Girdo-m.tex", "Girdo.gdo"};
using Files = std::map<std::string, std::string>;

// Starts `girdo ARGS...`, its output going to `log`.
pid_t StartGirdoWith(const std::vector<std::string>& args, const fs::path& log = "/dev/null") {
  const std::string bin = GIRDO_BIN;
  std::vector<char*> argv{const_cast<char*>(bin.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Starts `girdo analyse SETUP --out DIR`, its output going to `log`.
pid_t StartGirdo(const fs::path& setup, const fs::path& out, const fs::path& log = "/dev/null") {
  return StartGirdoWith({"analyse", setup.string(), "--out", out.string()}, log);
}

// The exit status, or 128 + the signal that ended it.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The exit status of a run that should end by itself, or -1 when it has not
// ended after `seconds` (it is then killed, so that a wait without limit
// fails the test rather than hangs it).
int WaitWithin(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 && errno != EINTR) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  WaitFor(pid);
  return -1;
}

// Runs a command through the shell with a time limit: 124 means it hung.
using Result = test::ShellResult;
Result Shell(const std::string& command) { return test::RunShell("timeout 10 " + command); }
using test::Quote;

Files ReadOutputs(const fs::path& dir) {
  Files files;
  for (const char* name : kOutputs) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(dir / name, ec)))
      files[name] = ReadBytes(dir / name);
  }
  return files;
}

// Empty when `actual` holds the files of `expected`; otherwise what differs.
std::string Mismatch(const Files& actual, const Files& expected) {
  std::string out;
  for (const char* name : kOutputs) {
    const bool has = actual.count(name) > 0;
    const bool wants = expected.count(name) > 0;
    if (has != wants || (has && actual.at(name) != expected.at(name))) {
      out += std::string(name) + ": " + (has ? std::to_string(actual.at(name).size()) : "no") +
             " bytes, expected " + (wants ? std::to_string(expected.at(name).size()) : "no") + "; ";
    }
  }
  return out;
}

// The six files of a complete run of `setup`.
Files OutputsOf(const fs::path& setup) {
  TempDir dir;
  EXPECT_EQ(WaitFor(StartGirdo(setup, dir.path())), 0);
  Files files = ReadOutputs(dir.path());
  EXPECT_EQ(files.size(), 6u);
  return files;
}

// Names in `dir` that are temporary files of the program.
std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> found;
  for (const std::string& name : test::DirectoryEntries(dir)) {
    if (name.rfind(kTempPrefix, 0) == 0) found.push_back(name);
  }
  return found;
}

// Each special file as the setup file of the command line and as Girdo.ini:
// refused at once with a message that says what it is, nothing read from it.
TEST(FileSafety, SpecialFilesAreRefusedAtOnce) {
  TempDir dir;
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const struct {
    const char* what;
    fs::path target;
    const char* says;
  } kinds[] = {
      {"a FIFO", fifo, "not a regular file"},
      {"/dev/zero", "/dev/zero", "not a regular file"},
      {"a directory", dir / "folder", "is a directory"},
  };
  for (const auto& k : kinds) {
    for (const bool link : {false, true}) {
      SCOPED_TRACE(std::string(link ? "a symbolic link to " : "") + k.what);
      const fs::path app = dir.path() / (std::string("app-") + (link ? "l-" : "") +
                                         fs::path(k.target).filename().string());
      fs::create_directory(app);
      const fs::path name = app / "Girdo.ini";
      if (link) {
        fs::create_symlink(k.target, name);
      } else if (k.target == fifo) {
        ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
      } else if (k.target == "/dev/zero") {
        continue;  // a device node of its own needs privileges: the link covers it
      } else {
        fs::create_directory(name);
      }

      alarm(10);  // a reader that blocks ends the test program instead of hanging it
      std::string problem;
      const Settings s = ReadSettings(name, &problem);
      alarm(0);
      EXPECT_EQ(s, Settings{});
      EXPECT_NE(problem.find(name.string()), std::string::npos) << problem;
      EXPECT_NE(problem.find(k.says), std::string::npos) << problem;

      const Result r = Shell(std::string("'") + GIRDO_BIN + "' analyse " + Quote(name) + " --out " +
                             Quote(app / "out"));
      EXPECT_EQ(r.code, 2) << r.output;
      EXPECT_NE(r.output.find(name.string()), std::string::npos) << r.output;
      EXPECT_NE(r.output.find(k.says), std::string::npos) << r.output;
    }
  }
  // Also given directly, and in Japanese.
  const Result zero = Shell(std::string("'") + GIRDO_BIN + "' analyse /dev/zero --lang ja --out " +
                            Quote(dir / "out"));
  EXPECT_EQ(zero.code, 2) << zero.output;
  EXPECT_NE(zero.output.find("/dev/zero：通常のファイルではありません"), std::string::npos)
      << zero.output;
}

// Files beyond the readers' limits are refused without being read; a file of
// exactly the limit is read.
TEST(FileSafety, OversizedFilesAreRefused) {
  TempDir dir;
  const fs::path ini = dir / "Girdo.ini";
  std::string text = " 2000 \r\n 1000 \r\n 1 \r\n-1 \r\n";
  text.resize(kLargestSettingsFile, ' ');
  WriteBytes(ini, text);
  std::string problem;
  EXPECT_EQ(ReadSettings(ini, &problem).top, 2000.0f) << problem;
  WriteBytes(ini, text + " ");
  EXPECT_EQ(ReadSettings(ini, &problem), Settings{});
  EXPECT_NE(problem.find("too large (65537 bytes; at most 65536 bytes)"), std::string::npos)
      << problem;

  const fs::path big = dir / "big.gdo";
  fs::copy_file(kExamples / "two_span.gdo", big);
  fs::resize_file(big, 16u * 1024 * 1024 + 1);  // sparse: nothing is written
  const Result r = Shell(std::string("'") + GIRDO_BIN + "' analyse " + Quote(big) + " --out " +
                         Quote(dir / "out"));
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("too large (16777217 bytes"), std::string::npos) << r.output;
}

// A symbolic link, a FIFO or a link to a FIFO at each output name is replaced
// by the new file; what the links point to stays untouched, and the run does
// not block on a FIFO.
TEST(FileSafety, WhatStandsAtAnOutputNameIsReplacedNeverFollowed) {
  const Files expected = OutputsOf(kExamples / "two_span.gdo");
  TempDir dir;
  const fs::path outside_fifo = dir / "outside-fifo";
  ASSERT_EQ(mkfifo(outside_fifo.c_str(), 0600), 0);
  enum Kind { kLinkToFile, kFifo, kLinkToFifo, kDanglingLink };
  for (const Kind kind : {kLinkToFile, kFifo, kLinkToFifo, kDanglingLink}) {
    SCOPED_TRACE(kind);
    const fs::path out = dir.path() / ("out" + std::to_string(kind));
    fs::create_directory(out);
    for (const char* name : kOutputs) {
      const fs::path target =
          dir.path() / (std::string("target-") + std::to_string(kind) + "-" + name);
      switch (kind) {
        case kLinkToFile:
          WriteBytes(target, "precious");
          fs::create_symlink(target, out / name);
          break;
        case kFifo:
          ASSERT_EQ(mkfifo((out / name).c_str(), 0600), 0);
          break;
        case kLinkToFifo:
          fs::create_symlink(outside_fifo, out / name);
          break;
        case kDanglingLink:
          fs::create_symlink(target, out / name);
          break;
      }
    }
    const Result r = Shell(std::string("'") + GIRDO_BIN + "' analyse " +
                           Quote(kExamples / "two_span.gdo") + " --out " + Quote(out));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Mismatch(ReadOutputs(out), expected), "");
    for (const char* name : kOutputs) {
      const fs::path target =
          dir.path() / (std::string("target-") + std::to_string(kind) + "-" + name);
      if (kind == kLinkToFile) {
        EXPECT_EQ(ReadBytes(target), "precious") << name;
      }
      if (kind == kDanglingLink) {
        EXPECT_FALSE(fs::exists(target)) << name;
      }
    }
    EXPECT_EQ(fs::status(outside_fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(Leftovers(out), std::vector<std::string>{});
  }

  // The lock file itself as a link: the run refuses to write and says why; the
  // old files and the link's target stay as they were.
  const fs::path out = dir / "locked-out";
  fs::create_directory(out);
  WriteBytes(dir / "lock-target", "precious");
  fs::create_symlink(dir / "lock-target", out / kLockFileName);
  WriteBytes(out / "Girdo.dat", "old");
  const Result r = Shell(std::string("'") + GIRDO_BIN + "' analyse " +
                         Quote(kExamples / "two_span.gdo") + " --out " + Quote(out));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find(kLockFileName + std::string(" is a symbolic link")), std::string::npos)
      << r.output;
  EXPECT_EQ(ReadBytes(out / "Girdo.dat"), "old");
  EXPECT_EQ(ReadBytes(dir / "lock-target"), "precious");
}

// A disk that fills up part way (the file size limit stands in for it): the one
// file that did not fit keeps its old content whole, the others are new, and
// the message names the file and the system's reason.
TEST(FileSafety, AFileThatDoesNotFitKeepsTheOldOne) {
  const fs::path setup = kExamples / "two_span.gdo";
  const Files fresh = OutputsOf(setup);
  const Files old = OutputsOf(kExamples / "cantilever.gdo");
  ASSERT_LT(fresh.at("Girdo.dat").size(), 9216u);
  ASSERT_GT(fresh.at("Girdo-d.tex").size(), 9216u);
  TempDir dir;
  for (const auto& [name, bytes] : old) WriteBytes(dir.path() / name, bytes);
  // SIGXFSZ ignored, as a full disk sends no signal; the limit is in KiB.
  const Result r = Shell("bash -c \"trap '' XFSZ; ulimit -f 9; exec '" + std::string(GIRDO_BIN) +
                         "' analyse " + Quote(setup) + " --out " + Quote(dir.path()) + "\"");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Girdo-d.tex (" + std::string(std::strerror(EFBIG)) + ")"),
            std::string::npos)
      << r.output;
  Files expected = fresh;
  expected["Girdo-d.tex"] = old.at("Girdo-d.tex");
  EXPECT_EQ(Mismatch(ReadOutputs(dir.path()), expected), "");
  EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{});
}

// `girdo analyse` killed at random moments while it rewrites a folder of old
// files: every file is then exactly the old one or exactly the new one, and
// the next complete run leaves no temporary file behind.
TEST(FileSafety, KilledRunsLeaveEachFileOldOrNew) {
  const fs::path setup = kExamples / "cantilever.gdo";
  const Files fresh = OutputsOf(setup);
  const Files old = OutputsOf(kExamples / "two_span.gdo");
  // Every old file is the longer one: a file overwritten in place would keep
  // a tail of it.
  for (const char* name : kOutputs) ASSERT_GT(old.at(name).size(), fresh.at(name).size()) << name;

  TempDir dir;
  // How long a whole run takes here, start-up included.
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    WaitFor(StartGirdo(setup, dir.path()));
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  const double run_us = times[2];

  std::mt19937 random(12345);
  std::uniform_real_distribution<double> moment(0, 1.2 * run_us);
  int cut_part_way = 0;  // kills that left some files new and some old
  int left_temporary = 0;
  const int kRounds = 150;
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& [name, bytes] : old) WriteBytes(dir.path() / name, bytes);
    const pid_t pid = StartGirdo(setup, dir.path());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(moment(random))));
    kill(pid, SIGKILL);
    WaitFor(pid);
    int now_new = 0;
    for (const char* name : kOutputs) {
      SCOPED_TRACE(std::string(name) + " after round " + std::to_string(round));
      const std::string bytes = ReadBytes(dir / name);
      ASSERT_TRUE(bytes == old.at(name) || bytes == fresh.at(name))
          << "neither the old nor the new file: " << bytes.size() << " bytes";
      now_new += bytes == fresh.at(name);
    }
    cut_part_way += now_new > 0 && now_new < 6;
    left_temporary += !Leftovers(dir.path()).empty();
  }
  EXPECT_EQ(WaitFor(StartGirdo(setup, dir.path())), 0);
  EXPECT_EQ(Mismatch(ReadOutputs(dir.path()), fresh), "");
  EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{});
  // The kills did land inside the writing, not only before or after it.
  EXPECT_GT(cut_part_way + left_temporary, 0);
  std::printf("%d rounds: %d cut between files, %d left a temporary file (a run takes %.0f us)\n",
              kRounds, cut_part_way, left_temporary, run_us);
}

// Two runs of different setups into one folder at the same time: they take
// turns, both succeed, and the six files always come from one of them.
TEST(FileSafety, ConcurrentRunsTakeTurns) {
  const fs::path a = kExamples / "two_span.gdo";
  const fs::path b = kExamples / "cantilever.gdo";
  const Files from_a = OutputsOf(a);
  const Files from_b = OutputsOf(b);
  TempDir dir;
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t pa = StartGirdo(a, dir.path());
    const pid_t pb = StartGirdo(b, dir.path());
    EXPECT_EQ(WaitFor(pa), 0);
    EXPECT_EQ(WaitFor(pb), 0);
    const Files files = ReadOutputs(dir.path());
    ASSERT_TRUE(files == from_a || files == from_b) << "the files of two runs are mixed";
  }
  EXPECT_EQ(Leftovers(dir.path()), std::vector<std::string>{});
}

// Taking a folder's lock first removes the temporary files of killed runs
// (also those of earlier versions) and nothing else. Locks of one folder nest
// within a process, however the folder is spelt.
TEST(FileSafety, TheFirstLockRemovesLeftovers) {
  TempDir dir;
  for (const char* name : {".girdo-tmp.Girdo.dat.k3x9a0qe", "Girdo.gdo.tmp4242", "Girdo.ini.tmp17",
                           "notes.tmp1", "Girdo.gdo.tmpx", "Girdo.gdo"}) {
    WriteBytes(dir / name, "x");
  }
  fs::create_directory(dir / ".girdo-tmp.a-folder");
  {
    FolderLock lock(dir.path());
    FolderLock again(dir.path() / ".");
    EXPECT_TRUE(again.Locked());
  }
  EXPECT_EQ(test::DirectoryEntries(dir.path()),
            (std::vector<std::string>{".Girdo.lock", ".girdo-tmp.a-folder", "Girdo.gdo",
                                      "Girdo.gdo.tmpx", "notes.tmp1"}));
}

// While another program (here this test, as the desktop program would) holds
// the folder's lock, a run waits, and writes once the lock is free.
TEST(FileSafety, ARunWaitsForTheFolderLock) {
  TempDir dir;
  pid_t pid = -1;
  {
    FolderLock lock(dir.path());
    ASSERT_TRUE(lock.Locked());
    pid = StartGirdo(kExamples / "two_span.gdo", dir.path(), dir / "log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the run did not wait";
    EXPECT_FALSE(fs::exists(dir / "Girdo.dat"));
  }
  EXPECT_EQ(WaitFor(pid), 0) << ReadBytes(dir / "log");
  EXPECT_EQ(ReadOutputs(dir.path()).size(), 6u);
}

// A command that meets a held lock on a folder it writes into says so on
// stderr after half a second and waits: with --wait for at most that long
// (then exit 1, nothing written there), without it until the lock is free.
// The same for a setup file's run, a project's case and a single file: an
// export of a project, an influence line, a moving load's envelopes.
TEST(FileSafety, AHeldLockIsWaitedForWithWordsAndALimit) {
  const fs::path setup = kExamples / "two_span.gdo";
  const fs::path project = kExamples / "load_cases.girdo";
  std::vector<std::string> six(std::begin(kOutputs), std::end(kOutputs));
  const struct {
    const char* command;
    std::vector<std::string> args;  // "DIR" stands for the locked folder
    const char* before_cause;       // what the message says before the lock's words
    std::vector<std::string> written;
  } rows[] = {
      {"girdo analyse", {"analyse", setup.string(), "--out", "DIR"}, "", six},
      {"girdo analyse", {"analyse", project.string(), "--case", "G", "--out", "DIR"}, "", six},
      {"girdo analyse",
       {"analyse", project.string(), "--case", "Q", "--out", "DIR", "--csv", "DIR/q.csv"},
       "",
       [&six] {
         std::vector<std::string> w = six;
         w.push_back("q.csv");
         return w;
       }()},
      {"girdo analyse",
       {"analyse", project.string(), "--json", "DIR/r.json"},
       "JSON not written: ",
       {"r.json"}},
      {"girdo influence",
       {"influence", setup.string(), "--node", "9", "--quantity", "w", "--csv", "DIR/line.csv"},
       "",
       {"line.csv"}},
      {"girdo moving-load",
       {"moving-load", project.string(), "--axles", "1,2", "--spacings", "3", "--svg",
        "DIR/env.svg"},
       "",
       {"env.svg"}},
  };
  for (const auto& row : rows) {
    TempDir dir;
    TempDir logs;
    const fs::path log = logs / "log";
    SCOPED_TRACE(row.args[0] + " " + row.args[2] + " " + row.args[3]);
    std::vector<std::string> args;
    for (const std::string& a : row.args) {
      args.push_back(a.rfind("DIR", 0) == 0 ? dir.path().string() + a.substr(3) : a);
    }
    std::vector<std::string> limited_args = args;
    limited_args.insert(limited_args.end(), {"--wait", "0.8"});
    const std::string waiting = std::string(row.command) +
                                ": waiting for another run writing into " + dir.path().string() +
                                "\u2026\n";
    const std::vector<std::string> lock_only{kLockFileName};
    std::vector<std::string> written = row.written;
    written.push_back(kLockFileName);
    std::sort(written.begin(), written.end());
    pid_t patient = -1;
    {
      FolderLock lock(dir.path());
      ASSERT_TRUE(lock.Locked());
      const pid_t limited = StartGirdoWith(limited_args, log);
      EXPECT_EQ(WaitWithin(limited, 60), 1) << "-1: it did not give up";
      EXPECT_EQ(ReadBytes(log), waiting + row.command + ": " + row.before_cause +
                                    "another run is writing into " + dir.path().string() +
                                    ": gave up waiting after 0.8 s\n");
      EXPECT_EQ(test::DirectoryEntries(dir.path()), lock_only);

      patient = StartGirdoWith(args, log);
      // Until it says that it waits (a generous limit for a loaded machine).
      for (int i = 0; i < 2000 && ReadBytes(log) != waiting; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_EQ(ReadBytes(log), waiting);
      int status = 0;
      EXPECT_EQ(waitpid(patient, &status, WNOHANG), 0) << "the run did not wait";
      EXPECT_EQ(test::DirectoryEntries(dir.path()), lock_only);
    }
    // The lock let go: the command goes on and writes.
    EXPECT_EQ(WaitFor(patient), 0) << ReadBytes(log);
    EXPECT_EQ(test::DirectoryEntries(dir.path()), written);
  }
}

// A lock file that is there but cannot be opened (another user's, mode 600, in
// a folder everybody writes into) never lets a run go on unlocked: the run and
// a single file into that folder are refused with the reason, and nothing is
// written. Root opens any file, so as root the commands run as the user
// nobody (setpriv), for whom the root-owned mode-600 lock file is unreadable;
// as any other user the lock file has mode 000, which its owner cannot open
// either.
TEST(FileSafety, AnUnreadableLockFileStopsTheRun) {
  TempDir dir;
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  WriteBytes(shared / kLockFileName, "");
  const bool root = geteuid() == 0;
  fs::permissions(shared / kLockFileName,
                  root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  fs::permissions(dir.path(), fs::perms::all);
  const std::string as_other = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  const std::string refused =
      "cannot lock " + shared.string() + ": " + kLockFileName + ": Permission denied\n";
  const Result run = Shell(as_other + "'" + GIRDO_BIN + "' analyse " +
                           Quote(kExamples / "two_span.gdo") + " --out " + Quote(shared));
  EXPECT_EQ(run.code, 1) << run.output;
  EXPECT_EQ(run.output, "girdo analyse: " + refused);
  const Result single =
      Shell(as_other + "'" + GIRDO_BIN + "' influence " + Quote(kExamples / "two_span.gdo") +
            " --node 9 --quantity w --csv " + Quote(shared / "line.csv"));
  EXPECT_EQ(single.code, 1) << single.output;
  EXPECT_EQ(single.output, "girdo influence: " + refused);
  EXPECT_EQ(test::DirectoryEntries(shared), std::vector<std::string>{kLockFileName});
}

// A single file (here girdo influence's CSV) adds no lock file to a folder of
// the user's; in a folder that runs write into, it waits for a run's lock.
TEST(FileSafety, ASingleFileLocksOnlyAFolderThatRunsWriteInto) {
  TempDir dir;
  const std::vector<std::string> args = {"influence",  (kExamples / "two_span.gdo").string(),
                                         "--node",     "17",
                                         "--quantity", "moment",
                                         "--csv",      (dir / "line.csv").string()};
  EXPECT_EQ(WaitFor(StartGirdoWith(args)), 0);
  EXPECT_EQ(test::DirectoryEntries(dir.path()), std::vector<std::string>{"line.csv"});
  fs::remove(dir / "line.csv");

  pid_t pid = -1;
  {
    FolderLock lock(dir.path());  // as a run into this folder holds it
    ASSERT_TRUE(lock.Locked());
    pid = StartGirdoWith(args, dir / "log");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the export did not wait";
    EXPECT_FALSE(fs::exists(dir / "line.csv"));
  }
  EXPECT_EQ(WaitFor(pid), 0) << ReadBytes(dir / "log");
  EXPECT_TRUE(fs::exists(dir / "line.csv"));
}

}  // namespace
}  // namespace girdo
