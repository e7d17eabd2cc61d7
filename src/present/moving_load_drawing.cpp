// The envelopes of a vehicle as a picture and as CSV (see
// moving_load_drawing.h).
#include "present/moving_load_drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/general_format.h"
#include "platform/palette.h"
#include "present/influence_drawing.h"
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
constexpr float kNoteY = 420;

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

void Label(Canvas& c, PointF at, bool up, const std::string& text) {
  TextAlign align = TextAlign::kCentre;
  float x = at.x;
  if (at.x < 1200) {
    align = TextAlign::kLeft;
    x = std::max(60.0f, at.x - 60);
  } else if (at.x > kMovingWidth - 1200) {
    align = TextAlign::kRight;
    x = std::min(kMovingWidth - 60, at.x + 60);
  }
  const float y = up ? at.y - 80 : at.y + 80 + 150;
  c.Text({x, y}, text, align, kLabelColour);
}

std::string PlaceText(std::int16_t lang, double x) {
  return (Japanese(lang) ? " (x/L = " : " at x/L = ") + FormatGeneral(x + 0.0, 4) +
         (Japanese(lang) ? ")" : "");
}

void DrawBand(Canvas& c, const MovingLoadEnvelope& env, MovingBand band, std::int16_t lang,
              std::int16_t moment_sign) {
  const auto y = [&](double v) { return MovingBandY(env, band, v, moment_sign); };
  const float axis = Axis(band);
  const std::vector<BandPoint> p = BandPoints(env, band);
  // The band: thin columns between neighbouring places, the values between
  // them taken straight.
  constexpr int kColumns = 8;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i + 1].x == p[i].x) continue;
    for (int k = 0; k < kColumns; ++k) {
      const double f0 = static_cast<double>(k) / kColumns,
                   f1 = static_cast<double>(k + 1) / kColumns;
      const double fm = (f0 + f1) / 2;
      const double hi = p[i].max + fm * (p[i + 1].max - p[i].max);
      const double lo = p[i].min + fm * (p[i + 1].min - p[i].min);
      const double x0 = p[i].x + f0 * (p[i + 1].x - p[i].x);
      const double x1 = p[i].x + f1 * (p[i + 1].x - p[i].x);
      c.FilledBox({X(x0), std::min(y(hi), y(lo))}, {X(x1), std::max(y(hi), y(lo))}, kBandColour);
    }
  }
  c.SetDrawWidth(1);
  c.Line({NodeX(1), axis}, {NodeX(kNodes), axis}, kGrey);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    c.Line({X(p[i].x), y(p[i].max)}, {X(p[i + 1].x), y(p[i + 1].max)}, kEdgeColour);
    c.Line({X(p[i].x), y(p[i].min)}, {X(p[i + 1].x), y(p[i + 1].min)}, kEdgeColour);
  }
  c.Text({NodeX(1), axis - kMovingAmplitude - 120}, MovingBandName(lang, band), TextAlign::kLeft,
         kLabelColour);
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
  Label(c, pmax, pmax.y <= axis, max_word + MovingValueText(max_v, scale) + PlaceText(lang, max_x));
  Label(c, pmin, pmin.y < axis || (pmin.y == axis && pmax.y > axis),
        min_word + MovingValueText(min_v, scale) + PlaceText(lang, min_x));
}

// The vehicle: an arrow down onto the beam at each axle on it (upward for a
// load below 0).
void DrawVehicle(Canvas& c, const Vehicle& v, const VehiclePlace& at) {
  const std::vector<double> x = AxlePlaces(v, at);
  c.SetDrawWidth(2);
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (v.axles[k] == 0 || x[k] < 0 || x[k] > kElements) continue;
    const float px = X(x[k]);
    const float tip = v.axles[k] > 0 ? kMovingBeamY - 30 : kMovingBeamY - 330;
    const float tail = v.axles[k] > 0 ? kMovingBeamY - 330 : kMovingBeamY - 30;
    const float head = v.axles[k] > 0 ? -70 : 70;
    c.Line({px, tail}, {px, tip}, kVehicleColour);
    c.Line({px, tip}, {px - 35, tip + head}, kVehicleColour);
    c.Line({px, tip}, {px + 35, tip + head}, kVehicleColour);
  }
  c.SetDrawWidth(1);
  // Axle 1 is marked by a dot on its tail.
  if (!x.empty() && x[0] >= 0 && x[0] <= kElements) {
    c.Circle({X(x[0]), kMovingBeamY - 360}, 25, kVehicleColour);
  }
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

void DrawMovingLoad(Canvas& c, const BeamModel& m, const MovingLoadEnvelope& env, std::int16_t lang,
                    std::int16_t moment_sign, const MovingMarks& marks) {
  c.Clear();
  c.Text({NodeX(1), kTitleY}, MovingTitle(lang, env.vehicle), TextAlign::kLeft, kLabelColour);
  if (!marks.note.empty()) {
    c.Text({NodeX(1), kNoteY}, marks.note, TextAlign::kLeft, kMarkColour);
  }
  DrawSupportSymbols(c, m, kMovingBeamY);
  DrawBand(c, env, MovingBand::kShear, lang, moment_sign);
  DrawBand(c, env, MovingBand::kMoment, lang, moment_sign);
  if (!marks.diagram.empty()) DrawDiagram(c, env, marks.diagram, moment_sign);
  if (marks.vehicle) DrawVehicle(c, env.vehicle, *marks.vehicle);
  if (marks.band) {
    const PointF at{X(marks.x), MovingBandY(env, *marks.band, marks.value, moment_sign)};
    c.SetDrawWidth(2);
    c.Circle(at, 50, kMarkColour);
    c.Line({at.x, kMovingBeamY}, {at.x, at.y}, kMarkColour);
    c.SetDrawWidth(1);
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
