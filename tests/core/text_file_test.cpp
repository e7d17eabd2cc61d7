// The text file writer: tab columns, line ends, and what a replaced file holds
// after a normal close and after a failure part-way.
#include <gtest/gtest.h>

#include "platform/run_time_failure.h"
#include "platform/text_file.h"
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

TEST(TextFileWriter, AtomicWriteReplacesOnlyWhenComplete) {
  TempDir dir;
  const auto path = dir / "a.txt";
  test::WriteBytes(path, "old\r\n");
  {
    TextFileWriter f(path, TextFileWriter::Mode::kAtomic);
    f.Text("half").EndLine();
    f.Abandon();  // a failure before the end: the old file stays
  }
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  TextFileWriter f(path, TextFileWriter::Mode::kAtomic);
  f.Text("new").EndLine();
  f.Close();
  EXPECT_EQ(ReadBytes(path), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TextFileWriter, CannotCreateIsARunTimeFailure) {
  TempDir dir;
  std::filesystem::create_directory(dir / "taken");
  EXPECT_THROW(TextFileWriter(dir / "taken"), RunTimeFailure);
  EXPECT_THROW(TextFileWriter(dir / "no" / "such.txt"), RunTimeFailure);
}

}  // namespace
}  // namespace girdo
