// The numbers an engineer looks for first, from the element end forces of a
// solution: the support reactions, the equilibrium of loads and reactions, the
// peak deflection, shear force and bending moment with their places, and the
// values of the three diagrams at any place of the beam.
//
// Signs, the same as in the diagrams and in Girdo.dat:
// - x is the place along the beam in element lengths from node 1 (0 to 32);
// - the deflection w/L is positive downward, in the direction of a positive
//   load;
// - the shear force S L²/EIo is dM/dx: it is the sum of the forces left of the
//   section, counted upward (a simply supported beam under a positive load has
//   +qL/2 at its left end and -qL/2 at its right end);
// - the bending moment M L/EIo is positive when it stretches the fibres on the
//   side of positive w (sagging; a simply supported beam under a positive load
//   has a positive moment). MomentSign only turns the drawing, never these
//   values;
// - a reaction is what the support does to the beam, positive against a
//   positive load: its force S L²/EIo positive upward (a positive
//   concentrated force acts downward), its moment M L/EIo positive clockwise
//   as drawn (a positive concentrated moment turns counter-clockwise, in the
//   sense of the rotation freedom). A spring's force is k·w: a spring pressed
//   down (w > 0) pushes up.
#pragma once

#include <optional>
#include <vector>

#include "model/solution.h"

namespace girdo {

// The reaction at a node with a held deflection, a held rotation or a spring.
// The force is 0 where the deflection is neither held nor on a spring, the
// moment 0 where the rotation is free.
struct SupportReaction {
  int node = 0;
  double force = 0;
  double moment = 0;
};

struct PeakPlace {
  double value = 0;
  double x = 0;
};

// The largest and the smallest value of a quantity along the beam. Of equal
// values (to a billionth of the largest magnitude) the first from node 1 counts.
struct Peaks {
  PeakPlace max;
  PeakPlace min;
};

// The sum of the applied loads (distributed loads times their element length
// of 1, plus concentrated forces), positive downward, against the sum of the
// reaction forces, positive upward; the difference is loads - reactions.
struct Equilibrium {
  double loads = 0;
  double reactions = 0;
  double difference = 0;
};

struct ResultSummary {
  std::vector<SupportReaction> reactions;  // by node, left to right
  Peaks deflection;
  Peaks shear;
  Peaks moment;
  Equilibrium equilibrium;
  // The solution's check of its equations, whether it was refined, and what
  // most likely makes the equations ill-conditioned (where the check fails).
  EquationCheck check;
  bool refined = false;
  LikelyCause cause;
};

// The curves of one element in ξ = 0..1 from its start, in the units and signs
// above:
//   w(ξ) = w1 - θ1 ξ + C ξ² + B ξ³ + A ξ⁴   (the exact quartic under the end
//          displacements and the uniform load; θ1 is the element's own start
//          rotation, which differs from the node's behind a hinge),
//   S(ξ) = S1 - q ξ,
//   M(ξ) = M1 + S1 ξ - q ξ²/2.
// S2 and M2 are the end values as the end forces give them (equal to S(1) and
// M(1) but for rounding), w2 the end deflection.
struct ElementCurves {
  double w1, theta1, C, B, A;
  double S1, M1, q;
  double S2, M2, w2;

  double W(double xi) const {
    return w1 - theta1 * xi + C * (xi * xi) + B * (xi * xi * xi) + A * (xi * xi * xi * xi);
  }
  double Slope(double xi) const {
    return -theta1 + 2 * C * xi + 3 * B * (xi * xi) + 4 * A * (xi * xi * xi);
  }
  double Curvature(double xi) const { return 2 * C + 6 * B * xi + 12 * A * (xi * xi); }
  double Shear(double xi) const { return S1 - q * xi; }
  double Moment(double xi) const { return M1 + S1 * xi - q * (xi * xi) / 2; }
};

// The curves of element e (1..32) of a solution whose element pass reached it.
ElementCurves CurvesOf(const Solution& s, int e);

// The support reactions of a complete solution, by node, left to right.
std::vector<SupportReaction> SupportReactions(const Solution& s);

// The peaks of the three diagrams over the elements from node `from` to node
// `to` (a span), found as the summary finds those of the whole beam: at the
// span's ends the values just inside it. Nothing unless the solution is
// complete and from < to are nodes.
struct DiagramPeaks {
  Peaks deflection;
  Peaks shear;
  Peaks moment;
};
std::optional<DiagramPeaks> PeaksBetween(const Solution& s, int from, int to);

// The summary of a solution; nothing unless it is complete. Deflection
// extremes inside an element come from its exact quartic (the hinged start
// rotation included), moment extremes from where the shear crosses zero.
std::optional<ResultSummary> SummariseResults(const Solution& s);

// The diagrams at one place x (clamped to 0..32). At a node the values just
// left and just right of it differ where the shear or the moment jumps
// (a support, a concentrated load); inside an element they are equal.
struct DiagramValues {
  double x = 0;
  int node = 0;     // the node at x, 0 between nodes
  int element = 0;  // the element x lies in (at a node: the one to its right, 32 at node 33)
  double w = 0;
  double shear_left = 0, shear_right = 0;
  double moment_left = 0, moment_right = 0;
};

// Nothing unless the solution is complete.
std::optional<DiagramValues> DiagramValuesAt(const Solution& s, double x);

}  // namespace girdo
