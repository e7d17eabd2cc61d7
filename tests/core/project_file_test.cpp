// Project files: the example of examples/load_cases.girdo read as it means
// and written back unchanged, a setup file's model through a project and
// back, and a table of bad files with their messages.
#include "setup/project_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "beams.h"
#include "model/project.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using nlohmann::ordered_json;

// Passes project files through the reader and the writer, and holds both to exact values and exact
// messages. The good cases go from text to a Project and back to text; the bad ones take a fresh
// copy of the example, damage one thing and expect no project and one message. The expected node
// numbers, list positions and some spacing come from the example file, so a change there has to be
// followed here. A read returns an optional project and reports through the ProjectProblem passed
// in, while a write returns the problem itself, so an empty result means failure for one and
// success for the other.
const std::filesystem::path kExample = std::filesystem::path(GIRDO_EXAMPLES) / "load_cases.girdo";

// Reads the file again at each call, so a test can change the string it gets without affecting the
// next one.
std::string ExampleText() { return test::ReadBytes(kExample); }

TEST(ProjectFile, TheExampleMeansWhatItSays) {
  ProjectProblem problem;
  const std::optional<Project> p = ReadProjectFile(kExample, problem);
  ASSERT_TRUE(p) << problem.Text();
  const BeamModel& m = p->structure;
  // The loop goes over the whole beam, not just the nodes with a support, spring or hinge, so a
  // value stored at a wrong node fails as well as a missing one.
  for (int n = 1; n <= kNodes; ++n) {
    const bool w = n == 1 || n == 17 || n == 33;
    // Bcond has two entries a node, the deflection at 2n - 1 and the rotation at 2n: node 17 has
    // entries 33 and 34, and just the first is held.
    EXPECT_EQ(m.Bcond(2 * n - 1) != 0, w) << "deflection of node " << n;
    EXPECT_EQ(m.Bcond(2 * n) != 0, n == 33) << "rotation of node " << n;
    EXPECT_EQ(m.Spring(n), n == 25 ? 40.0 : 0.0) << "spring at node " << n;
    EXPECT_EQ(m.Hinge(n) != 0, n == 9) << "hinge at node " << n;
  }
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(m.Bstiff(e), e <= 16 ? 2.0 : 1.0) << e;

  ASSERT_EQ(p->cases.size(), 3u);
  const LoadCase& g = p->cases[0];
  EXPECT_EQ(g.name, "G");
  EXPECT_EQ(g.kind, CaseKind::kPermanent);
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(g.Dload(e), 1.0);
  for (int n = 1; n <= kNodes; ++n) {
    // The second index of Cload picks the kind of load: 0 is the force, 1 the moment.
    EXPECT_EQ(g.Cload(n, 0), n == 9 ? 2.0 : 0.0);
    EXPECT_EQ(g.Cload(n, 1), n == 20 ? 1.5 : 0.0);
  }
  EXPECT_EQ(p->cases[1].kind, CaseKind::kVariable);
  EXPECT_EQ(p->cases[1].Dload(32), 1.5);
  // Exact comparison works for 0.001 because the file and this literal are the same decimal, which
  // gives the same double as long as the reader does not rescale it.
  EXPECT_EQ(p->cases[2].settlements, (std::vector<Settlement>{{17, 0.001}}));

  ASSERT_EQ(p->combinations.size(), 2u);
  const Combination& uls = p->combinations[0];
  EXPECT_EQ(uls.patterns, Patterns::kAll);
  ASSERT_EQ(uls.terms.size(), 3u);
  // Terms are checked by position: they keep the order in which the combination's factors stand in
  // the file.
  EXPECT_EQ(uls.terms[0].name, "G");
  EXPECT_EQ(uls.terms[0].factor.unfavourable, 1.35);
  EXPECT_EQ(FavourableFactor(uls.terms[0].factor, CaseKind::kPermanent), 1.0);
  EXPECT_EQ(FavourableFactor(uls.terms[1].factor, CaseKind::kVariable), 0.0);
  const Combination& sls = p->combinations[1];
  EXPECT_EQ(sls.patterns, Patterns::kNone);
  // One number is both factors, for a variable case too.
  EXPECT_EQ(FavourableFactor(sls.terms[1].factor, CaseKind::kVariable), 1.0);
  EXPECT_TRUE(p->name.empty());
  EXPECT_FALSE(p->units);

  // Written back: the same JSON, and read again the same project.
  const std::string written = ProjectText(*p);
  // ordered_json compares objects with their key order, so the writer must also keep the order of
  // the example. Spacing does not count here, and 1 would equal 1.0.
  EXPECT_EQ(ordered_json::parse(written), ordered_json::parse(ExampleText())) << written;
  const std::optional<Project> again = ReadProjectText(written, problem);
  ASSERT_TRUE(again) << problem.Text();
  EXPECT_TRUE(SameProject(*again, *p));
  // This second round compares bytes, so the writer's own text must come out the same after being
  // read.
  EXPECT_EQ(ProjectText(*again), written);
}

// The defaults of the favourable factor, the name, the units, and a model of
// a setup file through a project, bit for bit.
TEST(ProjectFile, DefaultsUnitsAndTheClassicModel) {
  ordered_json j = ordered_json::parse(ExampleText());
  j["name"] = "Footbridge, span 2";
  j["units"] = {{"beam_length", 8.0}, {"ei", 20000.0}, {"length", "m"}, {"rigidity", "kN·m²"}};
  // The braces make a list of one number, [1.5], not the plain number 1.5. The difference matters:
  // a plain number serves as both factors, while the list leaves the favourable one to the default
  // of the case's kind.
  j["combinations"][0]["factors"]["Q"] = {1.5};
  j["combinations"][0]["factors"]["G"] = {1.35};
  ProjectProblem problem;
  const std::optional<Project> p = ReadProjectText(j.dump(), problem);
  ASSERT_TRUE(p) << problem.Text();
  EXPECT_EQ(p->name, "Footbridge, span 2");
  ASSERT_TRUE(p->units);
  EXPECT_EQ(p->units->beam_length, 8.0);
  EXPECT_EQ(p->units->ei_unit, "kN·m²");
  const Factor q = p->combinations[0].terms[1].factor, g = p->combinations[0].terms[0].factor;
  // With the favourable factor left out, a variable case gets 0 and a permanent case its
  // unfavourable factor: [1.5] for Q gives 0, [1.35] for G gives 1.35.
  EXPECT_EQ(FavourableFactor(q, CaseKind::kVariable), 0.0);
  EXPECT_EQ(FavourableFactor(g, CaseKind::kPermanent), 1.35);
  // Plain json sorts its keys, so their order is not compared here. That is needed because name
  // and units were added at the end of j, where the writer need not put them.
  EXPECT_EQ(nlohmann::json::parse(ProjectText(*p)), nlohmann::json::parse(j.dump()))
      << "[u] stays [u]";

  // The units as `girdo analyse --json` writes them are taken too.
  j["units"] = {{"beam_length", 8.0},
                {"element_length", 0.25},
                {"ei", 20000.0},
                {"length", "m"},
                {"force", "kN"},
                {"moment", "kN·m"},
                {"distributed_load", "kN/m"},
                {"spring", "kN/m"},
                {"rigidity", "kN·m²"}};
  // The additional entries agree with the length and the rigidity: 8.0 over 32 elements is 0.25,
  // and kN·m² divided by m² gives kN. A force unit that disagrees is refused in the table of bad
  // files.
  EXPECT_TRUE(ReadProjectText(j.dump(), problem)) << problem.Text();

  for (const char* name : {"two_span", "propped_hinge_spring", "cantilever"}) {
    BeamModel m;
    std::string error;
    ASSERT_TRUE(ReadSetupFile(std::string(GIRDO_EXAMPLES "/") + name + ".gdo", m, error)) << error;
    const Project p1 = ProjectFromModel(m, "loads");
    // The model goes through text, not just through a Project, so each number has to be written
    // with enough digits to be read back as the same double.
    const std::optional<Project> p2 = ReadProjectText(ProjectText(p1), problem);
    ASSERT_TRUE(p2) << name << ": " << problem.Text();
    // The single case made above has index 0; joined with the structure it must give the whole
    // setup again.
    EXPECT_TRUE(CaseModel(*p2, 0).SameSetup(m)) << name;
  }
}

// Bad files: each ends with its message, naming the key as a path.
TEST(ProjectFile, BadFilesAndTheirMessages) {
  struct Row {
    const char* what;
    // Gets a parsed copy of the example and spoils it in place; the rest stays valid, so the
    // message can come from this one change.
    std::function<void(ordered_json&)> edit;
    // Compared whole, with the path in front, so a change of wording in the reader needs the same
    // change here.
    const char* message;
  };
  const Row rows[] = {
      {"unknown key", [](ordered_json& j) { j["colour"] = "red"; },
       "colour: unknown key (known here: format, version, name, units, structure, cases, "
       "combinations)"},
      {"unknown key deeper", [](ordered_json& j) { j["cases"][0]["forces"][0]["size"] = 1; },
       "cases[0].forces[0].size: unknown key (known here: node, force)"},
      {"node outside the beam",
       [](ordered_json& j) {
         // The outer braces are the list and the next ones an object, since its pairs begin with a
         // text: one force at node 34, one beyond the last node.
         j["cases"][1]["forces"] = {{{"node", 34}, {"force", 1.0}}};
       },
       "cases[1].forces[0].node: 34 is outside 1 to 33 (the nodes of the beam)"},
      {"node 0", [](ordered_json& j) { j["structure"]["supports"][0]["node"] = 0; },
       "structure.supports[0].node: 0 is outside 1 to 33 (the nodes of the beam)"},
      {"node not whole", [](ordered_json& j) { j["structure"]["hinges"][0] = 9.0; },
       "structure.hinges[0]: must be a whole number, not 9.0"},
      {"settlement where the deflection is free",
       [](ordered_json& j) { j["cases"][2]["settlements"][0]["node"] = 9; },
       "cases[2].settlements[0].node: the deflection of node 9 is not held: a settlement needs a "
       "support that holds it"},
      {"settlement in a variable case",
       [](ordered_json& j) {
         // Node 17 has its deflection held, so the kind of the case is the one thing wrong with
         // this settlement.
         j["cases"][1]["settlements"] = {{{"node", 17}, {"w", 0.001}}};
       },
       "cases[1].settlements: a variable case takes no settlements: a settlement loads no span; "
       "put it in a permanent case (with the favourable factor 0 it counts only where it does "
       "harm)"},
      {"two cases with one name", [](ordered_json& j) { j["cases"][2]["name"] = "G"; },
       "cases[2].name: two cases are called G (cases[0] and cases[2])"},
      {"a combination names a missing case",
       [](ordered_json& j) { j["combinations"][1]["factors"]["W"] = 1.0; },
       "combinations[1].factors.W: there is no case called W"},
      {"two combinations with one name",
       [](ordered_json& j) { j["combinations"][1]["name"] = "ULS"; },
       "combinations[1].name: two combinations are called ULS (combinations[0] and "
       "combinations[1])"},
      {"a text for a number", [](ordered_json& j) { j["cases"][0]["distributed"][0]["q"] = "1.0"; },
       "cases[0].distributed[0].q: must be a number, not the text \"1.0\""},
      {"a number for a list", [](ordered_json& j) { j["structure"]["hinges"] = 9; },
       "structure.hinges: must be a list [...], not 9"},
      {"range out of order",
       [](ordered_json& j) {
         // Both numbers are valid elements, which leaves their order as the problem.
         j["structure"]["rigidity"][0]["elements"] = {16, 1};
       },
       "structure.rigidity[0].elements: the range 16 to 1 is out of order: the first element comes "
       "first"},
      {"range beyond the beam",
       [](ordered_json& j) {
         // 33 is a valid node but not an element, as 33 nodes bound 32 elements. The path ends in
         // [1] because the second number of the range is at fault.
         j["cases"][0]["distributed"][0]["elements"] = {1, 33};
       },
       "cases[0].distributed[0].elements[1]: 33 is outside 1 to 32 (the elements of the beam)"},
      {"range of one number",
       [](ordered_json& j) { j["cases"][0]["distributed"][0]["elements"] = {5}; },
       "cases[0].distributed[0].elements: must be [first, last], two element numbers, not a list"},
      {"rigidity not above 0", [](ordered_json& j) { j["structure"]["rigidity"][0]["ratio"] = 0; },
       "structure.rigidity[0].ratio: 0 is not allowed: it must be above 0"},
      {"spring below 0", [](ordered_json& j) { j["structure"]["springs"][0]["k"] = -40; },
       "structure.springs[0].k: -40 is not allowed: it must be above 0"},
      {"a support twice",
       [](ordered_json& j) {
         // The example has three supports, so the added one is supports[3]; the message also names
         // the earlier holder of node 17, supports[1].
         j["structure"]["supports"].push_back({{"node", 17}, {"hold", "both"}});
       },
       "structure.supports[3].node: node 17 has a support already (structure.supports[1])"},
      {"hold unknown", [](ordered_json& j) { j["structure"]["supports"][0]["hold"] = "pinned"; },
       "structure.supports[0].hold: \"pinned\" is not one of deflection, rotation, both"},
      {"kind unknown", [](ordered_json& j) { j["cases"][1]["kind"] = "live"; },
       "cases[1].kind: \"live\" is not one of permanent, variable"},
      {"patterns unknown", [](ordered_json& j) { j["combinations"][0]["patterns"] = "odd"; },
       "combinations[0].patterns: \"odd\" is not one of all, code, none"},
      {"a factor below 0",
       [](ordered_json& j) {
         // One bad number is enough: the favourable 0.0 is allowed, and the message quotes just
         // the -1.5.
         j["combinations"][0]["factors"]["Q"] = {-1.5, 0.0};
       },
       "combinations[0].factors.Q: the factor -1.5 is not allowed: a factor is a number of 0 or "
       "above"},
      {"a factor of three numbers",
       [](ordered_json& j) {
         j["combinations"][0]["factors"]["Q"] = {1.5, 0.0, 1.0};
       },
       "combinations[0].factors.Q: a factor is one number, [unfavourable] or [unfavourable, "
       "favourable], not a list"},
      {"a combination without cases",
       [](ordered_json& j) { j["combinations"][1]["factors"] = ordered_json::object(); },
       "combinations[1].factors: a combination needs at least one case with its factor"},
      {"no cases", [](ordered_json& j) { j["cases"] = ordered_json::array(); },
       "cases: a project needs at least one load case"},
      {"cases missing", [](ordered_json& j) { j.erase("cases"); }, "the key \"cases\" is missing"},
      {"another format", [](ordered_json& j) { j["format"] = "girdo-setup"; },
       "format: \"girdo-setup\" is not \"girdo-project\""},
      {"a newer version", [](ordered_json& j) { j["version"] = 2; },
       "version: version 2 is not read by this Girdo (it reads 1)"},
      {"vehicles", [](ordered_json& j) { j["vehicles"] = ordered_json::array(); },
       "vehicles: moving loads are not read by this version of Girdo"},
      {"units that disagree",
       [](ordered_json& j) {
         // No length or rigidity unit is given here, and the message still expects kN, so the
         // check also works with the units that stand in for absent ones.
         j["units"] = {{"beam_length", 8.0}, {"ei", 20000.0}, {"force", "N"}};
       },
       "units.force: \"N\" does not agree with the length and EIo units (they give \"kN\")"},
      {"a name that is not a text", [](ordered_json& j) { j["name"] = 12; },
       "name: must be a text \"...\", not 12"},
  };
  for (const Row& row : rows) {
    // Parsed anew for each row, so that one row's damage does not reach the next.
    ordered_json j = ordered_json::parse(ExampleText());
    row.edit(j);
    // A fresh problem for each row keeps a message left by an earlier row from satisfying the
    // comparison below.
    ProjectProblem problem;
    EXPECT_FALSE(ReadProjectText(j.dump(), problem)) << row.what;
    EXPECT_EQ(problem.Text(), row.message) << row.what;
  }

  // What only the text can say: a number too large for a double, a key given
  // twice, text that is not JSON.
  const struct {
    const char* what;
    // These faults are made by replacing text, because a parsed object holds one value for a key
    // and could not carry the second one.
    std::string from, to;
    const char* message;
  } texts[] = {
      {"not finite", "\"q\": 1.0", "\"q\": 1e400",
       "cases[0].distributed[0].q: is not a finite number (1e400 is too large)"},
      {"a key twice", "\"Q\": [1.5, 0.0]", "\"Q\": [1.5, 0.0], \"Q\": 1.0",
       "combinations[0].factors.Q: the key is given twice in one object"},
      {"a key twice, deeper", "{\"node\": 25, \"k\": 40.0}",
       "{\"node\": 25, \"k\": 40.0, \"node\": 26}",
       "structure.springs[0].node: the key is given twice in one object"},
  };
  for (const auto& t : texts) {
    std::string text = ExampleText();
    // Finds the first occurrence, so the paths in the messages depend on which list of the example
    // has this text first.
    const std::size_t at = text.find(t.from);
    // Stops the test if the example's spacing or numbers have changed; without it, replace would
    // throw on a position that was not found.
    ASSERT_NE(at, std::string::npos) << t.what;
    text.replace(at, t.from.size(), t.to);
    ProjectProblem problem;
    EXPECT_FALSE(ReadProjectText(text, problem)) << t.what;
    EXPECT_EQ(problem.Text(), t.message) << t.what;
  }
  ProjectProblem problem;
  // The first 200 bytes end before the outer object is closed, so parsing fails and there is no
  // key to name: the path stays empty.
  EXPECT_FALSE(ReadProjectText(ExampleText().substr(0, 200), problem));
  EXPECT_EQ(problem.path, "");
  // rfind from position 0 tests for a beginning. The line number and the JSON library's own
  // wording after it are left open.
  EXPECT_EQ(problem.problem.rfind("not JSON: parse error at line ", 0), 0u) << problem.problem;
}

// A project CheckProject refuses is not written.
TEST(ProjectFile, NothingWrittenForAProjectWithAProblem) {
  test::TempDir dir;
  Project p = ProjectFromModel(test::TwoEqualSpans(1), "G");
  // The project has the single case G, so a term called H refers to nothing.
  p.combinations.push_back({"C", Patterns::kAll, {{"H", {1.0, std::nullopt}}}});
  const std::optional<ProjectProblem> problem = WriteProjectFile(p, dir / "p.girdo");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->Text(), "combinations[0].factors.H: there is no case called H");
  // The refusal must come before the file is created: not even an empty one may remain.
  EXPECT_FALSE(std::filesystem::exists(dir / "p.girdo"));
  // Mending that one name makes the same project writable, which shows that the refusal came from
  // the name and not from the path or the model.
  p.combinations[0].terms[0].name = "G";
  EXPECT_FALSE(WriteProjectFile(p, dir / "p.girdo"));
  ProjectProblem read_problem;
  EXPECT_TRUE(ReadProjectFile(dir / "p.girdo", read_problem)) << read_problem.Text();
}

}  // namespace
}  // namespace girdo
