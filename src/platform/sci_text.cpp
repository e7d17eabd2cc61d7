// SciText: a value as mantissa and exponent with n decimals, n + 7 characters
// (" 1.23E+03", "-4.57E-03"), rounded half away from zero by a half-unit shift
// and a cut. Three readings are fixed here: the exponent is the exact floor of
// log10 |x|; a mantissa that lands on a whole number keeps its decimal point;
// a mantissa that reaches 10 is carried into the exponent.
#include <cmath>
#include <string>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"

namespace girdo {
namespace {

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int FloorLog10(double magnitude) {
  int a = static_cast<int>(std::floor(std::log10(magnitude)));
  while (a > -400 && std::pow(10.0, a) > magnitude) --a;
  while (std::pow(10.0, a + 1) <= magnitude) ++a;
  return a;
}

double ShiftedMantissa(double x, int a, int n) {
  double m = x / std::pow(10.0, a);
  m = m + Sgn(m) * 5 * std::pow(10.0, -(n + 1));
  return m;
}

}  // namespace

std::string SciText(double x, int n) {
  if (!std::isfinite(x)) throw RunTimeFailure("value is not a finite number");
  int a = x == 0 ? 0 : FloorLog10(std::fabs(x));
  double m = ShiftedMantissa(x, a, n);
  if (std::fabs(m) >= 10.0) {
    ++a;
    m = ShiftedMantissa(x, a, n);
  }

  const int abs_a = std::abs(a);
  std::string digits = std::to_string(abs_a);
  if (abs_a < 100) digits = ("00" + digits).substr(digits.size());
  std::string exponent = (a < 0 ? "-" : "+") + digits;

  std::string mantissa = (m < 0 ? "" : " ") + GeneralText(m);
  if (mantissa.find('.') == std::string::npos) mantissa += ".";
  mantissa += "00000000";
  const std::string kZero = "0.000000000000000000";
  if (m == 0) mantissa = kZero;
  if (a <= -12) {
    mantissa = kZero;
    exponent = "+00";
  }
  if (mantissa.find('.') == 1) mantissa = " " + mantissa;
  mantissa.resize(static_cast<std::size_t>(n + 3));
  return mantissa + "E" + exponent;
}

}  // namespace girdo
