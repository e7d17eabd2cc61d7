// The result diagram files Girdo-d.tex, Girdo-s.tex and Girdo-m.tex: frames,
// labels and breaks at marked nodes, the line layout of the paths, the moment
// sign, and the screen drawn in the same pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture_support_helpers.h"
#include "present/picture_writer.h"

namespace girdo {
namespace {

using test::LabelLines;
using test::LabelXs;
using test::StartsWith;

class DiagramTest : public test::PictureTest {
 protected:
  void SimplySupportedUnderUnitLoad() {
    Hold(1, true, false);
    Hold(33, true, false);
    Load(1, 32, 1);
  }
};

TEST_F(DiagramTest, SimplySupportedBeam) {
  SimplySupportedUnderUnitLoad();
  const RunReport r = Run();
  ASSERT_EQ(r.outcome, RunOutcome::kSolved);
  EXPECT_FALSE(r.stage_failed);

  const auto d = Lines("Girdo-d.tex");
  EXPECT_EQ(d[0], "% Displacement and BCs");
  EXPECT_EQ(d[2], "\\begin{picture}(7380,1645.5)(-500,542.5)");
  EXPECT_EQ(d[4], "\\put(-500,1365.25){{\\tiny $\\frac{w}{L}$}}");
  EXPECT_EQ(d[5], "\\path(240,1592.5)(6640,1592.5)");
  // The deflection line: one path over 32 lines, four points per element,
  // then an empty line.
  const auto heavy = std::find(d.begin(), d.end(), "\\Thicklines");
  ASSERT_EQ(d.end() - heavy, 1 + 32 + 3);
  EXPECT_TRUE(StartsWith(heavy[1], "\\path(240,1592.5)(290,"));
  for (int i = 2; i <= 32; ++i) {
    EXPECT_EQ(std::count(heavy[i].begin(), heavy[i].end(), '('), 4) << heavy[i];
    EXPECT_EQ(heavy[i][0], '(');
  }
  EXPECT_TRUE(StartsWith(heavy[17], "(3490,")) << "element 17 starts its own line";
  EXPECT_EQ(heavy[16].substr(heavy[16].rfind('(')), "(3440,542.5)") << "mid-span at the bottom";
  EXPECT_EQ(heavy[33], "");
  EXPECT_EQ(heavy[34], "\\thinlines");
  EXPECT_EQ(heavy[35], "\\end{picture}");

  const auto sh = Lines("Girdo-s.tex");
  EXPECT_EQ(sh[0], "% Shear Diagram");
  EXPECT_EQ(sh[2], "\\begin{picture}(7380,2000)(-500,230)");
  EXPECT_EQ(sh[4], "\\put(-500,1230){{\\tiny $\\frac{SL^2}{EI_0}$}}");
  EXPECT_EQ(sh[5], "\\path(240,1230)(6640,1230)");
  EXPECT_EQ(sh[6], "\\path(240,1230)(240,2230)");
  EXPECT_EQ(LabelLines(sh), (std::vector<std::string>{"\\GirdO(260,2230){{\\tiny $ 1.60E+01$}}%",
                                                      "\\GirdO(6660,230){{\\tiny $-1.60E+01$}}%"}));
  EXPECT_EQ(sh[sh.size() - 2], "\\path(6640,230)(6640,1230)");
  EXPECT_EQ(sh.back(), "\\end{picture}");

  const auto m = Lines("Girdo-m.tex");
  EXPECT_EQ(m[0], "% Moment Diagram");
  EXPECT_EQ(m[2], "\\begin{picture}(7380,1000)(-500,230)");
  EXPECT_EQ(m[4], "\\put(-500,730){{\\tiny $\\frac{ML}{EI_0}$}}");
  EXPECT_EQ(LabelXs(m), (std::vector<std::string>{"260", "6660"}));
  // End moments that differ from zero by rounding only are labelled zero.
  for (const auto& l : LabelLines(m)) EXPECT_NE(l.find("$ 0.00E+00$"), std::string::npos) << l;
  EXPECT_EQ(m[m.size() - 2], "\\path(6640,1230)(6640,1230)");
}

TEST_F(DiagramTest, SupportsWithoutLoadLieOnTheAxes) {
  Hold(1, true, false);
  Hold(33, true, false);
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto d = Lines("Girdo-d.tex");
  EXPECT_EQ(d[2], "\\begin{picture}(7380,1191)(-500,997)");
  EXPECT_EQ(d[4], "\\put(-500,1592.5){{\\tiny $\\frac{w}{L}$}}");
  for (auto it = std::find(d.begin(), d.end(), "\\Thicklines") + 1; it != d.end(); ++it) {
    for (std::size_t p = it->find(','); p != std::string::npos; p = it->find(',', p + 1)) {
      EXPECT_EQ(it->substr(p, 8), ",1592.5)") << *it;
    }
  }
  for (const char* name : {"Girdo-s.tex", "Girdo-m.tex"}) {
    SCOPED_TRACE(name);
    const auto f = Lines(name);
    EXPECT_EQ(f[2], "\\begin{picture}(7380,0)(-500,1230)");
    EXPECT_TRUE(StartsWith(f[4], "\\put(-500,1230){"));
    ASSERT_EQ(LabelLines(f).size(), 2u);
    for (const auto& l : LabelLines(f)) {
      EXPECT_NE(l.find(",1230){{\\tiny $ 0.00E+00$}}%"), std::string::npos) << l;
    }
  }
}

// Which nodes get a label (and a thin vertical from the axis) in the shear
// and moment files, for one thing set at node 10 of a fixed-fixed beam under a
// uniform load. A label at x = 2060 belongs to node 10 (x = 2040); two of them
// label the values left and right of the node.
TEST_F(DiagramTest, BreaksAndLabelsAtMarkedNodes) {
  using Xs = std::vector<std::string>;
  const struct {
    const char* what;
    void (*set)(BeamModel&);
    Xs shear;
    Xs moment;
  } cases[] = {
      {"nothing", [](BeamModel&) {}, {"260", "6660"}, {"260", "6660"}},
      {"hinge", [](BeamModel& m) { m.Hinge(10) = 1; }, {"260", "2060", "6660"}, {"260", "6660"}},
      {"spring",
       [](BeamModel& m) { m.Spring(10) = 5; },
       {"260", "2060", "6660"},
       {"260", "2060", "6660"}},
      {"change of distributed load",
       [](BeamModel& m) {
         for (int e = 10; e <= 32; ++e) m.Dload(e) = 2;
       },
       {"260", "2060", "6660"},
       {"260", "2060", "6660"}},
      {"concentrated shear",
       [](BeamModel& m) { m.Cload(10, 0) = 5; },
       {"260", "2060", "2060", "6660"},
       {"260", "2060", "6660"}},
      {"concentrated moment",
       [](BeamModel& m) { m.Cload(10, 1) = 5; },
       {"260", "2060", "6660"},
       {"260", "2060", "2060", "6660"}},
      {"deflection held",
       [](BeamModel& m) { m.Bcond(19) = 1; },
       {"260", "2060", "2060", "6660"},
       {"260", "2060", "6660"}},
      {"rotation held",
       [](BeamModel& m) { m.Bcond(20) = 1; },
       {"260", "2060", "6660"},
       {"260", "2060", "2060", "6660"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s.model.ResetModel();
    Hold(1, true, true);
    Hold(33, true, true);
    Load(1, 32, 1);
    c.set(s.model);
    ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
    const auto sh = Lines("Girdo-s.tex");
    const auto m = Lines("Girdo-m.tex");
    EXPECT_EQ(LabelXs(sh), c.shear);
    EXPECT_EQ(LabelXs(m), c.moment);
    // Every label at node 10 has its thin vertical from the axis.
    for (const auto* f : {&sh, &m}) {
      const auto labels = LabelXs(*f);
      const auto verticals = std::count_if(f->begin(), f->end(), [](const std::string& l) {
        return StartsWith(l, "\\path(2040,1230)(2040,");
      });
      EXPECT_EQ(verticals, std::count(labels.begin(), labels.end(), "2060"));
    }
  }
}

// A line end stands ahead of the end point of elements 5, 10, ..., 30, also
// right after the line end of a break at node 10.
TEST_F(DiagramTest, ShearPathLineEndsEveryFifthElement) {
  SimplySupportedUnderUnitLoad();
  s.model.Cload(10, 0) = 4;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto sh = Lines("Girdo-s.tex");
  std::vector<std::string> continued;
  for (const auto& l : sh) {
    if (StartsWith(l, "(")) continued.push_back(l.substr(0, l.find(',')));
  }
  EXPECT_EQ(continued,
            (std::vector<std::string>{"(1240", "(2240", "(3240", "(4240", "(5240", "(6240"}));
  const auto at_break = std::find_if(sh.begin(), sh.end(), [](const std::string& l) {
    return StartsWith(l, "\\path(2040,") && l.find(")(") == std::string::npos;
  });
  ASSERT_NE(at_break, sh.end()) << "the new path of the break stands alone on its line";
  EXPECT_TRUE(StartsWith(at_break[1], "(2240,"));
}

// MomentSign turns the moment diagram over and moves its frame, but leaves
// every label text and the other files as they are.
TEST_F(DiagramTest, MomentSignTurnsOnlyTheMomentLine) {
  SimplySupportedUnderUnitLoad();
  s.model.Cload(20, 1) = 30;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto m_plus = Lines("Girdo-m.tex");
  const std::string d_plus = test::ReadBytes(dir / "Girdo-d.tex");
  const std::string s_plus = test::ReadBytes(dir / "Girdo-s.tex");

  s.MomentSign = -1;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  const auto m_minus = Lines("Girdo-m.tex");
  EXPECT_EQ(test::ReadBytes(dir / "Girdo-d.tex"), d_plus);
  EXPECT_EQ(test::ReadBytes(dir / "Girdo-s.tex"), s_plus);
  auto texts = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : LabelLines(lines)) out.push_back(l.substr(l.find('{')));
    return out;
  };
  EXPECT_EQ(texts(m_minus), texts(m_plus));
  EXPECT_EQ(m_plus[2], "\\begin{picture}(7380,1000)(-500,230)");
  EXPECT_EQ(m_minus[2], "\\begin{picture}(7380,1000)(-500,1230)");
  EXPECT_EQ(m_minus[4], "\\put(-500,1730){{\\tiny $\\frac{ML}{EI_0}$}}");
}

// The screen side of the same pass: what is drawn matches what is written.
TEST_F(DiagramTest, ScreenDrawsWhatTheFilesSay) {
  Hold(1, true, false);
  Hold(17, true, false);
  Hold(33, true, false);
  Load(1, 32, 1);
  s.model.Cload(9, 0) = 10;
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);

  auto parse = [](const std::string& text) {
    const auto comma = text.find(',');
    return std::pair<float, float>{std::strtof(text.substr(0, comma).c_str(), nullptr),
                                   std::strtof(text.substr(comma + 1).c_str(), nullptr)};
  };
  auto end_of = [](const std::string& op) {
    const auto arrow = op.find("-> ") + 3;
    return op.substr(arrow, op.find(' ', arrow) - arrow);
  };

  // Deflection: after the sketch, one wide polyline of 128 points, which is
  // the path of the file point for point. (The recording keeps 7 digits of a
  // screen coordinate, so its picture y may fall one cut lower or higher.)
  const auto& d_ops = view.areas[0].Ops();
  EXPECT_EQ(d_ops[0], "clear");
  EXPECT_EQ(d_ops[1], "line 240,400 -> 6640,400 w1");
  const auto move = std::find_if(d_ops.begin(), d_ops.end(),
                                 [](const std::string& op) { return StartsWith(op, "move "); });
  ASSERT_NE(move, d_ops.end());
  EXPECT_EQ(move[1], "width 2");
  std::vector<std::pair<float, float>> screen{parse(move->substr(5))};
  for (auto it = move + 2; it != move + 2 + 128; ++it) {
    ASSERT_TRUE(StartsWith(*it, "line ") && it->ends_with(" w2")) << *it;
    screen.push_back(parse(end_of(*it)));
  }
  EXPECT_EQ(move[130], "width 1");
  const auto d = Lines("Girdo-d.tex");
  std::string file_path;
  for (auto it = std::find(d.begin(), d.end(), "\\Thicklines") + 1; !it->empty(); ++it) {
    file_path += *it;
  }
  ASSERT_TRUE(StartsWith(file_path, "\\path("));
  std::vector<std::pair<float, float>> file;
  for (std::size_t p = file_path.find('('); p != std::string::npos;
       p = file_path.find('(', p + 1)) {
    file.push_back(parse(file_path.substr(p + 1, file_path.find(')', p) - p - 1)));
  }
  ASSERT_EQ(file.size(), screen.size());
  for (std::size_t i = 0; i < file.size(); ++i) {
    EXPECT_EQ(PicX(screen[i].first), NumText(file[i].first)) << i;
    EXPECT_NEAR(PicYdValue(screen[i].second), file[i].second, 0.1001) << i;
  }

  // Shear at the inner support, node 17 (x = 3440): the jump in the wide line,
  // then the thin vertical to the value right of the node, and the file labels
  // the values on both sides, each with its thin vertical.
  const auto& s_ops = view.areas[1].Ops();
  EXPECT_EQ(s_ops[0], "clear");
  EXPECT_EQ(s_ops[1], "line 240,600 -> 6640,600 w1");
  EXPECT_EQ(s_ops[2], "move 240,600");
  EXPECT_TRUE(StartsWith(s_ops[3], "line 240,600 -> 240,") && s_ops[3].ends_with(" w1"));
  EXPECT_EQ(s_ops[4], "width 2");
  const auto jump = std::find_if(s_ops.begin(), s_ops.end(), [](const std::string& op) {
    return StartsWith(op, "line 3440,") && op.find("-> 3440,") != std::string::npos &&
           op.ends_with(" w2");
  });
  ASSERT_NE(jump, s_ops.end());
  const std::string right_y = end_of(*jump).substr(5);
  EXPECT_EQ(jump[1], "width 1");
  EXPECT_EQ(jump[2], "line 3440,600 -> 3440," + right_y + " w1");
  EXPECT_EQ(jump[3], "width 2");
  const auto sh = Lines("Girdo-s.tex");
  const std::string right = PicYsm(std::strtof(right_y.c_str(), nullptr));
  const std::string left = PicYsm(parse(jump->substr(5, jump->find(' ', 5) - 5)).second);
  EXPECT_NE(std::find(sh.begin(), sh.end(), "\\path(3440,1230)(3440," + left + ")"), sh.end());
  EXPECT_NE(std::find(sh.begin(), sh.end(), "\\path(3440,1230)(3440," + right + ")"), sh.end());
  EXPECT_NE(std::find(sh.begin(), sh.end(), "\\path(3440," + left + ")(3440," + right + ")"),
            sh.end());
  EXPECT_EQ(LabelXs(sh), (std::vector<std::string>{"260", "1860", "1860", "3460", "3460", "6660"}));
  // The closing: all three widths back to 1, then the thin verticals at node 33.
  const auto& m_ops = view.areas[2].Ops();
  for (const auto* ops : {&s_ops, &m_ops}) {
    ASSERT_GE(ops->size(), 2u);
    EXPECT_EQ((*ops)[ops->size() - 2], "width 1");
    EXPECT_TRUE(StartsWith(ops->back(), "line 6640,") && ops->back().ends_with("-> 6640,600 w1"))
        << ops->back();
  }
  EXPECT_EQ(d_ops.back(), "width 1");
}

}  // namespace
}  // namespace girdo
