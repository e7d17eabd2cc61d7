// The edits of a model with load cases, for every face of the program: the
// desktop's case selector, its Combinations window and the settlement of its
// support window call these, and the core tests check them.
//
// The model being edited is a project (model/project.h) and the case whose
// loads the tool windows edit. The tool windows work on an ordinary model,
// the *working model*: the structure with the selected case's loads. After
// each edit its structure goes to every case and its loads to the selected
// case (TakeWorkingModel); choosing another case makes the working model
// anew (WorkingModelOf). A classic model is a project of one case.
//
// As in edit_rules.h, an edit either changes the project as asked or changes
// nothing and says why (EditResult, RefusalText).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editing/edit_rules.h"
#include "model/project.h"

namespace girdo {

// The name of the one case of a classic model, as `girdo convert` names it.
inline constexpr const char* kClassicCaseName = "loads";

struct ProjectState {
  Project project;
  std::size_t selected = 0;  // the case whose loads the tool windows edit
};

// The classic model as a project: its structure and one permanent case.
ProjectState ClassicProjectState(const BeamModel& m);

// A setup file (*.gdo) holds the project: one case, no settlement and no
// combination (the case's name and kind, and the project's name and units,
// are not kept there).
bool SetupFileHolds(const Project& p);

// The working model of the selected case, with the editing selections
// (Bnode, Brange) of `selections`.
BeamModel WorkingModelOf(const ProjectState& s, const BeamModel& selections);

// The structure of the working model for every case, its loads for the
// selected case.
void TakeWorkingModel(ProjectState& s, const BeamModel& working);

// The whole model as a file holds it and as the views compare it: a project,
// two being the same when SameProject says so. The classic model converts
// to a project of one case.
struct WholeModel {
  Project project;
  WholeModel() : WholeModel(BeamModel{}) {}
  // Each converts on its own: the views and the document take any of them.
  WholeModel(const Project& p) : project(p) {}
  WholeModel(const BeamModel& m);
  WholeModel(const ModelSetup& s);
  bool operator==(const WholeModel& o) const { return SameProject(project, o.project); }
};

// ---- cases ------------------------------------------------------------------

// The names the program offers for a new case and a new combination: "Q1",
// "Q2", ..., and "C1", ..., the first that is free.
std::string FreeCaseName(const Project& p);
std::string FreeCombinationName(const Project& p);

// A new case without loads, after the others; it becomes the selected one.
// Refused: a name that is empty (blanks are trimmed) or taken.
EditResult AddCase(ProjectState& s, std::string_view name, CaseKind kind);
// The combinations follow a case's new name.
EditResult RenameCase(ProjectState& s, std::size_t index, std::string_view name);
// The case goes from the project and from every combination; a combination
// left without a case goes too. The case before it becomes the selected one.
// Refused for the only case.
EditResult RemoveCase(ProjectState& s, std::size_t index);
// The combinations that use case `index` (what removing it changes).
std::vector<std::string> CombinationsUsing(const Project& p, std::size_t index);
// Refused: a case with settlements cannot become variable.
EditResult SetCaseKind(ProjectState& s, std::size_t index, CaseKind kind);

// ---- combinations --------------------------------------------------------------

// A new combination of every case, each with the factor 1 (the favourable
// factor by default), patterns "all". Refused: a name that is empty or taken.
EditResult AddCombination(ProjectState& s, std::string_view name);
EditResult RenameCombination(ProjectState& s, std::size_t index, std::string_view name);
EditResult RemoveCombination(ProjectState& s, std::size_t index);

// The Combinations window's form of one combination: its patterns, and for
// every case of the project, in the project's order, whether the combination
// uses it and its two factors as text (an empty favourable text: the
// default, 0 for a variable case and the unfavourable factor for a
// permanent one).
struct TermForm {
  bool used = false;
  std::string unfavourable;
  std::string favourable;
  bool operator==(const TermForm&) const = default;
};
struct CombinationForm {
  Patterns patterns = Patterns::kAll;
  std::vector<TermForm> terms;
  bool operator==(const CombinationForm&) const = default;
};
CombinationForm CombinationFormOf(const Project& p, std::size_t index);
// Stores the form. Refused as a whole: a factor of a used case that is not
// a number or below 0, or no case used. The cases it used keep their order;
// newly used ones follow in the project's order.
EditResult SetCombination(ProjectState& s, std::size_t index, const CombinationForm& form);

// ---- supports and settlements ---------------------------------------------------

// The working model with, at each node, the force and the moment of the
// selected case, or where it has none those of another case: the support
// rules of edit_rules.h checked on it keep a support off a freedom that any
// case loads.
BeamModel LoadsOfEveryCase(const ProjectState& s, const BeamModel& working);

// The settlement w/L of node n in the selected case; 0 where it has none.
double SettlementAt(const ProjectState& s, int n);
// The settlement as the support window shows it ("0" for none).
std::string SettlementText(const ProjectState& s, int n);
// The support window offers a settlement at node n: its deflection is held
// in `working`.
bool SettlementOffered(const BeamModel& working, int n);

// The support window's Set in a model with load cases: the support form as
// SetSupport takes it, checked against the loads of every case, and the
// settlement text of the selected case when it differs from the one shown
// (any number; 0 removes the settlement). Refused as a whole: what
// SetSupport refuses (a load of another case is named), a settlement that is
// not a number, at a node whose deflection is not held afterwards or in a
// variable case, and a held deflection that a case settles made free. The
// working model and the project change together. The spring box is read in
// `units` as SetSupport reads it; the settlement is always w/L.
EditResult SetSupportAndSettlement(ProjectState& s, BeamModel& working, int n,
                                   const SupportForm& shown, const SupportForm& now,
                                   std::string_view shown_settlement, std::string_view settlement,
                                   const Units& units = {});
// Reset: the node's supports, hinge and spring, and the selected case's
// settlement there, removed. Refused while another case settles the node.
EditResult ResetSupportAndSettlement(ProjectState& s, BeamModel& working, int n);

}  // namespace girdo
