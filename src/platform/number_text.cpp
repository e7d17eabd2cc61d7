// Number text and text-to-number conversions (see number_text.h).
// Formatting and parsing are locale-independent: the GUI toolkit may set the
// process locale, and a decimal comma must never reach a file.
#include "platform/number_text.h"

#include <locale.h>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <version>

#include "platform/general_format.h"

namespace girdo {
namespace {

// printf-style "%.<precision>G" without locale, then the leading zero dropped.
template <typename T>
std::string General(T v, int precision) {
  if (v == 0) return "0";  // also a negative zero
#if defined(__cpp_lib_to_chars)
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
  std::string s(buf, res.ptr);
#else
  // A C++ library without floating-point to_chars: printf's format, the same text.
  std::string s = FormatGeneral(static_cast<double>(v), precision);
#endif
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  if (s.rfind("0.", 0) == 0) {
    s.erase(0, 1);
  } else if (s.rfind("-0.", 0) == 0) {
    s.erase(1, 1);
  }
  return s;
}

template <typename T>
std::string Item(T v) {
  std::string text = GeneralText(v);
  if (text[0] == '-') return text + " ";
  return " " + text + " ";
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

std::string GeneralText(float v) { return General(v, 7); }
std::string GeneralText(double v) { return General(v, 15); }
std::string NumericItem(float v) { return Item(v); }
std::string NumericItem(double v) { return Item(v); }

std::string IntegerText(int v) { return std::to_string(v); }

std::string IntegerItem(int v) {
  if (v < 0) return std::to_string(v) + " ";
  return " " + std::to_string(v) + " ";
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

double IntFloor(double v) { return std::floor(v); }

}  // namespace girdo
