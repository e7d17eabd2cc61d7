// `girdo analyse` and `girdo influence` end to end: exit codes, files
// written, messages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "beams.h"
#include "model/output_files.h"
#include "platform/number_text.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::TempDir;

using Result = test::ShellResult;
using test::Quote;

// Runs the built program through the shell and hands back its exit code and output. `args` is
// appended as it stands, so the shell splits and expands it: paths must go through Quote, while
// options can be written plainly. The tests look for tables and for error messages in the same
// `output`, so an expected "" means silence on both streams.
Result Girdo(const std::string& args) {
  return test::RunShell(std::string("'") + GIRDO_BIN + "' " + args);
}

// GIRDO_EXAMPLES and GIRDO_BIN are macros that the build has to define as string literals. Held as
// a path, so tests can append a file name with `/` and pass the result to Quote.
const std::filesystem::path kExamples = GIRDO_EXAMPLES;
// The example setups, by name without .gdo.
const char* const kExampleNames[] = {"simply_supported", "cantilever", "two_span",
                                     "propped_hinge_spring"};

TEST(AnalyseCommand, AnalysesAnExampleIntoANewDirectory) {
  TempDir dir;
  // Neither `a` nor `b` exists yet, so the run has to create the folders of --out at more than one
  // level.
  const auto out = dir.path() / "a" / "b";
  const Result r = Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " + Quote(out));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(std::filesystem::exists(out / "Girdo.dat"));
  // Compared byte for byte: the setup is copied beside the results with its line ends and spacing
  // intact, not written anew from the parsed model.
  EXPECT_EQ(test::ReadBytes(out / "Girdo.gdo"), test::ReadBytes(kExamples / "two_span.gdo"));
}

// The rows of the table share one output folder, which works because each of them must leave it
// without results. The run on soft.gdo does leave a Girdo.gdo there, so it has to stay after the
// loop; moved before it, the checks for absent files would fail.
TEST(AnalyseCommand, ExitCodesAndMessages) {
  TempDir dir;
  WriteSetupFile(test::Unsupported(), dir / "free.gdo");
  WriteSetupFile(test::HingeAtSupport(), dir / "hinge1.gdo");
  // The mechanism that the solver used to "solve" into deflections of 1E+14.
  WriteSetupFile(test::FoldingAtMidspan(), dir / "folding.gdo");
  WriteSetupFile(test::OneSpring(), dir / "spring.gdo");
  WriteSetupFile(test::ZeroRigidity(), dir / "soft.gdo");
  test::WriteBytes(dir / "bad.gdo", " 0  0 \r\n 1 \r\n x \r\n");

  const auto out = dir.path() / "out";
  const std::string o = " --out " + Quote(out);
  // The codes form a scheme: 3 for a beam without any support, 1 for a beam that cannot be solved,
  // 2 for a command line or a setup file that cannot be used. `says` may stand anywhere in the
  // output, so a row can give a whole message or just its telling part.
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
      {"analyse a.gdo --wait -1", 2, "--wait takes a number of seconds, 0 or more"},
      {"influence a.gdo --node 1 --quantity w --wait soon", 2,
       "--wait takes a number of seconds, 0 or more"},
      // Only a file written can meet another run's lock.
      {"influence " + Quote(kExamples / "two_span.gdo") + " --node 9 --quantity w --csv - --wait 5",
       2, "--wait goes with a file to write: --csv or --svg FILE\n"},
      {"frobnicate", 2, "unknown command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The test creates no a.gdo, so the rows that name it expect a mistaken option to be reported
    // whether or not the setup can be read. Their exit code would be 2 for an unreadable file too;
    // it is the text that tells the two apart.
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // The folder is looked at after each row and not once at the end, so that a failure is
    // reported under the command line that wrote the file.
    EXPECT_FALSE(std::filesystem::exists(out / "Girdo.dat"));
    EXPECT_FALSE(std::filesystem::exists(out / "Girdo.gdo"));
  }

  // A value that fails: exit 1, the cause on stderr; the results file as far as
  // it got and the setup are written.
  const Result r = Girdo("analyse " + Quote(dir / "soft.gdo") + o);
  EXPECT_EQ(r.code, 1);
  // The whole output is compared here, not a part of it: one failing value has to give exactly one
  // line, without a usage text or a second message after it.
  EXPECT_EQ(r.output,
            "girdo: Cannot go on: element 7 has the rigidity EI/EIo = 0; it must be above 0.\n");
  EXPECT_TRUE(std::filesystem::exists(out / "Girdo.gdo"));
}

// A file that cannot be written: exit 1 and the file with the system's
// reason on stderr; every other file is written.
TEST(AnalyseCommand, UnwritableFileExitsOneAndNamesIt) {
  TempDir dir;
  // A directory in the way makes the write fail even for a user with full rights. Taking away
  // write permission would not: root passes permission checks, and the test would then fail
  // wherever it runs as root.
  std::filesystem::create_directories(dir / "Girdo.dat");  // cannot be created as a file
  const Result r =
      Girdo("analyse " + Quote(kExamples / "cantilever.gdo") + " --out " + Quote(dir.path()));
  EXPECT_EQ(r.code, 1) << r.output;
  // Equality shows that the failure is reported once and that no other file is named, which fits
  // the checks below that the remaining files were written.
  EXPECT_EQ(r.output, "girdo: Not written: Girdo.dat (Is a directory).\n");
  EXPECT_EQ(test::ReadBytes(dir / "Girdo.gdo"), test::ReadBytes(kExamples / "cantilever.gdo"));
  for (const char* name : {"Girdo-r.tex", "Girdo-d.tex", "Girdo-s.tex", "Girdo-m.tex"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  }
}

TEST(AnalyseCommand, HelpAndVersion) {
  const Result version = Girdo("--version");
  EXPECT_EQ(version.code, 0);
  // The full version text is pinned, so a change of the program's version needs a change here as
  // well.
  EXPECT_EQ(version.output, "girdo 2.01.0003\n");
  // The general help and the help of a command must both hold that command's usage line; the
  // second loop asks the same of `influence`.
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
    // The order of the redirections matters. `2>&1` first points stderr at the pipe, then
    // `>/dev/full` moves stdout alone to a device that refuses each write with "no space left".
    // The other way round, both streams would go to /dev/full and there would be no message to
    // read.
    const std::string cmd = std::string("'") + GIRDO_BIN + "' " + args + " 2>&1 >/dev/full";
    FILE* p = popen(cmd.c_str(), "r");
    char buf[256];
    std::string err;
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
    // Closed after the loop has read to the end of the pipe: pclose waits for the child, and a
    // child still writing into a full pipe would not finish.
    const int status = pclose(p);
    // A process ended by a signal has no exit code. It is turned into -1 here, so a crash cannot
    // be mistaken for the expected 1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(err.find("cannot write to the standard output: No space left on device"),
              std::string::npos)
        << err;
  }
}

// The 33 values of a CSV written by `girdo influence`, after its header.
std::vector<double> CsvValues(const std::string& csv, std::string* header = nullptr) {
  // Checks the shape of the CSV while reading it: rows end in CR LF, nodes count up from 1 without
  // gaps, and x/L is the node less 1. It returns a value, and the ASSERT macros of GoogleTest work
  // just in void functions, so a bad row is recorded with EXPECT and reading goes on. Callers
  // check the number of values themselves.
  std::istringstream in(csv);
  std::string line;
  std::vector<double> values;
  std::getline(in, line);
  // getline takes off the '\n' and leaves the '\r', so a caller that compares the header has to
  // expect a '\r' at its end.
  if (header) *header = line;
  int expected_node = 1;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.back(), '\r');
    const auto first = line.find(',');
    const auto second = line.find(',', first + 1);
    EXPECT_EQ(std::stoi(line.substr(0, first)), expected_node);
    // x/L counts element lengths and is a whole number at a node, so stoi is enough: node 17
    // stands at 16, node 33 at 32.
    EXPECT_EQ(std::stoi(line.substr(first + 1, second - first - 1)), expected_node - 1);
    // The text after the second comma still ends in '\r'; stod stops at the first character that
    // is not part of the number.
    values.push_back(std::stod(line.substr(second + 1)));
    ++expected_node;
  }
  return values;
}

// Every example: the text table, the CSV and the SVG of a moment and of a
// reaction at a support, for a node with and a node without a support.
TEST(InfluenceCommand, EveryExampleAsTextCsvAndSvg) {
  TempDir dir;
  // The folder itself is listed, so an example added later is tested without a change here. The
  // filter keeps out other kinds of file, such as the project load_cases.girdo. Each setup must
  // suit the requests below: one whose node 1 has no support that takes a force would be refused
  // with exit code 2.
  for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
    if (entry.path().extension() != ".gdo") continue;
    SCOPED_TRACE(entry.path().filename().string());
    for (const char* request : {"--node 17 --quantity moment", "--node 1 --quantity reaction-force",
                                "--node 9 --quantity w", "--node 33 --quantity shear-left"}) {
      SCOPED_TRACE(request);
      const std::string base = "influence " + Quote(entry.path()) + " " + request;
      const Result text = Girdo(base);
      // EXPECT lets the remaining requests and examples run after one fails. The line count below
      // comes to 38, which also rules out stray messages, as these would add lines to the output.
      EXPECT_EQ(text.code, 0) << text.output;
      // A title, a hint, the column heads, 33 rows and the two peaks.
      EXPECT_EQ(std::count(text.output.begin(), text.output.end(), '\n'), 3 + 33 + 2);
      EXPECT_NE(text.output.find("# max "), std::string::npos) << text.output;

      const Result files =
          Girdo(base + " --csv " + Quote(dir / "line.csv") + " --svg " + Quote(dir / "line.svg"));
      EXPECT_EQ(files.code, 0) << files.output;
      // With --csv and --svg both naming files the table is no longer printed. The two names are
      // used again for each request, so later rounds also write over files that exist.
      EXPECT_EQ(files.output, "");
      EXPECT_EQ(CsvValues(test::ReadBytes(dir / "line.csv")).size(), 33u);
      const std::string svg = test::ReadBytes(dir / "line.svg");
      // rfind with position 0 can match at the very start alone, so it works as a "begins with"
      // test; the same form is used throughout these tests.
      EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 6880 2400\"", 0),
                0u);
      EXPECT_NE(svg.find("<path"), std::string::npos);
      // The largest value labelled (a line that is the same everywhere says so).
      EXPECT_TRUE(svg.find(">max ") != std::string::npos ||
                  svg.find(" everywhere<") != std::string::npos);
    }
  }
}

// For a span of 32 the moment at the middle under a unit force at distance a is a/2 up to the
// middle and (32 - a)/2 beyond it. A force at a = 4 gives 2, one at a = 20 gives 6, and the peak
// at a = 16 is 8.
TEST(InfluenceCommand, SimplySupportedMidspanMomentAgainstTheory) {
  TempDir dir;
  const Result r = Girdo("influence " + Quote(kExamples / "simply_supported.gdo") +
                         " --node 17 --quantity moment --csv -");
  ASSERT_EQ(r.code, 0) << r.output;
  std::string header;
  // `--csv -` sends the CSV to the standard output, so the captured output is the CSV itself and a
  // message mixed into it would upset the row checks.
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
  // The columns are node, x/L and value, so this is the row of the peak: node 17, at 16, with the
  // value 8. The spaces are part of what is checked.
  EXPECT_NE(text.output.find("    17    16  8\n"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("# max 8 at x/L = 16\n"), std::string::npos) << text.output;
}

TEST(InfluenceCommand, ExitCodesAndMessages) {
  TempDir dir;
  // The loads of these models do not count for an influence line.
  WriteSetupFile(test::Unsupported(), dir / "free.gdo");
  // This model folds at midspan, so it has no influence line at any node: the answer is the same
  // diagnosis that `analyse` gives, now behind the prefix "girdo influence: ".
  WriteSetupFile(test::FoldingAtMidspan(), dir / "folding.gdo");
  WriteSetupFile(test::ZeroRigidity(), dir / "soft.gdo");
  const std::string simple = Quote(kExamples / "simply_supported.gdo");
  // Exit code 2 covers more than a mistyped option: a request that the beam cannot answer, such as
  // a reaction at the unsupported node 17, gets it too. Nodes 0 and 34 lie just outside the valid
  // 1 to 33. Plain `shear` is refused, while `shear-left` is a quantity the command accepts.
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
  // Old content at the name shows that the SVG is replaced: the file has to begin with "<svg"
  // afterwards, without a trace of "old" in front.
  test::WriteBytes(dir / "line.svg", "old");
  const Result r = Girdo("influence " + Quote(kExamples / "two_span.gdo") +
                         " --node 17 --quantity reaction-force --csv " + Quote(dir / "line.csv") +
                         " --svg " + Quote(dir / "line.svg"));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("line.csv"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Is a directory"), std::string::npos) << r.output;
  EXPECT_EQ(test::ReadBytes(dir / "line.svg").rfind("<svg", 0), 0u);
  // DirectoryEntries also lists names that begin with a dot, so this equality shows that neither a
  // temporary file nor a lock stays behind in the folder, although one of the two writes failed.
  EXPECT_EQ(test::DirectoryEntries(dir.path()), (std::vector<std::string>{"line.csv", "line.svg"}));
}

// --summary and --json on every example: a table on stdout, a JSON file that
// parses, has its parts and balances; nothing of either where the run gives
// no results.
TEST(AnalyseCommand, SummaryAndJsonOnEveryExample) {
  TempDir dir;
  for (const char* example : kExampleNames) {
    SCOPED_TRACE(example);
    const auto setup = kExamples / (std::string(example) + ".gdo");
    const auto json_file = dir.path() / (std::string(example) + ".json");
    // The examples share one `out` folder but have a JSON file each, so a JSON file left by one
    // example cannot make the next one pass.
    const Result r = Girdo("analyse " + Quote(setup) + " --out " + Quote(dir / "out") +
                           " --summary --json " + Quote(json_file));
    // ASSERT rather than EXPECT, as parsing below would throw on a missing or empty file and hide
    // the program's own message.
    ASSERT_EQ(r.code, 0) << r.output;
    for (const char* part : {"Support reactions", "Peak values", "Deflection w/L",
                             "Bending moment M L/EIo", "Sum of reactions (upward)"}) {
      EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
    }
    const nlohmann::json j = nlohmann::json::parse(test::ReadBytes(json_file));
    ASSERT_EQ(j.at("nodes").size(), 33u);
    // The JSON arrays count from 0 and the beam from 1: nodes[0] is node 1, with no element on its
    // left, and nodes[32] is node 33, with none on its right. nodes[16] is node 17, whose
    // right-hand element has the number 17 as well.
    EXPECT_TRUE(j["nodes"][0]["left"].is_null());
    EXPECT_TRUE(j["nodes"][32]["right"].is_null());
    EXPECT_EQ(j["nodes"][16]["right"]["element"], 17);
    EXPECT_EQ(j.at("model").at("elements").size(), 32u);
    EXPECT_TRUE(j.at("units").is_null());
    for (const char* q : {"deflection", "shear", "moment"}) {
      for (const char* side : {"max", "min"}) {
        // at() throws where a key is missing, and GoogleTest reports that as a failure. On a const
        // json, [] makes no such promise for an absent key, so it suits keys whose presence is
        // already known.
        const auto& p = j.at("peaks").at(q).at(side);
        EXPECT_TRUE(p.at("value").is_number() && p.at("x").is_number()) << q << side;
        EXPECT_GE(p["x"].get<double>(), 0);
        EXPECT_LE(p["x"].get<double>(), 32);
      }
    }
    const auto& eq = j.at("equilibrium");
    // The loads and the reactions are compared here as well as through `difference`, so a wrong
    // difference that happens to be 0 would not hide an imbalance.
    EXPECT_NEAR(eq.at("loads").get<double>(), eq.at("reactions").get<double>(), 1e-9);
    EXPECT_NEAR(eq.at("difference").get<double>(), 0, 1e-9);
    EXPECT_FALSE(j.at("reactions").empty());
  }
}

// The two-span example: spans of 16 with EI 1 and 2, q = 1 throughout and a
// force of 10 in the middle of the first span. The three-moment equation
//   2 M_B (L1/I1 + L2/I2) = -(q L1³/4 + P a (L1² - a²)/L1)/I1 - (q L2³/4)/I2
// gives M_B = -2496/48 = -52, so R_A = (q L1²/2 + P a + M_B)/L1 = 9.75,
// R_C = (q L2²/2 + M_B)/L2 = 4.75 and R_B = 42 - R_A - R_C = 27.5.
TEST(AnalyseCommand, JsonReactionsOfTheTwoSpanExampleFollowTheThreeMomentEquation) {
  TempDir dir;
  const Result r = Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " +
                         Quote(dir.path()) + " --json -");
  // The parse below takes the entire output, so with `--json -` nothing but the JSON may be
  // printed: one extra line would make it throw.
  ASSERT_EQ(r.code, 0) << r.output;
  const nlohmann::json j = nlohmann::json::parse(r.output);
  const double L = 16, P = 10, a = 8, q = 1;
  // With the numbers put in: q L³/4 = 1024 and P a (L² - a²)/L = 960, over EI 1 that is 1984; the
  // second span adds 1024/2 = 512. The divisor is 2 (16 + 8) = 48, and -2496/48 = -52.
  const double mb =
      -((q * L * L * L / 4 + P * a * (L * L - a * a) / L) / 1 + (q * L * L * L / 4) / 2) /
      (2 * (L / 1 + L / 2));
  ASSERT_DOUBLE_EQ(mb, -52);
  const double ra = (q * L * L / 2 + P * a + mb) / L;
  const double rc = (q * L * L / 2 + mb) / L;
  // The total load is 2 · 16 + 10 = 42, so the middle support takes what the outer two leave: 42 -
  // 9.75 - 4.75 = 27.5.
  const double rb = 2 * q * L + P - ra - rc;
  const auto& reactions = j.at("reactions");
  ASSERT_EQ(reactions.size(), 3u);
  const std::pair<int, double> expected[] = {{1, ra}, {17, rb}, {33, rc}};
  // Compared by position, so the reactions have to be listed in the order of their nodes. The size
  // was asserted before, which keeps the index in range.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reactions[i].at("node"), expected[i].first);
    EXPECT_NEAR(reactions[i].at("force").get<double>(), expected[i].second, 1e-9);
    // Exactly 0, without a tolerance: a support that does not hold the rotation must show no
    // moment, not even a rounding residue.
    EXPECT_EQ(reactions[i].at("moment").get<double>(), 0);
  }
  // The support moment, on both sides of node 17, and the peak there.
  const auto& node17 = j.at("nodes")[16];
  EXPECT_NEAR(node17.at("left").at("moment").get<double>(), mb, 1e-9);
  EXPECT_NEAR(node17.at("right").at("moment").get<double>(), mb, 1e-9);
  // The moment over the middle support is negative, so it shows up as the minimum, at x = 16,
  // which is node 17.
  EXPECT_NEAR(j.at("peaks").at("moment").at("min").at("value").get<double>(), mb, 1e-9);
  EXPECT_EQ(j["peaks"]["moment"]["min"]["x"].get<double>(), 16);
  EXPECT_EQ(node17.at("w").get<double>(), 0);
  // Indexes from 0 again: nodes[8] is node 9, the middle of the first span, where the force of 10
  // acts. elements[20] is element 21, inside the second span with its rigidity of 2.
  EXPECT_EQ(j.at("model").at("nodes")[8].at("force").get<double>(), 10);
  EXPECT_EQ(j["model"]["elements"][20]["rigidity"].get<double>(), 2);
}

// A run writes the files of the table and no other (besides the folder's
// lock), and the usage text names each one with its role.
TEST(AnalyseCommand, WritesTheFilesOfTheTable) {
  TempDir dir;
  const Result r =
      Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " + Quote(dir / "out"));
  ASSERT_EQ(r.code, 0) << r.output;
  // The lock stays in the folder after the run, so it is expected beside the files of the table.
  // The list has to be sorted because it is compared with DirectoryEntries element by element.
  std::vector<std::string> expected = {".Girdo.lock"};
  // The names come from the same table that the program's library offers, so a file added to the
  // table is expected here at once; a file written without an entry makes the comparison fail.
  for (const OutputFileEntry& f : OutputFiles()) expected.push_back(f.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(test::DirectoryEntries(dir / "out"), expected);

  const Result help = Girdo("analyse --help");
  for (const OutputFileEntry& f : OutputFiles()) {
    SCOPED_TRACE(f.name);
    // The two spaces before the name and the one after it pick out the entry in the list of files,
    // and not a mention of the name within a sentence. The role has to follow on that same line.
    const std::size_t at = help.output.find(std::string("  ") + f.name + " ");
    ASSERT_NE(at, std::string::npos) << help.output;
    const std::size_t line_end = help.output.find('\n', at);
    EXPECT_NE(help.output.substr(at, line_end - at).find(f.role), std::string::npos);
  }
}

// Every option of every command is taken once: a second time ends with the
// usage message, exit 2 and nothing written; so does an option the command
// does not have.
TEST(CommandOptions, EachOptionOnceAndNoneUnknown) {
  TempDir dir;
  // Each base command is complete and ends in a space, so an option can be appended straight away.
  // The base for `influence` already holds --node and --quantity, so those two rows give the
  // option three times in all; the message stays the same.
  const std::string analyse = "analyse " + Quote(kExamples / "two_span.gdo") + " ";
  const std::string influence =
      "influence " + Quote(kExamples / "two_span.gdo") + " --node 9 --quantity moment ";
  const std::string project = "analyse " + Quote(kExamples / "load_cases.girdo") + " ";
  const std::string convert =
      "convert " + Quote(kExamples / "two_span.gdo") + " " + Quote(dir / "p.girdo") + " ";
  const std::string out = Quote(dir / "out");
  const std::string file = Quote(dir / "f");
  const struct {
    std::string command;
    std::string option;  // with its value
    const char* says;
  } cases[] = {
      {analyse, "--out " + out, "girdo analyse: --out given twice\n"},
      {analyse, "--lang ja", "girdo analyse: --lang given twice\n"},
      {analyse, "--moment-sign -1", "girdo analyse: --moment-sign given twice\n"},
      {analyse, "--summary", "girdo analyse: --summary given twice\n"},
      {analyse, "--json " + file, "girdo analyse: --json given twice\n"},
      {analyse, "--pdf " + file, "girdo analyse: --pdf given twice\n"},
      {analyse, "--svg " + file, "girdo analyse: --svg given twice\n"},
      {analyse, "--png " + file, "girdo analyse: --png given twice\n"},
      {analyse, "--png-width 300", "girdo analyse: --png-width given twice\n"},
      {analyse, "--csv " + file, "girdo analyse: --csv given twice\n"},
      {analyse, "--length 8", "girdo analyse: --length given twice\n"},
      {analyse, "--ei 2", "girdo analyse: --ei given twice\n"},
      {analyse, "--length-unit mm", "girdo analyse: --length-unit given twice\n"},
      {analyse, "--ei-unit N", "girdo analyse: --ei-unit given twice\n"},
      {analyse, "--wait 5", "girdo analyse: --wait given twice\n"},
      {influence, "--node 5", "girdo influence: --node given twice\n"},
      {influence, "--quantity w", "girdo influence: --quantity given twice\n"},
      {influence, "--csv " + file, "girdo influence: --csv given twice\n"},
      {influence, "--svg " + file, "girdo influence: --svg given twice\n"},
      {influence, "--lang en", "girdo influence: --lang given twice\n"},
      {influence, "--moment-sign 1", "girdo influence: --moment-sign given twice\n"},
      {influence, "--wait 0", "girdo influence: --wait given twice\n"},
      {project, "--case dead", "girdo analyse: --case given twice\n"},
      {project, "--combination a", "girdo analyse: --combination given twice\n"},
      {convert, "--force", "girdo convert: --force given twice\n"},
      {convert, "--lang en", "girdo convert: --lang given twice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // The option goes in twice together with its value. Both copies are equal, so the refusal must
    // rest on the repetition itself and not on values that contradict each other.
    const Result r = Girdo(c.command + c.option + " " + c.option);
    EXPECT_EQ(r.code, 2) << r.output;
    // The complaint has to be the very first text of the output; the usage text follows it.
    EXPECT_EQ(r.output.rfind(c.says, 0), 0u) << r.output;
    EXPECT_NE(r.output.find("usage: girdo"), std::string::npos);
  }
  for (const std::string& command : {analyse, influence}) {
    const Result r = Girdo(command + "--colour red");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(": unknown option --colour\n"), std::string::npos) << r.output;
  }
  // Looked at once after all the rows, which is enough because the rows share these names: a file
  // written by any of them would still be there.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  EXPECT_FALSE(std::filesystem::exists(dir / "f"));
  EXPECT_FALSE(std::filesystem::exists(dir / "p.girdo"));
}

TEST(AnalyseCommand, UnitsAddDimensionalValues) {
  TempDir dir;
  // 8 m and EIo 20000 kN·m²: L = 0.25 m, a force unit 320000 kN, a moment unit 80000 kN·m.
  const Result r =
      Girdo("analyse " + Quote(kExamples / "simply_supported.gdo") + " --out " + Quote(dir.path()) +
            " --length 8 --ei 20000 --json " + Quote(dir / "r.json") + " --summary");
  ASSERT_EQ(r.code, 0) << r.output;
  const nlohmann::json j = nlohmann::json::parse(test::ReadBytes(dir / "r.json"));
  EXPECT_EQ(j.at("units").at("force"), "kN");
  EXPECT_EQ(j["units"]["moment"], "kN·m");
  EXPECT_DOUBLE_EQ(j["units"]["element_length"].get<double>(), 0.25);
  // q = 1 is 20000/0.25³ = 1.28e6 kN/m over 8 m: reactions of 5.12e6 kN.
  EXPECT_NEAR(j["reactions"][0]["dimensional"]["force"].get<double>(), 5.12e6, 1e-3);
  // The moment at the middle is q L²/8 = 1.28e6 · 64/8 = 1.024e7 kN·m. The units lead to the same
  // figure: 32²/8 = 128 without dimensions, times the moment unit of 80000.
  EXPECT_NEAR(j["peaks"]["moment"]["max"]["dimensional"]["value"].get<double>(), 1.28e6 * 64 / 8,
              1e-3);
  // x/L = 16 times the element length of 0.25 m puts the peak at 4 m, the middle of the 8 m beam.
  EXPECT_DOUBLE_EQ(j["peaks"]["moment"]["max"]["dimensional"]["x"].get<double>(), 4);
  EXPECT_NE(r.output.find("Force [kN]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("5.12e+06"), std::string::npos) << r.output;

  // One mistake each: a length without its rigidity, a length of 0, a rigidity that is no number,
  // and a summary and JSON that would both go to the standard output. The folder holds the files
  // of the run above, so the exit code alone is checked.
  for (const char* args :
       {" --length 8", " --ei 1 --length 0", " --ei x --length 1", " --summary --json -"}) {
    SCOPED_TRACE(args);
    const Result bad = Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " +
                             Quote(dir.path()) + args);
    EXPECT_EQ(bad.code, 2) << bad.output;
  }
}

// An export named like one of the run's own files, or two exports named alike,
// are refused before anything is written: the usage, exit status 2. The names
// are compared as the files they reach (the folders resolved, links
// followed), not as text.
TEST(AnalyseCommand, OutputsThatNameOneFileAreRefused) {
  TempDir dir;
  std::filesystem::create_directory(dir / "elsewhere");
  std::filesystem::create_directory(dir / "out");
  // `out` has to exist before a link can lead into it, and before its entries can be listed below.
  // The link gives a second path to the same files whose text has nothing in common with the
  // first.
  std::filesystem::create_directory_symlink(dir / "out", dir / "link-to-out");
  const std::string analyse =
      "analyse " + Quote(kExamples / "two_span.gdo") + " --out " + Quote(dir / "out") + " ";
  const std::string influence =
      "influence " + Quote(kExamples / "two_span.gdo") + " --node 9 --quantity w ";
  const std::string o = dir.path().string();
  // Where two exports clash, the message shows the path of the second option it names, spelled as
  // it was given: `--pdf and --svg` shows the SVG's plain "/f", while `--csv and --svg` shows the
  // SVG's "/./f". The order of the two options in the message need not be that of the command
  // line.
  const struct {
    std::string args;
    std::string says;
  } cases[] = {
      {analyse + "--csv " + Quote(dir / "out" / "Girdo.dat"),
       "--csv " + o + "/out/Girdo.dat is the run's Girdo.dat\n"},
      {analyse + "--json " + Quote(dir.path() / "elsewhere" / ".." / "out" / "Girdo.gdo"),
       "is the run's Girdo.gdo\n"},
      {analyse + "--pdf " + Quote(dir / "link-to-out" / "Girdo-m.tex"),
       "is the run's Girdo-m.tex\n"},
      {analyse + "--csv " + Quote(dir / "out" / ".Girdo.lock"), "is the run's .Girdo.lock\n"},
      {analyse + "--svg " + Quote(dir / "f") + " --pdf " + Quote(dir.path() / "." / "f"),
       "--pdf and --svg name the same file " + o + "/f\n"},
      {analyse + "--png " + Quote(dir.path() / "elsewhere" / ".." / "f") + " --csv " +
           Quote(dir / "f"),
       "--png and --csv name the same file " + o + "/f\n"},
      {influence + "--csv " + Quote(dir / "f") + " --svg " + Quote(dir.path() / "." / "f"),
       "--csv and --svg name the same file " + o + "/./f\n"},
      {"moving-load " + Quote(kExamples / "two_span.gdo") + " --axles 1 --json " +
           Quote(dir / "f") + " --svg " + Quote(dir.path() / "elsewhere" / ".." / "f"),
       "--json and --svg name the same file " + o + "/elsewhere/../f\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    // Just the first line is searched, as the usage text after it names the same options. Without
    // a line end, npos + 1 wraps round to 0, the line is empty and the check below fails as it
    // should.
    const std::string first_line = r.output.substr(0, r.output.find('\n') + 1);
    EXPECT_NE(first_line.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: girdo"), std::string::npos);
    // Not even the lock may appear, so the names have to be compared before the run takes hold of
    // its folder.
    EXPECT_TRUE(test::DirectoryEntries(dir / "out").empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "f"));
  }
  // Files that are written into rather than replaced may be named twice: the
  // standard output (a pipe here) takes the JSON and then the CSV.
  const Result r = Girdo(analyse + "--json /proc/self/fd/1 --csv /proc/self/fd/1");
  EXPECT_EQ(r.code, 0) << r.output;
  // The output begins with the JSON, and the closing brace is followed at once by the CSV's
  // header: the second export neither replaces the first nor runs into it.
  EXPECT_EQ(r.output.rfind("{\n  \"program\": \"girdo\"", 0), 0u) << r.output;
  EXPECT_NE(r.output.find("}\nelement,node,x/L,"), std::string::npos);
}

// A file name with a line end or an escape sequence in it is shown quoted and
// escaped: every message stays one line, and nothing reaches the terminal raw.
TEST(AnalyseCommand, FileNamesWithControlCharactersAreQuotedInMessages) {
  TempDir dir;
  const std::string base = dir.path().string();
  // ESC followed by "[2J" is the terminal sequence that clears the screen. A hex escape in a C++
  // literal takes in all the hex digits that follow; here it ends at '[', which is not one.
  std::filesystem::create_directory(dir.path() / "folder\x1b[2J.gdo");
  // Expected spellings: a line end as \n, a tab as \t, a carriage return as \r, and ESC in octal
  // as \033. File names are put in double quotes as well, while an unknown option is escaped
  // without them. The carriage return in `--bad\roption` needs no shell quoting, as the shell does
  // not split words there.
  const struct {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"analyse " + Quote(dir.path() / "two\nlines.gdo"), 2,
       "girdo analyse: cannot read the setup file: \"" + base +
           "/two\\nlines.gdo\": cannot open the file (No such file or directory)\n"},
      {"analyse " + Quote(dir.path() / "folder\x1b[2J.gdo"), 2,
       "\"" + base + "/folder\\033[2J.gdo\": is a directory, not a file\n"},
      {"analyse " + Quote(kExamples / "two_span.gdo") + " --out " + Quote(dir / "out") +
           " --json " + Quote(dir.path() / "no\tdir" / "r.json"),
       1,
       "girdo analyse: JSON not written: cannot create \"" + base +
           "/no\\tdir/r.json\": No such file or directory\n"},
      {"analyse " + Quote(kExamples / "two_span.gdo") + " --bad\roption", 2,
       "girdo analyse: unknown option --bad\\roption\n"},
  };
  for (const auto& c : cases) {
    // Traced by the expected text, because `args` holds the raw control characters and would bring
    // them into the test log.
    SCOPED_TRACE(c.says);
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    const std::string first_line = r.output.substr(0, r.output.find('\n') + 1);
    // A raw line end in the message would cut first_line off in the middle of the file name, so
    // this check also shows that the message stays on one line.
    EXPECT_NE(first_line.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.output.find('\t'), std::string::npos);
    EXPECT_EQ(r.output.find('\r'), std::string::npos);
  }
}

// Units whose derived values overflow are refused before anything is done:
// the usage, exit status 2, nothing written. Units near the edge of the range
// give a summary and JSON of finite numbers only.
TEST(AnalyseCommand, UnitsOutOfRangeAreRefused) {
  TempDir dir;
  const std::string run = "analyse " + Quote(kExamples / "two_span.gdo") + " --out " +
                          Quote(dir / "out") + " --summary --json " + Quote(dir / "r.json");
  // The unit need not overflow itself to be refused: 1e300 over (8/32)² is 1.6e301, which a double
  // still holds. In the second row L² passes the range of a double, so that EIo/L² comes out as 0.
  const struct {
    const char* units;
    const char* says;
  } refused[] = {
      {" --length 1e308 --ei 1e308",
       "girdo analyse: --length 1e+308 and --ei 1e+308 give units out of range: lengths (L) "
       "would overflow\n"},
      {" --length 1e200 --ei 1",
       "--length 1e+200 and --ei 1 give units out of range: forces (EIo/L²) would be 0\n"},
      {" --length 8 --ei 1e300", "forces (EIo/L²) would overflow\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.units);
    const Result r = Girdo(run + c.units);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: girdo analyse"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
  }
  // Just as extreme to look at, yet in range: L is about 3.1e98 and L² about 1e197, so EIo/L² is
  // near 1e-97, a finite number that is not 0.
  const Result edge = Girdo(run + " --length 1e100 --ei 1e100");
  EXPECT_EQ(edge.code, 0) << edge.output;
  // A plain search for letters, so the labels of the summary must not contain "inf" or "nan"
  // either: a heading with the word "influence" would fail here.
  for (const char* bad : {"inf", "nan"}) EXPECT_EQ(edge.output.find(bad), std::string::npos);
  // Every dimensional value of the JSON is a number (a value that overflowed
  // would be null).
  int numbers = 0;
  // A std::function, because a lambda held in `auto` cannot call itself by name. `dimensional` is
  // handed down, so once the walk has entered such a part, each value below it is checked, however
  // deep it lies.
  std::function<void(const nlohmann::json&, bool)> walk = [&](const nlohmann::json& j,
                                                              bool dimensional) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it->is_structured()) {
        // An array's iterator has no key and key() throws for it, so the test for an object has to
        // come first.
        walk(*it, dimensional || (j.is_object() && it.key() == "dimensional"));
      } else if (dimensional) {
        EXPECT_TRUE(it->is_number()) << it.key();
        ++numbers;
      }
    }
  };
  walk(nlohmann::json::parse(test::ReadBytes(dir / "r.json")), false);
  // Guards against a walk that checks nothing: if the key "dimensional" were renamed, no value
  // would fail above, but the count would stay at 0.
  EXPECT_GT(numbers, 300);
}

// A simply supported beam under q = 1 whose element 16 is 1e-12 times as stiff
// as the rest: its results miss equilibrium. Every file is written, stderr
// and the summary say so and name the element, the JSON says "reliable":
// false with the figures, and the exit status is 4. Its summary and JSON come
// from the refined solution, which stands closer to equilibrium (beam theory:
// reactions of 16) than the results file's values.
TEST(AnalyseCommand, UnreliableResultsAreWrittenWithTheWarningAndExitFour) {
  TempDir dir;
  BeamModel m = test::SimplySupported(1.0);
  m.Bstiff(16) = 1e-12;
  WriteSetupFile(m, dir / "soft16.gdo");
  // The message is checked in two halves, as the percentage between them comes from the arithmetic
  // and is not fixed here.
  const std::string warning = "The results are not reliable: they are out of balance by ";
  const std::string cause = "(element 16 is 1e-12 times as stiff as element 15).";

  const Result r = Girdo("analyse " + Quote(dir / "soft16.gdo") + " --out " + Quote(dir / "out") +
                         " --summary --json " + Quote(dir / "r.json"));
  EXPECT_EQ(r.code, 4) << r.output;
  EXPECT_NE(r.output.find("girdo: " + warning), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("% of the loads " + cause + "\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the results file and the diagrams are not refined."), std::string::npos)
      << r.output;
  for (const OutputFileEntry& f : OutputFiles()) {
    EXPECT_TRUE(std::filesystem::exists(dir / "out" / f.name)) << f.name;
  }
  const nlohmann::json j = nlohmann::json::parse(test::ReadBytes(dir / "r.json"));
  const auto& check = j.at("reliability");
  // `reliable` is checked against its own figures and not for a fixed value: the JSON comes from
  // the refined solution, which may meet the limit. Both the equilibrium and the residual have to
  // be within it.
  EXPECT_EQ(j.at("reliable"), check.at("equilibrium").get<double>() <= check.at("limit") &&
                                  check.at("residual").get<double>() <= check.at("limit"));
  // 2 to the power -26, about 1.5e-8. A power of two is held exactly by a double, so equality can
  // be asked for after the trip through the JSON text.
  EXPECT_EQ(check.at("limit").get<double>(), std::ldexp(1.0, -26));
  EXPECT_TRUE(check.at("refined").get<bool>());
  const auto& eq = j.at("equilibrium");
  // The load is 1 on each of 32 elements, so 32 in all. The tolerance is the relative imbalance
  // that the JSON itself reports: the reactions may miss the loads by that much and no more.
  EXPECT_NEAR(eq.at("reactions").get<double>(), 32, 32 * check.at("equilibrium").get<double>());
  for (const auto& reaction : j.at("reactions")) {
    // A wide tolerance on purpose: half of 32 is the exact answer, and an ill-conditioned beam is
    // asked to come near it, not to reach it.
    EXPECT_NEAR(reaction.at("force").get<double>(), 16, 2);
  }
  // A cause is asked for just where the JSON calls its own results unreliable, which the
  // refinement can change.
  if (!j.at("reliable").get<bool>()) {
    EXPECT_EQ(check.at("cause"), "element 16 is 1e-12 times as stiff as element 15");
  }

  const Result ja =
      Girdo("analyse " + Quote(dir / "soft16.gdo") + " --out " + Quote(dir / "out") + " --lang ja");
  // Runs into the folder of the first run, so its files are written over. The exit code does not
  // depend on the language or on whether a summary was asked for.
  EXPECT_EQ(ja.code, 4) << ja.output;
  EXPECT_NE(ja.output.find("結果は信頼できません：荷重の"), std::string::npos) << ja.output;
  EXPECT_NE(ja.output.find("（要素16の剛性は要素15の1e-12倍です）．"), std::string::npos)
      << ja.output;

  // A file that cannot be written as well: that is the exit status.
  std::filesystem::remove(dir / "out" / "Girdo-r.tex");
  // The file from the earlier runs had to be removed first, as a directory cannot be created where
  // a file stands. An unwritable file then outranks the warning: the exit code is 1 and not 4,
  // though both messages appear.
  std::filesystem::create_directory(dir / "out" / "Girdo-r.tex");
  const Result both =
      Girdo("analyse " + Quote(dir / "soft16.gdo") + " --out " + Quote(dir / "out"));
  EXPECT_EQ(both.code, 1) << both.output;
  EXPECT_NE(both.output.find(warning), std::string::npos) << both.output;
  EXPECT_NE(both.output.find("Not written: Girdo-r.tex"), std::string::npos) << both.output;

  // The same beam as a project: its case says so on stderr, the JSON's
  // `reliable` is false, and the exit status is 4, for the whole project and
  // for its case's classic files.
  ASSERT_EQ(Girdo("convert " + Quote(dir / "soft16.gdo") + " " + Quote(dir / "soft16.girdo")).code,
            0);
  const Result project = Girdo("analyse " + Quote(dir / "soft16.girdo") + " --json -");
  EXPECT_EQ(project.code, 4) << project.output;
  EXPECT_NE(project.output.find(": " + warning), std::string::npos) << project.output;
  // Warning and JSON arrive in one text, so the JSON is cut out from the first '{' to the end.
  // That works as long as the warning comes first and holds no brace itself; text after the JSON
  // would make the parse throw.
  const std::string json_text = project.output.substr(project.output.find('{'));
  const nlohmann::json pj = nlohmann::json::parse(json_text);
  EXPECT_FALSE(pj.at("reliable").get<bool>());
  // The name that `convert` gave to the load case is read from the JSON, so the test does not
  // depend on its wording. It serves for the message, for the lookup and for --case.
  const std::string case_name = pj.at("cases").begin().key();
  EXPECT_NE(project.output.find("girdo analyse: load case " + case_name + ": " + warning),
            std::string::npos)
      << project.output;
  EXPECT_FALSE(pj.at("cases").at(case_name).at("reliable").get<bool>());
  const Result one_case = Girdo("analyse " + Quote(dir / "soft16.girdo") + " --case " +
                                Quote(case_name) + " --out " + Quote(dir / "out3"));
  EXPECT_EQ(one_case.code, 4) << one_case.output;
  EXPECT_NE(one_case.output.find(warning), std::string::npos) << one_case.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "out3" / "Girdo.dat"));
  // The counterpart to the project above: sound load cases give exit code 0 and `reliable` true,
  // so the flag is shown to go both ways.
  const Result fine_project =
      Girdo("analyse " + Quote(kExamples / "load_cases.girdo") + " --json -");
  ASSERT_EQ(fine_project.code, 0) << fine_project.output;
  EXPECT_TRUE(nlohmann::json::parse(fine_project.output).at("reliable").get<bool>());

  // A well-conditioned example says it is reliable.
  const Result fine = Girdo("analyse " + Quote(kExamples / "two_span.gdo") + " --out " +
                            Quote(dir / "out2") + " --json -");
  ASSERT_EQ(fine.code, 0) << fine.output;
  const nlohmann::json f = nlohmann::json::parse(fine.output);
  EXPECT_TRUE(f.at("reliable").get<bool>());
  // A sound result is not refined and has no cause: the key is there with the value null, so a
  // reader of the JSON finds the same keys in both situations.
  EXPECT_FALSE(f.at("reliability").at("refined").get<bool>());
  EXPECT_TRUE(f.at("reliability").at("cause").is_null());
}

TEST(AnalyseCommand, NoSummaryOrJsonWithoutResults) {
  TempDir dir;
  WriteSetupFile(test::HingeAtSupport(), dir / "hinge1.gdo");
  WriteSetupFile(test::ZeroRigidity(), dir / "soft.gdo");
  WriteSetupFile(test::Unsupported(), dir / "free.gdo");
  // The first element is spelled out as a std::pair to fix the type of the list; the others take
  // theirs from it. The beams stand for the ways to end without results: unsolvable, a value that
  // fails, and no support.
  for (const auto& [name, code] : {std::pair{"hinge1.gdo", 1}, {"soft.gdo", 1}, {"free.gdo", 3}}) {
    SCOPED_TRACE(name);
    const auto json_file = dir / "r.json";
    const Result r = Girdo("analyse " + Quote(dir / name) + " --out " + Quote(dir / "out") +
                           " --summary --json " + Quote(json_file));
    EXPECT_EQ(r.code, code) << r.output;
    EXPECT_EQ(r.output.find("Support reactions"), std::string::npos) << r.output;
    // The same name serves all three runs. As none of them may write it, a file found here comes
    // from the run just made or from one that has already failed.
    EXPECT_FALSE(std::filesystem::exists(json_file));
  }
  // A JSON file that cannot be written: exit 1, the reason named, the run's
  // files written all the same.
  std::filesystem::create_directories(dir / "taken.json");
  const Result r = Girdo("analyse " + Quote(kExamples / "cantilever.gdo") + " --out " +
                         Quote(dir / "out2") + " --json " + Quote(dir / "taken.json"));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("JSON not written"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "out2" / "Girdo.dat"));
}

}  // namespace
}  // namespace girdo

namespace girdo {
namespace {

// Two ways of splitting. For a space, runs of blanks count as one gap, as in a table set in
// columns. For other separators empty fields are kept: "a,,b" gives three words. An empty field at
// the very end is dropped, so "a,b," gives two.
std::vector<std::string> Words(const std::string& line, char separator) {
  std::vector<std::string> words;
  std::string word;
  std::istringstream in(line);
  if (separator == ' ') {
    while (in >> word) words.push_back(word);
  } else {
    while (std::getline(in, word, separator)) words.push_back(word);
  }
  return words;
}

double Number(const std::string& text) {
  const std::optional<double> v = StrictToDouble(text);
  EXPECT_TRUE(v.has_value()) << text;
  // NaN after a failed reading: the comparisons made with it later fail too, where a 0 could match
  // by chance.
  return v.value_or(NAN);
}

// The width of a PNG from its IHDR chunk.
std::uint32_t PngWidth(const std::string& bytes) {
  // A PNG has 8 bytes of signature, then the length and the name of the IHDR chunk with 4 bytes
  // each, so the width is in bytes 16 to 19, high byte first: 00 00 02 80 is 2 · 256 + 128 = 640.
  // The comparison starts at 1 to pass over the signature's first byte, which is no letter. Text
  // that is too short or no PNG gives 0.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return 0;
  std::uint32_t w = 0;
  // Without the cast a byte from 0x80 up would be negative where char is signed, and would fill
  // the upper bits of `w` with ones.
  for (int i = 16; i < 20; ++i) w = (w << 8) | static_cast<unsigned char>(bytes[i]);
  return w;
}

// Needs xmllint, pdfinfo and pdftotext on the machine. The exports are judged by these separate
// tools, and the CSV by Girdo.dat and by the loads in the setup.
TEST(AnalyseCommand, ExportsEveryFormatForEveryExample) {
  TempDir dir;
  for (const char* example : kExampleNames) {
    SCOPED_TRACE(example);
    const auto setup = kExamples / (std::string(example) + ".gdo");
    const auto out = dir.path() / example;
    const auto pdf = out / "page.pdf", svg = out / "page.svg", png = out / "page.png",
               csv = out / "results.csv";
    std::filesystem::create_directories(out);
    // Longer than the results will be: if the file were written into without being cut, the rest
    // of it would show up as extra lines and spoil the reading of the reactions below.
    test::WriteBytes(csv, std::string(100000, 'x'));  // replaced whole
    const Result r = Girdo("analyse " + Quote(setup) + " --out " + Quote(out) + " --pdf " +
                           Quote(pdf) + " --svg " + Quote(svg) + " --png " + Quote(png) +
                           " --png-width 640 --csv " + Quote(csv));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(out / "Girdo.dat"));

    // SVG: well-formed XML, the three curves and the beam as paths, texts as text.
    EXPECT_EQ(test::RunShell("xmllint --noout " + Quote(svg)).code, 0);
    const std::string svg_text = test::ReadBytes(svg);
    std::size_t paths = 0;
    for (std::size_t at = svg_text.find("<path"); at != std::string::npos;
         at = svg_text.find("<path", at + 1)) {
      ++paths;
    }
    // At least four, for three curves and the beam; supports and loads may add more.
    EXPECT_GE(paths, 4u);
    EXPECT_NE(svg_text.find(">Bending moment M L/EIo"), std::string::npos);

    // PDF: one page, its texts readable as text.
    const Result info = test::RunShell("pdfinfo " + Quote(pdf));
    EXPECT_TRUE(std::regex_search(info.output, std::regex("\nPages: +1\n"))) << info.output;
    const Result words = test::RunShell("pdftotext " + Quote(pdf) + " -");
    EXPECT_NE(words.output.find("Shear force"), std::string::npos) << words.output;

    EXPECT_EQ(PngWidth(test::ReadBytes(png)), 640u);

    // CSV: the numbers of Girdo.dat to its printed digits (its w' is dw/dx,
    // the CSV's θ is -dw/dx), then the reactions, which balance the loads.
    std::vector<std::vector<std::string>> dat_rows;
    {
      std::istringstream dat(test::ReadBytes(out / "Girdo.dat"));
      std::string line;
      bool in_results = false;
      // The rows of results have no mark of their own: whatever follows the "% Elmnt" heading and
      // is neither empty nor a % line counts as one. Numbers before that heading belong to other
      // parts of the file and are passed over.
      while (std::getline(dat, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("% Elmnt", 0) == 0) {
          in_results = true;
        } else if (in_results && !line.empty() && line[0] != '%') {
          dat_rows.push_back(Words(line, ' '));
        }
      }
    }
    // 32 elements with two ends each. The loop below runs over 64 rows of both files, so the sizes
    // are asserted before it starts.
    ASSERT_EQ(dat_rows.size(), 64u);
    const std::vector<std::string> lines = test::SplitCrLf(test::ReadBytes(csv));
    // A heading, 64 rows, an empty line, the heading of the reactions and at least one reaction
    // make 68.
    ASSERT_GE(lines.size(), 68u);
    // The largest size in each column sets the scale for its rounding residue. A moment that
    // should be 0 may come out as a tiny number, and a tolerance relative to that number alone
    // would be too strict.
    std::array<double, 4> column_max{};
    for (const auto& row : dat_rows) {
      for (std::size_t k = 0; k < 4; ++k) {
        column_max[k] = std::max(column_max[k], std::fabs(Number(row[k + 2])));
      }
    }
    for (std::size_t i = 0; i < 64; ++i) {
      const std::vector<std::string> c = Words(lines[i + 1], ',');
      const std::vector<std::string>& d = dat_rows[i];
      ASSERT_EQ(c.size(), 9u);
      ASSERT_EQ(d.size(), 6u);
      EXPECT_EQ(c[0], d[0]);
      EXPECT_EQ(c[1], d[1]);
      // The order follows the columns of Girdo.dat from the third on. c[2] is x/L and is left out,
      // and the rotation changes its sign to match dw/dx.
      const double csv_values[4] = {Number(c[3]), -Number(c[4]), Number(c[5]), Number(c[6])};
      for (std::size_t k = 0; k < 4; ++k) {
        // For a printed 128 that is also the largest in its column, the tolerance is 1.28e-4 from
        // the printed digits and 1.28e-7 from the residue; for a printed 0 just the second part is
        // left.
        const double printed = Number(d[k + 2]);
        // Seven significant digits of a single, or a rounding residue.
        EXPECT_NEAR(csv_values[k], printed, 1e-6 * std::fabs(printed) + 1e-9 * column_max[k])
            << "row " << i + 1 << " column " << k;
      }
    }
    EXPECT_EQ(lines[65], "");
    EXPECT_EQ(lines[66], "node,x/L,reaction S L^2/EIo,reaction M L/EIo");
    double reactions = 0;
    for (std::size_t i = 67; i < lines.size(); ++i) {
      const std::vector<std::string> c = Words(lines[i], ',');
      ASSERT_EQ(c.size(), 4u);
      // The third field is the force; the moment beside it does not enter the vertical balance.
      reactions += Number(c[2]);
    }
    BeamModel m;
    std::string error;
    // The loads are read from the setup through the library and not from any output of the run, so
    // the balance compares the CSV with something the export cannot have influenced.
    ASSERT_TRUE(ReadSetupFile(setup, m, error, 1));
    double loads = 0;
    // An element has the length 1 in these units, so a distributed load adds its own value to the
    // sum. The forces at the nodes come on top.
    for (int e = 1; e <= kElements; ++e) loads += m.Dload(e);
    for (int n = 1; n <= kNodes; ++n) loads += m.Cload(n, 0);
    EXPECT_NEAR(reactions, loads, 1e-9 * std::max(1.0, std::fabs(loads)));
  }
}

TEST(AnalyseCommand, ExportOptionsMistakesAndUnwritableFiles) {
  TempDir dir;
  const std::string setup = Quote(kExamples / "simply_supported.gdo");
  const std::string out = " --out " + Quote(dir / "out");
  const std::string png = " --png " + Quote(dir / "p.png");
  struct Case {
    std::string args;
    std::string message;
  };
  // The widths 50 and 20001 lie outside the allowed 100 to 10000 on either side. In the last row
  // the shell turns '' into an empty argument, so an empty name is treated like a missing one.
  const Case cases[] = {
      {png + " --png-width 50", "--png-width takes a whole number of pixels from 100 to 10000"},
      {png + " --png-width 20001", "--png-width takes a whole number"},
      {png + " --png-width 800.5", "--png-width takes a whole number"},
      {png + " --png-width wide", "--png-width takes a whole number"},
      {png + " --png-width", "--png-width takes a whole number"},
      {" --png-width 800", "--png-width goes with --png"},
      {" --pdf", "--pdf needs a file name"},
      {" --csv ''", "--csv needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Girdo("analyse " + setup + out + c.args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The rows share this name with the run after the loop, which does write p.png and so has to
    // come last.
    EXPECT_FALSE(std::filesystem::exists(dir / "p.png"));
  }

  // A PDF that cannot be written: said so, exit 1, the other files written.
  const Result r =
      Girdo("analyse " + setup + out + " --pdf " + Quote(dir / "no" / "such" / "p.pdf") + png +
            " --png-width 100 --svg " + Quote(dir / "p.svg"));
  // The folder no/such does not exist and is not created for an export, unlike the folder of
  // --out. The failure of the PDF does not stop the PNG and the SVG, but it does set the exit
  // code.
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("girdo analyse: PDF not written: "), std::string::npos) << r.output;
  // 100 is the smallest width allowed, so this also shows that the lower limit itself is accepted.
  EXPECT_EQ(PngWidth(test::ReadBytes(dir / "p.png")), 100u);
  EXPECT_TRUE(std::filesystem::exists(dir / "p.svg"));
}

}  // namespace
}  // namespace girdo
