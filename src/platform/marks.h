// Marks: small texts and thin lines laid over a drawing on the screen only
// (the values of a diagram's peaks, the support reactions). The core says what
// a mark is and where it may stand; the screen's picture box measures the
// text and puts it at the first of its places that covers the least of the
// drawing. Marks are cleared with the drawing and never reach a picture file.
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace girdo {

// A rectangle in twips, y downward.
struct MarkRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Intersects(const MarkRect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  bool operator==(const MarkRect&) const = default;
};

// One place a text may take: its anchor and the side of the anchor the text
// lies on, across (h) and down (v): -1 the text ends (h) or its foot stands (v)
// at the anchor, 0 it is centred on the anchor, +1 it starts (h) or its top
// hangs (v) at the anchor.
struct TextPlace {
  PointF anchor;
  int h = 0;
  int v = 0;
};

struct MarkText {
  std::string text;               // UTF-8
  std::vector<TextPlace> places;  // in order of preference
  Colour colour = kForeground;
};

struct MarkLine {
  PointF a, b;
  Colour colour = kForeground;
};

struct Marks {
  std::vector<MarkLine> lines;
  std::vector<MarkText> texts;
  // Where no text may stand (the ends of a curve).
  std::vector<MarkRect> keep_clear;
};

}  // namespace girdo
