// Speed of the numerical core: the solve alone, a whole headless analysis with
// its files, and for scale a plain textbook Gaussian elimination of the same
// 66 x 66 system. Run: build/bin/bench_core
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <utility>

#include "model/analysis_run.h"
#include "model/solver.h"
#include "editing/model_sketch.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

// A typical supported beam: two spans, a hinge, a spring, mixed loads.
Session TypicalBeam() {
  Session s;
  s.UseLanguage(1);
  BeamModel& m = s.model;
  m.Bcond(1) = m.Bcond(2) = 1;
  m.Bcond(33) = 1;
  m.Bcond(65) = 1;
  m.Hinge(25) = 1;
  m.Spring(29) = 0.01;
  for (int e = 1; e <= kElements; ++e) m.Dload(e) = e < 20 ? 1 : -0.5;
  for (int e = 9; e <= 16; ++e) m.Bstiff(e) = 2;
  m.Cload(12, 0) = 5;
  m.Cload(20, 1) = -8;
  RecomputeScaleMaxima(m);
  return s;
}

class NoView : public AnalysisView {
 public:
  void Beep() override {}
  void SetMessage(const std::string&) override {}
  Canvas& ResultArea(int i) override { return m_areas[i]; }
  void SetResultsText(const std::string&) override {}

 private:
  NullCanvas m_areas[3];
};

struct System {
  Matrix66 a;
  Vector66 b;
};

System AssembledSystem() {
  Session s = TypicalBeam();
  AssembleStiffness(s);
  ApplyConstraints(s);
  BuildLoadVector(s);
  return {s.analysis.Gstiff, s.analysis.Gvec};
}

void BM_LuDecomposeAndSubstitute(benchmark::State& state) {
  const System sys = AssembledSystem();
  for (auto _ : state) {
    Matrix66 a = sys.a;
    Vector66 b = sys.b;
    Vector66 scale;
    PivotVector pivot;
    LuDecompose(a, scale, pivot, kFreedoms);
    LuSubstitute(a, b, pivot, kFreedoms);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_LuDecomposeAndSubstitute);

// Textbook Gaussian elimination with partial pivoting on a row-major array.
void BM_TextbookGaussianElimination(benchmark::State& state) {
  const System sys = AssembledSystem();
  constexpr int n = kFreedoms;
  for (auto _ : state) {
    double a[n][n];
    double b[n];
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) a[i][j] = sys.a(i + 1, j + 1);
      b[i] = sys.b(i + 1);
    }
    for (int k = 0; k < n; ++k) {
      int p = k;
      for (int i = k + 1; i < n; ++i) {
        if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
      }
      if (p != k) {
        for (int j = 0; j < n; ++j) std::swap(a[p][j], a[k][j]);
        std::swap(b[p], b[k]);
      }
      for (int i = k + 1; i < n; ++i) {
        const double f = a[i][k] / a[k][k];
        for (int j = k; j < n; ++j) a[i][j] -= f * a[k][j];
        b[i] -= f * b[k];
      }
    }
    for (int i = n - 1; i >= 0; --i) {
      double s = b[i];
      for (int j = i + 1; j < n; ++j) s -= a[i][j] * b[j];
      b[i] = s / a[i][i];
    }
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_TextbookGaussianElimination);

void BM_WholeAnalysisWithFiles(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("girdo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Session s = TypicalBeam();
  s.AppDir = dir;
  s.ResultsOpen = true;  // also build the results window text
  NoView view;
  for (auto _ : state) {
    const RunReport r = RunAnalysis(s, view);
    if (r.outcome != RunOutcome::kSolved || r.stage_failed) state.SkipWithError("analysis failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeAnalysisWithFiles);

void BM_SetupFileRoundTrip(benchmark::State& state) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("girdo-bench-" + std::to_string(::getpid()) + ".gdo");
  Session s = TypicalBeam();
  for (auto _ : state) {
    WriteSetupFile(s.model, path);
    std::string error;
    ReadSetupFile(path, s.model, error);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SetupFileRoundTrip);

}  // namespace
}  // namespace girdo

BENCHMARK_MAIN();
