// The engineering sketch of the model (see load_sketch.h). Heights are in
// twips below the band's top; the beam's axis is at kBeam.
#include "present/load_sketch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/palette.h"

namespace girdo {
namespace {

constexpr float kTitleBaseline = 190;
constexpr float kBeam = 1150;
constexpr float kBeamHalf = 22;  // half the beam's drawn width
constexpr float kForceLength = 640;
constexpr float kLoadBand = 360;  // the largest distributed load's height
constexpr float kMomentRadius = 210;
constexpr float kHingeRadius = 55;
constexpr float kSupportFoot = 1480;  // the ground line under the supports
constexpr float kNodeNumbers = 1760;  // the node numbers' baseline
constexpr float kRigidityTop = 1880;
constexpr float kRigidityBand = 280;
constexpr float kGap = 60;

constexpr Colour kInk = kBlack;
constexpr Colour kBeamInk = 0x202020;
constexpr Colour kLoadInk = 0x8B008B;
constexpr Colour kLoadFill = 0xF5D2F5;
constexpr Colour kRigidityInk = 0x1E7A1E;
constexpr Colour kRigidityFill = 0xC8EEC8;
constexpr Colour kNodeInk = 0x707070;

bool Zero(double v) { return v == 0; }

// The short hatch lines under a ground line from x0 to x1 at y.
void Ground(Canvas& c, float x0, float x1, float y) {
  c.SetDrawWidth(1);
  c.Line({x0, y}, {x1, y}, kInk);
  for (float x = x0 + 60; x <= x1 + 1; x += 70) c.Line({x, y}, {x - 70, y + 80}, kInk);
}

// A wall at x from y0 to y1, hatched on the side `side` (-1 left, +1 right).
void Wall(Canvas& c, float x, float y0, float y1, int side) {
  c.SetDrawWidth(2);
  c.Line({x, y0}, {x, y1}, kInk);
  c.SetDrawWidth(1);
  for (float y = y0 + 40; y <= y1; y += 70) c.Line({x, y}, {x + side * 80, y - 70}, kInk);
}

void Triangle(Canvas& c, float x, float top, float height, float half) {
  c.SetDrawWidth(1);
  c.Line({x, top}, {x - half, top + height}, kInk);
  c.Line({x - half, top + height}, {x + half, top + height}, kInk);
  c.Line({x + half, top + height}, {x, top}, kInk);
}

void Pin(Canvas& c, float x, float beam) {
  Triangle(c, x, beam + kBeamHalf, kSupportFoot - beam - kBeamHalf, 150);
  Ground(c, x - 230, x + 230, kSupportFoot);
}

void Roller(Canvas& c, float x, float beam) {
  const float height = kSupportFoot - beam - kBeamHalf - 110;
  Triangle(c, x, beam + kBeamHalf, height, 150);
  const float y = beam + kBeamHalf + height + 50;
  c.Circle({x - 80, y}, 45, kInk);
  c.Circle({x + 80, y}, 45, kInk);
  Ground(c, x - 230, x + 230, kSupportFoot);
}

// A held rotation with a free deflection: a block that slides in two guides.
void Guide(Canvas& c, float x, float beam) {
  c.SetDrawWidth(1);
  const float h = 120;
  c.Line({x - h, beam - h}, {x + h, beam - h}, kInk);
  c.Line({x + h, beam - h}, {x + h, beam + h}, kInk);
  c.Line({x + h, beam + h}, {x - h, beam + h}, kInk);
  c.Line({x - h, beam + h}, {x - h, beam - h}, kInk);
  for (int side : {-1, 1}) {
    const float g = x + side * (h + 40);
    c.Line({g, beam - 300}, {g, beam + 300}, kInk);
    for (float y = beam - 260; y <= beam + 300; y += 70) {
      c.Line({g, y}, {g + side * 70, y - 60}, kInk);
    }
  }
}

void Spring(Canvas& c, float x, float beam) {
  c.SetDrawWidth(1);
  const float top = beam + kBeamHalf;
  const float coil0 = top + 70, coil1 = kSupportFoot - 70;
  c.Line({x, top}, {x, coil0}, kInk);
  constexpr int kTurns = 6;
  PointF last{x, coil0};
  for (int i = 0; i < kTurns; ++i) {
    const float y = coil0 + (coil1 - coil0) * (i + 0.5f) / kTurns;
    const PointF p{x + (i % 2 == 0 ? 90.0f : -90.0f), y};
    c.Line(last, p, kInk);
    last = p;
  }
  c.Line(last, {x, coil1}, kInk);
  c.Line({x, coil1}, {x, kSupportFoot}, kInk);
  Ground(c, x - 160, x + 160, kSupportFoot);
}

void Hinge(Canvas& c, float x, float beam) {
  std::vector<PointF> disc;
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * kPi * i / 24;
    disc.push_back({static_cast<float>(x + kHingeRadius * std::cos(a)),
                    static_cast<float>(beam + kHingeRadius * std::sin(a))});
  }
  c.FilledPolygon(disc, kWhite);
  c.SetDrawWidth(2);
  c.Circle({x, beam}, kHingeRadius, kInk);
  c.SetDrawWidth(1);
}

// Runs of equal values of elements 1..32: [first, last] with the value.
struct Run {
  int first, last;
  double value;
};
template <typename F>
std::vector<Run> Runs(F value) {
  std::vector<Run> runs;
  for (int e = 1; e <= kElements; ++e) {
    const double v = value(e);
    if (!runs.empty() && runs.back().value == v && runs.back().last == e - 1) {
      runs.back().last = e;
    } else {
      runs.push_back({e, e, v});
    }
  }
  return runs;
}

// A step outline over the run, as one filled shape: from `base` out to
// base + sign * height(e) over each element.
std::vector<PointF> StepShape(const BeamScale& s, const Run& r, float base, int sign,
                              const std::vector<float>& height) {
  std::vector<PointF> shape;
  shape.push_back({s.NodeX(r.first), base});
  for (int e = r.first; e <= r.last; ++e) {
    const float y = base + sign * height[static_cast<std::size_t>(e)];
    shape.push_back({s.NodeX(e), y});
    shape.push_back({s.NodeX(e + 1), y});
  }
  shape.push_back({s.NodeX(r.last + 1), base});
  return shape;
}

void Outline(Canvas& c, const std::vector<PointF>& shape, Colour colour) {
  c.SetDrawWidth(1);
  for (std::size_t i = 0; i + 1 < shape.size(); ++i) c.Line(shape[i], shape[i + 1], colour);
  c.Line(shape.back(), shape.front(), colour);
}

struct Pending {
  int rank;  // the labels go in this order: the loads first, the rigidity last
  LabelReport report;
  std::vector<TextPlace> places;
  Colour colour;
};

}  // namespace

void DrawLoadSketch(Canvas& target, const BeamModel& m, const BeamScale& s, float top,
                    const PageBox& bounds, const LabelStyle& style, const std::string& title,
                    std::vector<LabelReport>& report) {
  // Everything in the band's own heights: y(h) is the page's.
  PlacedCanvas band(target, 0, top, 1, 1);
  LabelLayout layout;
  ObstacleCanvas c(band, layout);
  const PageBox room{bounds.left, bounds.top - top, bounds.right, bounds.bottom - top};
  const float beam = kBeam;
  std::vector<Pending> labels;
  const auto label = [&](int rank, double x, double value, std::string text,
                         std::vector<TextPlace> places, Colour colour) {
    LabelReport r;
    r.kind = LabelReport::Kind::kLoad;
    r.x = x;
    r.value = value;
    r.text = std::move(text);
    labels.push_back({rank, r, std::move(places), colour});
  };

  c.Text({bounds.left, kTitleBaseline}, title, TextAlign::kLeft, kInk);

  // The rigidity strip: one shape, and the value of each run of equal
  // rigidity below it.
  {
    double top_value = 0;
    for (int e = 1; e <= kElements; ++e) top_value = std::max(top_value, std::fabs(m.Bstiff(e)));
    std::vector<float> height(kElements + 1, 0.0f);
    for (int e = 1; e <= kElements; ++e) {
      height[static_cast<std::size_t>(e)] =
          top_value > 0 ? static_cast<float>(kRigidityBand * (std::fabs(m.Bstiff(e)) / top_value))
                        : 0.0f;
    }
    const Run whole{1, kElements, 0};
    const std::vector<PointF> shape = StepShape(s, whole, kRigidityTop, 1, height);
    c.FilledPolygon(shape, kRigidityFill);
    Outline(c, shape, kRigidityInk);
    for (const Run& r : Runs([&](int e) { return m.Bstiff(e); })) {
      const float x = (s.NodeX(r.first) + s.NodeX(r.last + 1)) / 2;
      const float y = kRigidityTop + height[static_cast<std::size_t>(r.first)] + kGap;
      std::string text =
          style.Dimensional()
              ? "EI = " + ValueLabel(style, Dimension::kRigidity, r.value, false)
              : "EI/EIo = " + ValueLabel(style, Dimension::kRigidity, r.value, false);
      label(4, (r.first - 1 + r.last) / 2.0, r.value, std::move(text),
            {{{x, y}, 0, 1}, {{x, y + 120}, 0, 1}, {{x, y + 240}, 0, 1}}, kRigidityInk);
    }
  }

  // The distributed loads: a band on the beam for each run of loaded
  // elements, arrows through it towards the beam (away from it for a load
  // upward), and the value of each run of equal load above it.
  {
    const double top_value = LargestDistLoad(m);
    std::vector<float> height(kElements + 1, 0.0f);
    for (int e = 1; e <= kElements; ++e) {
      if (top_value > 0 && !Zero(m.Dload(e))) {
        height[static_cast<std::size_t>(e)] =
            std::max(60.0f, static_cast<float>(kLoadBand * (std::fabs(m.Dload(e)) / top_value)));
      }
    }
    const float base = beam - kBeamHalf;
    for (const Run& r : Runs([&](int e) { return Zero(m.Dload(e)) ? 0.0 : 1.0; })) {
      if (r.value == 0) continue;
      const std::vector<PointF> shape = StepShape(s, r, base, -1, height);
      c.FilledPolygon(shape, kLoadFill);
      Outline(c, shape, kLoadInk);
    }
    for (int e = 1; e <= kElements; ++e) {
      const double q = m.Dload(e);
      if (Zero(q)) continue;
      const float h = height[static_cast<std::size_t>(e)];
      const float x = (s.NodeX(e) + s.NodeX(e + 1)) / 2;
      const float head = std::min(90.0f, h * 0.6f);
      c.SetDrawWidth(1);
      if (q > 0) {
        Arrow(c, {x, base - h}, {x, base}, kLoadInk, head);
      } else {
        Arrow(c, {x, base}, {x, base - h}, kLoadInk, head);
      }
    }
    for (const Run& r : Runs([&](int e) { return m.Dload(e); })) {
      if (Zero(r.value)) continue;
      float h = 0;
      for (int e = r.first; e <= r.last; ++e) h = std::max(h, height[static_cast<std::size_t>(e)]);
      const float x = (s.NodeX(r.first) + s.NodeX(r.last + 1)) / 2;
      const float y = base - h - kGap;
      label(2, (r.first - 1 + r.last) / 2.0, r.value,
            "q = " + ValueLabel(style, Dimension::kDistributedLoad, r.value, false),
            {{{x, y}, 0, -1},
             {{s.NodeX(r.first), y}, 1, -1},
             {{s.NodeX(r.last + 1), y}, -1, -1},
             {{x, y - 200}, 0, -1},
             {{x, y - 400}, 0, -1}},
            kLoadInk);
    }
  }

  // The beam.
  c.SetDrawWidth(3);
  c.Line({s.NodeX(1), beam}, {s.NodeX(kNodes), beam}, kBeamInk);
  c.SetDrawWidth(1);

  // Supports: the first held deflection (not at a fixed end) is the pin,
  // the others rollers.
  bool pinned = false;
  for (int n = 1; n <= kNodes; ++n) {
    if (m.Bcond(2 * n - 1) != 0 && m.Bcond(2 * n) != 0) pinned = true;
  }
  for (int n = 1; n <= kNodes; ++n) {
    const float x = s.NodeX(n);
    const bool w = m.Bcond(2 * n - 1) != 0;
    const bool r = m.Bcond(2 * n) != 0;
    if (w && r && (n == 1 || n == kNodes)) {
      Wall(c, x, beam - 320, beam + 320, n == 1 ? -1 : 1);
    } else {
      if (r) Guide(c, x, beam);
      if (w) {
        if (!pinned) {
          Pin(c, x, beam);
          pinned = true;
        } else {
          Roller(c, x, beam);
        }
      }
    }
    if (m.Spring(n) != 0) {
      Spring(c, x, beam);
      label(3, n - 1, m.Spring(n),
            "k = " + ValueLabel(style, Dimension::kSpring, m.Spring(n), false),
            {{{x + 130, (beam + kSupportFoot) / 2}, 1, 0},
             {{x - 130, (beam + kSupportFoot) / 2}, -1, 0},
             {{x + 130, kSupportFoot - 60}, 1, 0},
             {{x - 130, kSupportFoot - 60}, -1, 0},
             {{x + 220, kSupportFoot - 10}, 1, 0},
             {{x - 220, kSupportFoot - 10}, -1, 0}},
            kInk);
    }
    if (m.Hinge(n) != 0) Hinge(c, x, beam);
  }

  // The node numbers under the supports.
  for (int n = 1; n <= kNodes; ++n) {
    c.Text({s.NodeX(n), kNodeNumbers}, std::to_string(n), TextAlign::kCentre, kNodeInk);
  }

  // Concentrated forces (downward for a positive value, the arrow's tip on
  // the beam) and moments (counter-clockwise for a positive value).
  for (int n = 1; n <= kNodes; ++n) {
    const float x = s.NodeX(n);
    const double force = m.Cload(n, 0);
    const double moment = m.Cload(n, 1);
    if (!Zero(force)) {
      const float tip = beam - kBeamHalf - 10, tail = tip - kForceLength;
      c.SetDrawWidth(2);
      if (force > 0) {
        Arrow(c, {x, tail}, {x, tip}, kLoadInk, 130);
      } else {
        Arrow(c, {x, tip}, {x, tail}, kLoadInk, 130);
      }
      c.SetDrawWidth(1);
      label(0, n - 1, force, "S = " + ValueLabel(style, Dimension::kForce, force, false),
            {{{x + 2 * kGap, tail + 60}, 1, 0},
             {{x - 2 * kGap, tail + 60}, -1, 0},
             {{x, tail - kGap}, 0, -1},
             {{x + 2 * kGap, tail + 220}, 1, 0},
             {{x - 2 * kGap, tail + 220}, -1, 0}},
            kLoadInk);
    }
    if (!Zero(moment)) {
      c.SetDrawWidth(2);
      if (moment > 0) {
        CurvedArrow(c, {x, beam}, kMomentRadius, -30, 210, kLoadInk);
      } else {
        CurvedArrow(c, {x, beam}, kMomentRadius, 210, -30, kLoadInk);
      }
      c.SetDrawWidth(1);
      const float y = beam - kMomentRadius;
      label(1, n - 1, moment, "M = " + ValueLabel(style, Dimension::kMoment, moment, false),
            {{{x + kMomentRadius * 0.7f + kGap, y}, 1, -1},
             {{x - kMomentRadius * 0.7f - kGap, y}, -1, -1},
             {{x, y - kGap}, 0, -1},
             {{x + kMomentRadius + kGap, y - 200}, 1, -1},
             {{x - kMomentRadius - kGap, y - 200}, -1, -1}},
            kLoadInk);
    }
  }

  // By kind, and of one kind the larger values first: where room is short,
  // the lesser ones go.
  std::stable_sort(labels.begin(), labels.end(), [](const Pending& a, const Pending& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    return std::fabs(a.report.value) > std::fabs(b.report.value);
  });
  for (Pending& p : labels) {
    p.report.placed = layout.Place(c, p.report.text, p.places, room, p.colour).has_value();
    report.push_back(p.report);
  }
}

}  // namespace girdo
