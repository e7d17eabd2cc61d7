// The results page as files: the PNG's load and rigidity bands have no seam
// at the element boundaries; the SVG's strokes are in the page's units (they
// scale with it), the PDF's text holds the title block, the units and the
// load values; and `girdo analyse` dates its page by a fixed clock when one
// is given.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "beams.h"
#include "platform/cairo_canvas.h"
#include "png_pixels.h"
#include "run/results_page.h"
#include "setup/setup_file.h"
#include "test_support.h"

namespace girdo {
namespace {

std::shared_ptr<const Solution> TwoSpans() {
  BeamModel m;
  std::string error;
  EXPECT_TRUE(ReadSetupFile(std::string(GIRDO_EXAMPLES) + "/two_span.gdo", m, error, 1)) << error;
  ComputeScaleMaxima(m);
  return SolveModel(m).solution;
}

// The filled polygons of a recorded page with their colour.
struct Shape {
  std::vector<PointF> points;
  std::string colour;
};
std::vector<Shape> Shapes(const RecordingCanvas& c) {
  std::vector<Shape> shapes;
  for (const std::string& op : c.Ops()) {
    if (op.rfind("polygon ", 0) != 0) continue;
    Shape s;
    std::istringstream in(op.substr(8));
    for (std::string item; in >> item;) {
      if (item[0] == '#') {
        s.colour = item;
      } else {
        const std::size_t comma = item.find(',');
        s.points.push_back({std::stof(item.substr(0, comma)), std::stof(item.substr(comma + 1))});
      }
    }
    shapes.push_back(s);
  }
  return shapes;
}

using test::Png;

TEST(PageFiles, TheBandsOfThePngHaveNoSeams) {
  const Page page = ResultsPage(TwoSpans(), {1, 1}, PageHeading{});
  RecordingCanvas recorded;
  page.draw(recorded);
  constexpr int kWidth = 2000;
  const double scale = kWidth / static_cast<double>(page.width);
  const Png png(PagePng(page, kWidth));
  ASSERT_EQ(cairo_surface_status(png.surface), CAIRO_STATUS_SUCCESS);
  int bands = 0;
  for (const Shape& s : Shapes(recorded)) {
    // The load band and the rigidity strip: shapes across many elements.
    float left = 1e9f, right = -1e9f;
    for (PointF p : s.points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    if (right - left < 0.5f * page.width) continue;
    ++bands;
    // A row through the lowest part of the shape, between its outlines; at
    // each element boundary (where abutting boxes would leave a light seam)
    // and half a pixel either side, the pixel is the fill's.
    const float y = (s.points[0].y + s.points[1].y) / 2;
    const int py = static_cast<int>(y * scale);
    for (int e = 2; e <= kElements; ++e) {
      const double x = ResultsPageX(e - 1) * scale;
      for (int dx : {-1, 0, 1}) {
        // The point load of node 9 stands on the load band.
        if (e == 9) continue;
        EXPECT_EQ(png.At(static_cast<int>(x) + dx, py), s.colour)
            << "element boundary at node " << e << ", pixel " << static_cast<int>(x) + dx << ","
            << py;
      }
    }
  }
  EXPECT_EQ(bands, 2) << "the load band and the rigidity strip";
}

TEST(PageFiles, SvgStrokesAreInThePagesUnits) {
  const std::string svg = PageSvg(ResultsPage(TwoSpans(), {1, 1}, PageHeading{}));
  EXPECT_EQ(svg.find("non-scaling-stroke"), std::string::npos);
  // The page is 16838 twips wide, shown as 841.9 points: a stroke of 15 is
  // 0.75 point, and it grows as the picture is shown larger.
  EXPECT_NE(svg.find("viewBox=\"0 0 16838 11906\" width=\"841.9pt\""), std::string::npos);
  const std::regex width("stroke-width=\"([0-9.]+)\"");
  int strokes = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), width); it != std::sregex_iterator();
       ++it) {
    const double w = std::stod((*it)[1]);
    EXPECT_GE(w, 15) << "thinner than 0.75 pt";
    EXPECT_LE(w, 60) << "thicker than 3 pt";
    ++strokes;
  }
  EXPECT_GT(strokes, 20);
}

TEST(PageFiles, ThePdfTextHoldsTheTitleBlockTheUnitsAndTheLoads) {
  test::TempDir dir;
  PageHeading h;
  h.file = "/home/me/two_span.gdo";
  h.analysed = "2024-06-10 06:13 UTC+00:00";
  h.units.set = true;
  h.units.beam_length = 32;  // L = 1 m
  h.units.ei = 1000;
  test::WriteBytes(dir / "page.pdf", PagePdf(ResultsPage(TwoSpans(), {1, 1}, h)));
  const test::ShellResult text =
      test::RunShell("pdftotext -layout '" + (dir / "page.pdf").string() + "' -");
  ASSERT_EQ(text.code, 0);
  // q L³/EIo = 1 and S L²/EIo = 10 with L = 1 m and EIo = 1000 kN·m².
  for (const char* words :
       {"Model: two_span", "File: /home/me/two_span.gdo", "Analysed: 2024-06-10 06:13 UTC+00:00",
        "Girdo 2.", "Units: beam length 32 m (element length L = 1 m), EIo = 1000 kN·m²",
        "Signs:", "q = 1000 kN/m", "S = 10000 kN", "EI = 1000 kN·m²", "EI = 2000 kN·m²",
        "Bending moment M (kN·m)"}) {
    EXPECT_NE(text.output.find(words), std::string::npos) << words << "\n" << text.output;
  }
}

TEST(PageFiles, TheAnalyseCommandDatesItsPageByAFixedClock) {
  test::TempDir dir;
  const std::string pdf = (dir / "page.pdf").string();
  const test::ShellResult run =
      test::RunShell("SOURCE_DATE_EPOCH=86400 TZ=UTC0 '" + std::string(GIRDO_BIN) + "' analyse '" +
                     GIRDO_EXAMPLES + "/two_span.gdo' --out '" + dir.path().string() + "' --pdf '" +
                     pdf + "' --length 32 --ei 1000");
  ASSERT_EQ(run.code, 0) << run.output;
  const test::ShellResult text = test::RunShell("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.output.find("Analysed: 1970-01-02 00:00 UTC+00:00"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("File: " + std::string(GIRDO_EXAMPLES) + "/two_span.gdo"),
            std::string::npos);
  EXPECT_NE(text.output.find("q = 1000 kN/m"), std::string::npos);
  // The file's own creation date is the same fixed time, so that the page
  // made again is the same file.
  const test::ShellResult info = test::RunShell("TZ=UTC0 pdfinfo '" + pdf + "'");
  EXPECT_NE(info.output.find("CreationDate:    Fri Jan  2 00:00:00 1970"), std::string::npos)
      << info.output;
}

TEST(PageFiles, ALoadCasesPageIsTitledByTheProjectAndTheCase) {
  // The example project given a name: the page of its case G says both.
  test::TempDir dir;
  nlohmann::json project;
  std::ifstream(std::string(GIRDO_EXAMPLES) + "/load_cases.girdo") >> project;
  project["name"] = "Bridge A";
  const std::string file = (dir / "bridge.girdo").string();
  std::ofstream(file) << project.dump(2);
  const std::string pdf = (dir / "page.pdf").string();
  const test::ShellResult run =
      test::RunShell("SOURCE_DATE_EPOCH=86400 TZ=UTC0 '" + std::string(GIRDO_BIN) + "' analyse '" +
                     file + "' --case G --out '" + dir.path().string() + "' --pdf '" + pdf + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  const std::string text = test::RunShell("pdftotext -layout '" + pdf + "' -").output;
  EXPECT_NE(text.find("Model: Bridge A, load case G"), std::string::npos) << text;
  EXPECT_NE(text.find("File: " + file), std::string::npos) << text;
  EXPECT_NE(text.find("Analysed: 1970-01-02 00:00 UTC+00:00"), std::string::npos) << text;
}

}  // namespace
}  // namespace girdo
