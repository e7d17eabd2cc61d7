// The results of a project as JSON (see project_json.h), built with
// nlohmann::json like the results of a setup file, whose writer gives each
// case's part.
#include "cli/project_json.h"

#include <nlohmann/json.hpp>

#include "cli/moving_load_command.h"
#include "cli/results_json.h"
#include "model/result_summary.h"

namespace girdo {
namespace {

using json = nlohmann::ordered_json;

// What governs an extreme: for each case of the combination the factor it
// takes and, when it is arranged by spans, the spans loaded with it.
json ByJson(const Combination& c, const Governing& g) {
  // Starts as an empty object, so a combination without terms gives {} and not null. Entries are
  // keyed by case name, so a second term with the same name would overwrite the first.
  json by = json::object();
  // Entry t of the governing list belongs to term t of the combination, so both must keep the same
  // order; the shorter of the two ends the loop.
  for (std::size_t t = 0; t < c.terms.size() && t < g.size(); ++t) {
    json j = {{"factor", g[t].factor}};
    // For a case arranged by spans, `factor` alone does not tell the whole loading, so the loaded
    // spans and the factor of the others go with it. Otherwise both keys are left out.
    if (g[t].patterned) {
      j["spans"] = g[t].loaded_spans;
      j["other_spans_factor"] = g[t].other_spans_factor;
    }
    by[c.terms[t].name] = j;
  }
  return by;
}

// A null `u` means no units, and then the `dimensional` twin is left out. The twin repeats only
// the two values, since the factors in `max_by` and `min_by` have no dimension.
json PairJson(const Combination& c, const ExtremePair& p, Dimension d, const Units* u) {
  json j = {{"max", p.max.value},
            {"min", p.min.value},
            {"max_by", ByJson(c, p.max.by)},
            {"min_by", ByJson(c, p.min.by)}};
  if (u) {
    j["dimensional"] = {{"max", Dimensional(*u, d, p.max.value)},
                        {"min", Dimensional(*u, d, p.min.value)}};
  }
  return j;
}

// A missing pair becomes null, so its key stays in the node's object and a reader can tell "no
// value here" from 0.
json OptionalPair(const Combination& c, const std::optional<ExtremePair>& p, Dimension d,
                  const Units* u) {
  return p ? PairJson(c, *p, d, u) : json(nullptr);
}

json PeakJson(const Combination& c, const PeakExtreme& p, Dimension d, const Units* u) {
  // The value, its place and their twin come from the writer that setup file results use too, so
  // both documents give a peak in the same form; only `by` is added here.
  json j = PeakPlaceJson(p.value, p.x, d, u);
  j["by"] = ByJson(c, p.by);
  return j;
}

json PeaksJson(const Combination& c, const PeakPair& p, Dimension d, const Units* u) {
  return {{"max", PeakJson(c, p.max, d, u)}, {"min", PeakJson(c, p.min, d, u)}};
}

json EnvelopeJson(const Combination& c, const CombinationEnvelope& e, const Units* u) {
  json nodes = json::array();
  for (const NodeEnvelope& n : e.nodes) {
    // Nodes count from 1 and lie one element length apart, so x in element lengths is the number
    // less one: node 5 is at x = 4.
    json j = {{"node", n.node}, {"x", n.node - 1}};
    j["w"] = PairJson(c, n.w, Dimension::kLength, u);
    j["shear_left"] = OptionalPair(c, n.shear_left, Dimension::kForce, u);
    j["shear_right"] = OptionalPair(c, n.shear_right, Dimension::kForce, u);
    j["moment"] = PairJson(c, n.moment, Dimension::kMoment, u);
    // Unlike the shears above, a reaction that is not there leaves its key out altogether instead
    // of giving null.
    if (n.reaction_force)
      j["reaction_force"] = PairJson(c, *n.reaction_force, Dimension::kForce, u);
    if (n.reaction_moment) {
      j["reaction_moment"] = PairJson(c, *n.reaction_moment, Dimension::kMoment, u);
    }
    nodes.push_back(j);
  }
  json out = {{"patterns", PatternsName(c.patterns)}, {"envelope", nodes}};
  out["peaks"] = {{"deflection", PeaksJson(c, e.deflection, Dimension::kLength, u)},
                  {"shear", PeaksJson(c, e.shear, Dimension::kForce, u)},
                  {"moment", PeaksJson(c, e.moment, Dimension::kMoment, u)}};
  return out;
}

}  // namespace

std::string ProjectResultsJson(const Project& p, const ProjectResults& r, const Units& units) {
  // The same test as in ResultsJsonHead, so twins appear exactly when the head names the units
  // they are in.
  const Units* u = units.set && units.Valid() ? &units : nullptr;
  json root = ResultsJsonHead(units);
  root["name"] = p.name.empty() ? json(nullptr) : json(p.name);
  json spans = json::array();
  for (const Span& s : r.spans) {
    spans.push_back({{"span", s.number}, {"first_node", s.first_node}, {"last_node", s.last_node}});
  }
  root["spans"] = spans;

  json cases = json::object();
  // Cases and solutions are matched by index, and the pointer is followed without a test, so
  // r.cases must be in the project's order and hold no null.
  for (std::size_t i = 0; i < p.cases.size() && i < r.cases.size(); ++i) {
    const LoadCase& c = p.cases[i];
    const Solution& s = *r.cases[i];
    json settlements = json::array();
    for (const Settlement& st : c.settlements) {
      json j = {{"node", st.node}, {"w", st.w}};
      if (u) j["dimensional"] = {{"w", Dimensional(*u, Dimension::kLength, st.w)}};
      settlements.push_back(j);
    }
    json j = {{"kind", c.kind == CaseKind::kPermanent ? "permanent" : "variable"},
              {"settlements", settlements}};
    // The summary is not kept in ProjectResults; it is worked out here for each case and
    // dereferenced at once, so the solution must be one that can be summarised.
    const json results = ResultsJsonValue(s, *SummariseResults(s), units);
    for (auto it = results.begin(); it != results.end(); ++it) {
      // These three already stand once at the root, from ResultsJsonHead. All other keys are
      // copied in their order, after `kind` and `settlements`, because ordered_json keeps the
      // order of insertion.
      if (it.key() == "program" || it.key() == "version" || it.key() == "units") continue;
      j[it.key()] = it.value();
    }
    cases[c.name] = j;
  }
  root["cases"] = cases;
  // The project's results are reliable when every case's are (each case
  // gives its own check under `reliable` and `reliability`).
  bool reliable = true;
  for (const std::shared_ptr<const Solution>& c : r.cases) {
    // A solution that is not complete is passed over: it is not asked for its check and does not
    // make the project unreliable.
    if (c->Complete() && !c->Check().Reliable()) reliable = false;
  }
  root["reliable"] = reliable;

  json combinations = json::object();
  for (std::size_t i = 0; i < p.combinations.size() && i < r.combinations.size(); ++i) {
    combinations[p.combinations[i].name] = EnvelopeJson(p.combinations[i], r.combinations[i], u);
  }
  root["combinations"] = combinations;
  // A project without vehicles has no `vehicles` key, while `cases` and `combinations` are written
  // even when empty.
  if (!p.vehicles.empty()) {
    json vehicles = json::object();
    for (std::size_t i = 0; i < p.vehicles.size() && i < r.vehicles.size(); ++i) {
      json v = MovingLoadJsonValue(r.vehicles[i]);
      // The name becomes the key of the entry, so it is taken out of the value. Erasing by key
      // needs `vehicle` to be an object; nlohmann::json throws on other types.
      v["vehicle"].erase("name");
      vehicles[p.vehicles[i].name] = v;
    }
    root["vehicles"] = vehicles;
  }
  // A name typed with bytes that are not UTF-8 gets U+FFFD for them.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace girdo
