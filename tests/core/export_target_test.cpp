// What stands at an export's name decides how it is written, for every export
// option of girdo analyse (of a setup file and of a project) and girdo
// influence: a character device or a FIFO
// (or a link to one) is written into and stays what it was, a directory or a
// socket is refused, a regular file or a new name is replaced whole, and a
// link to a regular file is replaced while the file it points to stays. The
// device nodes are made in a temporary folder (with mknod as root, otherwise
// bound over empty files in a private mount namespace), never taken from /dev.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "test_support.h"

namespace girdo {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using Result = test::ShellResult;

const fs::path kSetup = fs::path(GIRDO_EXAMPLES) / "two_span.gdo";
const fs::path kProject = fs::path(GIRDO_EXAMPLES) / "load_cases.girdo";

// Everything read from a FIFO until its writer closes it, on a thread of its
// own; Finish() ends a read that never got a writer.
class FifoReader {
 public:
  explicit FifoReader(fs::path fifo) : m_fifo(std::move(fifo)) {
    m_thread = std::thread([this] {
      const int fd = ::open(m_fifo.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      char buf[65536];
      ssize_t n;
      while ((n = ::read(fd, buf, sizeof buf)) > 0)
        m_bytes.append(buf, static_cast<std::size_t>(n));
      ::close(fd);
    });
  }
  std::string Finish() {
    // A writer of our own releases a reader still waiting in open.
    const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    m_thread.join();
    return m_bytes;
  }

 private:
  fs::path m_fifo;
  std::string m_bytes;
  std::thread m_thread;
};

struct Option {
  const char* name;
  std::string command;  // girdo's arguments before the option
};

// What is at the name afterwards, as stat -c %F (following a link) says it.
std::string TypeOf(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return "nothing";
  if (S_ISCHR(st.st_mode)) return "character device";
  if (S_ISFIFO(st.st_mode)) return "fifo";
  if (S_ISDIR(st.st_mode)) return "directory";
  if (S_ISSOCK(st.st_mode)) return "socket";
  if (S_ISREG(st.st_mode)) return "regular file";
  return "other";
}

TEST(ExportTargets, WhatStandsAtTheNameDecides) {
  TempDir dir;
  const fs::path null_node = dir / "null-node", full_node = dir / "full-node";
  // As root the nodes are made here; otherwise each command runs in a mount
  // namespace of its own where the machine's devices are bound over them.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod(null_node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << strerror(errno);
    ASSERT_EQ(::mknod(full_node.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << strerror(errno);
  } else {
    WriteBytes(null_node, "");
    WriteBytes(full_node, "");
    if (test::RunShell("unshare -rm true").code != 0) GTEST_SKIP() << "no private mount namespace";
  }
  auto run = [&](const std::string& args, const fs::path& check) {
    // The pages are dated: by a fixed clock, so that two runs give the same bytes.
    std::string script = "SOURCE_DATE_EPOCH=1700000000 '" + std::string(GIRDO_BIN) + "' " + args +
                         "; echo \"exit=$?\"; " + "stat -L -c %F " + Quote(check) + " 2>/dev/null";
    if (!root) {
      script = "mount --bind /dev/null " + Quote(null_node) + " && mount --bind /dev/full " +
               Quote(full_node) + " && " + script;
    }
    return test::RunShell((root ? "timeout 20 sh -c " : "timeout 20 unshare -rm sh -c ") +
                          test::ShellWord(script));
  };

  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  const fs::path socket_path = dir / "socket";
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, socket_path.c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  for (const auto& [link, to] : {std::pair{"link-null", null_node},
                                 {"link-full", full_node},
                                 {"link-fifo", fifo},
                                 {"link-folder", dir / "folder"}}) {
    fs::create_symlink(to, dir / link);
  }

  const Option options[] = {
      {"--json", "analyse " + Quote(kSetup) + " --out " + Quote(dir / "out")},
      {"--csv", "analyse " + Quote(kSetup) + " --out " + Quote(dir / "out")},
      {"--svg", "analyse " + Quote(kSetup) + " --out " + Quote(dir / "out")},
      {"--pdf", "analyse " + Quote(kSetup) + " --out " + Quote(dir / "out")},
      {"--png", "analyse " + Quote(kSetup) + " --out " + Quote(dir / "out")},
      {"--csv", "influence " + Quote(kSetup) + " --node 9 --quantity moment"},
      {"--svg", "influence " + Quote(kSetup) + " --node 9 --quantity moment"},
      {"--json", "analyse " + Quote(kProject)},
      {"--csv", "analyse " + Quote(kProject)},
      {"--svg", "analyse " + Quote(kProject)},
      {"--pdf", "analyse " + Quote(kProject)},
      {"--png", "analyse " + Quote(kProject)},
      {"--json", "moving-load " + Quote(kSetup) + " --axles 1,2 --spacings 3 --lane 0.1"},
      {"--csv", "moving-load " + Quote(kSetup) + " --axles 1,2 --spacings 3 --lane 0.1"},
      {"--svg", "moving-load " + Quote(kSetup) + " --axles 1,2 --spacings 3 --lane 0.1"},
  };
  for (const Option& option : options) {
    const std::string command = option.command + " " + option.name + " ";
    SCOPED_TRACE(command);
    // The bytes of this export, as a new file holds them.
    const fs::path fresh = dir / "fresh";
    fs::remove(fresh);
    const Result made = run(command + Quote(fresh), fresh);
    ASSERT_NE(made.output.find("exit=0"), std::string::npos) << made.output;
    const std::string bytes = ReadBytes(fresh);
    ASSERT_GT(bytes.size(), 100u);
    // The PDF holds the moment it was made: compared by its frame and size.
    auto same = [&](const std::string& got) {
      if (std::string(option.name) != "--pdf") return got == bytes;
      return got.size() == bytes.size() && got.rfind("%PDF-", 0) == 0 && got.ends_with("%%EOF\n");
    };

    // Written into, and still a device: the null device takes everything.
    for (const char* name : {"null-node", "link-null"}) {
      const Result r = run(command + Quote(dir / name), dir / name);
      EXPECT_NE(r.output.find("exit=0\ncharacter special file"), std::string::npos)
          << name << ": " << r.output;
    }
    // A device that refuses the bytes: its reason, exit 1, still a device.
    for (const char* name : {"full-node", "link-full"}) {
      const Result r = run(command + Quote(dir / name), dir / name);
      EXPECT_NE(
          r.output.find("cannot write " + (dir / name).string() + ": No space left on device\n"),
          std::string::npos)
          << name << ": " << r.output;
      EXPECT_NE(r.output.find("exit=1\ncharacter special file"), std::string::npos) << r.output;
    }
    // A FIFO with a reader, also through a link: the reader gets the bytes.
    for (const char* name : {"fifo", "link-fifo"}) {
      FifoReader reader(fifo);
      const Result r = run(command + Quote(dir / name), dir / name);
      EXPECT_NE(r.output.find("exit=0\nfifo"), std::string::npos) << name << ": " << r.output;
      EXPECT_TRUE(same(reader.Finish())) << name;
      EXPECT_EQ(fs::is_symlink(dir / name), std::string(name) == "link-fifo");
    }
    // A directory, a link to one and a socket are refused and stay.
    const struct {
      const char* name;
      const char* reason;
      const char* stays;
    } refused[] = {{"folder", "Is a directory", "directory"},
                   {"link-folder", "Is a directory", "directory"},
                   {"socket", "not a regular file, a character device or a FIFO", "socket"}};
    for (const auto& c : refused) {
      const Result r = run(command + Quote(dir / c.name), dir / c.name);
      EXPECT_NE(r.output.find("cannot write " + (dir / c.name).string() + ": " + c.reason + "\n"),
                std::string::npos)
          << c.name << ": " << r.output;
      EXPECT_NE(r.output.find("exit=1\n"), std::string::npos) << r.output;
      EXPECT_EQ(TypeOf(dir / c.name), c.stays);
    }
    // A regular file is replaced whole: a new file, while the old one (kept
    // here under a second name) stays whole.
    WriteBytes(dir / "regular", std::string(bytes.size() * 2, 'x'));
    fs::remove(dir / "regular-kept");
    fs::create_hard_link(dir / "regular", dir / "regular-kept");
    {
      const Result r = run(command + Quote(dir / "regular"), dir / "regular");
      EXPECT_NE(r.output.find("exit=0\nregular file"), std::string::npos) << r.output;
      EXPECT_TRUE(same(ReadBytes(dir / "regular")));
      EXPECT_EQ(ReadBytes(dir / "regular-kept"), std::string(bytes.size() * 2, 'x'));
    }
    // A link to a regular file: the link becomes the file, its target stays.
    WriteBytes(dir / "precious", "precious");
    fs::remove(dir / "link-file");
    fs::create_symlink(dir / "precious", dir / "link-file");
    {
      const Result r = run(command + Quote(dir / "link-file"), dir / "link-file");
      EXPECT_NE(r.output.find("exit=0\nregular file"), std::string::npos) << r.output;
      EXPECT_FALSE(fs::is_symlink(dir / "link-file"));
      EXPECT_TRUE(same(ReadBytes(dir / "link-file")));
      EXPECT_EQ(ReadBytes(dir / "precious"), "precious");
    }
  }
  EXPECT_EQ(TypeOf(null_node), root ? "character device" : "regular file");
  ::close(sock);
}

}  // namespace
}  // namespace girdo
