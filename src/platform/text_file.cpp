// Text file writer and free-format item reader (see text_file.h).
#include "platform/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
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
  fs::path target = path;
  if (mode == Mode::kAtomic) {
    m_temp = path;
    m_temp += ".tmp" + std::to_string(::getpid());
    target = m_temp;
  }
  m_file = std::fopen(target.c_str(), "wb");
  if (m_file == nullptr) {
    const std::string reason = std::strerror(errno);
    m_temp.clear();
    throw RunTimeFailure("cannot create " + path.string() + ": " + reason);
  }
}

void TextFileWriter::Put(std::string_view bytes) {
  if (m_file == nullptr) throw RunTimeFailure("file is not open");
  m_line.append(bytes);
}

void TextFileWriter::FlushLine() {
  if (!m_line.empty() && std::fwrite(m_line.data(), 1, m_line.size(), m_file) != m_line.size()) {
    throw RunTimeFailure("cannot write " + m_path.string() + ": " + std::strerror(errno));
  }
  m_line.clear();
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
  if (m_file == nullptr) return;
  try {
    FlushLine();  // an open line is written as it stands
  } catch (...) {
    Abandon();
    throw;
  }
  std::FILE* f = m_file;
  m_file = nullptr;
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) {
    const std::string reason = std::strerror(errno);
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
      fs::remove(m_temp, ec);
      m_temp.clear();
      throw RunTimeFailure("cannot replace " + m_path.string() + ": " + ec.message());
    }
    m_temp.clear();
  }
}

void TextFileWriter::Abandon() noexcept {
  m_line.clear();
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
  }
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
