// Sequential text files as the program writes and reads them.
//
// TextFileWriter: items follow one another directly; Tab(n) continues at column n
// (1-based, columns are bytes of the Shift-JIS text); EndLine writes CR LF. A line
// that is not ended stays open, so the next item continues it. Any failure to
// create or write raises RunTimeFailure.
// Bytes reach the file a whole line at a time, so a line whose value fails is
// not written at all and a file cut short ends with its last complete line.
//
// ItemReader: the free-format reading rule: items separated by blanks, tabs,
// commas and line ends (a run of them counts as one separator); errors carry the
// file name and the line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace girdo {

class TextFileWriter {
 public:
  // kReplace truncates the file in place; kAtomic writes a temporary file in the
  // same directory and renames it over the old one on Close, so that a failed
  // write never destroys the previous file.
  enum class Mode { kReplace, kAtomic };

  TextFileWriter() = default;
  explicit TextFileWriter(const std::filesystem::path& path, Mode mode = Mode::kReplace) {
    Open(path, mode);
  }
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Open(const std::filesystem::path& path, Mode mode = Mode::kReplace);
  bool IsOpen() const { return m_fd >= 0; }

  // A text item, given in UTF-8 and written in Shift-JIS.
  TextFileWriter& Text(std::string_view utf8);
  // Numeric items by the print rule: leading blank or minus, trailing blank.
  TextFileWriter& Number(float v);
  TextFileWriter& Number(double v);
  TextFileWriter& Integer(int v);
  TextFileWriter& Tab(int column);
  TextFileWriter& EndLine();

  // Flushes and closes; raises RunTimeFailure when the data could not be written.
  void Close();
  // Closes without raising, as the failure paths do ("close every open file").
  // An atomic file that was not completed is discarded and the old file stays.
  void Abandon() noexcept;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  void Put(std::string_view bytes);
  void FlushLine();
  bool WritePending() noexcept;
  int Column() const { return static_cast<int>(m_line.size()) + 1; }

  int m_fd = -1;
  std::filesystem::path m_path;
  std::filesystem::path m_temp;  // set in atomic mode
  std::string m_line;            // the current line, not yet written
  std::string m_pending;         // complete lines not yet handed to the system
  std::size_t m_written = 0;     // bytes the system has taken
};

// A setup or settings file that cannot be read, with the place of the fault.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ItemReader {
 public:
  // Reads the whole file; raises ReadError when it cannot be opened.
  explicit ItemReader(const std::filesystem::path& path);
  // For tests: reads from text in memory under a display name.
  ItemReader(std::string content, std::string display_name);

  // True when only separators remain.
  bool AtEnd();
  // The next item as a finite double; ReadError at the end or for a non-number.
  double ReadNumber(const char* what);
  // The next item rounded half to even into 16 bits; ReadError when out of range.
  std::int16_t ReadInt16(const char* what);

 private:
  void SkipSeparators();
  int LineAt(std::size_t pos) const;
  [[noreturn]] void Fail(std::size_t pos, const std::string& message) const;

  std::string m_content;
  std::string m_name;
  std::size_t m_pos = 0;
  std::size_t m_last_start = 0;  // where the last item began
};

}  // namespace girdo
