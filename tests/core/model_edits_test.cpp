// The model operations behind the tool windows and the undo history: a script
// of edits taken back step by step gives the starting setup file byte for
// byte, and replayed gives the end again; each operation changes only what it
// names.
#include "editing/model_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::TempDir;

std::string SetupText(const BeamModel& m, const TempDir& dir) {
  WriteSetupFile(m, dir / "setup.gdo");
  return ReadBytes(dir / "setup.gdo");
}

TEST(ModelEdits, ScriptUndoneGivesTheStartAndRedoneTheEnd) {
  TempDir dir;
  BeamModel m;
  // A start that is not the empty model: a file read earlier.
  std::string error;
  ASSERT_TRUE(ReadSetupFile(GIRDO_EXAMPLES "/two_span.gdo", m, error)) << error;
  const std::string start = SetupText(m, dir);

  const std::vector<std::function<void(BeamModel&)>> script = {
      [](BeamModel& b) {
        SetNodeSupport(b, 1, {1, 1, 0, 0});
      },  // fixed end
      [](BeamModel& b) {
        SetNodeSupport(b, 9, {0, 0, 1, 2.5});
      },  // hinge and spring
      [](BeamModel& b) { SetRunValue(b, RunQuantity::kRigidity, 3, 12, 4); },
      [](BeamModel& b) { SetRunValue(b, RunQuantity::kDistributedLoad, 1, 33, -0.75); },
      [](BeamModel& b) { SetConcentratedLoad(b, 20, 0, 12.5); },
      [](BeamModel& b) { SetConcentratedLoad(b, 20, 1, -3); },
      [](BeamModel& b) { b.ResetModel(); },  // clear
      [](BeamModel& b) {
        SetNodeSupport(b, 33, {1, 0, 0, 0});
      },
      [&](BeamModel& b) {  // a file read
        ASSERT_TRUE(ReadSetupFile(GIRDO_EXAMPLES "/propped_hinge_spring.gdo", b, error));
      },
      [](BeamModel& b) { SetNodeSupport(b, 17, {}); },
  };
  // What the undo stack keeps: the setup before and after each step.
  std::vector<std::pair<ModelSetup, ModelSetup>> steps;
  std::vector<std::string> texts;
  for (const auto& edit : script) {
    const ModelSetup before = TakeSetup(m);
    edit(m);
    steps.emplace_back(before, TakeSetup(m));
    texts.push_back(SetupText(m, dir));
  }
  const std::string end = texts.back();
  ASSERT_NE(end, start);

  for (auto it = steps.rbegin(); it != steps.rend(); ++it) PutSetup(m, it->first);
  EXPECT_EQ(SetupText(m, dir), start);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    PutSetup(m, steps[i].second);
    EXPECT_EQ(SetupText(m, dir), texts[i]) << "after redoing step " << i + 1;
  }
  EXPECT_EQ(SetupText(m, dir), end);
}

TEST(ModelEdits, PutSetupSetsTheScalesAndKeepsTheSelections) {
  BeamModel m;
  m.Bnode = 12;
  m.Brange(0) = 3;
  m.Brange(1) = 9;
  BeamModel other;
  other.Bstiff(4) = 8;
  other.Dload(2) = -3;
  other.Cload(7, 0) = 5;
  other.Cload(8, 1) = -6;
  PutSetup(m, TakeSetup(other));
  EXPECT_TRUE(m.SameSetup(other));
  EXPECT_EQ(m.StiffMax, 8);
  EXPECT_EQ(m.DloadMax, 3);
  EXPECT_EQ(m.CshearMax, 5);
  EXPECT_EQ(m.CmomMax, 6);
  EXPECT_EQ(m.Bnode, 12);
  EXPECT_EQ(m.Brange(0), 3);
  EXPECT_EQ(m.Brange(1), 9);
}

TEST(ModelEdits, OperationsChangeOnlyWhatTheyName) {
  BeamModel m;
  SetNodeSupport(m, 5, {1, 0, 1, 3});
  EXPECT_EQ(SupportAt(m, 5), (NodeSupport{1, 0, 1, 3}));
  EXPECT_EQ(m.Bcond(9), 1);
  EXPECT_EQ(m.Bcond(10), 0);
  EXPECT_EQ(SupportAt(m, 4), NodeSupport{});
  EXPECT_EQ(SupportAt(m, 6), NodeSupport{});

  // A run covers the elements from its start node to the one before its end.
  EXPECT_TRUE(SetRunValue(m, RunQuantity::kDistributedLoad, 4, 7, 2));
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(m.Dload(e), e >= 4 && e <= 6 ? 2 : 0) << e;
  EXPECT_EQ(m.DloadMax, 2);
  // A rigidity must be above 0; anything else leaves the model alone.
  const ModelSetup before = TakeSetup(m);
  for (double bad : {0.0, -1.0}) EXPECT_FALSE(SetRunValue(m, RunQuantity::kRigidity, 1, 33, bad));
  EXPECT_EQ(TakeSetup(m), before);
  EXPECT_TRUE(SetRunValue(m, RunQuantity::kRigidity, 32, 33, 0.5));
  EXPECT_EQ(m.Bstiff(32), 0.5);
  EXPECT_EQ(m.Bstiff(31), 1);

  SetConcentratedLoad(m, 33, 1, -7);
  EXPECT_EQ(m.Cload(33, 1), -7);
  EXPECT_EQ(m.Cload(33, 0), 0);
  EXPECT_EQ(m.CmomMax, 7);
}

}  // namespace
}  // namespace girdo
