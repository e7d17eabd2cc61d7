// The analysis of a project: every load case solved on one factorisation of
// the structure, and the envelope of every combination by superposition.
//
// The model is linear, so the effect of a combination at a point is the sum
// of the effects of its parts: each permanent case whole, each variable case
// span by span (patterns "all" and "code") or whole ("none"). Each part costs
// one substitution on the structure's factorisation. At a point, a part with
// the value v enters with whichever of its two factors gives the larger
// (for the max) or the smaller (for the min) product, so the exact envelope
// over every choice of loaded spans and factors is a sum of per-part maxima:
// no pattern is enumerated. The "code" arrangements fix the factors of the
// variable parts, one arrangement at a time, and take the worst of them.
//
// Between the nodes every part is a polynomial in each element (the
// deflection a quartic, the moment a quadratic, the shear a straight line),
// so the envelope is piecewise polynomial between the places where a part
// changes sign. Its extremes come from those places, the element ends and
// the stationary points of each piece, found exactly (up to rounding); the
// shear envelope's extremes lie at the element ends (a sum of maxima of
// straight lines is convex).
//
// Values, signs and places are those of result_summary.h. At a node, the
// moment is the one just right of it (at node 33 just left), as the
// influence lines take it; the shear has both sides.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/mechanism.h"
#include "model/project.h"
#include "model/run_failures.h"
#include "model/solution.h"

namespace girdo {

// What one term (case) of a combination contributes to an extreme.
struct TermChoice {
  // The factor taken: for a case entered whole, the one of its two factors
  // that gives the extreme; for a patterned variable case, the factor of its
  // loaded spans (its unfavourable factor).
  double factor = 0;
  // A variable case arranged by spans ("all" or "code"): `loaded_spans`
  // (span numbers, ascending) take `factor`, every other span
  // `other_spans_factor` (its favourable factor).
  bool patterned = false;
  std::vector<int> loaded_spans;
  double other_spans_factor = 0;
  bool operator==(const TermChoice&) const = default;
};

// What governs an extreme: one choice per term, in the combination's order.
using Governing = std::vector<TermChoice>;

struct Extreme {
  double value = 0;
  Governing by;
};

struct ExtremePair {
  Extreme max;
  Extreme min;
};

// The envelope at one node.
struct NodeEnvelope {
  int node = 0;
  ExtremePair w;
  std::optional<ExtremePair> shear_left;       // none at node 1
  std::optional<ExtremePair> shear_right;      // none at node 33
  ExtremePair moment;                          // just right of the node (node 33: just left)
  std::optional<ExtremePair> reaction_force;   // a held deflection or a spring
  std::optional<ExtremePair> reaction_moment;  // a held rotation
};

// The largest or smallest value anywhere along the beam, its place x (element
// lengths from node 1) and what governs it. Of equal values, to a billionth
// of the largest magnitude, the first from node 1 counts.
struct PeakExtreme {
  double value = 0;
  double x = 0;
  Governing by;
};

struct PeakPair {
  PeakExtreme max;
  PeakExtreme min;
};

// The envelope values at one place, for drawing a band: at a node the values
// just left and just right of it (equal inside an element; at the beam's
// ends both are the one value there).
struct EnvelopeValues {
  double x = 0;
  double w_max = 0, w_min = 0;
  double shear_left_max = 0, shear_left_min = 0, shear_right_max = 0, shear_right_min = 0;
  double moment_left_max = 0, moment_left_min = 0, moment_right_max = 0, moment_right_min = 0;
};

struct EnvelopeParts;  // what EnvelopeAt needs besides the tables

struct CombinationEnvelope {
  std::string name;
  Patterns patterns = Patterns::kAll;
  std::vector<NodeEnvelope> nodes;  // nodes 1 to 33
  PeakPair deflection;
  PeakPair shear;
  PeakPair moment;
  std::shared_ptr<const EnvelopeParts> parts;
};

// The envelope at x (clamped to 0..32).
EnvelopeValues EnvelopeAt(const CombinationEnvelope& e, double x);

// Why a project has no results.
struct ProjectFailure {
  enum class Kind {
    kInvalid,     // CheckProject found `problem`
    kNoSupport,   // nothing held and no spring
    kMechanism,   // the structure can move without bending: `mechanism`
    kUnsolvable,  // the solver refused the system
    kValue,       // a value of case `case_name`, or of the envelope of
                  // combination `combination_name`, cannot be carried on: `value`
  };
  Kind kind = Kind::kInvalid;
  std::optional<ProjectProblem> problem;
  std::optional<Mechanism> mechanism;
  ValueFailure value;
  std::string case_name;
  std::string combination_name;
};

struct ProjectResults {
  std::optional<ProjectFailure> failure;  // set when there are no results
  std::vector<Span> spans;
  std::shared_ptr<const Factorisation> factors;
  std::vector<std::shared_ptr<const Solution>> cases;  // complete, by case
  std::vector<CombinationEnvelope> combinations;       // by combination
};

// The whole analysis: one factorisation of the structure, one substitution
// per case and per (variable case, span) that a combination patterns, and
// every combination's envelope at the nodes and its peaks.
ProjectResults AnalyseProject(const Project& p);

}  // namespace girdo
