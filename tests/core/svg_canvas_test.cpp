// The SVG canvas: the drawing operations of the screen as SVG elements in
// twips, connected lines of one colour and width as one path, line widths in
// the drawing's own units (15 twips a pixel), so that they scale with it.
#include "platform/svg_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace girdo {
namespace {

TEST(SvgCanvas, ConnectedLinesOfOnePenMakeOnePath) {
  SvgCanvas c;
  c.Line({240, 400}, {6640, 400});
  c.SetCurrentPoint({240, 600});
  c.LineTo({440, 550.5f});
  c.LineTo({640, 700});
  c.SetDrawWidth(2);
  c.LineTo({840, 600});
  c.Line({100, 100}, {200, 100}, 0x000000FF);
  const std::string svg = c.Elements();
  EXPECT_NE(svg.find("<path d=\"M240 400 L6640 400 M240 600 L440 550.5 L640 700\" fill=\"none\" "
                     "stroke=\"#000000\" stroke-width=\"15\" stroke-linecap=\"square\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path d=\"M640 700 L840 600\" fill=\"none\" stroke=\"#000000\" "
                     "stroke-width=\"30\" stroke-linecap=\"round\""),
            std::string::npos)
      << svg;
  // &H000000FF& is red.
  EXPECT_NE(svg.find("<path d=\"M100 100 L200 100\" fill=\"none\" stroke=\"#FF0000\""),
            std::string::npos)
      << svg;
  EXPECT_EQ(c.CurrentPoint(), (PointF{200, 100}));
  // Nothing keeps its width when the drawing is enlarged.
  EXPECT_EQ(svg.find("non-scaling"), std::string::npos) << svg;
  c.Clear();
  EXPECT_TRUE(c.Empty());
  EXPECT_EQ(c.Elements(), "");
}

TEST(SvgCanvas, BoxesCirclesAndArcs) {
  SvgCanvas c;
  // Corners in any order; &H0000FF00& is green.
  c.FilledBox({440, 900}, {240, 800}, 0x0000FF00);
  c.Circle({3440, 150}, 80);
  // The left half of a circle from its top through its leftmost point, as the
  // moment arrows are drawn: counter-clockwise on the screen, y down.
  c.Arc({1000, 400}, 100, 1.5707963267948966, 4.71238898038469);
  const std::string svg = c.Elements();
  EXPECT_NE(svg.find("<rect x=\"240\" y=\"800\" width=\"200\" height=\"100\" fill=\"#00FF00\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<circle cx=\"3440\" cy=\"150\" r=\"80\" fill=\"none\" stroke=\"#000000\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<path d=\"M1000 300 A100 100 0 0 0 1000 500\""), std::string::npos) << svg;
}

TEST(SvgCanvas, APolygonIsOneFilledShape) {
  SvgCanvas c;
  c.FilledPolygon({{0, 10}, {100, 10}, {100, 0}, {200, 0}, {200, 10}}, 0x00FF00FF);
  c.FilledPolygon({{0, 0}, {1, 1}}, 0);  // not a shape: nothing
  EXPECT_EQ(c.Elements(), "<path d=\"M0 10 L100 10 L100 0 L200 0 L200 10 Z\" fill=\"#FF00FF\"/>\n");
}

TEST(SvgCanvas, TextsStandOnTheirBaselineAndAreEscaped) {
  SvgCanvas c;
  c.Line({0, 0}, {10, 0});
  c.Text({3440, 420}, "max 8 <at> x", TextAlign::kCentre, 0x000000FF);
  c.Text({240, 210}, "節点 17", TextAlign::kLeft);
  c.Text({6700, 100}, "-", TextAlign::kRight);
  const std::string svg = c.Elements();
  // The open path ends before the first text.
  EXPECT_EQ(svg.find("<path d=\"M0 0 L10 0\""), 0u) << svg;
  EXPECT_NE(
      svg.find("<text x=\"3440\" y=\"420\" font-family=\"DejaVu Sans, IPAGothic, sans-serif\" "
               "font-size=\"165\" "
               "text-anchor=\"middle\" fill=\"#FF0000\">max 8 &lt;at&gt; x</text>"),
      std::string::npos)
      << svg;
  EXPECT_NE(svg.find("text-anchor=\"start\" fill=\"#000000\">節点 17</text>"), std::string::npos);
  EXPECT_NE(svg.find("text-anchor=\"end\""), std::string::npos);
}

TEST(SvgCanvas, DocumentAndEscapes) {
  const std::string doc = SvgDocument(6880, 855, 0x00C0FFC0, "<g/>\n");
  EXPECT_EQ(doc,
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 6880 855\" width=\"344pt\" "
            "height=\"42.75pt\">\n<rect width=\"6880\" height=\"855\" fill=\"#C0FFC0\"/>\n<g/>\n"
            "</svg>\n");
  EXPECT_EQ(XmlEscape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
  EXPECT_EQ(SvgNumber(-0.0), "0");
  EXPECT_EQ(SvgNumber(1e5), "100000");
  EXPECT_EQ(SvgNumber(0.25), "0.25");
}

}  // namespace
}  // namespace girdo
