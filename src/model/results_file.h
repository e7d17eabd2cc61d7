// The results file Girdo.dat: the input in two sections commented out with "%",
// then two result rows per element. Headers follow the language; CR LF; columns
// placed with Tab(n). Also the results window's text, the same rows for the
// screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/run_failures.h"
#include "model/solution.h"
#include "platform/text_file.h"

namespace girdo {

// Girdo.dat as the element pass writes it. A file that cannot be created or
// written does not stop the pass (the results are still wanted on screen): the
// failure is kept in `failures` with the file's name and the writer's own
// words, the file keeps what was written before, and the rest is dropped.
class ResultsFileWriter {
 public:
  explicit ResultsFileWriter(std::vector<FileFailure>& failures) : m_failures(failures) {}

  void Open(const std::filesystem::path& path);
  ResultsFileWriter& Text(std::string_view utf8);
  ResultsFileWriter& Number(float v);
  ResultsFileWriter& Integer(int v);
  ResultsFileWriter& Tab(int column);
  ResultsFileWriter& EndLine();
  void Close();
  // Closes as far as it got (the pass failed).
  void Abandon() noexcept { m_file.Abandon(); }

 private:
  template <typename Step>
  void Do(Step step);

  std::vector<FileFailure>& m_failures;
  TextFileWriter m_file;
  std::filesystem::path m_path;
  bool m_failed = false;
};

// Sections 1 and 2 and the head of section 3, in the language `lang` (0
// Japanese, else English). Raises RunTimeFailure on an input value that does
// not fit single precision.
void WriteResultsFileHeader(const BeamModel& m, std::int16_t lang, ResultsFileWriter& file);

// The two result rows of element e. Every real is rounded to single precision
// (RunTimeFailure for one that does not fit).
void WriteResultsFileElement(int e, const ElementWork& w, ResultsFileWriter& file);

struct ResultsFileReport {
  // The file holds every element's rows: the solution is complete and the
  // input values fit the file.
  bool ok = false;
  // When not: the technical account of the value that stopped it.
  std::string failure;
};

// Girdo.dat of a solution at `path`. Where the solution's element pass
// stopped, the file stops too, as far as its rows got, and `failures.value`
// (unless already set) says which value; an input value that does not fit the
// header stops it before any row. A file that cannot be written is only
// recorded in `failures.files`.
ResultsFileReport WriteResultsFile(const Solution& s, std::int16_t lang,
                                   const std::filesystem::path& path, RunFailures& failures);

// The results window's text: two lines per element (node, w/L, S L²/EIo,
// M L/EIo, τmax/τY / 4, σmax/σY / 2), each ended by CR LF. Precondition: the
// solution is complete.
std::string ResultsWindowText(const Solution& s);

}  // namespace girdo
