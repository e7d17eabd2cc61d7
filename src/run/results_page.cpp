// The results page (see results_page.h).
#include "run/results_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>

#include "model/result_summary.h"
#include "model/version.h"
#include "platform/palette.h"
#include "present/label_layout.h"
#include "present/load_sketch.h"
#include "present/result_bands.h"

namespace girdo {
namespace {

// Composes the A4 landscape results page: frame, title block, load sketch and the result diagrams.
// ResultsPage wraps DrawResultsPage in a Page that keeps the solution alive until it is drawn.
// LayOut decides sizes and positions from the solution's summary, and ResultsPageBands uses the
// same layout to offer each diagram as a page of its own, so a diagram has the same height in
// both. AnalysisClock and AnalysisTimeText supply and format a time of analysis.
constexpr float kWidth = kA4LongTwips;
constexpr float kHeight = kA4ShortTwips;
constexpr float kFrame = 400;  // the frame's distance from the paper's edge
constexpr float kInset = 150;  // the labels' distance from the frame
constexpr float kRow = 300;    // a row of the title block
// The three title rows end exactly on the bottom frame line. The content's lower limit follows
// from this value, so another row takes its height from the diagrams.
constexpr float kTitleTop = kHeight - kFrame - 3 * kRow;
constexpr float kContentTop = kFrame + 120;
constexpr float kContentBottom = kTitleTop - 80;
// The single horizontal scale of sketch, diagrams and ResultsPageX. The envelope page places its
// bands through the latter, so a change here moves them too.
constexpr BeamScale kScale{1700, 15400};
constexpr Colour kInk = kBlack;

// The full width inside the frame, less the inset on each side, between the given heights.
PageBox ContentRoom(float top, float bottom) {
  return {kFrame + kInset, top, kWidth - kFrame - kInset, bottom};
}

// The text shortened in its middle ("…") to fit `width` twips.
std::string Fitted(const std::string& text, float width) {
  if (PageTextWidth(text) <= width) return text;
  // Whole UTF-8 characters from each end.
  std::vector<std::string> chars;
  // The lead byte gives the length of a character: 0xE3, which starts a kana, means three bytes.
  // Cutting between bytes would leave broken text. A character cut short at the end of the text
  // does no harm, as substr stops there and i still moves past the end.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    chars.push_back(text.substr(i, n));
    i += n;
  }
  // Tries the longest result first, dropping one character at a time. The tail gets the odd
  // character: "abcdefg" with 5 kept becomes "ab…efg".
  for (std::size_t keep = chars.size(); keep > 0; --keep) {
    const std::size_t head = keep / 2, tail = keep - head;
    std::string t;
    for (std::size_t i = 0; i < head; ++i) t += chars[i];
    t += "…";
    for (std::size_t i = chars.size() - tail; i < chars.size(); ++i) t += chars[i];
    if (PageTextWidth(t) <= width) return t;
  }
  // Not even one character fits beside the ellipsis, so it stands alone, whatever its own width.
  return "…";
}

// Drops the folder and the last extension: "/a/beam.v2.txt" gives "beam.v2". A dot in first place
// is part of the name, so ".beam" stays whole.
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string UnitsLine(const LabelStyle& style) {
  const bool ja = style.lang == 0;
  if (!style.Dimensional()) {
    return ja ? "無次元量：x と w は要素長 L を単位（w/L），せん断力 S L²/EIo，曲げモーメント M "
                "L/EIo，分布荷重 q L³/EIo，バネ定数 k L³/EIo，曲げ剛性 EI/EIo（EIo "
                "は基準の曲げ剛性）"
              : "Non-dimensional: x and w/L in element lengths L; shear S L²/EIo; moment "
                "M L/EIo; load q L³/EIo; spring k L³/EIo; rigidity EI/EIo";
  }
  const Units& u = style.units;
  // Called with 1 it writes out the reference quantities themselves, the element length L and the
  // rigidity EIo, in the user's units.
  const auto text = [&](Dimension d, double v) { return DimensionalText(u, d, v); };
  const std::string beam = ReadableNumber(u.beam_length) + " " + u.length_unit;
  if (ja) {
    return "単位：はりの長さ " + beam + "（要素長 L = " + text(Dimension::kLength, 1) +
           "），EIo = " + text(Dimension::kRigidity, 1) + "；たわみ " +
           UnitName(u, Dimension::kLength) + "，力 " + UnitName(u, Dimension::kForce) +
           "，モーメント " + UnitName(u, Dimension::kMoment) + "，分布荷重とバネ定数 " +
           UnitName(u, Dimension::kDistributedLoad);
  }
  return "Units: beam length " + beam + " (element length L = " + text(Dimension::kLength, 1) +
         "), EIo = " + text(Dimension::kRigidity, 1) + "; deflections in " +
         UnitName(u, Dimension::kLength) + ", forces in " + UnitName(u, Dimension::kForce) +
         ", moments in " + UnitName(u, Dimension::kMoment) + ", loads and springs in " +
         UnitName(u, Dimension::kDistributedLoad);
}

// The wording depends on the language alone. The view's moment_sign changes the side on which
// moments are drawn, not the meaning of their sign.
std::string SignsLine(int lang) {
  return lang == 0 ? "符号：荷重とたわみは下向きが正；せん断力は断面より左の力の和で上向きが正；"
                     "曲げモーメントは下側引張が正；反力は上向き，反モーメントは時計回りが正；"
                     "集中モーメントは反時計回りが正"
                   : "Signs: loads, w + down; S = sum of forces left of a section, + up; "
                     "M + sagging; reactions + up, + clockwise; applied moments + anticlockwise";
}

void TitleBlock(Canvas& c, const Solution& s, const PageHeading& heading, const LabelStyle& style) {
  (void)s;
  const bool ja = style.lang == 0;
  const float left = kFrame, right = kWidth - kFrame;
  c.SetDrawWidth(2);
  c.Line({left, kTitleTop}, {right, kTitleTop}, kInk);
  c.SetDrawWidth(1);
  c.Line({left, kTitleTop + kRow}, {right, kTitleTop + kRow}, kInk);
  c.Line({left, kTitleTop + 2 * kRow}, {right, kTitleTop + 2 * kRow}, kInk);

  // The model's name comes first, then the file's name without folder and extension, then a
  // placeholder.
  const std::string name = !heading.name.empty()   ? heading.name
                           : !heading.file.empty() ? FileName(heading.file)
                                                   : (ja ? "（名前なし）" : "(unnamed)");
  const std::string file =
      !heading.file.empty() ? heading.file : (ja ? "（保存されていません）" : "(not saved)");
  const std::string when = !heading.analysed.empty() ? heading.analysed : "—";
  const std::string cells[4] = {
      (ja ? "モデル：" : "Model: ") + name,
      (ja ? "ファイル：" : "File: ") + file,
      (ja ? "解析日時：" : "Analysed: ") + when,
      std::string("Girdo ") + kVersion,
  };
  // The widths add up to 16038 twips, the space between the frame lines on a sheet 16838 twips
  // wide. Widening one cell means narrowing another, or the last one passes the frame.
  const float widths[4] = {3400, 5838, 4700, 2100};
  float x = left;
  const float pad = 100;
  // The baseline of the first row, 95 twips above its lower rule. Adding kRow gives the same place
  // in the next row.
  const float base = kTitleTop + kRow - 95;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) c.Line({x, kTitleTop}, {x, kTitleTop + kRow}, kInk);
    c.Text({x + pad, base}, Fitted(cells[i], widths[i] - 2 * pad), TextAlign::kLeft, kInk);
    x += widths[i];
  }
  const float full = right - left - 2 * pad;
  c.Text({left + pad, base + kRow}, Fitted(UnitsLine(style), full), TextAlign::kLeft, kInk);
  c.Text({left + pad, base + 2 * kRow}, Fitted(SignsLine(style.lang), full), TextAlign::kLeft,
         kInk);
}

// Where the bands go: the sketch on top, then the three diagrams as large as
// the room allows (up to half again their preferred size), the room left over
// shared out between them.
struct Layout {
  float sketch_top = 0;
  std::array<BandPlan, kDiagramBands> plans{};
  std::array<float, kDiagramBands> tops{};
};

// Finds the largest stretch at which the diagrams fit between sketch and title block. The search
// relies on the total height not shrinking as the stretch grows.
Layout LayOut(const Solution& s, const ResultSummary& summary, int moment_sign) {
  Layout l;
  l.sketch_top = kContentTop;
  const float first = kContentTop + kLoadSketchHeight;
  const float room = kContentBottom - first;
  const auto total = [&](float stretch) {
    float h = 0;
    for (const BandPlan& p : PlanDiagramBands(s, summary, moment_sign, stretch)) h += p.height;
    return h;
  };
  // If the largest stretch fits it is taken at once. Otherwise lo moves up only to values that
  // fitted, and hi marks one that did not. The floor of 0.2 is not tested itself: the bands shrink
  // no further than that.
  float lo = 0.2f, hi = 1.5f;
  if (total(hi) <= room) {
    lo = hi;
  } else {
    // Thirty halvings bring the interval of 1.3 down to about 1e-9, finer than a float can resolve
    // here.
    for (int i = 0; i < 30; ++i) {
      const float mid = (lo + hi) / 2;
      (total(mid) <= room ? lo : hi) = mid;
    }
  }
  l.plans = PlanDiagramBands(s, summary, moment_sign, lo);
  // Each band gets an equal share, half above it and half below. With 300 twips left over for
  // three bands, 50 go above the first, 100 between neighbours and 50 below the last. The share is
  // never negative.
  const float spare = std::max(0.0f, room - total(lo)) / kDiagramBands;
  float top = first;
  for (int a = 0; a < kDiagramBands; ++a) {
    top += spare / 2;
    l.tops[static_cast<std::size_t>(a)] = top;
    top += l.plans[static_cast<std::size_t>(a)].height + spare / 2;
  }
  return l;
}

LabelStyle StyleOf(const ViewSettings& view, const Units& units) {
  LabelStyle style;
  style.units = units;
  style.lang = view.lang;
  return style;
}

std::string SketchTitle(const LabelStyle& style) {
  return style.lang == 0 ? "荷重・支持条件・曲げ剛性" : "Loads, supports and rigidity";
}

}  // namespace

float ResultsPageX(double x) { return kScale.X(x); }

// Without a summary it returns an empty report before touching the canvas, so whatever was there
// stays.
std::vector<LabelReport> DrawResultsPage(Canvas& c, const Solution& s, const ViewSettings& view,
                                         const PageHeading& heading) {
  std::vector<LabelReport> report;
  const std::optional<ResultSummary> summary = SummariseResults(s);
  if (!summary) return report;
  const LabelStyle style = StyleOf(view, heading.units);
  c.Clear();
  c.SetDrawWidth(1);
  // The white ground must come first, as it would cover anything drawn before it.
  c.FilledBox({0, 0}, {kWidth, kHeight}, kWhite);
  c.SetDrawWidth(2);
  c.Line({kFrame, kFrame}, {kWidth - kFrame, kFrame}, kInk);
  c.Line({kWidth - kFrame, kFrame}, {kWidth - kFrame, kHeight - kFrame}, kInk);
  c.Line({kWidth - kFrame, kHeight - kFrame}, {kFrame, kHeight - kFrame}, kInk);
  c.Line({kFrame, kHeight - kFrame}, {kFrame, kFrame}, kInk);
  c.SetDrawWidth(1);
  TitleBlock(c, s, heading, style);

  const Layout l = LayOut(s, *summary, view.moment_sign);
  const float sketch_bottom = kContentTop + kLoadSketchHeight;
  // The one report is handed to the sketch and then to each band, in page order.
  DrawLoadSketch(c, s.Model(), kScale, l.sketch_top, ContentRoom(l.sketch_top, sketch_bottom),
                 style, SketchTitle(style), report);
  for (int a = 0; a < kDiagramBands; ++a) {
    const float top = l.tops[static_cast<std::size_t>(a)];
    const BandPlan& plan = l.plans[static_cast<std::size_t>(a)];
    DrawDiagramBand(c, s, *summary, a, plan, kScale, top, ContentRoom(top, top + plan.height),
                    style, view.moment_sign, report);
  }
  return report;
}

Page ResultsPage(std::shared_ptr<const Solution> s, const ViewSettings& view,
                 const PageHeading& heading) {
  Page page;
  // A missing or incomplete solution gives the default page, with no size and no draw function.
  if (!s || !s->Complete()) return page;
  page.width = kWidth;
  page.height = kHeight;
  // The closure shares ownership of the solution and copies view and heading, so drawing can
  // happen later. The label reports are dropped on this path.
  page.draw = [s = std::move(s), view, heading](Canvas& c) {
    DrawResultsPage(c, *s, view, heading);
  };
  return page;
}

std::array<Page, 3> ResultsPageBands(std::shared_ptr<const Solution> s, const ViewSettings& view,
                                     const Units& units) {
  std::array<Page, 3> pages;
  if (!s) return pages;
  std::optional<ResultSummary> summary = SummariseResults(*s);
  if (!summary) return pages;
  // The three closures share one summary, which lives as long as any of the pages does.
  auto shared = std::make_shared<const ResultSummary>(std::move(*summary));
  // The layout of the whole page is worked out even for single bands, because each band's height
  // depends on the room all of them share.
  const Layout l = LayOut(*s, *shared, view.moment_sign);
  const LabelStyle style = StyleOf(view, units);
  for (int a = 0; a < kDiagramBands; ++a) {
    const BandPlan plan = l.plans[static_cast<std::size_t>(a)];
    Page& p = pages[static_cast<std::size_t>(a)];
    p.width = kWidth;
    p.height = plan.height;
    p.draw = [s, shared, a, plan, style, view](Canvas& c) {
      std::vector<LabelReport> report;
      c.FilledBox({0, 0}, {kWidth, plan.height}, kWhite);
      // The band starts at 0 here instead of at its place on the full page, since the page is
      // exactly as high as the band.
      DrawDiagramBand(c, *s, *shared, a, plan, kScale, 0, ContentRoom(0, plan.height), style,
                      view.moment_sign, report);
    };
  }
  return pages;
}

// Writes the local time with its offset from UTC, or an empty string when the time cannot be
// converted. For 0 seconds in a zone nine hours ahead, the local fields read as UTC give 32400, so
// the text is "1970-01-01 09:00 UTC+09:00".
std::string AnalysisTimeText(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  std::tm utc{};
  if (localtime_r(&t, &local) == nullptr || gmtime_r(&t, &utc) == nullptr) return std::string();
  // The offset from UTC: local time read as if it were UTC, less the time.
  std::tm as_utc = local;
  // The local fields already contain any summer time, so the flag is cleared to have them read as
  // plain UTC.
  as_utc.tm_isdst = 0;
  const std::int64_t offset =
      static_cast<std::int64_t>(timegm(&as_utc)) - static_cast<std::int64_t>(t);
  // The sign is printed separately, so hours and minutes come from the magnitude: -12600 seconds
  // gives 210 minutes and "-03:30".
  const long minutes = static_cast<long>(std::llabs(offset) / 60);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d UTC%c%02ld:%02ld", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return buf;
}

// SOURCE_DATE_EPOCH, the usual variable for reproducible output, replaces the system clock so that
// repeated runs can carry the same time.
std::int64_t AnalysisClock() {
  if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long v = std::strtoll(fixed, &end, 10);
    // The whole value must be a number of at least 0. An empty text, "12x" or "-5" falls through
    // to the system clock.
    if (end != fixed && *end == '\0' && v >= 0) return v;
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace girdo
