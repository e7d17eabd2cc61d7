// Project files (see project_file.h), read and written with nlohmann-json.
#include "setup/project_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/general_format.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"

namespace girdo {
namespace {

using json = nlohmann::ordered_json;

// A problem found while reading: it ends the reading at once.
struct Refusal {
  // The path and wording that ReadProjectText copies into its caller's `problem`. This type does
  // not leave the file: it is thrown by Refuse and ReadProject and caught in ReadProjectText.
  ProjectProblem problem;
};

// Being [[noreturn]], it lets callers carry on below the check as if the value fits: Required
// dereferences its pointer right after the null test, with no else branch.
[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
  throw Refusal{{path, problem}};
}

// The index stays zero-based as in JSON, so the second load case is named cases[1].
std::string Indexed(const std::string& base, std::size_t i) {
  return base + "[" + std::to_string(i) + "]";
}

// Appends one key to a path. A key of ASCII letters, digits and underscores is joined with a dot,
// and without the dot when the base is empty: "units" and "ei" give units.ei. Other keys, the
// empty one included, go in brackets and quotes with quotes and backslashes escaped, so a factor
// for the case `wind left` reads factors["wind left"] and a dot inside a name cannot be taken for
// a step of the path.
std::string Keyed(const std::string& base, const std::string& key) {
  const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (plain) return base.empty() ? key : base + "." + key;
  std::string quoted;
  for (char c : key) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return base + "[\"" + quoted + "\"]";
}

// What a JSON value is, in the words of a message.
std::string KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::string:
      // The replace handler puts a substitute character for invalid UTF-8; the default handler of
      // dump would throw while the message is being built.
      return "the text " + j.dump(-1, ' ', false, json::error_handler_t::replace);
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return j.dump();
  }
}

// The reading of one file: every accessor refuses what does not fit, naming
// the path.
class Reader {
 public:
  // Refuses every key of `o` that is not in `known`.
  static void Keys(const json& o, const std::string& path,
                   std::initializer_list<const char*> known) {
    // The object check has to come first, because key() of an iterator throws on a JSON value that
    // is not an object. With `node` and `k` known, a stray `K` is refused as "unknown key (known
    // here: node, k)"; the comparison is case-sensitive.
    for (auto it = o.begin(); it != o.end(); ++it) {
      const bool ok =
          std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
      if (ok) continue;
      std::string list;
      for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
      Refuse(Keyed(path, it.key()), "unknown key (known here: " + list + ")");
    }
  }

  // Returns the same reference it was given, so a check can wrap an expression without copying the
  // subtree. The reference lives as long as the parsed root held by ReadProjectText.
  static const json& Object(const json& j, const std::string& path) {
    if (!j.is_object()) Refuse(path, "must be an object {...}, not " + KindOf(j));
    return j;
  }

  static const json& List(const json& j, const std::string& path) {
    if (!j.is_array()) Refuse(path, "must be a list [...], not " + KindOf(j));
    return j;
  }

  // Null means that the key is absent. A key present with the value null gives a pointer to that
  // null, which the type check of the caller then refuses, so writing null is not the same as
  // leaving the key out.
  static const json* Optional(const json& o, const char* key) {
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
  }

  // The refusal names the path of the enclosing object and puts the key in the message, since the
  // missing value has no place of its own.
  static const json& Required(const json& o, const std::string& path, const char* key) {
    const json* j = Optional(o, key);
    if (!j) Refuse(path, "the key \"" + std::string(key) + "\" is missing");
    return *j;
  }

  static std::string Text(const json& j, const std::string& path) {
    if (!j.is_string()) Refuse(path, "must be a text \"...\", not " + KindOf(j));
    return j.get<std::string>();
  }

  // Integers are accepted too and converted to double. Sign is not restricted here; that is the
  // job of Positive.
  static double Number(const json& j, const std::string& path) {
    if (!j.is_number()) Refuse(path, "must be a number, not " + KindOf(j));
    const double v = j.get<double>();
    if (!std::isfinite(v)) Refuse(path, "is not a finite number (it is too large)");
    return v;
  }

  static double Positive(const json& j, const std::string& path) {
    const double v = Number(j, path);
    // Zero is refused along with negative values. Number has already ruled out NaN and infinity.
    if (!(v > 0)) Refuse(path, RoundTripText(v) + " is not allowed: it must be above 0");
    return v;
  }

  // A whole number; one beyond the range of long long is taken as its largest.
  static long long Whole(const json& j, const std::string& path) {
    // The test looks at how the number was written: 3 passes, while 3.0 and 3e0 are parsed as
    // floating point and refused. An integer too long for 64 bits is also parsed as floating point
    // and ends here.
    if (!j.is_number_integer()) Refuse(path, "must be a whole number, not " + KindOf(j));
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      // The parser stores non-negative integers as unsigned. Clamping keeps a huge one positive,
      // where a plain cast would turn 18446744073709551615 into -1; the range checks of the
      // callers then refuse it as too large.
      return u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())
                 ? std::numeric_limits<long long>::max()
                 : static_cast<long long>(u);
    }
    return j.get<std::int64_t>();
  }

  static int Node(const json& j, const std::string& path) {
    const long long n = Whole(j, path);
    // The limits are tested on the long long, before the narrowing to int, so the cast cannot
    // change the value. The message prints the number as the file has it, not the clamped one.
    if (n < 1 || n > kNodes) Refuse(path, j.dump() + " is outside 1 to 33 (the nodes of the beam)");
    return static_cast<int>(n);
  }

  // [a, b]: the elements a to b inclusive.
  static std::pair<int, int> Elements(const json& j, const std::string& path) {
    // The size is checked before j[0] and j[1] are read. A single element still needs both ends,
    // as in [7, 7].
    if (!j.is_array() || j.size() != 2) {
      Refuse(path, "must be [first, last], two element numbers, not " + KindOf(j));
    }
    long long ends[2];
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string at = Indexed(path, i);
      ends[i] = Whole(j[i], at);
      if (ends[i] < 1 || ends[i] > kElements) {
        Refuse(at, j[i].dump() + " is outside 1 to 32 (the elements of the beam)");
      }
    }
    // Equal ends pass. Callers loop from the first to the second inclusive, so a reversed pair
    // would otherwise set nothing and go unnoticed.
    if (ends[0] > ends[1]) {
      Refuse(path, "the range " + std::to_string(ends[0]) + " to " + std::to_string(ends[1]) +
                       " is out of order: the first element comes first");
    }
    return {static_cast<int>(ends[0]), static_cast<int>(ends[1])};
  }
};

// Fills a local Units and stores it in the project at the end, once the checks have passed.
// beam_length and ei are required; the two unit names may be left out and then keep the defaults
// of Units.
void ReadUnits(const json& j, Project& p) {
  const std::string at = "units";
  Reader::Object(j, at);
  Reader::Keys(j, at,
               {"beam_length", "ei", "length", "rigidity", "element_length", "force", "moment",
                "distributed_load", "spring"});
  Units u;
  u.set = true;
  u.beam_length = Reader::Positive(Reader::Required(j, at, "beam_length"), at + ".beam_length");
  u.ei = Reader::Positive(Reader::Required(j, at, "ei"), at + ".ei");
  if (const json* v = Reader::Optional(j, "length"))
    u.length_unit = Reader::Text(*v, at + ".length");
  if (const json* v = Reader::Optional(j, "rigidity")) {
    u.ei_unit = Reader::Text(*v, at + ".rigidity");
  }
  // Tested after both names are read, because the derived names checked further down are built
  // from them by UnitName.
  if (u.length_unit.empty()) Refuse(at + ".length", "a unit needs a name");
  if (u.ei_unit.empty()) Refuse(at + ".rigidity", "a unit needs a name");
  // The values that follow from the others (as `girdo analyse --json` writes
  // them) may be given too, but must agree.
  if (const json* v = Reader::Optional(j, "element_length")) {
    const double given = Reader::Number(*v, at + ".element_length");
    // The comparison is exact, with no tolerance: a rounded element length is refused. ProjectJson
    // does not write this key, nor the derived unit names, so a saved project cannot disagree with
    // itself here.
    if (given != u.ElementLength()) {
      Refuse(at + ".element_length", RoundTripText(given) +
                                         " does not agree with the beam length " +
                                         RoundTripText(u.beam_length) + " (32 elements of " +
                                         RoundTripText(u.ElementLength()) + ")");
    }
  }
  const std::pair<const char*, Dimension> derived[] = {
      {"force", Dimension::kForce},
      {"moment", Dimension::kMoment},
      {"distributed_load", Dimension::kDistributedLoad},
      {"spring", Dimension::kSpring}};
  // Each name is compared as text with what UnitName derives from the length and rigidity units,
  // so an equivalent unit spelled differently is refused as well.
  for (const auto& [key, dimension] : derived) {
    const json* v = Reader::Optional(j, key);
    if (!v) continue;
    const std::string name = Reader::Text(*v, at + "." + key);
    const std::string follows = UnitName(u, dimension);
    if (name != follows) {
      Refuse(at + "." + key, "\"" + name +
                                 "\" does not agree with the length and EIo units (they give \"" +
                                 follows + "\")");
    }
  }
  p.units = u;
}

void ReadStructure(const json& j, Project& p) {
  const std::string at = "structure";
  Reader::Object(j, at);
  Reader::Keys(j, at, {"supports", "springs", "hinges", "rigidity"});
  BeamModel& m = p.structure;
  // The reset comes before the lists are read because they set just the nodes and elements they
  // mention; the rest keeps its reset value. That is why ProjectJson can leave out zero entries
  // and a rigidity ratio of 1.
  m.ResetModel();
  // Where each node's support, spring and hinge was given, for "given twice".
  std::vector<std::string> support_at(kNodes + 1), spring_at(kNodes + 1), hinge_at(kNodes + 1);
  if (const json* list = Reader::Optional(j, "supports")) {
    Reader::List(*list, at + ".supports");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".supports", i);
      const json& s = Reader::Object((*list)[i], item);
      Reader::Keys(s, item, {"node", "hold"});
      const int n = Reader::Node(Reader::Required(s, item, "node"), item + ".node");
      const std::string hold = Reader::Text(Reader::Required(s, item, "hold"), item + ".hold");
      if (hold != "deflection" && hold != "rotation" && hold != "both") {
        Refuse(item + ".hold", "\"" + hold + "\" is not one of deflection, rotation, both");
      }
      // An empty entry means that the node has not been given yet, as the stored paths are never
      // empty. The vectors have one place more than there are nodes, so node numbers index them
      // directly and place 0 stays unused.
      if (!support_at[static_cast<std::size_t>(n)].empty()) {
        Refuse(item + ".node", "node " + std::to_string(n) + " has a support already (" +
                                   support_at[static_cast<std::size_t>(n)] + ")");
      }
      support_at[static_cast<std::size_t>(n)] = item;
      // Each node has two entries in Bcond, the odd one for deflection and the even one for
      // rotation. Node 3 uses 5 and 6: "deflection" sets them to 1 and 0, "rotation" to 0 and 1,
      // "both" to 1 and 1. ProjectJson reads them back with the same numbering.
      m.Bcond(2 * n - 1) = hold != "rotation" ? 1 : 0;
      m.Bcond(2 * n) = hold != "deflection" ? 1 : 0;
    }
  }
  if (const json* list = Reader::Optional(j, "springs")) {
    Reader::List(*list, at + ".springs");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".springs", i);
      const json& s = Reader::Object((*list)[i], item);
      Reader::Keys(s, item, {"node", "k"});
      const int n = Reader::Node(Reader::Required(s, item, "node"), item + ".node");
      // A stiffness of zero is refused, which matches the writer: it takes zero to mean no spring
      // and writes no entry.
      const double k = Reader::Positive(Reader::Required(s, item, "k"), item + ".k");
      if (!spring_at[static_cast<std::size_t>(n)].empty()) {
        Refuse(item + ".node", "node " + std::to_string(n) + " has a spring already (" +
                                   spring_at[static_cast<std::size_t>(n)] + ")");
      }
      spring_at[static_cast<std::size_t>(n)] = item;
      m.Spring(n) = k;
    }
  }
  if (const json* list = Reader::Optional(j, "hinges")) {
    Reader::List(*list, at + ".hinges");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".hinges", i);
      // A hinge is a bare node number, not an object, so the path of the item is also the path of
      // the node.
      const int n = Reader::Node((*list)[i], item);
      if (!hinge_at[static_cast<std::size_t>(n)].empty()) {
        Refuse(item, "node " + std::to_string(n) + " has a hinge already (" +
                         hinge_at[static_cast<std::size_t>(n)] + ")");
      }
      hinge_at[static_cast<std::size_t>(n)] = item;
      m.Hinge(n) = 1;
    }
  }
  if (const json* list = Reader::Optional(j, "rigidity")) {
    Reader::List(*list, at + ".rigidity");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".rigidity", i);
      const json& r = Reader::Object((*list)[i], item);
      Reader::Keys(r, item, {"elements", "ratio"});
      const auto [a, b] =
          Reader::Elements(Reader::Required(r, item, "elements"), item + ".elements");
      const double ratio = Reader::Positive(Reader::Required(r, item, "ratio"), item + ".ratio");
      // The ratio is assigned, not multiplied in: where ranges overlap, the one later in the list
      // holds. Distributed loads, by contrast, add up.
      for (int e = a; e <= b; ++e) m.Bstiff(e) = ratio;
    }
  }
  // Runs once the supports, springs, hinges and ratios are all in the model.
  ComputeScaleMaxima(m);
}

// Builds one load case. Entries on the same element or node are summed, so the case holds totals
// and not the list as typed; saving it writes those totals. Settlements are the exception and keep
// their entries in the order of the file.
LoadCase ReadCase(const json& j, const std::string& at) {
  Reader::Object(j, at);
  Reader::Keys(j, at, {"name", "kind", "distributed", "forces", "moments", "settlements"});
  LoadCase c;
  c.name = Reader::Text(Reader::Required(j, at, "name"), at + ".name");
  const std::string kind = Reader::Text(Reader::Required(j, at, "kind"), at + ".kind");
  if (kind == "permanent") {
    c.kind = CaseKind::kPermanent;
  } else if (kind == "variable") {
    c.kind = CaseKind::kVariable;
  } else {
    Refuse(at + ".kind", "\"" + kind + "\" is not one of permanent, variable");
  }
  if (const json* list = Reader::Optional(j, "distributed")) {
    Reader::List(*list, at + ".distributed");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".distributed", i);
      const json& d = Reader::Object((*list)[i], item);
      Reader::Keys(d, item, {"elements", "q"});
      const auto [a, b] =
          Reader::Elements(Reader::Required(d, item, "elements"), item + ".elements");
      const double q = Reader::Number(Reader::Required(d, item, "q"), item + ".q");
      // With q 2 on [1, 4] and q 3 on [3, 6], elements 1 and 2 carry 2, elements 3 and 4 carry 5,
      // and elements 5 and 6 carry 3. Runs then writes three entries where the file had two.
      for (int e = a; e <= b; ++e) c.Dload(e) += q;
    }
  }
  // One loop serves both lists. The number is the second index of Cload, 0 for forces and 1 for
  // moments, and it also chooses the key of the value, so `moment` inside `forces` is an unknown
  // key.
  const std::pair<const char*, int> nodal[] = {{"forces", 0}, {"moments", 1}};
  for (const auto& [key, kind_index] : nodal) {
    const json* list = Reader::Optional(j, key);
    if (!list) continue;
    const std::string list_at = at + "." + key;
    const char* value_key = kind_index == 0 ? "force" : "moment";
    Reader::List(*list, list_at);
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(list_at, i);
      const json& f = Reader::Object((*list)[i], item);
      Reader::Keys(f, item, {"node", value_key});
      const int n = Reader::Node(Reader::Required(f, item, "node"), item + ".node");
      const double v = Reader::Number(Reader::Required(f, item, value_key), item + "." + value_key);
      c.Cload(n, kind_index) += v;
    }
  }
  if (const json* list = Reader::Optional(j, "settlements")) {
    Reader::List(*list, at + ".settlements");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string item = Indexed(at + ".settlements", i);
      const json& s = Reader::Object((*list)[i], item);
      Reader::Keys(s, item, {"node", "w"});
      const int n = Reader::Node(Reader::Required(s, item, "node"), item + ".node");
      const double w = Reader::Number(Reader::Required(s, item, "w"), item + ".w");
      c.settlements.push_back({n, w});
    }
  }
  // Each number was finite when read, but sums can overflow: two loads of 1e308 on one element
  // give infinity. The check therefore waits until the lists have been added up, and names the
  // list, since no single entry is at fault.
  for (int e = 1; e <= kElements; ++e) {
    if (!std::isfinite(c.Dload(e))) {
      Refuse(at + ".distributed",
             "the loads on element " + std::to_string(e) + " add up to more than a finite number");
    }
  }
  for (int n = 1; n <= kNodes; ++n) {
    for (const auto& [key, kind_index] : nodal) {
      if (!std::isfinite(c.Cload(n, kind_index))) {
        Refuse(at + "." + key,
               "the values at node " + std::to_string(n) + " add up to more than a finite number");
      }
    }
  }
  return c;
}

// Reads one combination. The keys of `factors` are taken as names without looking them up among
// the cases; the terms follow the order of the file because the ordered JSON type keeps it.
Combination ReadCombination(const json& j, const std::string& at) {
  Reader::Object(j, at);
  Reader::Keys(j, at, {"name", "patterns", "factors"});
  Combination c;
  c.name = Reader::Text(Reader::Required(j, at, "name"), at + ".name");
  const std::string patterns = Reader::Text(Reader::Required(j, at, "patterns"), at + ".patterns");
  const std::optional<Patterns> p = PatternsFromName(patterns);
  if (!p) Refuse(at + ".patterns", "\"" + patterns + "\" is not one of all, code, none");
  c.patterns = *p;
  const json& factors = Reader::Object(Reader::Required(j, at, "factors"), at + ".factors");
  for (auto it = factors.begin(); it != factors.end(); ++it) {
    const std::string where = Keyed(at + ".factors", it.key());
    CombinationTerm t;
    t.name = it.key();
    const json& f = it.value();
    // 1.35 sets both factors to 1.35, [1.5, 0] sets them apart, and [1.5] sets the unfavourable
    // one and leaves the favourable one alone. The first and last forms differ, and FactorJson
    // keeps them apart when writing.
    if (f.is_number()) {
      t.factor.unfavourable = Reader::Number(f, where);
      t.factor.favourable = t.factor.unfavourable;
    } else if (f.is_array() && (f.size() == 1 || f.size() == 2)) {
      t.factor.unfavourable = Reader::Number(f[0], Indexed(where, 0));
      if (f.size() == 2) t.factor.favourable = Reader::Number(f[1], Indexed(where, 1));
    } else {
      Refuse(where, "a factor is one number, [unfavourable] or [unfavourable, favourable], not " +
                        KindOf(f));
    }
    c.terms.push_back(std::move(t));
  }
  return c;
}

Project ReadProject(const json& root) {
  Reader::Object(root, "");
  // Has to precede the check of the keys, which would otherwise report `vehicles` as merely
  // unknown.
  if (root.contains("vehicles")) {
    Refuse("vehicles", "moving loads are not read by this version of Girdo");
  }
  Reader::Keys(root, "",
               {"format", "version", "name", "units", "structure", "cases", "combinations"});
  const std::string format = Reader::Text(Reader::Required(root, "", "format"), "format");
  if (format != kProjectFormat) {
    Refuse("format", "\"" + format + "\" is not \"" + std::string(kProjectFormat) + "\"");
  }
  const long long version = Reader::Whole(Reader::Required(root, "", "version"), "version");
  // Compared for equality, so older and newer numbers are both refused, before any section of the
  // project is interpreted.
  if (version != kProjectVersion) {
    Refuse("version", "version " + std::to_string(version) +
                          " is not read by this Girdo (it reads " +
                          std::to_string(kProjectVersion) + ")");
  }
  Project p;
  if (const json* v = Reader::Optional(root, "name")) p.name = Reader::Text(*v, "name");
  if (const json* v = Reader::Optional(root, "units")) ReadUnits(*v, p);
  ReadStructure(Reader::Required(root, "", "structure"), p);
  const json& cases = Reader::List(Reader::Required(root, "", "cases"), "cases");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    p.cases.push_back(ReadCase(cases[i], Indexed("cases", i)));
  }
  if (const json* list = Reader::Optional(root, "combinations")) {
    Reader::List(*list, "combinations");
    for (std::size_t i = 0; i < list->size(); ++i) {
      p.combinations.push_back(ReadCombination((*list)[i], Indexed("combinations", i)));
    }
  }
  // CheckProject gets the whole project, so it has to come last. WriteProjectFile applies the same
  // check before saving.
  if (std::optional<ProjectProblem> problem = CheckProject(p)) throw Refusal{*problem};
  return p;
}

// The path of the value being parsed, kept while the parser walks the text,
// so that a key given twice in one object can be named.
class KeyWatch {
 public:
  // Called by the parser at each step. Returning true keeps the value; false would drop it from
  // the parsed tree.
  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        // The container is itself a value of its parent, so the parent's index moves on before the
        // new frame covers it.
        BeginValue();
        m_frames.push_back({true, -1, {}, {}});
        break;
      case json::parse_event_t::array_start:
        BeginValue();
        m_frames.push_back({false, -1, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!m_frames.empty()) m_frames.pop_back();
        break;
      case json::parse_event_t::key: {
        Frame& f = m_frames.back();
        f.key = parsed.get<std::string>();
        // insert reports false for a key already in the set. For {"units": {"ei": 1, "ei": 2}} the
        // frames are the root, at key units, and the inner object; Path(1) gives units and the
        // problem is named units.ei. Parsing goes on, and the first repeated key is the one kept.
        if (!f.keys.insert(f.key).second && !m_twice) {
          m_twice = ProjectProblem{Keyed(Path(m_frames.size() - 1), f.key),
                                   "the key is given twice in one object"};
        }
        break;
      }
      case json::parse_event_t::value:
        BeginValue();
        break;
    }
    return true;
  }

  const std::optional<ProjectProblem>& Twice() const { return m_twice; }

  // The path of the value the parser reads now.
  std::string Here() const {
    std::string path = Path(m_frames.size() - (m_frames.empty() ? 0 : 1));
    if (m_frames.empty()) return path;
    const Frame& f = m_frames.back();
    // Meant for a number on which the lexer stops before its value event has come. In a list the
    // index still points at the element before, hence the 1 added: for [1, 1e999] the index is 0
    // and the path ends in [1]. In an object the key event has already stored the key.
    return f.object ? Keyed(path, f.key) : Indexed(path, static_cast<std::size_t>(f.index + 1));
  }

 private:
  // One open object or list. `index` belongs to lists and starts at -1, so the first BeginValue
  // makes it 0; `keys` and `key` belong to objects, the keys met so far and the latest one.
  struct Frame {
    bool object;
    long long index;
    std::set<std::string> keys;
    std::string key;
  };

  void BeginValue() {
    // Values in an object are located by their key, and the root has no parent, so in both cases
    // there is nothing to count.
    if (!m_frames.empty() && !m_frames.back().object) ++m_frames.back().index;
  }

  // The path of the container at depth `depth` (0 the root).
  std::string Path(std::size_t depth) const {
    std::string path;
    // Each frame contributes the step from itself to the container inside it, so the last step
    // comes from the frame at depth - 1. Here the index needs no 1 added: it moved on when the
    // inner container began.
    for (std::size_t i = 0; i < depth; ++i) {
      const Frame& f = m_frames[i];
      path = f.object ? Keyed(path, f.key) : Indexed(path, static_cast<std::size_t>(f.index));
    }
    return path;
  }

  std::vector<Frame> m_frames;
  std::optional<ProjectProblem> m_twice;
};

// ---------------------------------------------------------------------------
// Writing.

// One line for a value that fits, else one line per member.
void Format(const json& j, std::size_t indent, std::string& out) {
  const std::string one_line = [&] {
    std::string s;
    // A std::function because the lambda has to call itself by name to go down into nested values.
    const std::function<void(const json&)> flat = [&](const json& v) {
      if (v.is_object()) {
        s += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
          if (!first) s += ", ";
          first = false;
          s += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
          flat(it.value());
        }
        s += '}';
      } else if (v.is_array()) {
        s += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
          if (i > 0) s += ", ";
          flat(v[i]);
        }
        s += ']';
      } else {
        s += v.dump(-1, ' ', false, json::error_handler_t::replace);
      }
    };
    flat(j);
    return s;
  }();
  // The 96 counts the indent and the bytes of the value, not the key before it or the comma after
  // it. At indent 2 a list of 94 bytes stays on one line and one of 95 is split. Scalars are never
  // split however long, and an empty container stays {} or [].
  if ((!j.is_object() && !j.is_array()) || indent + one_line.size() <= 96 || j.empty()) {
    out += one_line;
    return;
  }
  const std::string pad(indent + 2, ' ');
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  std::size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) {
    out += pad;
    if (object) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ": ";
    // The member decides anew whether it fits at its deeper indent, so a long list of short
    // objects gets one object per line.
    Format(it.value(), indent + 2, out);
    out += i + 1 < j.size() ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (object ? "}" : "]");
}

// Runs of elements with one value other than `none`: {"elements": [a, b], key: v}.
json Runs(const Array1<double, 1, kElements>& values, double none, const char* key) {
  json list = json::array();
  int e = 1;
  while (e <= kElements) {
    const double v = values(e);
    if (v == none) {
      ++e;
      continue;
    }
    int last = e;
    while (last < kElements && values(last + 1) == v) ++last;
    list.push_back({{"elements", {e, last}}, {key, v}});
    e = last + 1;
  }
  return list;
}

// The inverse of the three forms in ReadCombination: an unset favourable factor becomes a list of
// one, two equal factors a plain number, two different ones a pair.
json FactorJson(const Factor& f) {
  if (!f.favourable) return json::array({f.unfavourable});
  if (*f.favourable == f.unfavourable) return f.unfavourable;
  return json::array({f.unfavourable, *f.favourable});
}

// Builds the tree that Format prints; members appear in the order they are assigned here. Optional
// sections are left out when empty, but `structure` and `cases` are written regardless because
// ReadProject requires them.
json ProjectJson(const Project& p) {
  json root;
  root["format"] = kProjectFormat;
  root["version"] = kProjectVersion;
  if (!p.name.empty()) root["name"] = p.name;
  if (p.units) {
    root["units"] = {{"beam_length", p.units->beam_length},
                     {"ei", p.units->ei},
                     {"length", p.units->length_unit},
                     {"rigidity", p.units->ei_unit}};
  }
  const BeamModel& m = p.structure;
  json structure = json::object();
  json supports = json::array(), springs = json::array(), hinges = json::array();
  for (int n = 1; n <= kNodes; ++n) {
    // Undoes the numbering of ReadStructure: odd entry deflection, even entry rotation. A node
    // with neither held gets no support entry.
    const bool w = m.Bcond(2 * n - 1) != 0, r = m.Bcond(2 * n) != 0;
    if (w || r)
      supports.push_back({{"node", n}, {"hold", w && r ? "both" : w ? "deflection" : "rotation"}});
    if (m.Spring(n) != 0) springs.push_back({{"node", n}, {"k", m.Spring(n)}});
    if (m.Hinge(n) != 0) hinges.push_back(n);
  }
  if (!supports.empty()) structure["supports"] = supports;
  if (!springs.empty()) structure["springs"] = springs;
  if (!hinges.empty()) structure["hinges"] = hinges;
  if (json rigidity = Runs(m.Bstiff, 1.0, "ratio"); !rigidity.empty()) {
    structure["rigidity"] = rigidity;
  }
  root["structure"] = structure;

  json cases = json::array();
  for (const LoadCase& c : p.cases) {
    json j;
    j["name"] = c.name;
    j["kind"] = c.kind == CaseKind::kPermanent ? "permanent" : "variable";
    if (json d = Runs(c.Dload, 0.0, "q"); !d.empty()) j["distributed"] = d;
    json forces = json::array(), moments = json::array();
    for (int n = 1; n <= kNodes; ++n) {
      // A total of zero is not written, so forces of 5 and -5 on one node disappear from the saved
      // file.
      if (c.Cload(n, 0) != 0) forces.push_back({{"node", n}, {"force", c.Cload(n, 0)}});
      if (c.Cload(n, 1) != 0) moments.push_back({{"node", n}, {"moment", c.Cload(n, 1)}});
    }
    if (!forces.empty()) j["forces"] = forces;
    if (!moments.empty()) j["moments"] = moments;
    if (!c.settlements.empty()) {
      json s = json::array();
      for (const Settlement& st : c.settlements) s.push_back({{"node", st.node}, {"w", st.w}});
      j["settlements"] = s;
    }
    cases.push_back(j);
  }
  root["cases"] = cases;

  if (!p.combinations.empty()) {
    json combinations = json::array();
    for (const Combination& c : p.combinations) {
      json factors = json::object();
      for (const CombinationTerm& t : c.terms) factors[t.name] = FactorJson(t.factor);
      combinations.push_back(
          {{"name", c.name}, {"patterns", PatternsName(c.patterns)}, {"factors", factors}});
    }
    root["combinations"] = combinations;
  }
  return root;
}

}  // namespace

// Reads in two stages, syntax and then meaning, and returns nullopt with `problem` filled when
// either fails. `problem` is not touched on success. An empty path in it stands for the text as a
// whole.
std::optional<Project> ReadProjectText(const std::string& text, ProjectProblem& problem) {
  json root;
  KeyWatch watch;
  try {
    // Passed by reference because the parser stores its callback by value; with a copy, `watch`
    // would still be empty when Twice and Here are asked below.
    root = json::parse(text, std::ref(watch));
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // The library puts a bracketed identifier in front of its message. That identifier spells
    // parse_error with an underscore, so the search finds the readable part after it.
    const std::size_t at = what.find("parse error");
    if (at != std::string::npos) what = what.substr(at);
    problem = {"", "not JSON: " + what};
    return std::nullopt;
  } catch (const json::out_of_range& e) {
    // A number beyond the range of a double: the lexer stops on it.
    std::string what = e.what();
    const std::size_t at = what.find("parsing '");
    // The 9 is the length of "parsing '" up to and including the quote. From "parsing '1e999'"
    // this leaves 1e999 and a closing quote, which the message below cuts off by taking one
    // character less. If the wording is not found, the number is empty and the subtraction is
    // skipped.
    const std::string number = at == std::string::npos ? std::string() : what.substr(at + 9);
    problem = {watch.Here(), "is not a finite number (" +
                                 number.substr(0, number.empty() ? 0 : number.size() - 1) +
                                 " is too large)"};
    return std::nullopt;
  } catch (const json::exception& e) {
    problem = {"", std::string("not JSON: ") + e.what()};
    return std::nullopt;
  }
  // Has to be asked before the tree is read: the tree holds one value per key, so ReadProject
  // could not tell that there had been two.
  if (watch.Twice()) {
    problem = *watch.Twice();
    return std::nullopt;
  }
  try {
    return ReadProject(root);
  } catch (const Refusal& r) {
    problem = r.problem;
    return std::nullopt;
  }
}

std::optional<Project> ReadProjectFile(const std::filesystem::path& path, ProjectProblem& problem) {
  // The size limit is handed to the file reader, so an oversized file is reported as such and
  // never reaches the parser.
  const RegularFile f = ReadRegularFile(path, kLargestProjectFile);
  switch (f.status) {
    case RegularFile::Status::kRead:
      return ReadProjectText(f.content, problem);
    case RegularFile::Status::kDirectory:
      problem = {"", "it is a directory, not a project file"};
      break;
    case RegularFile::Status::kNotRegular:
      problem = {"", "it is not a regular file"};
      break;
    case RegularFile::Status::kTooLarge:
      problem = {"", "it is too large for a project file (" + std::to_string(f.size) +
                         " bytes; at most " + std::to_string(kLargestProjectFile) + ")"};
      break;
    case RegularFile::Status::kCannotOpen:
    case RegularFile::Status::kCannotRead:
      problem = {"", "cannot read it: " + f.reason};
      break;
  }
  return std::nullopt;
}

// Does not check the project; WriteProjectFile does so before calling it. The closing newline is
// added here because Format ends without one.
std::string ProjectText(const Project& p) {
  std::string out;
  Format(ProjectJson(p), 0, out);
  out += "\n";
  return out;
}

std::optional<ProjectProblem> WriteProjectFile(const Project& p,
                                               const std::filesystem::path& path) {
  // Returned before the file is touched, so a project that fails the check leaves an existing file
  // as it was.
  if (std::optional<ProjectProblem> problem = CheckProject(p)) return problem;
  ReplaceFile(path, ProjectText(p), FileReplacement::Durability::kFlushed);
  return std::nullopt;
}

// Looks at the name alone, not at the disk. Beam.GIRDO matches; a file called just .girdo does
// not, since a leading dot starts a name and not an extension.
bool IsProjectFileName(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can have for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".girdo";
}

}  // namespace girdo
