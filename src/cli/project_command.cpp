// `girdo analyse PROJECT.girdo` and `girdo convert` (see project_command.h).
#include "cli/project_command.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>

#include "cli/analyse_command.h"
#include "cli/command_options.h"
#include "cli/console_view.h"
#include "cli/project_json.h"
#include "model/envelope.h"
#include "model/messages.h"
#include "model/result_summary.h"
#include "model/session.h"
#include "platform/cairo_canvas.h"
#include "platform/message_line.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/envelope_csv.h"
#include "present/results_csv.h"
#include "present/summary_text.h"
#include "run/analysis_run.h"
#include "run/envelope_page.h"
#include "run/results_page.h"
#include "run/run_messages.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"

namespace girdo {

// Analyses a project file and writes what was asked for, and converts a setup file into a project.
// RunProjectAnalysis checks the request against the project, solves all of it once, and then
// serves the outputs from that one result; a case chosen by name is also run as a setup file would
// be, for its classic files. Failures before the solution end the call at once, while later ones
// are kept in an exit code so that the remaining outputs are still tried. RunConvertCommand shares
// none of that state: it reads one model, wraps it as a project and writes it.
const char* const kConvertUsage =
    "usage: girdo convert SETUP.gdo PROJECT.girdo [--force] [--lang en|ja]\n"
    "\n"
    "Writes the beam of a setup file as a project file with one permanent load\n"
    "case, \"loads\", and no combination. An existing PROJECT.girdo is replaced\n"
    "only with --force.\n"
    "\n"
    "Exit status: 0 written; 1 the file could not be written; 2 bad usage, a setup\n"
    "file that cannot be read or that a project cannot hold (a rigidity or spring\n"
    "constant not above 0), or PROJECT.girdo exists.\n";

namespace {

// The names of a list, "G, Q, S".
template <typename T>
std::string Names(const std::vector<T>& items) {
  std::string out;
  // The comma goes before each name but the first, which is recognised by the text still being
  // empty; an empty list comes out as "none".
  for (const T& i : items) out += (out.empty() ? "" : ", ") + i.name;
  return out.empty() ? std::string("none") : out;
}

// Writes `text` to the standard output or to a file; false (with the reason
// on `err`) when it could not.
bool Deliver(const std::string& target, const std::string& text, const char* what,
             std::ostream& out, std::ostream& err) {
  // The flush forces buffered text out before the stream is tested, so that a full disk or closed
  // pipe is reported here and not lost.
  if (target == "-") {
    out << text << std::flush;
    if (out) return true;
    err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno) << "\n";
    return false;
  }
  try {
    WriteExportFile(target, text);
    return true;
  } catch (const RunTimeFailure& f) {
    err << "girdo analyse: " << what << " not written: " << f.what() << "\n";
    return false;
  }
}

// The peaks of every combination as an aligned table.
std::string EnvelopeSummary(const ProjectResults& r, std::int16_t lang) {
  // Language 0 is Japanese; the other value in use, 1, is English.
  const bool ja = lang == 0;
  std::string out;
  // Right-aligns in the given width. A text that fills or exceeds it gets a blank behind it, so
  // that two neighbouring numbers never run together.
  const auto cell = [](std::string text, std::size_t width) {
    return text.size() >= width ? text + " " : std::string(width - text.size(), ' ') + text;
  };
  for (const CombinationEnvelope& e : r.combinations) {
    out += (ja ? "組合せ " : "Combination ") + e.name + (ja ? "（載荷パターン " : " (patterns ") +
           PatternsName(e.patterns) + (ja ? "）\n" : ")\n");
    // The 12 blanks cover the row label below: an indent of 2 and a name column of 10.
    out += std::string(12, ' ') + cell("max", 14) + cell("x/L", 10) + cell("min", 14) +
           cell("x/L", 10) + "\n";
    const std::pair<const char*, const PeakPair*> rows[] = {
        {"w/L", &e.deflection}, {"S L^2/EIo", &e.shear}, {"M L/EIo", &e.moment}};
    for (const auto& [name, p] : rows) {
      // The round-off limit of a row is 1e-9 of its larger peak: peaks of 2 and -0.5 give 2e-9. It
      // is applied to the values, not to their places.
      const double zero = 1e-9 * std::max(std::fabs(p->max.value), std::fabs(p->min.value));
      // A row name may have at most 10 characters, as the subtraction is unsigned and a longer one
      // would wrap round to a huge count; "S L^2/EIo" has 9.
      out += "  " + std::string(name) + std::string(10 - std::string(name).size(), ' ') +
             cell(ReadableNumber(p->max.value, zero), 14) + cell(ReadableNumber(p->max.x), 10) +
             cell(ReadableNumber(p->min.value, zero), 14) + cell(ReadableNumber(p->min.x), 10) +
             "\n";
    }
  }
  if (r.combinations.empty()) {
    out += ja ? "組合せはありません。\n" : "The project has no combinations.\n";
  }
  return out;
}

// For a request that cannot be met as asked; returns the usage status for the caller to pass on.
int Refuse(std::ostream& err, const std::string& text) {
  err << "girdo analyse: " << text << "\n";
  return kExitUsage;
}

}  // namespace

// The order matters: names and option pairs are checked before the analysis, the analysis before
// the folder is created, and the classic files come before the exports.
int RunProjectAnalysis(const ProjectRequest& q, std::ostream& out, std::ostream& err) {
  Session s;
  s.UseLanguage(q.lang);
  s.MomentSign = q.moment_sign;

  ProjectProblem problem;
  const std::optional<Project> read = ReadProjectFile(q.file, problem);
  if (!read) return Refuse(err, q.file + ": " + problem.Text());
  const Project& p = *read;

  std::optional<std::size_t> case_index, combination_index;
  if (q.case_name) {
    case_index = FindCase(p, *q.case_name);
    if (!case_index) {
      return Refuse(err, q.file + " has no case called " + *q.case_name +
                             " (its cases: " + Names(p.cases) + ")");
    }
    // Refused before anything is computed or written, because the classic run goes through a
    // setup-file model that has no room for a settlement.
    if (!p.cases[*case_index].settlements.empty()) {
      return Refuse(err, "the case " + *q.case_name +
                             " has a settlement, which a setup file cannot hold, so it has no "
                             "classic files; its results are in --json under cases." +
                             *q.case_name);
    }
  }
  if (q.combination_name) {
    combination_index = FindCombination(p, *q.combination_name);
    if (!combination_index) {
      return Refuse(err, q.file + " has no combination called " + *q.combination_name +
                             " (its combinations: " + Names(p.combinations) + ")");
    }
  }
  if (q.out_dir && !case_index) {
    return Refuse(err, "--out goes with --case: a project's classic files are those of one case");
  }
  // Units from the command line win over the project's own; without either, the unset ones are
  // passed on.
  Units units = q.units;
  if (!units.set && p.units) units = *p.units;

  auto results = std::make_shared<ProjectResults>(AnalyseProject(p));
  // Must be tested before the cases and combinations are used. Which detail of the failure may be
  // read depends on its kind: the problem for kInvalid, the mechanism for kMechanism, the value
  // for kValue.
  if (results->failure) {
    const ProjectFailure& f = *results->failure;
    switch (f.kind) {
      case ProjectFailure::Kind::kInvalid:
        return Refuse(err, q.file + ": " + f.problem->Text());
      case ProjectFailure::Kind::kNoSupport:
        // A temporary view is enough here: SetMessage trims the blanks that the message texts
        // start with and writes to err at once.
        ConsoleView(err).SetMessage(s.Msg(kMsgNoSupport));
        return kExitNoSupport;
      case ProjectFailure::Kind::kMechanism:
        ConsoleView(err).SetMessage(MechanismMessage(s.Msg, s.Lang, *f.mechanism));
        return kExitStageFailed;
      case ProjectFailure::Kind::kUnsolvable:
        ConsoleView(err).SetMessage(s.Msg(kMsgAnalysisFailed));
        return kExitStageFailed;
      case ProjectFailure::Kind::kValue: {
        const bool ja = s.Lang == 0;
        // An empty combination name means that the failure arose in a single load case, so that is
        // the one named.
        const std::string where = f.combination_name.empty()
                                      ? (ja ? "荷重ケース " : "load case ") + f.case_name
                                      : (ja ? "組合せ " : "combination ") + f.combination_name;
        ConsoleView(err).SetMessage(ValueFailureText(s.Msg, s.Lang, f.value) + " (" + where + ")");
        return kExitStageFailed;
      }
    }
  }

  // Cases whose results fail their check of the equations: said on the
  // standard error as a setup file's run says it (the case asked for with
  // --case says it in its own run), and exit 4 once everything is written.
  // The combinations are formed from those results and are no better.
  bool reliable = true;
  for (std::size_t i = 0; i < results->cases.size() && i < p.cases.size(); ++i) {
    const Solution& solution = *results->cases[i];
    // A solution that is not complete is passed over and does not count as unreliable.
    if (!solution.Complete() || solution.Check().Reliable()) continue;
    reliable = false;
    // Comes after reliable is cleared, so the case asked for still affects the exit status
    // although its message is left to its own run. An empty case_index equals no i, so without
    // --case nothing is skipped.
    if (case_index == i) continue;
    err << "girdo analyse: " << (s.Lang == 0 ? "荷重ケース " : "load case ") << p.cases[i].name
        << ": "
        << Trimmed(
               NotReliableText(s.Msg, s.Lang, solution.Check(), FindLikelyCause(CaseModel(p, i))))
        << "\n";
  }
  // Unreliable results change the status only when all else went well: a failed write keeps its
  // own code. The flag is captured by reference, but its value is settled before the first call.
  const auto finished = [&reliable](int code) {
    return code == kExitAnalysed && !reliable ? kExitNotReliable : code;
  };

  int exit_code = kExitAnalysed;
  // The classic six files of one case: the same run as for a setup file,
  // under the folder's lock from before the first file to after the last
  // export. A run that cannot have the lock writes nothing.
  std::optional<FolderLock> lock;
  if (case_index) {
    namespace fs = std::filesystem;
    // --case without --out writes into the current folder.
    const fs::path dir = q.out_dir ? *q.out_dir : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The return value of create_directories is no use here, since it is also false for a folder
    // that already exists. The error code and the test for a directory decide instead.
    if (ec || !fs::is_directory(dir)) {
      err << "girdo analyse: cannot create the output directory " << dir.string() << ": "
          << ec.message() << "\n";
      return kExitStageFailed;
    }
    try {
      // The lock lives in a variable of the whole function, not of this block, so it is still held
      // while the exports below are written.
      lock.emplace(dir);
    } catch (const RunTimeFailure& f) {
      err << "girdo analyse: " << f.what() << "\n";
      return kExitStageFailed;
    }
    s.model = CaseModel(p, *case_index);
    s.OutputDir = dir;
    s.SetupDir = dir;
    ConsoleView view(err);
    const RunReport report = RunAnalysis(s, view);
    // A failed run sets the code but does not return: the JSON and the exports below come from the
    // results computed above, not from this run.
    if (report.outcome != RunOutcome::kSolved || report.stage_failed || report.lock_busy) {
      exit_code = kExitStageFailed;
    }
  }

  const bool exports = !q.pdf_target.empty() || !q.svg_target.empty() || !q.png_target.empty() ||
                       !q.csv_target.empty();
  // The table is also the default when nothing else was asked for. With --json, an export or
  // --case it appears only on --summary.
  const bool summary = q.summary || (!exports && q.json_target.empty() && !case_index);
  if (summary) {
    out << EnvelopeSummary(*results, s.Lang) << std::flush;
    if (!out) {
      err << "girdo analyse: cannot write to the standard output: " << std::strerror(errno) << "\n";
      exit_code = kExitStageFailed;
    }
  }
  // Deliver has already given the reason on err, so only the status is left to set.
  if (!q.json_target.empty() &&
      !Deliver(q.json_target, ProjectResultsJson(p, *results, units), "JSON", out, err)) {
    exit_code = kExitStageFailed;
  }
  if (!exports) return finished(exit_code);

  // What the exports show: the case asked for; else the combination asked
  // for; else every combination in the CSV and the first on the page; a
  // project without combinations shows its first case.
  std::optional<std::size_t> shown_case = case_index;
  if (!shown_case && !combination_index && p.combinations.empty()) shown_case = 0;
  // From here on this pointer decides between the two kinds of output: set, a case is shown; null,
  // the combinations are.
  std::shared_ptr<const Solution> case_solution =
      shown_case ? results->cases[*shown_case] : nullptr;
  // Used only when no case is shown; without --combination the page shows the first one.
  const std::size_t page_combination = combination_index.value_or(0);
  const ViewSettings view{s.Lang, s.MomentSign};
  // Built when the first page format needs it and then reused, so that PDF, SVG and PNG of one
  // command show the same page with the same time on it. A CSV alone never builds it.
  std::optional<Page> page;
  const std::pair<const std::string*, const char*> files[] = {{&q.pdf_target, "PDF"},
                                                              {&q.svg_target, "SVG"},
                                                              {&q.png_target, "PNG"},
                                                              {&q.csv_target, "CSV"}};
  for (const auto& [target, kind] : files) {
    if (target->empty()) continue;
    // A std::string, because comparing the const char* with a literal would compare addresses and
    // not the text.
    const std::string what = kind;
    // The try stands inside the loop, so a target that fails is reported by its kind and the next
    // one is still written.
    try {
      std::string bytes;
      if (what == "CSV") {
        if (case_solution) {
          bytes = ResultsCsvWithReactions(*case_solution, *SummariseResults(*case_solution));
        } else {
          std::vector<const CombinationEnvelope*> shown;
          for (std::size_t i = 0; i < results->combinations.size(); ++i) {
            // Without --combination each one is taken; with it, just the one whose index matches.
            if (!combination_index || *combination_index == i) {
              shown.push_back(&results->combinations[i]);
            }
          }
          bytes = EnvelopeCsv(shown);
        }
      } else {
        if (!page && case_solution) {
          // A case's page is titled by the project (its name, else the
          // file's) and the case.
          PageHeading heading;
          std::error_code ec;
          const std::filesystem::path file = std::filesystem::path(q.file);
          heading.file = std::filesystem::absolute(file, ec).lexically_normal().string();
          // When the absolute path cannot be formed, the name is shown as it was typed.
          if (ec) heading.file = q.file;
          // A project without a name is titled by its file name less the extension: bridge.girdo
          // gives "bridge".
          heading.name = (p.name.empty() ? file.stem().string() : p.name) +
                         (s.Lang == 0 ? "，荷重ケース " : ", load case ") +
                         p.cases[*shown_case].name;
          heading.analysed = AnalysisTimeText(AnalysisClock());
          heading.units = units;
          page = ResultsPage(case_solution, view, heading);
        } else if (!page) {
          page = EnvelopePage(p, results, page_combination, view);
        }
        bytes = what == "PDF"   ? PagePdf(*page)
                : what == "SVG" ? PageSvg(*page)
                                : PagePng(*page, q.png_width);
      }
      WriteExportFile(*target, bytes);
    } catch (const RunTimeFailure& f) {
      err << "girdo analyse: " << kind << " not written: " << f.what() << "\n";
      exit_code = kExitStageFailed;
    }
  }
  return finished(exit_code);
}

// Checks run from cheap to costly: the arguments, the target's name, whether it exists, and only
// then the setup file. Nothing is written until the whole project is formed.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  bool force = false;
  std::int16_t lang = 1;
  CommandOptions options;
  options.Flag("--force", [&] { force = true; });
  options.Value("--lang", "--lang takes en or ja", [&lang](const std::string& v) {
    if (v != "en" && v != "ja") return std::string("--lang takes en or ja");
    lang = v == "en" ? 1 : 0;
    return std::string();
  });
  options.Words([&](const std::string& word) {
    // Refuses a third word as it is read; too few words can only be seen after all are read, in
    // the check further down.
    if (files.size() == 2) return std::string("convert takes one setup file and one project file");
    files.push_back(word);
    return std::string();
  });
  const CommandOptions::Outcome read = options.Read(args);
  if (read.help) return WriteCommandHelp("convert", kConvertUsage, out, err);
  const auto usage = [&](const std::string& problem) {
    err << "girdo convert: " << problem << "\n" << kConvertUsage;
    // The cast gives the lambda the return type int, the same as this function's.
    return static_cast<int>(kExitUsage);
  };
  if (!read.problem.empty()) return usage(read.problem);
  if (files.size() != 2) return usage("convert takes one setup file and one project file");
  const std::string& setup = files[0];
  const std::filesystem::path target = files[1];
  if (!IsProjectFileName(target)) {
    return usage("the project file's name must end in .girdo: " + target.string());
  }
  std::error_code ec;
  // symlink_status looks at the name itself and does not follow a link, so a link that points
  // nowhere counts as existing and is not replaced without --force. A status that cannot be
  // determined is also not not_found, and so leads to a refusal as well.
  if (!force &&
      std::filesystem::symlink_status(target, ec).type() != std::filesystem::file_type::not_found) {
    err << "girdo convert: " << target.string() << " exists: give --force to replace it\n";
    return kExitUsage;
  }

  Session s;
  s.UseLanguage(lang);
  BeamModel m;
  std::string error;
  if (!ReadSetupFile(setup, m, error, lang)) {
    err << "girdo convert: " << s.Msg(kMsgSetupNotReadCli) << error << "\n";
    return kExitUsage;
  }
  Project p = ProjectFromModel(m, kConvertedCaseName);
  // The project is named after the setup file without folder and extension: beams/deck.gdo gives
  // "deck".
  p.name = std::filesystem::path(setup).stem().string();
  try {
    // Two ways to fail, with different statuses: a returned problem means that the beam does not
    // fit a project, which is the input's fault and ends as usage; an exception means that the
    // file could not be written.
    if (std::optional<ProjectProblem> problem = WriteProjectFile(p, target)) {
      err << "girdo convert: " << setup << " cannot be a project: " << problem->Text() << "\n";
      return kExitUsage;
    }
  } catch (const RunTimeFailure& f) {
    err << "girdo convert: not written: " << f.what() << "\n";
    return kExitStageFailed;
  }
  return kExitAnalysed;
}

}  // namespace girdo
