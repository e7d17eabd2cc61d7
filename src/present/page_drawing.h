// What the drawings of the results page share: the beam's horizontal scale,
// the labels' numbers and units, the report of where each label went, and
// the arrows.
#pragma once

#include <string>
#include <vector>

#include "model/beam_model.h"
#include "model/units.h"
#include "platform/canvas.h"

namespace girdo {

// The beam from node 1 at `left` to node 33 at `right` (twips).
struct BeamScale {
  float left = 0;
  float right = 0;
  // The x of a place along the beam (element lengths from node 1).
  float X(double x) const { return left + (right - left) * static_cast<float>(x) / kElements; }
  float NodeX(int n) const { return X(n - 1); }
};

// How the values on a drawing are said: non-dimensional, or in the units
// (when `units` is set and valid), in the language `lang` (0 Japanese).
struct LabelStyle {
  Units units;
  int lang = 1;
  bool Dimensional() const { return units.set && units.Valid(); }
};

// A result on a label: four significant digits, 0 below `zero` in magnitude,
// an exponent only below 1e-4 and from 1e6 on ("887.9", "-0.001235", "1.5e+07").
std::string ResultNumber(double v, double zero = 0);

// The value of kind `d` as a label says it: the number alone, or with its
// unit ("42.3 kN·m"). `result` chooses the four digits of a result over the
// six of an input.
std::string ValueLabel(const LabelStyle& style, Dimension d, double value, bool result,
                       double zero = 0);

// What became of one label of a drawing.
struct LabelReport {
  enum class Kind { kLoad, kReaction, kExtreme, kSupportValue };
  Kind kind = Kind::kLoad;
  int area = -1;  // -1 the sketch, 0 deflection, 1 shear force, 2 bending moment
  int span = 0;   // the span (0 from the left) of an extreme
  double x = 0;   // where the value is
  double value = 0;
  std::string text;
  bool placed = false;  // drawn
  bool said = false;    // the same text stands close by already
  bool Shown() const { return placed || said; }
};

// An arrow from `tail` to `tip` with a filled head.
void Arrow(Canvas& c, PointF tail, PointF tip, Colour colour, float head = 110);
// The filled head alone, its tip at `tip`, pointing along (dx, dy) (unit).
void ArrowHead(Canvas& c, PointF tip, double dx, double dy, Colour colour, float head = 110);
// A circular arrow about `centre` from angle `from` to `to` (degrees, counter-
// clockwise on the drawing, y down), its head at `to`.
void CurvedArrow(Canvas& c, PointF centre, float radius, double from, double to, Colour colour);

}  // namespace girdo
