// The edits of a model with load cases: the working model of the selected
// case, the cases and combinations with their refusals, and supports and
// settlements checked against every case; a settlement set as the support
// window sets it against beam theory.
#include "editing/project_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "beams.h"
#include "model/envelope.h"
#include "model/result_summary.h"

namespace girdo {
namespace {

std::vector<std::string> CaseNames(const Project& p) {
  std::vector<std::string> names;
  for (const LoadCase& c : p.cases) names.push_back(c.name);
  return names;
}

std::vector<std::string> TermNames(const Combination& c) {
  std::vector<std::string> names;
  for (const CombinationTerm& t : c.terms) names.push_back(t.name);
  return names;
}

// The tool windows edit the working model; its structure goes to every case,
// its loads to the selected one, and another case's working model has the
// same structure with that case's loads.
TEST(ProjectEdits, TheWorkingModelIsTheSelectedCase) {
  BeamModel m = test::TwoEqualSpans(1.5);
  m.Bnode = 9;
  ProjectState s = ClassicProjectState(m);
  EXPECT_TRUE(SetupFileHolds(s.project));
  ASSERT_EQ(s.project.cases.size(), 1u);
  EXPECT_EQ(s.project.cases[0].name, kClassicCaseName);
  EXPECT_TRUE(WorkingModelOf(s, m).SameSetup(m));

  ASSERT_TRUE(AddCase(s, " Q ", CaseKind::kVariable).changed);
  EXPECT_EQ(s.selected, 1u);
  EXPECT_FALSE(SetupFileHolds(s.project));
  BeamModel q = WorkingModelOf(s, m);
  EXPECT_EQ(q.Bnode, 9);  // the selections stay
  EXPECT_EQ(q.Dload(1), 0);
  q.Cload(9, 0) = 2;
  SetNodeSupport(q, 25, {0, 0, 0, 40});
  TakeWorkingModel(s, q);
  EXPECT_EQ(s.project.cases[1].Cload(9, 0), 2);
  EXPECT_EQ(s.project.cases[0].Cload(9, 0), 0);
  s.selected = 0;
  const BeamModel g = WorkingModelOf(s, q);
  EXPECT_EQ(g.Spring(25), 40);
  EXPECT_EQ(g.Dload(5), 1.5);
  EXPECT_EQ(g.Cload(9, 0), 0);
  EXPECT_FALSE(CheckProject(s.project));
}

// Names are trimmed, needed and unique; the combinations follow a case's
// new name and lose a removed case (and a combination left without one
// goes); the only case stays; a settled case stays permanent.
TEST(ProjectEdits, CasesAndTheirRefusals) {
  ProjectState s = ClassicProjectState(test::TwoEqualSpans(1));
  struct Step {
    const char* what;
    std::function<EditResult(ProjectState&)> edit;
    Refusal refusal;
    std::vector<std::string> cases;
    std::size_t selected;
    std::vector<std::string> combinations;
  };
  const Step steps[] = {
      {"the only case cannot go",
       [](ProjectState& s) { return RemoveCase(s, 0); },
       Refusal::kLastCase,
       {"loads"},
       0,
       {}},
      {"a second case",
       [](ProjectState& s) { return AddCase(s, "Q", CaseKind::kVariable); },
       Refusal::kNone,
       {"loads", "Q"},
       1,
       {}},
      {"a name taken",
       [](ProjectState& s) { return AddCase(s, "Q ", CaseKind::kPermanent); },
       Refusal::kNameTaken,
       {"loads", "Q"},
       1,
       {}},
      {"no name",
       [](ProjectState& s) { return RenameCase(s, 0, "  "); },
       Refusal::kNoName,
       {"loads", "Q"},
       1,
       {}},
      {"a combination of both",
       [](ProjectState& s) { return AddCombination(s, "ULS"); },
       Refusal::kNone,
       {"loads", "Q"},
       1,
       {"ULS"}},
      {"one of Q alone",
       [](ProjectState& s) {
         AddCombination(s, "QQ");
         CombinationForm f = CombinationFormOf(s.project, 1);
         f.terms[0].used = false;
         return SetCombination(s, 1, f);
       },
       Refusal::kNone,
       {"loads", "Q"},
       1,
       {"ULS", "QQ"}},
      {"the first renamed",
       [](ProjectState& s) { return RenameCase(s, 0, "G"); },
       Refusal::kNone,
       {"G", "Q"},
       1,
       {"ULS", "QQ"}},
      {"a combination name taken",
       [](ProjectState& s) { return RenameCombination(s, 1, "ULS"); },
       Refusal::kNameTaken,
       {"G", "Q"},
       1,
       {"ULS", "QQ"}},
      {"Q removed, and QQ with it",
       [](ProjectState& s) { return RemoveCase(s, 1); },
       Refusal::kNone,
       {"G"},
       0,
       {"ULS"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const EditResult r = step.edit(s);
    EXPECT_EQ(r.refusal, step.refusal);
    EXPECT_EQ(CaseNames(s.project), step.cases);
    EXPECT_EQ(s.selected, step.selected);
    std::vector<std::string> combinations;
    for (const Combination& c : s.project.combinations) combinations.push_back(c.name);
    EXPECT_EQ(combinations, step.combinations);
    EXPECT_FALSE(CheckProject(s.project)) << CheckProject(s.project)->Text();
  }
  EXPECT_EQ(TermNames(s.project.combinations[0]), std::vector<std::string>{"G"});
  EXPECT_EQ(FreeCaseName(s.project), "Q1");
  EXPECT_EQ(FreeCombinationName(s.project), "C1");

  // Kinds: a settled case stays permanent.
  s.project.structure.Bcond(2 * 17 - 1) = 1;
  s.project.cases[0].settlements.push_back({17, 0.001});
  const EditResult r = SetCaseKind(s, 0, CaseKind::kVariable);
  EXPECT_EQ(r.refusal, Refusal::kSettledCaseVariable);
  EXPECT_EQ(RefusalText(r, 1),
            "Case G has settlements, which belong in a permanent case: it stays permanent.");
  s.project.cases[0].settlements.clear();
  EXPECT_TRUE(SetCaseKind(s, 0, CaseKind::kVariable).changed);
  EXPECT_FALSE(SetCaseKind(s, 0, CaseKind::kVariable).changed);
  EXPECT_EQ(s.project.cases[0].kind, CaseKind::kVariable);
}

// The form of a combination: every case of the project with whether it is
// used and its factors; an empty favourable factor is the default. Set takes
// it whole or not at all, and keeps the order of the cases it used.
TEST(ProjectEdits, CombinationForms) {
  ProjectState s = ClassicProjectState(test::TwoEqualSpans(1));
  RenameCase(s, 0, "G");
  AddCase(s, "Q", CaseKind::kVariable);
  AddCase(s, "W", CaseKind::kVariable);
  AddCombination(s, "ULS");
  CombinationForm f = CombinationFormOf(s.project, 0);
  ASSERT_EQ(f.terms.size(), 3u);
  EXPECT_EQ(f.terms[1], (TermForm{true, "1", ""}));

  f.patterns = Patterns::kCode;
  f.terms[0] = {true, "1.35", "1"};
  f.terms[1] = {true, "1.5", ""};
  f.terms[2] = {false, "1", ""};
  ASSERT_TRUE(SetCombination(s, 0, f).changed);
  const Combination& c = s.project.combinations[0];
  EXPECT_EQ(c.patterns, Patterns::kCode);
  EXPECT_EQ(TermNames(c), (std::vector<std::string>{"G", "Q"}));
  EXPECT_EQ(c.terms[0].factor, (Factor{1.35, 1.0}));
  EXPECT_EQ(c.terms[1].factor, (Factor{1.5, std::nullopt}));
  EXPECT_EQ(FavourableFactor(c.terms[1].factor, CaseKind::kVariable), 0);
  EXPECT_EQ(CombinationFormOf(s.project, 0), f);
  EXPECT_FALSE(SetCombination(s, 0, f).changed);

  // W ticked again comes after the cases used before, whatever its place.
  s.project.combinations[0].terms = {{"Q", {1.5, std::nullopt}}, {"G", {1.35, 1.0}}};
  f = CombinationFormOf(s.project, 0);
  f.terms[2].used = true;
  SetCombination(s, 0, f);
  EXPECT_EQ(TermNames(s.project.combinations[0]), (std::vector<std::string>{"Q", "G", "W"}));

  struct Bad {
    std::function<void(CombinationForm&)> change;
    const char* message;
  };
  const Bad bad[] = {
      {[](CombinationForm& f) { f.terms[0].unfavourable = "-1"; },
       "-1 is not allowed: a factor must be 0 or above."},
      {[](CombinationForm& f) { f.terms[1].favourable = "1,5"; },
       "1,5 is not a number: use a decimal point."},
      {[](CombinationForm& f) { f.terms[2].unfavourable = ""; }, "No value: type a number."},
      {[](CombinationForm& f) {
         for (TermForm& t : f.terms) t.used = false;
       },
       "Combination ULS needs at least one load case: tick one."},
  };
  const Project before = s.project;
  for (const Bad& b : bad) {
    f = CombinationFormOf(s.project, 0);
    b.change(f);
    const EditResult r = SetCombination(s, 0, f);
    EXPECT_FALSE(r.Taken());
    EXPECT_EQ(RefusalText(r, 1), b.message);
    EXPECT_TRUE(SameProject(s.project, before));
  }
  // A factor of a case not used is not read.
  f = CombinationFormOf(s.project, 0);
  f.terms[2] = {false, "abc", ""};
  EXPECT_TRUE(SetCombination(s, 0, f).Taken());
}

// Supports and settlements through the support window's Set and Reset: a
// support stays off a freedom that any case loads (the case named), a
// settlement needs a held deflection and a permanent case, and a held
// deflection that a case settles stays held.
TEST(ProjectEdits, SupportsAndSettlements) {
  BeamModel working = test::TwoEqualSpans(1);
  ProjectState s = ClassicProjectState(working);
  RenameCase(s, 0, "G");
  AddCase(s, "Q", CaseKind::kVariable);
  working = WorkingModelOf(s, working);
  working.Cload(9, 0) = 2;
  working.Cload(20, 1) = 1;
  TakeWorkingModel(s, working);
  s.selected = 0;
  working = WorkingModelOf(s, working);

  const auto set = [&](int n, int option, const std::string& settlement) {
    const SupportForm shown = SupportFormAt(LoadsOfEveryCase(s, working), n);
    SupportForm now = shown;
    now.option = option;
    return SetSupportAndSettlement(s, working, n, shown, now, SettlementText(s, n), settlement);
  };
  EditResult r = set(9, kDeflectionFixed, "0");
  EXPECT_EQ(RefusalText(r, 1),
            "The deflection of node 9 cannot be held: a shear force of case Q acts there.");
  r = set(20, kRotationFixed, "0");
  EXPECT_EQ(RefusalText(r, 1),
            "Node 20 carries a moment of case Q: its rotation cannot be held, and it takes no "
            "hinge.");
  EXPECT_FALSE(SupportChoicesAt(LoadsOfEveryCase(s, working), 9, {}).option[kDeflectionFixed]);

  // Node 5 is free: no settlement there, not even with its support made in
  // the same Set refused.
  EXPECT_FALSE(SettlementOffered(working, 5));
  r = set(5, kNoSupport, "0.01");
  EXPECT_EQ(RefusalText(r, 1), "No settlement at node 5: its deflection is not held.");
  r = set(5, kDeflectionFixed, "abc");
  EXPECT_EQ(RefusalText(r, 1), "abc is not a number.");
  EXPECT_EQ(working.Bcond(9), 0);
  // Held and settled in one Set.
  r = set(5, kDeflectionFixed, "0.002");
  ASSERT_TRUE(r.Taken());
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(working.Bcond(9), 1);
  EXPECT_EQ(s.project.structure.Bcond(9), 1);
  EXPECT_EQ(SettlementAt(s, 5), 0.002);
  EXPECT_EQ(SettlementText(s, 5), ".002");
  EXPECT_FALSE(CheckProject(s.project));
  // Freed while settled: refused, by Set and by Reset from another case.
  r = set(5, kNoSupport, ".002");
  EXPECT_EQ(RefusalText(r, 1),
            "The deflection of node 5 stays held: case G settles it (set that settlement to 0 "
            "first).");
  s.selected = 1;
  working = WorkingModelOf(s, working);
  r = ResetSupportAndSettlement(s, working, 5);
  EXPECT_EQ(r.refusal, Refusal::kSettledSupport);
  EXPECT_EQ(r.name, "G");
  r = set(5, kDeflectionFixed, "0.001");
  EXPECT_EQ(RefusalText(r, 1),
            "No settlement in the variable case Q: a settlement belongs in a permanent case.");
  // Case G's own Reset takes its settlement with the support.
  s.selected = 0;
  working = WorkingModelOf(s, working);
  r = ResetSupportAndSettlement(s, working, 5);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(working.Bcond(9), 0);
  EXPECT_TRUE(s.project.cases[0].settlements.empty());
  // A settlement set to 0 goes, and the support can go after it.
  ASSERT_TRUE(set(17, kDeflectionFixed, "0.003").Taken());
  EXPECT_TRUE(set(17, kDeflectionFixed, "0").changed);
  EXPECT_TRUE(s.project.cases[0].settlements.empty());
}

// A settlement typed into the support window gives beam theory: a propped
// cantilever ℓ = 32 whose prop is lowered by δ takes R = 3EIδ/ℓ³ there,
// pulling the beam down (upward reactions positive).
TEST(ProjectEdits, ASettlementSetAsTheSupportWindowSetsIt) {
  BeamModel working = test::Cantilever(0);
  ProjectState s = ClassicProjectState(working);
  const int n = kNodes;
  const SupportForm shown = SupportFormAt(working, n);
  SupportForm now = shown;
  now.option = kDeflectionFixed;
  const double delta = 0.004;
  ASSERT_TRUE(
      SetSupportAndSettlement(s, working, n, shown, now, SettlementText(s, n), "0.004").Taken());
  ASSERT_FALSE(CheckProject(s.project));
  const ProjectResults r = AnalyseProject(s.project);
  ASSERT_FALSE(r.failure);
  const std::vector<SupportReaction> reactions = SupportReactions(*r.cases[0]);
  const double expected = -3 * delta / (32.0 * 32.0 * 32.0);
  bool found = false;
  for (const SupportReaction& x : reactions) {
    if (x.node != n) continue;
    found = true;
    EXPECT_NEAR(x.force, expected, 1e-9 * std::fabs(expected));
  }
  EXPECT_TRUE(found);
}

TEST(ProjectEdits, EveryRefusalOfCasesSaysWhyInBothLanguages) {
  for (int i = static_cast<int>(Refusal::kNoName);
       i <= static_cast<int>(Refusal::kNoCaseInCombination); ++i) {
    EditResult r;
    r.refusal = static_cast<Refusal>(i);
    r.typed = "-2";
    r.node = 12;
    r.name = "Wind";
    const std::string en = RefusalText(r, 1);
    const std::string ja = RefusalText(r, 0);
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_NE(en, ja) << i;
    for (const std::string& t : {en, ja}) {
      EXPECT_EQ(t.find('%'), std::string::npos) << t;
      const bool named = en.find("Wind") != std::string::npos;
      EXPECT_EQ(t.find("Wind") != std::string::npos, named) << t;
    }
  }
}

}  // namespace
}  // namespace girdo
