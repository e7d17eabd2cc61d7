// Sequential text files as the program writes and reads them.
//
// TextFileWriter: items follow one another directly; Tab(n) continues at column n
// (1-based, columns are bytes of the Shift-JIS text); EndLine writes CR LF. A line
// that is not ended stays open, so the next item continues it. Any failure to
// create or write raises RunTimeFailure naming the file and the system's reason.
// The file is replaced whole (see safe_file.h): the old file stays under its name
// until the new one is complete. Lines are taken a whole line at a time, so a
// line whose value fails is not written at all and a file cut short ends with
// its last complete line.
//
// ItemReader: the free-format reading rule: items separated by blanks, tabs,
// commas and line ends (a run of them counts as one separator); errors carry the
// file name and the line, in the reader's language.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/safe_file.h"

namespace girdo {

class TextFileWriter {
 public:
  // kResult: a result file. When a failure elsewhere cuts the writing short
  //   (Abandon), its complete lines so far replace the old file.
  // kStored: a file the program reads back (setup, settings). It replaces the old
  //   file only when complete, and only after its data has reached the disk.
  // Either way a failure of the file itself (disk full, no permission) keeps the
  // old file.
  enum class Mode { kResult, kStored };

  TextFileWriter() = default;
  explicit TextFileWriter(const std::filesystem::path& path, Mode mode = Mode::kResult) {
    Open(path, mode);
  }
  ~TextFileWriter() { Abandon(); }
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Open(const std::filesystem::path& path, Mode mode = Mode::kResult);
  bool IsOpen() const { return m_out.IsOpen(); }

  // A text item, given in UTF-8 and written in Shift-JIS.
  TextFileWriter& Text(std::string_view utf8);
  // Numeric items by the print rule: leading blank or minus, trailing blank.
  TextFileWriter& Number(float v);
  TextFileWriter& Number(double v);
  TextFileWriter& Integer(int v);
  TextFileWriter& Tab(int column);
  TextFileWriter& EndLine();

  // Writes an open line as it stands and puts the file in place of the old one;
  // raises RunTimeFailure when it could not be written or put in place.
  void Close();
  // Closes without raising, as the failure paths do ("close every open file"):
  // an unfinished line is dropped; a result file is put in place with its
  // complete lines, a stored file is dropped and the old one stays.
  void Abandon() noexcept;
  // Drops the new file; the old one stays.
  void Discard() noexcept;

  const std::filesystem::path& Path() const { return m_out.Target(); }

 private:
  void Put(std::string_view bytes);
  void FlushLine();
  int Column() const { return static_cast<int>(m_pending.size() - m_line_start) + 1; }

  FileReplacement m_out;
  Mode m_mode = Mode::kResult;
  std::string m_pending;         // lines not yet handed to the system, the last one open
  std::size_t m_line_start = 0;  // where the open line begins in m_pending
};

// A setup or settings file that cannot be read. what() names the file and, for
// a fault inside it, the line; the text is in the reader's language.
class ReadError : public std::runtime_error {
 public:
  explicit ReadError(const std::string& text, int line = 0)
      : std::runtime_error(text), m_line(line) {}
  // The line of the fault, or 0 when the file could not be read at all.
  int Line() const { return m_line; }

 private:
  int m_line;
};

// What a reader found wrong; ReaderWords turns it into the user's message.
enum class ReadFault {
  kCannotOpen,  // file, reason
  kDirectory,   // file
  kNotRegular,  // file
  kTooLarge,    // file, size, limit
  kCannotRead,  // file, reason
  kAtLine,      // file, line, what is wrong there (one of the faults below)
  kEnds,        // item
  kNotNumber,   // text, item
  kOutOfRange,  // item
  kIntRange,    // item
  kTrailing,    // text, last item
};

// The words of a reader's messages, in the user's language: a fault with its
// particulars filled in, and the name of an item. The reader knows its items
// only by the numbers its caller gives them.
class ReaderWords {
 public:
  virtual ~ReaderWords() = default;
  virtual std::string Fault(ReadFault fault, std::initializer_list<std::string> args) const = 0;
  virtual std::string Item(int item) const = 0;
};

class ItemReader {
 public:
  // Reads the whole file, which must be a regular file of at most max_bytes;
  // raises ReadError otherwise, in `words`, which must outlive the reader.
  ItemReader(const std::filesystem::path& path, std::uintmax_t max_bytes, const ReaderWords& words);
  // For tests: reads from text in memory under a display name.
  ItemReader(std::string content, std::string display_name, const ReaderWords& words);

  // Passes over a UTF-8 byte-order mark at the very start, as text editors
  // write one; it is no item.
  void SkipByteOrderMark();
  // True when only separators remain.
  bool AtEnd();
  // `item` names the item for the messages (see ReaderWords::Item).
  // The next item as a finite double; ReadError at the end or for a non-number.
  double ReadNumber(int item);
  // The next item rounded half to even into 16 bits; ReadError when out of range.
  std::int16_t ReadInt16(int item);
  // ReadError when anything but separators follows `last_item`.
  void ExpectEnd(int last_item);

 private:
  void SkipSeparators();
  int LineAt(std::size_t pos) const;
  // The message `message` at the line of `pos`, with the item's name and, for
  // messages that show it, the offending text.
  [[noreturn]] void Fail(std::size_t pos, ReadFault fault, int item,
                         const std::string* text = nullptr) const;
  std::string ItemText(std::size_t start, std::size_t end) const;

  std::string m_content;
  std::string m_name;
  const ReaderWords& m_words;
  std::size_t m_pos = 0;
  std::size_t m_last_start = 0;  // where the last item began
};

}  // namespace girdo
