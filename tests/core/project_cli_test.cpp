// `girdo analyse PROJECT.girdo` and `girdo convert` end to end: a setup file
// converted and its case's six files against the golden files, the JSON of
// envelopes against beam theory, bad project files and requests with their
// messages, exit codes and nothing written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "beams.h"
#include "model/output_files.h"
#include "model/project.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::TempDir;

test::ShellResult Girdo(const std::string& args) {
  return test::RunShell(std::string("'") + GIRDO_BIN + "' " + args);
}

const fs::path kExample = fs::path(GIRDO_EXAMPLES) / "load_cases.girdo";

// Every golden model converted to a project; its one case through --case in
// every variant gives the golden six files byte for byte.
TEST(ProjectCommand, ConvertedSetupsCaseGivesTheGoldenFiles) {
  const fs::path golden = fs::path(GIRDO_TEST_DATA) / "golden";
  int variants = 0;
  for (const auto& model : fs::directory_iterator(golden)) {
    if (!model.is_directory()) continue;
    TempDir dir;
    const fs::path project = dir / "p.girdo";
    const test::ShellResult c =
        Girdo("convert " + Quote(model.path() / "setup.gdo") + " " + Quote(project));
    ASSERT_EQ(c.code, 0) << c.output;
    for (const auto& variant : fs::directory_iterator(model.path())) {
      if (!variant.is_directory()) continue;
      const std::string v = variant.path().filename().string();
      SCOPED_TRACE(model.path().filename().string() + "/" + v);
      const fs::path out = dir.path() / v;
      const std::string lang = v.rfind("ja", 0) == 0 ? "ja" : "en";
      const std::string sign = v.find("sign-1") != std::string::npos ? "-1" : "1";
      const test::ShellResult r = Girdo("analyse " + Quote(project) + " --case loads --out " +
                                        Quote(out) + " --lang " + lang + " --moment-sign " + sign);
      ASSERT_EQ(r.code, 0) << r.output;
      for (const OutputFileEntry& f : OutputFiles()) {
        EXPECT_TRUE(test::ReadBytes(out / f.name) == test::ReadBytes(variant.path() / f.name))
            << f.name;
      }
      ++variants;
    }
  }
  EXPECT_GE(variants, 5);
}

// Two equal spans ℓ = 16, a permanent load G (q = 1, factor 1) and a
// variable load Q (q = 1, factor 1, favourable 0), every pattern: the
// support moment lies between -qℓ²/8 (G alone) and -2qℓ²/8 (Q on both
// spans); the largest sagging moment comes with Q on one span: the support
// moment -(2 + 1)qℓ²/16 = -48, the end reaction 2qℓ/2 - 48/ℓ = 13, the
// moment 13²/(2·2q) = 42.25 at x = 13/2 = 6.5 (and as much at 25.5: the
// first from node 1 counts).
TEST(ProjectCommand, TheJsonOfAnEnvelopeAgainstBeamTheory) {
  TempDir dir;
  Project p;
  SetStructure(p, test::TwoEqualSpans(0));
  LoadCase g, q;
  g.name = "G";
  q.name = "Q";
  q.kind = CaseKind::kVariable;
  for (int e = 1; e <= kElements; ++e) g.Dload(e) = q.Dload(e) = 1;
  p.cases = {g, q};
  p.combinations.push_back(
      {"C", Patterns::kAll, {{"G", {1.0, std::nullopt}}, {"Q", {1.0, std::nullopt}}}});
  ASSERT_FALSE(WriteProjectFile(p, dir / "two.girdo"));

  const test::ShellResult r = Girdo("analyse " + Quote(dir / "two.girdo") + " --json -");
  ASSERT_EQ(r.code, 0) << r.output;
  const nlohmann::json j = nlohmann::json::parse(r.output);
  EXPECT_EQ(j["spans"].size(), 2u);
  EXPECT_TRUE(j["cases"].contains("G") && j["cases"].contains("Q"));
  EXPECT_EQ(j["cases"]["G"]["kind"], "permanent");
  // A case as girdo analyse --json gives its setup file: G's middle reaction 5qℓ/4.
  EXPECT_NEAR(j["cases"]["G"]["reactions"][1]["force"].get<double>(), 20, 1e-9);

  const nlohmann::json& env = j["combinations"]["C"]["envelope"];
  ASSERT_EQ(env.size(), 33u);
  EXPECT_TRUE(env[0]["shear_left"].is_null());
  EXPECT_TRUE(env[32]["shear_right"].is_null());
  EXPECT_FALSE(env[1].contains("reaction_force")) << "node 2 has no support";
  EXPECT_FALSE(env[16].contains("reaction_moment")) << "node 17 holds no rotation";
  const nlohmann::json& middle = env[16];
  EXPECT_NEAR(middle["moment"]["max"].get<double>(), -32, 1e-9);
  EXPECT_NEAR(middle["moment"]["min"].get<double>(), -64, 1e-9);
  EXPECT_EQ(middle["moment"]["min_by"]["Q"]["spans"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(middle["moment"]["max_by"]["Q"]["spans"], nlohmann::json::array());
  EXPECT_EQ(middle["moment"]["max_by"]["G"]["factor"], 1.0);
  // The reaction at the end: 3qℓ/8 + Q on span 1 alone (7qℓ/16) at most,
  // 3qℓ/8 - qℓ/16 (Q on span 2 alone) at least.
  EXPECT_NEAR(env[0]["reaction_force"]["max"].get<double>(), 6 + 7, 1e-9);
  EXPECT_NEAR(env[0]["reaction_force"]["min"].get<double>(), 6 - 1, 1e-9);

  const nlohmann::json& peak = j["combinations"]["C"]["peaks"]["moment"]["max"];
  EXPECT_NEAR(peak["value"].get<double>(), 42.25, 1e-9);
  EXPECT_NEAR(peak["x"].get<double>(), 6.5, 1e-9);
  EXPECT_EQ(peak["by"]["Q"]["spans"], nlohmann::json::array({1}));
  EXPECT_NEAR(j["combinations"]["C"]["peaks"]["moment"]["min"]["value"].get<double>(), -64, 1e-9);
}

// Bad files and requests: exit 2 with the message, and nothing written.
TEST(ProjectCommand, RefusalsWriteNothing) {
  TempDir dir;
  nlohmann::ordered_json bad = nlohmann::ordered_json::parse(test::ReadBytes(kExample));
  bad["cases"][1]["forces"] = {{{"node", 34}, {"force", 1.0}}};
  test::WriteBytes(dir / "bad.girdo", bad.dump());
  const std::string outputs = " --json " + Quote(dir / "r.json") + " --csv " +
                              Quote(dir / "r.csv") + " --svg " + Quote(dir / "r.svg");
  const std::string ex = Quote(kExample);
  const struct {
    std::string args;
    int code;
    const char* says;
  } rows[] = {
      {"analyse " + Quote(dir / "bad.girdo") + outputs, 2,
       "bad.girdo: cases[1].forces[0].node: 34 is outside 1 to 33 (the nodes of the beam)\n"},
      {"analyse " + Quote(dir / "missing.girdo") + outputs, 2, "missing.girdo: cannot read it: "},
      {"analyse " + ex + " --case W --out " + Quote(dir / "o") + outputs, 2,
       "has no case called W (its cases: G, Q, S)\n"},
      {"analyse " + ex + " --case S --out " + Quote(dir / "o") + outputs, 2,
       "the case S has a settlement, which a setup file cannot hold, so it has no classic files; "
       "its results are in --json under cases.S\n"},
      {"analyse " + ex + " --combination ALS" + outputs, 2,
       "has no combination called ALS (its combinations: ULS, SLS)\n"},
      {"analyse " + ex + " --out " + Quote(dir / "o") + outputs, 2, "--out goes with --case"},
      // Printed results meet no lock: a wait for one is refused, not ignored.
      {"analyse " + ex + " --summary --wait 5", 2,
       "--wait goes with a file to write: --case NAME, or --json, --csv, --pdf, --svg or --png "
       "FILE\n"},
      {"analyse " + ex + " --json - --wait 0", 2, "--wait goes with a file to write"},
      {"analyse " + Quote(fs::path(GIRDO_EXAMPLES) / "two_span.gdo") + " --case loads --out " +
           Quote(dir / "o"),
       2, "--case goes with a project file (.girdo)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.args);
    const test::ShellResult r = Girdo(row.args);
    EXPECT_EQ(r.code, row.code) << r.output;
    EXPECT_NE(r.output.find(row.says), std::string::npos) << r.output;
    EXPECT_EQ(test::DirectoryEntries(dir.path()), (std::vector<std::string>{"bad.girdo"}));
  }
}

// A structure that cannot carry the loads: the exit codes of girdo analyse,
// the cause on stderr, nothing written.
TEST(ProjectCommand, StructuresWithoutResults) {
  TempDir dir;
  const struct {
    const char* name;
    BeamModel model;
    int code;
    const char* says;
  } rows[] = {
      {"free", test::Unsupported(), 3, "girdo: The beam needs a support"},
      {"folding", test::FoldingAtMidspan(), 1,
       "Nodes 1 to 17 can turn about node 1 and nodes 17 to 33 can turn about node 33.\n"},
      {"huge", test::SimplySupported(1e300), 1, "too large for the results. (load case loads)\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path file = dir / (std::string(row.name) + ".girdo").c_str();
    ASSERT_FALSE(WriteProjectFile(ProjectFromModel(row.model, "loads"), file));
    const test::ShellResult r =
        Girdo("analyse " + Quote(file) + " --json " + Quote(dir / "r.json"));
    EXPECT_EQ(r.code, row.code) << r.output;
    EXPECT_NE(r.output.find(row.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "r.json"));
  }
  // Factors so large that the envelope overflows.
  Project huge = ProjectFromModel(test::SimplySupported(1), "G");
  huge.combinations.push_back({"C", Patterns::kAll, {{"G", {1e306, std::nullopt}}}});
  ASSERT_FALSE(WriteProjectFile(huge, dir / "factor.girdo"));
  const test::ShellResult r =
      Girdo("analyse " + Quote(dir / "factor.girdo") + " --json " + Quote(dir / "r.json"));
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("too large for the results. (combination C)\n"), std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir / "r.json"));
}

// What the exports of a project show: the envelopes (CSV: every combination;
// the page: the first, or the one asked for), and a project without
// combinations its case.
TEST(ProjectCommand, ExportsShowTheEnvelopes) {
  TempDir dir;
  const test::ShellResult r = Girdo("analyse " + Quote(kExample) + " --csv " +
                                    Quote(dir / "all.csv") + " --svg " + Quote(dir / "uls.svg"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "");
  const std::string csv = test::ReadBytes(dir / "all.csv");
  EXPECT_EQ(csv.rfind(std::string("combination,node,x/L,w/L max,"), 0), 0u);
  std::size_t rows = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  EXPECT_EQ(rows, 1 + 2 * 33 + 1 + 1 + 2 * 3) << "two combinations, 33 nodes, 3 peaks each";
  EXPECT_NE(test::ReadBytes(dir / "uls.svg").find("Envelope of the combination ULS"),
            std::string::npos);
  const test::ShellResult sls =
      Girdo("analyse " + Quote(kExample) + " --combination SLS --svg " + Quote(dir / "sls.svg"));
  ASSERT_EQ(sls.code, 0) << sls.output;
  EXPECT_NE(test::ReadBytes(dir / "sls.svg").find("Envelope of the combination SLS"),
            std::string::npos);

  const test::ShellResult c = Girdo("convert " + Quote(fs::path(GIRDO_EXAMPLES) / "two_span.gdo") +
                                    " " + Quote(dir / "one.girdo"));
  ASSERT_EQ(c.code, 0) << c.output;
  const test::ShellResult one =
      Girdo("analyse " + Quote(dir / "one.girdo") + " --csv " + Quote(dir / "one.csv"));
  ASSERT_EQ(one.code, 0) << one.output;
  EXPECT_EQ(test::ReadBytes(dir / "one.csv").rfind("element,node,x/L,w/L,", 0), 0u)
      << "the results table of the one case";
}

TEST(ConvertCommand, RefusesWhatItCannotDoAndReplacesOnlyWithForce) {
  TempDir dir;
  const std::string setup = Quote(fs::path(GIRDO_EXAMPLES) / "two_span.gdo");
  test::WriteBytes(dir / "old.girdo", "old");
  const test::ShellResult kept = Girdo("convert " + setup + " " + Quote(dir / "old.girdo"));
  EXPECT_EQ(kept.code, 2);
  EXPECT_NE(kept.output.find("old.girdo exists: give --force to replace it"), std::string::npos);
  EXPECT_EQ(test::ReadBytes(dir / "old.girdo"), "old");
  const test::ShellResult forced =
      Girdo("convert " + setup + " " + Quote(dir / "old.girdo") + " --force");
  EXPECT_EQ(forced.code, 0) << forced.output;
  ProjectProblem problem;
  const std::optional<Project> p = ReadProjectFile(dir / "old.girdo", problem);
  ASSERT_TRUE(p) << problem.Text();
  EXPECT_EQ(p->name, "two_span");
  EXPECT_EQ(p->cases[0].name, "loads");

  const test::ShellResult name = Girdo("convert " + setup + " " + Quote(dir / "p.json"));
  EXPECT_EQ(name.code, 2);
  EXPECT_NE(name.output.find("must end in .girdo"), std::string::npos);
  WriteSetupFile(test::ZeroRigidity(), dir / "soft.gdo");
  const test::ShellResult soft =
      Girdo("convert " + Quote(dir / "soft.gdo") + " " + Quote(dir / "soft.girdo"));
  EXPECT_EQ(soft.code, 2);
  EXPECT_NE(soft.output.find("cannot be a project: structure.rigidity: element 7 has the ratio 0"),
            std::string::npos)
      << soft.output;
  EXPECT_FALSE(fs::exists(dir / "soft.girdo"));
}

}  // namespace
}  // namespace girdo
