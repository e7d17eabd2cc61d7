// The results page on a recording canvas. Numbers against beam theory (qL²/8
// at midspan, qL/2 at the supports); the sign of the moment and the
// language; and the geometry of what was drawn, read back from the recorded
// operations alone: no text touches a stroke (a curve, an arrow, a line of a
// symbol or of the frame), a filled shape or another text, and every text
// stays inside the frame, on the examples and on models crowded with labels,
// with and without units. Every span's extremes, found here by sampling the
// diagrams finely, are labelled or reported without room.
#include "run/results_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "beams.h"
#include "model/result_summary.h"
#include "present/result_bands.h"
#include "recorded_drawing.h"
#include "run/analysis_run.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using namespace drawn;

// The frame's inside: the frame is the outermost of the lines that run across
// or down nearly the whole page (the title block's rows run across it too).
PageBox FrameInside(const Drawing& d) {
  PageBox f{kA4LongTwips, kA4ShortTwips, 0, 0};
  for (const Stroke& s : d.strokes) {
    const bool across = s.a.y == s.b.y && std::fabs(s.a.x - s.b.x) > 0.9f * kA4LongTwips;
    const bool down = s.a.x == s.b.x && std::fabs(s.a.y - s.b.y) > 0.9f * kA4ShortTwips;
    if (across) {
      f.top = std::min(f.top, s.a.y + s.half_width);
      f.bottom = std::max(f.bottom, s.a.y - s.half_width);
    }
    if (down) {
      f.left = std::min(f.left, s.a.x + s.half_width);
      f.right = std::max(f.right, s.a.x - s.half_width);
    }
  }
  return f;
}

// ---- pages ---------------------------------------------------------------------------

std::shared_ptr<const Solution> Solve(const BeamModel& model) {
  SolveOutcome solved = SolveModel(model);
  EXPECT_TRUE(solved.solution && solved.solution->Complete());
  return solved.solution;
}

struct Recorded {
  RecordingCanvas canvas;
  std::vector<LabelReport> report;
  Drawing drawing;
};

Recorded Record(const Solution& s, std::int16_t lang = 1, std::int16_t moment_sign = 1,
                const PageHeading& heading = {}) {
  Recorded r;
  r.report = DrawResultsPage(r.canvas, s, {lang, moment_sign}, heading);
  r.drawing = Read(r.canvas);
  return r;
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text) {
  for (const DrawnText& t : texts) {
    if (t.text == text) return &t;
  }
  return nullptr;
}

const DrawnText* StartingWith(const std::vector<DrawnText>& texts, const std::string& start) {
  for (const DrawnText& t : texts) {
    if (t.text.rfind(start, 0) == 0) return &t;
  }
  return nullptr;
}

Units MetresAndKilonewtons() {
  Units u;
  u.set = true;
  u.beam_length = 32;  // L = 1 m
  u.ei = 1000;
  u.length_unit = "m";
  u.ei_unit = "kN·m²";
  return u;
}

struct Model {
  std::string name;
  BeamModel model;
};

std::vector<Model> Examples() {
  std::vector<Model> models;
  for (const char* name : {"simply_supported", "cantilever", "two_span", "propped_hinge_spring"}) {
    BeamModel m;
    std::string error;
    EXPECT_TRUE(ReadSetupFile(std::string(GIRDO_EXAMPLES) + "/" + name + ".gdo", m, error, 1))
        << error;
    ComputeScaleMaxima(m);
    models.push_back({name, m});
  }
  return models;
}

// Models with more labels than a page has room for.
std::vector<Model> Crowded() {
  std::vector<Model> models;
  {
    // A support at every fourth node, loads of changing sign.
    BeamModel m;
    for (int n = 1; n <= kNodes; n += 4) m.Bcond(2 * n - 1) = 1;
    for (int e = 1; e <= kElements; ++e) m.Dload(e) = (e % 3 == 0) ? -2 : 1;
    models.push_back({"eight spans", m});
  }
  {
    // A support at every other node, a force between each two.
    BeamModel m;
    for (int n = 1; n <= kNodes; n += 2) m.Bcond(2 * n - 1) = 1;
    for (int n = 2; n <= kNodes; n += 2) m.Cload(n, 0) = n % 4 == 0 ? 1 : -1;
    models.push_back({"sixteen spans", m});
  }
  {
    // Fixed ends, springs, a hinge, moments and forces.
    BeamModel m;
    test::Hold(m, 1, true, true);
    test::Hold(m, kNodes, true, true);
    m.Spring(9) = 50;
    m.Spring(25) = 5;
    m.Hinge(17) = 1;
    m.Cload(5, 1) = 10;
    m.Cload(13, 0) = 3;
    m.Cload(21, 0) = -2;
    m.Cload(29, 1) = -4;
    for (int e = 1; e <= 8; ++e) m.Dload(e) = 0.5;
    models.push_back({"fixed ends, springs, a hinge", m});
  }
  {
    // A force and a moment at every inner node, a rigidity and a load of
    // its own on every element, a spring every eighth node.
    BeamModel m;
    test::Hold(m, 1, true, false);
    test::Hold(m, kNodes, true, false);
    for (int n = 2; n < kNodes; ++n) {
      m.Cload(n, 0) = (n % 2 == 0 ? 1 : -0.5) * n;
      m.Cload(n, 1) = n % 3 == 0 ? 2.5 : -1.25;
      if (n % 8 == 1) m.Spring(n) = 10 * n;
    }
    for (int e = 1; e <= kElements; ++e) {
      m.Bstiff(e) = 1 + 0.1 * e;
      m.Dload(e) = e % 2 == 0 ? 0.3 * e : -0.2 * e;
    }
    models.push_back({"a load at every node and element", m});
  }
  {
    // Held rotations inside and a support under every load: steep jumps.
    BeamModel m;
    test::Hold(m, 1, true, true);
    for (int n = 5; n <= kNodes; n += 5) test::Hold(m, n, true, n % 10 == 0);
    for (int e = 1; e <= kElements; ++e) m.Dload(e) = 1000 * ((e * 7) % 5 - 2);
    m.Cload(kNodes, 0) = 5000;
    models.push_back({"held rotations and steep jumps", m});
  }
  for (Model& m : models) ComputeScaleMaxima(m.model);
  return models;
}

// ---- tests ---------------------------------------------------------------------------------

TEST(ResultsPage, SimplySupportedBeamAgainstBeamTheory) {
  // L = 32 elements, q = 1: M = qL²/8 = 128 at x = 16, reactions and end
  // shear forces qL/2 = 16.
  const Recorded r = Record(*Solve(test::SimplySupported(1)));
  const DrawnText* peak = Find(r.drawing.texts, "128");
  ASSERT_NE(peak, nullptr);
  const PageBox b = peak->Box();
  EXPECT_NEAR((b.left + b.right) / 2, ResultsPageX(16), 300);
  EXPECT_NE(StartingWith(r.drawing.texts, "Bending moment M L/EIo"), nullptr);
  EXPECT_EQ(std::count_if(r.drawing.texts.begin(), r.drawing.texts.end(),
                          [](const DrawnText& t) { return t.text == "R = 16"; }),
            2);
  EXPECT_NE(Find(r.drawing.texts, "16"), nullptr);
  EXPECT_NE(Find(r.drawing.texts, "-16"), nullptr);
  EXPECT_NE(Find(r.drawing.texts, "q = 1"), nullptr);
  EXPECT_NE(Find(r.drawing.texts, "EI/EIo = 1"), nullptr);
  // The largest deflection 5qL⁴/384 EI = 5 · 32⁴ / 384 = 13653.3 at midspan.
  EXPECT_NE(Find(r.drawing.texts, "13653"), nullptr);
}

TEST(ResultsPage, MomentSignTurnsTheDiagramAndTheTextsFollowTheLanguage) {
  const auto s = Solve(test::SimplySupported(1));
  const Recorded down = Record(*s, 1, 1);
  const Recorded up = Record(*s, 1, -1);
  const DrawnText* a = Find(down.drawing.texts, "128");
  const DrawnText* b = Find(up.drawing.texts, "128");
  ASSERT_TRUE(a && b);
  EXPECT_GT(a->at.y, b->at.y + 1000) << "positive moments drawn downward with MomentSign 1";
  EXPECT_NE(
      StartingWith(up.drawing.texts, "Bending moment M L/EIo, positive (sagging) drawn above"),
      nullptr);

  const Recorded ja = Record(*s, 0, 1);
  EXPECT_NE(StartingWith(ja.drawing.texts, "曲げモーメント M L/EIo"), nullptr);
  EXPECT_EQ(StartingWith(ja.drawing.texts, "Bending moment"), nullptr);
  EXPECT_NE(StartingWith(ja.drawing.texts, "符号："), nullptr);
}

TEST(ResultsPage, TheTitleBlockNamesTheModelTheFileTheTimeTheProgramAndTheUnits) {
  const auto s = Solve(test::TwoEqualSpans(1));
  PageHeading h;
  h.file = "/home/me/beams/two equal spans.gdo";
  h.analysed = "2024-06-10 06:13 UTC+00:00";
  const Recorded plain = Record(*s, 1, 1, h);
  EXPECT_NE(Find(plain.drawing.texts, "Model: two equal spans"), nullptr);
  EXPECT_NE(Find(plain.drawing.texts, "File: /home/me/beams/two equal spans.gdo"), nullptr);
  EXPECT_NE(Find(plain.drawing.texts, "Analysed: 2024-06-10 06:13 UTC+00:00"), nullptr);
  EXPECT_NE(StartingWith(plain.drawing.texts, "Girdo 2."), nullptr);
  EXPECT_NE(StartingWith(plain.drawing.texts, "Non-dimensional: x and w/L in element lengths L"),
            nullptr);

  // With units (L = 1 m, EIo = 1000 kN·m²): a load q L³/EIo = 1 is 1000 kN/m,
  // the reactions 3qL/8 and 10qL/8 of two equal spans of 16 m are 6000 kN
  // and 20000 kN, the moment over the middle support qL²/8 = 32000 kN·m.
  h.name = "Bridge A";
  h.units = MetresAndKilonewtons();
  const Recorded units = Record(*s, 1, 1, h);
  const std::vector<DrawnText>& t = units.drawing.texts;
  EXPECT_NE(Find(t, "Model: Bridge A"), nullptr);
  EXPECT_NE(StartingWith(t, "Units: beam length 32 m (element length L = 1 m), EIo = 1000 kN·m²"),
            nullptr);
  EXPECT_NE(Find(t, "q = 1000 kN/m"), nullptr);
  EXPECT_NE(Find(t, "EI = 1000 kN·m²"), nullptr);
  EXPECT_NE(Find(t, "R = 6000 kN"), nullptr);
  EXPECT_NE(Find(t, "R = 20000 kN"), nullptr);
  EXPECT_NE(Find(t, "-32000 kN·m"), nullptr);
  EXPECT_NE(StartingWith(t, "Bending moment M (kN·m)"), nullptr);
  // No label without its unit.
  static const std::regex unit(" (m|kN|kN·m|kN/m|kN·m²)$");
  for (const LabelReport& l : units.report) {
    if (l.placed) {
      EXPECT_TRUE(std::regex_search(l.text, unit)) << l.text;
    }
  }
}

TEST(ResultsPage, NoTextTouchesALineAShapeAnotherTextOrTheFrame) {
  std::vector<Model> models = Examples();
  for (Model& m : Crowded()) models.push_back(std::move(m));
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    const auto s = Solve(m.model);
    for (std::int16_t lang : {std::int16_t{0}, std::int16_t{1}}) {
      for (bool units : {false, true}) {
        SCOPED_TRACE(lang == 0 ? "ja" : "en");
        SCOPED_TRACE(units ? "with units" : "non-dimensional");
        PageHeading h;
        h.file = "/a/folder/with/a/rather/long/name/for/the/title/block/" + m.name + ".gdo";
        h.analysed = "2024-06-10 06:13 UTC+00:00";
        if (units) h.units = MetresAndKilonewtons();
        const Recorded r = Record(*s, lang, 1, h);
        ASSERT_GT(r.drawing.texts.size(), 40u);
        const PageBox frame = FrameInside(r.drawing);
        ASSERT_GT(frame.left, 0);
        ASSERT_LT(frame.bottom, kA4ShortTwips);
        for (const std::string& t : Touching(r.drawing, frame)) ADD_FAILURE() << t;
      }
    }
  }
}

// The extremes of each span by sampling the diagrams 256 times an element.
struct SampledExtremes {
  std::array<double, 3> max{}, min{};
};
SampledExtremes Sample(const Solution& s, int from, int to) {
  SampledExtremes e;
  for (int a = 0; a < 3; ++a) {
    e.max[a] = -1e300;
    e.min[a] = 1e300;
  }
  for (int i = (from - 1) * 256; i <= (to - 1) * 256; ++i) {
    const auto v = DiagramValuesAt(s, i / 256.0);
    if (!v) continue;
    const bool first = i == (from - 1) * 256, last = i == (to - 1) * 256;
    // At the span's ends only the values inside the span.
    const double values[3][2] = {
        {v->w, v->w},
        {first ? v->shear_right : v->shear_left, last ? v->shear_left : v->shear_right},
        {first ? v->moment_right : v->moment_left, last ? v->moment_left : v->moment_right}};
    for (int a = 0; a < 3; ++a) {
      for (double x : values[a]) {
        e.max[a] = std::max(e.max[a], x);
        e.min[a] = std::min(e.min[a], x);
      }
    }
  }
  return e;
}

TEST(ResultsPage, EverySpanHasItsExtremesLabelledOrReportedWithoutRoom) {
  std::vector<Model> examples = Examples();
  std::vector<Model> models = examples;
  for (Model& m : Crowded()) models.push_back(std::move(m));
  for (const Model& m : models) {
    SCOPED_TRACE(m.name);
    const auto s = Solve(m.model);
    const Recorded r = Record(*s);
    const ResultSummary sum = *SummariseResults(*s);
    const std::vector<int> ends = SpanEnds(m.model);
    const bool example = std::any_of(examples.begin(), examples.end(),
                                     [&](const Model& e) { return e.name == m.name; });
    for (std::size_t span = 0; span + 1 < ends.size(); ++span) {
      const SampledExtremes e = Sample(*s, ends[span], ends[span + 1]);
      for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE("span " + std::to_string(span) + ", diagram " + std::to_string(a));
        const Peaks& whole = a == 0 ? sum.deflection : a == 1 ? sum.shear : sum.moment;
        const double scale = std::max(std::fabs(whole.max.value), std::fabs(whole.min.value));
        std::vector<double> wanted;
        if (a == 0) {
          wanted.push_back(std::fabs(e.max[0]) >= std::fabs(e.min[0]) ? e.max[0] : e.min[0]);
        } else {
          if (e.max[a] > 1e-6 * scale) wanted.push_back(e.max[a]);
          if (e.min[a] < -1e-6 * scale) wanted.push_back(e.min[a]);
        }
        for (double value : wanted) {
          if (!(std::fabs(value) > 1e-6 * scale)) continue;
          const auto it = std::find_if(r.report.begin(), r.report.end(), [&](const LabelReport& l) {
            return l.kind == LabelReport::Kind::kExtreme && l.area == a &&
                   l.span == static_cast<int>(span) &&
                   std::fabs(l.value - value) <= 1e-4 * std::fabs(value);
          });
          ASSERT_NE(it, r.report.end()) << "no label for the extreme " << value;
          if (it->placed) {
            EXPECT_NE(Find(r.drawing.texts, it->text), nullptr) << it->text;
          }
          // On the examples there is room for all of them.
          if (example) {
            EXPECT_TRUE(it->Shown()) << it->text << " left out";
          }
        }
      }
    }
    if (example) {
      for (const LabelReport& l : r.report) {
        if (l.kind == LabelReport::Kind::kReaction || l.kind == LabelReport::Kind::kLoad) {
          EXPECT_TRUE(l.Shown()) << l.text << " left out";
        }
      }
    }
  }
}

TEST(ResultsPage, TheLesserLabelIsTheOneLeftOut) {
  // A force and a moment at every node crowd the sketch: some labels find no
  // room. The forces are labelled first, the larger first, and so are the
  // extremes of each diagram: the largest of them is among those drawn.
  const Model crowded = Crowded()[3];
  const auto s = Solve(crowded.model);
  const Recorded r = Record(*s);
  bool some_left_out = false;
  for (int a = -1; a < 3; ++a) {
    for (const std::string& start : {std::string("S = "), std::string()}) {
      if ((a == -1) == start.empty()) continue;
      double largest = 0, largest_shown = 0;
      for (const LabelReport& l : r.report) {
        if (l.area != a || l.text.rfind(start, 0) != 0) continue;
        if (a >= 0 && l.kind != LabelReport::Kind::kExtreme) continue;
        largest = std::max(largest, std::fabs(l.value));
        if (l.Shown()) largest_shown = std::max(largest_shown, std::fabs(l.value));
        if (!l.Shown()) some_left_out = true;
      }
      EXPECT_EQ(largest_shown, largest) << "area " << a << " " << start;
    }
  }
  EXPECT_TRUE(some_left_out) << "the model should crowd the page";
}

TEST(ResultsPage, TheBandsOnTheirOwnCarryTheSameLabelsAsThePage) {
  for (const Model& m : Examples()) {
    SCOPED_TRACE(m.name);
    const auto s = Solve(m.model);
    const Recorded page = Record(*s, 1, -1);
    const std::array<Page, 3> bands = ResultsPageBands(s, {1, -1}, Units{});
    std::vector<std::string> alone;
    for (const Page& b : bands) {
      ASSERT_TRUE(b.Valid());
      RecordingCanvas c;
      b.draw(c);
      for (const DrawnText& t : Read(c).texts) alone.push_back(t.text);
    }
    // The page's texts from the first diagram's title on, less the title block.
    std::vector<std::string> on_page;
    bool in = false;
    for (const DrawnText& t : page.drawing.texts) {
      if (t.text.rfind("Deflection", 0) == 0) in = true;
      if (in) on_page.push_back(t.text);
    }
    EXPECT_EQ(alone, on_page);
  }
}

TEST(ResultsPage, TheTimeOfTheAnalysisInLocalTimeWithItsOffset) {
  const char* before = std::getenv("TZ");
  const std::string kept = before ? before : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  EXPECT_EQ(AnalysisTimeText(0), "1970-01-01 00:00 UTC+00:00");
  // 1718000000 s is 2024-06-10 06:13:20 UTC.
  EXPECT_EQ(AnalysisTimeText(1718000000), "2024-06-10 06:13 UTC+00:00");
  setenv("TZ", "JST-9", 1);
  tzset();
  EXPECT_EQ(AnalysisTimeText(1718000000), "2024-06-10 15:13 UTC+09:00");
  setenv("TZ", "<-0330>3:30", 1);
  tzset();
  EXPECT_EQ(AnalysisTimeText(1718000000), "2024-06-10 02:43 UTC-03:30");
  if (before) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace girdo
