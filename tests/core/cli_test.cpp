// `girdo analyse` and `girdo influence` end to end: exit codes, files
// written, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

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
  for (const char* args : {"--help", "influence --help"}) {
    const Result help = Girdo(args);
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("girdo influence SETUP.gdo --node N --quantity QUANTITY"),
              std::string::npos);
  }
  // Text that the standard output cannot take is no success.
  for (const char* args : {"--version", "--help", "analyse --help", "influence --help"}) {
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

// The 33 values of a CSV written by `girdo influence`, after its header.
std::vector<double> CsvValues(const std::string& csv, std::string* header = nullptr) {
  std::istringstream in(csv);
  std::string line;
  std::vector<double> values;
  std::getline(in, line);
  if (header) *header = line;
  int expected_node = 1;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.back(), '\r');
    const auto first = line.find(',');
    const auto second = line.find(',', first + 1);
    EXPECT_EQ(std::stoi(line.substr(0, first)), expected_node);
    EXPECT_EQ(std::stoi(line.substr(first + 1, second - first - 1)), expected_node - 1);
    values.push_back(std::stod(line.substr(second + 1)));
    ++expected_node;
  }
  return values;
}

// Every example: the text table, the CSV and the SVG of a moment and of a
// reaction at a support, for a node with and a node without a support.
TEST(InfluenceCommand, EveryExampleAsTextCsvAndSvg) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".gdo") continue;
    SCOPED_TRACE(entry.path().filename().string());
    for (const char* request : {"--node 17 --quantity moment", "--node 1 --quantity reaction-force",
                                "--node 9 --quantity w", "--node 33 --quantity shear-left"}) {
      SCOPED_TRACE(request);
      const std::string base = "influence " + Quote(entry.path()) + " " + request;
      const Result text = Girdo(base);
      EXPECT_EQ(text.code, 0) << text.output;
      // A title, a hint, the column heads, 33 rows and the two peaks.
      EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\n'), 3 + 33 + 2);
      EXPECT_NE(text.output.find("# max "), std::string::npos) << text.output;

      const Result files =
          Girdo(base + " --csv " + Quote(dir / "line.csv") + " --svg " + Quote(dir / "line.svg"));
      EXPECT_EQ(files.code, 0) << files.output;
      EXPECT_EQ(files.output, "");
      EXPECT_EQ(CsvValues(test::ReadBytes(dir / "line.csv")).size(), 33u);
      const std::string svg = test::ReadBytes(dir / "line.svg");
      EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 6880 2400\"", 0),
                0u);
      EXPECT_NE(svg.find("<path"), std::string::npos);
      // The largest value labelled (a line that is the same everywhere says so).
      EXPECT_TRUE(svg.find(">max ") != std::string::npos ||
                  svg.find(" everywhere<") != std::string::npos);
    }
  }
}

TEST(InfluenceCommand, SimplySupportedMidspanMomentAgainstTheory) {
  TempDir dir;
  const Result r = Girdo("influence " + Quote(kExamples / "simply_supported.gdo") +
                         " --node 17 --quantity moment --csv -");
  ASSERT_EQ(r.code, 0) << r.output;
  std::string header;
  const std::vector<double> v = CsvValues(r.output, &header);
  EXPECT_EQ(header, "node,x/L,M L/EIo\r");
  ASSERT_EQ(v.size(), 33u);
  for (int j = 1; j <= 33; ++j) {
    const double a = j - 1;
    EXPECT_NEAR(v[static_cast<std::size_t>(j - 1)], a <= 16 ? a / 2 : (32 - a) / 2, 1e-9) << j;
  }
  const Result text = Girdo("influence " + Quote(kExamples / "simply_supported.gdo") +
                            " --node 17 --quantity moment");
  EXPECT_NE(text.output.find("# Bending moment M L/EIo at node 17\n"), std::string::npos);
  EXPECT_NE(text.output.find("    17    16  8\n"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("# max 8 at x/L = 16\n"), std::string::npos) << text.output;
}

TEST(InfluenceCommand, ExitCodesAndMessages) {
  TempDir dir;
  BeamModel unsupported;
  WriteSetupFile(unsupported, dir / "free.gdo");
  BeamModel folding;
  folding.Bcond(1) = folding.Bcond(65) = 1;
  folding.Hinge(17) = 1;
  WriteSetupFile(folding, dir / "folding.gdo");
  BeamModel soft;
  soft.Bcond(1) = soft.Bcond(2) = soft.Bcond(65) = soft.Bcond(66) = 1;
  soft.Bstiff(7) = 0;
  WriteSetupFile(soft, dir / "soft.gdo");
  const std::string simple = Quote(kExamples / "simply_supported.gdo");
  const struct {
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {"influence " + Quote(dir / "free.gdo") + " --node 5 --quantity w", 3,
       "girdo influence: The beam needs a support: hold a deflection or a rotation, or add a "
       "spring.\n"},
      {"influence " + Quote(dir / "folding.gdo") + " --node 5 --quantity w", 1,
       "girdo influence: Cannot Solve!  Need to check Geometrical BC's!  Nodes 1 to 17 can turn "
       "about node 1 and nodes 17 to 33 can turn about node 33.\n"},
      {"influence " + Quote(dir / "soft.gdo") + " --node 5 --quantity moment", 1,
       "element 7 has the rigidity EI/EIo = 0; it must be above 0."},
      {"influence " + simple + " --node 17 --quantity reaction-force", 2,
       "girdo influence: Node 17 has no support that takes a force: hold its deflection or add a "
       "spring.\n"},
      {"influence " + simple + " --node 17 --quantity reaction-force --lang ja", 2,
       "節点 17 には力を受ける支点がありません。"},
      {"influence " + simple + " --node 1 --quantity reaction-moment", 2, "takes a moment"},
      {"influence " + simple + " --node 1 --quantity shear-left", 2,
       "Node 1 has no element on its left"},
      {"influence " + simple + " --node 34 --quantity w", 2, "There is no node 34"},
      {"influence " + simple + " --node 0 --quantity w", 2, "There is no node 0"},
      {"influence " + simple + " --node x --quantity w", 2, "--node takes a node number"},
      {"influence " + simple + " --node 5 --quantity shear", 2, "--quantity takes w, theta"},
      {"influence " + simple + " --quantity w", 2, "--node is needed"},
      {"influence " + simple + " --node 5", 2, "--quantity is needed"},
      {"influence --node 5 --quantity w", 2, "no setup file given"},
      {"influence " + Quote(dir / "missing.gdo") + " --node 5 --quantity w", 2,
       "missing.gdo: cannot open"},
      {"influence " + simple + " --node 5 --quantity w --svg -", 2, "--svg needs a file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A file that cannot be written: exit 1 with the file and the reason; the
// other file is written, and what stood at a name is replaced whole.
TEST(InfluenceCommand, UnwritableFileExitsOneAndTheOtherIsWritten) {
  TempDir dir;
  std::filesystem::create_directories(dir / "line.csv");
  test::WriteBytes(dir / "line.svg", "old");
  const Result r = Girdo("influence " + Quote(kExamples / "two_span.gdo") +
                         " --node 17 --quantity reaction-force --csv " + Quote(dir / "line.csv") +
                         " --svg " + Quote(dir / "line.svg"));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("line.csv"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Is a directory"), std::string::npos) << r.output;
  EXPECT_EQ(test::ReadBytes(dir / "line.svg").rfind("<svg", 0), 0u);
  EXPECT_EQ(test::DirectoryEntries(dir.path()),
            (std::vector<std::string>{".Girdo.lock", "line.csv", "line.svg"}));
}

}  // namespace
}  // namespace girdo
