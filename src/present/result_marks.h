// The marks the screen lays over the result areas after a run (see
// platform/marks.h): each diagram's largest and smallest value with its place,
// and in the deflection area each support reaction as an arrow with its value.
// The picture files know nothing of them.
#pragma once

#include <array>

#include "model/result_summary.h"
#include "model/solution.h"
#include "platform/marks.h"
#include "present/screen_geometry.h"

namespace girdo {

// The result areas: 0 deflection, 1 shear force, 2 bending moment.
inline constexpr int kResultAreas = 3;

// The screen abscissa (twips) of a place x along the beam (element lengths
// from node 1).
inline float DiagramScreenX(double x) { return static_cast<float>(NodeX(1) + 200 * x); }

// The place x (0 to 32) under a screen abscissa; within `snap` twips of a node
// the place is the node itself.
double PlaceAtScreenX(float x_twips, float snap);

// The screen ordinate (twips) of a value in a result area, as the diagrams
// draw it: the deflection axis at 400 with 300 twips for the largest
// deflection, the shear and moment axes at 600 with 500 twips for the largest
// value of the solution, the moment turned by `moment_sign`. A diagram whose
// values are all 0 lies on its axis.
float DiagramScreenY(const Solution& s, int moment_sign, int area, double value);

// The marks of the solution's diagrams, the moment plotted as `moment_sign`
// turns it; `summary` is SummariseResults(s). A value that is zero (to a
// billionth of the largest of its kind) gets no peak label; the reaction
// texts read as the summary's.
std::array<Marks, kResultAreas> ResultMarks(const Solution& s, int moment_sign,
                                            const ResultSummary& summary);

// The text of a peak label: the value alone ("128"), six significant digits,
// 0 below a billionth of `scale`; its place is where the label stands (the
// read-out and the summary give x).
std::string PeakLabel(double value, double scale);

}  // namespace girdo
