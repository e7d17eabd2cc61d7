// Shared pieces of the core tests: a temporary directory, file comparison that
// shows the first differing line, and an AnalysisView that records what the
// analysis shows.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/canvas.h"
#include "run/analysis_view.h"

namespace girdo::test {

class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    m_path = std::filesystem::temp_directory_path() /
             ("girdo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
  }
  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(const char* name) const { return m_path / name; }

 private:
  std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// The names in a directory, sorted.
inline std::vector<std::string> DirectoryEntries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// While it lives, no file of this process grows beyond `bytes`: a write beyond
// fails with EFBIG, as one on a full disk fails with ENOSPC (and root is bound
// by it too). SIGXFSZ is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = m_old;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_old_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  void (*m_old_handler)(int) = nullptr;
};

inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Empty when equal; otherwise the first differing line of both.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  const auto a = SplitCrLf(expected);
  const auto b = SplitCrLf(actual);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "<end of file>";
    const std::string y = i < b.size() ? b[i] : "<end of file>";
    if (x != y) {
      std::string difference = "line " + std::to_string(i + 1);
      difference += "\n  expected: [" + x + "]";
      difference += "\n  actual:   [" + y + "]";
      return difference;
    }
  }
  return "files differ in their line ends";
}

// A command run through the shell: its exit status (-1 when it did not exit)
// and what it wrote to stdout and stderr together.
struct ShellResult {
  int code;
  std::string output;
};
inline ShellResult RunShell(const std::string& command) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A path as one shell word.
inline std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Any text as one shell word, single quotes in it included.
inline std::string ShellWord(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

class RecordingView : public AnalysisView {
 public:
  void Beep() override { ++beeps; }
  void SetMessage(const std::string& text) override { messages.push_back(text); }
  Canvas& ResultArea(int index) override { return areas[static_cast<std::size_t>(index)]; }
  void SetResultsText(const std::string& text) override {
    results_text = text;
    ++results_updates;
  }
  void StageFailed(const std::string& stage, const std::string& detail) override {
    failures.push_back(stage + ": " + detail);
  }

  int beeps = 0;
  std::vector<std::string> messages;
  std::array<RecordingCanvas, 3> areas;
  std::string results_text;
  int results_updates = 0;
  std::vector<std::string> failures;
};

}  // namespace girdo::test
