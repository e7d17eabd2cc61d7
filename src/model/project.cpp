// Projects, their checks and their spans (see project.h).
#include "model/project.h"

#include <algorithm>
#include <cmath>

#include "platform/general_format.h"

namespace girdo {

// Turns a beam model into a project with load cases and a case back into a beam model, checks a
// whole project, and divides the beam into numbered spans. The check stops at the first problem
// and returns it with a path to the offending value. It takes the structure first, then the cases,
// then the combinations, whose terms refer to cases by name. A term without a favourable factor
// falls back to its unfavourable one in a permanent case and to 0 otherwise.
double FavourableFactor(const Factor& f, CaseKind kind) {
  if (f.favourable) return *f.favourable;
  return kind == CaseKind::kPermanent ? f.unfavourable : 0.0;
}

const char* PatternsName(Patterns p) {
  switch (p) {
    case Patterns::kAll:
      return "all";
    case Patterns::kCode:
      return "code";
    case Patterns::kNone:
      return "none";
  }
  return "all";
}

// Compares against PatternsName, so the spelling lives in one place; a new enumerator must also
// join this list to be found. The match is exact, including case.
std::optional<Patterns> PatternsFromName(std::string_view name) {
  for (Patterns p : {Patterns::kAll, Patterns::kCode, Patterns::kNone}) {
    if (name == PatternsName(p)) return p;
  }
  return std::nullopt;
}

// Cases and combinations are compared in order, so the same ones listed in another order make a
// different project.
bool SameProject(const Project& a, const Project& b) {
  return a.name == b.name && a.units == b.units && a.structure.SameSetup(b.structure) &&
         a.cases == b.cases && a.combinations == b.combinations;
}

// The first match wins. The result is a position in the list, so it goes stale once cases are
// removed or reordered.
std::optional<std::size_t> FindCase(const Project& p, std::string_view name) {
  for (std::size_t i = 0; i < p.cases.size(); ++i) {
    if (p.cases[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindCombination(const Project& p, std::string_view name) {
  for (std::size_t i = 0; i < p.combinations.size(); ++i) {
    if (p.combinations[i].name == name) return i;
  }
  return std::nullopt;
}

// The index must be valid, as it is not checked. Only the two load arrays come from the case; its
// settlements do not reach the returned model. The maxima are computed last because the loads have
// just been replaced.
BeamModel CaseModel(const Project& p, std::size_t index) {
  BeamModel m = p.structure;
  m.Dload = p.cases[index].Dload;
  m.Cload = p.cases[index].Cload;
  ComputeScaleMaxima(m);
  return m;
}

// Copies supports, rigidities, hinges and springs but no loads, since those belong to the cases.
// The reset runs before the copying, so m must not be p.structure itself.
void SetStructure(Project& p, const BeamModel& m) {
  p.structure.ResetModel();
  p.structure.Bcond = m.Bcond;
  p.structure.Bstiff = m.Bstiff;
  p.structure.Hinge = m.Hinge;
  p.structure.Spring = m.Spring;
  ComputeScaleMaxima(p.structure);
}

// The case keeps its name, kind and settlements.
void SetCaseLoads(LoadCase& c, const BeamModel& m) {
  c.Dload = m.Dload;
  c.Cload = m.Cload;
}

// The single case takes all the model's loads as permanent. An empty case_name gives a project
// that CheckProject refuses.
Project ProjectFromModel(const BeamModel& m, const std::string& case_name) {
  Project p;
  SetStructure(p, m);
  LoadCase c;
  c.name = case_name;
  c.kind = CaseKind::kPermanent;
  SetCaseLoads(c, m);
  p.cases.push_back(c);
  return p;
}

std::string ProjectProblem::Text() const { return path.empty() ? problem : path + ": " + problem; }

namespace {

// Positions count from 0, so the second case reads cases[1].
std::string Indexed(const std::string& base, std::size_t i) {
  return base + "[" + std::to_string(i) + "]";
}

// `base.key`, or `base["key"]` when the key is not a plain word.
std::string Keyed(const std::string& base, const std::string& key) {
  // Anything but ASCII letters, digits and underscores forces the quoted form: the key wind 1
  // becomes base["wind 1"]. An empty key is quoted too.
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (plain) return base + "." + key;
  std::string quoted;
  for (char c : key) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return base + "[\"" + quoted + "\"]";
}

std::string Number(double v) { return RoundTripText(v); }

std::optional<ProjectProblem> CheckStructure(const BeamModel& m) {
  for (int e = 1; e <= kElements; ++e) {
    const double r = m.Bstiff(e);
    // The finite test is needed beside the sign test because infinity is above 0.
    if (!std::isfinite(r) || !(r > 0)) {
      return ProjectProblem{"structure.rigidity", "element " + std::to_string(e) +
                                                      " has the ratio " + Number(r) +
                                                      "; a ratio must be a number above 0"};
    }
  }
  for (int n = 1; n <= kNodes; ++n) {
    const double k = m.Spring(n);
    // Exactly 0 means no spring and passes. NaN compares unequal to 0, so it enters the test and
    // is refused there.
    if (k != 0 && (!std::isfinite(k) || !(k > 0))) {
      return ProjectProblem{"structure.springs",
                            "node " + std::to_string(n) + " has the spring constant " + Number(k) +
                                "; a spring constant must be a number above 0"};
    }
  }
  return std::nullopt;
}

std::optional<ProjectProblem> CheckCase(const Project& p, std::size_t i) {
  const LoadCase& c = p.cases[i];
  const std::string at = Indexed("cases", i);
  if (c.name.empty()) return ProjectProblem{at + ".name", "a case needs a name"};
  // Looks only at earlier cases, so each pair is compared once and the later of two equal names is
  // reported.
  for (std::size_t j = 0; j < i; ++j) {
    if (p.cases[j].name == c.name) {
      return ProjectProblem{at + ".name", "two cases are called " + c.name + " (" +
                                              Indexed("cases", j) + " and " + at + ")"};
    }
  }
  for (int e = 1; e <= kElements; ++e) {
    if (!std::isfinite(c.Dload(e))) {
      return ProjectProblem{at + ".distributed",
                            "the load on element " + std::to_string(e) + " is not a finite number"};
    }
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (!std::isfinite(c.Cload(n, 0))) {
      return ProjectProblem{at + ".forces",
                            "the force at node " + std::to_string(n) + " is not a finite number"};
    }
    if (!std::isfinite(c.Cload(n, 1))) {
      return ProjectProblem{at + ".moments",
                            "the moment at node " + std::to_string(n) + " is not a finite number"};
    }
  }
  if (!c.settlements.empty() && c.kind == CaseKind::kVariable) {
    return ProjectProblem{at + ".settlements",
                          "a variable case takes no settlements: a settlement loads no span; "
                          "put it in a permanent case (with the favourable factor 0 it counts "
                          "only where it does harm)"};
  }
  for (std::size_t k = 0; k < c.settlements.size(); ++k) {
    const Settlement& s = c.settlements[k];
    const std::string where = Indexed(at + ".settlements", k);
    // Must come before the support test, which uses the node to form an index.
    if (s.node < 1 || s.node > kNodes) {
      return ProjectProblem{where + ".node",
                            std::to_string(s.node) + " is not a node (the nodes are 1 to 33)"};
    }
    // Entry 2n - 1 holds the deflection condition of node n, so node 5 is looked up at 9. A spring
    // alone does not qualify, although SpansOf counts it as a boundary.
    if (p.structure.Bcond(2 * s.node - 1) == 0) {
      return ProjectProblem{where + ".node",
                            "the deflection of node " + std::to_string(s.node) +
                                " is not held: a settlement needs a support that holds it"};
    }
    if (!std::isfinite(s.w)) return ProjectProblem{where + ".w", "not a finite number"};
    for (std::size_t l = 0; l < k; ++l) {
      if (c.settlements[l].node == s.node) {
        return ProjectProblem{where + ".node", "node " + std::to_string(s.node) +
                                                   " has a settlement already (" +
                                                   Indexed(at + ".settlements", l) + ")"};
      }
    }
  }
  return std::nullopt;
}

std::optional<ProjectProblem> CheckCombination(const Project& p, std::size_t i) {
  const Combination& c = p.combinations[i];
  const std::string at = Indexed("combinations", i);
  if (c.name.empty()) return ProjectProblem{at + ".name", "a combination needs a name"};
  for (std::size_t j = 0; j < i; ++j) {
    if (p.combinations[j].name == c.name) {
      return ProjectProblem{at + ".name", "two combinations are called " + c.name + " (" +
                                              Indexed("combinations", j) + " and " + at + ")"};
    }
  }
  if (c.terms.empty()) {
    return ProjectProblem{at + ".factors", "a combination needs at least one case with its factor"};
  }
  for (std::size_t k = 0; k < c.terms.size(); ++k) {
    const CombinationTerm& t = c.terms[k];
    const std::string where = Keyed(at + ".factors", t.name);
    // Relies on CheckCase having run for every case: names are then unique and a term can mean
    // only one.
    if (!FindCase(p, t.name)) return ProjectProblem{where, "there is no case called " + t.name};
    for (std::size_t l = 0; l < k; ++l) {
      if (c.terms[l].name == t.name) return ProjectProblem{where, t.name + " is named twice"};
    }
    // Puts both factors through one test; an absent favourable factor is skipped, as
    // FavourableFactor supplies its default. NaN is caught by the finite test, since it is not
    // below 0.
    for (const std::optional<double>& f :
         {std::optional<double>(t.factor.unfavourable), t.factor.favourable}) {
      if (f && (!std::isfinite(*f) || *f < 0)) {
        return ProjectProblem{where, "the factor " + Number(*f) +
                                         " is not allowed: a factor is a number of 0 or above"};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProjectProblem> CheckProject(const Project& p) {
  // A project without units passes; units that are present must be complete.
  if (p.units && (!p.units->Valid() || p.units->length_unit.empty() || p.units->ei_unit.empty())) {
    return ProjectProblem{"units",
                          "the beam length and EIo must be numbers above 0, with unit names"};
  }
  if (std::optional<ProjectProblem> problem = CheckStructure(p.structure)) return problem;
  if (p.cases.empty()) return ProjectProblem{"cases", "a project needs at least one load case"};
  for (std::size_t i = 0; i < p.cases.size(); ++i) {
    if (std::optional<ProjectProblem> problem = CheckCase(p, i)) return problem;
  }
  // Having no combinations is allowed, unlike having no cases.
  for (std::size_t i = 0; i < p.combinations.size(); ++i) {
    if (std::optional<ProjectProblem> problem = CheckCombination(p, i)) return problem;
  }
  return std::nullopt;
}

// Each span starts at the node where the last one ended, so the spans cover the beam without gaps.
// Held deflections at nodes 5 and 29 give 1 to 5, 5 to 29 and 29 to 33; the outer two are the
// overhangs. Hinges do not divide a span.
std::vector<Span> SpansOf(const BeamModel& m) {
  std::vector<Span> spans;
  int first = 1;
  for (int n = 2; n <= kNodes; ++n) {
    const bool boundary = m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0;
    // The last node closes the final span even when nothing supports it.
    if (boundary || n == kNodes) {
      spans.push_back({static_cast<int>(spans.size()) + 1, first, n});
      first = n;
    }
  }
  return spans;
}

int SpanOfElement(const std::vector<Span>& spans, int element) {
  for (const Span& s : spans) {
    // The last node is excluded because element e starts at node e: with spans 1 to 17 and 17 to
    // 33, element 16 is in span 1 and element 17 in span 2.
    if (element >= s.first_node && element < s.last_node) return s.number;
  }
  // Span numbers start at 1, so 0 can stand for an element outside every span.
  return 0;
}

int SpanOfNodeLoad(const std::vector<Span>& spans, int node) {
  // A load on a boundary node counts for the span on its right. The last node has no element to
  // its right, so it is taken with the last element.
  return SpanOfElement(spans, std::min(node, kElements));
}

}  // namespace girdo
