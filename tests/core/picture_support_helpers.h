// Helpers of the picture tests: a session with its output directory, and small
// readers of picture file lines.
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/analysis_run.h"
#include "test_support.h"

namespace girdo::test {

class PictureTest : public ::testing::Test {
 public:
  PictureTest() {
    s.OutputDir = dir.path();
    s.UseLanguage(1);
  }
  void Hold(int node, bool deflection, bool rotation) {
    s.model.Bcond(2 * node - 1) = deflection;
    s.model.Bcond(2 * node) = rotation;
  }
  void Load(int from, int to, double q) {
    for (int e = from; e <= to; ++e) s.model.Dload(e) = q;
  }
  // Runs the analysis with the load scales recomputed, as after a setup load.
  RunReport Run() {
    ComputeScaleMaxima(s.model);
    return RunAnalysis(s, view);
  }
  std::vector<std::string> Lines(const char* name) const {
    return SplitCrLf(ReadBytes(dir / name));
  }

  TempDir dir;
  Session s;
  RecordingView view;
};

inline bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// The label lines of a picture file.
inline std::vector<std::string> LabelLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (StartsWith(l, "\\GirdO(")) out.push_back(l);
  }
  return out;
}

// The x texts of the label lines, in file order.
inline std::vector<std::string> LabelXs(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : LabelLines(lines)) out.push_back(l.substr(7, l.find(',') - 7));
  return out;
}

// Number of open file descriptors of this process.
inline int OpenFiles() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d) != nullptr) ++n;
    closedir(d);
  }
  return n;
}

}  // namespace girdo::test
