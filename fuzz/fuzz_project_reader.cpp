// Fuzzes the project file reader and the analysis of what it accepts.
// Properties: a rejected text has a message; an accepted project passes
// CheckProject, its written text reads back to a project that writes the same
// text, and its analysis ends (with results or a failure) without a fault.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/envelope.h"
#include "model/project.h"
#include "setup/project_file.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  girdo::ProjectProblem problem;
  const std::optional<girdo::Project> p = girdo::ReadProjectText(text, problem);
  if (!p) {
    if (problem.problem.empty()) Fail("rejected without a message");
    return 0;
  }
  if (girdo::CheckProject(*p)) Fail("accepted a project CheckProject refuses");
  const std::string written = girdo::ProjectText(*p);
  const std::optional<girdo::Project> again = girdo::ReadProjectText(written, problem);
  if (!again) Fail(("written text rejected: " + problem.Text()).c_str());
  if (girdo::ProjectText(*again) != written) Fail("second round trip changed the text");
  if (p->combinations.size() <= 4 && p->cases.size() <= 8) {
    const girdo::ProjectResults r = girdo::AnalyseProject(*p);
    if (!r.failure && r.combinations.size() != p->combinations.size()) Fail("envelopes missing");
  }
  return 0;
}
