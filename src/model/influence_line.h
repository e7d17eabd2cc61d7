// Influence lines: the value of one quantity at one node as a unit downward
// force S L²/EIo = 1 moves along the beam. Only the supports, springs, hinges
// and rigidities of the model count; its own loads do not.
//
// The stiffness matrix is assembled, constrained and factorised once, exactly
// as an analysis does it (LuDecompose), and one substitution per load position
// gives the displacements for the force at each of the 33 nodes. The value for
// the force at node j is therefore what a whole analysis with only Cload(j, 0)
// = 1 gives (0 for the displacements and end forces when node j's deflection is
// held: the support takes the force).
//
// Between the nodes the line follows from the element shape functions: a force
// at ξ inside element e is the element's consistent nodal loads (the fixed-end
// forces of the point load, taken off) plus its local fixed-end forces. The
// nodal loads include moments, and the line's response to a unit moment at
// every node comes from one more substitution: by reciprocity it is the
// rotation of the beam under the quantity's own "dual" load. So the line is
// exact at the nodes and a cubic in ξ inside each element.
//
// Signs and units are those of Girdo.dat and the diagrams:
// - w: the deflection w/L, positive downward (in the direction of the force);
// - θ: the rotation freedom θ = -dw/dx (Girdo.dat's w' with the other sign);
//   at a hinge, the rotation of the node (the end of the element to its left);
// - shear S L²/EIo = dM/dx, just left of the node (the end of the element to
//   its left) or just right of it (the start of the element to its right);
// - moment M L/EIo, positive when it stretches the fibres on the side of
//   positive w: the moment at the start of the element right of the node (at
//   node 33 the end of element 32). It differs from the moment just left only
//   where the node's rotation is held;
// - the reaction of a support on the beam, positive against a positive load:
//   its force S L²/EIo upward (a force straight on a held deflection goes
//   into the support whole: 1), its moment M L/EIo clockwise as drawn. A
//   spring's force is k·w.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/beam_model.h"
#include "model/mechanism.h"
#include "model/run_failures.h"
#include "model/solution.h"

namespace girdo {

enum class InfluenceQuantity {
  kDeflection,      // w/L
  kRotation,        // θ
  kShearLeft,       // S L²/EIo just left of the node
  kShearRight,      // S L²/EIo just right of the node
  kMoment,          // M L/EIo
  kReactionForce,   // S L²/EIo, at a held deflection or a spring
  kReactionMoment,  // M L/EIo, at a held rotation
};

inline constexpr int kInfluenceQuantityCount = 7;

// The command-line names: "w", "theta", "shear-left", "shear-right", "moment",
// "reaction-force", "reaction-moment".
const char* InfluenceQuantityName(InfluenceQuantity q);
std::optional<InfluenceQuantity> InfluenceQuantityFromName(const std::string& name);
// The unit of the values: "w/L", "theta", "S L^2/EIo", "M L/EIo".
const char* InfluenceQuantityUnit(InfluenceQuantity q);

// Why a model or a request has no influence line.
struct InfluenceFailure {
  enum class Kind {
    kNodeOutOfRange,  // the node is not 1..33
    kNoElementLeft,   // shear just left of node 1
    kNoElementRight,  // shear just right of node 33
    kNoSupport,       // nothing held and no spring
    kMechanism,       // the beam can move without bending: `mechanism`
    kNotSupported,    // a reaction where the node has no support of that kind
    kUnsolvable,      // the solver refused the system
    kValue,           // a rigidity not above 0, or a value that is not finite: `value`
  };
  Kind kind = Kind::kNoSupport;
  int node = 0;
  InfluenceQuantity quantity = InfluenceQuantity::kDeflection;
  std::optional<Mechanism> mechanism;
  ValueFailure value;
};

// A cubic a0 + a1 ξ + a2 ξ² + a3 ξ³.
struct Cubic {
  std::array<double, 4> a{};
  double At(double xi) const { return a[0] + xi * (a[1] + xi * (a[2] + xi * a[3])); }
};

// A largest or smallest value and its place x, in element lengths from node 1
// (0 to 32; node n stands at x = n - 1).
struct InfluencePeak {
  double value = 0;
  double x = 0;
};

struct InfluenceLine {
  InfluenceQuantity quantity = InfluenceQuantity::kDeflection;
  int node = 1;
  // The value for the unit force at node j.
  Array1<double, 1, kNodes> at_node;
  // The value for the force at ξ (0 < ξ < 1) inside element e. At the ends it
  // tends to the node values, except at the node of a shear force, where the
  // line jumps by 1: the force passes from one side of the section to the other.
  Array1<Cubic, 1, kElements> inside;
  // The value at x (0 to 32): the node value at a node, else the cubic.
  double At(double x) const;
  // The largest and smallest values of the whole line, inside the elements
  // too (where the line jumps, the value it comes up to counts). Of equal
  // values, to a billionth of the largest magnitude, the first from node 1.
  InfluencePeak max;
  InfluencePeak min;
};

struct InfluenceResult {
  std::optional<InfluenceLine> line;
  std::optional<InfluenceFailure> failure;  // set exactly when `line` is not
};

// The influence line of `quantity` at `node` for the model's supports,
// springs, hinges and rigidities. Cost: one factorisation of the 66 x 66
// system (of the order 66³/3 multiply-adds) and 34 substitutions.
InfluenceResult ComputeInfluenceLine(const BeamModel& m, const ElementMatrices& mats,
                                     InfluenceQuantity quantity, int node);

// The same on a structure already factorised (a solution's): 34
// substitutions, the same bits.
InfluenceResult ComputeInfluenceLine(const Factorisation& f, InfluenceQuantity quantity, int node);

// Many lines of one structure at once: the displacements under a unit force
// and a unit moment at every node (66 substitutions) serve them all, so that
// each further line costs only its own values. Each result equals what
// ComputeInfluenceLine gives up to rounding (the responses to the moments
// come from their own displacements here, by reciprocity there). Without
// `peaks` the lines' max and min are left at 0 (their search is most of the
// cost of a line when only the cubics are wanted).
struct InfluenceRequest {
  InfluenceQuantity quantity = InfluenceQuantity::kDeflection;
  int node = 1;
};
std::vector<InfluenceResult> ComputeInfluenceLines(const Factorisation& f,
                                                   const std::vector<InfluenceRequest>& requests,
                                                   bool peaks = true);

}  // namespace girdo
