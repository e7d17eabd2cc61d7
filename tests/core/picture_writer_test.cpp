// The picture file pieces: number texts, the screen-to-picture mappings and the
// line shapes, including open path lines and what a failing line leaves behind.
#include "present/picture_writer.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/run_time_failure.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::TempDir;

// Checks the pieces a picture file is built from: the functions that turn screen coordinates into
// picture texts, and the writer that puts those texts into lines. The mapping tests compare texts
// and values directly, while the writer tests compare the bytes of a finished file, line ends
// included. A line is collected between its start and EndLine(), and the failure tests show that a
// line still open does not reach an abandoned file.
TEST(PictureNumbers, MappingsAndNumText) {
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"PicX(240)", PicX(240), "240"},
      {"PicX(6640)", PicX(6640), "6640"},
      {"PicX(-0.05) floors", PicX(-0.05f), "-.1"},
      {"PicX(260.19) cuts", PicX(260.19f), "260.1"},
      {"PicYd(400) axis", PicYd(400), "1592.5"},
      {"PicYd(855) bottom", PicYd(855), "0"},
      {"PicYd(700)", PicYd(700), "542.5"},
      {"PicYd below the box", PicYd(900), "-157.5"},
      {"PicYsm(600) axis", PicYsm(600), "1230"},
      {"PicYsm(100)", PicYsm(100), "2230"},
      {"PicYsm(1100)", PicYsm(1100), "230"},
      {"PicYb(400) shares the axis", PicYb(400), "1592.5"},
      {"PicYb(50) top of the arrows", PicYb(50), "2187.5"},
      {"PicYb(750) bottom of the arrows", PicYb(750), "997.5"},
      {"NumText(1592.5)", NumText(1592.5f), "1592.5"},
      {"NumText(.5)", NumText(0.5f), ".5"},
      {"NumText(-35.5)", NumText(-35.5f), "-35.5"},
      {"NumText(500/3)", NumText(500.0f / 3), "166.6667"},
      {"NumText(-0)", NumText(-0.0f), "0"},
      {"NumText(1E-05)", NumText(1e-5f), "1E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
  EXPECT_EQ(PicYdValue(700), 542.5f);
  // The mapping is 2430 - 2y, so y = 100.05 gives 2229.9. In single precision that falls just
  // short of 2229.9, and cutting after one decimal leaves 2229.8, where rounding would give
  // 2229.9.
  EXPECT_EQ(PicYsmValue(100.05f), 2229.8f) << "cut, not rounded";
}

// The vertical mappings multiply by 3.5 and 2, which takes the largest float out of range. PicX
// does not stretch its value, so 1E30 still passes.
TEST(PictureNumbers, CoordinateBeyondSinglePrecisionFails) {
  const float huge = std::numeric_limits<float>::max();
  EXPECT_THROW(PicYd(-huge), RunTimeFailure);
  EXPECT_THROW(PicYsm(-huge), RunTimeFailure);
  EXPECT_EQ(PicX(1e30f), NumText(1e30f));
}

TEST(PictureWriter, LineShapes) {
  TempDir dir;
  PictureWriter f;
  f.Open(dir / "p.tex");
  f.Header("Shear Diagram", "2000", "230", "1230", "\\frac{SL^2}{EI_0}");
  f.Segment({"240", "1230"}, {"6640", "1230"});
  f.StartPath({"240", "1230"}).Point({"240", "2230"}).EndLine();
  f.Comment("string");
  // A positive value keeps a space where the minus sign would stand, as the labels for 16 and -16
  // show. PlainLabel() leaves out the dollar signs.
  f.Label({"260", "2230"}, 16);
  f.PlainLabel({"260", "500"}, 1);
  f.Label({"6660", "230"}, -16);
  f.LineWeight(PictureWriter::Weight::kHeavy);
  f.BeginPath().Point({"240", "2230"}).Point({"440", "2167.5"}).EndLine();
  // A point without BeginPath() continues the path on a new line, with no \path in front. The
  // EndLine() after it has nothing collected and gives an empty line.
  f.Point({"640", "2105"}).EndLine();
  f.EndLine();
  f.LineWeight(PictureWriter::Weight::kThick);
  f.LineWeight(PictureWriter::Weight::kThin);
  f.Footer();
  f.Close();
  EXPECT_EQ(ReadBytes(dir / "p.tex"),
            "% Shear Diagram\r\n"
            "\\unitlength=.01mm\r\n"
            "\\begin{picture}(7380,2000)(-500,230)\r\n"
            "\\thinlines\r\n"
            "\\put(-500,1230){{\\tiny $\\frac{SL^2}{EI_0}$}}\r\n"
            "\\path(240,1230)(6640,1230)\r\n"
            "\\path(240,1230)(240,2230)\r\n"
            "% string\r\n"
            "\\GirdO(260,2230){{\\tiny $ 1.60E+01$}}%\r\n"
            "\\GirdO(260,500){{\\tiny  1.00E+00}}%\r\n"
            "\\GirdO(6660,230){{\\tiny $-1.60E+01$}}%\r\n"
            "\\Thicklines\r\n"
            "\\path(240,2230)(440,2167.5)\r\n"
            "(640,2105)\r\n"
            "\r\n"
            "\\thicklines\r\n"
            "\\thinlines\r\n"
            "\\end{picture}\r\n");
}

// A line whose value fails is never written: the file ends with its last
// complete line, and the open line is dropped when the file is abandoned.
TEST(PictureWriter, FailingLineIsNotWritten) {
  TempDir dir;
  PictureWriter f;
  f.Open(dir / "p.tex");
  f.Comment("Moment Diagram");
  f.BeginPath().Point({"240", "1230"});
  // PicYsm() throws while the arguments are evaluated, so Point() is never entered and the path
  // line stays open with its first point. The label below fails on its own value instead.
  EXPECT_THROW(f.Point({PicX(240), PicYsm(-std::numeric_limits<float>::max())}), RunTimeFailure);
  EXPECT_THROW(f.Label({"1", "2"}, std::numeric_limits<double>::infinity()), RunTimeFailure);
  f.Abandon();
  EXPECT_EQ(ReadBytes(dir / "p.tex"), "% Moment Diagram\r\n");
}

TEST(PictureWriter, ScratchFileThatCannotBeCreatedDiscardsQuietly) {
  TempDir dir;
  test::WriteBytes(dir / "file", "x");
  PictureWriter f;
  // A scratch file that cannot be made is reported by the return value, and later calls still
  // chain without effect. Open() throws for the same kind of path.
  EXPECT_FALSE(f.OpenScratch(dir / "file" / "temp.txt"));
  f.Comment("Fixed").Segment({"1", "2"}, {"3", "4"}).BeginPath().Point({"5", "6"});
  EXPECT_NO_THROW(f.Close());

  PictureWriter g;
  EXPECT_THROW(g.Open(dir / "file" / "Girdo-d.tex"), RunTimeFailure);
}

}  // namespace
}  // namespace girdo
