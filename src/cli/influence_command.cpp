// `girdo influence SETUP.gdo --node N --quantity Q [--csv FILE] [--svg FILE]
// [--lang en|ja] [--moment-sign 1|-1]`: reads the setup file, computes the
// influence line and prints its 33 node values, or writes them as CSV and the
// line as an SVG picture. Every file is replaced whole.
#include "cli/influence_command.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include "cli/analyse_command.h"
#include "cli/command_options.h"
#include "model/influence_line.h"
#include "model/session.h"
#include "platform/general_format.h"
#include "platform/message_line.h"
#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "platform/svg_canvas.h"
#include "present/influence_drawing.h"
#include "present/influence_texts.h"
#include "run/influence_messages.h"
#include "setup/setup_file.h"

namespace girdo {

// Turns the arguments of one command into one influence line and its outputs. RunInfluenceCommand
// registers options whose callbacks fill local variables, reads the arguments and checks them as a
// whole before it opens the setup file. The model read from that file goes to
// ComputeInfluenceLine, and the resulting line goes to Text, InfluenceCsv or Svg according to the
// targets given. Bad arguments and an unreadable setup file end with the usage status, ExitFor
// maps a failed computation to its status, and a file that cannot be written changes the status
// without stopping the output that follows.
const char* const kInfluenceUsage =
    "usage: girdo influence SETUP.gdo --node N --quantity QUANTITY [--csv FILE] [--svg FILE]\n"
    "                       [--lang en|ja] [--moment-sign 1|-1] [--wait SECONDS]\n"
    "\n"
    "The influence line of one quantity at node N (1 to 33): its value as a unit\n"
    "downward force S L^2/EIo = 1 stands at each node in turn. Only the supports,\n"
    "springs, hinges and rigidities of the setup count, not its loads. Without\n"
    "--csv or --svg the 33 values are printed as text.\n"
    "\n"
    "  --node N             the node whose quantity is wanted\n"
    "  --quantity QUANTITY  w (deflection w/L), theta (rotation), shear-left,\n"
    "                       shear-right (shear force just left or right of the\n"
    "                       node), moment (bending moment), reaction-force or\n"
    "                       reaction-moment (of a support at the node)\n"
    "  --csv FILE           the 33 values as CSV (node, x/L, value); - for stdout\n"
    "  --svg FILE           the line as an SVG picture, with its largest and\n"
    "                       smallest values labelled\n"
    "  --lang en|ja         language of the texts and messages (default en)\n"
    "  --moment-sign 1|-1   side on which positive moments are drawn (default 1)\n"
    "  --wait SECONDS       with --csv FILE or --svg FILE: wait at most this long for\n"
    "                       a folder that a run writes into (default: as long as\n"
    "                       it takes; 0: not at all)\n"
    "\n"
    "Each option may be given once. Exit status as for girdo analyse: 0 done; 1 not\n"
    "solvable (the beam can move without bending, or the system is singular), a\n"
    "rigidity not above 0, or a file could not be written; 2 bad usage, an\n"
    "unreadable setup file, or a quantity the node does not have (a reaction where\n"
    "there is no support, the shear left of node 1 or right of node 33); 3 the\n"
    "beam has no support.\n";

namespace {

// Returns the usage status after printing, so that a check can end the command with `return
// Usage(...)`.
int Usage(std::ostream& err, const std::string& problem) {
  err << "girdo influence: " << problem << "\n" << kInfluenceUsage;
  return kExitUsage;
}

// The larger magnitude of the two extremes, the yardstick for what counts as round-off: a maximum
// of 0.02 and a minimum of -0.05 give 0.05. A line that is zero throughout gives 1, so that the
// scale handed on is never 0.
double Scale(const InfluenceLine& line) {
  const double s = std::max(std::fabs(line.max.value), std::fabs(line.min.value));
  return s > 0 ? s : 1;
}

// The values as a table for people: a title, one line per node (node, x/L,
// value to ten digits) and the largest and smallest values with their places.
std::string Text(const InfluenceLine& line, std::int16_t lang) {
  const double scale = Scale(line);
  // Right-aligns by bytes. A text already as wide as its column is kept whole, so it shifts the
  // row instead of losing digits.
  auto pad = [](const std::string& t, std::size_t width) {
    return t.size() < width ? std::string(width - t.size(), ' ') + t : t;
  };
  std::string out = "# " + InfluenceTitle(lang, line.quantity, line.node) + "\n";
  out += "# " + InfluenceHint(lang) + "\n";
  out += "# node   x/L  " + std::string(InfluenceQuantityUnit(line.quantity)) + "\n";
  // Nodes count from 1 and lie one element length apart, so x/L is j - 1 and node 1 stands at 0.
  for (int j = 1; j <= kNodes; ++j) {
    double v = line.at_node(j);
    // Round-off left by the solution prints as a plain 0: with a scale of 0.05, magnitudes up to
    // 5e-14 are cleared.
    if (std::fabs(v) <= 1e-12 * scale) v = 0;
    out += pad(std::to_string(j), 6) + pad(std::to_string(j - 1), 6) + "  " +
           FormatGeneral(v + 0.0, 10) + "\n";
  }
  out += "# " + InfluencePeakText(lang, true, line.max, scale) + "\n";
  out += "# " + InfluencePeakText(lang, false, line.min, scale) + "\n";
  return out;
}

std::string Svg(const BeamModel& m, const InfluenceLine& line, std::int16_t lang,
                std::int16_t moment_sign) {
  SvgCanvas canvas;
  DrawInfluenceLine(canvas, m, line, lang, moment_sign);
  return SvgDocument(kInfluenceWidth, kInfluenceHeight, kWhite, canvas.Elements());
}

// The switch has no default label, so a compiler that warns about switches can point out a Kind
// added later; the return after it covers a value outside the list.
int ExitFor(InfluenceFailure::Kind kind) {
  using Kind = InfluenceFailure::Kind;
  switch (kind) {
    case Kind::kNoSupport:
      return kExitNoSupport;
    case Kind::kMechanism:
    case Kind::kUnsolvable:
    case Kind::kValue:
      return kExitStageFailed;
    // These four depend on the node and quantity asked for, so they count as bad usage although
    // they are found only by the computation.
    case Kind::kNodeOutOfRange:
    case Kind::kNoElementLeft:
    case Kind::kNoElementRight:
    case Kind::kNotSupported:
      return kExitUsage;
  }
  return kExitStageFailed;
}

}  // namespace

int RunInfluenceCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  // An empty string means that the option was not given. This holds because the callbacks below
  // refuse an empty file name.
  std::string setup, csv, svg;
  std::optional<int> node;
  std::optional<InfluenceQuantity> quantity;
  // 1 is English and 0 is Japanese.
  std::int16_t lang = 1;
  std::int16_t moment_sign = 1;
  // A negative wait means that --wait was not given; 0 is a real request not to wait.
  double wait = -1;
  CommandOptions options;
  // A callback returns the problem as text, and an empty string accepts the value.
  options.Value("--node", "--node takes a node number, 1 to 33", [&](const std::string& v) {
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character that does not fit, so the end must be checked too:
    // "12x" would otherwise pass as 12. A number too large for an int sets ec. The range 1 to 33
    // is not checked here; 40 is accepted and left to the computation.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
      return std::string("--node takes a node number, 1 to 33");
    }
    node = n;
    return std::string();
  });
  const std::string quantities =
      "--quantity takes w, theta, shear-left, shear-right, moment, reaction-force or "
      "reaction-moment";
  options.Value("--quantity", quantities, [&](const std::string& v) {
    quantity = InfluenceQuantityFromName(v);
    return quantity ? std::string() : quantities;
  });
  options.Value("--csv", "--csv needs a file name", [&](const std::string& v) {
    if (v.empty()) return std::string("--csv needs a file name");
    csv = v;
    return std::string();
  });
  options.Value("--svg", "--svg needs a file name", [&](const std::string& v) {
    // Unlike --csv, the picture cannot go to the standard output, so "-" is refused instead of
    // becoming a file of that name.
    if (v.empty() || v == "-") return std::string("--svg needs a file name");
    svg = v;
    return std::string();
  });
  AddSharedOptions(options, lang, moment_sign);
  AddWaitOption(options, wait);
  options.Words([&](const std::string& word) {
    if (!setup.empty()) return std::string("only one setup file at a time");
    setup = word;
    return std::string();
  });
  const CommandOptions::Outcome read = options.Read(args);
  // Help is answered before any problem is reported, so it needs no setup file, node or quantity.
  if (read.help) return WriteCommandHelp("influence", kInfluenceUsage, out, err);
  if (!read.problem.empty()) return Usage(err, read.problem);
  if (setup.empty()) return Usage(err, "no setup file given");
  if (!node) return Usage(err, "--node is needed");
  if (!quantity) return Usage(err, "--quantity is needed");
  std::vector<NamedOutput> outputs;
  // "-" is no file, so it takes no part in the collision check and does not justify --wait.
  if (!csv.empty() && csv != "-") outputs.push_back({"--csv", csv});
  if (!svg.empty()) outputs.push_back({"--svg", svg});
  const std::string collision = CollidingOutputs(outputs);
  if (!collision.empty()) return Usage(err, collision);
  // Only a file written can meet another run's lock.
  if (wait >= 0 && outputs.empty()) {
    return Usage(err, "--wait goes with a file to write: --csv or --svg FILE");
  }

  // Set before anything is written, since the wait applies to the folder locks met by the writes
  // below.
  WaitForLocksSaying("girdo influence", err, wait);
  Session s;
  // The language is set before the first use of s.Msg, so that a failure to read the setup file is
  // already told in it.
  s.UseLanguage(lang);
  std::string error;
  if (!ReadSetupFile(setup, s.model, error, lang)) {
    err << "girdo influence: " << s.Msg(kMsgSetupNotReadCli) << error << "\n";
    return kExitUsage;
  }

  const InfluenceResult r = ComputeInfluenceLine(s.model, UnitElementMatrices(), *quantity, *node);
  // The result holds either a line or a failure; the failure is dereferenced without a test
  // because it must be there when the line is not.
  if (!r.line) {
    err << "girdo influence: " << Trimmed(InfluenceFailureText(s.Msg, lang, *r.failure)) << "\n";
    return ExitFor(r.failure->kind);
  }
  const InfluenceLine& line = *r.line;

  int status = kExitAnalysed;
  // A failed write is reported and remembered in status, but does not end the command: with both
  // --csv and --svg, the picture is still tried after the CSV failed.
  auto write = [&](const std::string& path, const std::string& bytes) {
    try {
      WriteExportFile(path, bytes);
    } catch (const RunTimeFailure& f) {
      err << "girdo influence: " << f.what() << "\n";
      status = kExitStageFailed;
    }
  };
  if (csv == "-") {
    out << InfluenceCsv(line);
  } else if (!csv.empty()) {
    write(csv, InfluenceCsv(line));
  }
  if (!svg.empty()) write(svg, Svg(s.model, line, lang, moment_sign));
  if (csv.empty() && svg.empty()) out << Text(line, lang);
  // Buffered text may fail only when it is flushed, so the stream is tested after the flush and
  // not after each output.
  out.flush();
  if (!out) {
    err << "girdo influence: cannot write to the standard output: " << std::strerror(errno) << "\n";
    return kExitStageFailed;
  }
  return status;
}

}  // namespace girdo
