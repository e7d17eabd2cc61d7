// Text file writer and free-format item reader (see text_file.h).
#include "platform/text_file.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"
#include "platform/shift_jis.h"

namespace girdo {

namespace fs = std::filesystem;

// Buffers text output line by line and cuts input text into checked numbers. Written items are
// appended to m_pending, with m_line_start marking the open line; FlushLine passes completed lines
// to m_out once enough have gathered, and Close writes the rest and commits. Open first abandons a
// file still open, and must do so before m_mode changes, since Abandon decides by the old mode.
// ItemReader holds the whole content and moves m_pos over it: ReadNumber takes one item, ReadInt16
// narrows it, and faults inside the text leave through Fail as a ReadError with the line.
void TextFileWriter::Open(const fs::path& path, Mode mode) {
  Abandon();
  m_mode = mode;
  m_pending.clear();
  m_line_start = 0;
  m_out.Open(path, mode == Mode::kStored ? FileReplacement::Durability::kFlushed
                                         : FileReplacement::Durability::kNone);
  m_pending.reserve(1 << 14);  // the program's files fit; they reach the system in one piece
}

void TextFileWriter::Put(std::string_view bytes) {
  if (!m_out.IsOpen()) throw RunTimeFailure("file is not open");
  m_pending.append(bytes);
}

void TextFileWriter::FlushLine() {
  // From here on the line just ended counts as complete, so Abandon keeps it and Column starts
  // again at 1.
  m_line_start = m_pending.size();
  // A large file goes to the system in pieces of whole lines.
  if (m_pending.size() >= 1 << 16) {
    m_out.Write(m_pending);
    m_pending.clear();
    // Must follow the emptying of the buffer, or Column would subtract a position beyond its end.
    m_line_start = 0;
  }
}

TextFileWriter& TextFileWriter::Text(std::string_view utf8) {
  // Plain ASCII is the same in Shift-JIS.
  bool ascii = true;
  for (const char c : utf8) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    Put(utf8);
  } else {
    Put(Utf8ToShiftJis(utf8));
  }
  return *this;
}

TextFileWriter& TextFileWriter::Number(float v) {
  char item[kNumericItemMax];
  Put({item, static_cast<std::size_t>(NumericItemChars(v, item))});
  return *this;
}

TextFileWriter& TextFileWriter::Number(double v) {
  char item[kNumericItemMax];
  Put({item, static_cast<std::size_t>(NumericItemChars(v, item))});
  return *this;
}

TextFileWriter& TextFileWriter::Integer(int v) {
  char item[kIntegerItemMax];
  Put({item, static_cast<std::size_t>(IntegerItemChars(v, item))});
  return *this;
}

TextFileWriter& TextFileWriter::Tab(int column) {
  // A column already passed is reached on the next line: at column 13, Tab(5) ends the line and
  // adds four blanks. At the column itself nothing is added.
  if (Column() > column) EndLine();
  if (Column() < column) {
    // The blanks are appended without Put, so its check for an open file is repeated here.
    if (!m_out.IsOpen()) throw RunTimeFailure("file is not open");
    m_pending.append(static_cast<std::size_t>(column - Column()), ' ');
  }
  return *this;
}

TextFileWriter& TextFileWriter::EndLine() {
  Put("\r\n");
  FlushLine();
  return *this;
}

void TextFileWriter::Close() {
  if (!m_out.IsOpen()) return;
  m_out.Write(m_pending);  // an open line is written as it stands
  m_pending.clear();
  m_line_start = 0;
  m_out.Commit();
}

void TextFileWriter::Abandon() noexcept {
  // This can only shorten the buffer, so it needs no memory. Complete lines passed on earlier by
  // FlushLine are already in m_out.
  m_pending.resize(m_line_start);  // a line that was not completed is not written
  if (m_out.IsOpen() && m_mode == Mode::kResult) {
    // As far as it got: the complete lines replace the old file.
    try {
      // Abandon is noexcept and also runs from the destructor, so an exception leaving it would
      // end the program.
      m_out.Write(m_pending);
      m_out.Commit();
    } catch (...) {
      // The failure path is already being taken; the old file stays.
    }
  }
  Discard();
}

void TextFileWriter::Discard() noexcept {
  m_pending.clear();
  m_line_start = 0;
  m_out.Discard();
}

// ---------------------------------------------------------------------------

namespace {
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

}  // namespace

ItemReader::ItemReader(const fs::path& path, std::uintmax_t max_bytes, const ReaderWords& words)
    : m_name(QuotedName(path.string())), m_words(words) {
  RegularFile file = ReadRegularFile(path, max_bytes);
  if (file.status == RegularFile::Status::kRead) {
    m_content = std::move(file.content);
    return;
  }
  switch (file.status) {
    case RegularFile::Status::kRead:
      break;
    case RegularFile::Status::kCannotOpen:
      throw ReadError(words.Fault(ReadFault::kCannotOpen, {m_name, file.reason}));
    case RegularFile::Status::kDirectory:
      throw ReadError(words.Fault(ReadFault::kDirectory, {m_name}));
    case RegularFile::Status::kNotRegular:
      throw ReadError(words.Fault(ReadFault::kNotRegular, {m_name}));
    case RegularFile::Status::kTooLarge:
      throw ReadError(words.Fault(ReadFault::kTooLarge,
                                  {m_name, std::to_string(file.size), std::to_string(max_bytes)}));
    case RegularFile::Status::kCannotRead:
      throw ReadError(words.Fault(ReadFault::kCannotRead, {m_name, file.reason}));
  }
}

ItemReader::ItemReader(std::string content, std::string display_name, const ReaderWords& words)
    : m_content(std::move(content)), m_name(QuotedName(display_name)), m_words(words) {}

void ItemReader::SkipByteOrderMark() {
  // The mark is not a separator, so unless it is passed over before the first read it becomes part
  // of the first item. rfind from position 0 tests the very start only.
  if (m_pos == 0 && m_content.rfind("\xEF\xBB\xBF", 0) == 0) m_pos = 3;
}

void ItemReader::SkipSeparators() {
  while (m_pos < m_content.size() && IsSeparator(m_content[m_pos])) ++m_pos;
}

bool ItemReader::AtEnd() {
  // Leaves m_pos on the next item, which ExpectEnd relies on.
  SkipSeparators();
  return m_pos >= m_content.size();
}

// Lines end with CR LF, LF or a CR alone.
int ItemReader::LineAt(std::size_t pos) const {
  int line = 1;
  const std::size_t end = std::min(pos, m_content.size());
  for (std::size_t i = 0; i < end; ++i) {
    const char c = m_content[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= m_content.size() || m_content[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

void ItemReader::Fail(std::size_t pos, ReadFault fault, int item, const std::string* text) const {
  const int line = LineAt(pos);
  // The fault is worded first and then wrapped with file and line by kAtLine. The text, when
  // given, comes before the item name, in the order that ReadFault notes for kNotNumber and
  // kTrailing.
  const std::string what = text ? m_words.Fault(fault, {*text, m_words.Item(item)})
                                : m_words.Fault(fault, {m_words.Item(item)});
  throw ReadError(m_words.Fault(ReadFault::kAtLine, {m_name, std::to_string(line), what}), line);
}

// An item as a message shows it: at most 40 bytes, control characters as "?".
std::string ItemReader::ItemText(std::size_t start, std::size_t end) const {
  std::string shown = m_content.substr(start, std::min<std::size_t>(end - start, 40));
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return shown;
}

double ItemReader::ReadNumber(int item) {
  SkipSeparators();
  if (m_pos >= m_content.size()) Fail(m_pos, ReadFault::kEnds, item);
  const std::size_t start = m_pos;
  // Kept because m_pos moves past the item; ReadInt16 needs the start to report the right line.
  m_last_start = start;
  while (m_pos < m_content.size() && !IsSeparator(m_content[m_pos])) ++m_pos;
  const std::string_view token(m_content.data() + start, m_pos - start);
  // Syntax is tested before conversion, so that a malformed item and a well-formed one without a
  // usable value get different messages.
  if (!IsNumberSyntax(token)) {
    const std::string shown = ItemText(start, m_pos);
    Fail(start, ReadFault::kNotNumber, item, &shown);
  }
  const auto value = StrictToDouble(token);
  if (!value) Fail(start, ReadFault::kOutOfRange, item);
  return *value;
}

std::int16_t ItemReader::ReadInt16(int item) {
  const double v = ReadNumber(item);
  const auto i = ToInt16(v);
  if (!i) Fail(m_last_start, ReadFault::kIntRange, item);
  return *i;
}

void ItemReader::ExpectEnd(int last_item) {
  if (AtEnd()) return;
  std::size_t end = m_pos;
  while (end < m_content.size() && !IsSeparator(m_content[end])) ++end;
  const std::string shown = ItemText(m_pos, end);
  Fail(m_pos, ReadFault::kTrailing, last_item, &shown);
}

}  // namespace girdo
