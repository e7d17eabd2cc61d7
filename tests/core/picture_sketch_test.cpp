// The support sketch: symbols of supports, springs, hinges and loads written
// about the deflection axis, pin and roller choice, and the right-click that
// shows the sketch alone through a scratch file.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "picture_support_helpers.h"
#include "present/support_sketch.h"

namespace girdo {
namespace {

using Lines_ = std::vector<std::string>;

// Checks the sketch of supports, springs, hinges and loads against the exact picture file lines it
// must write and, for the right-click, against the operations recorded on a canvas. Most tests set
// values in the session's model and call Sketch(), which recomputes the load scales, writes
// sketch.tex and returns its lines without the closing block. The file stays in the test's
// directory, so a test can read it again whole. The right-click tests call ShowSupportSketch()
// directly, and there the scales must already match the loads.
class SketchTest : public test::PictureTest {
 public:
  // The sketch's lines without the separator block (checked on its own).
  Lines_ Sketch() {
    // Arrow and arc sizes are fractions of the largest load, so the maxima must follow the loads
    // the test has set. A load with its maximum still at 0 makes the sketch fail.
    ComputeScaleMaxima(s.model);
    PictureWriter out;
    out.Open(dir / "sketch.tex");
    canvas.Forget();
    SupportSketch(s.model, s.Lang, canvas, out);
    out.Close();
    Lines_ lines = Lines("sketch.tex");
    EXPECT_GE(lines.size(), 3u);
    lines.resize(lines.size() - 3);
    return lines;
  }
  RecordingCanvas canvas;
};

// The wall reaches 272 to either side of the axis at 1592.5. Its five hatch lines start 102 apart
// and fall 85 while going 100 outwards, here to the left as the support is at node 1.
const char* const kFixedHatchLeftAt240[] = {
    "% Fixed",
    "\\path(240,1864.5)(240,1320.5)",
    "\\path(240,1847.5)(140,1762.5)",
    "\\path(240,1745.5)(140,1660.5)",
    "\\path(240,1643.5)(140,1558.5)",
    "\\path(240,1541.5)(140,1456.5)",
    "\\path(240,1439.5)(140,1354.5)",
};

// Order counts: the tests compare whole lists, so a correct symbol at the wrong place in the file
// fails too.
Lines_ Join(std::initializer_list<Lines_> parts) {
  Lines_ out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Node n lies at x = 240 + 200 * (n - 1), so node 17 gives 3440 and a base from 3360 to 3520, 136
// below the axis.
Lines_ SimpleSupportAt(int x) {
  const std::string l = std::to_string(x - 80), r = std::to_string(x + 80), c = std::to_string(x);
  return {"% Simply Supported",
          "\\path(" + c + ",1592.5)(" + l + ",1456.5)(" + r + ",1456.5)(" + c + ",1592.5)"};
}

// A list of its own because the roller line does not always follow its triangle; other symbols can
// come between them.
Lines_ RollerLineAt(int x) {
  return {"\\path(" + std::to_string(x - 80) + ",1371.5)(" + std::to_string(x + 80) + ",1371.5)"};
}

// The first simple support is a pin; every later one, and every one on a beam
// with a fixed or rotation-fixed support, is a roller.
TEST_F(SketchTest, SupportSymbols) {
  // Hold() takes the node, then whether deflection is held, then rotation: true, false is a simple
  // support, false, true a rotation-fixed one and true, true a fixed one.
  const struct {
    const char* what;
    void (*set)(SketchTest&);
    Lines_ expected;
  } cases[] = {
      {"pin and two rollers",
       [](SketchTest& t) {
         t.Hold(1, true, false);
         t.Hold(17, true, false);
         t.Hold(33, true, false);
       },
       Join({SimpleSupportAt(240), SimpleSupportAt(3440), RollerLineAt(3440), SimpleSupportAt(6640),
             RollerLineAt(6640)})},
      {"simple at node 1, fixed at node 33: roller added under node 1, hatching right",
       [](SketchTest& t) {
         // Node 1 is drawn before the fixed support at node 33 is reached, so its roller line
         // comes last, after the hatching.
         t.Hold(1, true, false);
         t.Hold(33, true, true);
       },
       Join({SimpleSupportAt(240),
             {"% Fixed", "\\path(6640,1864.5)(6640,1320.5)", "\\path(6640,1847.5)(6740,1762.5)",
              "\\path(6640,1745.5)(6740,1660.5)", "\\path(6640,1643.5)(6740,1558.5)",
              "\\path(6640,1541.5)(6740,1456.5)", "\\path(6640,1439.5)(6740,1354.5)"},
             RollerLineAt(240)})},
      {"fixed at node 1 (hatching left), the simple support at node 33 a roller",
       [](SketchTest& t) {
         t.Hold(1, true, true);
         t.Hold(33, true, false);
       },
       Join({Lines_(std::begin(kFixedHatchLeftAt240), std::end(kFixedHatchLeftAt240)),
             SimpleSupportAt(6640), RollerLineAt(6640)})},
      {"rotation fixed after a pin adds its roller once; a later fixed support adds nothing",
       [](SketchTest& t) {
         // Node 10 holds only rotation and gets two bars, 40 to either side of x = 2040. It
         // already turns node 5 into a roller, so node 20 must not write that line again.
         t.Hold(5, true, false);
         t.Hold(10, false, true);
         t.Hold(20, true, true);
       },
       Join({SimpleSupportAt(1040),
             {"% Rotation fixed", "\\path(2000,1694.5)(2000,1490.5)",
              "\\path(2080,1694.5)(2080,1490.5)"},
             RollerLineAt(1040),
             {"% Fixed", "\\path(4040,1864.5)(4040,1320.5)", "\\path(4040,1847.5)(4140,1762.5)",
              "\\path(4040,1745.5)(4140,1660.5)", "\\path(4040,1643.5)(4140,1558.5)",
              "\\path(4040,1541.5)(4140,1456.5)", "\\path(4040,1439.5)(4140,1354.5)"}})},
      {"simple support with a spring, and a hinge",
       [](SketchTest& t) {
         // The hinge is set last but expected first, since symbols are written in node order. Node
         // 17 is the only simple support and stays a pin, with the spring drawn from the same
         // point on the axis.
         t.Hold(17, true, false);
         t.s.model.Spring(17) = 2.5;
         t.s.model.Hinge(12) = 1;
       },
       Join({{"% Hinged", R"(\whiten\put(2440,1592.5){\circle{120}})"},
             SimpleSupportAt(3440),
             {"% Spring", "\\GirdO(3490,1337.5){{\\tiny $ 2.50E+00$}}%",
              "\\path(3440,1592.5)(3440,1524.5)(3390,1490.5)(3490,1456.5)(3390,1422.5)"
              "(3490,1388.5)(3390,1354.5)(3490,1320.5)(3440,1286.5)(3440,1218.5)",
              "\\path(3360,1218.5)(3520,1218.5)"}})},
      {"nothing set", [](SketchTest&) {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one model. Without the reset, earlier supports would remain and the last row,
    // which sets nothing, would not give an empty list.
    s.model.ResetModel();
    c.set(*this);
    EXPECT_EQ(Sketch(), c.expected);
  }
}

// Arrows point at the axis from the side of their sign; the largest load of
// each kind sets the scale.
TEST_F(SketchTest, ConcentratedLoadsOfBothSigns) {
  // Column 0 holds forces, column 1 moments. The largest force, 4, gets an arrow 1507.5 - 997.5 =
  // 510 long and the force 2 gets half, 255. The kinds alternate along nodes 5, 7, 9 and 11, so
  // the expected order shows the sketch going node by node, not kind by kind.
  s.model.Cload(5, 0) = 2;
  s.model.Cload(9, 0) = -4;
  s.model.Cload(7, 1) = 3;
  s.model.Cload(11, 1) = -6;
  EXPECT_EQ(Sketch(), (Lines_{
                          "% Shear",
                          "\\thicklines",
                          "\\GirdO(1060,1932.5){{\\tiny $ 2.00E+00$}}%",
                          "\\path(1040,1677.5)(1040,1932.5)",
                          "\\path(1040,1677.5)(990,1847.5)",
                          "\\path(1040,1677.5)(1090,1847.5)",
                          "\\thinlines",
                          "% Moment",
                          "\\thicklines",
                          "\\GirdO(1460,1762.5){{\\tiny $ 3.00E+00$}}%",
                          "\\put(1440,1592.5){\\arc{340}{1.57080}{4.71239}}",
                          "\\path(1440,1422.5)(1340,1337.5)",
                          "\\path(1440,1422.5)(1340,1507.5)",
                          "\\thinlines",
                          "% Shear",
                          "\\thicklines",
                          "\\GirdO(1860,997.5){{\\tiny $-4.00E+00$}}%",
                          "\\path(1840,1507.5)(1840,997.5)",
                          "\\path(1840,1507.5)(1790,1337.5)",
                          "\\path(1840,1507.5)(1890,1337.5)",
                          "\\thinlines",
                          "% Moment",
                          "\\thicklines",
                          "\\GirdO(2260,1252.5){{\\tiny $-6.00E+00$}}%",
                          "\\put(2240,1592.5){\\arc{680}{1.57080}{4.71239}}",
                          "\\path(2240,1932.5)(2140,2017.5)",
                          "\\path(2240,1932.5)(2140,1847.5)",
                          "\\thinlines",
                      }));
  // On screen the moments are the left half circles about their nodes.
  const auto& ops = canvas.Ops();
  // The radius is 3 / 6 * 200 = 100 on screen; the picture file stretches it by 1.7 and gives the
  // diameter, 340.
  EXPECT_NE(std::find(ops.begin(), ops.end(), "arc 1440,400 r100 1.57..4.71"), ops.end());
  EXPECT_NE(std::find(ops.begin(), ops.end(), "arc 2240,400 r200 1.57..4.71"), ops.end());
}

// A run of equal loads has one label and one left-end arrow; where different
// loads meet, the node carries two arrows of different lengths.
TEST_F(SketchTest, DistributedLoadRuns) {
  // Element e runs from node e to e + 1. Elements 3 and 4 form one run from x = 640; element 5
  // starts another at 1040, where the tails 1847.5 and 2017.5 meet. Element 6 has no load and
  // writes nothing.
  s.model.Dload(3) = 1;
  s.model.Dload(4) = 1;
  s.model.Dload(5) = 2;
  s.model.Dload(7) = -1;
  // The tip stays 85 off the axis whatever the load; the tail alone shows its size. Load 2 gives
  // 2017.5 - 1677.5 = 340, load 1 gives 170.
  auto arrow = [](int x, const char* tail, bool down) {
    const std::string xs = std::to_string(x);
    const char* tip = down ? "1677.5" : "1507.5";
    const char* wing = down ? "1796.5" : "1388.5";
    return Lines_{"\\path(" + xs + "," + tip + ")(" + xs + "," + tail + ")",
                  "\\path(" + xs + "," + tip + ")(" + std::to_string(x - 30) + "," + wing + ")",
                  "\\path(" + xs + "," + tip + ")(" + std::to_string(x + 30) + "," + wing + ")"};
  };
  EXPECT_EQ(Sketch(), Join({{"% Distributed Load", "\\GirdO(660,1847.5){{\\tiny $ 1.00E+00$}}%"},
                            arrow(640, "1847.5", true),
                            arrow(740, "1847.5", true),
                            arrow(840, "1847.5", true),
                            {"\\path(840,1847.5)(640,1847.5)"},
                            {"% Distributed Load"},
                            arrow(940, "1847.5", true),
                            arrow(1040, "1847.5", true),
                            {"\\path(1040,1847.5)(840,1847.5)"},
                            {"% Distributed Load", "\\GirdO(1060,2017.5){{\\tiny $ 2.00E+00$}}%"},
                            arrow(1040, "2017.5", true),
                            arrow(1140, "2017.5", true),
                            arrow(1240, "2017.5", true),
                            {"\\path(1240,2017.5)(1040,2017.5)"},
                            {"% Distributed Load", "\\GirdO(1460,1337.5){{\\tiny $-1.00E+00$}}%"},
                            arrow(1440, "1337.5", false),
                            arrow(1540, "1337.5", false),
                            arrow(1640, "1337.5", false),
                            {"\\path(1640,1337.5)(1440,1337.5)"}}));
}

TEST_F(SketchTest, SeparatorBlockInBothLanguages) {
  const std::string percents(43, '%');
  for (std::int16_t lang : {1, 0}) {
    s.UseLanguage(lang);
    // The returned lines lack the block tested here, so the call serves only to write the file.
    // Three lines on the second pass too show that it is written anew, not appended to.
    Sketch();
    const auto lines = Lines("sketch.tex");
    ASSERT_EQ(lines.size(), 3u) << "a beam with nothing set writes only the separator";
    EXPECT_EQ(lines[0], percents);
    EXPECT_EQ(lines[2], percents);
    if (lang == 1) {
      EXPECT_EQ(lines[1], "% BC's and others above this line. Deflection below this line.");
    } else {
      // "% ここまでが境界条件など．．．以下が変位" in Shift-JIS.
      EXPECT_EQ(lines[1],
                "% \x82\xb1\x82\xb1\x82\xdc\x82\xc5\x82\xaa\x8b\xab\x8a\x45\x8f\xf0\x8c\x8f"
                "\x82\xc8\x82\xc7\x81\x44\x81\x44\x81\x44\x88\xc8\x89\xba\x82\xaa\x95\xcf"
                "\x88\xca");
    }
  }
}

// The right-click: the deflection area shows the axis and the sketch alone;
// the scratch file is gone afterwards, and a directory where it cannot be made
// changes nothing on screen.
TEST_F(SketchTest, RightClickShowsTheSketchAlone) {
  Hold(1, true, true);
  Hold(33, true, false);
  s.model.Hinge(12) = 1;
  s.model.Spring(24) = 0.5;
  s.model.Cload(20, 1) = -40;
  Load(1, 10, 2);
  // Run() also recomputes the load scales, which ShowSupportSketch() needs below to draw the same
  // sizes.
  ASSERT_EQ(Run().outcome, RunOutcome::kSolved);
  // What the analysis drew in the deflection area up to the deflection line.
  const auto& run_ops = view.areas[0].Ops();
  const std::vector<std::string> sketch_ops(
      run_ops.begin(), std::find_if(run_ops.begin(), run_ops.end(), [](const std::string& op) {
        return test::StartsWith(op, "move ");
      }));
  ASSERT_GT(sketch_ops.size(), 40u);

  struct Place {
    const char* what;
    std::filesystem::path folder;
  };
  // Nothing can be created beneath a regular file, so this place fails even for a user whom
  // permissions do not stop.
  test::WriteBytes(dir / "a-file", "x");
  std::filesystem::create_directories(dir / "busy" / "temp.txt");
  std::filesystem::create_directories(dir / "old");
  test::WriteBytes(dir / "old" / "temp.txt", "old");
  const Place places[] = {
      {"writable", dir.path()},
      {"directory beneath a file", dir / "a-file" / "sub"},
      {"temp.txt is a directory", dir / "busy"},
      {"an old temp.txt", dir / "old"},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.what);

    // OpenFiles() also counts the entries . and .. and its own descriptor, so only the difference
    // between two calls has a meaning.
    const int open_before = test::OpenFiles();
    RecordingCanvas area;
    area.SetDrawWidth(1);
    area.Forget();
    // The result is true even where no scratch file can be made: it tells whether the sketch was
    // drawn, not whether the file was written.
    EXPECT_TRUE(ShowSupportSketch(s.model, s.Lang, p.folder, area));
    EXPECT_EQ(area.Ops(), sketch_ops);
    EXPECT_EQ(test::OpenFiles(), open_before);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "old" / "temp.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "busy" / "temp.txt")) << "not ours to delete";
}

// A sketch that fails part way (here a load scale left at 0) leaves what was
// drawn, reports it, and still removes the scratch file.
TEST_F(SketchTest, RightClickWithAFailingSketch) {
  Hold(1, true, false);
  // Sketch() would recompute the scale, so it is not used here. Node 1 comes before node 10, so
  // the pin is already drawn when the load fails.
  s.model.Cload(10, 0) = 5;  // CshearMax not recomputed: still 0
  RecordingCanvas area;
  EXPECT_FALSE(ShowSupportSketch(s.model, s.Lang, s.OutputDir, area));
  EXPECT_EQ(area.Ops().size(), 2u + 3u) << "clear, axis, the pin's three lines";
  EXPECT_FALSE(std::filesystem::exists(dir / "temp.txt"));
}

}  // namespace
}  // namespace girdo
