// The text file writer: tab columns, line ends, and what a replaced file holds
// after a normal close and after a failure part-way.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::TempDir;

TEST(TextFileWriter, TabsAndLineEnds) {
  TempDir dir;
  TextFileWriter f(dir / "t.txt");
  f.Text("% Node").Tab(7).Text("d").Tab(3).Text("x").EndLine();  // Tab(3) past column 3: next line
  f.Text("%").Integer(1).Tab(15).Number(1.0f).Tab(30).Number(-0.5f).EndLine();
  f.Text("open ");
  f.Text("line");  // an open line is written as it stands on close
  f.Close();
  EXPECT_EQ(ReadBytes(dir / "t.txt"),
            "% Noded\r\n  x\r\n% 1            1             -.5 \r\nopen line");
}

TEST(TextFileWriter, ReplacedFileHoldsOnlyTheNewContent) {
  TempDir dir;
  const auto path = dir / "r.txt";
  test::WriteBytes(path, std::string(5000, 'o'));
  TextFileWriter f(path);
  f.Text("new").EndLine();
  f.Close();
  EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(TextFileWriter, FailurePartWayLeavesTheCompleteLinesOnly) {
  TempDir dir;
  const auto path = dir / "f.txt";
  test::WriteBytes(path, std::string(5000, 'o'));
  {
    TextFileWriter f(path);
    f.Text("one").EndLine().Text("two").EndLine().Text("thr");
    f.Abandon();
  }
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n");
}

// A stored file (setup, settings) is all or nothing: abandoned part-way it
// leaves the old file; closed, it replaces it. No temporary file stays behind.
TEST(TextFileWriter, StoredFileReplacesOnlyWhenComplete) {
  TempDir dir;
  const auto path = dir / "a.txt";
  test::WriteBytes(path, "old\r\n");
  {
    TextFileWriter f(path, TextFileWriter::Mode::kStored);
    f.Text("half").EndLine();
    f.Abandon();
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  {
    TextFileWriter f(path, TextFileWriter::Mode::kStored);
    f.Text("half").EndLine();
  }  // destroyed unfinished
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  TextFileWriter f(path, TextFileWriter::Mode::kStored);
  f.Text("new").EndLine();
  f.Close();
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(test::DirectoryEntries(dir.path()), (std::vector<std::string>{"a.txt"}));
}

// A failure of the file itself (here the file size limit, which holds for root
// too, standing in for a full disk) keeps the old file whole in both modes, also
// when a result file is abandoned afterwards; the message names file and reason.
TEST(TextFileWriter, WriteFailureKeepsTheOldFile) {
  TempDir dir;
  const auto path = dir / "big.txt";
  const std::string old = "old content\r\n";
  for (const auto mode : {TextFileWriter::Mode::kResult, TextFileWriter::Mode::kStored}) {
    test::WriteBytes(path, old);
    std::string message;
    {
      test::FileSizeLimit limit(4096);
      TextFileWriter f(path, mode);
      try {
        for (int i = 0; i < 20000; ++i) f.Text("a line of some length").EndLine();
        f.Close();
      } catch (const RunTimeFailure& e) {
        message = e.what();
        f.Abandon();
      }
    }
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(test::DirectoryEntries(dir.path()), (std::vector<std::string>{"big.txt"}));
  }
}

TEST(TextFileWriter, CannotCreateIsARunTimeFailure) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken");
  EXPECT_THROW(TextFileWriter(dir / "taken"), RunTimeFailure);
  EXPECT_THROW(TextFileWriter(dir / "no" / "such.txt"), RunTimeFailure);
}

// Names in messages: as they are unless they hold a control character or a
// byte that is not UTF-8; then in double quotes, escaped as C escapes them
// (and as `ls --quoting-style=c` shows them).
TEST(QuotedName, ControlCharactersAreEscapedInQuotes) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"plain.gdo", "plain.gdo"},
      {"/tmp/二径間 \"x\" a\\b.gdo", "/tmp/二径間 \"x\" a\\b.gdo"},
      {"a\nb.gdo", "\"a\\nb.gdo\""},
      {"tab\there\r", "\"tab\\there\\r\""},
      {"\x1b[2Jclear", "\"\\033[2Jclear\""},
      {"del\x7f", "\"del\\177\""},
      {"c1\xc2\x9b", "\"c1\\302\\233\""},            // U+009B, a C1 control
      {"latin1\xe9t\xe9", "\"latin1\\351t\\351\""},  // not UTF-8
      {"cut\xe4\xba", "\"cut\\344\\272\""},          // a sequence cut short
      {"q\"uote\\\n", "\"q\\\"uote\\\\\\n\""},
      {std::string("nul\0in", 6), "\"nul\\000in\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(QuotedName(c.name), c.shown);
  }
  EXPECT_EQ(EscapedControls("a\nb"), "a\\nb");
  EXPECT_EQ(EscapedControls("plain \"x\""), "plain \"x\"");
}

}  // namespace
}  // namespace girdo
