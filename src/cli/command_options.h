// The options of a `girdo` command, read in one way for every command: the
// arguments in order, each option at most once ("--json given twice"), an
// option that is not the command's refused ("unknown option --colour"), the
// words that are not options (the setup file) handed to the command. A lone
// "-" is a word.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace girdo {

class CommandOptions {
 public:
  // Takes a value or a word; returns the problem for the usage message, or an
  // empty text when it was taken.
  using Take = std::function<std::string(const std::string&)>;

  // An option without a value.
  void Flag(const std::string& name, std::function<void()> set);
  // An option whose value is the next argument, whatever it is; `missing` is
  // the problem when there is none.
  void Value(const std::string& name, const std::string& missing, Take take);
  // The words that are not options, in order.
  void Words(Take take);

  struct Outcome {
    bool help = false;    // -h or --help came before any problem
    std::string problem;  // empty when every argument was taken
  };
  Outcome Read(const std::vector<std::string>& args) const;

 private:
  struct Option {
    std::string name;
    bool has_value = false;
    std::string missing;
    Take take;
    std::function<void()> set;
  };
  std::vector<Option> m_options;
  Take m_words;
};

// A file a command writes: the option that names it ("--csv"; empty for a
// file of the run), and its name.
struct NamedOutput {
  std::string option;
  std::filesystem::path path;
};

// The problem when two of a command's outputs are one file: an export named
// like one of the run's own files ("--csv names the run's Girdo.dat"), or two
// exports named alike ("--svg and --pdf name the same file x"). Names are
// compared as the files they reach (the folders resolved, so that o/x,
// ./o/x and a link to o are one file); targets that are written into rather
// than replaced (a device such as /dev/null, a FIFO) may be named more than
// once. Empty when every output has a file of its own.
std::string CollidingOutputs(const std::vector<NamedOutput>& outputs);

// `--lang en|ja` (lang 1 English, 0 Japanese) and `--moment-sign 1|-1`, as
// every command takes them.
void AddSharedOptions(CommandOptions& options, std::int16_t& lang, std::int16_t& moment_sign);

// `--wait SECONDS`: how long a command waits for a folder that another run is
// writing into (below 0, the default: without limit; 0: not at all).
void AddWaitOption(CommandOptions& options, double& seconds);

// From now on, a folder's lock that another process holds is waited for at
// most `seconds` (see AddWaitOption), and after half a second of waiting
// `err` hears "COMMAND: waiting for another run writing into FOLDER…".
void WaitForLocksSaying(const std::string& command, std::ostream& err, double seconds);

}  // namespace girdo
