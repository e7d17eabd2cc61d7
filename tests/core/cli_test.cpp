// `girdo analyse` end to end: exit codes, files written, messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::TempDir;

struct Result {
  int code;
  std::string output;  // stdout and stderr together
};

Result Girdo(const std::string& args) {
  const std::string cmd = std::string("'") + GIRDO_BIN + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

const std::filesystem::path kExamples = GIRDO_EXAMPLES;

TEST(AnalyseCommand, AnalysesAnExampleIntoANewDirectory) {
  TempDir dir;
  const auto out = dir.path() / "a" / "b";
  const Result r = Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " + Quote(out));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(std::filesystem::exists(out / "Girdo.dat"));
  EXPECT_EQ(test::ReadBytes(out / "Girdo.gdo"), test::ReadBytes(kExamples / "two_span.gdo"));
}

TEST(AnalyseCommand, ExitCodesAndMessages) {
  TempDir dir;
  BeamModel unsupported;
  unsupported.Dload(3) = 1;
  WriteSetupFile(unsupported, dir / "free.gdo");
  BeamModel unsolvable;
  unsolvable.Bcond(1) = 1;
  unsolvable.Bcond(65) = 1;
  unsolvable.Hinge(1) = 1;
  WriteSetupFile(unsolvable, dir / "hinge1.gdo");
  test::WriteBytes(dir / "bad.gdo", " 0  0 \r\n 1 \r\n x \r\n");

  const auto out = dir.path() / "out";
  const std::string o = " --out " + Quote(out);
  const struct {
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {"analyse " + Quote(dir / "free.gdo") + o, 3, "no support"},
      {"analyse " + Quote(dir / "hinge1.gdo") + o, 1, "Cannot Solve!  Need to check Geometrical BC's!"},
      {"analyse " + Quote(dir / "hinge1.gdo") + o + " --lang ja", 1, "解析不可能！"},
      {"analyse " + Quote(dir / "bad.gdo") + o, 2, "bad.gdo, line 3: \"x\" is not a number"},
      {"analyse " + Quote(dir / "missing.gdo") + o, 2, "missing.gdo: cannot open"},
      {"analyse", 2, "no setup file given"},
      {"analyse a.gdo --lang fr", 2, "--lang takes en or ja"},
      {"analyse a.gdo --moment-sign 2", 2, "--moment-sign takes 1 or -1"},
      {"analyse a.gdo --colour", 2, "unknown option --colour"},
      {"frobnicate", 2, "unknown command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(out / "Girdo.dat"));
    EXPECT_FALSE(std::filesystem::exists(out / "Girdo.gdo"));
  }
}

TEST(AnalyseCommand, FailedStageExitsOneAndStillSavesTheSetup) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Girdo.dat");  // cannot be created as a file
  const Result r = Girdo("analyse " + Quote(kExamples / "cantilever.gdo") + " --out " + Quote(dir.path()));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("Cannot Solve!"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Girdo.dat"), std::string::npos) << r.output;
  EXPECT_EQ(test::ReadBytes(dir / "Girdo.gdo"), test::ReadBytes(kExamples / "cantilever.gdo"));
}

TEST(AnalyseCommand, HelpAndVersion) {
  const Result version = Girdo("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output, "girdo 2.01.0003\n");
  for (const char* args : {"--help", "analyse --help"}) {
    const Result help = Girdo(args);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("girdo analyse SETUP.gdo [--out DIR]"), std::string::npos);
  }
  // Text that the standard output cannot take is no success.
  for (const char* args : {"--version", "--help", "analyse --help"}) {
    SCOPED_TRACE(args);
    const std::string cmd = std::string("'") + GIRDO_BIN + "' " + args + " 2>&1 >/dev/full";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256];
    std::string err;
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(err.find("cannot write to the standard output: No space left on device"),
              std::string::npos)
        << err;
  }
}

}  // namespace
}  // namespace girdo
