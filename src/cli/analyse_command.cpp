// `girdo analyse SETUP.gdo [--out DIR] [--lang en|ja] [--moment-sign 1|-1]
// [--summary] [--json FILE|-] [--length L --ei EI ...]`: reads the setup file,
// recomputes the load scales as a setup load does, and runs the analysis with
// AppDir = DIR, writing the same files as the desktop program; on request the
// summary (reactions, peaks, equilibrium) on stdout and the whole result as JSON.
#include "cli/analyse_command.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "cli/results_json.h"
#include "model/result_summary.h"
#include "model/session.h"
#include "model/units.h"
#include "platform/cairo_canvas.h"
#include "platform/number_text.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/results_csv.h"
#include "present/summary_text.h"
#include "run/analysis_run.h"
#include "run/results_page.h"
#include "setup/setup_file.h"

namespace girdo {

const char* const kAnalyseUsage =
    "usage: girdo analyse SETUP.gdo [--out DIR] [--lang en|ja] [--moment-sign 1|-1]\n"
    "                     [--summary] [--json FILE|-]\n"
    "                     [--pdf FILE] [--svg FILE] [--png FILE [--png-width PX]]\n"
    "                     [--csv FILE]\n"
    "                     [--length L [--length-unit U]] [--ei EI [--ei-unit U]]\n"
    "\n"
    "Analyses the beam of a setup file and writes, into DIR (default: the current\n"
    "directory, created if missing): Girdo.dat (results), Girdo-r.tex, Girdo-d.tex,\n"
    "Girdo-s.tex, Girdo-m.tex (LaTeX pictures) and Girdo.gdo (copy of the setup).\n"
    "\n"
    "  --out DIR            directory of the output files\n"
    "  --lang en|ja         language of the file headers and messages (default en)\n"
    "  --moment-sign 1|-1   side on which positive moments are plotted (default 1)\n"
    "  --summary            print the support reactions, the peak values and the\n"
    "                       equilibrium check as a table on stdout\n"
    "  --json FILE|-        write the whole result as JSON to FILE (- for stdout)\n"
    "  --pdf FILE           the results page (sketch, deflection, shear and moment\n"
    "  --svg FILE           diagrams with their labels) as PDF, SVG or PNG\n"
    "  --png FILE\n"
    "  --png-width PX       width of the PNG in pixels, 100 to 10000 (default 2000)\n"
    "  --csv FILE           the results table (element ends, then the reactions)\n"
    "  --length L           the beam's whole length: dimensional values beside the\n"
    "  --ei EI              non-dimensional ones (both needed; units default to m\n"
    "  --length-unit U      and kN·m², the force unit follows: kN)\n"
    "  --ei-unit U\n"
    "\n"
    "Exit status: 0 analysed; 1 not solvable (the beam can move without bending,\n"
    "or the system is singular), a value too large or a rigidity not above 0, or a\n"
    "file could not be written; 2 bad usage or unreadable setup file; 3 the beam\n"
    "has no support. The cause is printed on stderr. Without results (exit status\n"
    "1 or 3 before the results) there is no summary, no JSON and no export.\n";

namespace {

// The analysis seen from a terminal: the messages (which name the cause of a
// failure) go to stderr; the result areas draw nothing.
class ConsoleView : public AnalysisView {
 public:
  explicit ConsoleView(std::ostream& err) : m_err(err) {}
  void Beep() override {}
  void SetMessage(const std::string& text) override {
    // The message texts start with blanks (or an ideographic space) for the
    // message line; the terminal gets them trimmed.
    std::string t = text;
    const std::string ideographic_space = "\xE3\x80\x80";
    while (!t.empty()) {
      if (t[0] == ' ') {
        t.erase(0, 1);
      } else if (t.rfind(ideographic_space, 0) == 0) {
        t.erase(0, ideographic_space.size());
      } else {
        break;
      }
    }
    if (!t.empty()) m_err << "girdo: " << t << "\n";
  }
  Canvas& ResultArea(int index) override { return m_areas[index]; }
  void SetResultsText(const std::string&) override {}

 private:
  std::ostream& m_err;
  NullCanvas m_areas[3];
};

int Usage(std::ostream& err, const std::string& problem) {
  err << "girdo analyse: " << problem << "\n" << kAnalyseUsage;
  return kExitUsage;
}

}  // namespace

int WriteCommandHelp(const char* command, const char* usage, std::ostream& out, std::ostream& err) {
  out << usage << std::flush;
  if (!out) {
    err << "girdo " << command << ": cannot write to the standard output: " << std::strerror(errno)
        << "\n";
    return kExitStageFailed;
  }
  return kExitAnalysed;
}

std::optional<std::string> ReadSharedOption(const std::vector<std::string>& args, std::size_t& i,
                                            std::int16_t& lang, std::int16_t& moment_sign) {
  const std::string& a = args[i];
  if (a != "--lang" && a != "--moment-sign") return std::nullopt;
  const std::string v = i + 1 < args.size() ? args[++i] : std::string();
  if (a == "--lang") {
    if (v != "en" && v != "ja") return "--lang takes en or ja";
    lang = v == "en" ? 1 : 0;
  } else {
    if (v != "1" && v != "-1" && v != "+1") return "--moment-sign takes 1 or -1";
    moment_sign = v == "-1" ? -1 : 1;
  }
  return std::string();
}

int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  namespace fs = std::filesystem;
  std::string setup;
  fs::path out_dir = ".";
  std::int16_t lang = 1;
  std::int16_t moment_sign = 1;
  bool summary = false;
  std::string json_target;
  Units units;
  bool length_given = false, ei_given = false;
  std::string pdf_target, svg_target, png_target, csv_target;
  int png_width = kDefaultPngWidth;
  bool png_width_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "-h" || a == "--help") {
      return WriteCommandHelp("analyse", kAnalyseUsage, out, err);
    } else if (a == "--out") {
      if (!value(v) || v.empty()) return Usage(err, "--out needs a directory");
      out_dir = v;
    } else if (auto problem = ReadSharedOption(args, i, lang, moment_sign)) {
      if (!problem->empty()) return Usage(err, *problem);
    } else if (a == "--summary") {
      summary = true;
    } else if (a == "--json") {
      if (!value(v) || v.empty()) return Usage(err, "--json needs a file name, or - for stdout");
      json_target = v;
    } else if (a == "--pdf" || a == "--svg" || a == "--png" || a == "--csv") {
      if (!value(v) || v.empty()) return Usage(err, a + " needs a file name");
      (a == "--pdf"   ? pdf_target
       : a == "--svg" ? svg_target
       : a == "--png" ? png_target
                      : csv_target) = v;
    } else if (a == "--png-width") {
      const std::optional<double> number = value(v) ? StrictToDouble(v) : std::nullopt;
      if (!number || *number != std::floor(*number) || *number < kMinPngWidth ||
          *number > kMaxPngWidth) {
        return Usage(err, "--png-width takes a whole number of pixels from " +
                              std::to_string(kMinPngWidth) + " to " + std::to_string(kMaxPngWidth));
      }
      png_width = static_cast<int>(*number);
      png_width_given = true;
    } else if (a == "--length" || a == "--ei") {
      const std::optional<double> number = value(v) ? StrictToDouble(v) : std::nullopt;
      if (!number || !(*number > 0)) return Usage(err, a + " takes a number above 0");
      (a == "--length" ? units.beam_length : units.ei) = *number;
      (a == "--length" ? length_given : ei_given) = true;
    } else if (a == "--length-unit" || a == "--ei-unit") {
      if (!value(v) || v.empty()) return Usage(err, a + " needs a unit name");
      (a == "--length-unit" ? units.length_unit : units.ei_unit) = v;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      return Usage(err, "unknown option " + a);
    } else if (setup.empty()) {
      setup = a;
    } else {
      return Usage(err, "only one setup file can be analysed at a time");
    }
  }
  if (setup.empty()) return Usage(err, "no setup file given");
  if (length_given != ei_given) return Usage(err, "--length and --ei go together");
  units.set = length_given && ei_given;
  if (png_width_given && png_target.empty()) return Usage(err, "--png-width goes with --png");
  if (summary && json_target == "-") {
    return Usage(err, "--summary and --json - would both write to the standard output");
  }

  Session s;
  s.UseLanguage(lang);
  s.MomentSign = moment_sign;
  std::string error;
  if (!ReadSetupFile(setup, s.model, error, lang)) {
    err << "girdo analyse: " << s.Msg(kMsgSetupNotReadCli) << error << "\n";
    return kExitUsage;
  }
  ComputeScaleMaxima(s.model);

  std::error_code ec;
  fs::create_directories(out_dir, ec);
  if (ec || !fs::is_directory(out_dir)) {
    err << "girdo analyse: cannot create the output directory " << out_dir.string() << ": "
        << ec.message() << "\n";
    return kExitStageFailed;
  }
  s.AppDir = out_dir;
  s.SetupDir = out_dir;

  ConsoleView view(err);
  const RunReport report = RunAnalysis(s, view);
  switch (report.outcome) {
    case RunOutcome::kNoSupport:
      return kExitNoSupport;
    case RunOutcome::kMechanism:
    case RunOutcome::kUnsolvable:
      return kExitStageFailed;
    case RunOutcome::kSolved:
      break;
  }
  int exit_code = report.stage_failed ? kExitStageFailed : kExitAnalysed;
  const bool exports =
      !pdf_target.empty() || !svg_target.empty() || !png_target.empty() || !csv_target.empty();
  if (!summary && json_target.empty() && !exports) return exit_code;

  // Results that did not come through (a value failed) give none of these.
  const std::optional<ResultSummary> result = SummariseResults(s);
  if (!result) {
    if (exports) err << "girdo analyse: no results, so nothing exported\n";
    return exit_code;
  }
  if (summary) {
    out << SummaryTable(*result, s.Lang, units) << std::flush;
    if (!out) {
      err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno) << "\n";
      exit_code = kExitStageFailed;
    }
  }
  if (!json_target.empty()) {
    const std::string text = ResultsJson(s, *result, units);
    if (json_target == "-") {
      out << text << std::flush;
      if (!out) {
        err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno)
            << "\n";
        exit_code = kExitStageFailed;
      }
    } else {
      try {
        ReplaceFile(json_target, text);
      } catch (const RunTimeFailure& f) {
        err << "girdo analyse: JSON not written: " << f.what() << "\n";
        exit_code = kExitStageFailed;
      }
    }
  }
  if (exports) {
    const Page page = ResultsPage(s);
    const std::pair<const std::string*, const char*> files[] = {
        {&pdf_target, "PDF"}, {&svg_target, "SVG"}, {&png_target, "PNG"}, {&csv_target, "CSV"}};
    for (const auto& [target, kind] : files) {
      if (target->empty()) continue;
      try {
        const std::string what = kind;
        const std::string bytes = what == "PDF"   ? PagePdf(page)
                                  : what == "SVG" ? PageSvg(page)
                                  : what == "PNG" ? PagePng(page, png_width)
                                                  : ResultsCsvWithReactions(s, *result);
        ReplaceFile(*target, bytes);
      } catch (const RunTimeFailure& f) {
        err << "girdo analyse: " << kind << " not written: " << f.what() << "\n";
        exit_code = kExitStageFailed;
      }
    }
  }
  return exit_code;
}

}  // namespace girdo
