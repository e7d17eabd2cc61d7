// Picture file number texts, coordinate mappings and line shapes (see
// picture_writer.h).
#include "present/picture_writer.h"

#include <cstring>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"

namespace girdo {

std::string NumText(float v) { return GeneralText(v); }

// Each mapping is computed in double, cut to one decimal by the floor, and the
// quotient held as a single; Sng fails for a coordinate beyond single range.
float PicXValue(float x) { return Sng(IntFloor(10.0 * x) / 10); }
// With y down on the screen and up in the picture, 855 - y turns the axis over. The floor acts on
// tenths of a unit: y = 400 gives 35 * 455 = 15925, then 1592.5. Below the area it still cuts
// downward, so -0.35 becomes -0.1.
float PicYdValue(float y) { return Sng(IntFloor(35.0 * (855.0 - y)) / 10); }
float PicYsmValue(float y) { return Sng(IntFloor(20.0 * (1215.0 - y)) / 10); }
// The offset 819 is (3.5 - 1.7) * 455, which makes this mapping meet PicYdValue at y = 400;
// changing either scale means working it out again.
float PicYbValue(float y) { return Sng(IntFloor(10.0 * (1.7 * (855.0 - y) + 819)) / 10); }

std::string PicX(float x) { return NumText(PicXValue(x)); }
std::string PicYd(float y) { return NumText(PicYdValue(y)); }
std::string PicYsm(float y) { return NumText(PicYsmValue(y)); }
std::string PicYb(float y) { return NumText(PicYbValue(y)); }

// Clears the state left by an earlier file, so a writer can be used again; the list set by
// KeepGoing stays in force.
void PictureWriter::Open(const std::filesystem::path& path) {
  m_scratch = false;
  m_discard = false;
  try {
    m_file.Open(path);
  } catch (const RunTimeFailure& f) {
    FileFailed(f);
  }
}

// Call this only from inside a catch block, because the bare throw passes on the exception being
// handled. The failure list is tested before the scratch flag.
void PictureWriter::FileFailed(const RunTimeFailure& f) {
  if (m_failures) {
    m_failures->push_back({m_file.Path().filename().string(), f.what()});
  } else if (!m_scratch) {
    throw;
  }
  // Reached only when nothing was rethrown. Discarding then silences Put, End and Close, so one
  // broken file adds one entry, not one per line.
  Drop();
}

bool PictureWriter::OpenScratch(const std::filesystem::path& path) {
  m_scratch = true;
  m_discard = false;
  try {
    m_file.Open(path);
    return true;
  } catch (const RunTimeFailure&) {
    // Bypasses FileFailed, so a scratch file that cannot be created is not listed even after
    // KeepGoing.
    m_discard = true;
    return false;
  }
}

void PictureWriter::Close() {
  if (m_discard) return;
  if (m_scratch) {
    // Written to the end and thrown away: it never takes its name.
    m_file.Discard();
    return;
  }
  try {
    m_file.Close();
  } catch (const RunTimeFailure& f) {
    FileFailed(f);
  }
}

void PictureWriter::Abandon() noexcept {
  if (m_scratch) {
    m_file.Discard();
  } else {
    m_file.Abandon();
  }
}

// A failure of the file itself: the old file stays.
void PictureWriter::Drop() noexcept {
  m_file.Discard();
  m_discard = true;
}

void PictureWriter::Put(std::string_view text) {
  if (m_discard) return;
  m_file.Text(text);
}

// The pieces of one item, joined in a buffer and written in one go.
void PictureWriter::Put(std::initializer_list<std::string_view> pieces) {
  if (m_discard) return;
  char buf[256];
  std::size_t n = 0;
  for (const std::string_view piece : pieces) {
    // Nothing has gone to the file yet, so the long case can join every piece again from the first
    // without writing any twice.
    if (n + piece.size() > sizeof buf) {  // not for the program's own items
      std::string joined;
      for (const std::string_view p : pieces) joined.append(p);
      m_file.Text(joined);
      return;
    }
    std::memcpy(buf + n, piece.data(), piece.size());
    n += piece.size();
  }
  m_file.Text({buf, n});
}

void PictureWriter::End() {
  if (m_discard) return;
  try {
    m_file.EndLine();
  } catch (const RunTimeFailure& f) {
    FileFailed(f);
  }
}

PictureWriter& PictureWriter::Comment(std::string_view text) {
  Put("% ");
  Put(text);
  End();
  return *this;
}

// Expects no open line: after BeginPath or Point, call EndLine first, or the text lands on the
// path's line.
PictureWriter& PictureWriter::Command(std::string_view text) {
  Put(text);
  End();
  return *this;
}

PictureWriter& PictureWriter::BeginPath() {
  Put("\\path");
  return *this;
}

PictureWriter& PictureWriter::Point(const PicPoint& p) {
  Put({"(", p.x, ",", p.y, ")"});
  return *this;
}

PictureWriter& PictureWriter::EndLine() {
  End();
  return *this;
}

PictureWriter& PictureWriter::Segment(const PicPoint& a, const PicPoint& b) {
  Put({"\\path(", a.x, ",", a.y, ")(", b.x, ",", b.y, ")"});
  End();
  return *this;
}

PictureWriter& PictureWriter::Label(const PicPoint& at, double value) {
  // SciText runs before Put tests for discarding, so a failure it raises gets out even then. The
  // closing % keeps TeX from reading the line end as a space.
  Put({"\\GirdO(", at.x, ",", at.y, "){{\\tiny $", SciText(value, 2), "$}}%"});
  End();
  return *this;
}

PictureWriter& PictureWriter::PlainLabel(const PicPoint& at, double value) {
  Put({"\\GirdO(", at.x, ",", at.y, "){{\\tiny ", SciText(value, 2), "}}%"});
  End();
  return *this;
}

PictureWriter& PictureWriter::LineWeight(Weight w) {
  switch (w) {
    case Weight::kThin:
      return Command("\\thinlines");
    case Weight::kThick:
      return Command("\\thicklines");
    case Weight::kHeavy:
      return Command("\\Thicklines");
  }
  return *this;
}

PictureWriter& PictureWriter::Header(std::string_view title, std::string_view height,
                                     std::string_view bottom, std::string_view label_y,
                                     std::string_view fraction) {
  Comment(title);
  // Must precede the picture environment, which takes its size from the unit: 7380 units are 73.8
  // mm, with 5 mm of them left of x = 0.
  Command("\\unitlength=.01mm");
  Command("\\begin{picture}(7380," + std::string(height) + ")(-500," + std::string(bottom) + ")");
  LineWeight(Weight::kThin);
  Command("\\put(-500," + std::string(label_y) + "){{\\tiny $" + std::string(fraction) + "$}}");
  return *this;
}

PictureWriter& PictureWriter::Footer() { return Command("\\end{picture}"); }

}  // namespace girdo
