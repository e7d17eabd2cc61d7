// The edit layer's rules: the shared script of edits (tests/data/edit_script.json,
// which the browser test runs through the page too) gives its model and its
// refusals; what a value box accepts; the node and run under a click; the
// support choices of the classic support window; the force rule; and the words
// of every refusal in both languages.
#include "editing/edit_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "present/screen_geometry.h"

namespace girdo {
namespace {

using nlohmann::json;

const std::map<std::string, Refusal> kRefusalNames = {
    {"empty", Refusal::kEmpty},
    {"decimal-comma", Refusal::kDecimalComma},
    {"not-a-number", Refusal::kNotANumber},
    {"out-of-range", Refusal::kOutOfRange},
    {"not-positive", Refusal::kNotPositive},
    {"deflection-held", Refusal::kDeflectionHeld},
    {"rotation-held", Refusal::kRotationHeld},
    {"hinged", Refusal::kHinged},
    {"fixed-end-inside", Refusal::kFixedEndInside},
    {"hinge-at-end", Refusal::kHingeAtEnd},
    {"hinge-and-rotation", Refusal::kHingeAndRotation},
    {"support-under-shear", Refusal::kSupportUnderShear},
    {"support-under-moment", Refusal::kSupportUnderMoment},
    {"run-backwards", Refusal::kRunBackwards},
};

const std::map<std::string, int> kOptionNames = {{"none", kNoSupport},
                                                 {"deflection", kDeflectionFixed},
                                                 {"rotation", kRotationFixed},
                                                 {"fixed-end", kFixedEnd},
                                                 {"spring", kSpringSupport}};

std::optional<std::string> TextOf(const json& edit, const char* key) {
  if (!edit.contains(key)) return std::nullopt;
  return edit[key].get<std::string>();
}

// One edit of the script through the layer, as a face makes it.
EditResult Apply(BeamModel& m, const json& edit) {
  const std::string what = edit["do"];
  if (what == "support") {
    const int n = edit["node"];
    const SupportForm shown = SupportFormAt(m, n);
    SupportForm now = shown;
    if (edit.contains("option")) now.option = kOptionNames.at(edit["option"]);
    if (edit.contains("hinge")) now.hinge = edit["hinge"];
    if (edit.contains("spring")) now.spring = edit["spring"];
    return SetSupport(m, n, shown, now);
  }
  if (what == "reset") return ResetSupport(m, edit["node"]);
  if (what == "forces")
    return SetForces(m, edit["node"], TextOf(edit, "shear"), TextOf(edit, "moment"));
  if (what == "run") {
    const RunQuantity q =
        edit["array"] == "rigidity" ? RunQuantity::kRigidity : RunQuantity::kDistributedLoad;
    return SetRun(m, q, {edit["from"], edit["to"]}, edit["value"].get<std::string>());
  }
  ADD_FAILURE() << "unknown edit " << what;
  return {};
}

// The model the script describes: held freedoms, hinges, springs, forces and
// runs of rigidity and load (start node, end node, value).
BeamModel Expected(const json& d) {
  BeamModel m;
  for (const auto& [node, held] : d["held"].items()) {
    const int n = std::stoi(node);
    const std::string h = held;
    m.Bcond(2 * n - 1) = h.find('w') != std::string::npos ? 1 : 0;
    m.Bcond(2 * n) = h.find('r') != std::string::npos ? 1 : 0;
  }
  for (int n : d["hinges"]) m.Hinge(n) = 1;
  for (const auto& [node, k] : d["springs"].items()) m.Spring(std::stoi(node)) = k;
  for (const auto& [node, f] : d["forces"].items()) {
    m.Cload(std::stoi(node), 0) = f[0];
    m.Cload(std::stoi(node), 1) = f[1];
  }
  for (const auto& r : d["rigidity"]) {
    for (int e = r[0]; e < r[1]; ++e) m.Bstiff(e) = r[2];
  }
  for (const auto& r : d["load"]) {
    for (int e = r[0]; e < r[1]; ++e) m.Dload(e) = r[2];
  }
  return m;
}

TEST(EditRules, TheSharedScriptGivesItsModelAndItsRefusals) {
  std::ifstream in(GIRDO_TEST_DATA "/edit_script.json");
  ASSERT_TRUE(in) << "edit_script.json";
  const json script = json::parse(in);
  BeamModel m;
  int step = 0;
  for (const json& edit : script["edits"]) {
    ++step;
    const ModelSetup before = TakeSetup(m);
    const EditResult r = Apply(m, edit);
    if (edit.contains("refused")) {
      EXPECT_EQ(r.refusal, kRefusalNames.at(edit["refused"])) << "step " << step;
      EXPECT_EQ(RefusalText(r, 1), edit["message"].get<std::string>()) << "step " << step;
      EXPECT_FALSE(r.changed);
      EXPECT_EQ(TakeSetup(m), before) << "a refused edit changes nothing, step " << step;
    } else {
      EXPECT_TRUE(r.Taken()) << "step " << step << ": " << RefusalText(r, 1);
      EXPECT_EQ(r.changed, !(TakeSetup(m) == before)) << "step " << step;
    }
  }
  EXPECT_EQ(TakeSetup(m), TakeSetup(Expected(script["model"])));
  // The scales of the sketch follow the edits.
  EXPECT_EQ(m.StiffMax, 2.5f);
  EXPECT_EQ(m.DloadMax, 1.25f);
  EXPECT_EQ(m.CshearMax, 10.0f);
  EXPECT_EQ(m.CmomMax, 3.5f);
}

// A value box takes a finite number in the program's syntax, with blanks
// around it; a rigidity ratio must be above 0; everything else is refused with
// its reason.
TEST(EditRules, ValueBoxes) {
  struct Case {
    ValueBox box;
    const char* text;
    std::optional<double> value;
    Refusal refusal;
    const char* english;
  };
  const Case cases[] = {
      {ValueBox::kDistributedLoad, " -1.5 ", -1.5, Refusal::kNone, ""},
      {ValueBox::kDistributedLoad, ".5", 0.5, Refusal::kNone, ""},
      {ValueBox::kDistributedLoad, "0", 0.0, Refusal::kNone, ""},
      {ValueBox::kShearForce, "1E3", 1000.0, Refusal::kNone, ""},
      {ValueBox::kMoment, "-2e-3", -0.002, Refusal::kNone, ""},
      {ValueBox::kRigidity, "1E308", 1e308, Refusal::kNone, ""},
      {ValueBox::kSpring, "0", 0.0, Refusal::kNone, ""},
      {ValueBox::kSpring, "-3", -3.0, Refusal::kNone, ""},
      {ValueBox::kRigidity, "0", std::nullopt, Refusal::kNotPositive,
       "0 is not allowed: the rigidity ratio EI/EIo must be above 0."},
      {ValueBox::kRigidity, "-0", std::nullopt, Refusal::kNotPositive,
       "-0 is not allowed: the rigidity ratio EI/EIo must be above 0."},
      {ValueBox::kShearForce, "0,5", std::nullopt, Refusal::kDecimalComma,
       "0,5 is not a number: use a decimal point."},
      {ValueBox::kRigidity, " -2,25 ", std::nullopt, Refusal::kDecimalComma,
       "-2,25 is not a number: use a decimal point."},
      {ValueBox::kDistributedLoad, "1,000.5", std::nullopt, Refusal::kNotANumber,
       "1,000.5 is not a number."},
      {ValueBox::kDistributedLoad, "1,2,3", std::nullopt, Refusal::kNotANumber,
       "1,2,3 is not a number."},
      {ValueBox::kMoment, "q", std::nullopt, Refusal::kNotANumber, "q is not a number."},
      {ValueBox::kMoment, "1 2", std::nullopt, Refusal::kNotANumber, "1 2 is not a number."},
      {ValueBox::kMoment, "  ", std::nullopt, Refusal::kEmpty, "No value: type a number."},
      {ValueBox::kSpring, "", std::nullopt, Refusal::kEmpty, "No value: type a number."},
      {ValueBox::kDistributedLoad, "-1E400", std::nullopt, Refusal::kOutOfRange,
       "-1E400 is too large a number (the largest is about 1.8E308)."},
  };
  for (const Case& c : cases) {
    const ValueRead r = ReadValueBox(c.box, c.text);
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.result.refusal, c.refusal) << c.text;
    EXPECT_EQ(RefusalText(r.result, 1), c.english) << c.text;
  }
}

// Every refusal has its words in both languages, with the particulars filled in.
TEST(EditRules, EveryRefusalSaysWhyInBothLanguages) {
  for (int i = 1; i <= static_cast<int>(Refusal::kNotOffered); ++i) {
    EditResult r;
    r.refusal = static_cast<Refusal>(i);
    r.typed = "7,5";
    r.node = 12;
    r.other = 9;
    const std::string en = RefusalText(r, 1);
    const std::string ja = RefusalText(r, 0);
    EXPECT_FALSE(en.empty()) << i;
    EXPECT_FALSE(ja.empty()) << i;
    EXPECT_NE(en, ja) << i;
    for (const std::string& t : {en, ja}) {
      EXPECT_EQ(t.find('%'), std::string::npos) << t;
      const bool about_text =
          r.refusal == Refusal::kDecimalComma || r.refusal == Refusal::kNotANumber ||
          r.refusal == Refusal::kOutOfRange || r.refusal == Refusal::kNotPositive;
      if (about_text) {
        EXPECT_NE(t.find("7,5"), std::string::npos) << t;
      }
      if (r.refusal != Refusal::kEmpty && !about_text) {
        EXPECT_NE(t.find("12"), std::string::npos) << t;
      }
    }
  }
  EXPECT_EQ(RefusalText(EditResult{}, 1), "");
  EditResult run;
  run.refusal = Refusal::kRunBackwards;
  run.node = 20;
  run.other = 12;
  EXPECT_EQ(RefusalText(run, 1),
            "The start node (20) must be left of the end node (12): the run stays as it was.");
}

// Node n stands at x = 200 n + 40 and owns the strip 200 n <= x < 200 n + 200;
// beyond the ends, the end nodes.
TEST(EditRules, NodeUnderAClick) {
  const std::pair<double, int> cases[] = {
      {-500, 1},       {150, 1},
      {199.99, 1},     {200, 1},
      {399.99, 1},     {400, 2},
      {NodeX(17), 17}, {3599.9, 17},
      {3600, 18},      {6600, 33},
      {6799.9, 33},    {6860, 33},
      {1e9, 33},       {std::numeric_limits<double>::quiet_NaN(), 33},
  };
  for (const auto& [x, node] : cases) EXPECT_EQ(NodeAtX(x), node) << x;
  for (int n = 1; n <= kNodes; ++n) {
    EXPECT_EQ(NodeAtX(NodeX(n)), n);
    EXPECT_EQ(NodeAtX(NodeX(n) - 40), n);
    EXPECT_EQ(NodeAtX(NodeX(n) + 159.9), n);
  }
}

// A node box: rounded to a 16-bit integer and clamped; text that is not one
// gives node 1.
TEST(EditRules, NodeBoxes) {
  const std::pair<const char*, int> cases[] = {
      {"0", 1},     {"-7", 1},  {"", 1},    {"node", 1}, {"32768", 1},
      {"1E400", 1}, {"2.6", 3}, {"2.5", 2}, {"50", 33},  {" 17 ", 17},
  };
  for (const auto& [text, node] : cases) EXPECT_EQ(NodeFromText(text), node) << text;
}

// A click takes the run from its node to the node halfway to the end; a drag
// the nodes between; Shift moves one end.
TEST(EditRules, Runs) {
  EXPECT_EQ(RunFromNode(1), (NodeRange{1, 17}));
  EXPECT_EQ(RunFromNode(5), (NodeRange{5, 19}));
  EXPECT_EQ(RunFromNode(31), (NodeRange{31, 32}));
  EXPECT_EQ(RunFromNode(32), (NodeRange{32, 33}));
  EXPECT_EQ(RunFromNode(33), (NodeRange{32, 33}));
  for (int k = 1; k <= kNodes; ++k) EXPECT_TRUE(IsRun(RunFromNode(k))) << k;
  EXPECT_EQ(RunBetween(9, 4), (NodeRange{4, 9}));
  EXPECT_EQ(RunBetween(33, 33), (NodeRange{32, 33}));
  EXPECT_EQ(RunExtendedTo({5, 19}, 25), (NodeRange{5, 25}));
  EXPECT_EQ(RunExtendedTo({5, 19}, 12), (NodeRange{5, 12}));
  EXPECT_EQ(RunExtendedTo({5, 19}, 2), (NodeRange{2, 19}));
  EXPECT_EQ(RunExtendedTo({5, 19}, 5), (NodeRange{5, 19}));

  // The node boxes of a run: the start must stay left of the end.
  struct Case {
    int end;
    const char* text;
    NodeRange run;
    Refusal refusal;
  };
  const NodeRange r{5, 9};
  const Case cases[] = {
      {0, "8", {8, 9}, Refusal::kNone},     {0, "9", r, Refusal::kRunBackwards},
      {0, "40", r, Refusal::kRunBackwards}, {0, "x", {1, 9}, Refusal::kNone},
      {1, "6", {5, 6}, Refusal::kNone},     {1, "5", r, Refusal::kRunBackwards},
      {1, "0", r, Refusal::kRunBackwards},  {1, "50", {5, 33}, Refusal::kNone},
  };
  for (const Case& c : cases) {
    const RunNodeChoice choice = RunWithNodeText(r, c.end, c.text);
    EXPECT_EQ(choice.run, c.run) << c.end << " " << c.text;
    EXPECT_EQ(choice.result.refusal, c.refusal) << c.end << " " << c.text;
  }
  EXPECT_EQ(RefusalText(RunWithNodeText(r, 0, "12").result, 1),
            "The start node (12) must be left of the end node (9): the run stays as it was.");
  // A scroll bar does not step onto either end.
  EXPECT_FALSE(RunStepAllowed(r, 5));
  EXPECT_FALSE(RunStepAllowed(r, 9));
  EXPECT_TRUE(RunStepAllowed(r, 4));
  EXPECT_TRUE(RunStepAllowed(r, 7));
}

// The main window's clicks on the model sketch: the band and the button choose
// the window, the x the node or run.
TEST(EditRules, ClassicSketchClicks) {
  struct Case {
    int button;
    double x, y;
    bool solved;
    EditTool tool;
    int node;
    NodeRange run;
  };
  const Case cases[] = {
      {1, 150, 500, false, EditTool::kSupport, 1, {}},
      {1, 6860, 500, false, EditTool::kSupport, 33, {}},
      {1, NodeX(9), 300, false, EditTool::kForces, 9, {}},
      {2, NodeX(33), 300, false, EditTool::kDistributedLoad, 0, {32, 33}},
      {2, NodeX(1), 449, false, EditTool::kDistributedLoad, 0, {1, 17}},
      {2, NodeX(31), 450, false, EditTool::kRigidity, 0, {31, 32}},
      {2, NodeX(33), 500, false, EditTool::kNone, 0, {}},
      {1, NodeX(5), 555, true, EditTool::kNone, 0, {}},
      {1, NodeX(5), 600, false, EditTool::kNone, 0, {}},
      {2, NodeX(5), 600, true, EditTool::kStress, 5, {}},
      {4, NodeX(5), 300, false, EditTool::kNone, 0, {}},
  };
  for (const Case& c : cases) {
    const SketchPick p = ClassicSketchClick(c.button, c.x, c.y, c.solved);
    EXPECT_EQ(p.tool, c.tool) << c.button << " " << c.x << "," << c.y;
    if (c.node != 0) {
      EXPECT_EQ(p.node, c.node) << c.x;
    }
    if (c.run.from != 1 || c.run.to != kNodes) {
      EXPECT_EQ(p.run, c.run) << c.x;
    }
  }
  BeamModel m;
  SelectPick(m, ClassicSketchClick(2, NodeX(10), 300, false));
  EXPECT_EQ(m.Brange(0), 10);
  EXPECT_EQ(m.Brange(1), 21);
  SelectPick(m, PickAtNode(EditTool::kForces, 40));
  EXPECT_EQ(m.Bnode, 33);
}

// The page's sketch, left button only: bands from the top for forces,
// distributed load, supports and rigidity; drags and Shift for runs.
TEST(EditRules, PageSketchPicks) {
  const NodeRange cur{5, 19};
  struct Case {
    double down_x, down_y, up_x;
    bool extend;
    EditTool current;
    EditTool tool;
    int node;
    NodeRange run;
  };
  const Case cases[] = {
      {NodeX(9), 150, NodeX(20), false, EditTool::kSupport, EditTool::kForces, 9, {}},
      {NodeX(9), 500, NodeX(9), false, EditTool::kSupport, EditTool::kSupport, 9, {}},
      {NodeX(1), 330, NodeX(33), false, EditTool::kSupport, EditTool::kDistributedLoad, 0, {1, 33}},
      {NodeX(20), 330, NodeX(4), false, EditTool::kSupport, EditTool::kDistributedLoad, 0, {4, 20}},
      {NodeX(5), 850, NodeX(5), false, EditTool::kSupport, EditTool::kRigidity, 0, {5, 19}},
      {NodeX(25), 850, NodeX(25), true, EditTool::kRigidity, EditTool::kRigidity, 0, {5, 25}},
      {NodeX(25),
       850,
       NodeX(25),
       true,
       EditTool::kDistributedLoad,
       EditTool::kRigidity,
       0,
       {25, 29}},
  };
  for (const Case& c : cases) {
    const SketchPick p = PageSketchPick(c.down_x, c.down_y, c.up_x, c.extend, c.current, cur);
    EXPECT_EQ(p.tool, c.tool) << c.down_x << "," << c.down_y;
    if (c.node != 0) {
      EXPECT_EQ(p.node, c.node);
    }
    if (c.run.from != 1 || c.run.to != kNodes) {
      EXPECT_EQ(p.run, c.run) << c.down_x;
    }
  }
}

// The support window's choices at the ends, inside, under loads and beside a
// hinge or a held rotation.
TEST(EditRules, SupportChoices) {
  BeamModel m;
  m.Cload(9, 0) = 2;    // a shear force at node 9
  m.Cload(10, 1) = -1;  // a moment at node 10
  m.Cload(33, 0) = 1;
  m.Bcond(2 * 14) = 1;  // node 14's rotation held
  struct Case {
    int node;
    SupportForm form;
    std::array<bool, 4> option;
    bool hinge;
  };
  const Case cases[] = {
      {1, {}, {true, true, true, true}, false},
      {33, {}, {false, true, true, true}, false},
      {17, {}, {true, true, false, true}, true},
      {17, {kRotationFixed, false, "0"}, {true, true, false, true}, false},
      {17, {kNoSupport, true, "0"}, {true, false, false, true}, true},
      {9, {}, {false, true, false, true}, true},
      {10, {}, {true, false, false, true}, false},
      {14, {}, {true, true, false, true}, false},
  };
  for (const Case& c : cases) {
    const SupportChoices got = SupportChoicesAt(m, c.node, c.form);
    EXPECT_EQ(got.option, c.option) << c.node;
    EXPECT_EQ(got.hinge, c.hinge) << c.node;
  }
  // A setup file may hold a fixed end inside the beam: shown unselected.
  m.Bcond(2 * 12 - 1) = 1;
  m.Bcond(2 * 12) = 1;
  EXPECT_EQ(SupportFormAt(m, 12).option, kNoSupport);
  m.Spring(4) = 4.25;
  EXPECT_EQ(SupportFormAt(m, 4), (SupportForm{kSpringSupport, false, "4.25"}));
  EXPECT_EQ(OfferedOnly(m, 17, {kFixedEnd, false, "0"}).option, kNoSupport);
  EXPECT_EQ(OfferedOnly(m, 17, {kRotationFixed, true, "0"}).option, kNoSupport);
}

// Set stores what the user changed; a changed spring text with the spring
// option sets the constant, 0 or below removes the spring, other text is
// refused; the rest of the node stays.
TEST(EditRules, SetSupportChangesWhatChanged) {
  BeamModel m;
  m.Bcond(2 * 22) = 1;  // node 22: rotation held and a spring (a setup file)
  m.Spring(22) = 3;
  const SupportForm shown = SupportFormAt(m, 22);
  EXPECT_EQ(shown.option, kRotationFixed);
  SupportForm now = shown;
  now.spring = "5";
  EXPECT_TRUE(SetSupport(m, 22, shown, now).changed);
  EXPECT_EQ(SupportAt(m, 22), (NodeSupport{0, 1, 0, 5}));
  now = SupportFormAt(m, 22);
  EXPECT_FALSE(SetSupport(m, 22, now, now).changed);
  SupportForm spring = now;
  spring.option = kSpringSupport;
  spring.spring = "0";
  EXPECT_TRUE(SetSupport(m, 22, now, spring).changed);
  EXPECT_EQ(SupportAt(m, 22), NodeSupport{});
  EXPECT_TRUE(ResetSupport(m, 22).Taken());
  EXPECT_FALSE(ResetSupport(m, 22).changed);
  EXPECT_EQ(SetSupport(m, 40, {}, {kDeflectionFixed, false, "0"}).refusal, Refusal::kNoSuchNode);
}

// No load on a held freedom: the boxes that take a value, and a value that
// would change a load on a held freedom refused (its load kept is not).
TEST(EditRules, ForceRule) {
  struct Case {
    std::int16_t deflection, rotation, hinge;
    bool shear, moment;
  };
  const Case cases[] = {{0, 0, 0, true, true},
                        {1, 0, 0, false, true},
                        {0, 1, 0, true, false},
                        {0, 0, 1, true, false},
                        {1, 1, 0, false, false}};
  for (const Case& c : cases) {
    BeamModel m;
    SetNodeSupport(m, 33, {c.deflection, c.rotation, c.hinge, 0});
    m.Cload(33, 0) = 0.25;
    m.Cload(33, 1) = -0.5;
    const LoadBoxes b = LoadBoxesAt(m, 33);
    EXPECT_EQ(b.shear, c.shear);
    EXPECT_EQ(b.moment, c.moment);
    const EditResult r = SetForces(m, 33, std::string("3"), std::string("4"));
    EXPECT_EQ(r.Taken(), c.shear && c.moment);
    if (!c.shear) {
      EXPECT_EQ(r.refusal, Refusal::kDeflectionHeld);
    }
    EXPECT_TRUE(SetForces(m, 33, std::string(".25"), std::string("-.5")).Taken())
        << "the loads as they are";
  }
  BeamModel m;
  EXPECT_EQ(SetForces(m, 5, std::string("2"), std::string("x")).refusal, Refusal::kNotANumber);
  EXPECT_EQ(m.Cload(5, 0), 0) << "refused as a whole";
  EXPECT_TRUE(SetForces(m, 5, std::nullopt, std::string("-7")).changed);
  EXPECT_EQ(m.Cload(5, 1), -7);
  EXPECT_EQ(m.CmomMax, 7);
}

// Runs: elements from the start node to the one before the end node, of the
// array the tool edits.
TEST(EditRules, RunValues) {
  BeamModel m;
  EXPECT_TRUE(SetRun(m, QuantityOf(EditTool::kRigidity), {5, 9}, "3").changed);
  for (int e = 1; e <= kElements; ++e) EXPECT_EQ(m.Bstiff(e), e >= 5 && e <= 8 ? 3 : 1) << e;
  EXPECT_EQ(RunStartValue(m, RunQuantity::kRigidity, {5, 9}), 3);
  EXPECT_TRUE(SetRun(m, QuantityOf(EditTool::kDistributedLoad), {32, 33}, "-1").changed);
  EXPECT_EQ(m.Dload(32), -1);
  EXPECT_EQ(m.Dload(31), 0);
  EXPECT_EQ(SetRun(m, RunQuantity::kRigidity, {9, 5}, "1").refusal, Refusal::kRunBackwards);
  EXPECT_EQ(SetRun(m, RunQuantity::kRigidity, {0, 5}, "1").refusal, Refusal::kNoSuchNode);
  EXPECT_TRUE(ClearModel(m).changed);
  EXPECT_EQ(TakeSetup(m), TakeSetup(BeamModel{}));
}

}  // namespace
}  // namespace girdo
