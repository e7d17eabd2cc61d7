// Text file writer and free-format item reader (see text_file.h).
#include "platform/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <unistd.h>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"
#include "platform/shift_jis.h"

namespace girdo {

namespace fs = std::filesystem;

TextFileWriter::~TextFileWriter() { Abandon(); }

void TextFileWriter::Open(const fs::path& path, Mode mode) {
  Abandon();
  m_path = path;
  m_line.clear();
  m_pending.clear();
  m_written = 0;
  fs::path target = path;
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
  if (mode == Mode::kAtomic) {
    m_temp = path;
    m_temp += ".tmp" + std::to_string(::getpid());
    target = m_temp;
    flags |= O_TRUNC;
  }
  // A replaced file is overwritten in place and cut to its new length on close,
  // rather than truncated to zero first: on ext4 a truncation to zero forces the
  // file's data to disk on close, which costs about a millisecond per file.
  m_fd = ::open(target.c_str(), flags, 0666);
  if (m_fd < 0) {
    const std::string reason = std::strerror(errno);
    m_temp.clear();
    throw RunTimeFailure("cannot create " + path.string() + ": " + reason);
  }
}

void TextFileWriter::Put(std::string_view bytes) {
  if (m_fd < 0) throw RunTimeFailure("file is not open");
  m_line.append(bytes);
}

bool TextFileWriter::WritePending() noexcept {
  std::size_t done = 0;
  while (done < m_pending.size()) {
    const ssize_t n = ::write(m_fd, m_pending.data() + done, m_pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_pending.erase(0, done);
      return false;
    }
    done += static_cast<std::size_t>(n);
    m_written += static_cast<std::size_t>(n);
  }
  m_pending.clear();
  return true;
}

void TextFileWriter::FlushLine() {
  m_pending.append(m_line);
  m_line.clear();
  if (m_pending.size() >= 1 << 16 && !WritePending()) {
    throw RunTimeFailure("cannot write " + m_path.string() + ": " + std::strerror(errno));
  }
}

TextFileWriter& TextFileWriter::Text(std::string_view utf8) {
  Put(Utf8ToShiftJis(utf8));
  return *this;
}

TextFileWriter& TextFileWriter::Number(float v) {
  Put(NumericItem(v));
  return *this;
}

TextFileWriter& TextFileWriter::Number(double v) {
  Put(NumericItem(v));
  return *this;
}

TextFileWriter& TextFileWriter::Integer(int v) {
  Put(IntegerItem(v));
  return *this;
}

TextFileWriter& TextFileWriter::Tab(int column) {
  if (Column() > column) EndLine();
  if (Column() < column) Put(std::string(static_cast<std::size_t>(column - Column()), ' '));
  return *this;
}

TextFileWriter& TextFileWriter::EndLine() {
  Put("\r\n");
  FlushLine();
  return *this;
}

void TextFileWriter::Close() {
  if (m_fd < 0) return;
  m_pending.append(m_line);  // an open line is written as it stands
  m_line.clear();
  const bool written = WritePending() && ::ftruncate(m_fd, static_cast<off_t>(m_written)) == 0;
  const std::string reason = std::strerror(errno);
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  if (!written || !closed) {
    if (!m_temp.empty()) {
      std::error_code ec;
      fs::remove(m_temp, ec);
      m_temp.clear();
    }
    throw RunTimeFailure("cannot write " + m_path.string() + ": " + reason);
  }
  if (!m_temp.empty()) {
    std::error_code ec;
    fs::rename(m_temp, m_path, ec);
    if (ec) {
      const std::string reason = ec.message();
      fs::remove(m_temp, ec);
      m_temp.clear();
      throw RunTimeFailure("cannot replace " + m_path.string() + ": " + reason);
    }
    m_temp.clear();
  }
}

void TextFileWriter::Abandon() noexcept {
  m_line.clear();  // a line that was not completed is not written
  if (m_fd >= 0) {
    // As far as it got: the complete lines, and nothing of the old content after them.
    WritePending();
    if (::ftruncate(m_fd, static_cast<off_t>(m_written)) != 0) {
      // Nothing more can be done on a failure path.
    }
    ::close(m_fd);
    m_fd = -1;
  }
  m_pending.clear();
  if (!m_temp.empty()) {
    std::error_code ec;
    fs::remove(m_temp, ec);
    m_temp.clear();
  }
}

// ---------------------------------------------------------------------------

namespace {
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}
}  // namespace

ItemReader::ItemReader(const fs::path& path) : m_name(path.string()) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw ReadError(m_name + ": is a directory, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReadError(m_name + ": cannot open the file (" + std::strerror(errno) + ")");
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) throw ReadError(m_name + ": cannot read the file");
  m_content = buf.str();
}

ItemReader::ItemReader(std::string content, std::string display_name)
    : m_content(std::move(content)), m_name(std::move(display_name)) {}

void ItemReader::SkipSeparators() {
  while (m_pos < m_content.size() && IsSeparator(m_content[m_pos])) ++m_pos;
}

bool ItemReader::AtEnd() {
  SkipSeparators();
  return m_pos >= m_content.size();
}

int ItemReader::LineAt(std::size_t pos) const {
  int line = 1;
  for (std::size_t i = 0; i < pos && i < m_content.size(); ++i) {
    if (m_content[i] == '\n') ++line;
  }
  return line;
}

void ItemReader::Fail(std::size_t pos, const std::string& message) const {
  throw ReadError(m_name + ", line " + std::to_string(LineAt(pos)) + ": " + message);
}

double ItemReader::ReadNumber(const char* what) {
  SkipSeparators();
  if (m_pos >= m_content.size()) {
    Fail(m_pos, std::string("the file ends where ") + what + " was expected");
  }
  const std::size_t start = m_pos;
  m_last_start = start;
  while (m_pos < m_content.size() && !IsSeparator(m_content[m_pos])) ++m_pos;
  const std::string_view token(m_content.data() + start, m_pos - start);
  if (!IsNumberSyntax(token)) {
    std::string shown(token.substr(0, 40));
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    Fail(start, std::string("\"") + shown + "\" is not a number (" + what + ")");
  }
  const auto value = StrictToDouble(token);
  if (!value) Fail(start, std::string("number out of range (") + what + ")");
  return *value;
}

std::int16_t ItemReader::ReadInt16(const char* what) {
  const double v = ReadNumber(what);
  const auto i = ToInt16(v);
  if (!i) Fail(m_last_start, std::string("integer out of the range -32768 to 32767 (") + what + ")");
  return *i;
}

}  // namespace girdo
