// `girdo analyse`: the whole analysis run without a display.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace girdo {

// Exit codes of the command.
enum AnalyseExit : int {
  kExitAnalysed = 0,
  // A mechanism, the solver refused, a value failed or a file was not written.
  kExitStageFailed = 1,
  kExitUsage = 2,      // bad arguments or a setup file that cannot be read
  kExitNoSupport = 3,  // nothing held and no spring: nothing done
  // Everything written, but the results fail their check of the equations.
  kExitNotReliable = 4,
};

// Runs `girdo analyse` with the arguments after the word "analyse".
int RunAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What the commands share.

// `--help` of a command: its usage text on `out`; exit 0, or 1 with the reason
// on `err` when the standard output cannot be written.
int WriteCommandHelp(const char* command, const std::string& usage, std::ostream& out,
                     std::ostream& err);

// The usage text of `girdo analyse`, with the files a run writes.
std::string AnalyseUsage();

}  // namespace girdo
