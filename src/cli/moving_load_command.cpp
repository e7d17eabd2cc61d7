// `girdo moving-load SETUP.gdo|PROJECT.girdo --axles P1,P2,... [--spacings
// d1,d2,...] [--lane q] [--direction forward|backward|both] [--json FILE|-]
// [--csv FILE|-] [--svg FILE] [--lang en|ja] [--moment-sign 1|-1]
// [--wait SECONDS]`: reads the beam, finds the vehicle's envelopes and prints
// them, or writes them as JSON, CSV and an SVG picture. Every file is replaced
// whole.
#include "cli/moving_load_command.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "cli/analyse_command.h"
#include "cli/command_options.h"
#include "model/session.h"
#include "model/version.h"
#include "platform/general_format.h"
#include "platform/message_line.h"
#include "platform/palette.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "platform/svg_canvas.h"
#include "present/moving_load_drawing.h"
#include "run/influence_messages.h"
#include "setup/project_file.h"
#include "setup/setup_file.h"

namespace girdo {

// Finds the envelopes of a vehicle described on the command line and delivers them as a table,
// JSON, CSV or a picture. RunMovingLoadCommand collects the options in a Vehicle and checks it
// before it reads the beam, so a bad vehicle is reported without opening the file.
// AnalyseMovingLoad then works on the beam's structure alone, and its envelope feeds Text,
// MovingLoadJsonValue, MovingLoadCsv and the drawing. MovingLoadJsonValue has no tie to the
// command line, so that a project's results can hold the same object. A failed file write changes
// the exit status but leaves the remaining outputs to be written.
const char* const kMovingLoadUsage =
    "usage: girdo moving-load SETUP.gdo|PROJECT.girdo --axles P1,P2,... [--spacings d1,d2,...]\n"
    "                         [--lane q] [--direction forward|backward|both]\n"
    "                         [--json FILE|-] [--csv FILE|-] [--svg FILE]\n"
    "                         [--lang en|ja] [--moment-sign 1|-1] [--wait SECONDS]\n"
    "\n"
    "The exact envelopes of a vehicle crossing the beam from wholly left of it to\n"
    "wholly right: at every node the largest and smallest deflection, shear force\n"
    "(just left and just right), bending moment and support reactions, each with\n"
    "where the vehicle stands (x/L of axle 1 and the direction) and the coincident\n"
    "value; and the largest and smallest moment anywhere. Only the supports,\n"
    "springs, hinges and rigidities of the file count, not its loads. Without\n"
    "--json, --csv or --svg a table is printed.\n"
    "\n"
    "  --axles P1,P2,...    the axle loads S L^2/EIo (downward positive), front first\n"
    "  --spacings d1,...    the spacings between neighbouring axles in element\n"
    "                       lengths, one fewer than the axles (none for one axle)\n"
    "  --lane q             a uniform lane load q L^3/EIo, placed for each value on\n"
    "                       the parts of its influence line where it does harm\n"
    "  --direction D        forward (axle 1 in front, travelling towards node 33),\n"
    "                       backward (the vehicle reversed) or both (default)\n"
    "  --json FILE          the envelopes as JSON; - for stdout\n"
    "  --csv FILE           the envelopes as CSV; - for stdout\n"
    "  --svg FILE           the shear and moment envelopes as an SVG picture\n"
    "  --lang en|ja         language of the texts and messages (default en)\n"
    "  --moment-sign 1|-1   side on which positive moments are drawn (default 1)\n"
    "  --wait SECONDS       with a FILE above: wait at most this long for a folder\n"
    "                       that a run writes into (default: as long as it takes;\n"
    "                       0: not at all)\n"
    "\n"
    "Each option may be given once. Exit status as for girdo influence: 0 done; 1\n"
    "not solvable (the beam can move without bending, or the system is singular),\n"
    "a rigidity not above 0, or a file could not be written (or its folder stayed\n"
    "locked by another run past --wait); 2 bad usage, an unreadable file, or a\n"
    "vehicle that cannot be (no axles, a spacing below 0, a spacing list that does\n"
    "not fit the axles, every load 0); 3 the beam has no support.\n";

namespace {

using json = nlohmann::ordered_json;

const char* const kCommand = "girdo moving-load: ";

// Prints the problem before the long usage text and hands back the status for the caller to
// return.
int Usage(std::ostream& err, const std::string& problem) {
  err << kCommand << problem << "\n" << kMovingLoadUsage;
  return kExitUsage;
}

// One number, the whole text.
std::optional<double> Number(const std::string& t) {
  double v = 0;
  // from_chars ignores the locale, so the decimal mark is a point everywhere; that leaves the
  // comma free to separate list items. It skips no leading blanks and takes no plus sign.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end must be reached, so that "2kN" is refused instead of read as 2.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

// "1.5,2,2" as numbers; the problem names the item that is not one.
std::string NumberList(const std::string& option, const std::string& text,
                       std::vector<double>& out) {
  // An empty text is an empty list and no problem here: it is a valid way to give the spacings of
  // a single axle. Whether an empty list makes sense is left to CheckVehicle.
  out.clear();
  if (text.empty()) return std::string();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // Takes the text up to the next comma, or the rest when there is none. In "1.5,2,2" the commas
    // are at 3 and 5, so the items start at 0, 4 and 6 and have lengths 3, 1 and the rest.
    std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    while (!item.empty() && item.back() == ' ') item.pop_back();
    // The blanks had to go first, since Number refuses them. An item that is empty, as after the
    // last comma of "1,2,", is refused too. On a refusal `out` keeps the items read so far, which
    // does no harm because the command then ends.
    const std::optional<double> v = Number(item);
    if (!v) {
      return option + " takes numbers separated by commas: '" + item + "' is not a number";
    }
    out.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return std::string();
}

// The same mapping as in the influence command. Keep the two in step, because the usage text
// promises the same exit statuses for both.
int ExitFor(InfluenceFailure::Kind kind) {
  using Kind = InfluenceFailure::Kind;
  switch (kind) {
    case Kind::kNoSupport:
      return kExitNoSupport;
    case Kind::kNodeOutOfRange:
    case Kind::kNoElementLeft:
    case Kind::kNoElementRight:
    case Kind::kNotSupported:
      return kExitUsage;
    case Kind::kMechanism:
    case Kind::kUnsolvable:
    case Kind::kValue:
      return kExitStageFailed;
  }
  return kExitStageFailed;
}

// A value without a vehicle place becomes a JSON null, so that the key is still there for a reader
// of the file.
json PlaceJson(const std::optional<VehiclePlace>& at) {
  if (!at) return nullptr;
  // A braced list whose entries are pairs with a string first becomes a JSON object, not an array;
  // the functions below rely on this as well.
  return {{"x", at->x}, {"direction", TravelDirectionName(at->direction)}};
}

// Maximum and minimum each keep their own place and coincident value, since the vehicle generally
// stands elsewhere for the two.
json PairJson(const MovingPair& p) {
  return {{"max", p.max.value},
          {"min", p.min.value},
          {"max_at", PlaceJson(p.max.at)},
          {"min_at", PlaceJson(p.min.at)},
          {"max_coincident", p.max.coincident},
          {"min_coincident", p.min.coincident}};
}

json PeakJson(const MovingPeak& p) {
  return {{"value", p.value}, {"x", p.x}, {"at", PlaceJson(p.at)}};
}

// The envelopes as a table for people: the moment and both shears at each
// node, then the moment's peaks.
std::string Text(const MovingLoadEnvelope& env, std::int16_t lang) {
  const auto pad = [](const std::string& t, std::size_t width) {
    return t.size() < width ? std::string(width - t.size(), ' ') + t : t;
  };
  // Moment and shear are different quantities and each is printed against its own scale; the
  // shears left and right of a node share one.
  const double ms = MovingBandScale(env, MovingBand::kMoment);
  const double ss = MovingBandScale(env, MovingBand::kShear);
  std::string out = "# " + MovingTitle(lang, env.vehicle) + "\n";
  out += "# node   x/L      M max      M min  S left max S left min S rght max S rght min\n";
  for (const MovingNode& n : env.nodes) {
    // A side of the node without a shear shows "-" in its column, which keeps the columns in line:
    // node 1 has no element on its left and the last node none on its right.
    const auto cell = [&](const std::optional<MovingPair>& p, bool max) {
      return pad(p ? MovingValueText(max ? p->max.value : p->min.value, ss) : "-", 11);
    };
    out += pad(std::to_string(n.node), 6) + pad(std::to_string(n.node - 1), 6) +
           pad(MovingValueText(n.moment.max.value, ms), 11) +
           pad(MovingValueText(n.moment.min.value, ms), 11) + cell(n.shear_left, true) +
           cell(n.shear_left, false) + cell(n.shear_right, true) + cell(n.shear_right, false) +
           "\n";
  }
  // The loop goes over the addresses of the envelope's own two peaks, and the label is chosen by
  // comparing addresses. Looping over copies would label both as the minimum.
  for (const MovingPeak* p : {&env.moment_max, &env.moment_min}) {
    // Adding 0.0 turns a negative zero into a plain one, so that the place never prints as "-0".
    out += std::string("# ") + (p == &env.moment_max ? "moment max " : "moment min ") +
           MovingValueText(p->value, ms) + " at x/L = " + FormatGeneral(p->x + 0.0, 6);
    // The vehicle's place is optional; a peak without one is printed with its value and x/L alone.
    if (p->at) {
      out += ", axle 1 at x/L = " + FormatGeneral(p->at->x + 0.0, 6) + " " +
             TravelDirectionName(p->at->direction);
    }
    out += "\n";
  }
  return out;
}

}  // namespace

// Built on ordered_json, which keeps keys in the order of insertion, so the order of the
// statements here is the order in the file.
json MovingLoadJsonValue(const MovingLoadEnvelope& env) {
  const Vehicle& v = env.vehicle;
  json vehicle = {{"axles", v.axles},
                  {"spacings", v.spacings},
                  {"lane", v.lane},
                  {"direction", TravelDirectionName(v.direction)}};
  // The name must come first, and an ordered object can only append, so a new object starts with
  // the name and takes over the other keys. The vehicle made from the command line gets no name
  // and so no "name" key.
  if (!v.name.empty()) {
    json named = {{"name", v.name}};
    named.update(vehicle);
    vehicle = named;
  }
  json nodes = json::array();
  for (const MovingNode& n : env.nodes) {
    // x is in element lengths from node 1, so node 33 has x = 32.
    json j = {{"node", n.node}, {"x", n.node - 1}};
    j["w"] = PairJson(n.w);
    // Two conventions for a missing quantity: a shear without an element on its side stays as a
    // key with null, while a reaction that the node does not have is left out altogether. Readers
    // of the JSON depend on the difference.
    j["shear_left"] = n.shear_left ? PairJson(*n.shear_left) : json(nullptr);
    j["shear_right"] = n.shear_right ? PairJson(*n.shear_right) : json(nullptr);
    j["moment"] = PairJson(n.moment);
    if (n.reaction_force) j["reaction_force"] = PairJson(*n.reaction_force);
    if (n.reaction_moment) j["reaction_moment"] = PairJson(*n.reaction_moment);
    nodes.push_back(j);
  }
  json out = {{"vehicle", vehicle}, {"envelope", nodes}};
  // The outer braces hold a single pair, so peaks is an object with the one key "moment".
  out["peaks"] = {
      {"moment", {{"max", PeakJson(env.moment_max)}, {"min", PeakJson(env.moment_min)}}}};
  return out;
}

int RunMovingLoadCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
  std::string file, json_path, csv, svg;
  Vehicle vehicle;
  // Kept apart from the list itself, because an empty --axles value leaves the list empty as well.
  // That case goes on to CheckVehicle instead of being reported as a missing option.
  bool axles_given = false;
  std::int16_t lang = 1;
  std::int16_t moment_sign = 1;
  // Negative stands for no --wait, since 0 is a value that can be given.
  double wait = -1;
  CommandOptions options;
  options.Value("--axles", "--axles takes the axle loads, as 1.5,2,2", [&](const std::string& v) {
    axles_given = true;
    return NumberList("--axles", v, vehicle.axles);
  });
  options.Value("--spacings", "--spacings takes the spacings, as 3,1.2", [&](const std::string& v) {
    return NumberList("--spacings", v, vehicle.spacings);
  });
  options.Value("--lane", "--lane takes a number", [&](const std::string& v) {
    const std::optional<double> q = Number(v);
    if (!q) return "--lane takes a number: '" + v + "' is not a number";
    vehicle.lane = *q;
    return std::string();
  });
  const std::string directions = "--direction takes forward, backward or both";
  options.Value("--direction", directions, [&](const std::string& v) {
    const std::optional<TravelDirection> d = TravelDirectionFromName(v);
    if (!d) return directions;
    vehicle.direction = *d;
    return std::string();
  });
  // Makes the callback for an option that names an output; `dash` tells whether "-" is allowed.
  // The inner lambda outlives this call, but `into` is bound to a variable of
  // RunMovingLoadCommand, which lives until after options.Read.
  const auto path = [](std::string& into, const char* option, bool dash) {
    return [&into, option, dash](const std::string& v) {
      if (v.empty() || (!dash && v == "-")) return std::string(option) + " needs a file name";
      into = v;
      return std::string();
    };
  };
  options.Value("--json", "--json needs a file name or -", path(json_path, "--json", true));
  options.Value("--csv", "--csv needs a file name or -", path(csv, "--csv", true));
  options.Value("--svg", "--svg needs a file name", path(svg, "--svg", false));
  AddSharedOptions(options, lang, moment_sign);
  AddWaitOption(options, wait);
  // The first word is the file to read and a second one is refused, not silently preferred.
  options.Words([&](const std::string& word) {
    if (!file.empty()) return std::string("only one setup or project file at a time");
    file = word;
    return std::string();
  });
  const CommandOptions::Outcome read = options.Read(args);
  if (read.help) return WriteCommandHelp("moving-load", kMovingLoadUsage, out, err);
  if (!read.problem.empty()) return Usage(err, read.problem);
  if (file.empty()) return Usage(err, "no setup or project file given");
  if (!axles_given) return Usage(err, "--axles is needed");
  // Both texts on one stream would run together and be readable as neither JSON nor CSV.
  if (json_path == "-" && csv == "-") return Usage(err, "only one of --json and --csv can be -");
  // Only a file written can meet another run's lock.
  const bool files =
      (!json_path.empty() && json_path != "-") || (!csv.empty() && csv != "-") || !svg.empty();
  if (wait >= 0 && !files) {
    return Usage(err, "--wait goes with a file to write: --json, --csv or --svg FILE");
  }
  WaitForLocksSaying("girdo moving-load", err, wait);
  // The key is the option's name without its dashes. The index counts from 0 and is negative when
  // the problem belongs to no single item, so an index of 2 for the spacings reads "--spacings
  // (item 3)".
  if (const std::optional<VehicleProblem> p = CheckVehicle(vehicle)) {
    std::string where = "--" + p->key;
    if (p->index >= 0) where += " (item " + std::to_string(p->index + 1) + ")";
    err << kCommand << where << ": " << p->Text(lang) << "\n";
    return kExitUsage;
  }

  Session s;
  s.UseLanguage(lang);
  BeamModel structure;
  // The name alone decides how the file is read; anything not named as a project is taken for a
  // setup file.
  if (IsProjectFileName(file)) {
    ProjectProblem problem;
    const std::optional<Project> p = ReadProjectFile(file, problem);
    if (!p) {
      err << kCommand << file << ": " << problem.Text() << "\n";
      return kExitUsage;
    }
    // Only the structure is taken from the project, so its load cases and combinations have no
    // part in the envelopes.
    structure = p->structure;
  } else {
    std::string error;
    if (!ReadSetupFile(file, structure, error, lang)) {
      err << kCommand << s.Msg(kMsgSetupNotReadCli) << error << "\n";
      return kExitUsage;
    }
  }

  const MovingLoadResult r = AnalyseMovingLoad(structure, vehicle);
  // Without an envelope there must be a failure, which is dereferenced untested.
  if (!r.envelope) {
    err << kCommand << Trimmed(InfluenceFailureText(s.Msg, lang, *r.failure)) << "\n";
    return ExitFor(r.failure->kind);
  }
  const MovingLoadEnvelope& env = *r.envelope;

  int status = kExitAnalysed;
  // Used for files and for "-" alike. Text for the standard output is not tested here but once at
  // the end, after the flush.
  const auto write = [&](const std::string& where, const std::string& bytes) {
    if (where == "-") {
      out << bytes;
      return;
    }
    try {
      ReplaceFile(where, bytes);
    } catch (const RunTimeFailure& f) {
      err << kCommand << f.what() << "\n";
      status = kExitStageFailed;
    }
  };
  if (!json_path.empty()) {
    json root;
    root["program"] = "girdo";
    root["version"] = kVersion;
    // update appends the envelope's keys behind program and version, so these two stay at the top
    // of the file.
    root.update(MovingLoadJsonValue(env));
    // The replace handler puts a substitute character for bytes that are not valid UTF-8, where
    // the default handler would throw. The third argument leaves other non-ASCII text unescaped.
    write(json_path, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  }
  if (!csv.empty()) write(csv, MovingLoadCsv(env));
  if (!svg.empty()) {
    SvgCanvas canvas;
    DrawMovingLoad(canvas, structure, env, lang, moment_sign);
    write(svg, SvgDocument(kMovingWidth, kMovingHeight, kWhite, canvas.Elements()));
  }
  // The table is the fallback for a command that names no output at all; a single --svg FILE is
  // enough to suppress it.
  if (json_path.empty() && csv.empty() && svg.empty()) out << Text(env, lang);
  // Flushing first brings out a full disk or a closed pipe, which the buffered writes above may
  // not have shown yet.
  out.flush();
  if (!out) {
    err << kCommand << "cannot write to the standard output: " << std::strerror(errno) << "\n";
    return kExitStageFailed;
  }
  return status;
}

}  // namespace girdo
