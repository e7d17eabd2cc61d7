// Speed of the numerical core, in one run:
//   (a) BM_LuDecomposeAndSubstitute     the solve alone (the widest instance
//       the processor has; BM_LuDecomposeAndSubstituteTwoLanes the baseline);
//   (c) BM_TextbookGaussianElimination  for scale, a plain textbook Gaussian
//       elimination of the same 66 x 66 system;
//   (b) BM_WholeAnalysisWithFiles       a whole headless analysis with its six
//       files on the temporary folder's disk (BM_WholeAnalysisInMemoryFolder
//       the same into /dev/shm: no disk, no cost of the flush);
//   BM_InfluenceLine                    one whole influence line;
//   BM_SolutionSecondRightHandSide      one more right-hand side on a kept
//       factorisation (BM_SolutionOfAnotherLoadSet with its element pass);
//   BM_SvgExport                        the results page as SVG in memory;
//   BM_Envelope/N                       a project's whole analysis: the example
//       project of three cases (load_cases.girdo) with its supports placed for
//       N spans, the exact envelope over every pattern (and its "none"
//       combination), every envelope and peak; BM_OnePatternAnalysis one
//       ordinary analysis in memory (solve and summary) of one pattern of the
//       8 spans, for the time that 2^8 of them one at a time would take;
//   BM_MovingLoad                       a 10-axle vehicle with a lane load
//       crossing a three-span beam both ways: every envelope at every node,
//       the peaks (and the influence lines they come from);
//       BM_MovingLoadOneStep one ordinary analysis (solve and summary) with
//       the axles at one place, for the time that stepping the vehicle along
//       would take;
// and where the file time goes (BM_SixFiles) and the setup file round trip.
// The names stay, so that figures compare from run to run.
// Run: build/bench/bench_core --benchmark_repetitions=10
//        --benchmark_report_aggregates_only=true   (compare medians)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "model/assembly.h"
#include "model/envelope.h"
#include "model/influence_line.h"
#include "model/moving_load.h"
#include "model/project.h"
#include "model/result_summary.h"
#include "model/solution.h"
#include "model/solver.h"
#include "platform/cairo_canvas.h"
#include "platform/safe_file.h"
#include "run/analysis_run.h"
#include "run/results_page.h"
#include "setup/project_file.h"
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
  ComputeScaleMaxima(m);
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
  const Session s = TypicalBeam();
  Analysis a;
  AssembleStiffness(s.model, a);
  ApplyConstraints(s.model, a);
  BuildLoadVector(s.model, a);
  return {a.Gstiff, a.Gvec};
}

void Solve(benchmark::State& state, SolverPath path) {
  const System sys = AssembledSystem();
  for (auto _ : state) {
    Matrix66 a = sys.a;
    Vector66 b = sys.b;
    Vector66 scale;
    PivotVector pivot;
    LuDecompose(a, scale, pivot, kFreedoms, path);
    LuSubstitute(a, b, pivot, kFreedoms);
    benchmark::DoNotOptimize(b);
  }
}

void BM_LuDecomposeAndSubstitute(benchmark::State& state) {
  const SolverPath widest =
      SolverPathAvailable(SolverPath::kAvx2) ? SolverPath::kAvx2 : SolverPath::kBaseline;
  state.SetLabel(widest == SolverPath::kAvx2 ? "AVX2" : "two lanes");
  Solve(state, widest);
}
BENCHMARK(BM_LuDecomposeAndSubstitute);

void BM_LuDecomposeAndSubstituteTwoLanes(benchmark::State& state) {
  Solve(state, SolverPath::kBaseline);
}
BENCHMARK(BM_LuDecomposeAndSubstituteTwoLanes);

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

void WholeAnalysis(benchmark::State& state, const std::filesystem::path& parent) {
  const auto dir = parent / ("girdo-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Session s = TypicalBeam();
  s.OutputDir = dir;
  s.ResultsOpen = true;  // also build the results window text
  NoView view;
  for (auto _ : state) {
    const RunReport r = RunAnalysis(s, view);
    if (r.outcome != RunOutcome::kSolved || r.stage_failed) state.SkipWithError("analysis failed");
  }
  std::filesystem::remove_all(dir);
}

void BM_WholeAnalysisWithFiles(benchmark::State& state) {
  WholeAnalysis(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_WholeAnalysisWithFiles);

void BM_WholeAnalysisInMemoryFolder(benchmark::State& state) {
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) {
    state.SkipWithError("no /dev/shm");
    return;
  }
  WholeAnalysis(state, "/dev/shm");
}
BENCHMARK(BM_WholeAnalysisInMemoryFolder);

// The results page of the typical beam as an SVG document in memory: the
// summary, the samples of the three curves, the label layout and the text.
void BM_SvgExport(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("girdo-bench-svg-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Session s = TypicalBeam();
  s.OutputDir = dir;
  NoView view;
  if (RunAnalysis(s, view).outcome != RunOutcome::kSolved) state.SkipWithError("analysis failed");
  for (auto _ : state) {
    const std::string svg = PageSvg(ResultsPage(s.solution, s.View(), PageHeading{}));
    if (svg.empty()) state.SkipWithError("no page");
    benchmark::DoNotOptimize(svg.data());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SvgExport);

// One whole influence line of the typical beam (the moment at node 17): the
// checks of the model, assembly, one factorisation, 33 substitutions for the
// load positions, one for the moments between the nodes, the cubics and the
// peaks.
void BM_InfluenceLine(benchmark::State& state) {
  const Session s = TypicalBeam();
  for (auto _ : state) {
    InfluenceResult r =
        ComputeInfluenceLine(s.model, UnitElementMatrices(), InfluenceQuantity::kMoment, 17);
    if (!r.line) state.SkipWithError("no influence line");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_InfluenceLine);

// A further right-hand side of the typical beam's structure on the kept
// factorisation: one forward and one back substitution
// (BM_SolutionSecondRightHandSide), and a whole second solution, the
// substitution with the element pass (BM_SolutionOfAnotherLoadSet), as every
// load case, span of a patterned case or vehicle position will cost.
void BM_SolutionSecondRightHandSide(benchmark::State& state) {
  const SolveOutcome first = SolveModel(TypicalBeam().model);
  if (!first.solution) {
    state.SkipWithError("not solved");
    return;
  }
  const Factorisation& factors = first.solution->Factors();
  Vector66 loads;
  loads.Fill(0);
  loads(2 * 9 - 1) = 1;  // a unit force at node 9
  for (auto _ : state) {
    Vector66 u = loads;
    factors.Substitute(u);
    benchmark::DoNotOptimize(u);
  }
}
BENCHMARK(BM_SolutionSecondRightHandSide);

void BM_SolutionOfAnotherLoadSet(benchmark::State& state) {
  const BeamModel beam = TypicalBeam().model;
  const SolveOutcome first = SolveModel(beam);
  if (!first.solution) {
    state.SkipWithError("not solved");
    return;
  }
  BeamModel other = beam;
  for (int e = 1; e <= kElements; ++e) other.Dload(e) = e % 3 == 0 ? 2 : 0;
  other.Cload(12, 0) = 0;
  other.Cload(27, 0) = -3;
  for (auto _ : state) {
    const std::shared_ptr<const Solution> s = SolveLoads(first.solution->SharedFactors(), other);
    if (!s || !s->Complete()) state.SkipWithError("not solved");
    benchmark::DoNotOptimize(s.get());
  }
}
BENCHMARK(BM_SolutionOfAnotherLoadSet);

// Where the file time of an analysis goes: the six files of a run (the sizes
// of the typical beam's) written into a folder that holds the previous ones,
// (0) as the program does it (temporary file, exchange of names, unlink of the
//     old file; Girdo.gdo flushed to disk first),
// (1) the same without the flush,
// (2) for scale: temporary file and rename over the old file,
// (3) for scale: overwritten in place (not safe: a kill leaves a mix),
// (4) what the six as one set would cost: all six temporary files first
//     (Girdo.gdo flushed), then a marker file Girdo.run removed, the six
//     taking their names (exchange and unlink, as in 0), and Girdo.run
//     written anew with each file's size and a checksum, which readers could
//     check against the six.
void BM_SixFiles(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("girdo-bench-files-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const char* names[] = {"Girdo.dat",   "Girdo-r.tex", "Girdo-d.tex",
                         "Girdo-s.tex", "Girdo-m.tex", "Girdo.gdo"};
  const std::size_t sizes[] = {8133, 670, 10623, 1679, 2652, 1179};
  const int way = static_cast<int>(state.range(0));
  for (int i = 0; i < 6; ++i) ReplaceFile(dir / names[i], std::string(sizes[i], 'x'));
  std::string bytes[6];
  for (int i = 0; i < 6; ++i) bytes[i] = std::string(sizes[i], 'y');
  for (auto _ : state) {
    FolderLock lock(dir);
    for (int i = 0; i < 6; ++i) {
      const auto path = dir / names[i];
      if (way <= 1) {
        const bool flush = way == 0 && i == 5;
        ReplaceFile(
            path, bytes[i],
            flush ? FileReplacement::Durability::kFlushed : FileReplacement::Durability::kNone);
      } else if (way == 2) {
        const auto temp = dir / (std::string(".t.") + names[i]);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (::write(fd, bytes[i].data(), bytes[i].size()) < 0) state.SkipWithError("write");
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
      } else if (way == 3) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0666);
        if (::write(fd, bytes[i].data(), bytes[i].size()) < 0) state.SkipWithError("write");
        if (::ftruncate(fd, static_cast<off_t>(bytes[i].size())) != 0) state.SkipWithError("cut");
        ::close(fd);
      }
    }
    if (way == 4) {
      std::string marker;
      std::filesystem::path temps[6];
      for (int i = 0; i < 6; ++i) {
        temps[i] = dir / (std::string(".t.") + names[i]);
        const int fd = ::open(temps[i].c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (::write(fd, bytes[i].data(), bytes[i].size()) < 0) state.SkipWithError("write");
        if (i == 5 && ::fsync(fd) != 0) state.SkipWithError("flush");
        ::close(fd);
        std::uint64_t sum = 14695981039346656037u;  // FNV-1a
        for (const char c : bytes[i]) sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211u;
        marker += std::string(names[i]) + " " + std::to_string(bytes[i].size()) + " " +
                  std::to_string(sum) + "\n";
      }
      ::unlink((dir / "Girdo.run").c_str());
      for (int i = 0; i < 6; ++i) {
        const auto path = dir / names[i];
        if (::renameat2(AT_FDCWD, temps[i].c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0)
          state.SkipWithError("exchange");
        ::unlink(temps[i].c_str());
      }
      ReplaceFile(dir / "Girdo.run", marker);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SixFiles)->DenseRange(0, 4);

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

// The example project (examples/load_cases.girdo: a permanent load with a
// force and a moment, a variable load, a settlement; a hinge, a spring and a
// stiffer half) with its supports placed for `spans` spans: 2 (nodes 1, 17,
// 33), 3 (the example: the spring at 25 divides the second span), 4 (also
// node 9) or 8 (every fourth node, the spring at 25).
Project ExampleProject(int spans) {
  ProjectProblem problem;
  std::optional<Project> p =
      ReadProjectFile(std::filesystem::path(GIRDO_EXAMPLES) / "load_cases.girdo", problem);
  if (!p) return Project();
  BeamModel& m = p->structure;
  if (spans == 2) m.Spring(25) = 0;
  for (int n = 5; n < kNodes; n += 4) {
    if ((spans == 4 && n == 9) || spans == 8) m.Bcond(2 * n - 1) = n == 25 ? 0 : 1;
  }
  return *p;
}

void BM_Envelope(benchmark::State& state) {
  const Project p = ExampleProject(static_cast<int>(state.range(0)));
  if (SpansOf(p.structure).size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the spans are not as meant");
    return;
  }
  for (auto _ : state) {
    const ProjectResults r = AnalyseProject(p);
    if (r.failure || r.combinations.size() != 2) state.SkipWithError("analysis failed");
    benchmark::DoNotOptimize(r.combinations[0].moment.max.value);
  }
}
BENCHMARK(BM_Envelope)->Arg(2)->Arg(3)->Arg(4)->Arg(8);

// One pattern of the 8 spans as an ordinary analysis: the permanent load and
// the variable load on every other span, solved and summarised (reactions,
// peaks). Enumerating the 2^8 patterns one at a time takes 256 times this
// (1024 times with the two factors of each permanent case).
void BM_OnePatternAnalysis(benchmark::State& state) {
  const Project p = ExampleProject(8);
  BeamModel m = CaseModel(p, 0);
  const std::vector<Span> spans = SpansOf(p.structure);
  for (int e = 1; e <= kElements; ++e) {
    if (SpanOfElement(spans, e) % 2 == 1) m.Dload(e) += 1.5 * p.cases[1].Dload(e);
  }
  for (auto _ : state) {
    const SolveOutcome o = SolveModel(m);
    const std::shared_ptr<const Solution> s =
        SolveLoads(o.solution->SharedFactors(), m, {{17, 0.001}});
    benchmark::DoNotOptimize(SummariseResults(*s));
  }
}
BENCHMARK(BM_OnePatternAnalysis);

// A three-span beam (supports at nodes 1, 12, 23 and 33, a hinge in the
// second span) and a 10-axle vehicle with a lane load.
BeamModel ThreeSpans() {
  BeamModel m;
  for (int n : {1, 12, 23, 33}) m.Bcond(2 * n - 1) = 1;
  m.Hinge(18) = 1;
  for (int e = 12; e <= 22; ++e) m.Bstiff(e) = 1.5;
  return m;
}

Vehicle TenAxles() {
  Vehicle v;
  v.axles = {1.2, 2.4, 2.4, 1.8, 1.8, 1.8, 1.5, 1.5, 1.0, 0.6};
  v.spacings = {1.3, 0.45, 2.1, 0.45, 0.45, 3.3, 0.45, 1.7, 0.9};
  v.lane = 0.25;
  v.direction = TravelDirection::kBoth;
  return v;
}

void BM_MovingLoad(benchmark::State& state) {
  const BeamModel m = ThreeSpans();
  const Vehicle v = TenAxles();
  for (auto _ : state) {
    const MovingLoadResult r = AnalyseMovingLoad(m, v);
    if (!r.envelope) state.SkipWithError("no envelope");
    benchmark::DoNotOptimize(r.envelope->moment_max.value);
  }
}
BENCHMARK(BM_MovingLoad);

// One place of the vehicle as an ordinary analysis: the axles on their
// nearest nodes, solved and summarised. Stepping by h element lengths over
// both crossings takes 2 (32 + length) / h of these (the lane load's
// placement not counted).
void BM_MovingLoadOneStep(benchmark::State& state) {
  BeamModel m = ThreeSpans();
  const Vehicle v = TenAxles();
  const std::vector<double> x = AxlePlaces(v, {20.3, TravelDirection::kForward});
  for (std::size_t k = 0; k < x.size(); ++k) {
    if (x[k] >= 0 && x[k] <= kElements)
      m.Cload(static_cast<int>(std::lround(x[k])) + 1, 0) += v.axles[k];
  }
  for (auto _ : state) {
    const SolveOutcome o = SolveModel(m);
    if (!o.solution) state.SkipWithError("analysis failed");
    benchmark::DoNotOptimize(SummariseResults(*o.solution));
  }
}
BENCHMARK(BM_MovingLoadOneStep);

}  // namespace
}  // namespace girdo

BENCHMARK_MAIN();
