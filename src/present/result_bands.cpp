// The labelled diagram bands (see result_bands.h). Heights are in twips below
// the band's top.
#include "present/result_bands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/palette.h"
#include "present/label_layout.h"

namespace girdo {
namespace {

// Turns a solution into three page bands, each with a title, an axis, a curve and labels. Planning
// comes first: from the peaks of the summary it finds how far each curve rises and falls, and so
// where the axis lies and how high the band is. Drawing then maps values with that same plan, so
// both steps need the same summary and moment sign. Lines and arrows go down first, while label
// candidates are only collected; they are placed at the end, reactions before span extremes before
// support values, and each outcome is reported.
constexpr float kTitleBaseline = 190;
constexpr float kAbove = 560;    // the title and the room of the labels over the curve
constexpr float kBelow = 300;    // the room of the labels under the curve
constexpr float kGap = 60;       // between a label and the point it names
constexpr float kReach = 720;    // how far a label may stand from its point
constexpr float kArrow = 460;    // a reaction arrow's length
constexpr float kArrowGap = 60;  // between the deflected beam and a reaction arrow
constexpr float kTurn = 170;     // a reaction moment's radius
// A power of two, so sample positions are exact in floating point: i = 16 gives x = 2.0, precisely
// node 3, where a jump must be caught.
constexpr int kSamples = 8;      // per element, for the curves
// Indexed by area: deflection, shear force, bending moment, before the stretch is applied.
constexpr float kPreferred[kDiagramBands] = {600, 650, 750};

constexpr Colour kCurveInk = kBlack;
constexpr Colour kAxisInk = 0x909090;
constexpr Colour kExtremeInk = 0xA00000;
constexpr Colour kSupportInk = 0x404040;
constexpr Colour kReactionInk = kPurple;

// Area numbers run 0, 1, 2 as in kPreferred; a value other than 0 or 1 is treated as the moment,
// here and in the helpers below.
Dimension DimensionOf(int area) {
  return area == 0 ? Dimension::kLength : area == 1 ? Dimension::kForce : Dimension::kMoment;
}

const Peaks& PeaksOf(const ResultSummary& r, int area) {
  return area == 0 ? r.deflection : area == 1 ? r.shear : r.moment;
}

// Works on magnitudes, so a curve that is negative throughout still gets a positive scale: peaks
// -2 and -8 give 8.
double Largest(const Peaks& p) { return std::max(std::fabs(p.max.value), std::fabs(p.min.value)); }

// Twips down from the axis per unit of value (before the amplitude): the
// deflection and the sagging moment downward (the moment turned by
// MomentSign), the shear force upward.
double Direction(int area, int moment_sign) {
  return area == 0 ? 1.0 : area == 1 ? -1.0 : static_cast<double>(moment_sign);
}

// The deflection has a single value at a point, so `right` matters only for shear and moment,
// which can jump at a node.
double Value(const DiagramValues& v, int area, bool right) {
  switch (area) {
    case 0:
      return v.w;
    case 1:
      return right ? v.shear_right : v.shear_left;
    default:
      return right ? v.moment_right : v.moment_left;
  }
}

// Node n holds its deflection at entry 2n - 1 and its rotation at 2n, so node 5 uses 9 and 10. A
// node that holds only its rotation has no force arrow; a spring does.
bool HasForceReaction(const BeamModel& m, int n) {
  return m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0;
}

// Converts a value to a height in the band, where y grows downward.
struct Mapping {
  float axis;
  double per_value;  // twips down per unit of value
  float Y(double v) const { return static_cast<float>(axis + per_value * v); }
};

// The scale must equal the one in PlanDiagramBands, or the curve would leave the room reserved for
// it. With amplitude 650 and a largest shear of 4, a shear of 4 lies 650 twips above the axis and
// -2 lies 325 below.
Mapping MappingOf(const ResultSummary& summary, int area, int moment_sign, const BandPlan& plan) {
  const double largest = Largest(PeaksOf(summary, area));
  // With nothing to scale by (all zero, or not finite) the factor is 0 and the curve lies flat on
  // the axis, with no division by zero.
  const double per = largest > 0 && std::isfinite(largest)
                         ? plan.amplitude / largest * Direction(area, moment_sign)
                         : 0.0;
  return {plan.axis, per};
}

}  // namespace

// The list is strictly ascending and holds at least both beam ends, so neighbouring entries always
// form a span. A support at an end node is still listed once: supports at 1 and 17 of 33 nodes
// give 1, 17, 33.
std::vector<int> SpanEnds(const BeamModel& m) {
  std::vector<int> ends;
  for (int n = 1; n <= kNodes; ++n) {
    const bool support = m.Bcond(2 * n - 1) != 0 || m.Bcond(2 * n) != 0 || m.Spring(n) != 0;
    if (support || n == 1 || n == kNodes) ends.push_back(n);
  }
  return ends;
}

std::array<BandPlan, kDiagramBands> PlanDiagramBands(const Solution& s,
                                                     const ResultSummary& summary, int moment_sign,
                                                     float stretch) {
  std::array<BandPlan, kDiagramBands> plans;
  for (int a = 0; a < kDiagramBands; ++a) {
    BandPlan& p = plans[static_cast<std::size_t>(a)];
    p.amplitude = kPreferred[a] * stretch;
    const Peaks& peaks = PeaksOf(summary, a);
    const double largest = Largest(peaks);
    // Both start at zero so that the axis stays inside the band even when all values have one
    // sign.
    double up = 0, down = 0;
    if (largest > 0 && std::isfinite(largest)) {
      const double d = Direction(a, moment_sign) * p.amplitude / largest;
      // Each peak adds to one side only. For shear peaks 4 and -2 at amplitude 650, d is -162.5,
      // so up becomes 650 and down 325; the axis lands at 1210 and the band is 1835 high.
      for (double v : {peaks.max.value, peaks.min.value}) {
        up = std::max(up, -d * v);
        down = std::max(down, d * v);
      }
    }
    p.axis = kAbove + static_cast<float>(up);
    float bottom = p.axis + static_cast<float>(down);
    if (a == 0) {
      // The reaction arrows under the deflected supports.
      for (const SupportReaction& r : summary.reactions) {
        const std::optional<DiagramValues> v = DiagramValuesAt(s, r.node - 1);
        const double w = v ? v->w : 0;
        const float at = largest > 0 ? static_cast<float>(p.amplitude * w / largest) : 0.0f;
        // Mirrors the arrow position in DrawDiagramBand: a support lifted above the axis has its
        // arrow start from the axis, hence the max with 0. With no sag the arrow ends 520 below
        // the axis. Change both places together.
        bottom = std::max(bottom, p.axis + std::max(at, 0.0f) + kArrowGap + kArrow);
      }
    }
    p.height = bottom + kBelow;
  }
  return plans;
}

// The dimensional form names units, the other form names the normalising factors. Band 0 speaks of
// reactions too because their arrows are drawn there.
std::string DiagramBandTitle(int area, const LabelStyle& style, int moment_sign) {
  const bool ja = style.lang == 0;
  const bool dim = style.Dimensional();
  const auto unit = [&](Dimension d) { return UnitName(style.units, d); };
  switch (area) {
    case 0:
      if (dim) {
        return (ja ? "たわみ w (" : "Deflection w (") + unit(Dimension::kLength) +
               (ja ? ")・支点反力 (" : ") and support reactions (") + unit(Dimension::kForce) +
               ", " + unit(Dimension::kMoment) + ")";
      }
      return ja ? "たわみ w/L・支点反力 S L²/EIo, M L/EIo"
                : "Deflection w/L and support reactions S L²/EIo, M L/EIo";
    case 1:
      if (dim) return (ja ? "せん断力 S (" : "Shear force S (") + unit(Dimension::kForce) + ")";
      return ja ? "せん断力 S L²/EIo" : "Shear force S L²/EIo";
    default: {
      std::string t =
          dim ? (ja ? "曲げモーメント M (" : "Bending moment M (") + unit(Dimension::kMoment) + ")"
              : (ja ? "曲げモーメント M L/EIo" : "Bending moment M L/EIo");
      // The curve alone doesn't show which side is positive, so the title says it; this has to
      // agree with Direction.
      if (moment_sign > 0) {
        t += ja ? "　正（下側引張）を軸の下に描く" : ", positive (sagging) drawn below the axis";
      } else {
        t += ja ? "　正（下側引張）を軸の上に描く" : ", positive (sagging) drawn above the axis";
      }
      return t;
    }
  }
}

void DrawDiagramBand(Canvas& target, const Solution& s, const ResultSummary& summary, int area,
                     const BandPlan& plan, const BeamScale& scale, float top, const PageBox& bounds,
                     const LabelStyle& style, int moment_sign, std::vector<LabelReport>& report) {
  // From here on y is measured from the band's top, as in the plan, while x stays in page twips.
  PlacedCanvas band(target, 0, top, 1, 1);
  LabelLayout layout;
  ObstacleCanvas c(band, layout);
  // `bounds` is in page coordinates, so its vertical limits are shifted to match the band.
  const PageBox room{bounds.left, bounds.top - top, bounds.right, bounds.bottom - top};
  const Mapping map = MappingOf(summary, area, moment_sign, plan);
  const BeamModel& m = s.Model();
  const double largest = Largest(PeaksOf(summary, area));
  // Values within a billionth of the largest count as zero, so rounding residue gets no label and
  // makes no jump.
  const double zero = 1e-9 * largest;
  const Dimension dim = DimensionOf(area);

  c.SetDrawWidth(1);
  c.Text({bounds.left, kTitleBaseline}, DiagramBandTitle(area, style, moment_sign),
         TextAlign::kLeft, kBlack);
  c.Line({scale.NodeX(1), map.axis}, {scale.NodeX(kNodes), map.axis}, kAxisInk);

  // The curve: from the axis at node 1 (shear and moment), through the
  // samples with the jumps at the nodes, back to the axis at node 33.
  {
    std::vector<PointF> line;
    const auto to = [&](PointF p) {
      // Skipping a repeated point avoids zero-length segments wherever the left and right values
      // coincide.
      if (line.empty() || !(line.back() == p)) line.push_back(p);
    };
    if (area != 0) to({scale.NodeX(1), map.axis});
    for (int i = 0; i <= kElements * kSamples; ++i) {
      const double x = static_cast<double>(i) / kSamples;
      const std::optional<DiagramValues> v = DiagramValuesAt(s, x);
      // A missing sample ends the band here: title and axis are already drawn, but no curve, no
      // labels and no report entries follow.
      if (!v) return;
      const float px = scale.X(x);
      // Left value before right value makes a jump a vertical stroke at the same x. The first
      // sample has no left side and the last no right side.
      if (i > 0) to({px, map.Y(Value(*v, area, false))});
      if (i < kElements * kSamples) to({px, map.Y(Value(*v, area, true))});
    }
    if (area != 0) to({scale.NodeX(kNodes), map.axis});
    c.SetDrawWidth(2);
    for (std::size_t i = 0; i + 1 < line.size(); ++i) c.Line(line[i], line[i + 1], kCurveInk);
    c.SetDrawWidth(1);
  }

  // A label waiting for its turn, with the candidate positions it may take. Collecting first lets
  // all lines be drawn and the labels ranked before any text claims room.
  struct Pending {
    LabelReport report;
    std::vector<TextPlace> places;
    Colour colour;
  };
  std::vector<Pending> reactions, extremes, supports;

  // The reactions: an arrow under each supported node's deflected place.
  if (area == 0) {
    // Starting from the total load keeps a reaction that is mere rounding beside that load from
    // being drawn, even if all reactions are tiny.
    double force_scale = std::fabs(summary.equilibrium.loads), moment_scale = 0;
    for (const SupportReaction& r : summary.reactions) {
      force_scale = std::max(force_scale, std::fabs(r.force));
      moment_scale = std::max(moment_scale, std::fabs(r.moment));
    }
    for (const SupportReaction& r : summary.reactions) {
      const float x = scale.NodeX(r.node);
      const std::optional<DiagramValues> v = DiagramValuesAt(s, r.node - 1);
      const float y = map.Y(v ? v->w : 0);
      // The arrow starts below both curve and axis. With the axis at 560 and the node at 700 it
      // runs from 760 to 1220.
      const float near = std::max(y, map.axis) + kArrowGap, far = near + kArrow;
      if (HasForceReaction(m, r.node) && std::fabs(r.force) > 1e-9 * force_scale) {
        c.SetDrawWidth(2);
        // The shaft is the same for both signs; only the order of its end points is swapped.
        if (r.force > 0) {
          Arrow(c, {x, far}, {x, near}, kReactionInk, 120);
        } else {
          Arrow(c, {x, near}, {x, far}, kReactionInk, 120);
        }
        c.SetDrawWidth(1);
        LabelReport rep;
        rep.kind = LabelReport::Kind::kReaction;
        rep.area = 0;
        rep.x = r.node - 1;
        rep.value = r.force;
        rep.text = "R = " + ValueLabel(style, Dimension::kForce, r.force, true);
        // Candidates go beside the shaft at its middle, its lower end and its upper end, each
        // right then left, then below it; PlacesAround adds farther ones.
        const float mid = (near + far) / 2, g = 2 * kGap;
        std::vector<TextPlace> places = {{{x + g, mid}, 1, 0},        {{x - g, mid}, -1, 0},
                                         {{x + g, far - 60}, 1, 0},   {{x - g, far - 60}, -1, 0},
                                         {{x + g, near + 120}, 1, 0}, {{x - g, near + 120}, -1, 0},
                                         {{x, far + kGap}, 0, 1}};
        for (const TextPlace& p : PlacesAround({x, far}, 1, 2 * kGap, kReach)) places.push_back(p);
        reactions.push_back({rep, std::move(places), kReactionInk});
      }
      if (m.Bcond(2 * r.node) != 0 && std::fabs(r.moment) > 1e-9 * moment_scale) {
        // Clockwise on the drawing for a positive reaction moment.
        c.SetDrawWidth(2);
        const PointF centre{x, y};
        if (r.moment > 0) {
          CurvedArrow(c, centre, kTurn, 150, 30, kReactionInk);
        } else {
          CurvedArrow(c, centre, kTurn, 30, 150, kReactionInk);
        }
        c.SetDrawWidth(1);
        LabelReport rep;
        rep.kind = LabelReport::Kind::kReaction;
        rep.area = 0;
        rep.x = r.node - 1;
        rep.value = r.moment;
        rep.text = "M = " + ValueLabel(style, Dimension::kMoment, r.moment, true);
        const float over = y - kTurn - kGap;
        std::vector<TextPlace> places = {{{x, over}, 0, -1},
                                         {{x + kTurn, over + 60}, 1, -1},
                                         {{x - kTurn, over + 60}, -1, -1},
                                         {{x + kTurn + kGap, y}, 1, 0},
                                         {{x - kTurn - kGap, y}, -1, 0}};
        for (const TextPlace& p : PlacesAround({x, y - kTurn}, -1, kGap, kReach)) {
          places.push_back(p);
        }
        reactions.push_back({rep, std::move(places), kReactionInk});
      }
    }
  }

  // The extremes of every span.
  const std::vector<int> ends = SpanEnds(m);
  if (largest > 0 && std::isfinite(largest)) {
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
      const std::optional<DiagramPeaks> p = PeaksBetween(s, ends[i], ends[i + 1]);
      if (!p) continue;
      const Peaks& peaks = area == 0 ? p->deflection : area == 1 ? p->shear : p->moment;
      std::vector<PeakPlace> marks;
      if (area == 0) {
        // The deflection: the larger of the two.
        const PeakPlace& big =
            std::fabs(peaks.max.value) >= std::fabs(peaks.min.value) ? peaks.max : peaks.min;
        // On equal magnitudes the maximum is taken, so a span gets at most one deflection label.
        marks.push_back(big);
      } else {
        // The largest of each sign.
        if (peaks.max.value > zero) marks.push_back(peaks.max);
        if (peaks.min.value < -zero) marks.push_back(peaks.min);
      }
      for (const PeakPlace& pk : marks) {
        // The deflection peak was chosen without a threshold, so a span that doesn't deflect is
        // dropped here.
        if (!(std::fabs(pk.value) > zero)) continue;
        const PointF at{scale.X(pk.x), map.Y(pk.value)};
        LabelReport rep;
        rep.kind = LabelReport::Kind::kExtreme;
        rep.area = area;
        rep.span = static_cast<int>(i);
        rep.x = pk.x;
        rep.value = pk.value;
        rep.text = ValueLabel(style, dim, pk.value, true, zero);
        // Labels go on the side away from the axis, outside the curve.
        const int out = at.y < map.axis ? -1 : 1;
        std::vector<TextPlace> places = PlacesAround(at, out, kGap, kReach);
        // At a span's end, where the diagram may jump, the label stands on
        // the span's side of the node.
        const int side = pk.x == ends[i] - 1 ? 1 : pk.x == ends[i + 1] - 1 ? -1 : 0;
        if (side != 0) {
          std::erase_if(places, [&](const TextPlace& t) { return t.h != side; });
        }
        extremes.push_back({rep, std::move(places), kExtremeInk});
      }
    }
  }

  // The values just left and right of each support (shear force, moment).
  if (area != 0 && largest > 0 && std::isfinite(largest)) {
    for (int n : ends) {
      const bool support = m.Bcond(2 * n - 1) != 0 || m.Bcond(2 * n) != 0 || m.Spring(n) != 0;
      // SpanEnds also lists unsupported beam ends, which have no support value to show.
      if (!support) continue;
      const std::optional<DiagramValues> v = DiagramValuesAt(s, n - 1);
      if (!v) continue;
      const double left = Value(*v, area, false), right = Value(*v, area, true);
      const bool jump = std::fabs(right - left) > zero;
      const float x = scale.NodeX(n);
      for (int side : {-1, 1}) {
        // There is no beam left of the first node or right of the last.
        if ((n == 1 && side < 0) || (n == kNodes && side > 0)) continue;
        // Without a jump both sides have the same value, so the left one speaks for both; node 1
        // has only its right side.
        if (!jump && side > 0 && n > 1) continue;
        const double value = side < 0 ? left : right;
        if (!(std::fabs(value) > zero)) continue;
        const float y = map.Y(value);
        const int u = y < map.axis ? -1 : 1;
        // A value with no jump stands on the side where the beam goes on.
        const int h = jump ? side : (n == 1 ? 1 : n == kNodes ? -1 : side);
        std::vector<TextPlace> places = {{{x + h * kGap, y + u * kGap}, h, u},
                                         {{x + h * kGap, y - u * kGap}, h, -u},
                                         {{x + h * 2 * kGap, y}, h, 0}};
        // A continuous value belongs to neither side, so it may also stand centred on the node or
        // across it.
        if (!jump) {
          places.push_back({{x, y + u * kGap}, 0, u});
          places.push_back({{x - h * kGap, y + u * kGap}, -h, u});
        }
        // Six steps further out, at 180 to 780 twips from the node, each on both sides of the
        // value's height.
        for (float d = 120; d <= kReach; d += 120) {
          places.push_back({{x + h * (kGap + d), y + u * kGap}, h, u});
          places.push_back({{x + h * (kGap + d), y - u * kGap}, h, -u});
        }
        LabelReport rep;
        rep.kind = LabelReport::Kind::kSupportValue;
        rep.area = area;
        rep.x = n - 1;
        rep.value = value;
        rep.text = ValueLabel(style, dim, value, true, zero);
        supports.push_back({rep, std::move(places), kSupportInk});
      }
    }
  }

  // The larger values first: where room is short, the lesser ones go.
  const auto by_size = [](const Pending& a, const Pending& b) {
    return std::fabs(a.report.value) > std::fabs(b.report.value);
  };
  // Stable sorting keeps equal magnitudes in left-to-right order. Reactions are not sorted and
  // keep the order of the summary.
  std::stable_sort(extremes.begin(), extremes.end(), by_size);
  std::stable_sort(supports.begin(), supports.end(), by_size);
  // Texts already placed in this band, with the x of the point each one names.
  std::vector<std::pair<std::string, float>> said;
  for (std::vector<Pending>* group : {&reactions, &extremes, &supports}) {
    for (Pending& p : *group) {
      const float x = scale.X(p.report.x);
      // The same number close by says nothing new (a support value that is
      // also the span's extreme, the extreme of two spans at their support).
      for (const auto& [text, at] : said) {
        // The comparison is on the finished text, so values that round to the same digits count as
        // equal, and a prefix such as "R = " is part of it.
        if (text == p.report.text && std::fabs(at - x) < 400) p.report.said = true;
      }
      if (!p.report.said) {
        p.report.placed = layout.Place(c, p.report.text, p.places, room, p.colour).has_value();
        // Only a label that found room is remembered; if it found none, an equal one nearby may
        // still be tried.
        if (p.report.placed) said.emplace_back(p.report.text, x);
      }
      // Every collected label is reported, whether placed, already said or left out for lack of
      // room.
      report.push_back(p.report);
    }
  }
}

}  // namespace girdo
