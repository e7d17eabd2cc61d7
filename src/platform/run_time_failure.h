// Checked arithmetic for the places where the analysis has a failure path.
// C++ turns a division by zero, an overflow to single precision or a fractional
// power of a negative number into inf or NaN without a word; these helpers raise
// RunTimeFailure instead, which the stage that owns the failure path catches.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace girdo {

class RunTimeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises the failure of Sng (kept out of line, away from the common path).
[[noreturn]] void SngFailed(double v);

// Rounds a double to single precision once; fails when the value is not finite
// or does not fit a float.
inline float Sng(double v) {
  const float f = static_cast<float>(v);
  if (!std::isfinite(f)) [[unlikely]]
    SngFailed(v);
  return f;
}

// a / b with a failure for a zero divisor or a result that is not finite.
double Div(double a, double b);

// A double that must be finite (a product or sum that may have overflowed).
double Finite(double v);

// base raised to a fractional power; fails for a negative base.
double FracPow(double base, double exponent);

}  // namespace girdo
