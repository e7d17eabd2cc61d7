// The stress state at one node: the bending stress (linear) and the shear
// stress (parabolic) over the depth of the section on both sides of the node,
// as the stress window draws it on its 3000 x 3000 twip picture.
#pragma once

#include <optional>

#include "model/solution.h"
#include "platform/canvas.h"

namespace girdo {

// The section's axis and mid-depth in the picture, twips.
inline constexpr float kStressCentre = 1500;
// Twips for a unit stress level and for a unit depth ratio.
inline constexpr double kStressHalfSpan = 1400;
// Drawn points are kept inside this band of x (twips).
inline constexpr double kStressXMin = -10000;
inline constexpr double kStressXMax = 11500;

// (Bstiff(e) / StiffMax)^(1/3) for the element shown on `side` of `bnode`:
// side 0 element bnode (32 at node 33), side 1 element bnode - 1 (1 at node 1).
// Empty when it cannot be computed: StiffMax zero or not finite, a negative
// ratio (no real cube root here), or a result that is not finite.
std::optional<double> DepthRatio(const BeamModel& m, int bnode, int side);

// The section drawing of the stress levels `r` at `bnode` on `c`, the depths
// from the rigidities of `m` (a solution's Values() and Model()): shear
// parabolas in green at draw width 2, then the bending lines in the fore
// colour. A step whose value cannot be computed is left out and the drawing
// goes on; a failed depth keeps the previous side's depth (0 at first).
void DrawStressState(Canvas& c, const BeamModel& m, const Results& r, int bnode,
                     double stress_range);

// The range scroll bar's steps: step v draws at the stress range
// 2 / (v × decade), where the decade (1, 10, 100, ...) is chosen when the
// window opens and multiplies the values of the scale strip.
inline constexpr int kStressRangeSteps = 200;

struct StressRangeFit {
  int step = 1;
  double decade = 1;
};

// The range at which the largest stress level anywhere along the beam (both
// sides of every node, bending and shear) still fits the drawing: the bending
// line reaches 700 |EndSig| range twips from the axis and the shear parabola
// 350 |EndTau| range, and both keep within kStressHalfSpan. Decade 1 while a
// step of the scroll bar can fit the level (step 1, the largest drawing, when
// everything fits at it); beyond, the smallest decade at which one can.
// Values that are not finite are passed over.
StressRangeFit FittingStressRange(const Results& r);

}  // namespace girdo
