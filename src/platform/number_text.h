// Number text: the one place that decides how numbers become text in every file
// the program writes, and how typed or read text becomes a number.
//
// General number text: "%.7G" of a single (or "%.15G" of a double), the zero
// before the decimal point dropped (".5", "-.5"), a negative zero written as 0.
// A numeric item is that text with a leading blank for values of zero or more
// (a minus sign otherwise) and one trailing blank.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace girdo {

// General number text of a single / double, without blanks ("-35.5", ".5", "1E-05").
std::string GeneralText(float v);
std::string GeneralText(double v);

// The same into a buffer of at least kGeneralTextMax characters, without a
// terminating zero; the length.
inline constexpr int kGeneralTextMax = 32;
int GeneralChars(float v, char* out);
int GeneralChars(double v, char* out);

// Numeric items: " 1.5 ", "-2 ".
std::string NumericItem(float v);
std::string NumericItem(double v);
std::string IntegerItem(int v);
// The same into a buffer of at least kNumericItemMax characters; the length.
inline constexpr int kNumericItemMax = kGeneralTextMax + 2;
int NumericItemChars(float v, char* out);
int NumericItemChars(double v, char* out);
inline constexpr int kIntegerItemMax = 13;
int IntegerItemChars(int v, char* out);

// Text of an integer without blanks.
std::string IntegerText(int v);

// True when `text` is a number in the program's syntax: an optional sign, digits
// with an optional decimal point (at least one digit), and an optional E or e
// exponent with optional sign and at least one digit. No blanks inside.
bool IsNumberSyntax(std::string_view text);

// Strict conversion: the whole text (leading and trailing blanks allowed) must be
// a number, and a finite double. Otherwise nullopt.
std::optional<double> StrictToDouble(std::string_view text);

// Lenient conversion: the longest numeric prefix after leading blanks; 0 when
// there is none or when the prefix does not give a finite double.
double LenientToDouble(std::string_view text);

// 16-bit conversion: rounds halves to the even neighbour; nullopt when the value
// is not finite or the result lies outside -32768..32767.
std::optional<std::int16_t> ToInt16(double v);

// Strict text to 16-bit integer (StrictToDouble then ToInt16).
std::optional<std::int16_t> StrictToInt16(std::string_view text);

// Int: the floor, as the classic Int function.
inline double IntFloor(double v) { return std::floor(v); }

// The mantissa/exponent text of a value with n decimals: n + 7 characters, for
// example " 1.23E+03" (n = 2) or "-4.570000E-03" (n = 6). See sci_text.cpp.
std::string SciText(double x, int n);

}  // namespace girdo
