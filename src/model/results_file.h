// The results file Girdo.dat: the input in two sections commented out with "%",
// then two result rows per element. Headers follow the language; CR LF; columns
// placed with Tab(n).
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "model/element_results.h"
#include "model/run_failures.h"
#include "model/session.h"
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

// Sections 1 and 2 and the head of section 3.
void WriteResultsFileHeader(const Session& s, ResultsFileWriter& file);

// The two result rows of element e. Every real is rounded to single precision.
void WriteResultsFileElement(int e, const ElementWork& w, ResultsFileWriter& file);

}  // namespace girdo
