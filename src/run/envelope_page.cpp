// The envelope page (see envelope_page.h).
#include "run/envelope_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/units.h"
#include "platform/palette.h"
#include "present/model_sketch.h"
#include "run/results_page.h"

namespace girdo {
namespace {

// Draws one load combination's envelope as a landscape A4 page: heading, structure sketch, then a
// band each for deflection, shear and moment. EnvelopePage checks the request and returns a Page
// whose draw function owns copies of its inputs and calls DrawPage when the page is needed.
// DrawPage samples the envelope along the beam, finds each band's scale from those samples and
// passes both to DrawBand and PeakLabel. A Band turns a value into a page y, so curves, filling
// and labels agree in scale and direction.
constexpr float kWidth = kA4LongTwips;
constexpr float kHeight = kA4ShortTwips;
// The model sketch (screen x 240 to 6640) as the results page places it.
constexpr float kLeft = 1500;
constexpr float kRight = kWidth - 700;
constexpr float kScaleX = (kRight - kLeft) / 6400;
// Solves 240 * kScaleX + kShiftX = kLeft, so the left end of the sketch's axis lands on kLeft.
constexpr float kShiftX = kLeft - 240 * kScaleX;
constexpr float kSketchScale = 1.9f;
constexpr Colour kBandColour = kLightCyan;
constexpr Colour kMaxColour = 0x0000A0;  // dark red
constexpr Colour kMinColour = 0xA00000;  // dark blue
constexpr Colour kAxisColour = 0x808080;
// Samples per element of the bands.
constexpr int kSamples = 16;

// Only the heading is built at run time; the pointers refer to string literals, so the struct can
// be returned and copied freely.
struct Texts {
  std::string heading;
  const char* sketch;
  const char* bands[3];
  const char* max;
  const char* min;
};

// Language 0 is Japanese and any other value English. An unnamed project gets no "name: " prefix.
Texts TextsFor(std::int16_t lang, const Project& p, const CombinationEnvelope& e) {
  const std::string name = p.name.empty() ? std::string() : p.name + ": ";
  if (lang == 0) {
    return {
        name + "組合せ " + e.name + " の包絡線（載荷パターン " + PatternsName(e.patterns) + "）",
        "支持・曲げ剛性",
        {"たわみ w/L", "せん断力 S L²/EIo", "曲げモーメント M L/EIo"},
        "最大",
        "最小"};
  }
  return {name + "Envelope of the combination " + e.name +
              " (patterns: " + PatternsName(e.patterns) + ")",
          "Supports and rigidity",
          {"Deflection w/L", "Shear force S L²/EIo", "Bending moment M L/EIo"},
          "max",
          "min"};
}

float PageX(double x) { return ResultsPageX(x); }

// A diagram band of the page: its top, height and the page y of a value.
struct Band {
  float top, height;
  double scale;   // the largest magnitude of its values, 0 when all are 0
  int direction;  // +1: positive values drawn downward
  float Axis() const { return top + height / 2; }
  // The largest magnitude lies 0.42 of the height from the axis: 1134 twips in a band of 2700,
  // which leaves 216 to the edge. A scale of 0 puts the value on the axis instead of dividing by
  // zero.
  float Y(double v) const {
    if (!(scale > 0)) return Axis();
    return Axis() + static_cast<float>(direction * 0.42 * height * v / scale);
  }
};

// The envelope's largest and smallest values just left and right of each
// sample, for one quantity.
struct Sample {
  double x;
  double left_max, left_min, right_max, right_min;
};

// The order matters: the filling covers the axis line where they meet, and the two curves go on
// top of the filling.
void DrawBand(Canvas& c, const Band& b, const std::vector<Sample>& s) {
  c.SetDrawWidth(1);
  c.Line({PageX(0), b.Axis()}, {PageX(kElements), b.Axis()}, kAxisColour);
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    // Between two samples only the values facing the interval count: right of the first, left of
    // the second. A jump at a sample therefore stays out of the neighbouring box. With maxima 2
    // and 3 the box reaches 3.
    const double hi = std::max(s[i].right_max, s[i + 1].left_max);
    const double lo = std::min(s[i].right_min, s[i + 1].left_min);
    c.FilledBox({PageX(s[i].x), b.Y(hi)}, {PageX(s[i + 1].x), b.Y(lo)}, kBandColour);
  }
  c.SetDrawWidth(2);
  for (int side = 0; side < 2; ++side) {
    const Colour colour = side == 0 ? kMaxColour : kMinColour;
    const auto left = [&](const Sample& k) { return side == 0 ? k.left_max : k.left_min; };
    const auto right = [&](const Sample& k) { return side == 0 ? k.right_max : k.right_min; };
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
      c.Line({PageX(s[i].x), b.Y(right(s[i]))}, {PageX(s[i + 1].x), b.Y(left(s[i + 1]))}, colour);
      // A jump inside the beam is closed with a vertical line. The last sample is left out, since
      // its right-hand value lies beyond the beam's end.
      if (i + 2 < s.size() && left(s[i + 1]) != right(s[i + 1])) {
        c.Line({PageX(s[i + 1].x), b.Y(left(s[i + 1]))}, {PageX(s[i + 1].x), b.Y(right(s[i + 1]))},
               colour);
      }
    }
  }
  c.SetDrawWidth(1);
}

// A peak's label beside its point, outside the band's filling.
void PeakLabel(Canvas& c, const Band& b, const PeakExtreme& p, const char* word, Colour colour,
               double zero) {
  // Written as a negated comparison so that NaN is skipped too, along with peaks that are only
  // rounding noise.
  if (!(std::fabs(p.value) > zero)) return;
  const float x = PageX(p.x);
  const float y = b.Y(p.value);
  const bool below = y > b.Axis();
  const std::string text = std::string(word) + " " + ReadableNumber(p.value, zero) +
                           " (x = " + ReadableNumber(p.x) + ")";
  // Near the ends the text runs inward from its point, so that a long label does not run off the
  // paper.
  const TextAlign align = p.x < 4    ? TextAlign::kLeft
                          : p.x > 28 ? TextAlign::kRight
                                     : TextAlign::kCentre;
  // The text stands 60 twips clear of the point, on the side away from the axis, and is held back
  // at the band's edge so that it stays out of the next band.
  const float ty = below ? std::min(y + 60 + kPageTextAscent, b.top + b.height)
                         : std::max(y - 60 - kPageTextDescent, b.top + kPageTextAscent);
  c.Text({x, ty}, text, align, colour);
}

void DrawPage(Canvas& c, const Project& p, const CombinationEnvelope& e, const ViewSettings& view) {
  c.Clear();
  c.SetDrawWidth(1);
  c.FilledBox({0, 0}, {kWidth, kHeight}, kWhite);
  const Texts t = TextsFor(view.lang, p, e);
  c.Text({300, 420}, t.heading, TextAlign::kLeft, kBlack);

  // The structure, its back made white, and the beam over it.
  const float sketch_top = 600;
  {
    PlacedCanvas sketch(c, kShiftX, sketch_top - kSketchScale * 30, kScaleX, kSketchScale);
    sketch.MapColour(kSketchBack, kWhite);
    // The scale maxima are computed on a copy, as the project is const here.
    BeamModel m = p.structure;
    ComputeScaleMaxima(m);
    RedrawModelSketch(sketch, m);
    sketch.SetDrawWidth(2);
    sketch.Line({240, 500}, {6640, 500}, kBlue);
    sketch.SetDrawWidth(1);
    c.Text({300, sketch_top + kPageTextAscent + 20}, t.sketch, TextAlign::kLeft, kBlack);
  }

  std::array<std::vector<Sample>, 3> samples;
  for (int i = 0; i <= kElements * kSamples; ++i) {
    // Sixteenths are exact in a double, so every sixteenth sample falls exactly on a node.
    const double x = static_cast<double>(i) / kSamples;
    const EnvelopeValues v = EnvelopeAt(e, x);
    // Deflection has one value at a point, so both sides get the same pair and DrawBand finds no
    // jump.
    samples[0].push_back({x, v.w_max, v.w_min, v.w_max, v.w_min});
    samples[1].push_back(
        {x, v.shear_left_max, v.shear_left_min, v.shear_right_max, v.shear_right_min});
    samples[2].push_back(
        {x, v.moment_left_max, v.moment_left_min, v.moment_right_max, v.moment_right_min});
  }
  const PeakPair* peaks[3] = {&e.deflection, &e.shear, &e.moment};
  const float band_height = 2700, gap = 250;
  // With these sizes the bands start at 2750, 5700 and 8650 twips, and the last ends at 11350.
  float top = sketch_top + 1000 * kSketchScale + gap;
  for (int k = 0; k < 3; ++k) {
    // One scale serves both the maximum and the minimum curve, so their distances from the axis
    // can be compared.
    double scale = 0;
    for (const Sample& s : samples[static_cast<std::size_t>(k)]) {
      scale = std::max({scale, std::fabs(s.left_max), std::fabs(s.left_min), std::fabs(s.right_max),
                        std::fabs(s.right_min)});
    }
    // Positive deflection goes down and positive shear up. Positive moment goes up only when
    // moment_sign is negative.
    const int direction = k == 0 ? 1 : k == 1 ? -1 : view.moment_sign < 0 ? -1 : 1;
    const Band b{top, band_height, scale, direction};
    c.Text({300, top + kPageTextAscent}, t.bands[k], TextAlign::kLeft, kBlack);
    DrawBand(c, b, samples[static_cast<std::size_t>(k)]);
    PeakLabel(c, b, peaks[k]->max, t.max, kMaxColour, 1e-9 * scale);
    PeakLabel(c, b, peaks[k]->min, t.min, kMinColour, 1e-9 * scale);
    top += band_height + gap;
  }
}

}  // namespace

Page EnvelopePage(const Project& p, std::shared_ptr<const ProjectResults> results,
                  std::size_t index, const ViewSettings& view) {
  Page page;
  // This test must come before results is moved into the closure below.
  if (!results || index >= results->combinations.size()) return page;
  page.width = kWidth;
  page.height = kHeight;
  // Everything is captured by value, so the page can be drawn after the caller's project and view
  // are gone.
  page.draw = [project = p, results = std::move(results), index, view](Canvas& c) {
    DrawPage(c, project, results->combinations[index], view);
  };
  return page;
}

}  // namespace girdo
