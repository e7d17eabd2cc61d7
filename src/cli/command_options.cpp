// The options reader of the commands (see command_options.h).
#include "cli/command_options.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <utility>

#include "platform/number_text.h"
#include "platform/quoted_name.h"
#include "platform/safe_file.h"
namespace girdo {

// Reads a command's arguments against a table of registered options and holds the options and
// output checks that commands share. A command first registers its flags, values and words, then
// calls Read, which runs the callbacks in the order of the arguments and stops at the first
// problem. The callbacks write into the caller's variables, so an early stop can leave some of
// them already set.
void CommandOptions::Flag(const std::string& name, std::function<void()> set) {
  m_options.push_back({name, false, std::string(), nullptr, std::move(set)});
}

void CommandOptions::Value(const std::string& name, const std::string& missing, Take take) {
  m_options.push_back({name, true, missing, std::move(take), nullptr});
}

void CommandOptions::Words(Take take) { m_words = std::move(take); }

CommandOptions::Outcome CommandOptions::Read(const std::vector<std::string>& args) const {
  Outcome out;
  // Runs parallel to m_options, one mark per option. Keeping the marks here rather than in the
  // options lets Read be const and start afresh on each call.
  std::vector<bool> given(m_options.size(), false);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      out.help = true;
      return out;
    }
    const auto it = std::find_if(m_options.begin(), m_options.end(),
                                 [&a](const Option& o) { return o.name == a; });
    if (it == m_options.end()) {
      // A lone "-" and an empty argument both go on to the words callback.
      if (!a.empty() && a[0] == '-' && a != "-") {
        out.problem = "unknown option " + EscapedControls(a);
      } else {
        out.problem = m_words ? m_words(a) : "unexpected " + a;
      }
      if (!out.problem.empty()) return out;
      continue;
    }
    const auto k = static_cast<std::size_t>(it - m_options.begin());
    if (given[k]) {
      out.problem = a + " given twice";
      return out;
    }
    given[k] = true;
    if (!it->has_value) {
      it->set();
      continue;
    }
    if (i + 1 >= args.size()) {
      out.problem = it->missing;
      return out;
    }
    // The next argument is taken unseen, which is what lets `--moment-sign -1` work. It also means
    // that in `--json --help` the second word is a file name and no help is shown.
    out.problem = it->take(args[++i]);
    if (!out.problem.empty()) return out;
  }
  return out;
}

namespace {

// The file a name reaches: its folder resolved (links and "..", for folders
// that do not exist yet as far as they do) and its own last name kept, since
// an output replaces a link rather than following it.
std::filesystem::path Reached(const std::filesystem::path& p) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(p, ec);
  const fs::path name = absolute.filename();
  // A path such as "out/" or ".." has no last name of its own to keep, so it is resolved whole.
  if (name.empty() || name == "." || name == "..") return fs::weakly_canonical(absolute, ec);
  return fs::weakly_canonical(absolute.parent_path(), ec) / name;
}

}  // namespace

std::string CollidingOutputs(const std::vector<NamedOutput>& outputs) {
  std::vector<std::filesystem::path> reached;
  for (const NamedOutput& o : outputs) {
    // An empty path marks a target that is written into, and the loops below leave it out. The
    // run's own files are never marked, whatever they are.
    reached.push_back(!o.option.empty() && ClassifyExportTarget(o.path) == ExportTarget::kWriteInto
                          ? std::filesystem::path()
                          : Reached(o.path));
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].option.empty() || reached[i].empty()) continue;
    for (std::size_t j = 0; j < outputs.size(); ++j) {
      if (j == i || reached[j] != reached[i]) continue;
      const std::string name = QuotedName(outputs[i].path.string());
      if (outputs[j].option.empty()) {
        return outputs[i].option + " " + name + " is the run's " +
               QuotedName(outputs[j].path.filename().string());
      }
      // Reporting only when j is the earlier one puts the options in list order. If --json and
      // --pdf both name a, the pair is passed over at --json and reported at --pdf as "--json and
      // --pdf name the same file".
      if (j < i) {
        return outputs[j].option + " and " + outputs[i].option + " name the same file " + name;
      }
    }
  }
  return "";
}

void AddWaitOption(CommandOptions& options, double& seconds) {
  const std::string problem = "--wait takes a number of seconds, 0 or more";
  options.Value("--wait", problem, [&seconds, problem](const std::string& v) {
    const std::optional<double> number = StrictToDouble(v);
    // The caller's value changes only after this test, so a refused text leaves its default in
    // place.
    if (!number || !std::isfinite(*number) || *number < 0) return problem;
    seconds = *number;
    return std::string();
  });
}

void WaitForLocksSaying(const std::string& command, std::ostream& err, double seconds) {
  LockWaiting waiting;
  waiting.limit = seconds;
  // The callback outlives this call, so it owns a copy of the command name; err is held by
  // reference and must stay valid as long as locks may be waited for.
  waiting.waiting = [command, &err](const std::filesystem::path& folder) {
    err << command << ": waiting for another run writing into " << QuotedName(folder.string())
        << "\u2026\n"
        << std::flush;
  };
  SetLockWaiting(std::move(waiting));
}

void AddSharedOptions(CommandOptions& options, std::int16_t& lang, std::int16_t& moment_sign) {
  options.Value("--lang", "--lang takes en or ja", [&lang](const std::string& v) {
    if (v != "en" && v != "ja") return std::string("--lang takes en or ja");
    lang = v == "en" ? 1 : 0;
    return std::string();
  });
  options.Value("--moment-sign", "--moment-sign takes 1 or -1",
                [&moment_sign](const std::string& v) {
                  // The text is compared, not parsed: "+1" is accepted as 1, while "1.0" is
                  // refused.
                  if (v != "1" && v != "-1" && v != "+1") {
                    return std::string("--moment-sign takes 1 or -1");
                  }
                  moment_sign = v == "-1" ? -1 : 1;
                  return std::string();
                });
}

}  // namespace girdo
