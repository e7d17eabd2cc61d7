// Number text and text-to-number conversions (see number_text.h).
// Formatting and parsing are locale-independent: the GUI toolkit may set the
// process locale, and a decimal comma must never reach a file.
#include "platform/number_text.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <version>

#include "platform/general_format.h"

namespace girdo {
namespace {

// ---- general number text ------------------------------------------------------
//
// "%.<P>G" (P = 7 for a single, 15 for a double) with the zero before the
// decimal point dropped, written straight into a character buffer. The value
// is scaled to a whole number of P digits and rounded half to even with exact
// integer arithmetic, as printf and std::to_chars round; values whose scaling
// does not fit that arithmetic (very large or very small magnitudes, and
// infinities and NaN) take the library's conversion instead.

#if defined(__SIZEOF_INT128__)
using Wide = unsigned __int128;

constexpr std::uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// 5^q for q = 0 .. 31, each below 2^73.
constexpr auto kPow5 = [] {
  std::array<Wide, 32> t{};
  t[0] = 1;
  for (int q = 1; q < 32; ++q) t[q] = t[q - 1] * 5;
  return t;
}();

// floor(M * 2^E * 10^q) for a positive M * 2^E, and whether rounding half to
// even goes up from it; false when the arithmetic would not be exact in 128
// bits.
bool Scaled(std::uint64_t mant, int exp, int q, std::uint64_t& floor, bool& up) {
  up = false;
  // A single's mantissa and a moderate scale fit in 64 bits.
  if (mant < (1u << 24) && q >= 0 && q <= 17 && exp + q < 0 && exp + q > -64) {
    const std::uint64_t a = mant * static_cast<std::uint64_t>(kPow5[q]);  // below 2^64
    const int shift = -(exp + q);
    const std::uint64_t f = a >> shift;
    const std::uint64_t rem = a - (f << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    floor = f;
    up = rem > half || (rem == half && (f & 1));
    return true;
  }
  if (q >= 0) {
    if (q > 31) return false;
    const Wide a = static_cast<Wide>(mant) * kPow5[q];  // below 2^53 * 2^73
    const int shift = -(exp + q);
    if (shift <= 0) {
      if (shift < -40) return false;
      const Wide v = a << -shift;
      if (v >> 64) return false;
      floor = static_cast<std::uint64_t>(v);
      return true;
    }
    if (shift >= 127) return false;
    const Wide f = a >> shift;
    if (f >> 64) return false;
    const Wide rem = a - (f << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    floor = static_cast<std::uint64_t>(f);
    up = rem > half || (rem == half && (f & 1));
    return true;
  }
  // q < 0: the value must be a whole number below 2^64.
  if (exp < 0 || q < -19 || exp > 63 - 53) return false;
  const std::uint64_t whole = mant << exp;
  const std::uint64_t d = kPow10[-q];
  const std::uint64_t f = whole / d;
  const std::uint64_t rem = whole - f * d;
  floor = f;
  up = rem > d - rem || (rem == d - rem && (f & 1));
  return true;
}

// The p decimal digits of f (below 10^p, p <= 16), two at a time.
void WriteDigits(std::uint64_t f, int p, char* d) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int i = p;
  if (f >> 32) {
    while (i >= 2) {
      const auto r = static_cast<unsigned>(f % 100);
      f /= 100;
      i -= 2;
      d[i] = kPairs[2 * r];
      d[i + 1] = kPairs[2 * r + 1];
    }
  } else {
    auto g = static_cast<std::uint32_t>(f);
    while (i >= 2) {
      const std::uint32_t r = g % 100;
      g /= 100;
      i -= 2;
      d[i] = kPairs[2 * r];
      d[i + 1] = kPairs[2 * r + 1];
    }
    f = g;
  }
  if (i == 1) d[0] = static_cast<char>('0' + f);
}

// The text of mant * 2^exp (mant > 0) with P significant digits; the length,
// or 0 when the fast way does not apply.
int FastGeneral(bool negative, std::uint64_t mant, int exp, int p, char* out) {
  // Decimal exponent: an estimate from the binary one (floor of its times
  // log10 2, within one), then corrected.
  const int bits = 64 - __builtin_clzll(mant);
  int x = ((exp + bits - 1) * 78913) >> 18;
  // Exactly 10^x <= value < 10^(x+1): the scaled floor has P digits.
  std::uint64_t f = 0;
  bool up = false;
  for (int attempt = 0;; ++attempt) {
    if (attempt == 3) return 0;
    if (!Scaled(mant, exp, p - 1 - x, f, up)) return 0;
    if (f < kPow10[p - 1]) {
      --x;
    } else if (f >= kPow10[p]) {
      ++x;
    } else {
      break;
    }
  }
  if (up && ++f == kPow10[p]) {  // rounded up to the next power of ten
    f = kPow10[p - 1];
    ++x;
  }
  char d[20];
  WriteDigits(f, p, d);
  int k = p;  // significant digits without trailing zeros
  while (k > 1 && d[k - 1] == '0') --k;

  char* o = out;
  if (negative) *o++ = '-';
  if (x >= -4 && x < p) {
    if (x >= 0) {
      for (int i = 0; i <= x; ++i) *o++ = d[i];
      if (k > x + 1) {
        *o++ = '.';
        for (int i = x + 1; i < k; ++i) *o++ = d[i];
      }
    } else {
      *o++ = '.';  // the zero before the point is dropped
      for (int i = 0; i < -x - 1; ++i) *o++ = '0';
      for (int i = 0; i < k; ++i) *o++ = d[i];
    }
  } else {
    *o++ = d[0];
    if (k > 1) {
      *o++ = '.';
      for (int i = 1; i < k; ++i) *o++ = d[i];
    }
    *o++ = 'E';
    *o++ = x < 0 ? '-' : '+';
    const int ax = x < 0 ? -x : x;
    if (ax >= 100) *o++ = static_cast<char>('0' + ax / 100);
    *o++ = static_cast<char>('0' + ax / 10 % 10);
    *o++ = static_cast<char>('0' + ax % 10);
  }
  return static_cast<int>(o - out);
}

bool Split(float v, bool& negative, std::uint64_t& mant, int& exp) {
  std::uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  negative = b >> 31;
  const int e = static_cast<int>((b >> 23) & 0xFF);
  mant = b & 0x7FFFFF;
  if (e == 0xFF) return false;
  if (e == 0) {
    exp = -149;
  } else {
    mant |= 0x800000;
    exp = e - 150;
  }
  return mant != 0;
}

bool Split(double v, bool& negative, std::uint64_t& mant, int& exp) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  negative = b >> 63;
  const int e = static_cast<int>((b >> 52) & 0x7FF);
  mant = b & 0xFFFFFFFFFFFFFull;
  if (e == 0x7FF) return false;
  if (e == 0) {
    exp = -1074;
  } else {
    mant |= 0x10000000000000ull;
    exp = e - 1075;
  }
  return mant != 0;
}
#endif

// The library's way: "%.<precision>G" without locale, then the leading zero
// dropped.
template <typename T>
int SlowGeneral(T v, int precision, char* out) {
#if defined(__cpp_lib_to_chars)
  auto res = std::to_chars(out, out + kGeneralTextMax, v, std::chars_format::general, precision);
  int n = static_cast<int>(res.ptr - out);
#else
  // A C++ library without floating-point to_chars: printf's format, the same text.
  const std::string t = FormatGeneral(static_cast<double>(v), precision);
  int n = static_cast<int>(std::min<std::size_t>(t.size(), kGeneralTextMax));
  std::memcpy(out, t.data(), static_cast<std::size_t>(n));
#endif
  for (int i = 0; i < n; ++i) {
    if (out[i] == 'e') out[i] = 'E';
  }
  const int zero = out[0] == '-' ? 1 : 0;
  if (n > zero + 1 && out[zero] == '0' && out[zero + 1] == '.') {
    std::memmove(out + zero, out + zero + 1, static_cast<std::size_t>(n - zero - 1));
    --n;
  }
  return n;
}

template <typename T>
int General(T v, int precision, char* out) {
  if (v == 0) {  // also a negative zero
    out[0] = '0';
    return 1;
  }
#if defined(__SIZEOF_INT128__)
  bool negative = false;
  std::uint64_t mant = 0;
  int exp = 0;
  if (Split(v, negative, mant, exp)) {
    const int n = FastGeneral(negative, mant, exp, precision, out);
    if (n > 0) return n;
  }
#endif
  return SlowGeneral(v, precision, out);
}

locale_t CLocale() {
  static locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of `t` that is a number in the program's syntax.
std::size_t NumberPrefix(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < t.size() && IsDigit(t[j])) ++j, ++exp_digits;
    if (exp_digits > 0) end = j;
  }
  return end;
}

std::optional<double> ParseNumber(std::string_view t) {
  const std::string s(t);
  char* end = nullptr;
  errno = 0;
  const double v = strtod_l(s.c_str(), &end, CLocale());
  if (end != s.c_str() + s.size()) return std::nullopt;
  if (std::isfinite(v)) return v;
  // The 15-digit text of the largest doubles ("1.79769313486232E+308") lies just
  // above the largest double; it reads back as the largest double, so that every
  // value the writers produce can be read again.
  const long double wide = strtold_l(s.c_str(), nullptr, CLocale());
  constexpr long double kLargestText = 1.79769313486232e308L;
  const double dmax = std::numeric_limits<double>::max();
  if (wide > 0 && wide <= kLargestText) return dmax;
  if (wide < 0 && wide >= -kLargestText) return -dmax;
  return std::nullopt;
}

}  // namespace

// The files repeat many singles (node positions, the same heights): their
// texts are kept in a small table, one per thread.
int GeneralChars(float v, char* out) {
  struct Known {
    std::uint32_t bits;  // 0 (the zero, never kept): empty
    std::uint8_t length;
    char text[15];
  };
  constexpr int kSlots = 512;
  thread_local Known known[kSlots];
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Known& slot = known[(bits * 0x9E3779B1u) >> 23];
  if (slot.bits == bits && bits != 0) {
    std::memcpy(out, slot.text, sizeof slot.text);
    return slot.length;
  }
  const int n = General(v, 7, out);
  if (n <= static_cast<int>(sizeof slot.text)) {
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(n);
    std::memcpy(slot.text, out, static_cast<std::size_t>(n));
  }
  return n;
}
int GeneralChars(double v, char* out) { return General(v, 15, out); }

// A numeric item: leading blank unless negative, the text, a trailing blank.
template <typename T>
int Item(T v, char* out) {
  const int n = GeneralChars(v, out + 1);
  int len;
  if (out[1] == '-') {
    std::memmove(out, out + 1, static_cast<std::size_t>(n));
    len = n;
  } else {
    out[0] = ' ';
    len = n + 1;
  }
  out[len] = ' ';
  return len + 1;
}

int NumericItemChars(float v, char* out) { return Item(v, out); }
int NumericItemChars(double v, char* out) { return Item(v, out); }

std::string GeneralText(float v) {
  char buf[kGeneralTextMax];
  return std::string(buf, static_cast<std::size_t>(GeneralChars(v, buf)));
}
std::string GeneralText(double v) {
  char buf[kGeneralTextMax];
  return std::string(buf, static_cast<std::size_t>(GeneralChars(v, buf)));
}
std::string NumericItem(float v) {
  char buf[kNumericItemMax];
  return std::string(buf, static_cast<std::size_t>(NumericItemChars(v, buf)));
}
std::string NumericItem(double v) {
  char buf[kNumericItemMax];
  return std::string(buf, static_cast<std::size_t>(NumericItemChars(v, buf)));
}

std::string IntegerText(int v) { return std::to_string(v); }

int IntegerItemChars(int v, char* out) {
  char digits[12];
  int d = 0;
  unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  do {
    digits[d++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  int n = 0;
  out[n++] = v < 0 ? '-' : ' ';
  while (d > 0) out[n++] = digits[--d];
  out[n++] = ' ';
  return n;
}

std::string IntegerItem(int v) {
  char buf[kIntegerItemMax];
  return std::string(buf, static_cast<std::size_t>(IntegerItemChars(v, buf)));
}

bool IsNumberSyntax(std::string_view text) {
  return !text.empty() && NumberPrefix(text) == text.size();
}

std::optional<double> StrictToDouble(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  const std::string_view core = text.substr(b, e - b);
  if (!IsNumberSyntax(core)) return std::nullopt;
  return ParseNumber(core);
}

double LenientToDouble(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsBlank(text[b])) ++b;
  const std::string_view rest = text.substr(b);
  const std::size_t n = NumberPrefix(rest);
  if (n == 0) return 0.0;
  return ParseNumber(rest.substr(0, n)).value_or(0.0);
}

std::optional<std::int16_t> ToInt16(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = std::nearbyint(v);  // default rounding mode: halves to even
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

std::optional<std::int16_t> StrictToInt16(std::string_view text) {
  const auto v = StrictToDouble(text);
  if (!v) return std::nullopt;
  return ToInt16(*v);
}

}  // namespace girdo
