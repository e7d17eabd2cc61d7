// The options reader of the commands (see command_options.h).
#include "cli/command_options.h"

#include <algorithm>
#include <utility>

#include "platform/quoted_name.h"
namespace girdo {

void CommandOptions::Flag(const std::string& name, std::function<void()> set) {
  m_options.push_back({name, false, std::string(), nullptr, std::move(set)});
}

void CommandOptions::Value(const std::string& name, const std::string& missing, Take take) {
  m_options.push_back({name, true, missing, std::move(take), nullptr});
}

void CommandOptions::Words(Take take) { m_words = std::move(take); }

CommandOptions::Outcome CommandOptions::Read(const std::vector<std::string>& args) const {
  Outcome out;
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
    out.problem = it->take(args[++i]);
    if (!out.problem.empty()) return out;
  }
  return out;
}

void AddSharedOptions(CommandOptions& options, std::int16_t& lang, std::int16_t& moment_sign) {
  options.Value("--lang", "--lang takes en or ja", [&lang](const std::string& v) {
    if (v != "en" && v != "ja") return std::string("--lang takes en or ja");
    lang = v == "en" ? 1 : 0;
    return std::string();
  });
  options.Value("--moment-sign", "--moment-sign takes 1 or -1",
                [&moment_sign](const std::string& v) {
                  if (v != "1" && v != "-1" && v != "+1") {
                    return std::string("--moment-sign takes 1 or -1");
                  }
                  moment_sign = v == "-1" ? -1 : 1;
                  return std::string();
                });
}

}  // namespace girdo
