// SciText: a value as mantissa and exponent with n decimals, n + 7 characters
// (" 1.23E+03", "-4.57E-03"), rounded half away from zero by a half-unit shift
// and a cut. Three readings are fixed here: the exponent is the exact floor of
// log10 |x|; a mantissa that lands on a whole number keeps its decimal point;
// a mantissa that reaches 10 is carried into the exponent.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"

namespace girdo {
namespace {

int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// 10^a as std::pow gives it, kept once computed: a text needs a few of them.
double Pow10(int a) {
  constexpr int kLow = -400;
  constexpr int kHigh = 400;
  thread_local double known[kHigh - kLow + 1];
  thread_local bool have[kHigh - kLow + 1];
  if (a < kLow || a > kHigh) return std::pow(10.0, a);
  const int i = a - kLow;
  if (!have[i]) {
    known[i] = std::pow(10.0, a);
    have[i] = true;
  }
  return known[i];
}

int FloorLog10(double magnitude) {
  int a = static_cast<int>(std::floor(std::log10(magnitude)));
  while (a > -400 && Pow10(a) > magnitude) --a;
  while (Pow10(a + 1) <= magnitude) ++a;
  return a;
}

double ShiftedMantissa(double x, int a, int n) {
  double m = x / Pow10(a);
  m = m + Sgn(m) * 5 * Pow10(-(n + 1));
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

  // The exponent: its sign and at least two digits.
  char exponent[16];
  int e = 0;
  exponent[e++] = a < 0 ? '-' : '+';
  {
    const int abs_a = std::abs(a);
    char digits[12];
    int d = 0;
    for (int v = abs_a; v > 0 || d == 0; v /= 10) digits[d++] = static_cast<char>('0' + v % 10);
    if (abs_a < 100) {
      while (d < 2) digits[d++] = '0';
    }
    while (d > 0) exponent[e++] = digits[--d];
  }

  // The mantissa: blank or minus, its general text with a point, and zeros
  // enough for the cut.
  static constexpr char kZero[] = "0.000000000000000000";
  char mantissa[kGeneralTextMax + 32];
  int len = 0;
  if (a <= -12 || m == 0) {
    std::memcpy(mantissa, kZero, sizeof kZero - 1);
    len = sizeof kZero - 1;
    if (a <= -12) {
      std::memcpy(exponent, "+00", 3);
      e = 3;
    }
  } else {
    if (!(m < 0)) mantissa[len++] = ' ';
    int g = GeneralChars(m, mantissa + len);
    if (std::memchr(mantissa + len, '.', static_cast<std::size_t>(g)) == nullptr) {
      mantissa[len + g] = '.';
      ++g;
    }
    len += g;
    std::memset(mantissa + len, '0', 8);
    len += 8;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(n + 4 + e));
  const char* point =
      static_cast<const char*>(std::memchr(mantissa, '.', static_cast<std::size_t>(len)));
  if (point == mantissa + 1) text.push_back(' ');
  text.append(mantissa, static_cast<std::size_t>(len));
  text.resize(static_cast<std::size_t>(n + 3));
  text.push_back('E');
  text.append(exponent, static_cast<std::size_t>(e));
  return text;
}

}  // namespace girdo
