// The stress state at one node: the bending stress (linear) and the shear
// stress (parabolic) over the depth of the section on both sides of the node,
// as the stress window draws it on its 3000 x 3000 twip picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/solution.h"
#include "platform/canvas.h"
#include "platform/palette.h"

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

// The scale strip under the drawing (3000 twips wide, the axis at
// kStressCentre): ticks at 0 and at whole multiples of one step of 1, 2 or 5
// times a power of ten, the smallest step whose labels (PageTextWidth wide,
// centred under their ticks, or moved in from an end of the strip as far as
// they must while they still stand over their ticks) keep kStressTickGap
// from one another. Levels of 1000 and more carry an SI prefix ("5k", "2M").
// `x` of a tick is its place in twips from the strip's left; `left` its
// label's left.
inline constexpr float kStressScaleWidth = 3000;
inline constexpr float kStressTickGap = 120;
struct StressTick {
  double value;
  float x;
  std::string text;
  float left;
};
std::vector<StressTick> StressScaleTicks(double stress_range);

// The key under the scale: which lines show which element. Side 1 (the
// element left of the node) is drawn in the classic colours, side 0 (right
// of it) in its own, wider beneath, so that lines that coincide show both.
inline constexpr Colour kStressBendingColour[2] = {kBlue, kForeground};
inline constexpr Colour kStressShearColour[2] = {kDarkCyan, kGreen};
inline constexpr int kStressLineWidth[2] = {4, 2};
// The element a side shows at `bnode`, or nothing at the beam's ends where
// that side has none.
std::optional<int> StressSideElement(int bnode, int side);
// The key's 3000 x kStressKeyHeight twips. Its top left keeps room for the
// fractions σ/σY and τ/τY (the window's picture, 600 x 315 twips at
// kStressKeyFractions); under them, for each side, a sample of its bending
// and its shear line and which element it is ("left: element 16"), in the
// language `lang` (0 Japanese).
inline constexpr float kStressKeyHeight = 800;
inline constexpr PointF kStressKeyFractions{60, 30};
void DrawStressKey(Canvas& c, int bnode, std::int16_t lang);

}  // namespace girdo
