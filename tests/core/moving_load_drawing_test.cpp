// A vehicle's envelope drawing on a recording canvas and as a PNG: the labels
// of one axle on a simple span against beam theory, each on the side of the
// band its value lies on; each band one filled shape through its largest and
// smallest values, with no seam in the PNG; and, read back from the recorded
// operations, no text touching a line, a ring, a filled shape, another text
// or the frame, over the examples and vehicles long and short, with a lane
// load and an upward axle, the vehicle drawn where it gives an extreme, in
// both languages and with both moment signs.
#include "present/moving_load_drawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "beams.h"
#include "platform/cairo_canvas.h"
#include "png_pixels.h"
#include "present/screen_geometry.h"
#include "recorded_drawing.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

Vehicle MakeVehicle(std::vector<double> axles, std::vector<double> spacings, double lane = 0) {
  Vehicle v;
  v.axles = std::move(axles);
  v.spacings = std::move(spacings);
  v.lane = lane;
  v.direction = TravelDirection::kBoth;
  return v;
}

BeamModel Example(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(GIRDO_EXAMPLES) / name;
  BeamModel m;
  if (file.extension() == ".girdo") {
    ProjectProblem problem;
    const std::optional<Project> p = ReadProjectFile(file, problem);
    EXPECT_TRUE(p) << problem.Text();
    if (p) m = p->structure;
  } else {
    std::string error;
    EXPECT_TRUE(ReadSetupFile(file.string(), m, error, 1)) << error;
  }
  return m;
}

// The peak labels of a drawing: "max 20 at x/L = 16", "最小 -2.5 (x/L = 32)".
bool IsPeakLabel(const std::string& text) {
  static const std::regex label(
      R"(^(max|min|最大|最小) -?[0-9][0-9.e+-]*( at x/L = | \(x/L = ).*)");
  return std::regex_match(text, label);
}

const drawn::DrawnText* Find(const drawn::Drawing& d, const std::string& text) {
  for (const drawn::DrawnText& t : d.texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

// One axle P = 2.5 on the simple span of 32: the largest moment P L / 4 = 20
// with the axle at midspan, the smallest 0; the shear P just right of node 1
// and -P just left of node 33. Each label beyond the band's edge its value
// lies on: a positive moment drawn downward (or upward with the other moment
// sign), a positive shear upward.
TEST(MovingLoadDrawing, OneAxleOnASimpleSpanLabelledAgainstTheory) {
  const BeamModel m = Example("simply_supported.gdo");
  const MovingLoadResult r = AnalyseMovingLoad(m, MakeVehicle({2.5}, {}));
  ASSERT_TRUE(r.envelope);
  for (std::int16_t sign : {std::int16_t{1}, std::int16_t{-1}}) {
    SCOPED_TRACE(sign);
    RecordingCanvas c;
    DrawMovingLoad(c, m, *r.envelope, 1, sign);
    const drawn::Drawing d = drawn::Read(c);
    const float moment_far = kMovingMomentAxis + sign * kMovingAmplitude;
    const float shear_top = kMovingShearAxis - kMovingAmplitude;
    const float shear_bottom = kMovingShearAxis + kMovingAmplitude;
    const struct {
      const char* text;
      float x;
      float beyond;  // the label lies beyond this height ...
      int out;       // ... below it (+1) or above it (-1)
    } labels[] = {{"max 20 at x/L = 16", NodeX(17), moment_far, sign},
                  {"min 0 at x/L = 0", NodeX(1), kMovingMomentAxis, -sign},
                  {"max 2.5 at x/L = 0", NodeX(1), shear_top, -1},
                  {"min -2.5 at x/L = 32", NodeX(33), shear_bottom, 1}};
    for (const auto& l : labels) {
      const drawn::DrawnText* t = Find(d, l.text);
      ASSERT_TRUE(t) << l.text;
      const PageBox b = t->Box();
      if (l.out > 0) {
        EXPECT_GT(b.top, l.beyond) << l.text;
      } else {
        EXPECT_LT(b.bottom, l.beyond) << l.text;
      }
      // Near its point: within a few label heights across.
      EXPECT_LT(std::fabs((b.left + b.right) / 2 - l.x), 1500) << l.text;
    }
    EXPECT_TRUE(Find(d, "Moving load: 1 axle 2.5; both ways"));
    EXPECT_TRUE(Find(d, "Shear force S L^2/EIo"));
    EXPECT_TRUE(Find(d, "Bending moment M L/EIo"));
  }
}

// ---- each band one filled shape ----------------------------------------------------

using test::Png;

// One axle P = 2.5 on the simple span: the moment band runs along its largest
// values P x (32 - x) / 32 at the nodes and back along 0; the shear band
// along P (32 - x) / 32 just left and just right of each node and back along
// -P x / 32. Each is one polygon, and in the PNG the band's colour runs on
// across every node (where columns or boxes side by side would leave a light
// seam).
TEST(MovingLoadDrawing, EachBandIsOneFilledShape) {
  const BeamModel m = Example("simply_supported.gdo");
  const MovingLoadResult r = AnalyseMovingLoad(m, MakeVehicle({2.5}, {}));
  ASSERT_TRUE(r.envelope);
  RecordingCanvas c;
  DrawMovingLoad(c, m, *r.envelope, 1, 1);
  for (const std::string& op : c.Ops()) {
    EXPECT_NE(op.rfind("box ", 0), 0u) << op;
    if (op.rfind("polygon ", 0) != 0) continue;
    EXPECT_NE(op.find(" #FFFFC0"), std::string::npos) << "the bands' light cyan: " << op;
  }
  const std::vector<std::vector<PointF>> shapes = drawn::Read(c).shapes;
  ASSERT_EQ(shapes.size(), 2u);

  // The theory's band: the walk along the beam, largest values out and the
  // smallest back, as screen points (P at the amplitude).
  const auto expected = [](MovingBand band) {
    std::vector<PointF> out;
    const float axis = band == MovingBand::kShear ? kMovingShearAxis : kMovingMomentAxis;
    const double peak = band == MovingBand::kShear ? 2.5 : 20;
    const int down = band == MovingBand::kShear ? -1 : 1;
    std::vector<std::pair<double, double>> along;  // x, largest; then x, smallest
    std::vector<std::pair<double, double>> back;
    for (int x = 0; x <= 32; ++x) {
      const int sides = band == MovingBand::kMoment || x == 0 || x == 32 ? 1 : 2;
      for (int k = 0; k < sides; ++k) {
        if (band == MovingBand::kMoment) {
          along.push_back({x, 2.5 * x * (32 - x) / 32});
          back.push_back({x, 0});
        } else {
          along.push_back({x, 2.5 * (32 - x) / 32});
          back.push_back({x, -2.5 * x / 32});
        }
      }
    }
    for (auto [x, v] : along)
      out.push_back({NodeX(1) + 200 * static_cast<float>(x),
                     axis + down * kMovingAmplitude * float(v / peak)});
    for (auto it = back.rbegin(); it != back.rend(); ++it) {
      out.push_back({NodeX(1) + 200 * static_cast<float>(it->first),
                     axis + down * kMovingAmplitude * float(it->second / peak)});
    }
    return out;
  };
  for (MovingBand band : {MovingBand::kMoment, MovingBand::kShear}) {
    SCOPED_TRACE(band == MovingBand::kMoment ? "moment" : "shear");
    const std::vector<PointF> want = expected(band);
    // The band's shape: the one whose points lie about its axis.
    const float axis = band == MovingBand::kShear ? kMovingShearAxis : kMovingMomentAxis;
    const std::vector<PointF>* got = nullptr;
    for (const std::vector<PointF>& s : shapes) {
      if (std::all_of(s.begin(), s.end(),
                      [axis](PointF p) { return std::fabs(p.y - axis) <= kMovingAmplitude + 1; })) {
        got = &s;
      }
    }
    ASSERT_TRUE(got);
    ASSERT_EQ(got->size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR((*got)[i].x, want[i].x, 0.01) << i;
      EXPECT_NEAR((*got)[i].y, want[i].y, 0.01) << i;
    }
  }

  // The PNG: at every inner node and a pixel either side, half way between
  // the band's outlines, the band's colour (away from the grey axis, and
  // where the band is a few pixels deep).
  const Page page = MovingLoadPage(m, *r.envelope, 1, 1);
  constexpr int kWidth = 2000;
  const double px = kWidth / static_cast<double>(page.width);
  const Png png(PagePng(page, kWidth));
  ASSERT_EQ(cairo_surface_status(png.surface), CAIRO_STATUS_SUCCESS);
  int seen = 0;
  for (int node = 2; node < kNodes; ++node) {
    const double x = node - 1;
    const double moment = 2.5 * x * (32 - x) / 32;
    const double shear_hi = 2.5 * (32 - x) / 32, shear_lo = -2.5 * x / 32;
    const struct {
      double axis, top, bottom;
    } bands[] = {
        {kMovingMomentAxis, kMovingMomentAxis, kMovingMomentAxis + kMovingAmplitude * moment / 20},
        {kMovingShearAxis, kMovingShearAxis - kMovingAmplitude * shear_hi / 2.5,
         kMovingShearAxis - kMovingAmplitude * shear_lo / 2.5}};
    for (const auto& b : bands) {
      const double y = (b.top + b.bottom) / 2;
      if ((b.bottom - b.top) * px < 8 || std::fabs(y - b.axis) * px < 3) continue;
      for (int dx : {-1, 0, 1}) {
        const int at_x = static_cast<int>(NodeX(node) * px) + dx;
        const int at_y = static_cast<int>(y * px);
        EXPECT_EQ(png.Rgb(at_x, at_y), 0xC0FFFFu)
            << "node " << node << ", pixel " << at_x << "," << at_y;
        ++seen;
      }
    }
  }
  EXPECT_GT(seen, 150);
}

// ---- nothing touches -------------------------------------------------------------

// The note the window shows over the drawing when a band is pointed at: as
// long as it gets.
std::string Note(std::int16_t lang) {
  return lang == 0
             ? "最大 左側せん断力 (節点 17) -12.34、第1軸 x/L = 12.34 前進、同時曲げモーメント "
               "-123.4"
             : "max shear just left at node 17: -12.34, axle 1 at x/L = 12.34 backward, "
               "coincident moment -123.4";
}

TEST(MovingLoadDrawing, NoTextTouchesALineARingAShapeAnotherTextOrTheFrame) {
  const struct {
    const char* beam;
    Vehicle vehicle;
  } cases[] = {
      {"simply_supported.gdo", MakeVehicle({2.5}, {})},  // the title over the shear's peak once
      {"simply_supported.gdo", MakeVehicle({1, 2, 2}, {3, 1.2})},
      {"cantilever.gdo", MakeVehicle({1, 2, 2}, {3, 1.2})},
      {"two_span.gdo", MakeVehicle({1, 2, 2}, {3, 1.2})},
      {"propped_hinge_spring.gdo", MakeVehicle({1, 2, 2}, {3, 1.2})},
      {"crane_runway.girdo", MakeVehicle({2, 2}, {3.5}, 0.1)},
      // Longer than the beam, its title over two lines.
      {"two_span.gdo", MakeVehicle({1.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5},
                                   {3.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25, 1.25}, 0.75)},
      // A lane load with a light axle; an upward axle.
      {"propped_hinge_spring.gdo", MakeVehicle({0.1}, {}, 0.5)},
      {"cantilever.gdo", MakeVehicle({2, -1}, {4})},
  };
  const PageBox frame{0, 0, kMovingWidth, kMovingHeight};
  for (const auto& k : cases) {
    const BeamModel m = Example(k.beam);
    const MovingLoadResult r = AnalyseMovingLoad(m, k.vehicle);
    ASSERT_TRUE(r.envelope && r.lines) << k.beam;
    const MovingLoadEnvelope& env = *r.envelope;
    SCOPED_TRACE(std::string(k.beam) + ", " + MovingTitle(1, env.vehicle));
    // Without marks, and with the vehicle where it gives the larger extreme
    // of the moment at midspan and of the shear just right of node 5, its
    // diagrams there and the marker.
    std::vector<MovingMarks> all(1);
    const auto larger = [](const MovingPair& p) -> const MovingExtreme& {
      return std::fabs(p.max.value) >= std::fabs(p.min.value) ? p.max : p.min;
    };
    const struct {
      MovingBand band;
      const MovingExtreme& e;
      int node;
    } pointed[] = {{MovingBand::kMoment, larger(env.nodes[16].moment), 17},
                   {MovingBand::kShear, larger(*env.nodes[4].shear_right), 5}};
    for (const auto& p : pointed) {
      if (!p.e.at) continue;
      MovingMarks marks;
      marks.vehicle = p.e.at;
      marks.diagram = VehicleDiagram(*r.lines, env.vehicle, *p.e.at);
      marks.band = p.band;
      marks.x = p.node - 1;
      marks.value = p.e.value;
      all.push_back(marks);
    }
    ASSERT_EQ(all.size(), 3u);
    for (std::int16_t lang : {std::int16_t{0}, std::int16_t{1}}) {
      for (std::int16_t sign : {std::int16_t{1}, std::int16_t{-1}}) {
        for (std::size_t k2 = 0; k2 < all.size(); ++k2) {
          MovingMarks marks = all[k2];
          if (marks.band) marks.note = Note(lang);
          RecordingCanvas c;
          DrawMovingLoad(c, m, env, lang, sign, marks);
          const drawn::Drawing d = drawn::Read(c);
          const std::string where = "language " + std::to_string(lang) + ", moment sign " +
                                    std::to_string(sign) + ", marks " + std::to_string(k2);
          for (const std::string& t : drawn::Touching(d, frame))
            ADD_FAILURE() << where << ": " << t;
          // There is room for every label when nothing is pointed at.
          int labels = 0;
          for (const drawn::DrawnText& t : d.texts) labels += IsPeakLabel(t.text) ? 1 : 0;
          if (!marks.band) {
            EXPECT_EQ(labels, 4) << where;
          }
          EXPECT_GE(labels, 2) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace girdo
