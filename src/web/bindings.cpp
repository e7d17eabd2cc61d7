// The JavaScript face of the web page's core: a class Girdo whose methods take
// and give plain JavaScript values (numbers, strings, arrays and objects).
// The output files stay in the module's memory file system (Module.FS) under
// the folder given to the constructor.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "model/output_files.h"
#include "platform/general_format.h"
#include "web/reactions_peaks.h"
#include "web/web_girdo.h"

namespace girdo::web {
namespace {

using emscripten::val;

const char* OutcomeName(RunOutcome o) {
  switch (o) {
    case RunOutcome::kNoSupport:
      return "no-support";
    case RunOutcome::kMechanism:
      return "mechanism";
    case RunOutcome::kUnsolvable:
      return "unsolvable";
    case RunOutcome::kSolved:
      break;
  }
  return "solved";
}

// A value as the page's forms show it.
std::string FormText(double v) { return v == 0 ? "0" : FormatGeneral(v, 15); }

val Edit(const EditOutcome& e) {
  val o = val::object();
  o.set("error", static_cast<int>(e.error));
  o.set("changed", e.changed);
  return o;
}

SupportForm FormOf(const val& v) {
  SupportForm f;
  f.option = v["option"].as<int>();
  f.hinge = v["hinge"].as<bool>();
  f.spring = v["spring"].as<std::string>();
  return f;
}

val FormVal(const SupportForm& f) {
  val o = val::object();
  o.set("option", f.option);
  o.set("hinge", f.hinge);
  o.set("spring", f.spring);
  return o;
}

class Girdo {
 public:
  explicit Girdo(const std::string& app_dir) : m_core(app_dir) {}

  void setLanguage(int lang) { m_core.SetLanguage(lang); }
  int language() const { return m_core.Language(); }
  std::string message(int index) const { return m_core.Message(index); }
  void setMomentSign(int sign) { m_core.SetMomentSign(sign); }
  int momentSign() const { return m_core.MomentSign(); }

  val model() const {
    const BeamModel& m = m_core.Model();
    val nodes = val::array();
    for (int n = 1; n <= kNodes; ++n) {
      val o = val::object();
      o.set("deflectionHeld", m.Bcond(2 * n - 1) != 0);
      o.set("rotationHeld", m.Bcond(2 * n) != 0);
      o.set("hinge", m.Hinge(n) != 0);
      o.set("spring", FormText(m.Spring(n)));
      o.set("shear", FormText(m.Cload(n, 0)));
      o.set("moment", FormText(m.Cload(n, 1)));
      nodes.set(n - 1, o);
    }
    val elements = val::array();
    for (int e = 1; e <= kElements; ++e) {
      val o = val::object();
      o.set("rigidity", FormText(m.Bstiff(e)));
      o.set("load", FormText(m.Dload(e)));
      elements.set(e - 1, o);
    }
    val o = val::object();
    o.set("nodes", nodes);
    o.set("elements", elements);
    return o;
  }

  std::string sketchSvg(int red, int blue) { return m_core.SketchSvg(red, blue); }

  val choices(int node, int option, bool hinge) const {
    const SupportChoices c = m_core.Choices(node, option, hinge);
    val options = val::array();
    for (std::size_t i = 0; i < c.option.size(); ++i) options.set(i, c.option[i]);
    val o = val::object();
    o.set("option", options);
    o.set("hinge", c.hinge);
    return o;
  }
  val shownSupport(int node) const { return FormVal(m_core.ShownSupport(node)); }
  val setSupport(int node, val shown, val now) {
    return Edit(m_core.SetSupport(node, FormOf(shown), FormOf(now)));
  }
  val resetSupport(int node) { return Edit(m_core.ResetSupport(node)); }
  val setRange(int kind, int from, int to, const std::string& text) {
    return Edit(m_core.SetRange(static_cast<RangeKind>(kind == 0 ? 0 : 1), from, to, text));
  }
  val setForces(int node, const std::string& shear, const std::string& moment) {
    return Edit(m_core.SetForces(node, shear, moment));
  }
  val clearModel() { return Edit(m_core.ClearModel()); }
  bool undo() { return m_core.Undo(); }
  bool redo() { return m_core.Redo(); }
  bool canUndo() const { return m_core.CanUndo(); }
  bool canRedo() const { return m_core.CanRedo(); }

  val loadSetupFile(const std::string& path, const std::string& name) {
    bool loaded = false;
    const std::string message = m_core.LoadSetupFile(path, name, &loaded);
    val o = val::object();
    o.set("loaded", loaded);
    o.set("message", message);
    return o;
  }
  std::string setupTooLargeMessage(const std::string& name, double size) const {
    return m_core.SetupTooLargeMessage(name, size);
  }
  std::string setupNotOpenedMessage(const std::string& name, const std::string& reason) const {
    return m_core.SetupNotOpenedMessage(name, reason);
  }
  double largestSetupFile() const { return static_cast<double>(m_core.LargestSetupFile()); }
  std::string setupText() { return m_core.SetupText(); }

  val analyse() {
    const RunView r = m_core.Analyse();
    val o = val::object();
    o.set("outcome", std::string(OutcomeName(r.outcome)));
    o.set("message", r.message);
    o.set("beeps", r.beeps);
    o.set("hasResults", r.has_results);
    val rows = val::array();
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      const ResultRow& row = r.rows[i];
      val cells = val::array();
      cells.set(0, std::to_string(row.element));
      cells.set(1, std::to_string(row.node));
      cells.set(2, row.w);
      cells.set(3, row.slope);
      cells.set(4, row.shear);
      cells.set(5, row.moment);
      rows.set(i, cells);
    }
    o.set("rows", rows);
    val areas = val::array();
    for (int i = 0; i < 3; ++i) areas.set(i, m_core.AreaSvg(i));
    o.set("areas", areas);
    o.set("reactionsAndPeaks", ReactionsAndPeaksVal(r.reactions_and_peaks));
    return o;
  }
  bool resultsCurrent() const { return m_core.ResultsCurrent(); }
  bool runCurrent() const { return m_core.RunCurrent(); }
  bool attemptCurrent() const { return m_core.AttemptCurrent(); }
  std::string diagramsSvg() const { return m_core.DiagramsSvg(); }
  std::string resultsCsv() const { return m_core.ResultsCsv(); }
  std::string appDir() const { return m_core.OutputDir().string(); }
  // The files of a run, from the one table: each one's name, its role, and
  // whether it is the copy of the setup.
  val outputFiles() const {
    val files = val::array();
    int i = 0;
    for (const OutputFileEntry& f : OutputFiles()) {
      val o = val::object();
      o.set("name", std::string(f.name));
      o.set("role", std::string(f.role));
      o.set("setupCopy", f.file == OutputFile::kSetupCopy);
      files.set(i++, o);
    }
    return files;
  }

 private:
  static val ReactionsAndPeaksVal(const std::optional<ReactionsAndPeaks>& rp) {
    if (!rp) return val::null();
    val reactions = val::array();
    for (std::size_t i = 0; i < rp->reactions.size(); ++i) {
      const Reaction& r = rp->reactions[i];
      val o = val::object();
      o.set("node", r.node);
      o.set("force", r.force);
      o.set("moment", r.moment);
      reactions.set(i, o);
    }
    val peaks = val::array();
    for (std::size_t i = 0; i < rp->peaks.size(); ++i) {
      const Peak& p = rp->peaks[i];
      val o = val::object();
      o.set("quantity", p.quantity);
      o.set("value", p.value);
      o.set("at", p.at);
      peaks.set(i, o);
    }
    val o = val::object();
    o.set("reactions", reactions);
    o.set("peaks", peaks);
    return o;
  }

  WebGirdo m_core;
};

}  // namespace
}  // namespace girdo::web

EMSCRIPTEN_BINDINGS(girdo) {
  using girdo::web::Girdo;
  emscripten::class_<Girdo>("Girdo")
      .constructor<const std::string&>()
      .function("setLanguage", &Girdo::setLanguage)
      .function("language", &Girdo::language)
      .function("message", &Girdo::message)
      .function("setMomentSign", &Girdo::setMomentSign)
      .function("momentSign", &Girdo::momentSign)
      .function("model", &Girdo::model)
      .function("sketchSvg", &Girdo::sketchSvg)
      .function("choices", &Girdo::choices)
      .function("shownSupport", &Girdo::shownSupport)
      .function("setSupport", &Girdo::setSupport)
      .function("resetSupport", &Girdo::resetSupport)
      .function("setRange", &Girdo::setRange)
      .function("setForces", &Girdo::setForces)
      .function("clearModel", &Girdo::clearModel)
      .function("undo", &Girdo::undo)
      .function("redo", &Girdo::redo)
      .function("canUndo", &Girdo::canUndo)
      .function("canRedo", &Girdo::canRedo)
      .function("loadSetupFile", &Girdo::loadSetupFile)
      .function("setupTooLargeMessage", &Girdo::setupTooLargeMessage)
      .function("setupNotOpenedMessage", &Girdo::setupNotOpenedMessage)
      .function("largestSetupFile", &Girdo::largestSetupFile)
      .function("setupText", &Girdo::setupText)
      .function("analyse", &Girdo::analyse)
      .function("resultsCurrent", &Girdo::resultsCurrent)
      .function("runCurrent", &Girdo::runCurrent)
      .function("attemptCurrent", &Girdo::attemptCurrent)
      .function("diagramsSvg", &Girdo::diagramsSvg)
      .function("resultsCsv", &Girdo::resultsCsv)
      .function("appDir", &Girdo::appDir)
      .function("outputFiles", &Girdo::outputFiles);
}
