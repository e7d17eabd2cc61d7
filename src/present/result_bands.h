// The three diagrams of a solution as bands of a page, labelled as engineers
// mark them: in every span (between supports) the largest value of each sign
// of the shear force and the bending moment and the largest deflection; at
// every support the shear force and bending moment just left and just right
// of it; the support reactions as arrows with their values under the
// deflection line. The more important labels go first, and one that finds no
// room is left out and reported. The results page and the web page draw the
// same bands, so that both carry the same labels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/result_summary.h"
#include "model/solution.h"
#include "platform/page.h"
#include "present/page_drawing.h"

namespace girdo {

inline constexpr int kDiagramBands = 3;  // deflection, shear force, bending moment

// How a band is laid out: the twips of the largest magnitude (its amplitude)
// and the height that gives the band.
struct BandPlan {
  float amplitude = 0;
  float axis = 0;    // below the band's top
  float height = 0;  // the whole band, its title and labels included
};

// The amplitudes the diagrams prefer, and the plan of each band for an
// amplitude scaled by `stretch`.
std::array<BandPlan, kDiagramBands> PlanDiagramBands(const Solution& s,
                                                     const ResultSummary& summary, int moment_sign,
                                                     float stretch);

// The title of a band in the language and units of `style`.
std::string DiagramBandTitle(int area, const LabelStyle& style, int moment_sign);

// Draws band `area` from `top` down on `c`: its title at bounds.left, the
// axis and the curve on `scale`, the labels inside `bounds` (page twips,
// the band's room). Its labels are added to `report`.
void DrawDiagramBand(Canvas& c, const Solution& s, const ResultSummary& summary, int area,
                     const BandPlan& plan, const BeamScale& scale, float top, const PageBox& bounds,
                     const LabelStyle& style, int moment_sign, std::vector<LabelReport>& report);

// The nodes that end the spans: the supports (a held deflection or rotation,
// a spring) and the two ends of the beam, left to right.
std::vector<int> SpanEnds(const BeamModel& m);

}  // namespace girdo
