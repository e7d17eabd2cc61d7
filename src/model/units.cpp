// Dimensional readings of the non-dimensional values (see units.h).
#include "model/units.h"

#include <array>
#include <cmath>

#include "platform/general_format.h"

namespace girdo {

// Infinity would pass the test against 0, so finiteness is tested separately; the unit names are
// not checked.
bool Units::Valid() const {
  return std::isfinite(beam_length) && beam_length > 0 && std::isfinite(ei) && ei > 0;
}

double Dimensional(const Units& u, Dimension d, double value) {
  // The default units give L = 10 / 32 = 0.3125, so a distributed load of 1 reads 10000 / 0.3125³
  // = 327680.
  const double l = u.ElementLength();
  switch (d) {
    case Dimension::kLength:
      return value * l;
    case Dimension::kRotation:
      return value;
    case Dimension::kForce:
      return value * u.ei / (l * l);
    case Dimension::kMoment:
      return value * u.ei / l;
    case Dimension::kDistributedLoad:
    case Dimension::kSpring:
      return value * u.ei / (l * l * l);
    case Dimension::kRigidity:
      return value * u.ei;
  }
  // Reached only for a value that is none of the enumerators, which passes through unchanged.
  return value;
}

std::optional<UnitsOutOfRange> CheckUnitsRange(const Units& u) {
  // Rotation is left out because the units do not affect it, and springs because they share the
  // factor of distributed loads.
  for (const Dimension d : {Dimension::kLength, Dimension::kForce, Dimension::kMoment,
                            Dimension::kDistributedLoad, Dimension::kRigidity}) {
    // The test runs the real conversion, so a product value × EIo that overflows before the
    // division counts too, as does a power of L that underflows to 0.
    for (const double v : {kLargestResult, -kLargestResult}) {
      if (!std::isfinite(Dimensional(u, d, v))) return UnitsOutOfRange{d, true};
    }
    if (!(std::fabs(Dimensional(u, d, 1.0)) > 0)) return UnitsOutOfRange{d, false};
  }
  return std::nullopt;
}

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The EIo unit divided by the length unit squared: the length squared struck
// off its end when it is written there ("kN·m²", "kN*m^2", "kN m2"), else the
// quotient written out.
std::string ForceUnit(const Units& u) {
  const std::string& l = u.length_unit;
  const std::string& ei = u.ei_unit;
  if (!l.empty()) {
    // Tails with a separator come before the bare ones, or "kN·m²" would match "m²" first and
    // leave "kN·".
    const std::array<std::string, 10> tails = {
        "·" + l + "²", "*" + l + "^2", "*" + l + "²", " " + l + "²", " " + l + "^2",
        "." + l + "2", " " + l + "2",  "·" + l + "2", l + "²",       l + "^2"};
    for (const std::string& tail : tails) {
      // The tail must be shorter than the whole unit: "m²" alone would leave an empty force unit,
      // so it becomes "(m²)/m²" below.
      if (EndsWith(ei, tail) && ei.size() > tail.size())
        return ei.substr(0, ei.size() - tail.size());
    }
  }
  return "(" + ei + ")/" + l + "²";
}

}  // namespace

std::string UnitName(const Units& u, Dimension d) {
  switch (d) {
    case Dimension::kLength:
      return u.length_unit;
    case Dimension::kRotation:
      return "rad";
    case Dimension::kForce:
      return ForceUnit(u);
    case Dimension::kMoment:
      return ForceUnit(u) + "·" + u.length_unit;
    case Dimension::kDistributedLoad:
    case Dimension::kSpring:
      return ForceUnit(u) + "/" + u.length_unit;
    case Dimension::kRigidity:
      return u.ei_unit;
  }
  return {};
}

std::string DimensionalText(const Units& u, Dimension d, double value) {
  const std::string unit = UnitName(u, d);
  const std::string number = ReadableNumber(Dimensional(u, d, value));
  return unit.empty() ? number : number + " " + unit;
}

std::string DimensionalMeaning(const Units& u, Dimension d, double value) {
  // Converting the value 1 yields the scale itself: one element length for L, the reference
  // rigidity for EIo.
  return "= " + DimensionalText(u, d, value) +
         " (L = " + DimensionalText(u, Dimension::kLength, 1) +
         ", EIo = " + DimensionalText(u, Dimension::kRigidity, 1) + ")";
}

std::string ReadableNumber(double v, double zero) {
  // The separate test for 0 is needed because nothing is below the default `zero` of 0; it also
  // keeps a negative zero from reaching the formatter.
  if (std::fabs(v) < zero || v == 0) return "0";
  const double a = std::fabs(v);
  if (a >= 1e-4 && a < 1e6) {
    // The general format switches to an exponent at 1e6 with six digits; below
    // that it gives plain digits with trailing zeros dropped.
    return FormatGeneral(v, 6);
  }
  return FormatGeneral(v, 4);
}

}  // namespace girdo
