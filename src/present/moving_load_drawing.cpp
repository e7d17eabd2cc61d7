// The envelopes of a vehicle as a picture and as CSV (see
// moving_load_drawing.h).
#include "present/moving_load_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/general_format.h"
#include "platform/palette.h"
#include "present/influence_drawing.h"
#include "present/label_layout.h"
#include "present/screen_geometry.h"

namespace girdo {

namespace {

constexpr Colour kBandColour = kLightCyan;
constexpr Colour kEdgeColour = kBlue;
constexpr Colour kDiagramColour = kBlack;
constexpr Colour kVehicleColour = kPurple;
constexpr Colour kMarkColour = kRed;
constexpr Colour kLabelColour = kForeground;
constexpr float kTitleY = 210;
constexpr float kLinePitch = 195;
// No text comes nearer the frame than this.
constexpr float kEdge = 60;
// A band's name stands this far above the band's top, leaving a row for the
// labels of the values drawn there.
constexpr float kNameAbove = 340;
// A label starts this far from its point (clear of the point's ring) and
// looks for room no farther off than the reach.
constexpr float kLabelGap = 80;
constexpr float kLabelReach = 2000;
// The vehicle's arrows and the dot above axle 1.
constexpr float kArrowTail = 330;
constexpr float kArrowTip = 30;
constexpr float kDotAbove = 30;
constexpr float kDotRadius = 25;

float X(double x) { return static_cast<float>(NodeX(1) + 200 * x); }

bool Japanese(std::int16_t lang) { return lang == 0; }

// The band's values as a walk along the beam: at each node the value just
// left, then just right (the shear), or the one value (the moment).
struct BandPoint {
  double x;
  double max, min;
};

std::vector<BandPoint> BandPoints(const MovingLoadEnvelope& env, MovingBand band) {
  std::vector<BandPoint> out;
  for (const MovingNode& n : env.nodes) {
    const double x = n.node - 1;
    if (band == MovingBand::kMoment) {
      out.push_back({x, n.moment.max.value, n.moment.min.value});
      continue;
    }
    if (n.shear_left) out.push_back({x, n.shear_left->max.value, n.shear_left->min.value});
    if (n.shear_right) out.push_back({x, n.shear_right->max.value, n.shear_right->min.value});
  }
  return out;
}

float Axis(MovingBand band) {
  return band == MovingBand::kShear ? kMovingShearAxis : kMovingMomentAxis;
}

int Down(MovingBand band, std::int16_t moment_sign) {
  if (band == MovingBand::kShear) return -1;
  return moment_sign < 0 ? -1 : 1;
}

std::string PlaceText(std::int16_t lang, double x) {
  return (Japanese(lang) ? " (x/L = " : " at x/L = ") + FormatGeneral(x + 0.0, 4) +
         (Japanese(lang) ? ")" : "");
}

bool CharStart(const std::string& t, std::size_t i) {
  return i >= t.size() || (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80;
}

std::string WithoutTrailingBlanks(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// A text over lines no wider than `width`: broken after ", ", "; " or "、"
// where a line can end there, else after a blank, else between two
// characters; at most `most` lines, the last cut short with "…" when the text
// needs more.
std::vector<std::string> Lines(const std::string& text, float width, std::size_t most) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() < most) {
    while (start < text.size() && text[start] == ' ') ++start;
    if (start >= text.size()) break;
    const std::string rest = text.substr(start);
    if (PageTextWidth(rest) <= width) {
      lines.push_back(rest);
      break;
    }
    if (lines.size() + 1 == most) {
      std::size_t end = rest.size();
      std::string cut;
      do {
        --end;
        while (end > 0 && !CharStart(rest, end)) --end;
        cut = WithoutTrailingBlanks(rest.substr(0, end)) + "…";
      } while (end > 0 && PageTextWidth(cut) > width);
      lines.push_back(cut);
      break;
    }
    std::size_t strong = 0, weak = 0, any = 0;
    for (std::size_t i = 1; i <= rest.size(); ++i) {
      if (!CharStart(rest, i)) continue;
      if (PageTextWidth(WithoutTrailingBlanks(rest.substr(0, i))) > width) break;
      any = i;
      const bool blank = rest[i - 1] == ' ';
      if (blank) weak = i;
      if ((blank && i >= 2 && (rest[i - 2] == ',' || rest[i - 2] == ';')) ||
          (i >= 3 && rest.compare(i - 3, 3, "、") == 0)) {
        strong = i;
      }
    }
    if (any == 0) {  // not even one character fits: it takes a line anyway
      any = 1;
      while (!CharStart(rest, any)) ++any;
    }
    const std::size_t end = strong ? strong : weak ? weak : any;
    lines.push_back(WithoutTrailingBlanks(rest.substr(0, end)));
    start += end;
  }
  return lines;
}

// The title and the note under it, from the top left, in the four lines
// above the vehicle: the note (what is pointed at now) takes up to two, the
// title the others, up to three. The foot of the last line comes back.
float DrawHeading(Canvas& c, const std::string& title, const std::string& note) {
  const float width = kMovingWidth - kEdge - NodeX(1);
  const std::vector<std::string> note_lines = Lines(note, width, 2);
  float y = kTitleY;
  for (const std::string& line :
       Lines(title, width, 4 - std::max<std::size_t>(note_lines.size(), 1))) {
    c.Text({NodeX(1), y}, line, TextAlign::kLeft, kLabelColour);
    y += kLinePitch;
  }
  for (const std::string& line : note_lines) {
    c.Text({NodeX(1), y}, line, TextAlign::kLeft, kMarkColour);
    y += kLinePitch;
  }
  return y - kLinePitch + kPageTextDescent;
}

// Where a band's name stands.
PointF NamePlace(MovingBand band) { return {NodeX(1), Axis(band) - kMovingAmplitude - kNameAbove}; }

// An extreme of a band to be labelled: its point, the side its label goes
// (-1 above, +1 below), its magnitude and its text.
struct Extreme {
  PointF at;
  int out = 0;
  double magnitude = 0;
  std::string text;
};

// The band: one shape from its largest values along the beam and its
// smallest back, its outlines, the axis, its name, which side is positive and
// a ring on each extreme. Its two extremes to label come back, the larger
// magnitude first.
std::array<Extreme, 2> DrawBand(Canvas& c, const MovingLoadEnvelope& env, MovingBand band,
                                std::int16_t lang, std::int16_t moment_sign) {
  const auto y = [&](double v) { return MovingBandY(env, band, v, moment_sign); };
  const float axis = Axis(band);
  const std::vector<BandPoint> p = BandPoints(env, band);
  std::vector<PointF> shape;
  shape.reserve(2 * p.size());
  for (const BandPoint& b : p) shape.push_back({X(b.x), y(b.max)});
  for (auto b = p.rbegin(); b != p.rend(); ++b) shape.push_back({X(b->x), y(b->min)});
  c.FilledPolygon(shape, kBandColour);
  c.SetDrawWidth(1);
  c.Line({NodeX(1), axis}, {NodeX(kNodes), axis}, kGrey);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    c.Line({X(p[i].x), y(p[i].max)}, {X(p[i + 1].x), y(p[i + 1].max)}, kEdgeColour);
    c.Line({X(p[i].x), y(p[i].min)}, {X(p[i + 1].x), y(p[i + 1].min)}, kEdgeColour);
  }
  c.Text(NamePlace(band), MovingBandName(lang, band), TextAlign::kLeft, kLabelColour);
  // Which side is positive.
  const int down = Down(band, moment_sign);
  c.Text({120, axis + static_cast<float>(down) * 300 + 60}, "+", TextAlign::kCentre, kLabelColour);
  c.Text({120, axis - static_cast<float>(down) * 300 + 60}, "-", TextAlign::kCentre, kLabelColour);

  // The extremes: for the moment its peaks anywhere, for the shear the
  // largest and smallest at the nodes.
  const double scale = MovingBandScale(env, band);
  double max_v = 0, max_x = 0, min_v = 0, min_x = 0;
  if (band == MovingBand::kMoment) {
    max_v = env.moment_max.value;
    max_x = env.moment_max.x;
    min_v = env.moment_min.value;
    min_x = env.moment_min.x;
  } else if (!p.empty()) {
    max_v = p.front().max;
    min_v = p.front().min;
    max_x = min_x = p.front().x;
    for (const BandPoint& b : p) {
      if (b.max > max_v) {
        max_v = b.max;
        max_x = b.x;
      }
      if (b.min < min_v) {
        min_v = b.min;
        min_x = b.x;
      }
    }
  }
  const PointF pmax{X(max_x), y(max_v)}, pmin{X(min_x), y(min_v)};
  c.Circle(pmax, 35, kEdgeColour);
  c.Circle(pmin, 35, kEdgeColour);
  const std::string max_word = Japanese(lang) ? "最大 " : "max ";
  const std::string min_word = Japanese(lang) ? "最小 " : "min ";
  // Each label beyond the edge of the band its value lies on: the largest
  // values' edge is on the positive side.
  Extreme largest{pmax, down, std::fabs(max_v),
                  max_word + MovingValueText(max_v, scale) + PlaceText(lang, max_x)};
  Extreme smallest{pmin, -down, std::fabs(min_v),
                   min_word + MovingValueText(min_v, scale) + PlaceText(lang, min_x)};
  if (smallest.magnitude > largest.magnitude) return {smallest, largest};
  return {largest, smallest};
}

// The vehicle: an arrow down onto the beam at each axle on it (upward for a
// load below 0), reaching up no higher than below `top`, and a dot above
// axle 1.
void DrawVehicle(Canvas& c, const Vehicle& v, const VehiclePlace& at, float top) {
  const std::vector<double> x = AxlePlaces(v, at);
  const float far = std::max(kMovingBeamY - kArrowTail, top + kDotAbove + kDotRadius + 20);
  const float near = kMovingBeamY - kArrowTip;
  c.SetDrawWidth(2);
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (v.axles[k] == 0 || x[k] < 0 || x[k] > kElements) continue;
    const float px = X(x[k]);
    const float tip = v.axles[k] > 0 ? near : far;
    const float tail = v.axles[k] > 0 ? far : near;
    const float head = v.axles[k] > 0 ? -70 : 70;
    c.Line({px, tail}, {px, tip}, kVehicleColour);
    c.Line({px, tip}, {px - 35, tip + head}, kVehicleColour);
    c.Line({px, tip}, {px + 35, tip + head}, kVehicleColour);
  }
  c.SetDrawWidth(1);
  if (!x.empty() && x[0] >= 0 && x[0] <= kElements) {
    c.Circle({X(x[0]), far - kDotAbove}, kDotRadius, kVehicleColour);
  }
}

// A vertical line between two points with a gap wherever it would cross one
// of the boxes (the bands' names).
void LineAround(Canvas& c, PointF from, PointF to, const std::vector<PageBox>& boxes,
                Colour colour) {
  constexpr float kClear = 45;
  std::vector<std::pair<float, float>> gaps;
  for (const PageBox& b : boxes) {
    if (from.x >= b.left - kClear && from.x <= b.right + kClear) {
      gaps.push_back({b.top - kClear, b.bottom + kClear});
    }
  }
  std::sort(gaps.begin(), gaps.end());
  float y = std::min(from.y, to.y);
  const float end = std::max(from.y, to.y);
  for (const auto& [top, bottom] : gaps) {
    if (bottom <= y || top >= end) continue;
    if (top > y) c.Line({from.x, y}, {from.x, top}, colour);
    y = std::max(y, bottom);
  }
  if (y < end) c.Line({from.x, y}, {from.x, end}, colour);
}

void DrawDiagram(Canvas& c, const MovingLoadEnvelope& env, const std::vector<DiagramPoint>& d,
                 std::int16_t moment_sign) {
  c.SetDrawWidth(2);
  for (MovingBand band : {MovingBand::kShear, MovingBand::kMoment}) {
    const auto y = [&](double v) { return MovingBandY(env, band, v, moment_sign); };
    const auto left = [band](const DiagramPoint& p) {
      return band == MovingBand::kShear ? p.shear_left : p.moment_left;
    };
    const auto right = [band](const DiagramPoint& p) {
      return band == MovingBand::kShear ? p.shear_right : p.moment_right;
    };
    for (std::size_t i = 0; i < d.size(); ++i) {
      const float x = X(d[i].x);
      if (left(d[i]) != right(d[i]))
        c.Line({x, y(left(d[i]))}, {x, y(right(d[i]))}, kDiagramColour);
      if (i + 1 < d.size()) {
        c.Line({x, y(right(d[i]))}, {X(d[i + 1].x), y(left(d[i + 1]))}, kDiagramColour);
      }
    }
  }
  c.SetDrawWidth(1);
}

std::string Number(double v) { return RoundTripText(v + 0.0); }

std::string PlaceCells(const MovingExtreme& e) {
  if (!e.at) return ",,";
  return Number(e.at->x) + "," + TravelDirectionName(e.at->direction) + ",";
}

}  // namespace

double MovingBandScale(const MovingLoadEnvelope& env, MovingBand band) {
  double s = 0;
  for (const BandPoint& p : BandPoints(env, band)) {
    s = std::max({s, std::fabs(p.max), std::fabs(p.min)});
  }
  if (band == MovingBand::kMoment) {
    s = std::max({s, std::fabs(env.moment_max.value), std::fabs(env.moment_min.value)});
  }
  return s > 0 ? s : 1;
}

float MovingBandY(const MovingLoadEnvelope& env, MovingBand band, double value,
                  std::int16_t moment_sign) {
  const double scale = MovingBandScale(env, band);
  const double v = std::fabs(value) <= 1e-12 * scale ? 0 : value / scale;
  return static_cast<float>(Axis(band) + Down(band, moment_sign) * kMovingAmplitude * v);
}

std::optional<MovingBand> MovingBandAt(float y) {
  for (MovingBand band : {MovingBand::kShear, MovingBand::kMoment}) {
    if (std::fabs(y - Axis(band)) <= kMovingAmplitude + 100) return band;
  }
  return std::nullopt;
}

std::string MovingValueText(double v, double scale) {
  if (std::fabs(v) <= 1e-12 * scale) v = 0;
  return FormatGeneral(v + 0.0, 4);
}

std::string MovingBandName(std::int16_t lang, MovingBand band) {
  if (band == MovingBand::kShear) {
    return Japanese(lang) ? "せん断力 S L^2/EIo" : "Shear force S L^2/EIo";
  }
  return Japanese(lang) ? "曲げモーメント M L/EIo" : "Bending moment M L/EIo";
}

std::string MovingExportLabel(std::int16_t lang) {
  return Japanese(lang) ? "エクスポート" : "Export";
}

std::string MovingDirectionText(std::int16_t lang, TravelDirection d) {
  switch (d) {
    case TravelDirection::kForward:
      return Japanese(lang) ? "前進" : "forward";
    case TravelDirection::kBackward:
      return Japanese(lang) ? "後進" : "backward";
    case TravelDirection::kBoth:
      return Japanese(lang) ? "両方向" : "both ways";
  }
  return "";
}

std::string MovingTitle(std::int16_t lang, const Vehicle& v) {
  const auto list = [](const std::vector<double>& values) {
    std::string t;
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (k > 0) t += ", ";
      t += FormatGeneral(values[k] + 0.0, 6);
    }
    return t;
  };
  const std::size_t n = v.axles.size();
  std::string t = Japanese(lang) ? "移動荷重: 軸 " + std::to_string(n) + " 本 " + list(v.axles)
                                 : "Moving load: " + std::to_string(n) +
                                       (n == 1 ? " axle " : " axles ") + list(v.axles);
  if (!v.spacings.empty()) t += (Japanese(lang) ? ", 間隔 " : " at ") + list(v.spacings);
  if (v.lane != 0) {
    t += (Japanese(lang) ? "; 等分布 " : "; lane ") + FormatGeneral(v.lane + 0.0, 6);
  }
  t += "; " + MovingDirectionText(lang, v.direction);
  return t;
}

void DrawMovingLoad(Canvas& target, const BeamModel& m, const MovingLoadEnvelope& env,
                    std::int16_t lang, std::int16_t moment_sign, const MovingMarks& marks) {
  target.Clear();
  // Everything drawn is an obstacle the labels keep clear of; they come last.
  LabelLayout layout;
  ObstacleCanvas c(target, layout);
  const float heading = DrawHeading(c, MovingTitle(lang, env.vehicle), marks.note);
  DrawSupportSymbols(c, m, kMovingBeamY);
  const std::array<Extreme, 2> moment = DrawBand(c, env, MovingBand::kMoment, lang, moment_sign);
  const std::array<Extreme, 2> shear = DrawBand(c, env, MovingBand::kShear, lang, moment_sign);
  if (!marks.diagram.empty()) DrawDiagram(c, env, marks.diagram, moment_sign);
  if (marks.vehicle) DrawVehicle(c, env.vehicle, *marks.vehicle, heading);
  if (marks.band) {
    const PointF at{X(marks.x), MovingBandY(env, *marks.band, marks.value, moment_sign)};
    std::vector<PageBox> names;
    for (MovingBand band : {MovingBand::kShear, MovingBand::kMoment}) {
      names.push_back(PageTextBox(NamePlace(band), MovingBandName(lang, band), TextAlign::kLeft));
    }
    c.SetDrawWidth(2);
    c.Circle(at, 50, kMarkColour);
    LineAround(c, {at.x, kMovingBeamY}, at, names, kMarkColour);
    c.SetDrawWidth(1);
  }
  // The labels, the more important first: a label that finds no room is left
  // out.
  const PageBox inside{kEdge, kEdge, kMovingWidth - kEdge, kMovingHeight - kEdge};
  const PageBox area{0, 0, kMovingWidth, kMovingHeight};
  for (const Extreme& e : {moment[0], moment[1], shear[0], shear[1]}) {
    layout.Place(target, e.text, PlacesNear(e.at, e.out, kLabelGap, kLabelReach, area), inside,
                 kLabelColour);
  }
}

Page MovingLoadPage(const BeamModel& m, const MovingLoadEnvelope& env, std::int16_t lang,
                    std::int16_t moment_sign) {
  Page page;
  page.width = kMovingWidth;
  page.height = kMovingHeight;
  auto drawn = std::make_shared<const std::pair<BeamModel, MovingLoadEnvelope>>(m, env);
  page.draw = [drawn, lang, moment_sign](Canvas& c) {
    DrawMovingLoad(c, drawn->first, drawn->second, lang, moment_sign);
  };
  return page;
}

std::string MovingLoadCsv(const MovingLoadEnvelope& env) {
  std::string out =
      "node,x/L,quantity,max,max_x,max_direction,max_coincident,min,min_x,min_direction,"
      "min_coincident\r\n";
  for (const MovingNode& n : env.nodes) {
    for (int k = 0; k < kMovingQuantityCount; ++k) {
      const MovingQuantity q = static_cast<MovingQuantity>(k);
      const MovingPair* p = n.Get(q);
      if (!p) continue;
      out += std::to_string(n.node) + "," + std::to_string(n.node - 1) + "," +
             MovingQuantityKey(q) + "," + Number(p->max.value) + "," + PlaceCells(p->max) +
             Number(p->max.coincident) + "," + Number(p->min.value) + "," + PlaceCells(p->min) +
             Number(p->min.coincident) + "\r\n";
    }
  }
  out += "\r\npeak,x/L,value,vehicle_x,direction\r\n";
  for (const auto& [name, peak] :
       {std::pair<const char*, const MovingPeak*>{"moment_max", &env.moment_max},
        {"moment_min", &env.moment_min}}) {
    out += std::string(name) + "," + Number(peak->x) + "," + Number(peak->value) + ",";
    out += peak->at ? Number(peak->at->x) + "," + TravelDirectionName(peak->at->direction) : ",";
    out += "\r\n";
  }
  return out;
}

}  // namespace girdo
