// `girdo analyse` end to end: exit codes, files written, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::TempDir;

using Result = test::ShellResult;
using test::Quote;

Result Girdo(const std::string& args) {
  return test::RunShell(std::string("'") + GIRDO_BIN + "' " + args);
}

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
  BeamModel hinge1;
  hinge1.Bcond(1) = 1;
  hinge1.Bcond(65) = 1;
  hinge1.Hinge(1) = 1;
  WriteSetupFile(hinge1, dir / "hinge1.gdo");
  // The mechanism that the solver used to "solve" into deflections of 1E+14.
  BeamModel folding = hinge1;
  folding.Hinge(1) = 0;
  folding.Hinge(17) = 1;
  for (int e = 1; e <= kElements; ++e) folding.Dload(e) = 1;
  WriteSetupFile(folding, dir / "folding.gdo");
  BeamModel one_spring;
  one_spring.Spring(9) = 5;
  one_spring.Cload(20, 0) = 1;
  WriteSetupFile(one_spring, dir / "spring.gdo");
  BeamModel soft;
  soft.Bcond(1) = soft.Bcond(2) = soft.Bcond(65) = soft.Bcond(66) = 1;
  soft.Bstiff(7) = 0;
  soft.Dload(7) = 1;
  WriteSetupFile(soft, dir / "soft.gdo");
  test::WriteBytes(dir / "bad.gdo", " 0  0 \r\n 1 \r\n x \r\n");

  const auto out = dir.path() / "out";
  const std::string o = " --out " + Quote(out);
  const struct {
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {"analyse " + Quote(dir / "free.gdo") + o, 3,
       "girdo: The beam needs a support: hold a deflection or a rotation, or add a spring.\n"},
      {"analyse " + Quote(dir / "hinge1.gdo") + o, 1,
       "girdo: Cannot Solve!  Need to check Geometrical BC's!  The rotation at node 1 is free.\n"},
      {"analyse " + Quote(dir / "hinge1.gdo") + o + " --lang ja", 1,
       "解析不可能！　変位の境界条件が十分ではないのでは？　節点1のたわみ角を止めるものがありません"
       "．"},
      {"analyse " + Quote(dir / "folding.gdo") + o, 1,
       "Nodes 1 to 17 can turn about node 1 and nodes 17 to 33 can turn about node 33.\n"},
      {"analyse " + Quote(dir / "spring.gdo") + o, 1, "The whole beam can turn about node 9.\n"},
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

  // A value that fails: exit 1, the cause on stderr; the results file as far as
  // it got and the setup are written.
  const Result r = Girdo("analyse " + Quote(dir / "soft.gdo") + o);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.output,
            "girdo: Cannot go on: element 7 has the rigidity EI/EIo = 0; it must be above 0.\n");
  EXPECT_TRUE(std::filesystem::exists(out / "Girdo.gdo"));
}

// A file that cannot be written: exit 1 and the file with the system's
// reason on stderr; every other file is written.
TEST(AnalyseCommand, UnwritableFileExitsOneAndNamesIt) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Girdo.dat");  // cannot be created as a file
  const Result r =
      Girdo("analyse " + Quote(kExamples / "cantilever.gdo") + " --out " + Quote(dir.path()));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_EQ(r.output, "girdo: Not written: Girdo.dat (Is a directory).\n");
  EXPECT_EQ(test::ReadBytes(dir / "Girdo.gdo"), test::ReadBytes(kExamples / "cantilever.gdo"));
  for (const char* name : {"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  }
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
