// The web page's side of the program (see web_girdo.h).
#include "web/web_girdo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "present/model_sketch.h"
#include "model/messages.h"
#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/results_csv.h"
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

float AreaHeight(int index) { return index == 0 ? kDeflectionHeight : kDiagramHeight; }
Colour AreaBack(int index) { return index == 0 ? kDeflectionBack : kDiagramBack; }

bool IsNode(int n) { return n >= 1 && n <= kNodes; }

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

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
  // The beam line and the node markers are controls of their own on the
  // desktop, above every drawing.
  sketch.SetDrawWidth(2);
  sketch.Line({240, 500}, {6640, 500}, kBeamColour);
  sketch.SetDrawWidth(1);
  std::string markers;
  for (int n = 1; n <= kNodes; ++n) {
    const Colour c = n == red_node ? kRed : n == blue_node ? kBlue : kCyan;
    markers += "<circle class=\"node\" data-node=\"" + std::to_string(n) + "\" cx=\"" +
               SvgNumber(NodeX(n)) + "\" cy=\"500\" r=\"40\" fill=\"" + SvgColour(c) +
               "\" stroke=\"" + SvgColour(c) + "\"/>\n";
  }
  return SvgDocument(kAreaWidth, kSketchHeight, kLightYellow, sketch.Elements() + markers);
}

SupportChoices WebGirdo::Choices(int node, int option, bool hinge) const {
  SupportChoices c;
  if (!IsNode(node)) return c;
  const BeamModel& m = m_s.model;
  c.option[kDeflectionFixed] = true;
  c.option[kRotationFixed] = true;
  c.option[kSpring] = true;
  if (node == 1 || node == kNodes) {
    // A fixed end only at the ends of the beam; a hinge only inside it.
    c.option[kFixedEnd] = true;
    c.hinge = false;
  } else {
    c.option[kFixedEnd] = false;
    c.hinge = option != kRotationFixed && m.Bcond(2 * node) != 1;
    c.option[kRotationFixed] = !hinge;
  }
  // No support where a load acts on the same freedom.
  if (m.Cload(node, 0) != 0) c.option[kDeflectionFixed] = false;
  if (m.Cload(node, 1) != 0) {
    c.option[kRotationFixed] = false;
    c.hinge = false;
  }
  return c;
}

SupportForm WebGirdo::ShownSupport(int node) const {
  SupportForm f;
  if (!IsNode(node)) return f;
  const BeamModel& m = m_s.model;
  const bool deflection = m.Bcond(2 * node - 1) != 0;
  const bool rotation = m.Bcond(2 * node) != 0;
  if (deflection && rotation) {
    f.option = kFixedEnd;
  } else if (deflection) {
    f.option = kDeflectionFixed;
  } else if (rotation) {
    f.option = kRotationFixed;
  } else if (m.Spring(node) != 0) {
    f.option = kSpring;
  }
  // An option the node cannot have is shown unselected (a fixed end inside
  // the beam or a support under a load, possible from a setup file).
  const SupportChoices c = Choices(node, f.option, m.Hinge(node) != 0);
  if (f.option == kFixedEnd && !c.option[kFixedEnd]) f.option = kNoSupport;
  if (f.option == kDeflectionFixed && m.Cload(node, 0) != 0) f.option = kNoSupport;
  if (f.option == kRotationFixed && m.Cload(node, 1) != 0) f.option = kNoSupport;
  f.hinge = m.Hinge(node) != 0;
  f.spring = GeneralText(m.Spring(node));
  return f;
}

bool WebGirdo::Remember(const BeamModel& before) {
  if (before.SameSetup(m_s.model)) return false;
  m_undo.push_back(before);
  m_redo.clear();
  // A long session keeps its last thousand steps.
  if (m_undo.size() > 1000) m_undo.erase(m_undo.begin());
  return true;
}

EditOutcome WebGirdo::SetSupport(int node, const SupportForm& shown, const SupportForm& now) {
  EditOutcome out;
  if (!IsNode(node)) return {EditError::kBadNode, false};
  if (now == shown) return out;  // nothing changed: the node keeps what it has
  const SupportChoices c = Choices(node, now.option, now.hinge);
  if (now.option != shown.option && now.option >= 0 && now.option <= kSpring &&
      !c.option[static_cast<std::size_t>(now.option)]) {
    return {EditError::kNotAllowed, false};
  }
  if (now.option < kNoSupport || now.option > kSpring) return {EditError::kNotAllowed, false};
  if (now.hinge && !shown.hinge && !c.hinge) return {EditError::kNotAllowed, false};

  BeamModel& m = m_s.model;
  const BeamModel before = m;
  std::int16_t deflection = m.Bcond(2 * node - 1);
  std::int16_t rotation = m.Bcond(2 * node);
  std::int16_t hinge = m.Hinge(node);
  double spring = m.Spring(node);
  const std::optional<double> typed_text = StrictToDouble(now.spring);
  // 0 or a negative constant means no spring.
  const double typed = std::max(typed_text.value_or(0.0), 0.0);
  if (now.option != shown.option) {
    // Another kind of support replaces the node's support and spring.
    if (now.option == kSpring && !typed_text) return {EditError::kNotANumber, false};
    deflection = now.option == kDeflectionFixed || now.option == kFixedEnd ? 1 : 0;
    rotation = now.option == kRotationFixed || now.option == kFixedEnd ? 1 : 0;
    spring = now.option == kSpring ? typed : 0;
  } else if (now.spring != shown.spring && (now.option == kSpring || spring != 0)) {
    if (!typed_text) return {EditError::kNotANumber, false};
    spring = typed;
  }
  if (now.hinge != shown.hinge) hinge = now.hinge ? 1 : 0;
  m.Bcond(2 * node - 1) = deflection;
  m.Bcond(2 * node) = rotation;
  m.Hinge(node) = hinge;
  m.Spring(node) = spring;
  out.changed = Remember(before);
  return out;
}

EditOutcome WebGirdo::ResetSupport(int node) {
  if (!IsNode(node)) return {EditError::kBadNode, false};
  BeamModel& m = m_s.model;
  const BeamModel before = m;
  m.Bcond(2 * node - 1) = 0;
  m.Bcond(2 * node) = 0;
  m.Hinge(node) = 0;
  m.Spring(node) = 0;
  return {EditError::kNone, Remember(before)};
}

EditOutcome WebGirdo::SetRange(RangeKind kind, int from, int to, const std::string& text) {
  if (!IsNode(from) || !IsNode(to) || from >= to) return {EditError::kBadNode, false};
  const std::optional<double> v = StrictToDouble(text);
  if (!v) return {EditError::kNotANumber, false};
  if (kind == RangeKind::kRigidity && !(*v > 0)) return {EditError::kNotPositive, false};
  BeamModel& m = m_s.model;
  const BeamModel before = m;
  for (int e = from; e <= to - 1; ++e) {
    (kind == RangeKind::kRigidity ? m.Bstiff(e) : m.Dload(e)) = *v;
  }
  return {EditError::kNone, Remember(before)};
}

EditOutcome WebGirdo::SetForces(int node, const std::string& shear, const std::string& moment) {
  if (!IsNode(node)) return {EditError::kBadNode, false};
  BeamModel& m = m_s.model;
  std::optional<double> v[2];
  const std::string* texts[2] = {&shear, &moment};
  for (int i = 0; i < 2; ++i) {
    const std::string& t = *texts[i];
    if (t.find_first_not_of(" \t") == std::string::npos) continue;  // left as it is
    v[i] = StrictToDouble(t);
    if (!v[i]) return {EditError::kNotANumber, false};
  }
  // No shear where the deflection is held; no moment where the rotation is
  // held or a hinge sits.
  const bool held[2] = {m.Bcond(2 * node - 1) != 0, m.Bcond(2 * node) != 0 || m.Hinge(node) != 0};
  for (int i = 0; i < 2; ++i) {
    if (v[i] && held[i] && *v[i] != m.Cload(node, i)) return {EditError::kNotAllowed, false};
  }
  const BeamModel before = m;
  for (int i = 0; i < 2; ++i) {
    if (v[i]) m.Cload(node, i) = *v[i];
  }
  return {EditError::kNone, Remember(before)};
}

EditOutcome WebGirdo::ClearModel() {
  const BeamModel before = m_s.model;
  m_s.model.ResetModel();
  return {EditError::kNone, Remember(before)};
}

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
  const std::string bytes =
      size >= 0 && size < 1e18 ? std::to_string(static_cast<long long>(size)) : GeneralText(size);
  return m_s.Msg(kMsgSetupNotRead) +
         m_s.Msg.Format(kMsgReadTooLarge, {display_name, bytes, std::to_string(kLargestSetupFile)});
}

std::string WebGirdo::SetupNotOpenedMessage(const std::string& display_name,
                                            const std::string& reason) const {
  return m_s.Msg(kMsgSetupNotRead) + m_s.Msg.Format(kMsgReadCannotOpen, {display_name, reason});
}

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
  m_s.model = read;
  ComputeScaleMaxima(m_s.model);
  m_s.solution.reset();
  Remember(before);
  *loaded = true;
  return std::string();
}

std::string WebGirdo::SetupText() {
  const std::filesystem::path path = m_s.OutputDir / "current-setup.gdo";
  WriteSetupFile(m_s.model, path);
  std::string text = ReadWholeFile(path);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return text;
}

RunView WebGirdo::Analyse() {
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
    for (SvgCanvas& a : m_areas) a.Clear();
    m_s.solution.reset();
  }
  m_last_attempt = RunInput{m_s.model, m_s.Lang, m_s.MomentSign};
  view.outcome = report.outcome;
  view.message = m_message;
  view.beeps = m_beeps;
  // Without support nothing happens: what was in view stays, as it was.
  if (report.outcome == RunOutcome::kNoSupport) return view;
  m_last_run = m_last_attempt;
  view.has_results =
      report.outcome == RunOutcome::kSolved && !report.failed_run && m_s.solution != nullptr;
  if (view.has_results) {
    view.rows = Rows();
    view.reactions_and_peaks = ReactionsAndPeaksOf(*m_s.solution, m_s.Lang);
  }
  return view;
}

bool WebGirdo::SameInput(const std::optional<RunInput>& run) const {
  return run && run->model.SameSetup(m_s.model) && run->lang == m_s.Lang &&
         run->moment_sign == m_s.MomentSign;
}

bool WebGirdo::RunCurrent() const { return SameInput(m_last_run); }

bool WebGirdo::ResultsCurrent() const {
  return CurrentSolution(m_s, Currency::kModelAndView) != nullptr;
}

std::vector<ResultRow> WebGirdo::Rows() const {
  std::vector<ResultRow> rows;
  if (!m_s.solution || !m_s.solution->Complete()) return rows;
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

std::string WebGirdo::AreaSvg(int index) const {
  if (index < 0 || index > 2) return std::string();
  const auto i = static_cast<std::size_t>(index);
  return SvgDocument(kAreaWidth, AreaHeight(index), AreaBack(index), m_areas[i].Elements());
}

std::string WebGirdo::DiagramsSvg() const {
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
  try {
    return girdo::ResultsCsv(*m_s.solution);
  } catch (const RunTimeFailure&) {
    return std::string();
  }
}

}  // namespace girdo::web
