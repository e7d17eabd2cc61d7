// Exact scaling of numbers: a number typed in decimal, or a double, times a
// product of doubles over another, rounded once at the end to the nearest
// double (ties to the even one). Nothing is rounded on the way, so the result
// is the double nearest to the true real result, which a chain of floating-
// point products and quotients does not promise (each step rounds). The
// units of the value boxes take a typed value into the model's
// non-dimensional one with it, and show a model value in the units with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace girdo {

// A number as typed, exactly: its value is ±digits × 10^exponent.
struct DecimalNumber {
  bool negative = false;
  std::string digits;  // decimal digits without leading zeros; empty for zero
  int exponent = 0;
  bool operator==(const DecimalNumber&) const = default;
};

// The number of a text in the program's number syntax (IsNumberSyntax: an
// optional sign, digits with an optional point, an optional exponent), without
// blanks; trailing zeros of the digits go into the exponent. Nothing for any
// other text, or an exponent beyond ±100000.
std::optional<DecimalNumber> ExactDecimal(std::string_view text);

// The double nearest to value × (times[0] × times[1] × ...) / (over[0] ×
// over[1] × ...), ties to even; ±infinity beyond the largest double, ±0
// below the smallest. The factors must be finite and above 0.
double ScaledExactly(const DecimalNumber& value, const std::vector<double>& times,
                     const std::vector<double>& over);
double ScaledExactly(double value, const std::vector<double>& times,
                     const std::vector<double>& over);

}  // namespace girdo
