// The picture files (LaTeX picture environment with eepic commands): number
// texts, the mapping of screen twips to picture units, and the line shapes that
// the rigidity strip, the support sketch and the result diagrams are made of.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_failures.h"
#include "platform/run_time_failure.h"
#include "platform/text_file.h"

namespace girdo {

// General number text of a single without blanks: "1592.5", ".5", "-35.5".
std::string NumText(float v);

// Picture coordinates of screen coordinates (twips, y down) in units of
// 0.01 mm (y up), each cut towards minus infinity to one decimal:
//   PicX   every x: 1 unit per twip;
//   PicYd  the deflection area (855 twips high): 3.5 units per twip;
//   PicYsm the shear and moment areas (1215 twips high): 2 units per twip;
//   PicYb  the support sketch in the deflection area: 1.7 units per twip, on the
//          same axis as PicYd (screen y 400 is picture y 1592.5).
// The *Value forms give the single-precision number that the text reads as.
float PicXValue(float x);
float PicYdValue(float y);
float PicYsmValue(float y);
float PicYbValue(float y);
std::string PicX(float x);
std::string PicYd(float y);
std::string PicYsm(float y);
std::string PicYb(float y);

// A point of a picture as its two coordinate texts.
struct PicPoint {
  std::string x;
  std::string y;
};

// One picture file. Items of a line follow one another directly; a path's
// points may be spread over several lines, so Point and BeginPath leave the line
// open until EndLine. Lines reach the file whole (see TextFileWriter), and any
// failure raises RunTimeFailure.
class PictureWriter {
 public:
  enum class Weight { kThin, kThick, kHeavy };  // \thinlines, \thicklines, \Thicklines

  PictureWriter() = default;
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // Creates (or replaces) the file.
  void Open(const std::filesystem::path& path);
  // Opens a scratch file whose commands nobody reads: it is written as a
  // temporary file beside `path` and removed on Close or Abandon, and never
  // takes the name. When it cannot be created or written, the writer quietly
  // throws every further command away instead of failing. Returns true when
  // the file was created.
  bool OpenScratch(const std::filesystem::path& path);
  // Writes an open line as it stands and closes; raises on a write failure.
  void Close();
  // Closes without raising and drops an unfinished line (see TextFileWriter).
  void Abandon() noexcept;

  // From now on a file that cannot be created or written does not raise: the
  // failure is added to `failures` (file name and the writer's words) and the
  // writer throws every further command away. Values that fail still raise.
  void KeepGoing(std::vector<FileFailure>& failures) { m_failures = &failures; }
  // A writer with no file that throws every command away (a sketch drawn on
  // screen only).
  void WriteNowhere() noexcept {
    m_scratch = true;
    m_discard = true;
  }

  // "% " + text as a line: Comment("Shear Diagram") writes "% Shear Diagram".
  PictureWriter& Comment(std::string_view text);
  // A whole command line as given.
  PictureWriter& Command(std::string_view text);
  // "\path" with the line left open for its points.
  PictureWriter& BeginPath();
  // "(X,Y)" with the line left open.
  PictureWriter& Point(const PicPoint& p);
  // "\path(X,Y)" with the line left open.
  PictureWriter& StartPath(const PicPoint& p) { return BeginPath().Point(p); }
  PictureWriter& EndLine();
  // "\path(X1,Y1)(X2,Y2)" as a line.
  PictureWriter& Segment(const PicPoint& a, const PicPoint& b);
  // "\GirdO(X,Y){{\tiny $" SciText(value, 2) "$}}%" as a line.
  PictureWriter& Label(const PicPoint& at, double value);
  // The same without the dollar signs (the rigidity strip).
  PictureWriter& PlainLabel(const PicPoint& at, double value);
  PictureWriter& LineWeight(Weight w);
  // The five header lines: "% " + title, the unit, "\begin{picture}(7380,H)(-500,Y0)",
  // "\thinlines" and the axis label "\put(-500,Ym){{\tiny $F$}}".
  PictureWriter& Header(std::string_view title, std::string_view height, std::string_view bottom,
                        std::string_view label_y, std::string_view fraction);
  // "\end{picture}".
  PictureWriter& Footer();

 private:
  void Put(std::string_view text);
  void Put(std::initializer_list<std::string_view> pieces);
  void End();
  bool Discarding() const { return m_discard; }
  void Drop() noexcept;
  // Handles a file failure: kept (KeepGoing), dropped (scratch) or raised.
  void FileFailed(const RunTimeFailure& f);

  TextFileWriter m_file;
  std::vector<FileFailure>* m_failures = nullptr;
  bool m_scratch = false;  // failures turn into discarding
  bool m_discard = false;
};

}  // namespace girdo
