// The results as JSON (see results_json.h), built with nlohmann::json. Every
// number is a JSON number (shortest text that reads back as the same double);
// the non-dimensional values carry the program's names (w, theta, shear,
// moment), and with units each object has a "dimensional" twin with the same
// keys in the units named under "units".
#include "cli/results_json.h"

#include <nlohmann/json.hpp>

#include "model/version.h"
#include "present/summary_text.h"

namespace girdo {
namespace {

using json = nlohmann::ordered_json;

// Unpacks a peak of the summary for PeakPlaceJson, which takes plain numbers so that the project's
// writer can pass its own kind of peak.
json PeakJson(const PeakPlace& p, Dimension d, const Units* u) {
  return PeakPlaceJson(p.value, p.x, d, u);
}

json PeaksJson(const Peaks& p, Dimension d, const Units* u) {
  return {{"max", PeakJson(p.max, d, u)}, {"min", PeakJson(p.min, d, u)}};
}

// The internal forces at one end of an element. `element` tells which element the values belong
// to, since a node between two elements gets one such object for each side.
json EndJson(int element, double shear, double moment, const Units* u) {
  json j = {{"element", element}, {"shear", shear}, {"moment", moment}};
  if (u) {
    j["dimensional"] = {{"shear", Dimensional(*u, Dimension::kForce, shear)},
                        {"moment", Dimensional(*u, Dimension::kMoment, moment)}};
  }
  return j;
}

// Gives the input back with the results, so the document shows which beam the numbers are for.
// Elements and nodes count from 1, as in the model's accessors.
json ModelJson(const BeamModel& m, const Units* u) {
  json elements = json::array();
  for (int e = 1; e <= kElements; ++e) {
    json j = {{"element", e}, {"rigidity", m.Bstiff(e)}, {"distributed_load", m.Dload(e)}};
    if (u) {
      j["dimensional"] = {
          {"rigidity", Dimensional(*u, Dimension::kRigidity, m.Bstiff(e))},
          {"distributed_load", Dimensional(*u, Dimension::kDistributedLoad, m.Dload(e))}};
    }
    elements.push_back(j);
  }
  json nodes = json::array();
  for (int n = 1; n <= kNodes; ++n) {
    // Bcond holds two entries for each node, the deflection at 2n - 1 and the rotation at 2n: node
    // 3 has entries 5 and 6. Cload takes the node and then 0 for the force or 1 for the moment.
    json j = {{"node", n},
              {"deflection_held", m.Bcond(2 * n - 1) != 0},
              {"rotation_held", m.Bcond(2 * n) != 0},
              {"force", m.Cload(n, 0)},
              {"moment", m.Cload(n, 1)},
              {"hinge", m.Hinge(n) != 0},
              {"spring", m.Spring(n)}};
    // Only the force, moment and spring have a dimension; the flags and the node number are not
    // repeated in the twin.
    if (u) {
      j["dimensional"] = {{"force", Dimensional(*u, Dimension::kForce, m.Cload(n, 0))},
                          {"moment", Dimensional(*u, Dimension::kMoment, m.Cload(n, 1))},
                          {"spring", Dimensional(*u, Dimension::kSpring, m.Spring(n))}};
    }
    nodes.push_back(j);
  }
  return {{"elements", elements}, {"nodes", nodes}};
}

}  // namespace

// Outside the unnamed namespace because the project's writer calls it too. `d` applies to `value`
// alone; `x` is converted as a length whatever the peak is of, so a moment peak gives a moment and
// a length.
json PeakPlaceJson(double value, double x, Dimension d, const Units* u) {
  json j = {{"value", value}, {"x", x}};
  if (u) {
    j["dimensional"] = {{"value", Dimensional(*u, d, value)},
                        {"x", Dimensional(*u, Dimension::kLength, x)}};
  }
  return j;
}

json ResultsJsonHead(const Units& units) {
  // Units that are set but not valid count as none: the head then says null and no conversion is
  // tried with them.
  const Units* u = units.set && units.Valid() ? &units : nullptr;
  json root;
  root["program"] = "girdo";
  root["version"] = kVersion;
  if (u) {
    // The first three entries are numbers, the beam's own scale, from which the non-dimensional
    // values can be converted; the others are the names of the units used in the twins.
    root["units"] = {{"beam_length", u->beam_length},
                     {"element_length", u->ElementLength()},
                     {"ei", u->ei},
                     {"length", UnitName(*u, Dimension::kLength)},
                     {"force", UnitName(*u, Dimension::kForce)},
                     {"moment", UnitName(*u, Dimension::kMoment)},
                     {"distributed_load", UnitName(*u, Dimension::kDistributedLoad)},
                     {"spring", UnitName(*u, Dimension::kSpring)},
                     {"rigidity", UnitName(*u, Dimension::kRigidity)}};
  } else {
    // Written as null, not left out, so a script can always look up `units` to learn whether there
    // are twins.
    root["units"] = nullptr;
  }
  return root;
}

std::string ResultsJson(const Solution& s, const ResultSummary& summary, const Units& units,
                        std::int16_t lang) {
  // A unit name typed with bytes that are not UTF-8 gets U+FFFD for them.
  return ResultsJsonValue(s, summary, units, lang)
             .dump(2, ' ', false, json::error_handler_t::replace) +
         "\n";
}

json ResultsJsonValue(const Solution& s, const ResultSummary& summary, const Units& units,
                      std::int16_t lang) {
  // Must agree with the test in ResultsJsonHead, or twins would appear under a head without units.
  // From here on `u` alone decides whether a twin is written.
  const Units* u = units.set && units.Valid() ? &units : nullptr;
  json root = ResultsJsonHead(units);
  root["model"] = ModelJson(s.Model(), u);

  json nodes = json::array();
  for (int n = 1; n <= kNodes; ++n) {
    // The diagrams are read by place, not by node number: node n is at x = n - 1, so node 1 is
    // read at 0 and node 33 at 32. The answer may be empty, which the two ends below allow for.
    const std::optional<DiagramValues> v = DiagramValuesAt(s, n - 1);
    json j = {{"node", n}, {"x", n - 1}, {"w", s.Deflection(n)}, {"theta", s.Rotation(n)}};
    if (u) {
      // The rotation is copied unconverted, because it has no dimension; it is repeated so that
      // the twin has the same keys.
      j["dimensional"] = {{"x", Dimensional(*u, Dimension::kLength, n - 1)},
                          {"w", Dimensional(*u, Dimension::kLength, s.Deflection(n))},
                          {"theta", s.Rotation(n)}};
    }
    // The element to the left of node n is n - 1: node 5 has element 4 on its left and element 5
    // on its right. Both sides are given because a point load or a support makes the shear jump at
    // the node. Node 1 has nothing to its left and gets null.
    j["left"] = n > 1 && v ? EndJson(n - 1, v->shear_left, v->moment_left, u) : json(nullptr);
    // The last node begins no element, so its right side is null, as it is where the diagrams gave
    // no values.
    j["right"] =
        n <= kElements && v ? EndJson(n, v->shear_right, v->moment_right, u) : json(nullptr);
    nodes.push_back(j);
  }
  root["nodes"] = nodes;

  json reactions = json::array();
  for (const SupportReaction& r : summary.reactions) {
    json j = {{"node", r.node}, {"force", r.force}, {"moment", r.moment}};
    if (u) {
      j["dimensional"] = {{"force", Dimensional(*u, Dimension::kForce, r.force)},
                          {"moment", Dimensional(*u, Dimension::kMoment, r.moment)}};
    }
    reactions.push_back(j);
  }
  root["reactions"] = reactions;

  root["peaks"] = {{"deflection", PeaksJson(summary.deflection, Dimension::kLength, u)},
                   {"shear", PeaksJson(summary.shear, Dimension::kForce, u)},
                   {"moment", PeaksJson(summary.moment, Dimension::kMoment, u)}};

  const Equilibrium& e = summary.equilibrium;
  // This balance is of forces only, so all three numbers convert with the force unit.
  json eq = {{"loads", e.loads}, {"reactions", e.reactions}, {"difference", e.difference}};
  if (u) {
    eq["dimensional"] = {{"loads", Dimensional(*u, Dimension::kForce, e.loads)},
                         {"reactions", Dimensional(*u, Dimension::kForce, e.reactions)},
                         {"difference", Dimensional(*u, Dimension::kForce, e.difference)}};
  }
  root["equilibrium"] = eq;

  const EquationCheck& check = summary.check;
  root["reliable"] = check.Reliable();
  // Stays null for a result that passes its check; the key is written in both cases.
  json cause = nullptr;
  if (!check.Reliable()) {
    // The message table is needed only for this text, so it is filled only when the check fails.
    // `lang` affects nothing else in the document.
    MessageTable msg;
    msg.Fill(lang);
    cause = LikelyCauseText(msg, summary.cause);
  }
  // The numbers behind `reliable`, with the limit beside them so a reader can see how near the
  // result came. `equilibrium` here is a figure of the check, not the balance object of the same
  // name at the root.
  root["reliability"] = {{"equilibrium", check.equilibrium},
                         {"residual", check.residual},
                         {"limit", kReliableLimit},
                         {"refined", summary.refined},
                         {"cause", cause}};
  return root;
}

}  // namespace girdo
