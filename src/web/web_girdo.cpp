// The web page's side of the program (see web_girdo.h).
#include "web/web_girdo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "editing/model_code.h"
#include "editing/model_edits.h"
#include "model/messages.h"
#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/load_sketch.h"
#include "present/model_sketch.h"
#include "present/page_drawing.h"
#include "present/results_csv.h"
#include "present/summary_text.h"
#include "run/results_page.h"
#include "setup/setup_file.h"

namespace girdo::web {
namespace {

// The surfaces of the main window, in twips.
constexpr float kAreaWidth = 6880;
constexpr float kSketchHeight = 1095;
constexpr float kDeflectionHeight = 855;
constexpr float kDiagramHeight = 1215;
constexpr Colour kDeflectionBack = 0x00C0FFC0;
constexpr Colour kDiagramBack = 0x00C0E0FF;
constexpr Colour kBeamColour = 0x00FF0000;

// Area 0 is the deflection; 1 and 2 share the diagram size and colour. Indexes are not checked
// here: AreaSvg tests its own and DiagramsSvg loops from 0 to 2.
float AreaHeight(int index) { return index == 0 ? kDeflectionHeight : kDiagramHeight; }
Colour AreaBack(int index) { return index == 0 ? kDeflectionBack : kDiagramBack; }

// Binary mode keeps the line ends exactly as they were written.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Setups and output files share one folder. The error code keeps a failed create_directories from
// throwing, so trouble with the folder shows only when a file is written. The scale maxima are
// computed here so that the sketch has them before the first edit or run.
WebGirdo::WebGirdo(std::filesystem::path app_dir) {
  std::error_code ec;
  std::filesystem::create_directories(app_dir, ec);
  m_s.OutputDir = app_dir;
  m_s.SetupDir = app_dir;
  m_s.UseLanguage(1);
  ComputeScaleMaxima(m_s.model);
}

void WebGirdo::SetLanguage(int lang) { m_s.UseLanguage(static_cast<std::int16_t>(lang)); }

void WebGirdo::SetMomentSign(int sign) { m_s.MomentSign = sign < 0 ? -1 : 1; }

std::string WebGirdo::SketchSvg(int red_node, int blue_node) {
  SvgCanvas sketch;
  RedrawModelSketch(sketch, m_s.model);
  // The page's sketch gives its forces heads in the sense they act (a force
  // down, a moment anticlockwise, when positive), at the sizes the desktop's
  // bars and circles have.
  const double shear_top = LargestConcShear(m_s.model);
  // The largest load sets the scale for all nodes, so with no loads it is 0 and the tests below
  // keep it from being a divisor.
  const double moment_top = LargestConcMoment(m_s.model);
  for (int n = 1; n <= kNodes; ++n) {
    const float x = NodeX(n);
    const double s = m_s.model.Cload(n, 0);
    if (shear_top > 0 && s != 0) {
      // The largest force gives top 50, half of it 150. The head is at most 70 long and never
      // longer than its bar: at a tenth of the largest the bar is 20, and so is the head.
      const float top = static_cast<float>(250 - 200 * (std::fabs(s) / shear_top));
      if (s > 0) {
        ArrowHead(sketch, {x, 250}, 0, 1, kForeground, std::min(70.0f, 250 - top));
      } else {
        ArrowHead(sketch, {x, top}, 0, -1, kForeground, std::min(70.0f, 250 - top));
      }
    }
    const double m = m_s.model.Cload(n, 1);
    if (moment_top > 0 && m != 0) {
      // The largest moment gives radius 80, half of it 40. The head sits near the top of the
      // circle and points left for a positive moment, which makes the turn anticlockwise; it
      // shrinks with circles smaller than 60.
      const float r = static_cast<float>(80 * (std::fabs(m) / moment_top));
      ArrowHead(sketch, {x + (m > 0 ? -30.0f : 30.0f), 150 - r}, m > 0 ? -1 : 1, 0, kForeground,
                std::min(60.0f, r));
    }
  }
  // The beam line and the node markers are controls of their own on the
  // desktop, above every drawing.
  sketch.SetDrawWidth(2);
  sketch.Line({240, 500}, {6640, 500}, kBeamColour);
  sketch.SetDrawWidth(1);
  // Added as text after the canvas elements, so the markers lie on top, and each carries its node
  // number for the page.
  std::string markers;
  for (int n = 1; n <= kNodes; ++n) {
    // Red is tested first, so a node given as both is red. Nodes count from 1, so 0 for either
    // colour marks none.
    const Colour c = n == red_node ? kRed : n == blue_node ? kBlue : kCyan;
    markers += "<circle class=\"node\" data-node=\"" + std::to_string(n) + "\" cx=\"" +
               SvgNumber(NodeX(n)) + "\" cy=\"500\" r=\"40\" fill=\"" + SvgColour(c) +
               "\" stroke=\"" + SvgColour(c) + "\"/>\n";
  }
  return SvgDocument(kAreaWidth, kSketchHeight, kLightYellow, sketch.Elements() + markers);
}

std::string WebGirdo::LoadSketchSvg() const {
  // At the results page's scale and margins, so that it lines up with the
  // diagrams below.
  const BeamScale scale{ResultsPageX(0), ResultsPageX(kElements)};
  const PageBox bounds{550, 0, kA4LongTwips - 550, kLoadSketchHeight};
  LabelStyle style;
  style.units = m_s.units;
  style.lang = m_s.Lang;
  std::vector<LabelReport> report;
  SvgCanvas c;
  try {
    DrawLoadSketch(c, m_s.model, scale, 0, bounds, style,
                   m_s.Lang == 0 ? "荷重・支持条件・曲げ剛性" : "Loads, supports and rigidity",
                   report);
  } catch (const RunTimeFailure&) {
    return std::string();  // a value the drawing cannot take: no drawing
  }
  return SvgDocument(kA4LongTwips, kLoadSketchHeight, kWhite, c.Elements());
}

SupportChoices WebGirdo::Choices(int node, const SupportForm& form) const {
  return SupportChoicesAt(m_s.model, node, form);
}

// The girdo:: prefix is needed here and in the edits below: without it the name would find the
// member of the same name.
SupportForm WebGirdo::OfferedOnly(int node, const SupportForm& form) const {
  return girdo::OfferedOnly(m_s.model, node, form);
}

SupportForm WebGirdo::ShownSupport(int node) const { return SupportFormAt(m_s.model, node); }

// Call it after the model has changed, with the state from before. Equal setups add no step and
// leave the redo steps alone, so a refused or empty edit costs the user nothing; a real change
// drops the redo steps, which no longer follow from the model.
bool WebGirdo::Remember(const BeamModel& before) {
  if (before.SameSetup(m_s.model)) return false;
  m_undo.push_back(before);
  m_redo.clear();
  // A long session keeps its last thousand steps.
  if (m_undo.size() > 1000) m_undo.erase(m_undo.begin());
  return true;
}

// Every edit of a form or run passes through here, which gives it its undo step. `changed` is set
// from the comparison, whatever the edit itself put there.
EditResult WebGirdo::Edit(const std::function<EditResult(BeamModel&)>& edit) {
  const BeamModel before = m_s.model;
  EditResult r = edit(m_s.model);
  r.changed = Remember(before);
  return r;
}

EditResult WebGirdo::SetSupport(int node, const SupportForm& shown, const SupportForm& now) {
  return Edit([&](BeamModel& m) { return girdo::SetSupport(m, node, shown, now); });
}

EditResult WebGirdo::ResetSupport(int node) {
  return Edit([&](BeamModel& m) { return girdo::ResetSupport(m, node); });
}

EditResult WebGirdo::SetForces(int node, const std::optional<std::string>& shear,
                               const std::optional<std::string>& moment) {
  return Edit([&](BeamModel& m) { return girdo::SetForces(m, node, shear, moment); });
}

EditResult WebGirdo::SetRun(EditTool tool, NodeRange run, const std::string& text) {
  return Edit([&](BeamModel& m) { return girdo::SetRun(m, QuantityOf(tool), run, text); });
}

std::string WebGirdo::RunValueText(EditTool tool, NodeRange run) const {
  return ValueText(RunStartValue(m_s.model, QuantityOf(tool), run));
}

EditResult WebGirdo::ClearModel() {
  return Edit([](BeamModel& m) { return girdo::ClearModel(m); });
}

std::string WebGirdo::Code() const { return ModelCode(m_s.model); }

bool WebGirdo::OpenCode(const std::string& code) {
  // Decoded into a copy, so a damaged code leaves the model, the undo steps and the kept state
  // untouched.
  BeamModel read = m_s.model;
  if (!ReadModelCode(code, read)) return false;
  const BeamModel before = m_s.model;
  m_s.model = read;
  Remember(before);
  // What was just opened counts as kept, and the file name goes because the model no longer comes
  // from that file.
  m_kept = m_s.model;
  m_file.clear();
  return true;
}

// Both lists keep their stack order. After states A, B, C and two undos, now is A and future is C,
// B: the last entry is the next redo.
WebGirdo::History WebGirdo::TakeHistory() const {
  History h;
  for (const BeamModel& m : m_undo) h.past.push_back(ModelCode(m));
  h.now = ModelCode(m_s.model);
  for (const BeamModel& m : m_redo) h.future.push_back(ModelCode(m));
  return h;
}

bool WebGirdo::RestoreHistory(const History& h) {
  auto read = [this](const std::string& code, std::vector<BeamModel>& into) {
    BeamModel m = m_s.model;
    if (!ReadModelCode(code, m)) return false;
    into.push_back(m);
    return true;
  };
  // All steps are decoded into these lists before a member is touched, so one bad code anywhere
  // refuses the whole history.
  std::vector<BeamModel> past;
  std::vector<BeamModel> now;
  std::vector<BeamModel> future;
  for (const std::string& c : h.past) {
    if (!read(c, past)) return false;
  }
  if (!read(h.now, now)) return false;
  for (const std::string& c : h.future) {
    if (!read(c, future)) return false;
  }
  m_undo = std::move(past);
  m_redo = std::move(future);
  m_s.model = now.front();
  return true;
}

// A model with the setup of a new one has nothing to lose, so it is not unsaved even when a
// different model was kept. Otherwise it is unsaved when none was kept or the kept one differs.
bool WebGirdo::Unsaved() const {
  if (m_s.model.SameSetup(BeamModel())) return false;
  return !m_kept || !m_kept->SameSetup(m_s.model);
}

void WebGirdo::MarkKept() { m_kept = m_s.model; }

std::string WebGirdo::KeptCode() const { return m_kept ? ModelCode(*m_kept) : std::string(); }

// The counterpart of KeptCode, which gives an empty string when nothing is kept. A bad code leaves
// the kept model as it was.
bool WebGirdo::SetKeptCode(const std::string& code) {
  if (code.empty()) {
    m_kept.reset();
    return true;
  }
  BeamModel m;
  if (!ReadModelCode(code, m)) return false;
  m_kept = m;
  return true;
}

// Undo and Redo move the current model to the other list and do not call Remember, which would
// clear the redo steps. The kept model and the last run stay, so Unsaved and Views find out by
// comparing: undoing back to the analysed setup makes the run current again.
bool WebGirdo::Undo() {
  if (m_undo.empty()) return false;
  m_redo.push_back(m_s.model);
  m_s.model = m_undo.back();
  m_undo.pop_back();
  return true;
}

bool WebGirdo::Redo() {
  if (m_redo.empty()) return false;
  m_undo.push_back(m_s.model);
  m_s.model = m_redo.back();
  m_redo.pop_back();
  return true;
}

std::uintmax_t WebGirdo::LargestSetupFile() const { return kLargestSetupFile; }

std::string WebGirdo::SetupTooLargeMessage(const std::string& display_name, double size) const {
  // The cast to long long is defined only for values that fit, hence the limits; a NaN fails both
  // tests and takes the general format. 70000.9 shows as 70000.
  const std::string bytes =
      size >= 0 && size < 1e18 ? std::to_string(static_cast<long long>(size)) : GeneralText(size);
  return m_s.Msg(kMsgSetupNotRead) +
         m_s.Msg.Format(kMsgReadTooLarge, {display_name, bytes, std::to_string(kLargestSetupFile)});
}

std::string WebGirdo::SetupNotOpenedMessage(const std::string& display_name,
                                            const std::string& reason) const {
  return m_s.Msg(kMsgSetupNotRead) + m_s.Msg.Format(kMsgReadCannotOpen, {display_name, reason});
}

// Returns the message to show, empty on success. Up to the parse only locals and `loaded` are
// written, so a failed load keeps the model, the solution and the undo steps.
std::string WebGirdo::LoadSetupFile(const std::filesystem::path& path,
                                    const std::string& display_name, bool* loaded) {
  *loaded = false;
  RegularFile file = ReadRegularFile(path, kLargestSetupFile);
  switch (file.status) {
    case RegularFile::Status::kRead:
      break;
    case RegularFile::Status::kTooLarge:
      return SetupTooLargeMessage(display_name, static_cast<double>(file.size));
    default:
      return SetupNotOpenedMessage(display_name, file.reason);
  }
  BeamModel read = m_s.model;
  std::string error;
  if (!ReadSetupText(std::move(file.content), display_name, read, error, m_s.Lang)) {
    return m_s.Msg(kMsgSetupNotRead) + error;
  }
  const BeamModel before = m_s.model;
  PutSetup(m_s.model, TakeSetup(read));
  // The old solution belongs to the model just replaced. m_last_run stays, so Views still reports
  // a drawn result.
  m_s.solution.reset();
  // Must follow PutSetup, because it compares `before` with the new model; loading can then be
  // undone like an edit.
  Remember(before);
  m_kept = m_s.model;
  m_file = display_name;
  *loaded = true;
  return std::string();
}

std::string WebGirdo::SetupText() {
  const std::filesystem::path path = m_s.OutputDir / "current-setup.gdo";
  // Goes through a file so that the text is exactly what WriteSetupFile stores. The file is
  // removed afterwards, and a failure to remove it is ignored because the text is already read.
  WriteSetupFile(m_s.model, path);
  std::string text = ReadWholeFile(path);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return text;
}

RunView WebGirdo::Analyse() {
  // Cleared so that a message or beeps of the run before cannot turn up in this view.
  m_message.clear();
  m_beeps = 0;
  // The load scales of the support sketch follow the model, as after every
  // edit of the desktop's sketch.
  ComputeScaleMaxima(m_s.model);
  RunView view;
  RunReport report;
  try {
    report = RunAnalysis(m_s, *this);
  } catch (const std::exception& e) {
    // Not expected: every stage handles its own failures. Shown rather than lost.
    m_message = m_s.Msg(kMsgAnalysisFailed) + " (" + e.what() + ")";
    report.outcome = RunOutcome::kUnsolvable;
    report.failed_run = true;
    // Half-drawn areas and a half-made solution must not pass for results, so both go.
    for (SvgCanvas& a : m_areas) a.Clear();
    m_s.solution.reset();
  }
  // Recorded for every attempt, including failed ones and those without support. m_last_run below
  // skips the case without support, so it goes on describing the pictures still in view.
  m_last_attempt = RunInput{m_s.model, m_s.Lang, m_s.MomentSign};
  view.outcome = report.outcome;
  view.message = m_message;
  // A run that could not go on is an error; results that fail their check of
  // the equations are a warning; anything else it says is for information.
  const bool failed = report.outcome != RunOutcome::kSolved || report.failed_run;
  view.kind = failed                ? MessageKind::kError
              : report.not_reliable ? MessageKind::kWarning
                                    : MessageKind::kInformation;
  view.reliable = !report.not_reliable;
  view.beeps = m_beeps;
  // Without support nothing happens: what was in view stays, as it was.
  if (report.outcome == RunOutcome::kNoSupport) return view;
  m_last_run = m_last_attempt;
  view.has_results =
      report.outcome == RunOutcome::kSolved && !report.failed_run && m_s.solution != nullptr;
  // Emptied before DrawPage, so a run without results falls back to the classic areas instead of
  // showing the bands of an earlier run.
  m_bands = {};
  m_page.clear();
  if (view.has_results) DrawPage();
  if (view.has_results) {
    view.rows = Rows();
    view.reactions_and_peaks = ReactionsAndPeaksOf(*m_s.solution, m_s.Lang);
  }
  return view;
}

// False when there was no run. Units are not compared, as they are not part of RunInput.
bool WebGirdo::SameInput(const std::optional<RunInput>& run) const {
  return run && run->model.SameSetup(m_s.model) && run->lang == m_s.Lang &&
         run->moment_sign == m_s.MomentSign;
}

bool WebGirdo::RunCurrent() const { return SameInput(m_last_run); }

WebGirdo::ViewState WebGirdo::Views() const {
  ViewState v;
  v.drawn = m_last_run.has_value();
  v.out_of_date = v.drawn && !RunCurrent();
  v.downloadable = ResultsCurrent();
  return v;
}

bool WebGirdo::ResultsCurrent() const {
  return CurrentSolution(m_s, Currency::kModelAndView) != nullptr;
}

std::vector<ResultRow> WebGirdo::Rows() const {
  // Two rows per element, so element 3 gives nodes 3 and 4 and an inner node appears twice, once
  // from each side, where the end forces can differ. Slopes change sign at both ends, shear and
  // moment only at the left one, which gives the two ends one sign convention.
  std::vector<ResultRow> rows;
  if (!m_s.solution || !m_s.solution->Complete()) return rows;
  // Sng rounds to single precision and raises RunTimeFailure for a value too large, which is why
  // the loop sits in a try.
  auto text = [](double v) { return GeneralText(Sng(v)); };
  try {
    for (int e = 1; e <= kElements; ++e) {
      const ElementWork& w = m_s.solution->Element(e);
      const auto& d = w.ElemDisp;
      const auto& f = w.ElemForce;
      rows.push_back({e, e, text(d(1)), text(-d(2)), text(-f(1)), text(-f(2))});
      rows.push_back({e, e + 1, text(d(3)), text(-d(4)), text(f(3)), text(f(4))});
    }
  } catch (const RunTimeFailure&) {
    rows.clear();  // the run would have failed on the same value
  }
  return rows;
}

void WebGirdo::DrawPage() {
  PageHeading heading;
  heading.file = m_file;
  heading.analysed = AnalysisTimeText(m_s.solution_time);
  heading.units = m_s.units;
  try {
    const std::array<Page, 3> bands = ResultsPageBands(m_s.solution, m_s.View(), m_s.units);
    for (std::size_t i = 0; i < bands.size(); ++i) {
      // All three bands or none: ReadOut and DiagramsSvg test only the first one and take the
      // others as drawn too.
      if (!bands[i].Valid()) {
        m_bands = {};
        return;
      }
      SvgCanvas c;
      bands[i].draw(c);
      m_bands[i] = {bands[i].height, c.Elements()};
    }
    const Page page = ResultsPage(m_s.solution, m_s.View(), heading);
    // The bands are kept when only the full page cannot be made; m_page is already empty then.
    if (!page.Valid()) return;
    SvgCanvas c;
    page.draw(c);
    m_page = SvgDocument(page.width, page.height, kWhite, c.Elements());
  } catch (const RunTimeFailure&) {
    // A value the drawing cannot take: the classic areas show the run.
    m_bands = {};
    m_page.clear();
  }
}

std::string WebGirdo::ReadOut(int area, double page_x, double snap) const {
  // ResultsCurrent() has to pass before the solution is dereferenced below, and without bands
  // there is no page scale to read on.
  if (area < 0 || area > 2 || m_bands[0].elements.empty() || !ResultsCurrent())
    return std::string();
  const double left = ResultsPageX(0), right = ResultsPageX(kElements);
  // Written as a negated test so that a NaN position is turned away as well.
  if (!(page_x >= left - snap && page_x <= right + snap)) return std::string();
  double place = (page_x - left) / (right - left) * kElements;
  const double node = std::round(place);
  // The distance to the nearest node is turned back into page units before it is compared. Were an
  // element 500 wide, place 2.05 would be 25 off and a snap of 30 would pull it to 2.
  if (std::fabs(place - node) * (right - left) / kElements <= snap) place = node;
  // A position within `snap` outside the beam gives a place below 0 or above kElements; it is read
  // at the end node.
  place = std::clamp(place, 0.0, static_cast<double>(kElements));
  const std::optional<DiagramValues> v = DiagramValuesAt(*m_s.solution, place);
  if (!v) return std::string();
  const std::string text = ReadOutText(*v, area, m_s.Lang, m_s.units);
  const std::size_t start = text.find_first_not_of(' ');
  // A text of blanks alone is returned whole, because substr would throw when given npos.
  return start == std::string::npos ? text : text.substr(start);
}

double WebGirdo::PageXOf(double place) { return ResultsPageX(place); }

std::string WebGirdo::AreaSvg(int index) const {
  if (index < 0 || index > 2) return std::string();
  const auto i = static_cast<std::size_t>(index);
  // The page's band when there is one, else the classic area, whose size and background differ;
  // the caller must not count on a fixed size.
  if (!m_bands[i].elements.empty()) {
    return SvgDocument(kA4LongTwips, m_bands[i].height, kWhite, m_bands[i].elements);
  }
  return SvgDocument(kAreaWidth, AreaHeight(index), AreaBack(index), m_areas[i].Elements());
}

std::string WebGirdo::DiagramsSvg() const {
  if (!m_bands[0].elements.empty()) {
    // The bands one below the other, as the page has them.
    std::string body;
    // Each band is moved down by the heights before it. In the classic case below the areas start
    // at 0, 855 and 2070 and the picture is 3285 high.
    float top = 0;
    for (const Band& band : m_bands) {
      body += "<g transform=\"translate(0 " + SvgNumber(top) + ")\">\n" + band.elements + "</g>\n";
      top += band.height;
    }
    return SvgDocument(kA4LongTwips, top, kWhite, body);
  }
  std::string body;
  float top = 0;
  for (int i = 0; i < 3; ++i) {
    const float h = AreaHeight(i);
    body += "<g transform=\"translate(0 " + SvgNumber(top) + ")\">\n<rect width=\"" +
            SvgNumber(kAreaWidth) + "\" height=\"" + SvgNumber(h) + "\" fill=\"" +
            SvgColour(AreaBack(i)) + "\"/>\n" + m_areas[static_cast<std::size_t>(i)].Elements() +
            "</g>\n";
    top += h;
  }
  return SvgDocument(kAreaWidth, top, 0x00FFFFFF, body);
}

std::string WebGirdo::ResultsCsv() const {
  // The displacements of the last run belong to the model of that run.
  if (!ResultsCurrent()) return std::string();
  // A value too large to write gives an empty text, the same answer as results that are out of
  // date.
  try {
    return girdo::ResultsCsv(*m_s.solution);
  } catch (const RunTimeFailure&) {
    return std::string();
  }
}

}  // namespace girdo::web
