// Setup files: the writer's exact layout, round trips, the reader's free format,
// and bad files that must leave the model untouched.
#include "setup/setup_file.h"

#include <gtest/gtest.h>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::SplitCrLf;
using test::TempDir;
using test::WriteBytes;

// A model with a non-default value in each section of the setup file, some of them in the last
// places (element 32, node 33). Bcond holds two codes per node, deflection at 2n - 1 and rotation
// at 2n, so 1 and 2 fix node 1, 33 supports node 17 and 65 supports node 33.
BeamModel RichModel() {
  BeamModel m;
  m.Bcond(1) = 1;
  m.Bcond(2) = 1;
  m.Bcond(33) = 1;
  m.Bcond(65) = 1;
  m.Bstiff(3) = 2.5;
  // 1/3 has no exact 15-digit decimal form, so it is the value that the number text changes on its
  // way through the file.
  m.Bstiff(20) = 1.0 / 3;
  m.Dload(7) = -0.125;
  m.Dload(32) = 1e-7;
  m.Cload(5, 0) = 12;
  m.Cload(9, 1) = -3.75;
  m.Cload(33, 1) = 1e20;
  m.Hinge(12) = 1;
  m.Spring(24) = 0.5;
  m.Spring(33) = 123456.789012345;
  return m;
}

// The 196 lines are four for each of the 32 elements (restraint codes of its left node, rigidity,
// distributed load, nodal force and moment), two for node 33, then 33 hinges and 33 springs. From
// index 0, the hinges start at 130 and the springs at 163.
TEST(SetupFile, ResetModelIsWrittenInTheDocumentedLayout) {
  TempDir dir;
  WriteSetupFile(BeamModel(), dir / "a.gdo");
  const std::string bytes = ReadBytes(dir / "a.gdo");
  const auto lines = SplitCrLf(bytes);
  ASSERT_EQ(lines.size(), 196u);
  EXPECT_EQ(lines[0], " 0  0 ");
  EXPECT_EQ(lines[1], " 1 ");
  // The rigidity of element 1: a reset beam has ratio 1, where every other value checked here is
  // 0.
  EXPECT_EQ(lines[2], " 0 ");
  EXPECT_EQ(lines[3], " 0  0 ");
  EXPECT_EQ(lines[130], " 0 ");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST(SetupFile, RoundTripKeepsEveryValue) {
  TempDir dir;
  const BeamModel written = RichModel();
  WriteSetupFile(written, dir / "rich.gdo");
  const auto lines = SplitCrLf(ReadBytes(dir / "rich.gdo"));
  // Rigidity of element e is at index 4e - 3, so element 20 is at 77; the nodal loads of node n
  // are at 4n - 1, so node 9 is at 35. Node 33 has no element after it, which puts its loads at
  // 129, right behind its codes.
  EXPECT_EQ(lines[4 * 20 - 3], " .333333333333333 ");
  EXPECT_EQ(lines[129], " 0  1E+20 ");
  EXPECT_EQ(lines[4 * 9 - 1], " 0 -3.75 ");

  BeamModel read;
  std::string error;
  ASSERT_TRUE(ReadSetupFile(dir / "rich.gdo", read, error)) << error;
  // Every value equals the number text written (15 significant digits).
  BeamModel expected = written;
  // 1/3 comes back as the double nearest .333333333333333, not as 1/3, so the expected model takes
  // the same trip through the text before the exact comparison.
  expected.Bstiff(20) = *StrictToDouble(GeneralText(written.Bstiff(20)));
  expected.Spring(33) = *StrictToDouble(GeneralText(written.Spring(33)));
  EXPECT_TRUE(read.SameSetup(expected));
}

TEST(SetupFile, ShortFilesAndOtherSeparatorsLoad) {
  TempDir dir;
  const BeamModel m = RichModel();
  WriteSetupFile(m, dir / "full.gdo");
  const auto lines = SplitCrLf(ReadBytes(dir / "full.gdo"));
  auto join = [&](std::size_t count, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += lines[i] + sep;
    return out;
  };

  // Starts with hinges and springs set, so the zeros below can only come from the load clearing
  // them.
  BeamModel read = m;
  std::string error;
  // 130 lines: hinges and springs cleared.
  ASSERT_TRUE(ReadSetupText(join(130, "\r\n"), "130.gdo", read, error)) << error;
  for (int n = 1; n <= kNodes; ++n) {
    EXPECT_EQ(read.Hinge(n), 0);
    EXPECT_EQ(read.Spring(n), 0);
  }
  EXPECT_EQ(read.Bstiff(3), 2.5);
  // 163 lines: springs cleared, hinges read.
  ASSERT_TRUE(ReadSetupText(join(163, "\n"), "163.gdo", read, error)) << error;
  // The load before left this hinge at 0, so the 1 was read from this text.
  EXPECT_EQ(read.Hinge(12), 1);
  EXPECT_EQ(read.Spring(24), 0);
  // Commas, tabs and one long line, with a trailing empty line.
  std::string commas;
  // Each line already ends in a space, so a space, a comma and a tab together must count as one
  // separator and not as an empty item between two.
  for (const auto& l : lines) commas += l + ",\t";
  ASSERT_TRUE(ReadSetupText(commas + "\r\n\r\n", "commas.gdo", read, error)) << error;
  EXPECT_EQ(read.Spring(24), 0.5);
  EXPECT_EQ(read.Cload(9, 1), -3.75);
  // A UTF-8 byte-order mark in front, as an editor saves the file.
  WriteBytes(dir / "bom.gdo", "\xEF\xBB\xBF" + join(lines.size(), "\r\n"));
  // The comparison is with the same file read without the mark, not with m, because both readings
  // then carry the same 15-digit rounding.
  BeamModel plain;
  ASSERT_TRUE(ReadSetupFile(dir / "full.gdo", plain, error)) << error;
  // Emptied first, so that no value left from the loads above can make the comparison pass.
  read = BeamModel{};
  ASSERT_TRUE(ReadSetupFile(dir / "bom.gdo", read, error)) << error;
  EXPECT_TRUE(read.SameSetup(plain));
}

TEST(SetupFile, BadFilesAreReportedWithTheLineAndChangeNothing) {
  TempDir dir;
  WriteSetupFile(RichModel(), dir / "full.gdo");
  const auto lines = SplitCrLf(ReadBytes(dir / "full.gdo"));
  auto first = [&](std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += lines[i] + "\r\n";
    return out;
  };
  auto with_line = [&](std::size_t index, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i == index ? text : lines[i]) + "\r\n";
    return out;
  };
  const struct {
    const char* name;
    std::string content;
    const char* message;  // part of the expected message
  } cases[] = {
      {"empty", "", "line 1: the file ends"},
      {"ends in the fixed part", first(100), "line 101: the file ends"},
      {"ends in the hinge section", first(140), "line 141: the file ends"},
      {"ends in the spring section", first(190), "line 191: the file ends"},
      {"not a number", with_line(5, " 1x "), "line 6: \"1x\" is not a number"},
      {"Fortran exponent", with_line(1, " 1D0 "), "line 2: \"1D0\" is not a number"},
      {"nan", with_line(2, " nan "), "line 3: \"nan\" is not a number"},
      {"overflowing real", with_line(2, " 1E999 "), "line 3: number out of range"},
      {"code beyond 16 bits", with_line(4, " 40000  0 "), "line 5: integer out of the range"},
      {"hinge beyond 16 bits", with_line(150, " -32769 "), "line 151: integer out of the range"},
      {"junk after the last spring", first(196) + " .5 \r\n",
       "line 197: \".5\" after the last item"},
      {"junk on the last line", first(195) + " 3 x\r\n", "line 196: \"x\" after the last item"},
      {"padding of NUL bytes", first(196) + std::string(145, '\0'), "line 197: \"???"},
      {"CR-only line ends", " 0  0 \r 1 \r 1 \r 0  0 \r 0  0 \r 1x \r",
       "line 6: \"1x\" is not a number"},
      {"LF-only line ends", " 0  0 \n 1 \n 1 \n 0  0 \n 0  0 \n 1x \n",
       "line 6: \"1x\" is not a number"},
      // The mark counts only at the start, and moves no line.
      {"byte-order mark, then a bad line", "\xEF\xBB\xBF" + with_line(5, " 1x "),
       "line 6: \"1x\" is not a number"},
      {"byte-order mark inside", with_line(1, "\xEF\xBB\xBF 1 "), "line 2: \"\xEF\xBB\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BeamModel model = RichModel();
    model.Bstiff(1) = 7;  // differs from the file
    const BeamModel before = model;
    std::string error;
    EXPECT_FALSE(ReadSetupText(c.content, "bad.gdo", model, error));
    EXPECT_NE(error.find("bad.gdo"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_TRUE(model.SameSetup(before));
  }
}

// The reader speaks the program's language: the place, the fault and the item.
TEST(SetupFile, MessagesInJapanese) {
  // The last argument 0 selects Japanese; the calls without it expect English.
  BeamModel model;
  std::string error;
  EXPECT_FALSE(ReadSetupText(" 0  0 \r\n 1 \r\n 1 \r\n 0  0 \r\n 0  0 \r\n 1x \r\n", "bad.gdo",
                             model, error, 0));
  EXPECT_EQ(error, "bad.gdo，6 行目：「1x」は数値ではありません（曲げ剛性の比）");
  EXPECT_FALSE(ReadSetupText(" 0 ", "short.gdo", model, error, 0));
  EXPECT_EQ(error, "short.gdo，1 行目：たわみ角の拘束コードがあるべき所でファイルが終わっています");
}

TEST(SetupFile, MissingFileOrDirectoryIsAnError) {
  TempDir dir;
  BeamModel model;
  std::string error;
  EXPECT_FALSE(ReadSetupFile(dir / "none.gdo", model, error));
  EXPECT_NE(error.find("none.gdo"), std::string::npos);
  EXPECT_FALSE(ReadSetupFile(dir.path(), model, error));
  EXPECT_NE(error.find("directory"), std::string::npos);
}

// A reset model needs at least 5 bytes for each of its 196 lines, so the save is sure to hit the
// 100-byte limit partway through. The limit lasts only for the inner block.
TEST(SetupFile, FailedSaveKeepsThePreviousFile) {
  TempDir dir;
  const auto path = dir / "Girdo.gdo";
  WriteSetupFile(RichModel(), path);
  const std::string before = ReadBytes(path);
  {
    // The file cannot grow beyond 100 bytes (a full disk, also for root): the
    // save fails and the old file must survive whole.
    test::FileSizeLimit limit(100);
    EXPECT_THROW(WriteSetupFile(BeamModel(), path), RunTimeFailure);
  }
  EXPECT_EQ(ReadBytes(path), before);
  // The failed save must leave no partial or temporary file beside the old one either.
  EXPECT_EQ(test::DirectoryEntries(dir.path()), (std::vector<std::string>{"Girdo.gdo"}));
}

}  // namespace
}  // namespace girdo
