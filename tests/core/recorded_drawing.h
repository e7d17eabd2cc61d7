// What a drawing on a recording canvas drew, read back from its operations
// alone (texts with their boxes, strokes with their widths, rings, filled
// shapes), and the plane geometry that finds a text touching any of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/page.h"

namespace girdo {
namespace drawn {

// ---- what the recorded operations drew ----------------------------------------

struct DrawnText {
  // The anchor of the text, which has a meaning just together with align: the box lies to one side
  // of it or around it.
  PointF at;
  TextAlign align;
  std::string text;
  // Worked out from the text, because a recorded operation has the position and alignment but no
  // extent.
  PageBox Box() const { return PageTextBox(at, text, align); }
};
struct Stroke {
  PointF a, b;
  // Half the pen's width in the units of the coordinates, so it can be compared directly with a
  // distance from the centre line.
  float half_width;
};
// An outline, not a disc: it covers the band from radius - half_width to radius + half_width, and
// a text may stand inside it.
struct Ring {
  PointF centre;
  float radius, half_width;
};

// Each kind keeps the order of drawing, but the order between kinds and the colours are dropped.
struct Drawing {
  std::vector<DrawnText> texts;
  std::vector<Stroke> strokes;
  std::vector<Ring> rings;
  std::vector<std::vector<PointF>> shapes;  // filled polygons
};

// Takes "x,y" with the comma: "12.5,-3" gives 12.5 and -3.
inline PointF Point(const std::string& xy) {
  const std::size_t comma = xy.find(',');
  return {std::stof(xy.substr(0, comma)), std::stof(xy.substr(comma + 1))};
}

inline Drawing Read(const std::vector<std::string>& ops) {
  static const std::regex text_op(
      R"(^text ([-0-9.eE+]+),([-0-9.eE+]+) (left|centre|right) "(.*)\"( #[0-9A-F]{6})?$)");
  static const std::regex line_op(R"(^line (\S+) -> (\S+) w(\d+)( #[0-9A-F]{6})?$)");
  static const std::regex circle_op(R"(^circle (\S+) r(\S+)( #[0-9A-F]{6})?$)");
  Drawing d;
  // A circle's operation does not carry its width, so the last "width" operation is remembered for
  // it; a line brings its own.
  int width = 1;
  for (const std::string& line : ops) {
    std::smatch m;
    if (line.rfind("width ", 0) == 0) {
      width = std::stoi(line.substr(6));
    } else if (line.rfind("text ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, m, text_op)) << line;
      // A failed EXPECT does not end the function, so a line that does not match has to be skipped
      // before its empty groups are used.
      if (m.empty()) continue;
      const TextAlign align = m[3] == "left"     ? TextAlign::kLeft
                              : m[3] == "centre" ? TextAlign::kCentre
                                                 : TextAlign::kRight;
      // The pattern takes the text up to the last fitting quote, so quotes inside it are kept.
      d.texts.push_back({{std::stof(m[1]), std::stof(m[2])}, align, m[4]});
    } else if (line.rfind("line ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, m, line_op)) << line;
      if (m.empty()) continue;
      // A width step is 15 units of the page: w2 is 30 wide, so half of it is 15.
      d.strokes.push_back({Point(m[1]), Point(m[2]), std::stoi(m[3]) * 15 / 2.0f});
    } else if (line.rfind("circle ", 0) == 0) {
      EXPECT_TRUE(std::regex_match(line, m, circle_op)) << line;
      if (m.empty()) continue;
      d.rings.push_back({Point(m[1]), std::stof(m[2]), width * 15 / 2.0f});
    } else if (line.rfind("polygon ", 0) == 0) {
      std::istringstream in(line.substr(8));
      std::vector<PointF> shape;
      for (std::string item; in >> item;) {
        // The items are points, apart from a colour, which begins with #.
        if (item[0] != '#') shape.push_back(Point(item));
      }
      d.shapes.push_back(shape);
    } else {
      // Boxes, moves and clears are accepted but not kept, so Touching does not see them; other
      // operations fail the test.
      EXPECT_TRUE(line.rfind("box ", 0) == 0 || line.rfind("move ", 0) == 0 || line == "clear")
          << "the page draws only lines, circles, polygons, boxes and texts: " << line;
    }
  }
  return d;
}

inline Drawing Read(const RecordingCanvas& c) { return Read(c.Ops()); }

// ---- plane geometry ----------------------------------------------------------------

inline double Distance(PointF p, PointF a, PointF b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // The place of the nearest point along the segment, 0 at a and 1 at b. A segment of no length
  // would divide by zero, so it counts as the point a.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Keeps that point on the segment: for p = (5,4) and a segment from (0,0) to (3,0), t = 15/9
  // becomes 1, and the distance is to (3,0), about 4.47, not 4.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

inline bool Crosses(PointF a, PointF b, PointF c, PointF d) {
  const auto side = [](PointF p, PointF q, PointF r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
  // Each segment must have its ends on different sides of the other's line. Segments on one line
  // give zeros and do not count as crossing; the box distance finds those through its corner
  // distances.
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

inline bool InBox(PointF p, const PageBox& b) {
  return p.x >= b.left && p.x <= b.right && p.y >= b.top && p.y <= b.bottom;
}

// Goes round the box, so that neighbours in the array, and the last with the first, are its edges.
inline std::array<PointF, 4> Corners(const PageBox& b) {
  return {PointF{b.left, b.top}, PointF{b.right, b.top}, PointF{b.right, b.bottom},
          PointF{b.left, b.bottom}};
}

// The distance between a segment and a box (0 when they meet).
inline double Distance(PointF a, PointF b, const PageBox& box) {
  // Needed for a segment wholly inside the box, which crosses no edge.
  if (InBox(a, box) || InBox(b, box)) return 0;
  const auto c = Corners(box);
  double best = 1e30;
  for (int i = 0; i < 4; ++i) {
    if (Crosses(a, b, c[i], c[(i + 1) % 4])) return 0;
    // When the two are apart, the nearest pair includes a corner of the box or an end of the
    // segment, so these two loops cover both.
    best = std::min(best, Distance(c[i], a, b));
  }
  for (PointF p : {a, b}) {
    const double dx = std::max({box.left - p.x, 0.0f, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0f, p.y - box.bottom});
    best = std::min(best, std::hypot(dx, dy));
  }
  return best;
}

inline bool InShape(PointF p, const std::vector<PointF>& s) {
  bool in = false;
  // Starts with the edge from the last vertex to the first, which closes the polygon.
  for (std::size_t i = 0, j = s.size() - 1; i < s.size(); j = i++) {
    // Counts the edges to the right of p; an odd number means inside. An edge counts when just one
    // end lies below p, so a shared vertex is not counted twice and a level edge cannot divide by
    // zero.
    if ((s[i].y > p.y) != (s[j].y > p.y) &&
        p.x < (s[j].x - s[i].x) * (p.y - s[i].y) / (s[j].y - s[i].y) + s[i].x) {
      in = !in;
    }
  }
  return in;
}

// What touches what on a drawing: one line for each text that touches
// another text, a stroke, a ring or a filled shape, or leaves `frame`.
inline std::vector<std::string> Touching(const Drawing& d, const PageBox& frame) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < d.texts.size(); ++i) {
    const DrawnText& t = d.texts[i];
    const PageBox b = t.Box();
    const std::string name = '"' + t.text + '"';
    if (b.left < frame.left || b.right > frame.right || b.top < frame.top ||
        b.bottom > frame.bottom) {
      found.push_back(name + " leaves the frame");
    }
    // Starts after i, so a pair of texts is reported once.
    for (std::size_t j = i + 1; j < d.texts.size(); ++j) {
      if (b.Intersects(d.texts[j].Box())) found.push_back(name + " on \"" + d.texts[j].text + '"');
    }
    for (const Stroke& s : d.strokes) {
      if (Distance(s.a, s.b, b) <= s.half_width) {
        std::ostringstream o;
        o << name << " on the line " << s.a.x << "," << s.a.y << " -> " << s.b.x << "," << s.b.y;
        found.push_back(o.str());
      }
    }
    for (const Ring& r : d.rings) {
      const double dx = std::max({b.left - r.centre.x, 0.0f, r.centre.x - b.right});
      const double dy = std::max({b.top - r.centre.y, 0.0f, r.centre.y - b.bottom});
      const double nearest = std::hypot(dx, dy);
      double farthest = 0;
      for (PointF c : Corners(b)) {
        farthest =
            std::max(farthest, std::hypot(double{c.x} - r.centre.x, double{c.y} - r.centre.y));
      }
      // The box meets the band if it reaches in to the outer edge and out to the inner one. With
      // radius 10 and half width 1, a box from 2 to 6 off the centre is clear, as 6 is below 9.
      if (nearest <= r.radius + r.half_width && farthest >= r.radius - r.half_width) {
        found.push_back(name + " on a circle");
      }
    }
    for (const std::vector<PointF>& s : d.shapes) {
      bool meets = std::any_of(s.begin(), s.end(), [&](PointF p) { return InBox(p, b); });
      for (PointF c : Corners(b)) meets = meets || InShape(c, s);
      // A thin shape can pass through the box with no vertex in it and no corner of the box inside
      // the shape, so the edges are tested as well.
      for (std::size_t k = 0, l = s.size() - 1; k < s.size() && !meets; l = k++) {
        meets = Distance(s[l], s[k], b) == 0;
      }
      if (meets) found.push_back(name + " on a filled shape");
    }
  }
  return found;
}

}  // namespace drawn
}  // namespace girdo
