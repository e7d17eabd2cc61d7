// A project: one structure and the load cases that act on it, and the
// combinations that a design takes from them.
//
// - The structure is what every case shares: supports, springs, hinges and
//   rigidities (a BeamModel whose loads are zero).
// - A load case holds distributed loads per element, forces and moments per
//   node, and settlements: prescribed deflections w/L at nodes whose
//   deflection is held. A case is permanent or variable; only permanent cases
//   hold settlements (a settlement loads no span, so it has nothing to
//   pattern: a settlement that may or may not occur is a permanent case with
//   the favourable factor 0).
// - A combination names the cases it uses, each with an unfavourable and a
//   favourable factor, and how its variable cases are patterned by spans.
//
// The classic single model is a project with one case (ProjectFromModel);
// CaseModel gives the ordinary model of one case. Nothing here knows a file
// format (setup/project_file.h reads and writes projects) or solves anything
// (model/envelope.h does).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/beam_model.h"
#include "model/solution.h"
#include "model/units.h"

namespace girdo {

enum class CaseKind { kPermanent, kVariable };

struct LoadCase {
  std::string name;
  CaseKind kind = CaseKind::kPermanent;
  Array1<double, 1, kElements> Dload;     // q L³/EIo on each element
  Array2<double, 1, kNodes, 0, 1> Cload;  // kind 0: force S L²/EIo, kind 1: moment M L/EIo
  std::vector<Settlement> settlements;    // at most one per node, in the order given

  LoadCase() {
    Dload.Fill(0);
    Cload.Fill(0);
  }
  bool operator==(const LoadCase&) const = default;
};

// The two factors of a case in a combination. The favourable one, when not
// given, is 0 for a variable case and the unfavourable one for a permanent
// case (FavourableFactor).
struct Factor {
  double unfavourable = 1;
  std::optional<double> favourable;
  bool operator==(const Factor&) const = default;
};
double FavourableFactor(const Factor& f, CaseKind kind);

// How a combination arranges its variable cases on the spans:
// - kAll: every choice of loaded spans, each span's share with whichever
//   factor is worse at the point (the exact envelope);
// - kCode: the design-code arrangements: all spans loaded, the odd spans, the
//   even spans, and each pair of adjacent spans; the loaded spans take the
//   unfavourable factor, the others the favourable one. One arrangement holds
//   for all variable cases of the combination at once;
// - kNone: each variable case whole, with whichever factor is worse.
// Permanent cases always enter whole, with whichever factor is worse.
enum class Patterns { kAll, kCode, kNone };
const char* PatternsName(Patterns p);  // "all", "code", "none"
std::optional<Patterns> PatternsFromName(std::string_view name);

// One term of a combination: the case it names and its factors. (Moving
// loads will join as terms that name a vehicle; names are unique across
// cases and vehicles.)
struct CombinationTerm {
  std::string name;
  Factor factor;
  bool operator==(const CombinationTerm&) const = default;
};

struct Combination {
  std::string name;
  Patterns patterns = Patterns::kAll;
  std::vector<CombinationTerm> terms;  // at least one, each case at most once
  bool operator==(const Combination&) const = default;
};

struct Project {
  std::string name;            // the project's title; empty when it has none
  std::optional<Units> units;  // dimensional readings beside the values (`set` is true)
  BeamModel structure;         // Bcond, Bstiff, Hinge, Spring; its loads stay 0
  std::vector<LoadCase> cases;
  std::vector<Combination> combinations;
};

// The same project data: name, units, structure (as a setup file holds it),
// cases and combinations. What "out of date" and "unsaved" compare.
bool SameProject(const Project& a, const Project& b);

// The index of the case or the combination of that name.
std::optional<std::size_t> FindCase(const Project& p, std::string_view name);
std::optional<std::size_t> FindCombination(const Project& p, std::string_view name);

// The ordinary model of one case: the structure with the case's loads and
// the load scales computed (its settlements are the case's `settlements`).
BeamModel CaseModel(const Project& p, std::size_t index);

// Takes the structure of `m` (supports, springs, hinges, rigidities) for the
// project; the cases keep their loads.
void SetStructure(Project& p, const BeamModel& m);

// Takes the loads of `m` (distributed loads, forces and moments) for the case.
void SetCaseLoads(LoadCase& c, const BeamModel& m);

// The classic model as a project: its structure and one permanent case of
// that name with its loads, no combination.
Project ProjectFromModel(const BeamModel& m, const std::string& case_name);

// What is wrong with a project: where (a path as the project file has it,
// "cases[1].settlements[0].node") and what, in a sentence.
struct ProjectProblem {
  std::string path;
  std::string problem;
  // "path: problem"
  std::string Text() const;
};

// The first thing that keeps the project from being analysed or saved, or
// nothing: values that are not finite numbers, rigidities and springs not
// above 0, a project without cases, empty or repeated names, a settlement in
// a variable case or at a node whose deflection is not held or twice at one
// node, a combination without terms, naming a case that is not there or one
// case twice, factors below 0 or not finite.
std::optional<ProjectProblem> CheckProject(const Project& p);

// Spans: a span is the run of elements between two neighbouring nodes whose
// deflection is held or that have a spring; the overhangs at the ends are
// spans too. Span `number` (from 1, left to right) holds the elements
// first_node to last_node - 1. A beam with no such node inside it is one span.
struct Span {
  int number = 0;
  int first_node = 0;
  int last_node = 0;
  bool operator==(const Span&) const = default;
};
std::vector<Span> SpansOf(const BeamModel& structure);

// The span an element belongs to (1..32).
int SpanOfElement(const std::vector<Span>& spans, int element);

// The span a force or moment at a node belongs to: that of the element right
// of the node (node 33: element 32). A load on a node between two spans thus
// goes with the span to its right, like the node's hinge, which releases the
// element to its right.
int SpanOfNodeLoad(const std::vector<Span>& spans, int node);

}  // namespace girdo
