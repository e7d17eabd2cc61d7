// The results page (see results_page.h).
#include "run/results_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/result_summary.h"
#include "model/units.h"
#include "platform/palette.h"
#include "present/model_sketch.h"
#include "present/result_marks.h"

namespace girdo {
namespace {

constexpr float kWidth = kA4LongTwips;
constexpr float kHeight = kA4ShortTwips;
// The beam (screen x 240 to 6640) from kLeft to kRight on the page.
constexpr float kLeft = 1500;
constexpr float kRight = kWidth - 700;
constexpr float kScaleX = (kRight - kLeft) / 6400;
constexpr float kShiftX = kLeft - 240 * kScaleX;
constexpr float kTop = 600;
constexpr float kBandGap = 220;
constexpr Colour kBeamColour = kBlue;
constexpr Colour kCurveColour = kBlack;
constexpr Colour kAxisColour = 0x808080;
constexpr Colour kTitleColour = kBlack;
constexpr Colour kSupportValueColour = 0x404040;
// Samples per element of the curves.
constexpr int kSamples = 8;

// A band of the page: the screen rows y0..y1 of a drawing, `scale` page twips
// to a screen twip down.
struct Band {
  float y0, y1, scale;
  float top = 0;  // on the page
  float Height() const { return (y1 - y0) * scale; }
  float Bottom() const { return top + Height(); }
};

struct Titles {
  const char* sketch;
  const char* deflection;
  const char* shear;
  const char* moment;
};

Titles TitlesFor(std::int16_t lang) {
  if (lang == 0) {
    return {"荷重・支持・曲げ剛性", "たわみ w/L・支点反力", "せん断力 S L²/EIo",
            "曲げモーメント M L/EIo"};
  }
  return {"Loads, supports and rigidity", "Deflection w/L and support reactions",
          "Shear force S L²/EIo", "Bending moment M L/EIo"};
}

// Puts texts where there is room, in the order they come.
class LabelPlacer {
 public:
  explicit LabelPlacer(Canvas& c) : m_c(c) {}

  void Reserve(const PageBox& b) { m_taken.push_back(b); }

  // Draws the text at the first place whose box stays inside `bounds` and
  // clear of everything placed or reserved; returns false (nothing drawn)
  // when there is none.
  bool Place(const MarkText& t, const PlacedCanvas& at, const PageBox& bounds) {
    // The same number again close by (a support value that is also a peak)
    // says nothing new.
    const float near_x = at.Map(t.places.empty() ? PointF{} : t.places[0].anchor).x;
    for (const auto& [text, x] : m_said) {
      if (text == t.text && std::fabs(x - near_x) < 400) return false;
    }
    const float w = PageTextWidth(t.text);
    const float h = kPageTextAscent + kPageTextDescent;
    for (const TextPlace& p : t.places) {
      const PointF a = at.Map(p.anchor);
      PageBox b;
      b.left = p.h < 0 ? a.x - w : p.h == 0 ? a.x - w / 2 : a.x;
      b.right = b.left + w;
      b.top = p.v < 0 ? a.y - h : p.v == 0 ? a.y - h / 2 : a.y;
      b.bottom = b.top + h;
      if (b.left < bounds.left || b.right > bounds.right || b.top < bounds.top ||
          b.bottom > bounds.bottom) {
        continue;
      }
      if (std::any_of(m_taken.begin(), m_taken.end(),
                      [&](const PageBox& o) { return o.Intersects(b); })) {
        continue;
      }
      const TextAlign align = p.h < 0    ? TextAlign::kRight
                              : p.h == 0 ? TextAlign::kCentre
                                         : TextAlign::kLeft;
      const float x = align == TextAlign::kLeft    ? b.left
                      : align == TextAlign::kRight ? b.right
                                                   : (b.left + b.right) / 2;
      m_c.Text({x, b.bottom - kPageTextDescent}, t.text, align, t.colour);
      m_taken.push_back(b);
      m_said.emplace_back(t.text, near_x);
      return true;
    }
    return false;
  }

 private:
  Canvas& m_c;
  std::vector<PageBox> m_taken;
  std::vector<std::pair<std::string, float>> m_said;
};

PageBox MapRect(const PlacedCanvas& at, const MarkRect& r) {
  const PointF a = at.Map({r.left, r.top});
  const PointF b = at.Map({r.right, r.bottom});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Title(Canvas& c, LabelPlacer& labels, const Band& band, const char* text) {
  const PointF at{300, band.top + kPageTextAscent + 20};
  c.Text(at, text, TextAlign::kLeft, kTitleColour);
  labels.Reserve(PageTextBox(at, text, TextAlign::kLeft));
}

// The value of diagram `area` just left or just right of a sample.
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

// The curve of one diagram through the samples (kSamples per element): the
// shear and moment lines rise from the axis at node 1, jump at the nodes
// where they jump and fall back to the axis at node 33.
void Curve(PlacedCanvas& c, const Solution& s, int sign, int area,
           const std::vector<DiagramValues>& v) {
  const float axis = DiagramScreenY(s, sign, area, 0);
  c.SetDrawWidth(1);
  c.Line({DiagramScreenX(0), axis}, {DiagramScreenX(kElements), axis}, kAxisColour);
  c.SetDrawWidth(2);
  const auto y = [&](std::size_t i, bool right) {
    return DiagramScreenY(s, sign, area, Value(v[i], area, right));
  };
  c.SetCurrentPoint({DiagramScreenX(0), area == 0 ? y(0, true) : axis});
  PointF last = c.CurrentPoint();
  const auto to = [&](PointF p) {
    if (p == last) return;
    c.Line(last, p, kCurveColour);
    last = p;
  };
  for (std::size_t i = 0; i < v.size(); ++i) {
    const float x = DiagramScreenX(v[i].x);
    if (i > 0) to({x, y(i, false)});
    if (i + 1 < v.size()) to({x, y(i, true)});
  }
  if (area != 0) to({DiagramScreenX(kElements), axis});
  c.SetDrawWidth(1);
}

// The labels of the values at the supports (and springs) of the shear and
// moment diagrams: left and right of a jump, each on its side.
std::vector<MarkText> SupportValues(const Solution& s, int sign, int area, const Peaks& peaks) {
  std::vector<MarkText> texts;
  const double scale = std::max(std::fabs(peaks.max.value), std::fabs(peaks.min.value));
  if (!(scale > 0) || !std::isfinite(scale)) return texts;
  const BeamModel& m = s.Model();
  constexpr float kGap = 45;
  for (int n = 1; n <= kNodes; ++n) {
    if (m.Bcond(2 * n - 1) == 0 && m.Bcond(2 * n) == 0 && m.Spring(n) == 0) continue;
    const std::optional<DiagramValues> v = DiagramValuesAt(s, n - 1);
    if (!v) continue;
    const double left = Value(*v, area, false), right = Value(*v, area, true);
    const float x = DiagramScreenX(n - 1);
    for (int side : {-1, 1}) {
      if (n == 1 && side < 0) continue;
      if (n == kNodes && side > 0) continue;
      const double value = side < 0 ? left : right;
      if (side > 0 && n > 1 && std::fabs(right - left) <= 1e-9 * scale) continue;
      if (!(std::fabs(value) > 1e-9 * scale)) continue;
      const float y = DiagramScreenY(s, sign, area, value);
      const int u = y < DiagramScreenY(s, sign, area, 0) ? -1 : 1;
      MarkText t;
      t.text = ReadableNumber(value, 1e-9 * scale);
      t.colour = kSupportValueColour;
      t.places = {{{x + side * kGap, y + u * kGap}, side, u},
                  {{x + side * kGap, y - u * kGap}, side, -u},
                  {{x + side * 2 * kGap, y}, side, 0},
                  {{x + side * 4 * kGap, y + u * kGap}, side, u},
                  {{x + side * 4 * kGap, y - u * kGap}, side, -u}};
      texts.push_back(std::move(t));
    }
  }
  return texts;
}

void DrawPage(Canvas& c, const Solution& s, const ViewSettings& view,
              const ResultSummary& summary) {
  c.Clear();
  c.SetDrawWidth(1);
  c.FilledBox({0, 0}, {kWidth, kHeight}, kWhite);
  const Titles titles = TitlesFor(view.lang);
  LabelPlacer labels(c);

  Band bands[4] = {{30, 1000, 1.9f}, {30, 950, 2.2f}, {-20, 1220, 2.2f}, {-20, 1220, 2.2f}};
  float top = kTop;
  for (Band& b : bands) {
    b.top = top;
    top = b.Bottom() + kBandGap;
  }

  // The model sketch, its back made white, and the beam over it.
  {
    const Band& b = bands[0];
    PlacedCanvas sketch(c, kShiftX, b.top - b.scale * b.y0, kScaleX, b.scale);
    sketch.MapColour(kSketchBack, kWhite);
    BeamModel m = s.Model();
    RedrawModelSketch(sketch, m);
    sketch.SetDrawWidth(2);
    sketch.Line({240, 500}, {6640, 500}, kBeamColour);
    sketch.SetDrawWidth(1);
    Title(c, labels, b, titles.sketch);
  }

  std::vector<DiagramValues> samples;
  for (int i = 0; i <= kElements * kSamples; ++i) {
    const std::optional<DiagramValues> v = DiagramValuesAt(s, static_cast<double>(i) / kSamples);
    if (!v) return;
    samples.push_back(*v);
  }
  const std::array<Marks, kResultAreas> marks = ResultMarks(s, view.moment_sign, summary);
  const Peaks* peaks[kResultAreas] = {&summary.deflection, &summary.shear, &summary.moment};
  const char* names[kResultAreas] = {titles.deflection, titles.shear, titles.moment};
  std::vector<PlacedCanvas> areas;
  for (int a = 0; a < kResultAreas; ++a) {
    const Band& b = bands[a + 1];
    areas.emplace_back(c, kShiftX, b.top - b.scale * b.y0, kScaleX, b.scale);
  }
  // Titles and curve ends first, then the curves and arrows; the labels in
  // the order of their weight: reactions and peaks, then support values.
  for (int a = 0; a < kResultAreas; ++a) {
    Title(c, labels, bands[a + 1], names[a]);
    for (const MarkRect& r : marks[static_cast<std::size_t>(a)].keep_clear) {
      labels.Reserve(MapRect(areas[static_cast<std::size_t>(a)], r));
    }
  }
  for (int a = 0; a < kResultAreas; ++a) {
    PlacedCanvas& area = areas[static_cast<std::size_t>(a)];
    Curve(area, s, view.moment_sign, a, samples);
    for (const MarkLine& l : marks[static_cast<std::size_t>(a)].lines)
      area.Line(l.a, l.b, l.colour);
  }
  for (int a = 0; a < kResultAreas; ++a) {
    const Band& b = bands[a + 1];
    const PageBox bounds{0, b.top, kWidth, b.Bottom()};
    for (const MarkText& t : marks[static_cast<std::size_t>(a)].texts) {
      labels.Place(t, areas[static_cast<std::size_t>(a)], bounds);
    }
  }
  for (int a = 1; a < kResultAreas; ++a) {
    const Band& b = bands[a + 1];
    const PageBox bounds{0, b.top, kWidth, b.Bottom()};
    for (const MarkText& t : SupportValues(s, view.moment_sign, a, *peaks[a])) {
      labels.Place(t, areas[static_cast<std::size_t>(a)], bounds);
    }
  }
}

}  // namespace

float ResultsPageX(double x) { return kShiftX + kScaleX * DiagramScreenX(x); }

Page ResultsPage(std::shared_ptr<const Solution> s, const ViewSettings& view) {
  Page page;
  if (!s) return page;
  std::optional<ResultSummary> summary = SummariseResults(*s);
  if (!summary) return page;
  auto run = std::make_shared<const ResultSummary>(std::move(*summary));
  page.width = kWidth;
  page.height = kHeight;
  page.draw = [s = std::move(s), view, run](Canvas& c) { DrawPage(c, *s, view, *run); };
  return page;
}

}  // namespace girdo
