// What the screen adds to a run without touching a file: the peak labels and
// the reaction arrows laid over the result areas, the place under the pointer,
// the stress window's fitting range, and the units kept as settings lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "beams.h"
#include "model/result_summary.h"
#include "platform/canvas.h"
#include "present/result_marks.h"
#include "present/stress_state.h"
#include "present/summary_text.h"
#include "run/analysis_run.h"
#include "shell/units_settings.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::RecordingView;
using test::TempDir;

class Solved {
 public:
  explicit Solved(const std::function<void(BeamModel&)>& build, int moment_sign = 1) {
    s.OutputDir = dir.path();
    s.UseLanguage(1);
    s.MomentSign = static_cast<std::int16_t>(moment_sign);
    build(s.model);
    ComputeScaleMaxima(s.model);
    EXPECT_EQ(RunAnalysis(s, view).outcome, RunOutcome::kSolved);
    if (!s.solution) return;
    summary = SummariseResults(*s.solution).value_or(ResultSummary{});
    marks = ResultMarks(*s.solution, s.MomentSign, summary);
  }

  TempDir dir;
  Session s;
  RecordingView view;
  ResultSummary summary;
  std::array<Marks, kResultAreas> marks;
};

using test::SimplySupported;

const MarkText* Text(const Marks& m, const std::string& text) {
  for (const MarkText& t : m.texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

std::vector<std::string> Texts(const Marks& m) {
  std::vector<std::string> out;
  for (const MarkText& t : m.texts) out.push_back(t.text);
  return out;
}

// The lines that end at (x, y): three at the head of an arrow (the shaft and
// the two barbs), one at its tail.
int LinesAt(const Marks& m, float x, float y) {
  auto at = [&](PointF p) { return std::fabs(p.x - x) < 0.5f && std::fabs(p.y - y) < 0.5f; };
  int n = 0;
  for (const MarkLine& l : m.lines) n += at(l.a) + at(l.b);
  return n;
}

TEST(ResultMarksTest, PeaksOfASimplySupportedBeamStandBeyondTheirCurve) {
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    Solved run([](BeamModel& m) { SimplySupported(m, 1); }, sign);
    // The moment qL²/8 = 128 at midspan: drawn 500 twips from the axis, below
    // it for a positive MomentSign; its label first offered beyond it.
    const MarkText* moment = Text(run.marks[2], "128");
    ASSERT_NE(moment, nullptr);
    const float peak_y = 600 + 500.0f * sign;
    EXPECT_EQ(DiagramScreenY(*run.s.solution, run.s.MomentSign, 2, 128), peak_y);
    EXPECT_EQ(moment->places.front().anchor.x, 3440);
    EXPECT_EQ(moment->places.front().v, sign);
    EXPECT_GT((moment->places.front().anchor.y - peak_y) * sign, 0);
    // The ends are 0: no label "0".
    EXPECT_EQ(Texts(run.marks[2]), std::vector<std::string>{"128"});
    // The shear ±qL/2 at the ends, the deflection 5qL⁴/384 EI at midspan.
    EXPECT_EQ(Texts(run.marks[1]), (std::vector<std::string>{"16", "-16"}));
    EXPECT_NE(Text(run.marks[0], "13653.3"), nullptr);
    // Each area keeps the ends of its curve clear; the shear's left end runs
    // from the axis (600) up to +16 (100).
    ASSERT_EQ(run.marks[1].keep_clear.size(), 2u);
    const MarkRect left = run.marks[1].keep_clear[0];
    EXPECT_TRUE(left.left < 240 && left.right > 240 && left.top < 100 && left.bottom > 600);
  }
}

TEST(ResultMarksTest, ReactionArrowsPointTheWayTheSupportPushes) {
  // Supports at nodes 1 and 17, a force P = 1 down at the free end (node 33):
  // node 17 pushes up with 2P, node 1 holds the beam down with P.
  Solved run([](BeamModel& m) {
    m.Bcond(1) = 1;
    m.Bcond(33) = 1;
    m.Cload(33, 0) = 1;
  });
  const Marks& d = run.marks[0];
  EXPECT_NE(Text(d, "-1"), nullptr);
  EXPECT_NE(Text(d, "2"), nullptr);
  EXPECT_EQ(LinesAt(d, NodeX(1), 830), 3);  // head at the foot: downward
  EXPECT_EQ(LinesAt(d, NodeX(1), 650), 1);
  EXPECT_EQ(LinesAt(d, NodeX(17), 650), 3);  // head at the top: upward
  EXPECT_EQ(LinesAt(d, NodeX(17), 830), 1);
  // The moment peak -P·16 at the support, drawn above the axis.
  EXPECT_NE(Text(run.marks[2], "-16"), nullptr);

  // A cantilever with a tip force: the fixed end pushes up with P and holds
  // the moment P L (counter-clockwise on the screen, against the load's turn).
  Solved cantilever([](BeamModel& m) {
    m.Bcond(1) = 1;
    m.Bcond(2) = 1;
    m.Cload(33, 0) = 1;
  });
  const Marks& c = cantilever.marks[0];
  EXPECT_EQ(Texts(c).front(), "1  M -32");
  EXPECT_NEAR(cantilever.summary.reactions.at(0).moment, -32, 1e-8);
  // The turn's lines run about the shaft's middle (x 240, y 740) at 80 twips,
  // its head at the end of a counter-clockwise turn: 45° below the right.
  EXPECT_EQ(LinesAt(c, 240, 650), 3);
  int on_turn = 0;
  for (const MarkLine& l : c.lines) {
    if (std::fabs(std::hypot(l.a.x - 240, l.a.y - 740) - 80) < 0.5) ++on_turn;
  }
  EXPECT_GE(on_turn, 18);
  const float head_x = 240 + 80 * std::cos(225 * 3.14159265358979 / 180);
  const float head_y = 740 - 80 * std::sin(225 * 3.14159265358979 / 180);
  EXPECT_EQ(LinesAt(c, head_x, head_y), 3);  // the last step of the turn and the head
}

TEST(ResultMarksTest, PlaceUnderThePointer) {
  const struct {
    float twips;
    double x;
  } cases[] = {{240, 0}, {100, 0}, {7000, 32}, {3440, 16}, {3445, 16}, {3460, 16.1}, {3340, 15.5}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(PlaceAtScreenX(c.twips, 7.5f), c.x) << c.twips;
  }
}

TEST(ReadOutTest, TextOfTheDiagramUnderThePointer) {
  // Simply supported, q = 1: at x = 4 the moment q x (L - x) / 2 = 56, the
  // shear q (L/2 - x) = 12; at node 17 of a two-span beam the shear jumps
  // from -5qL/8 to +5qL/8 (L = 16).
  Solved simple([](BeamModel& m) { SimplySupported(m, 1); });
  Solved two_span([](BeamModel& m) {
    SimplySupported(m, 1);
    m.Bcond(33) = 1;
  });
  Units units;
  units.set = true;
  units.beam_length = 8;  // L = 0.25 m
  units.ei = 20000;
  const struct {
    const char* name;
    const Session& s;
    double x;
    int area;
    std::int16_t lang;
    const Units& units;
    const char* text;
  } cases[] = {
      {"inside an element", simple.s, 4.5, 2, 1, Units{}, "  x = 4.5, element 5: M L/EIo = 61.875"},
      {"at a node", simple.s, 4, 1, 1, Units{}, "  x = 4, node 5: S L²/EIo = 12"},
      {"a jump at a support", two_span.s, 16, 1, 1, Units{},
       "  x = 16, node 17: S L²/EIo = -10 | 10"},
      {"Japanese", simple.s, 4, 1, 0, Units{}, "  x = 4，節点 5：S L²/EIo = 12"},
      {"with units", simple.s, 4, 2, 1, units,
       "  x = 4 (1 m), node 5: M L/EIo = 56 (4.48e+06 kN·m)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<DiagramValues> v = DiagramValuesAt(*c.s.solution, c.x);
    ASSERT_TRUE(v);
    EXPECT_EQ(ReadOutText(*v, c.area, c.lang, c.units), c.text);
  }
}

// The x of every point the section drawing names, at a range.
std::vector<double> StressXs(const Session& s, double range) {
  static const std::regex point(R"((-?[0-9.]+(?:E[-+][0-9]+)?),(-?[0-9.]+(?:E[-+][0-9]+)?))");
  std::vector<double> xs;
  for (int n = 1; n <= kNodes; ++n) {
    RecordingCanvas c;
    DrawStressState(c, s.solution->Model(), s.solution->Values(), n, range);
    for (const std::string& op : c.Ops()) {
      for (auto it = std::sregex_iterator(op.begin(), op.end(), point);
           it != std::sregex_iterator(); ++it) {
        xs.push_back(std::stod((*it)[1]));
      }
    }
  }
  return xs;
}

bool Fits(const std::vector<double>& xs) {
  for (double x : xs) {
    if (x < 100 - 0.01 || x > 2900 + 0.01) return false;
  }
  return true;
}

TEST(StressRangeTest, OpensAtTheLargestDrawingThatFits) {
  // The stress levels grow with the load: under q = 1 the bending stress
  // reaches about 7E+05 times the yield level, far beyond the classic scale's
  // 100.
  const struct {
    const char* name;
    double q;
    double decade;
  } cases[] = {
      {"q = 1e-6", 1e-6, 1}, {"q = 1e-4", 1e-4, 1}, {"q = 1", 1, 1e4}, {"q = 1e6", 1e6, 1e10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Solved run([&](BeamModel& m) { SimplySupported(m, c.q); });
    const StressRangeFit fit = FittingStressRange(run.s.solution->Values());
    EXPECT_EQ(fit.decade, c.decade);
    ASSERT_GE(fit.step, 1);
    ASSERT_LE(fit.step, kStressRangeSteps);
    EXPECT_TRUE(Fits(StressXs(run.s, 2.0 / (fit.step * fit.decade))));
    // One step larger would not fit, unless the drawing is already as large
    // as the scale allows.
    if (fit.step > 1) {
      EXPECT_FALSE(Fits(StressXs(run.s, 2.0 / ((fit.step - 1) * fit.decade))));
    }
    if (fit.decade > 1) {
      EXPECT_GT(fit.step, kStressRangeSteps / 10);
    }
  }
}

TEST(UnitsSettingsTest, LinesReadBackAndBadOnesAreLeftOut) {
  TempDir dir;
  Units u;
  u.set = true;
  u.beam_length = 0.1 + 0.2;  // a double that needs all its digits
  u.length_unit = "ft";
  u.ei = 123456.789;
  u.ei_unit = "kip ft²";
  WriteUnitsSettings(dir / kUnitsSettingsName, u);
  EXPECT_EQ(ReadUnitsSettings(dir / kUnitsSettingsName), u);

  // Lines of another settings file around them, and lines that do not fit.
  test::WriteBytes(dir / "mixed.ini",
                   "zoom 150\r\nunits on\r\nbeam_length -3\r\nei 2500\r\nlength_unit \r\n"
                   "ei_unit kN·m²\r\nrecent /x.gdo\r\nei_unit\r\n");
  Units mixed = ReadUnitsSettings(dir / "mixed.ini");
  EXPECT_TRUE(mixed.set);
  EXPECT_EQ(mixed.beam_length, Units{}.beam_length);
  EXPECT_EQ(mixed.ei, 2500);
  EXPECT_EQ(mixed.length_unit, "m");
  Units other;
  EXPECT_FALSE(ReadUnitsSetting("zoom", "150", other));
  EXPECT_TRUE(ReadUnitsSetting("ei", "nan", other));
  EXPECT_EQ(other, Units{});

  EXPECT_EQ(ReadUnitsSettings(dir / "missing.ini"), Units{});
  EXPECT_EQ(ReadUnitsSettings(dir.path()), Units{});  // a directory

  // A length and EIo each fine but out of range together: the default numbers.
  test::WriteBytes(dir / "huge.ini", "units on\nbeam_length 1e308\nei 1e308\nei_unit N·m²\n");
  const Units huge = ReadUnitsSettings(dir / "huge.ini");
  EXPECT_TRUE(huge.set);
  EXPECT_EQ(huge.beam_length, Units{}.beam_length);
  EXPECT_EQ(huge.ei, Units{}.ei);
  EXPECT_EQ(huge.ei_unit, "N·m²");
}

// Units are out of range where a unit derived from the length L = length/32
// and EIo would be 0, or where a result of the largest size (1e40) would
// overflow in it: L itself, forces EIo/L², moments EIo/L, loads and springs
// EIo/L³, rigidities EIo.
TEST(UnitsTest, UnitsOutOfRange) {
  const struct {
    double length, ei;
    std::optional<UnitsOutOfRange> fault;
  } cases[] = {
      {10, 10000, std::nullopt},
      {1e100, 1e100, std::nullopt},                                      // L 3e98, EIo/L³ 3.3e-196
      {3.2e-60, 1e-60, std::nullopt},                                    // L 1e-61: EIo/L³ 1e123
      {1e308, 1e308, UnitsOutOfRange{Dimension::kLength, true}},         // 1e40 L
      {1e-300, 1, UnitsOutOfRange{Dimension::kForce, true}},             // 1/L² = 1e603
      {1e200, 1, UnitsOutOfRange{Dimension::kForce, false}},             // 1/L² = 1e-397
      {32, 1e300, UnitsOutOfRange{Dimension::kForce, true}},             // 1e40 · 1e300
      {3.2e-90, 1, UnitsOutOfRange{Dimension::kDistributedLoad, true}},  // 1/L³ = 1e273
      {1e100, 1e-200, UnitsOutOfRange{Dimension::kForce, false}},        // 1e-200 / 1e196
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + ", " + std::to_string(c.ei));
    Units u;
    u.set = true;
    u.beam_length = c.length;
    u.ei = c.ei;
    const std::optional<UnitsOutOfRange> fault = CheckUnitsRange(u);
    ASSERT_EQ(fault.has_value(), c.fault.has_value());
    if (!fault) continue;
    EXPECT_EQ(fault->dimension, c.fault->dimension);
    EXPECT_EQ(fault->overflows, c.fault->overflows);
  }
}

}  // namespace
}  // namespace girdo
