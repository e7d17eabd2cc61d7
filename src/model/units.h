// Units: the beam's real length and reference rigidity EIo, which turn the
// program's non-dimensional values into dimensional ones for the user to read.
// The model, the classic files and the setup files stay non-dimensional; units
// only add a second reading beside them.
#pragma once

#include <optional>
#include <string>

namespace girdo {

// The kinds of value that have a dimensional reading.
enum class Dimension {
  kLength,           // a place x or a deflection w: value × element length
  kRotation,         // radians either way
  kForce,            // S L²/EIo: value × EIo / L²
  kMoment,           // M L/EIo: value × EIo / L
  kDistributedLoad,  // q L³/EIo: value × EIo / L³
  kSpring,           // k L³/EIo: value × EIo / L³
  kRigidity,         // EI/EIo: value × EIo
};

struct Units {
  // Off: only non-dimensional values are shown.
  bool set = false;
  double beam_length = 10;  // the whole beam, 32 elements
  std::string length_unit = "m";
  double ei = 10000;  // EIo
  std::string ei_unit = "kN·m²";

  // The length L of one element.
  double ElementLength() const { return beam_length / 32; }
  // Both numbers finite and above 0 (a value typed as 0 would make every
  // dimensional reading 0 or infinite).
  bool Valid() const;
  bool operator==(const Units&) const = default;
};

// The dimensional value of a non-dimensional one.
double Dimensional(const Units& u, Dimension d, double value);

// The largest magnitude of a non-dimensional result: the results are carried
// in single precision (up to 3.4e38), with room for the extremes inside an
// element.
inline constexpr double kLargestResult = 1e40;

// Units whose derived values leave the range of doubles: the unit of one kind
// of value (lengths, forces, moments, loads and springs, rigidities) would be
// 0, or a result as large as kLargestResult would overflow in it.
struct UnitsOutOfRange {
  Dimension dimension = Dimension::kLength;
  bool overflows = true;  // false: the unit itself would be 0
};
// Nothing when every kind of value has a finite, non-zero reading of every
// result. Only for units whose numbers are finite and above 0.
std::optional<UnitsOutOfRange> CheckUnitsRange(const Units& u);

// The unit name of a kind of value: the length unit, "rad", the EIo unit, and
// the force unit derived from them (EIo unit over length unit squared, "kN"
// from "kN·m²" and "m"), the moment unit ("kN·m") and the unit of loads and
// springs per length ("kN/m").
std::string UnitName(const Units& u, Dimension d);

// "3.75 m", "-12.5 kN": the dimensional value with its unit, six significant
// digits.
std::string DimensionalText(const Units& u, Dimension d, double value);

// What a non-dimensional value means in the units, for a hint:
// "= 640 kN/m (L = 0.3125 m, EIo = 10000 kN·m²)".
std::string DimensionalMeaning(const Units& u, Dimension d, double value);

// A short, readable number: six significant digits, a decimal point whatever
// the locale, no exponent between 1e-4 and 1e6, and values below `zero` in
// magnitude shown as 0 (rounding left over from an exact zero).
std::string ReadableNumber(double v, double zero = 0);

}  // namespace girdo
