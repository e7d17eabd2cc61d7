// The edits of a model with load cases (see project_edits.h).
#include "editing/project_edits.h"

#include <algorithm>

namespace girdo {
namespace {

// Edits a project's cases, combinations, supports and settlements, and keeps it in step with the
// working model of the selected case. Adding, renaming and storing a form check the input first
// and change the project only afterwards, so a refusal leaves it as it was. Combinations refer to
// cases by name, so names stay unique, and renaming or removing a case also goes through the
// combination terms. A support edit is tried on a copy that carries loads of every case, then
// written to the working model, whose structure and loads TakeWorkingModel puts back into the
// project.
std::string Trimmed(std::string_view t) {
  std::size_t b = 0;
  std::size_t e = t.size();
  while (b < e && (t[b] == ' ' || t[b] == '\t')) ++b;
  while (e > b && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
  return std::string(t.substr(b, e - b));
}

EditResult Refused(Refusal why, std::string name = {}, int node = 0, std::string typed = {}) {
  EditResult r;
  r.refusal = why;
  r.name = std::move(name);
  r.node = node;
  r.typed = std::move(typed);
  return r;
}

EditResult Changed(bool changed) {
  EditResult r;
  r.changed = changed;
  return r;
}

// A name typed for a case (combination): trimmed, not empty, not another's.
template <typename Named>
EditResult CheckName(const std::vector<Named>& named, const std::string& name, std::size_t except) {
  // `except` is the index of the entry being renamed, which may keep its own name. A new entry
  // passes the size of the list, an index no entry has, so that every name is compared.
  if (name.empty()) return Refused(Refusal::kNoName);
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (i != except && named[i].name == name) return Refused(Refusal::kNameTaken, name);
  }
  return {};
}

template <typename Named>
std::string FreeName(const std::vector<Named>& named, const char* stem) {
  // The loop ends because the list is finite: with Q1 and Q3 present, k = 2 gives the free name
  // Q2.
  for (int k = 1;; ++k) {
    const std::string name = stem + std::to_string(k);
    if (std::none_of(named.begin(), named.end(), [&](const Named& n) { return n.name == name; })) {
      return name;
    }
  }
}

// Gives end() when the case does not settle node n. Adding or erasing a settlement invalidates the
// iterator, so it is used at once.
std::vector<Settlement>::iterator SettlementOf(LoadCase& c, int n) {
  return std::find_if(c.settlements.begin(), c.settlements.end(),
                      [n](const Settlement& s) { return s.node == n; });
}

// The first case other than `except` that settles node n.
const LoadCase* SettlingCase(const Project& p, int n, std::size_t except) {
  for (std::size_t i = 0; i < p.cases.size(); ++i) {
    if (i == except) continue;
    const auto& s = p.cases[i].settlements;
    if (std::any_of(s.begin(), s.end(), [n](const Settlement& x) { return x.node == n; })) {
      // Points into p.cases, so it holds only until a case is added or removed.
      return &p.cases[i];
    }
  }
  return nullptr;
}

// The case whose load of `kind` (0 force, 1 moment) at node n the guard
// model holds: the selected one when it has one, else the first that has.
const LoadCase* LoadingCase(const ProjectState& s, const BeamModel& working, int n, int kind) {
  // The selected case's loads are read from `working`, not from its stored copy, which may be
  // behind until TakeWorkingModel runs. The loop below skips that stored copy for the same reason.
  if (working.Cload(n, kind) != 0) return &s.project.cases[s.selected];
  for (std::size_t i = 0; i < s.project.cases.size(); ++i) {
    if (i != s.selected && s.project.cases[i].Cload(n, kind) != 0) return &s.project.cases[i];
  }
  return nullptr;
}

}  // namespace

ProjectState ClassicProjectState(const BeamModel& m) {
  return ProjectState{ProjectFromModel(m, kClassicCaseName), 0};
}

// Counts settlement entries, not their values; SetSupportAndSettlement keeps this meaningful by
// erasing an entry whose value becomes 0.
bool SetupFileHolds(const Project& p) {
  return p.cases.size() == 1 && p.cases[0].settlements.empty() && p.combinations.empty();
}

BeamModel WorkingModelOf(const ProjectState& s, const BeamModel& selections) {
  // A selection past the end falls back to the last case; the project must have at least one,
  // which RemoveCase preserves.
  BeamModel m = CaseModel(s.project, std::min(s.selected, s.project.cases.size() - 1));
  m.Bnode = selections.Bnode;
  m.Brange = selections.Brange;
  return m;
}

// Here `selected` is not clamped: it must be a valid index, and `working` must have been made for
// that case, or one case's loads would overwrite another's.
void TakeWorkingModel(ProjectState& s, const BeamModel& working) {
  SetStructure(s.project, working);
  SetCaseLoads(s.project.cases[s.selected], working);
}

WholeModel::WholeModel(const BeamModel& m) : project(ClassicProjectState(m).project) {}

WholeModel::WholeModel(const ModelSetup& s) {
  BeamModel m;
  PutSetup(m, s);
  project = ClassicProjectState(m).project;
}

// ---- cases ------------------------------------------------------------------

std::string FreeCaseName(const Project& p) { return FreeName(p.cases, "Q"); }
std::string FreeCombinationName(const Project& p) { return FreeName(p.combinations, "C"); }

EditResult AddCase(ProjectState& s, std::string_view typed, CaseKind kind) {
  const std::string name = Trimmed(typed);
  if (EditResult r = CheckName(s.project.cases, name, s.project.cases.size()); !r.Taken()) return r;
  LoadCase c;
  c.name = name;
  c.kind = kind;
  s.project.cases.push_back(std::move(c));
  // The selection moves but no working model is rebuilt here. The caller needs WorkingModelOf
  // before the next TakeWorkingModel, otherwise the previous case's loads would be stored in this
  // new one.
  s.selected = s.project.cases.size() - 1;
  return Changed(true);
}

EditResult RenameCase(ProjectState& s, std::size_t index, std::string_view typed) {
  const std::string name = Trimmed(typed);
  if (EditResult r = CheckName(s.project.cases, name, index); !r.Taken()) return r;
  std::string& old = s.project.cases[index].name;
  if (old == name) return {};
  // `old` is a reference to the stored name, so the terms must be matched before it is
  // overwritten; afterwards none of them would be found.
  for (Combination& c : s.project.combinations) {
    for (CombinationTerm& t : c.terms) {
      if (t.name == old) t.name = name;
    }
  }
  old = name;
  return Changed(true);
}

// Of use before RemoveCase: after it, the index means another case and the terms are gone.
std::vector<std::string> CombinationsUsing(const Project& p, std::size_t index) {
  std::vector<std::string> names;
  for (const Combination& c : p.combinations) {
    for (const CombinationTerm& t : c.terms) {
      if (t.name == p.cases[index].name) names.push_back(c.name);
    }
  }
  return names;
}

EditResult RemoveCase(ProjectState& s, std::size_t index) {
  Project& p = s.project;
  if (p.cases.size() <= 1) return Refused(Refusal::kLastCase, p.cases[index].name);
  const std::string name = p.cases[index].name;
  for (Combination& c : p.combinations) {
    std::erase_if(c.terms, [&name](const CombinationTerm& t) { return t.name == name; });
  }
  // Dropping emptied combinations shifts the indices of those after them, so a combination index
  // held by the caller may no longer fit.
  std::erase_if(p.combinations, [](const Combination& c) { return c.terms.empty(); });
  p.cases.erase(p.cases.begin() + static_cast<std::ptrdiff_t>(index));
  // Keeps the same case selected when an earlier one goes: with case 3 selected, removing case 1
  // makes it case 2.
  if (s.selected > index) {
    --s.selected;
  } else if (s.selected == index) {
    // Removing selected case 2 selects case 1; removing selected case 0 keeps index 0, which is
    // now the case that followed it.
    s.selected = index > 0 ? index - 1 : 0;
  }
  return Changed(true);
}

EditResult SetCaseKind(ProjectState& s, std::size_t index, CaseKind kind) {
  LoadCase& c = s.project.cases[index];
  if (c.kind == kind) return {};
  // The counterpart of the check in SetSupportAndSettlement, which refuses a settlement in a
  // variable case; together they keep variable cases free of settlements.
  if (kind == CaseKind::kVariable && !c.settlements.empty()) {
    return Refused(Refusal::kSettledCaseVariable, c.name);
  }
  c.kind = kind;
  return Changed(true);
}

// ---- combinations --------------------------------------------------------------

EditResult AddCombination(ProjectState& s, std::string_view typed) {
  const std::string name = Trimmed(typed);
  Project& p = s.project;
  if (EditResult r = CheckName(p.combinations, name, p.combinations.size()); !r.Taken()) return r;
  Combination c;
  c.name = name;
  c.patterns = Patterns::kAll;
  // The empty second factor means that no favourable value was given, which CombinationFormOf
  // shows as an empty text.
  for (const LoadCase& lc : p.cases) c.terms.push_back({lc.name, Factor{1.0, std::nullopt}});
  p.combinations.push_back(std::move(c));
  return Changed(true);
}

EditResult RenameCombination(ProjectState& s, std::size_t index, std::string_view typed) {
  const std::string name = Trimmed(typed);
  if (EditResult r = CheckName(s.project.combinations, name, index); !r.Taken()) return r;
  std::string& old = s.project.combinations[index].name;
  if (old == name) return {};
  old = name;
  return Changed(true);
}

EditResult RemoveCombination(ProjectState& s, std::size_t index) {
  s.project.combinations.erase(s.project.combinations.begin() + static_cast<std::ptrdiff_t>(index));
  return Changed(true);
}

CombinationForm CombinationFormOf(const Project& p, std::size_t index) {
  const Combination& c = p.combinations[index];
  CombinationForm f;
  f.patterns = c.patterns;
  // Entry i of the form belongs to case i, whatever the order of the combination's own terms.
  // SetCombination matches them by the same position, so a form must not outlive a change to the
  // list of cases.
  for (const LoadCase& lc : p.cases) {
    TermForm t;
    const auto term = std::find_if(c.terms.begin(), c.terms.end(),
                                   [&lc](const CombinationTerm& x) { return x.name == lc.name; });
    if (term != c.terms.end()) {
      t.used = true;
      t.unfavourable = ValueText(term->factor.unfavourable);
      if (term->factor.favourable) t.favourable = ValueText(*term->factor.favourable);
    } else {
      // What the case takes when it is ticked.
      t.unfavourable = "1";
    }
    f.terms.push_back(std::move(t));
  }
  return f;
}

EditResult SetCombination(ProjectState& s, std::size_t index, const CombinationForm& form) {
  Project& p = s.project;
  // Works on a copy, so that a factor refused halfway through the form leaves the stored
  // combination whole.
  Combination next = p.combinations[index];
  next.patterns = form.patterns;
  std::vector<CombinationTerm> kept;
  std::vector<CombinationTerm> added;
  // Cases beyond the end of a shorter form count as not used and so drop out of the combination.
  for (std::size_t i = 0; i < p.cases.size() && i < form.terms.size(); ++i) {
    const TermForm& t = form.terms[i];
    // The texts of an unticked case are not read, so an unfinished number there does not refuse
    // the form.
    if (!t.used) continue;
    Factor f;
    const ValueRead a = ReadValueBox(ValueBox::kFactor, t.unfavourable);
    if (!a.value) return a.result;
    f.unfavourable = *a.value;
    // A blank box leaves the favourable factor unset instead of being read as a number, which
    // keeps the default in force.
    if (!Trimmed(t.favourable).empty()) {
      const ValueRead b = ReadValueBox(ValueBox::kFactor, t.favourable);
      if (!b.value) return b.result;
      f.favourable = *b.value;
    }
    const bool used_before =
        std::any_of(next.terms.begin(), next.terms.end(),
                    [&](const CombinationTerm& x) { return x.name == p.cases[i].name; });
    (used_before ? kept : added).push_back({p.cases[i].name, f});
  }
  if (kept.empty() && added.empty()) return Refused(Refusal::kNoCaseInCombination, next.name);
  // The terms it had, in their order, then the new ones.
  std::vector<CombinationTerm> terms;
  // With old terms Q2, Q1 and a form ticking Q1, Q2 and Q3, `kept` is Q1, Q2 and `added` is Q3;
  // walking the old terms gives Q2, Q1, Q3.
  for (const CombinationTerm& old : next.terms) {
    const auto k = std::find_if(kept.begin(), kept.end(),
                                [&old](const CombinationTerm& x) { return x.name == old.name; });
    if (k != kept.end()) terms.push_back(*k);
  }
  terms.insert(terms.end(), added.begin(), added.end());
  next.terms = std::move(terms);
  // Compared before the move below, which replaces the stored combination and empties `next`.
  const bool changed = !(next == p.combinations[index]);
  p.combinations[index] = std::move(next);
  return Changed(changed);
}

// ---- supports and settlements ---------------------------------------------------

BeamModel LoadsOfEveryCase(const ProjectState& s, const BeamModel& working) {
  BeamModel m = working;
  for (int n = 1; n <= kNodes; ++n) {
    for (int kind = 0; kind < 2; ++kind) {
      // One nonzero load per node and kind is enough for the support rules. The loads are not
      // summed, since 5 in one case and -5 in another would cancel and hide that the freedom is
      // loaded.
      if (const LoadCase* c = LoadingCase(s, working, n, kind); c && m.Cload(n, kind) == 0) {
        m.Cload(n, kind) = c->Cload(n, kind);
      }
    }
  }
  return m;
}

double SettlementAt(const ProjectState& s, int n) {
  for (const Settlement& x : s.project.cases[s.selected].settlements) {
    if (x.node == n) return x.w;
  }
  return 0;
}

std::string SettlementText(const ProjectState& s, int n) { return ValueText(SettlementAt(s, n)); }

bool SettlementOffered(const BeamModel& working, int n) {
  return IsNode(n) && working.Bcond(2 * n - 1) != 0;
}

EditResult SetSupportAndSettlement(ProjectState& s, BeamModel& working, int n,
                                   const SupportForm& shown, const SupportForm& now,
                                   std::string_view shown_settlement, std::string_view settlement,
                                   const Units& units) {
  // The code below indexes arrays by n, so a number that is no node goes straight to SetSupport
  // for its answer.
  if (!IsNode(n)) return SetSupport(working, n, shown, now, units);
  // The support, on a model that carries the loads of every case.
  BeamModel guard = LoadsOfEveryCase(s, working);
  // Runs on the copy; `working` stays untouched until the settlement checks have passed as well.
  EditResult r = SetSupport(guard, n, shown, now, units);
  if (!r.Taken()) {
    const bool shear = r.refusal == Refusal::kSupportUnderShear;
    const bool moment = r.refusal == Refusal::kSupportUnderMoment;
    if (shear || moment) {
      const LoadCase* c = LoadingCase(s, working, n, shear ? 0 : 1);
      // Only a load of another case is renamed in the refusal; the selected case's own load is the
      // one the user sees, and keeps the plain reason.
      if (c && c != &s.project.cases[s.selected]) {
        r.refusal = shear ? Refusal::kShearOfCase : Refusal::kMomentOfCase;
        r.name = c->name;
      }
    }
    return r;
  }
  LoadCase& mine = s.project.cases[s.selected];
  // The deflection code as it will be after this edit, so a support and its settlement can be set
  // in one step.
  const bool held = guard.Bcond(2 * n - 1) != 0;
  // The settlement of the selected case afterwards.
  double w = SettlementAt(s, n);
  // Compares texts, so an untouched box is not read back and the stored w stays exactly as it was.
  if (Trimmed(settlement) != Trimmed(shown_settlement)) {
    const ValueRead read = ReadValueBox(ValueBox::kSettlement, settlement);
    if (!read.value) return read.result;
    w = *read.value;
    if (w != 0 && !held) return Refused(Refusal::kSettlementNotHeld, {}, n);
    if (w != 0 && mine.kind == CaseKind::kVariable) {
      return Refused(Refusal::kSettlementInVariableCase, mine.name, n);
    }
  }
  // A node made free must have no settlement left. With w = 0 the selected case is exempt, as its
  // entry is erased below; otherwise the size is passed and no case is exempt. So freeing a
  // settled node with the box untouched is refused, while typing 0 along with it passes if no
  // other case settles there.
  if (!held) {
    if (const LoadCase* c =
            SettlingCase(s.project, n, w == 0 ? s.selected : s.project.cases.size())) {
      return Refused(Refusal::kSettledSupport, c->name, n);
    }
  }
  // Both together.
  SetNodeSupport(working, n, SupportAt(guard, n));
  bool settled = false;
  const auto at = SettlementOf(mine, n);
  if (at == mine.settlements.end()) {
    // Zero is not stored as an entry, because SettlingCase would count it as a settlement and
    // block freeing the node.
    if (w != 0) {
      mine.settlements.push_back({n, w});
      settled = true;
    }
  } else if (w == 0) {
    mine.settlements.erase(at);
    settled = true;
  } else if (at->w != w) {
    at->w = w;
    settled = true;
  }
  TakeWorkingModel(s, working);
  r.changed = r.changed || settled;
  return r;
}

EditResult ResetSupportAndSettlement(ProjectState& s, BeamModel& working, int n) {
  if (!IsNode(n)) return ResetSupport(working, n);
  // Checked before anything changes. The selected case is exempt because its own settlement is
  // erased below along with the support.
  if (const LoadCase* c = SettlingCase(s.project, n, s.selected)) {
    return Refused(Refusal::kSettledSupport, c->name, n);
  }
  EditResult r = ResetSupport(working, n);
  LoadCase& mine = s.project.cases[s.selected];
  if (const auto at = SettlementOf(mine, n); at != mine.settlements.end()) {
    mine.settlements.erase(at);
    // Removing a settlement counts as a change even where ResetSupport reports none.
    r.changed = true;
  }
  TakeWorkingModel(s, working);
  return r;
}

}  // namespace girdo
