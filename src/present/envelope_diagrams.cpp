// The envelope on the screen (see envelope_diagrams.h).
#include "present/envelope_diagrams.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "present/picture_writer.h"
#include "present/screen_geometry.h"
#include "present/support_sketch.h"

namespace girdo {
namespace {

// Draws the envelope bands of deflection, shear and moment and works out places for their peak
// labels. SamplesOf reads the envelope at evenly spaced places, EnvelopeScales takes the largest
// absolute peak of each quantity, and EnvelopeScreenY turns a value into a height with that scale.
// DrawEnvelopeDiagrams and EnvelopeMarks share the last two, so labels fit the drawn band. Arrays
// and canvases use one index: 0 deflection, 1 shear, 2 moment.
constexpr float kDeflectionAxis = 400;
constexpr float kAxis = 600;
constexpr float kBeamStart = NodeX(1);
constexpr float kBeamEnd = NodeX(kNodes);
// Samples per element: about a pixel apart on the screen at 100 %.
constexpr int kSamples = 8;
constexpr float kGap = 45;

// One area's band at a place: its largest and smallest value just left and
// just right of it.
struct Sample {
  // Counted in elements from the beam's start, so whole numbers are nodes.
  double x;
  double left_max, left_min, right_max, right_min;
};

std::array<std::vector<Sample>, kResultAreas> SamplesOf(const CombinationEnvelope& e) {
  std::array<std::vector<Sample>, kResultAreas> s;
  // Includes the last node, hence <=. Eight is a power of two, so i / 8 is exact and every eighth
  // sample lies right on a node, where left and right values may differ; i = 12 gives 1.5.
  for (int i = 0; i <= kElements * kSamples; ++i) {
    const double x = static_cast<double>(i) / kSamples;
    const EnvelopeValues v = EnvelopeAt(e, x);
    // Deflection gets the same values on both sides, so DrawEdges finds no jump in it.
    s[0].push_back({x, v.w_max, v.w_min, v.w_max, v.w_min});
    s[1].push_back({x, v.shear_left_max, v.shear_left_min, v.shear_right_max, v.shear_right_min});
    s[2].push_back(
        {x, v.moment_left_max, v.moment_left_min, v.moment_right_max, v.moment_right_min});
  }
  return s;
}

const PeakPair& PeaksOf(const CombinationEnvelope& e, int area) {
  return area == 0 ? e.deflection : area == 1 ? e.shear : e.moment;
}

void DrawBand(Canvas& c, const std::array<double, kResultAreas>& scales, int sign, int area,
              const std::vector<Sample>& s) {
  const auto y = [&](double v) { return EnvelopeScreenY(scales, sign, area, v); };
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    // A strip takes the right side of its first sample and the left side of its second, so a jump
    // at a node does not spread into the neighbouring strip. With maxima 2 and 3 the box reaches
    // to 3.
    const double hi = std::max(s[i].right_max, s[i + 1].left_max);
    const double lo = std::min(s[i].right_min, s[i + 1].left_min);
    c.FilledBox({DiagramScreenX(s[i].x), y(hi)}, {DiagramScreenX(s[i + 1].x), y(lo)},
                kEnvelopeBand);
  }
}

void DrawEdges(Canvas& c, const std::array<double, kResultAreas>& scales, int sign, int area,
               const std::vector<Sample>& s) {
  const auto y = [&](double v) { return EnvelopeScreenY(scales, sign, area, v); };
  c.SetDrawWidth(2);
  for (int side = 0; side < 2; ++side) {
    const Colour colour = side == 0 ? kEnvelopeMax : kEnvelopeMin;
    const auto left = [&](const Sample& k) { return side == 0 ? k.left_max : k.left_min; };
    const auto right = [&](const Sample& k) { return side == 0 ? k.right_max : k.right_min; };
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      const float x0 = DiagramScreenX(s[i].x), x1 = DiagramScreenX(s[i + 1].x);
      // The jump at a node.
      if (i > 0 && left(s[i]) != right(s[i])) {
        c.Line({x0, y(left(s[i]))}, {x0, y(right(s[i]))}, colour);
      }
      c.Line({x0, y(right(s[i]))}, {x1, y(left(s[i + 1]))}, colour);
    }
  }
  c.SetDrawWidth(1);
}

}  // namespace

std::array<double, kResultAreas> EnvelopeScales(const CombinationEnvelope& e) {
  std::array<double, kResultAreas> scales{};
  for (int area = 0; area < kResultAreas; ++area) {
    const PeakPair& p = PeaksOf(e, area);
    const double s = std::max(std::fabs(p.max.value), std::fabs(p.min.value));
    // A scale of 0 means nothing to show: EnvelopeScreenY then returns the axis and EnvelopeMarks
    // adds no texts.
    scales[static_cast<std::size_t>(area)] = std::isfinite(s) ? s : 0;
  }
  return scales;
}

float EnvelopeScreenY(const std::array<double, kResultAreas>& scales, int moment_sign, int area,
                      double value) {
  const double scale = scales[static_cast<std::size_t>(std::clamp(area, 0, kResultAreas - 1))];
  // Written as a negation so that NaN is caught along with zero, before the division.
  if (!(scale > 0)) return area == 0 ? kDeflectionAxis : kAxis;
  // y runs down, so positive deflection is drawn below its axis and positive shear above. With
  // scale 2, value 1 gives 550 for deflection and 350 for shear; for moment it gives 850 with sign
  // 1 and 350 with sign -1.
  switch (area) {
    case 0:
      return static_cast<float>(kDeflectionAxis + 300 * value / scale);
    case 1:
      return static_cast<float>(kAxis - 500 * value / scale);
    default:
      return static_cast<float>(kAxis + 500 * moment_sign * value / scale);
  }
}

void DrawEnvelopeDiagrams(const CombinationEnvelope& e, const BeamModel& structure,
                          std::int16_t lang, int moment_sign, const ResultAreas& areas) {
  const std::array<double, kResultAreas> scales = EnvelopeScales(e);
  const std::array<std::vector<Sample>, kResultAreas> samples = SamplesOf(e);
  Canvas* canvases[kResultAreas] = {&areas.deflection, &areas.shear, &areas.moment};
  for (int area = 0; area < kResultAreas; ++area) {
    Canvas& c = *canvases[area];
    const auto k = static_cast<std::size_t>(area);
    c.Clear();
    c.SetDrawWidth(1);
    // The band goes down first, then the axis and supports, and the edges last, so that the fill
    // does not hide them.
    DrawBand(c, scales, moment_sign, area, samples[k]);
    const float axis = area == 0 ? kDeflectionAxis : kAxis;
    c.Line({kBeamStart, axis}, {kBeamEnd, axis});
    if (area == 0) {
      // The supports, springs and hinges on the axis, as the case diagrams
      // show them; nothing goes to a file.
      BeamModel m = structure;
      // Loads are cleared in the copy only, and the scale maxima are computed afterwards so that
      // they match it.
      m.Dload.Fill(0);
      m.Cload.Fill(0);
      ComputeScaleMaxima(m);
      PictureWriter nowhere;
      nowhere.WriteNowhere();
      try {
        SupportSketch(m, lang, c, nowhere);
      } catch (const RunTimeFailure&) {
        // A sketch that fails part way leaves what it drew; the band stands.
      }
      // The sketch may leave another line width, also when it stops part way.
      c.SetDrawWidth(1);
    }
    DrawEdges(c, scales, moment_sign, area, samples[k]);
  }
}

std::array<Marks, kResultAreas> EnvelopeMarks(const CombinationEnvelope& e, int moment_sign,
                                              std::int16_t lang) {
  const std::array<double, kResultAreas> scales = EnvelopeScales(e);
  std::array<Marks, kResultAreas> marks;
  for (int area = 0; area < kResultAreas; ++area) {
    Marks& m = marks[static_cast<std::size_t>(area)];
    const double scale = scales[static_cast<std::size_t>(area)];
    const float axis = area == 0 ? kDeflectionAxis : kAxis;
    // The ends of the band stay clear.
    for (float x : {kBeamStart, kBeamEnd}) {
      // Reaches past the 500 units that shear and moment can extend from the axis; added even when
      // the scale is 0.
      m.keep_clear.push_back({x - 60, axis - 560, x + 60, axis + 560});
    }
    if (!(scale > 0)) continue;
    const PeakPair& p = PeaksOf(e, area);
    for (const PeakExtreme* k : {&p.max, &p.min}) {
      // With maximum 5 and minimum 0 only the maximum is labelled; remnants up to 1e-9 of the
      // scale count as zero too.
      if (!(std::fabs(k->value) > 1e-9 * scale)) continue;
      const bool max = k == &p.max;
      const float x = DiagramScreenX(k->x);
      const float y = EnvelopeScreenY(scales, moment_sign, area, k->value);
      // Beyond the band's edge, away from the axis.
      const int u = y < axis ? -1 : 1;
      // A full positive shear peak lies at y 100, above the axis at 600, so u is -1 and the label
      // goes to 55.
      const float out = y + u * kGap;
      MarkText t;
      t.text = std::string(max ? (lang == 0 ? "最大 " : "max ") : (lang == 0 ? "最小 " : "min ")) +
               PeakLabel(k->value, scale);
      t.colour = max ? kEnvelopeMax : kEnvelopeMin;
      // Listed from nearest to farthest: straight beyond the peak, a little to either side, level
      // with the peak, then farther out.
      t.places = {{{x, out}, 0, u},
                  {{x + kGap, out}, 1, u},
                  {{x - kGap, out}, -1, u},
                  {{x + 2 * kGap, y}, 1, 0},
                  {{x - 2 * kGap, y}, -1, 0},
                  {{x + 4 * kGap, out}, 1, u},
                  {{x - 4 * kGap, out}, -1, u}};
      m.texts.push_back(std::move(t));
    }
  }
  return marks;
}

}  // namespace girdo
