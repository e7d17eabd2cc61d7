// The JavaScript face of the web page's core: a class Girdo whose methods take
// and give plain JavaScript values (numbers, strings, arrays and objects).
// The output files stay in the module's memory file system (Module.FS) under
// the folder given to the constructor.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "editing/edit_rules.h"
#include "model/output_files.h"
#include "web/reactions_peaks.h"
#include "web/web_girdo.h"

namespace girdo::web {
namespace {

using emscripten::val;

// Wraps one core object, m_core, for JavaScript: the methods turn arguments into core types, ask
// the core, and turn its answer back into plain values. Small tables translate enums to the words
// the page uses, and FormOf and FormVal do the same for support forms. The model, its undo steps
// and the last run live in the core, so what the result views return depends on the last analyse()
// and the edits since. A method reaches JavaScript only through the binding list at the end.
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

// The inverse of ToolName, so the words in both must stay the same. An unknown word is no error:
// it gives kNone, which ToolName turns into an empty string.
EditTool ToolNamed(const std::string& name) {
  if (name == "forces") return EditTool::kForces;
  if (name == "distrib") return EditTool::kDistributedLoad;
  if (name == "support") return EditTool::kSupport;
  if (name == "rigidity") return EditTool::kRigidity;
  return EditTool::kNone;
}

const char* ToolName(EditTool t) {
  switch (t) {
    case EditTool::kForces:
      return "forces";
    case EditTool::kDistributedLoad:
      return "distrib";
    case EditTool::kSupport:
      return "support";
    case EditTool::kRigidity:
      return "rigidity";
    default:
      return "";
  }
}

// The default branch covers information and whatever kind may be added later.
const char* KindName(MessageKind k) {
  switch (k) {
    case MessageKind::kWarning:
      return "warning";
    case MessageKind::kError:
      return "error";
    default:
      return "info";
  }
}

// Needs an object with all three fields. FormVal writes the same names, so a form that
// shownSupport() gave can be passed straight back to setSupport().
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

// A text box's text, or nothing (null or undefined: the box is not used).
std::optional<std::string> TextOrNothing(const val& v) {
  // An empty string is not nothing: it goes on as the text of a box that is in use and empty.
  if (v.isNull() || v.isUndefined()) return std::nullopt;
  return v.as<std::string>();
}

val Strings(const std::vector<std::string>& list) {
  val a = val::array();
  for (std::size_t i = 0; i < list.size(); ++i) a.set(i, list[i]);
  return a;
}

// A missing list counts as an empty one, so a history object without "past" or "future" still
// reads, as one with no steps there.
std::vector<std::string> StringsOf(const val& v) {
  std::vector<std::string> list;
  if (v.isNull() || v.isUndefined()) return list;
  const auto n = v["length"].as<unsigned>();
  for (unsigned i = 0; i < n; ++i) list.push_back(v[i].as<std::string>());
  return list;
}

class Girdo {
 public:
  explicit Girdo(const std::string& app_dir) : m_core(app_dir) {}

  void setLanguage(int lang) { m_core.SetLanguage(lang); }
  int language() const { return m_core.Language(); }
  std::string message(int index) const { return m_core.Message(index); }
  // The sign is part of a run's input, as the language is: changing it after analyse() makes
  // viewState() say outOfDate, and changing it back makes the same run current again without a new
  // one.
  void setMomentSign(int sign) { m_core.SetMomentSign(sign); }
  int momentSign() const { return m_core.MomentSign(); }

  // ---- the edit layer: every rule of the forms and the sketch is the core's

  // A result of an edit: {refused: 0 or the reason's number, message: its
  // words in the page's language, changed}.
  val Edit(const EditResult& r) const {
    // `changed` comes from comparing the model before and after, so an accepted edit that writes
    // the value already there gives refused 0 and changed false.
    val o = val::object();
    o.set("refused", static_cast<int>(r.refusal));
    o.set("message", m_core.RefusalWords(r));
    o.set("changed", r.changed);
    return o;
  }

  std::string sketchSvg(int red, int blue) { return m_core.SketchSvg(red, blue); }
  std::string loadSketchSvg() const { return m_core.LoadSketchSvg(); }

  // A press on the sketch at (downX, downY) released at upX, in twips: the
  // tool, and its node or run.
  val sketchPick(double down_x, double down_y, double up_x, bool extend,
                 const std::string& current_tool, int from, int to) const {
    // Nothing is stored here. The page keeps the current tool and run, passes them in with each
    // press and takes the new ones from the answer.
    const SketchPick p =
        PageSketchPick(down_x, down_y, up_x, extend, ToolNamed(current_tool), {from, to});
    val o = val::object();
    // Embind does not pass a raw const char* on by itself, so names from the tables are wrapped in
    // std::string first.
    o.set("tool", std::string(ToolName(p.tool)));
    o.set("node", p.node);
    o.set("from", p.run.from);
    o.set("to", p.run.to);
    return o;
  }

  int nodeFromText(const std::string& text) const { return NodeFromText(text); }
  // A node typed into the start (end 0) or end (end 1) box of a run.
  val runWithNodeText(int from, int to, int end, const std::string& text) const {
    // The run belongs to the page, not to the model: this adds its two ends to the usual edit
    // result, and the page takes the run from there.
    const RunNodeChoice c = RunWithNodeText({from, to}, end, text);
    val o = Edit(c.result);
    o.set("from", c.run.from);
    o.set("to", c.run.to);
    return o;
  }

  // `form` is the form as it stands on the page, which need not be in the model yet; the answer
  // holds for that state, so ask again when the form changes.
  val choices(int node, val form) const {
    const SupportChoices c = m_core.Choices(node, FormOf(form));
    val options = val::array();
    for (std::size_t i = 0; i < c.option.size(); ++i) options.set(i, c.option[i]);
    val o = val::object();
    o.set("option", options);
    o.set("hinge", c.hinge);
    return o;
  }
  val offeredOnly(int node, val form) const {
    return FormVal(m_core.OfferedOnly(node, FormOf(form)));
  }
  val shownSupport(int node) const { return FormVal(m_core.ShownSupport(node)); }
  // Both arguments have the shape shownSupport() returns. The core gets the two together, so the
  // page has to keep the form it first showed until the edit is sent.
  val setSupport(int node, val shown, val now) {
    return Edit(m_core.SetSupport(node, FormOf(shown), FormOf(now)));
  }
  val resetSupport(int node) { return Edit(m_core.ResetSupport(node)); }

  // The force form of a node: which boxes take a value, and what they show.
  val forceForm(int node) const {
    const ForceForm f = ForceFormAt(m_core.Model(), node);
    val o = val::object();
    o.set("shearOpen", f.open.shear);
    o.set("momentOpen", f.open.moment);
    o.set("shear", f.shear);
    o.set("moment", f.moment);
    return o;
  }
  // Pass null for a box that is not in use; an empty string would be handled as typed text.
  val setForces(int node, val shear, val moment) {
    return Edit(m_core.SetForces(node, TextOrNothing(shear), TextOrNothing(moment)));
  }

  std::string runValueText(const std::string& tool, int from, int to) const {
    return m_core.RunValueText(ToolNamed(tool), {from, to});
  }
  val setRun(const std::string& tool, int from, int to, const std::string& text) {
    return Edit(m_core.SetRun(ToolNamed(tool), {from, to}, text));
  }
  val clearModel() { return Edit(m_core.ClearModel()); }

  // ---- the model kept in the browser and in links

  std::string modelCode() const { return m_core.Code(); }
  // On true the opened model is one undo step and counts as kept, so unsaved() is false right
  // after. On false nothing has changed.
  bool openModelCode(const std::string& code) { return m_core.OpenCode(code); }
  // The steps are model codes. "past" runs from the oldest to the latest, while the last entry of
  // "future" is the one redo() takes first. "kept" is empty when no model is marked as kept.
  val history() const {
    const WebGirdo::History h = m_core.TakeHistory();
    val o = val::object();
    o.set("past", Strings(h.past));
    o.set("now", h.now);
    o.set("future", Strings(h.future));
    o.set("kept", m_core.KeptCode());
    return o;
  }
  // Restores what history() gave; false (and nothing changed) for anything
  // damaged.
  bool restoreHistory(val h) {
    // "now" is the one field that must be there; a missing list or kept code has a meaning of its
    // own.
    if (h.isNull() || h.isUndefined() || !h["now"].isString()) return false;
    WebGirdo::History read{StringsOf(h["past"]), h["now"].as<std::string>(),
                           StringsOf(h["future"])};
    // No kept code reads as an empty string, which SetKeptCode takes as "nothing kept" and not as
    // damage.
    const std::string kept = h["kept"].isString() ? h["kept"].as<std::string>() : std::string();
    const std::string was_kept = m_core.KeptCode();
    // The kept code goes in first because it can be put back: if the history then proves damaged,
    // was_kept restores it. RestoreHistory changes nothing when it fails, so a false answer leaves
    // the core as it was.
    if (!m_core.SetKeptCode(kept)) return false;
    if (!m_core.RestoreHistory(read)) {
      m_core.SetKeptCode(was_kept);
      return false;
    }
    return true;
  }
  bool unsaved() const { return m_core.Unsaved(); }
  // To be called once the page has really stored the model, since unsaved() compares later states
  // with the one marked here.
  void markKept() { m_core.MarkKept(); }

  bool undo() { return m_core.Undo(); }
  bool redo() { return m_core.Redo(); }
  bool canUndo() const { return m_core.CanUndo(); }
  bool canRedo() const { return m_core.CanRedo(); }

  // `path` is a place in the module's memory file system, so the page must write the file there
  // first. `name` is what messages show, and after a successful load it heads the results page
  // too.
  val loadSetupFile(const std::string& path, const std::string& name) {
    bool loaded = false;
    const std::string message = m_core.LoadSetupFile(path, name, &loaded);
    val o = val::object();
    o.set("loaded", loaded);
    o.set("message", message);
    return o;
  }
  // `size` is a double because that is what a JavaScript number is; the core writes it out as
  // whole bytes.
  std::string setupTooLargeMessage(const std::string& name, double size) const {
    return m_core.SetupTooLargeMessage(name, size);
  }
  std::string setupNotOpenedMessage(const std::string& name, const std::string& reason) const {
    return m_core.SetupNotOpenedMessage(name, reason);
  }
  double largestSetupFile() const { return static_cast<double>(m_core.LargestSetupFile()); }
  std::string setupText() { return m_core.SetupText(); }

  val analyse() {
    // The run has to come first: the areas below are read from the core afterwards. Without
    // support the rows are empty and hasResults is false, but the areas still hold the pictures of
    // the run before.
    const RunView r = m_core.Analyse();
    val o = val::object();
    o.set("outcome", std::string(OutcomeName(r.outcome)));
    o.set("message", r.message);
    o.set("kind", std::string(KindName(r.kind)));
    o.set("beeps", r.beeps);
    o.set("hasResults", r.has_results);
    o.set("reliable", r.reliable);
    val rows = val::array();
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
      const ResultRow& row = r.rows[i];
      val cells = val::array();
      // The page gets six texts per row and tells them apart by position: element, node, w, slope,
      // shear, moment. The two numbers are turned into text so that a row holds one type.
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
  // One rule for every result view: {drawn, outOfDate, downloadable}.
  val viewState() const {
    const WebGirdo::ViewState v = m_core.Views();
    val o = val::object();
    o.set("drawn", v.drawn);
    o.set("outOfDate", v.out_of_date);
    o.set("downloadable", v.downloadable);
    return o;
  }
  bool attemptCurrent() const { return m_core.AttemptCurrent(); }
  std::string diagramsSvg() const { return m_core.DiagramsSvg(); }
  std::string pageSvg() const { return m_core.PageSvg(); }
  // Empty when the results are out of date or the pointer is off the beam by more than `snap`, so
  // the page can call it on every move.
  std::string readOut(int area, double page_x, double snap) const {
    return m_core.ReadOut(area, page_x, snap);
  }
  // Place counts elements from the left end: 0 is node 1 and 2.5 the middle of the third element.
  double pageX(double place) const { return WebGirdo::PageXOf(place); }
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
      // Lets the page pick out the setup copy without knowing its file name.
      o.set("setupCopy", f.file == OutputFile::kSetupCopy);
      files.set(i++, o);
    }
    return files;
  }

 private:
  static val ReactionsAndPeaksVal(const std::optional<ReactionsAndPeaks>& rp) {
    // null says there is nothing to show, which the page can tell from a run whose lists are
    // empty.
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

// Runs while the module starts, before the page can make a Girdo. The strings are the names
// JavaScript calls, so renaming one breaks the page even though the C++ still builds. Edit is left
// out on purpose of use: it only shapes results for other methods here.
EMSCRIPTEN_BINDINGS(girdo) {
  using girdo::web::Girdo;
  emscripten::class_<Girdo>("Girdo")
      .constructor<const std::string&>()
      .function("setLanguage", &Girdo::setLanguage)
      .function("language", &Girdo::language)
      .function("message", &Girdo::message)
      .function("setMomentSign", &Girdo::setMomentSign)
      .function("momentSign", &Girdo::momentSign)
      .function("sketchSvg", &Girdo::sketchSvg)
      .function("loadSketchSvg", &Girdo::loadSketchSvg)
      .function("sketchPick", &Girdo::sketchPick)
      .function("nodeFromText", &Girdo::nodeFromText)
      .function("runWithNodeText", &Girdo::runWithNodeText)
      .function("choices", &Girdo::choices)
      .function("offeredOnly", &Girdo::offeredOnly)
      .function("shownSupport", &Girdo::shownSupport)
      .function("setSupport", &Girdo::setSupport)
      .function("resetSupport", &Girdo::resetSupport)
      .function("forceForm", &Girdo::forceForm)
      .function("setForces", &Girdo::setForces)
      .function("runValueText", &Girdo::runValueText)
      .function("setRun", &Girdo::setRun)
      .function("clearModel", &Girdo::clearModel)
      .function("modelCode", &Girdo::modelCode)
      .function("openModelCode", &Girdo::openModelCode)
      .function("history", &Girdo::history)
      .function("restoreHistory", &Girdo::restoreHistory)
      .function("unsaved", &Girdo::unsaved)
      .function("markKept", &Girdo::markKept)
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
      .function("viewState", &Girdo::viewState)
      .function("attemptCurrent", &Girdo::attemptCurrent)
      .function("diagramsSvg", &Girdo::diagramsSvg)
      .function("pageSvg", &Girdo::pageSvg)
      .function("readOut", &Girdo::readOut)
      .function("pageX", &Girdo::pageX)
      .function("resultsCsv", &Girdo::resultsCsv)
      .function("appDir", &Girdo::appDir)
      .function("outputFiles", &Girdo::outputFiles);
}
