// Number text and conversions: these decide every byte of the files.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <version>

#include "platform/general_format.h"
#include "platform/run_time_failure.h"

namespace girdo {
namespace {

// Pins number formatting and parsing with tables of fixed cases, then with large pseudo-random
// samples. The sampled checks lean on one another: FormatGeneral is compared with std::to_chars,
// then serves as the reference for GeneralText, while RoundTripText is judged by reading its text
// back through StrictToDouble. The tests share no state, and the generators have constant seeds,
// so a failing value turns up again on the next run. Tables use EXPECT so that every bad row is
// reported; the sampled loops use ASSERT to stop at the first mismatch.
TEST(NumberText, GeneralTextOfSingles) {
  const struct {
    float v;
    const char* text;
  } cases[] = {
      {1592.5f, "1592.5"},     {240.f, "240"},        {0.5f, ".5"},     {-35.5f, "-35.5"},
      {500.f / 3, "166.6667"}, {-0.5f, "-.5"},        {0.f, "0"},       {-0.f, "0"},
      {1e-5f, "1E-05"},        {1.5e-11f, "1.5E-11"}, {1e7f, "1E+07"},  {1234567.f, "1234567"},
      {13653.33f, "13653.33"}, {0.0001f, ".0001"},    {0.001f, ".001"}, {-1e38f, "-1E+38"},
  };
  // Singles carry seven significant digits, so 500/3 gives 166.6667. The exponent form starts at
  // 1E+07 and below .0001; 1234567 and .0001 are still written out. Negative zero loses its sign.
  for (const auto& c : cases) EXPECT_EQ(GeneralText(c.v), c.text) << c.v;
}

// Doubles carry fifteen digits. 123456789012345 just fits, while 1234567890123456 needs sixteen
// and so is rounded and switches to the exponent form.
TEST(NumberText, GeneralTextOfDoubles) {
  EXPECT_EQ(GeneralText(1365.25), "1365.25");
  EXPECT_EQ(GeneralText(0.1), ".1");
  EXPECT_EQ(GeneralText(1.0 / 3), ".333333333333333");
  EXPECT_EQ(GeneralText(-2.5e-20), "-2.5E-20");
  EXPECT_EQ(GeneralText(123456789012345.0), "123456789012345");
  EXPECT_EQ(GeneralText(1234567890123456.0), "1.23456789012346E+15");
}

TEST(NumberText, ItemsHaveLeadingBlankOrMinusAndTrailingBlank) {
  EXPECT_EQ(NumericItem(1.0f), " 1 ");
  EXPECT_EQ(NumericItem(-0.25f), "-.25 ");
  EXPECT_EQ(NumericItem(0.0), " 0 ");
  // Negative zero must take the blank, not the minus, so the sign cannot be chosen from the sign
  // bit alone.
  EXPECT_EQ(NumericItem(-0.0), " 0 ");
  EXPECT_EQ(IntegerItem(33), " 33 ");
  EXPECT_EQ(IntegerItem(-1), "-1 ");
  EXPECT_EQ(IntegerItem(0), " 0 ");
  // The magnitude of the smallest int does not fit in an int, so negating the value before
  // formatting would overflow.
  EXPECT_EQ(IntegerItem(std::numeric_limits<int>::min()), "-2147483648 ");
}

// The whole text must be one number, though blanks around it are accepted. Overflow is refused,
// but underflow is not: 1e-400 converts to 0.
TEST(NumberText, StrictConversionAcceptsOnlyNumbers) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1", true, 1},
      {" -2.5 ", true, -2.5},
      {".5", true, 0.5},
      {"5.", true, 5},
      {"+3", true, 3},
      {"1E3", true, 1000},
      {"1e-3", true, 0.001},
      {"-1.5E+2", true, -150},
      {"", false, 0},
      {" ", false, 0},
      {"abc", false, 0},
      {"1.2.3", false, 0},
      {"1D5", false, 0},
      {"0x10", false, 0},
      {"nan", false, 0},
      {"inf", false, 0},
      {"1E400", false, 0},
      {"-1E400", false, 0},
      {"1 2", false, 0},
      {".", false, 0},
      {"1E", false, 0},
      {"--1", false, 0},
      {"1e-400", true, 0},
      // The text of the largest double reads back as the largest double.
      {"1.79769313486232E+308", true, 1.7976931348623157e308},
      {"-1.79769313486232E+308", true, -1.7976931348623157e308},
      {"1.79769313486233E+308", false, 0},
  };
  for (const auto& c : cases) {
    const auto v = StrictToDouble(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << '"';
    // EXPECT_EQ does not end the test, so a row that wrongly failed to convert still gets here;
    // the check on v keeps the empty optional from being dereferenced.
    if (v && c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
}

// Unlike the strict conversion, this one has no failure result: text without a leading number
// gives 0. In "-3.5E1x" the prefix is -3.5E1, hence -35.
TEST(NumberText, LenientConversionReadsTheLongestPrefix) {
  EXPECT_EQ(LenientToDouble("  12abc"), 12);
  EXPECT_EQ(LenientToDouble("-3.5E1x"), -35);
  EXPECT_EQ(LenientToDouble("1E"), 1);  // the exponent needs digits
  EXPECT_EQ(LenientToDouble("abc"), 0);
  EXPECT_EQ(LenientToDouble(""), 0);
  // The prefix is a well-formed number here, yet its overflow also gives 0, where StrictToDouble
  // reports no value.
  EXPECT_EQ(LenientToDouble("1E400"), 0);  // never infinity
}

TEST(NumberText, SixteenBitConversionRoundsHalfToEven) {
  const struct {
    double v;
    std::optional<std::int16_t> r;
  } cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {2.6, 3},
      {-0.5, 0},
      {32767.4, 32767},
      {32767.5, std::nullopt},
      {-32768.5, -32768},
      {-32769, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
      {std::nan(""), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ToInt16(c.v), c.r) << c.v;
  EXPECT_EQ(StrictToInt16("40"), 40);
  // This text is a valid number that fails only on the 16-bit range; the next one fails already as
  // a number. Both give the same empty result.
  EXPECT_EQ(StrictToInt16("70000"), std::nullopt);
  EXPECT_EQ(StrictToInt16("x"), std::nullopt);
}

TEST(SciText, QuotedValues) {
  const struct {
    double x;
    int n;
    const char* text;
  } cases[] = {
      {0, 2, " 0.00E+00"},
      {5e-12, 2, " 0.00E+00"},
      {1.5e-11, 2, " 1.50E-11"},
      {1234.5678, 2, " 1.23E+03"},
      {1.235, 2, " 1.24E+00"},
      {1000, 2, " 1.00E+03"},
      {0.1, 2, " 1.00E-01"},
      {-0.0045678, 2, "-4.57E-03"},
      {0.001, 2, " 1.00E-03"},
      {2.5, 6, " 2.500000E+00"},
      {12345678.9, 6, " 1.234568E+07"},
      {13653.33333333, 6, " 1.365333E+04"},
      {128, 6, " 1.280000E+02"},
      {16, 2, " 1.60E+01"},
      {-16, 2, "-1.60E+01"},
      // A mantissa that lands on a whole number keeps its point.
      {2.995, 2, " 3.00E+00"},
      {-2.995, 2, "-3.00E+00"},
      // A mantissa that reaches 10 is carried into the exponent.
      {9.996, 2, " 1.00E+01"},
      {-99.97, 2, "-1.00E+02"},
      {9.9999999, 6, " 1.000000E+01"},
      // Exponents of 100 and more keep all their digits.
      {1e150, 2, " 1.00E+150"},
      {-2.5e-200, 2, " 0.00E+00"},
  };
  // The first character is a blank or a minus. Tiny values are written as zero without their sign:
  // 5e-12 and -2.5e-200 both give " 0.00E+00", while 1.5e-11 keeps its digits.
  for (const auto& c : cases) EXPECT_EQ(SciText(c.x, c.n), c.text) << c.x;
}

// The width is n + 7: sign, first digit, point, n decimals, then E, exponent sign and two digits.
// That makes 9 for n = 2 and 13 for n = 6. A three-digit exponent such as E+150 adds a character,
// so the rule stops there.
TEST(SciText, WidthIsFixedWithinTheTwoDigitExponentRange) {
  for (double x : {0.0, 1.0, -1.0, 9.999, 123456.0, -1e-11, 3.3e40, -7.77e-9}) {
    EXPECT_EQ(SciText(x, 2).size(), 9u) << x;
    EXPECT_EQ(SciText(x, 6).size(), 13u) << x;
  }
}

TEST(SciText, NonFiniteValueIsARunTimeFailure) {
  EXPECT_THROW(SciText(std::numeric_limits<double>::infinity(), 2), RunTimeFailure);
  EXPECT_THROW(SciText(std::nan(""), 6), RunTimeFailure);
}

// Each helper throws where plain floating-point arithmetic would quietly carry on with infinity or
// NaN. 1e39 exceeds the largest float, about 3.4e38, and 1e308 / 1e-308 overflows although neither
// operand is zero.
TEST(CheckedArithmetic, FailuresInsteadOfInfOrNan) {
  EXPECT_THROW(Sng(1e39), RunTimeFailure);
  EXPECT_THROW(Sng(std::nan("")), RunTimeFailure);
  EXPECT_EQ(Sng(3.4e38), static_cast<float>(3.4e38));
  EXPECT_THROW(Div(1, 0), RunTimeFailure);
  EXPECT_THROW(Div(0, 0), RunTimeFailure);
  EXPECT_THROW(Div(1e308, 1e-308), RunTimeFailure);
  // A negative base with a fractional exponent has no real result in std::pow, which returns NaN,
  // even though -8 has a real cube root.
  EXPECT_THROW(FracPow(-8, 1.0 / 3), RunTimeFailure);
  // The exponent is only the double nearest to a third, so the result is compared within a few
  // units in the last place rather than exactly.
  EXPECT_DOUBLE_EQ(FracPow(8, 0.3333333333333333), 2);
}

// printf's general format stands in for std::to_chars where the C++ library
// has no floating-point to_chars (the WebAssembly build): it must give the
// same text, for singles (the file items) and for doubles, at every precision
// the program uses, including the roundings of exact ties.
TEST(GeneralFormat, SameTextAsToChars) {
#if defined(__cpp_lib_to_chars)
  // 0.125 and 0.375 are exact in binary, so at two digits they are true ties: 0.125 lies midway
  // between 0.12 and 0.13.
  std::vector<double> values = {0.5,
                                -0.5,
                                1e-5,
                                1.5e-11,
                                1e7,
                                1234567,
                                0.125,
                                0.375,
                                2.5,
                                1e15,
                                1e16,
                                1e21,
                                0.1,
                                1.0 / 3,
                                9.9999995,
                                999999.95,
                                123456789012345.0,
                                1234567890123456.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -0.0};
  std::mt19937_64 random(19);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    // Reinterpreting random bits spreads the samples over all binary exponents, which a uniform
    // distribution would not do. Copying the bytes avoids the undefined behaviour of a pointer
    // cast.
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) values.push_back(d);
    // Quotients of ordinary size: a numerator from -1000000 to 1000000 over a divisor from 1 to
    // 4096. When the divisor is a power of two the quotient is exact, which makes decimal ties
    // possible.
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) /
                     static_cast<double>(1 + bits % 4096));
  }
  auto to_chars = [](auto v, int precision) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    // std::to_chars writes no terminating null, so the end of the text must come from r.ptr.
    return std::string(buf, r.ptr);
  };
  for (const double d : values) {
    for (const int precision : {2, 7, 15, 17}) {
      ASSERT_EQ(FormatGeneral(d, precision), to_chars(d, precision)) << d << " at " << precision;
    }
    const float f = static_cast<float>(d);
    if (std::isfinite(f)) {
      // Widening a float to double is exact, so the double formatter has to match the float
      // overload of to_chars at the same precision.
      ASSERT_EQ(FormatGeneral(static_cast<double>(f), 7), to_chars(f, 7)) << f;
    }
  }
#else
  GTEST_SKIP() << "this C++ library has no floating-point to_chars to compare with";
#endif
}

// The general text is computed with integer arithmetic for the magnitudes
// the program meets and by the C++ library elsewhere: it must be the library's
// text ("%.7G" / "%.15G", the leading zero dropped) for every value, above all
// at the edges: exact ties between two 7-digit texts, values that round up to
// the next power of ten, the powers of ten themselves, the switch to the
// exponent form, the ends of the integer range, and subnormals.
TEST(NumberText, GeneralTextIsThePrintfText) {
  // Builds the reference text from FormatGeneral by the program's own conventions, for example
  // "-0.5" to "-.5" and "1e-05" to "1E-05".
  auto expected = [](auto v, int precision) {
    // This also catches -0.0, which compares equal to 0 and would otherwise come out as "-0".
    if (v == 0) return std::string("0");
    std::string t = FormatGeneral(static_cast<double>(v), precision);
    for (char& c : t) {
      if (c == 'e') c = 'E';
    }
    // Searching with rfind from position 0 matches only at the start, so the zero in "10.5" is
    // left alone.
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    return t;
  };
  // 1234567.5 and 1234568.5 are both exact floats midway between two seven-digit texts; rounding
  // half to even takes both to 1234568, which rounding half up would not.
  std::vector<float> singles = {
      1234567.5f,     1234568.5f,      9999999.f,     9999999.5f, 999999.94f, 99999.995f,
      0.00099999994f, 1e-4f,           9.9999997e-5f, 16777216.f, 16777215.f, 8388607.5f,
      3.4028235e38f,  1.17549435e-38f, 1.4e-45f,      0.1f,       0.3f,       2.5f,
      0.125f,         1e15f,           1e19f,         1e20f};
  // The exponents run from the smallest subnormal float to the largest power of ten a float can
  // hold. Four neighbours on each side probe the places where the digit count or the form changes.
  for (int e = -45; e <= 38; ++e) {
    const float p = std::pow(10.0f, static_cast<float>(e));
    float below = p;
    float above = p;
    for (int i = 0; i < 4; ++i) {
      below = std::nextafter(below, 0.0f);
      above = std::nextafter(above, std::numeric_limits<float>::infinity());
      singles.insert(singles.end(), {below, above});
    }
    singles.push_back(p);
  }
  // Every half-integer from 1e6 to 1e7 in steps: exact ties at the 8th digit.
  for (int k = 1000000; k < 10000000; k += 997) singles.push_back(static_cast<float>(k) + 0.5f);
  std::mt19937 random(18);
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) singles.push_back(f);
    // Tenths from -10000 to 10000, to balance the raw bit patterns, most of which are very large
    // or very small.
    singles.push_back(static_cast<float>(static_cast<int>(bits % 200001) - 100000) / 10.0f);
  }
  for (const float f : singles) {
    // The hexadecimal form in the message identifies the value exactly; the default decimal output
    // would show neighbouring floats alike.
    ASSERT_EQ(GeneralText(f), expected(f, 7)) << std::hexfloat << f;
    ASSERT_EQ(GeneralText(-f), expected(-f, 7)) << std::hexfloat << -f;
  }

  // 123456789012345.5 is a tie at fifteen digits and goes to the even ...346. 999999999999999.5 is
  // a tie too, but rounds up to a new power of ten and so changes to 1E+15.
  std::vector<double> doubles = {9.9999999999999995,
                                 999999999999999.5,
                                 123456789012345.5,
                                 1e15,
                                 1e-5,
                                 9.99999999999999e-5,
                                 0.1,
                                 1.0 / 3,
                                 2.5e-20,
                                 4.9406564584124654e-324,
                                 1.7976931348623157e308};
  std::mt19937_64 random64(15);
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t bits = random64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) doubles.push_back(d);
    // The shift leaves 53 random bits, as many as a double's significand holds. Scaled by 2^-53
    // they lie in [0, 1), so the value falls between 1 and 10.
    doubles.push_back(1 + static_cast<double>(bits >> 11) * 0x1p-53 * 9);  // a mantissa
    // The same 53 bits scaled by powers of two from 2^-100 to 2^19, which covers both forms of the
    // text and integers too large for 64 bits.
    doubles.push_back(
        std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 120) - 100));
  }
  for (const double d : doubles) {
    ASSERT_EQ(GeneralText(d), expected(d, 15)) << std::hexfloat << d;
    ASSERT_EQ(GeneralText(-d), expected(-d, 15)) << std::hexfloat << -d;
  }
}

// The CSV's numbers: as few digits as read back to the same double.
TEST(GeneralFormat, RoundTripTextIsShortAndExact) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-0.0, "-0"},
      {13653.333333333334, "13653.333333333334"},
      {128, "128"},
      {1e-300, "1e-300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  // Unlike GeneralText, this text keeps the zero before the point, the lower-case e and the sign
  // of negative zero. The digit count varies with the value: 0.1 needs one, 0.1 + 0.2 needs
  // seventeen.
  for (const auto& c : cases) EXPECT_EQ(RoundTripText(c.v), c.text) << c.v;
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // NaN never compares equal to itself, and the strict conversion refuses "inf" and "nan", so
    // neither could pass the check below.
    if (!std::isfinite(d)) continue;
    const std::string text = RoundTripText(d);
    // The comparison is exact, with no tolerance, and an empty optional never equals d, so a text
    // the strict conversion refuses fails here as well.
    ASSERT_EQ(StrictToDouble(text), d) << text;
  }
}

}  // namespace
}  // namespace girdo
