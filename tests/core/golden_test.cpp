// Golden models: tests/data/golden/<model>/ holds the model's setup file and
// one folder per variant with the six files a run writes (the table of
// model/output_files.h). A variant folder is
// named by the language of the run, "en" or "ja", followed by "_sign-1" when
// moments are plotted with MomentSign -1.
//
// Each variant is analysed into a folder under the build tree. A file that
// differs from its golden file stays there and the test prints its path, so
// that the two can be compared whole; a variant that matches leaves nothing.
//
// The models: propped_mixed, fixed at node 1 and on a roller at 33, with a
// hinge, a spring, forces and a moment of both signs, loads up and down and a
// stiffer middle part; continuous, four simple supports and a rotation-fixed
// node, a heavier load run, a positive moment and a rigidity changing every
// fourth element; cantilever_left_free, fixed at node 33 with a free node 1
// carrying an upward force and a moment and a load on the left half; and the
// examples two_span and propped_hinge_spring in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/output_files.h"
#include "picture_support_helpers.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(GIRDO_TEST_DATA) / "golden";
const fs::path kActual = GIRDO_GOLDEN_ACTUAL;

struct Variant {
  std::string model;
  std::string name;  // "en", "ja", "ja_sign-1"
  std::int16_t lang = 1;
  std::int16_t moment_sign = 1;

  fs::path Expected() const { return kGolden / model / name; }
  fs::path Setup() const { return kGolden / model / "setup.gdo"; }
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.model << "/" << v.name; }

// Every variant folder of every golden model, in name order.
std::vector<Variant> GoldenVariants() {
  std::vector<Variant> found;
  for (const auto& model : fs::directory_iterator(kGolden)) {
    if (!model.is_directory()) continue;
    for (const auto& variant : fs::directory_iterator(model.path())) {
      if (!variant.is_directory()) continue;
      Variant v;
      v.model = model.path().filename().string();
      v.name = variant.path().filename().string();
      v.lang = v.name.rfind("ja", 0) == 0 ? 0 : 1;
      v.moment_sign = v.name.ends_with("_sign-1") ? -1 : 1;
      found.push_back(v);
    }
  }
  std::sort(found.begin(), found.end(), [](const Variant& a, const Variant& b) {
    return a.model + "/" + a.name < b.model + "/" + b.name;
  });
  return found;
}

// Compares the six files of `out` with the variant's golden files. Files that
// match are removed; the others stay and are reported with their paths.
void ExpectGoldenOutputs(const Variant& v, const fs::path& out) {
  bool all_same = true;
  for (const OutputFileEntry& output : OutputFiles()) {
    const char* file = output.name;
    const std::string difference =
        test::FirstDifference(test::ReadBytes(v.Expected() / file), test::ReadBytes(out / file));
    if (difference.empty()) {
      fs::remove(out / file);
      continue;
    }
    all_same = false;
    ADD_FAILURE() << file << " differs from " << (v.Expected() / file).string() << ": "
                  << difference << "\n  actual file kept: " << (out / file).string();
  }
  if (!all_same) return;
  // Only the variant's own folder goes: the folders above it are shared with
  // variants that may run at this moment in another process (CTest runs them
  // in parallel), whose runs would fail to create their folders if these
  // vanished under them.
  fs::remove_all(out);
}

// Makes the output folder `out`. The variants run in parallel, and one that
// passes removes the empty folders above its own: a folder made by one step of
// create_directories may be gone before the next, so it tries again.
void MakeOutputFolder(const fs::path& out) {
  std::error_code ec;
  for (int i = 0; i < 20 && !fs::is_directory(out); ++i) fs::create_directories(out, ec);
  ASSERT_TRUE(fs::is_directory(out)) << out.string() << ": " << ec.message();
}

class Golden : public ::testing::TestWithParam<Variant> {};

// The run as the desktop program makes it after loading the setup file.
TEST_P(Golden, SixFilesOfARun) {
  const Variant& v = GetParam();
  ASSERT_TRUE(fs::exists(v.Setup())) << v.Setup().string();
  const fs::path out = kActual / v.model / v.name;
  fs::remove_all(out);
  ASSERT_NO_FATAL_FAILURE(MakeOutputFolder(out));
  Session s;
  s.OutputDir = out;
  s.UseLanguage(v.lang);
  s.MomentSign = v.moment_sign;
  std::string error;
  ASSERT_TRUE(ReadSetupFile(v.Setup(), s.model, error)) << error;
  ComputeScaleMaxima(s.model);
  test::RecordingView view;
  const RunReport r = RunAnalysis(s, view);
  ASSERT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_FALSE(r.stage_failed);
  ExpectGoldenOutputs(v, out);
}

// The same files from `girdo analyse`.
TEST_P(Golden, SixFilesOfTheAnalyseCommand) {
  const Variant& v = GetParam();
  const fs::path out = kActual / "cli" / v.model / v.name;
  fs::remove_all(out);
  ASSERT_NO_FATAL_FAILURE(MakeOutputFolder(out));
  const std::string command = std::string("\"") + GIRDO_BIN + "\" analyse \"" + v.Setup().string() +
                              "\" --out \"" + out.string() + "\" --lang " +
                              (v.lang == 1 ? "en" : "ja") + " --moment-sign " +
                              std::to_string(v.moment_sign);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ExpectGoldenOutputs(v, out);
}

std::string VariantName(const ::testing::TestParamInfo<Variant>& info) {
  std::string name = info.param.model + "_" + info.param.name;
  std::replace_if(
      name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Models, Golden, ::testing::ValuesIn(GoldenVariants()), VariantName);

// The shear and moment pictures take their height H and label height Ym from
// the numbers their texts show: top and bottom are read back from the written
// texts, so H = top - bottom prints as a person computes it ("1276.7", not the
// single 1276.7 widened to 1276.70001220703).
TEST(GoldenPictures, ShearAndMomentHeadersFromTheirTexts) {
  const struct {
    const char* variant;
    const char* file;
    const char* picture_line;
    const char* label_line;
  } cases[] = {
      {"propped_mixed/en", "Girdo-s.tex", "\\begin{picture}(7380,1276.7)(-500,953.3)",
       R"(\put(-500,1591.65){{\tiny $\frac{SL^2}{EI_0}$}})"},
      {"propped_mixed/en", "Girdo-m.tex", "\\begin{picture}(7380,1119.8)(-500,1110.2)",
       R"(\put(-500,1670.1){{\tiny $\frac{ML}{EI_0}$}})"},
      {"continuous/ja_sign-1", "Girdo-m.tex", "\\begin{picture}(7380,1759.2)(-500,230)",
       R"(\put(-500,1109.6){{\tiny $\frac{ML}{EI_0}$}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.file);
    const std::vector<std::string> lines =
        test::SplitCrLf(test::ReadBytes(kGolden / c.variant / c.file));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[2], c.picture_line);
    EXPECT_EQ(lines[4], c.label_line);
  }
}

}  // namespace
}  // namespace girdo
