// Moving loads: a vehicle of axle loads at fixed spacings, and an optional
// lane load, crossing the beam, and the exact envelope of its effects.
//
// The vehicle. Axle loads are downward positive forces S L²/EIo, listed from
// the front axle to the rear; the spacings between neighbouring axles are in
// element lengths. A vehicle travelling `forward` has its front axle (axle 1)
// on the right, towards node 33, and the others behind it on the left;
// `backward` is the vehicle reversed (axle 1 on the left). `both` takes both.
// A place of the vehicle is the x of axle 1 (element lengths from node 1; it
// may lie off the beam) and its direction. The crossing goes from the vehicle
// wholly left of the beam to wholly right of it; an axle off the beam (x < 0
// or x > 32) carries nothing, one on a node counts on the beam.
//
// The lane load q (per element length, downward positive) stands apart from
// the axles: for each value it is put wherever it makes that value worse, on
// the parts of the value's influence line where q times the line is positive
// (for the largest value) or negative (for the smallest), as bridge codes
// place a uniform lane load. Its share is the exact integral of the line's
// cubics over those parts.
//
// Exactness. Every node quantity's influence line is exactly a cubic inside
// each element (model/influence_line.h), so the vehicle's effect is a cubic in
// its place x between the places where an axle reaches a node (entering and
// leaving the beam included). At those breakpoints the effect may jump (the
// shear at a node jumps by the axle load when the axle passes the node), so
// each piece is taken on its closed interval: its values at both ends (the
// limits from inside the piece) and at the zeros of its derivative inside it.
// The largest of these is the supremum over the crossing, up to rounding; no
// place is sampled. The crossing includes the empty beam (value 0): an extreme
// that no place of the vehicle makes worse than the empty beam is 0, with no
// place.
//
// Peaks anywhere (the moment). For one place of the vehicle the moment along
// the beam is straight between the axles and the nodes (point loads only), so
// its extremes stand at a node or under an axle. The node envelopes give the
// first (both sides of a node whose rotation is held, where the moment jumps);
// the moment under each axle is, on each piece, the moment at the start of
// its element plus the shear there times the distance, less the axles between:
// a quartic in x, whose extremes come from its ends and the zeros of its
// derivative. So the vehicle's peaks are exact. With a lane load the lane's
// share depends on the section, and the peak between two nodes may stand
// where neither an axle nor a node is. Each element that may hold it is
// searched with a bound of the largest moment on a stretch of sections that
// is exact but for a term in the square of the stretch's length (see
// moving_load.cpp); stretches are halved until no bound exceeds the best
// value found by more than 1e-13 of the moments' scale. Every value found is
// the moment of a real loading.
//
// Signs and units are those of the influence lines (influence_line.h). At a
// node the moment is the one just right of it (node 33: just left); the shear
// has both sides.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/beam_model.h"
#include "model/influence_line.h"
#include "model/solution.h"

namespace girdo {

enum class TravelDirection { kForward, kBackward, kBoth };

// "forward", "backward", "both".
const char* TravelDirectionName(TravelDirection d);
std::optional<TravelDirection> TravelDirectionFromName(std::string_view name);

struct Vehicle {
  std::string name;              // in a project, unique among its cases and vehicles
  std::vector<double> axles;     // S L²/EIo, front to rear
  std::vector<double> spacings;  // element lengths, one fewer than the axles
  double lane = 0;               // q L³/EIo, 0: none
  TravelDirection direction = TravelDirection::kBoth;
  bool operator==(const Vehicle&) const = default;

  // From axle 1 to the last axle (the sum of the spacings).
  double Length() const;
};

// What is wrong with a vehicle: which of its values (`axles`, `spacings`,
// `lane`; the index of an axle or spacing from 0, or -1 for the list) and
// why, in a sentence. Refused: no axle, an axle load or a lane load that is
// not a finite number, every axle load 0, a spacing below 0 or not finite,
// and a spacing list whose length is not one fewer than the axles.
struct VehicleProblem {
  std::string key;  // "axles", "spacings" or "lane"
  int index = -1;
  std::string problem;
  std::string problem_ja;  // the same in Japanese
  // In the language `lang` (0 Japanese, else English).
  const std::string& Text(int lang) const { return lang == 0 ? problem_ja : problem; }
};
std::optional<VehicleProblem> CheckVehicle(const Vehicle& v);

// Where the vehicle stands: the x of axle 1 and which way it faces (forward
// or backward, never both).
struct VehiclePlace {
  double x = 0;
  TravelDirection direction = TravelDirection::kForward;
  bool operator==(const VehiclePlace&) const = default;
};

// The x of every axle, in the vehicle's order.
std::vector<double> AxlePlaces(const Vehicle& v, const VehiclePlace& at);

// The x of axle 1 from the first place where an axle is on the beam to the
// last (forward: 0 to 32 + Length; backward: -Length to 32).
struct Crossing {
  double first = 0;
  double last = 0;
};
Crossing CrossingOf(const Vehicle& v, TravelDirection d);

// The node quantities of an envelope.
enum class MovingQuantity {
  kW,
  kShearLeft,
  kShearRight,
  kMoment,
  kReactionForce,
  kReactionMoment,
};
inline constexpr int kMovingQuantityCount = 6;
// "w", "shear_left", "shear_right", "moment", "reaction_force", "reaction_moment".
const char* MovingQuantityKey(MovingQuantity q);

// An extreme: its value (the vehicle's and the lane's share), where the
// vehicle stands (none: the empty beam; the lane's share alone), and the
// coincident value in that same loading: the shear just right of the node
// (node 33: just left) for a moment or a reaction moment, the moment at the
// node for every other quantity. Where the extreme is the limit of a jump (an
// axle arriving at the node of a shear), the place is where the axle reaches
// the node and the coincident value is the limit from the same side.
struct MovingExtreme {
  double value = 0;
  std::optional<VehiclePlace> at;
  double coincident = 0;
};

struct MovingPair {
  MovingExtreme max;
  MovingExtreme min;
};

struct MovingNode {
  int node = 0;
  MovingPair w;
  std::optional<MovingPair> shear_left;   // none at node 1
  std::optional<MovingPair> shear_right;  // none at node 33
  MovingPair moment;
  std::optional<MovingPair> reaction_force;   // a held deflection or a spring
  std::optional<MovingPair> reaction_moment;  // a held rotation
  const MovingPair* Get(MovingQuantity q) const;
};

// The largest or smallest moment anywhere: its value, its section x and
// where the vehicle stands (none: the empty beam).
struct MovingPeak {
  double value = 0;
  double x = 0;
  std::optional<VehiclePlace> at;
};

struct MovingLoadEnvelope {
  Vehicle vehicle;
  std::vector<MovingNode> nodes;  // nodes 1 to 33
  MovingPeak moment_max;
  MovingPeak moment_min;
};

// The influence lines of every node quantity of one structure, formed once
// (66 substitutions on its factorisation) and kept: the envelopes of any
// vehicle and its effects at any place come from them.
class MovingLoadLines;

// The values along the beam with the vehicle at one place (axles only, no
// lane load): at every node and under every axle on the beam, left to right.
// At a node both sides of the shear and of the moment; under an axle the
// shear on both sides of it and the moment (which does not jump there).
struct DiagramPoint {
  double x = 0;
  int node = 0;  // the node at x, or 0
  double shear_left = 0, shear_right = 0;
  double moment_left = 0, moment_right = 0;
};

struct MovingLoadResult {
  std::shared_ptr<const MovingLoadLines> lines;
  std::optional<MovingLoadEnvelope> envelope;
  // Set exactly when there is no envelope: no support, a mechanism, an
  // unsolvable system, or a value that is not finite (kValue).
  std::optional<InfluenceFailure> failure;
};

// The lines of a factorised structure; a failure (a rigidity not above 0, a
// value that is not finite) leaves `failure` set.
MovingLoadResult MovingLoadLinesOf(const Factorisation& f);

// The envelope of a vehicle (one CheckVehicle accepts) on the structure of a
// model (its loads do not count), or on a structure already factorised, or
// with lines already formed.
MovingLoadResult AnalyseMovingLoad(const BeamModel& structure, const Vehicle& v);
MovingLoadResult AnalyseMovingLoad(const Factorisation& f, const Vehicle& v);
MovingLoadResult AnalyseMovingLoad(std::shared_ptr<const MovingLoadLines> lines, const Vehicle& v);

// The diagrams with the vehicle at `at` (axles only).
std::vector<DiagramPoint> VehicleDiagram(const MovingLoadLines& lines, const Vehicle& v,
                                         const VehiclePlace& at);

// One node value with the vehicle at `at` (axles only); an axle on a node
// counts as the influence line takes a load on its node. 0 where the node has
// no such value.
double VehicleEffect(const MovingLoadLines& lines, const Vehicle& v, const VehiclePlace& at,
                     MovingQuantity q, int node);

}  // namespace girdo
