// Checked arithmetic: see run_time_failure.h.
#include "platform/run_time_failure.h"

namespace girdo {

void SngFailed(double v) {
  // Sng's cast also gives inf for a finite double beyond float range: 1e39 passes this test and
  // reaches the second throw.
  if (!std::isfinite(v)) throw RunTimeFailure("value is not a finite number");
  throw RunTimeFailure("value too large for single precision");
}

double Div(double a, double b) {
  if (b == 0.0) throw RunTimeFailure("division by zero");
  // A nonzero divisor can still overflow: 1e300 / 1e-300 gives inf, which Finite raises.
  return Finite(a / b);
}

double Finite(double v) {
  if (!std::isfinite(v)) throw RunTimeFailure("value overflows double precision");
  return v;
}

double FracPow(double base, double exponent) {
  // Whole exponents are refused too: (-2, 2) raises, though std::pow gives 4.
  if (base < 0.0) throw RunTimeFailure("fractional power of a negative number");
  return Finite(std::pow(base, exponent));
}

}  // namespace girdo
