// `girdo analyse SETUP.gdo [--out DIR] [--lang en|ja] [--moment-sign 1|-1]
// [--summary] [--json FILE|-] [--length L --ei EI ...]`: reads the setup file,
// recomputes the load scales as a setup load does, and runs the analysis with
// the output folder DIR, writing the same files as the desktop program; on
// request the summary (reactions, peaks, equilibrium) on stdout, the whole
// result as JSON, the results page and the CSV.
#include "cli/analyse_command.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <tuple>
#include <utility>

#include "cli/command_options.h"
#include "cli/console_view.h"
#include "cli/project_command.h"
#include "cli/results_json.h"
#include "model/output_files.h"
#include "model/result_summary.h"
#include "model/session.h"
#include "model/units.h"
#include "platform/cairo_canvas.h"
#include "platform/general_format.h"
#include "platform/number_text.h"
#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/results_csv.h"
#include "present/summary_text.h"
#include "run/analysis_run.h"
#include "run/results_page.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"

namespace girdo {

// Turns a command line into one analysis run and an exit code. Option callbacks fill the locals of
// RunAnalyseCommand, and the combinations of options are then checked before the setup file is
// opened or anything is written. A project name hands those values to RunProjectAnalysis. A setup
// file is read into a Session, the output folder is created and locked, and RunAnalysis works on
// that session; the summary, JSON and exports come last. From there on a failed output sets the
// exit code to 1 but does not stop the outputs after it.
std::string AnalyseUsage() {
  std::string files;
  std::size_t width = 0;
  for (const OutputFileEntry& f : OutputFiles())
    width = std::max(width, std::string(f.name).size());
  // The second pass pads each name to the widest one plus two spaces, so the roles line up. With
  // names of 9 and 12 characters the width is 12, and they get 5 and 2 spaces. The unsigned
  // subtraction cannot wrap, because the first pass made the width at least as large as each name.
  for (const OutputFileEntry& f : OutputFiles()) {
    const std::string name = f.name;
    files += "  " + name + std::string(width + 2 - name.size(), ' ') + f.role + "\n";
  }
  return "usage: girdo analyse SETUP.gdo [--out DIR] [--lang en|ja] [--moment-sign 1|-1]\n"
         "                     [--summary] [--json FILE|-]\n"
         "                     [--pdf FILE] [--svg FILE] [--png FILE [--png-width PX]]\n"
         "                     [--csv FILE] [--wait SECONDS]\n"
         "                     [--length L [--length-unit U]] [--ei EI [--ei-unit U]]\n"
         "       girdo analyse PROJECT.girdo [--json FILE|-] [--csv FILE]\n"
         "                     [--pdf|--svg|--png FILE] [--case NAME [--out DIR]]\n"
         "                     [--combination NAME] [--summary] ...\n"
         "\n"
         "Analyses the beam of a setup file and writes these files into DIR (default:\n"
         "the current directory, created if missing):\n" +
         files +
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
         "  --wait SECONDS       wait at most this long for another run writing into\n"
         "                       DIR or into the folder of a file named here (default:\n"
         "                       as long as it takes; 0: not at all)\n"
         "  --length L           the beam's whole length: dimensional values beside the\n"
         "  --ei EI              non-dimensional ones (both needed; units default to m\n"
         "  --length-unit U      and kN·m², the force unit follows: kN)\n"
         "  --ei-unit U\n"
         "\n"
         "A file whose name ends in .girdo is a project: its load cases and the envelopes\n"
         "of its combinations go to --json; --csv and the page show the envelopes (of\n"
         "--combination NAME, or of every combination in the CSV and the first on the\n"
         "page); --summary (the default without other output) prints each combination's\n"
         "peaks. --case NAME writes the six files of that case into --out DIR (default\n"
         "the current directory), as its setup file would, and the exports show it.\n"
         "--wait goes with --case or a file to write (not with --summary or --json -\n"
         "alone: they write into no folder).\n"
         "\n"
         "Each option may be given once. Exit status: 0 analysed; 1 not solvable (the\n"
         "beam can move without bending, or the system is singular), a value too large\n"
         "or a rigidity not above 0, a file could not be written, or DIR could not be\n"
         "locked (another run writing into it past --wait, or its lock file cannot be\n"
         "opened); 2 bad usage or unreadable setup file; 3 the beam has no support;\n"
         "4 everything written, but the results are not reliable (they miss\n"
         "equilibrium: the rigidities, springs or supports make the equations nearly\n"
         "singular). The cause is printed on stderr. Without results (exit status 1\n"
         "or 3 before the results) there is no summary, no JSON and no export.\n";
}

namespace {

// Returns the exit code as well as printing, so that a refusal in RunAnalyseCommand is a single
// return statement. The problem comes first, then the whole usage text.
int Usage(std::ostream& err, const std::string& problem) {
  err << "girdo analyse: " << problem << "\n" << AnalyseUsage();
  return kExitUsage;
}

}  // namespace

int WriteCommandHelp(const char* command, const std::string& usage, std::ostream& out,
                     std::ostream& err) {
  // Without the flush, text could stay in the buffer and fail only after the exit code had been
  // chosen. The flush brings a full disk or a closed pipe to light while it can still be reported.
  out << usage << std::flush;
  if (!out) {
    err << "girdo " << command << ": cannot write to the standard output: " << std::strerror(errno)
        << "\n";
    return kExitStageFailed;
  }
  return kExitAnalysed;
}

// Goes through stages that can each end the run: read the options, check them against each other,
// branch off for a project, read the setup, prepare and lock the folder, analyse, export. Keep the
// order when adding a check: a refusal for bad usage must come before the folder is created, so
// that it leaves nothing behind.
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
  // A negative value means that no --wait was given. The option accepts only 0 or more, so the
  // sign alone tells the two cases apart further down.
  double wait = -1;
  bool png_width_given = false;
  bool out_given = false;
  std::optional<std::string> case_name, combination_name;
  // The callbacks registered below write straight into the locals above by reference or pointer,
  // so those locals must outlive the call of Read.
  CommandOptions options;
  options.Value("--out", "--out needs a directory", [&](const std::string& v) {
    // An argument that is present but empty, as in --out "", gets past the reader's own test for a
    // missing value, so each callback of this kind tests for it again.
    if (v.empty()) return std::string("--out needs a directory");
    out_dir = v;
    out_given = true;
    return std::string();
  });
  // A project's case and combination (see project_command.h).
  for (const auto& [name, target] :
       {std::pair{"--case", &case_name}, std::pair{"--combination", &combination_name}}) {
    const std::string problem = std::string(name) + " needs a name";
    // The callback runs later, inside Read, when the loop variables are gone. It therefore holds
    // its own copies of the message and of the pointer; what the pointer leads to is a local of
    // this function and is still alive then.
    std::optional<std::string>* const to = target;
    options.Value(name, problem, [problem, to](const std::string& v) {
      if (v.empty()) return problem;
      *to = v;
      return std::string();
    });
  }
  AddSharedOptions(options, lang, moment_sign);
  AddWaitOption(options, wait);
  options.Flag("--summary", [&] { summary = true; });
  options.Value("--json", "--json needs a file name, or - for stdout", [&](const std::string& v) {
    // An empty json_target means that no JSON was asked for, so an empty name has to be refused
    // here or the request would be dropped silently. The export targets below follow the same
    // rule.
    if (v.empty()) return std::string("--json needs a file name, or - for stdout");
    json_target = v;
    return std::string();
  });
  for (const auto& [name, file] :
       {std::pair{"--pdf", &pdf_target}, std::pair{"--svg", &svg_target},
        std::pair{"--png", &png_target}, std::pair{"--csv", &csv_target}}) {
    const std::string problem = std::string(name) + " needs a file name";
    std::string* const target = file;
    options.Value(name, problem, [problem, target](const std::string& v) {
      if (v.empty()) return problem;
      *target = v;
      return std::string();
    });
  }
  const std::string width_problem = "--png-width takes a whole number of pixels from " +
                                    std::to_string(kMinPngWidth) + " to " +
                                    std::to_string(kMaxPngWidth);
  options.Value("--png-width", width_problem, [&](const std::string& v) {
    const std::optional<double> number = StrictToDouble(v);
    // The range is tested before the cast to int, so the conversion cannot overflow. 2000 passes;
    // 2000.5 differs from its floor and is refused, and so is a NaN, which is unequal even to
    // itself.
    if (!number || *number != std::floor(*number) || *number < kMinPngWidth ||
        *number > kMaxPngWidth) {
      return width_problem;
    }
    png_width = static_cast<int>(*number);
    png_width_given = true;
    return std::string();
  });
  for (const auto& [name, number_to, given_to] :
       {std::tuple{"--length", &units.beam_length, &length_given},
        std::tuple{"--ei", &units.ei, &ei_given}}) {
    const std::string problem = std::string(name) + " takes a number above 0";
    double* const value = number_to;
    bool* const given = given_to;
    options.Value(name, problem, [problem, value, given](const std::string& v) {
      const std::optional<double> number = StrictToDouble(v);
      // Written as a negated comparison so that a NaN is refused too: every ordered comparison
      // with NaN is false, and a plain test for 0 or less would let it through.
      if (!number || !(*number > 0)) return problem;
      *value = *number;
      *given = true;
      return std::string();
    });
  }
  // A unit name may be left out: the field then keeps the default it has in Units.
  for (const auto& [name, unit_to] :
       {std::pair{"--length-unit", &units.length_unit}, std::pair{"--ei-unit", &units.ei_unit}}) {
    const std::string problem = std::string(name) + " needs a unit name";
    std::string* const unit = unit_to;
    options.Value(name, problem, [problem, unit](const std::string& v) {
      if (v.empty()) return problem;
      *unit = v;
      return std::string();
    });
  }
  options.Words([&](const std::string& word) {
    // An empty word leaves setup empty, so it is not counted as a file here and ends at the "no
    // setup file given" check below.
    if (!setup.empty()) return std::string("only one setup file can be analysed at a time");
    setup = word;
    return std::string();
  });
  const CommandOptions::Outcome read = options.Read(args);
  // Help is answered before the checks below, so `girdo analyse --help` works without a setup
  // file.
  if (read.help) return WriteCommandHelp("analyse", AnalyseUsage(), out, err);
  if (!read.problem.empty()) return Usage(err, read.problem);
  if (setup.empty()) return Usage(err, "no setup file given");
  // True when exactly one of the two was given. Dimensional values need both, and units.set below
  // stays false when neither was given.
  if (length_given != ei_given) return Usage(err, "--length and --ei go together");
  units.set = length_given && ei_given;
  if (units.set) {
    // Each number has passed its own test by now, but the two together can still give a derived
    // unit that overflows or falls to 0, so the pair is checked once both are known.
    if (const std::optional<UnitsOutOfRange> fault = CheckUnitsRange(units)) {
      return Usage(err, "--length " + RoundTripText(units.beam_length) + " and --ei " +
                            RoundTripText(units.ei) +
                            " give units out of range: " + UnitsOutOfRangeReason(*fault, 1));
    }
  }
  if (png_width_given && png_target.empty()) return Usage(err, "--png-width goes with --png");
  // Mixed on one stream, the table would make the JSON unreadable for a program that parses it.
  if (summary && json_target == "-") {
    return Usage(err, "--summary and --json - would both write to the standard output");
  }
  // No output may take another's file: refused before anything is written.
  std::vector<NamedOutput> outputs;
  // A project writes the six files only for --case.
  if (!IsProjectFileName(setup) || case_name) {
    // The empty option marks a file of the run itself, which lets CollidingOutputs word its
    // message differently. The lock file is listed as well, since an export replacing it would
    // disturb the lock held on the folder.
    for (const OutputFileEntry& f : OutputFiles()) outputs.push_back({"", out_dir / f.name});
    outputs.push_back({"", out_dir / kLockFileName});
  }
  for (const auto& [option, target] :
       {std::pair{"--json", &json_target}, std::pair{"--pdf", &pdf_target},
        std::pair{"--svg", &svg_target}, std::pair{"--png", &png_target},
        std::pair{"--csv", &csv_target}}) {
    // With --json - the text goes to the standard output, so there is no file to compare and no
    // entry is added.
    if (!target->empty() && *target != "-") outputs.push_back({option, *target});
  }
  const std::string collision = CollidingOutputs(outputs);
  if (!collision.empty()) return Usage(err, collision);
  // Only a file written can meet another run's lock: a project that prints
  // and writes nothing has nothing to wait for.
  if (wait >= 0 && outputs.empty()) {
    return Usage(err,
                 "--wait goes with a file to write: --case NAME, or --json, --csv, --pdf, --svg or "
                 "--png FILE");
  }
  if (IsProjectFileName(setup)) {
    // Must come before RunProjectAnalysis, so that the limit is in force for any folder lock taken
    // in there.
    WaitForLocksSaying("girdo analyse", err, wait);
    ProjectRequest request;
    request.file = setup;
    // Passed on only when --out was typed, so that the request can tell a chosen folder from the
    // default ".".
    if (out_given) request.out_dir = out_dir;
    request.lang = lang;
    request.moment_sign = moment_sign;
    request.summary = summary;
    request.json_target = json_target;
    request.pdf_target = pdf_target;
    request.svg_target = svg_target;
    request.png_target = png_target;
    request.csv_target = csv_target;
    request.png_width = png_width;
    request.units = units;
    request.case_name = case_name;
    request.combination_name = combination_name;
    return RunProjectAnalysis(request, out, err);
  }
  // Reached only by a file that is not a project. When both options were given, the message names
  // --case.
  if (case_name || combination_name) {
    return Usage(err, std::string(case_name ? "--case" : "--combination") +
                          " goes with a project file (.girdo)");
  }

  Session s;
  s.UseLanguage(lang);
  s.MomentSign = moment_sign;
  std::string error;
  // The setup is read before the output folder is created, so a file that cannot be read leaves no
  // new folder behind. It ends with the same exit code as bad usage, but without the usage text.
  if (!ReadSetupFile(setup, s.model, error, lang)) {
    err << "girdo analyse: " << s.Msg(kMsgSetupNotReadCli) << error << "\n";
    return kExitUsage;
  }
  ComputeScaleMaxima(s.model);

  std::error_code ec;
  // A folder that already exists is not an error for create_directories, so repeated runs into the
  // same folder pass.
  fs::create_directories(out_dir, ec);
  if (ec || !fs::is_directory(out_dir)) {
    err << "girdo analyse: cannot create the output directory " << QuotedName(out_dir.string())
        << ": " << ec.message() << "\n";
    return kExitStageFailed;
  }
  s.OutputDir = out_dir;
  // Set to the output folder as well, not to the folder the setup file was read from.
  s.SetupDir = out_dir;

  // The folder's lock before anything is done there: a run that cannot have
  // it writes nothing.
  WaitForLocksSaying("girdo analyse", err, wait);
  // An optional lets the lock be taken inside the try block and still live until the function
  // returns. It is thus held through the analysis and also while the exports are written.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(out_dir);
  } catch (const RunTimeFailure& f) {
    err << "girdo analyse: " << f.what() << "\n";
    return kExitStageFailed;
  }

  ConsoleView view(err);
  const RunReport report = RunAnalysis(s, view);
  // Only a solved run goes on. The other outcomes return at once, before the summary, JSON and
  // exports.
  switch (report.outcome) {
    case RunOutcome::kNoSupport:
      return kExitNoSupport;
    case RunOutcome::kMechanism:
    case RunOutcome::kUnsolvable:
      return kExitStageFailed;
    case RunOutcome::kSolved:
      break;
  }
  // A failed stage outranks unreliable results: when both are set the code is 1, not 4. An output
  // that fails further down likewise replaces a 4 by 1.
  int exit_code = report.stage_failed   ? kExitStageFailed
                  : report.not_reliable ? kExitNotReliable
                                        : kExitAnalysed;
  const bool exports =
      !pdf_target.empty() || !svg_target.empty() || !png_target.empty() || !csv_target.empty();
  if (!summary && json_target.empty() && !exports) return exit_code;

  // Results that did not come through (a value failed) give none of these.
  // Results that fail their check of the equations are refined for them.
  const std::shared_ptr<const Solution> refined = RefineSolution(s.solution);
  // A null refined solution becomes an empty result here, so the single test below covers both a
  // missing solution and one that cannot be summarised.
  const std::optional<ResultSummary> result = refined ? SummariseResults(*refined) : std::nullopt;
  if (!result) {
    if (exports) err << "girdo analyse: no results, so nothing exported\n";
    // The code chosen after the run is returned unchanged; the absence of results does not alter
    // it here.
    return exit_code;
  }
  if (summary) {
    out << SummaryTable(*result, s.Lang, units) << std::flush;
    // A failure on the standard output only changes the exit code; JSON and exports that go to
    // files are still written.
    if (!out) {
      err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno) << "\n";
      exit_code = kExitStageFailed;
    }
  }
  if (!json_target.empty()) {
    const std::string text = ResultsJson(*refined, *result, units, s.Lang);
    if (json_target == "-") {
      out << text << std::flush;
      if (!out) {
        err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno)
            << "\n";
        exit_code = kExitStageFailed;
      }
    } else {
      // The exception is caught around this one file, so the exports below still get their turn.
      try {
        WriteExportFile(json_target, text);
      } catch (const RunTimeFailure& f) {
        err << "girdo analyse: JSON not written: " << f.what() << "\n";
        exit_code = kExitStageFailed;
      }
    }
  }
  if (exports) {
    PageHeading heading;
    heading.file = fs::absolute(setup, ec).lexically_normal().string();
    // If the absolute path cannot be worked out, the heading shows the name as it was typed.
    if (ec) heading.file = setup;
    heading.analysed = AnalysisTimeText(s.solution_time);
    heading.units = units;
    const Page page = ResultsPage(s.solution, s.View(), heading);
    const std::pair<const std::string*, const char*> files[] = {
        {&pdf_target, "PDF"}, {&svg_target, "SVG"}, {&png_target, "PNG"}, {&csv_target, "CSV"}};
    // The page is laid out once and drawn in up to three formats. The try block sits inside the
    // loop, so a PDF that fails does not keep the SVG, PNG or CSV from being written.
    for (const auto& [target, kind] : files) {
      if (target->empty()) continue;
      try {
        const std::string what = kind;
        const std::string bytes =
            what == "PDF"   ? PagePdf(page)
            : what == "SVG" ? PageSvg(page)
            : what == "PNG" ? PagePng(page, png_width)
                            : ResultsCsvWithReactions(*s.solution, *SummariseResults(*s.solution));
        WriteExportFile(*target, bytes);
      } catch (const RunTimeFailure& f) {
        err << "girdo analyse: " << kind << " not written: " << f.what() << "\n";
        exit_code = kExitStageFailed;
      }
    }
  }
  return exit_code;
}

}  // namespace girdo
