// Mechanisms: a model whose supports, springs and hinges allow a motion that
// bends no element. The decision is exact: it follows from the structure of
// the model (which freedoms are held, which elements have a rigidity, where the
// hinges are), never from the size of a pivot.
//
// The motion's unknowns are the deflection w and the rotation θ (= -dw/dx) of
// every node. An element with a non-zero rigidity moves as a rigid bar: the
// rotation at its end equals the bar's rotation, and so does the rotation at
// its start unless the element is hinged there. A held freedom is zero, and so
// is the deflection of a node with a non-zero spring.
#pragma once

#include <optional>
#include <vector>

#include "model/beam_model.h"

namespace girdo {

// A run of nodes that moves as one rigid bar in the motion found.
struct MovingPart {
  enum class Motion { kUpAndDown, kTurn };
  int from = 1;  // first node
  int to = 1;    // last node
  Motion motion = Motion::kUpAndDown;
  int pivot = 0;  // kTurn: the node the part turns about
};

struct Mechanism {
  enum class Kind {
    kFreeRotation,  // no element holds the rotation at `node`, and it is not held
    kNodeMoves,     // no element holds the deflection at `node`, and it is not held
    kParts,         // rigid parts of the beam can move: `parts`, left to right
  };
  Kind kind = Kind::kParts;
  int node = 0;
  std::vector<MovingPart> parts;
  // One motion of the mechanism, nodes 1..33: the deflection w and the
  // rotation θ, scaled so that the largest magnitude is 1.
  Array1<double, 1, kNodes> w;
  Array1<double, 1, kNodes> theta;
};

// The first (leftmost) way the model can move, or nothing when every motion
// that bends no element is zero.
std::optional<Mechanism> FindMechanism(const BeamModel& m);

}  // namespace girdo
