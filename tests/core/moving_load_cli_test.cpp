// `girdo moving-load` end to end: the JSON, CSV and SVG of a vehicle on a
// simple span against beam theory, and the refusals with their exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "beams.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::Quote;
using test::TempDir;
using Result = test::ShellResult;

Result Girdo(const std::string& args) {
  return test::RunShell(std::string("'") + GIRDO_BIN + "' " + args);
}

const std::filesystem::path kExamples = GIRDO_EXAMPLES;

// One axle P on the simple span of 32: PL/4 at midspan with the axle there,
// the support's reaction P with the axle on it; the ends have one shear each.
TEST(MovingLoadCommand, OneAxleOnTheSimpleSpanAsJsonCsvAndSvg) {
  TempDir dir;
  const Result r = Girdo("moving-load " + Quote(kExamples / "simply_supported.gdo") +
                         " --axles 2.5 --direction forward --json - --csv " +
                         Quote(dir / "env.csv") + " --svg " + Quote(dir / "env.svg"));
  ASSERT_EQ(r.code, 0) << r.output;
  const nlohmann::json j = nlohmann::json::parse(r.output);
  EXPECT_EQ(j["vehicle"]["axles"], nlohmann::json::array({2.5}));
  const nlohmann::json& env = j["envelope"];
  ASSERT_EQ(env.size(), 33u);
  const nlohmann::json& mid = env[16];
  EXPECT_EQ(mid["node"], 17);
  EXPECT_NEAR(mid["moment"]["max"].get<double>(), 2.5 * 32 / 4, 1e-9);
  EXPECT_NEAR(mid["moment"]["max_at"]["x"].get<double>(), 16, 1e-12);
  EXPECT_EQ(mid["moment"]["max_at"]["direction"], "forward");
  EXPECT_TRUE(mid["moment"]["min_at"].is_null());
  // The shear just left of midspan is largest with the axle just right of
  // it, and comes with the moment PL/4.
  EXPECT_NEAR(mid["shear_left"]["max"].get<double>(), 1.25, 1e-9);
  EXPECT_NEAR(mid["shear_left"]["max_coincident"].get<double>(), 20, 1e-9);
  EXPECT_TRUE(env[0]["shear_left"].is_null());
  EXPECT_TRUE(env[32]["shear_right"].is_null());
  EXPECT_NEAR(env[0]["reaction_force"]["max"].get<double>(), 2.5, 1e-12);
  EXPECT_FALSE(mid.contains("reaction_force"));
  EXPECT_NEAR(j["peaks"]["moment"]["max"]["value"].get<double>(), 20, 1e-9);
  EXPECT_NEAR(j["peaks"]["moment"]["max"]["x"].get<double>(), 16, 1e-9);

  const std::string csv = test::ReadBytes(dir / "env.csv");
  EXPECT_EQ(csv.rfind("node,x/L,quantity,max,max_x,max_direction,max_coincident,", 0), 0u);
  const std::string head = "\r\n17,16,moment,";
  const std::size_t row = csv.find(head);
  ASSERT_NE(row, std::string::npos) << csv;
  std::size_t used = 0;
  EXPECT_NEAR(std::stod(csv.substr(row + head.size()), &used), 20, 1e-9);
  EXPECT_EQ(csv.substr(row + head.size() + used, 12), ",16,forward,");
  EXPECT_EQ(test::ReadBytes(dir / "env.svg").rfind("<svg", 0), 0u);
}

TEST(MovingLoadCommand, ExitCodesAndMessages) {
  TempDir dir;
  WriteSetupFile(test::Unsupported(), dir / "free.gdo");
  WriteSetupFile(test::FoldingAtMidspan(), dir / "folding.gdo");
  const std::string simple = "moving-load " + Quote(kExamples / "simply_supported.gdo");
  const struct {
    std::string args;
    int code;
    const char* says;
  } cases[] = {
      {simple + " --axles ''", 2, "--axles: a vehicle needs at least one axle"},
      {simple + " --axles 1,2 --spacings -0.5", 2,
       "--spacings (item 1): -0.5 is not allowed: a spacing is 0 or above"},
      {simple + " --axles 1,heavy --spacings 2", 2, "'heavy' is not a number"},
      {simple + " --axles 1,2 --spacings 2,x", 2, "'x' is not a number"},
      {simple + " --axles 1 --lane much", 2, "--lane takes a number"},
      {simple + " --axles 1,2,3 --spacings 2", 2, "3 axles need 2 spacings, not 1"},
      {simple + " --axles 1,2", 2, "2 axles need 1 spacing, not 0"},
      {simple + " --axles 0,0 --spacings 1", 2, "every axle load is 0"},
      {simple + " --axles 1,2,3 --spacings 2 --lang ja", 2,
       "--spacings: 軸 3 本には間隔が 2 個必要です (1 個ではなく)"},
      {simple + " --axles 1 --direction sideways", 2, "--direction takes forward, backward"},
      {simple + " --axles 1 --csv - --wait 5", 2,
       "--wait goes with a file to write: --json, --csv or --svg FILE\n"},
      {simple, 2, "--axles is needed"},
      {"moving-load --axles 1", 2, "no setup or project file given"},
      {"moving-load " + Quote(dir / "missing.gdo") + " --axles 1", 2, "missing.gdo: cannot open"},
      {"moving-load " + Quote(dir / "free.gdo") + " --axles 1", 3, "needs a support"},
      {"moving-load " + Quote(dir / "folding.gdo") + " --axles 1", 1, "Cannot Solve!"},
      // Longer than the beam: each axle crosses alone.
      {simple + " --axles 1,1 --spacings 40", 0, "# node"},
      {"moving-load " + Quote(kExamples / "load_cases.girdo") + " --axles 1,2 --spacings 3", 0,
       "# node"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Girdo(c.args);
    EXPECT_EQ(r.code, c.code) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A project's vehicles appear in its results under vehicles.NAME, as the
// same vehicle gives on its own.
TEST(MovingLoadCommand, AProjectsVehiclesInItsJson) {
  const std::string project = Quote(kExamples / "crane_runway.girdo");
  const Result analysed = Girdo("analyse " + project + " --json -");
  ASSERT_EQ(analysed.code, 0) << analysed.output;
  const Result alone = Girdo("moving-load " + project + " --axles 2,2 --spacings 3.5 --json -");
  ASSERT_EQ(alone.code, 0) << alone.output;
  const nlohmann::json crane = nlohmann::json::parse(analysed.output)["vehicles"]["Crane"];
  const nlohmann::json own = nlohmann::json::parse(alone.output);
  EXPECT_FALSE(crane["vehicle"].contains("name"));
  EXPECT_EQ(crane["vehicle"], own["vehicle"]);
  EXPECT_EQ(crane["envelope"], own["envelope"]);
  EXPECT_EQ(crane["peaks"], own["peaks"]);
}

}  // namespace
}  // namespace girdo
