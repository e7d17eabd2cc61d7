// Values typed and shown in the user's units. "Exact" means: each conversion
// gives the double nearest to the true real result (ties to the even one),
// the result of value × L^n / EIo (or back) worked out with no rounding
// before the last. A single product or quotient of two doubles in IEEE
// arithmetic is exact in this sense; a chain of them (value × L × L × L /
// EIo) is not, since each step rounds. The tests check it against exact
// rational arithmetic (GMP) for random values and units, both ways (typed in
// the units to the model, the model's value to the units), at the ties and
// at the ends of the doubles; then that the text a box shows reads back as
// exactly the model's value, that a value typed with up to fifteen digits
// shows again as typed, and the units typed with a value, right and wrong.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "editing/edit_rules.h"
#include "platform/exact_scale.h"
#include "platform/general_format.h"

namespace girdo {
namespace {

mpq_class Exact(double v) { return mpq_class(v); }

mpq_class Exact(const DecimalNumber& d) {
  mpq_class r(d.digits.empty() ? mpz_class(0) : mpz_class(d.digits));
  mpz_class ten;
  mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(std::abs(d.exponent)));
  if (d.exponent >= 0) {
    r *= ten;
  } else {
    r /= ten;
  }
  return d.negative ? mpq_class(-r) : r;
}

// 2^1024, where the doubles end: a value from DBL_MAX + ulp/2 on rounds to infinity.
mpq_class Beyond() {
  mpz_class two;
  mpz_ui_pow_ui(two.get_mpz_t(), 2, 1024);
  return (mpq_class(two) + Exact(DBL_MAX)) / 2;
}

// q is the double nearest to r, of two equally near the even one.
::testing::AssertionResult Nearest(double q, const mpq_class& r) {
  if (std::isinf(q)) {
    const bool ok = q > 0 ? r >= Beyond() : r <= -Beyond();
    return ok ? ::testing::AssertionSuccess()
              : ::testing::AssertionFailure() << "infinity for " << r.get_d();
  }
  const mpq_class x = Exact(q);
  const double down = std::nextafter(q, -HUGE_VAL), up = std::nextafter(q, HUGE_VAL);
  const mpq_class lo = std::isinf(down) ? mpq_class(-Beyond()) : (x + Exact(down)) / 2;
  const mpq_class hi = std::isinf(up) ? Beyond() : (x + Exact(up)) / 2;
  std::uint64_t bits;
  std::memcpy(&bits, &q, sizeof bits);
  const bool even = (bits & 1) == 0;
  if (r < lo || r > hi || ((r == lo || r == hi) && !even)) {
    return ::testing::AssertionFailure()
           << FormatGeneral(q, 17) << " is not the nearest double to " << r.get_d() << " ("
           << FormatGeneral(Exact(down).get_d(), 17) << " .. " << FormatGeneral(up, 17) << ")";
  }
  return ::testing::AssertionSuccess();
}

mpq_class Power(const mpq_class& v, int n) {
  mpq_class r(1);
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

// value × L^n / EIo exactly, L = beam length / 32.
mpq_class ToModel(const mpq_class& value, const Units& u, int n) {
  return value * Power(Exact(u.beam_length) / 32, n) / Exact(u.ei);
}

struct Box {
  ValueBox box;
  Dimension dimension;
  int n;  // the power of L
};
constexpr Box kBoxes[] = {{ValueBox::kSpring, Dimension::kSpring, 3},
                          {ValueBox::kRigidity, Dimension::kRigidity, 0},
                          {ValueBox::kDistributedLoad, Dimension::kDistributedLoad, 3},
                          {ValueBox::kShearForce, Dimension::kForce, 2},
                          {ValueBox::kMoment, Dimension::kMoment, 1}};

// A double with random digits between 10^low and 10^high.
double RandomDouble(std::mt19937_64& rng, int low, int high) {
  std::uniform_real_distribution<double> exponent(low, high);
  const double v = std::pow(10.0, exponent(rng));
  // Random low bits, so that every bit of the mantissa takes part.
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits ^= rng() & ((std::uint64_t{1} << 40) - 1);
  double r;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

Units RandomUnits(std::mt19937_64& rng) {
  Units u;
  u.set = true;
  u.beam_length = RandomDouble(rng, -2, 4);
  u.ei = RandomDouble(rng, -3, 9);
  return u;
}

DecimalNumber RandomDecimal(std::mt19937_64& rng, int most_digits) {
  std::uniform_int_distribution<int> count(1, most_digits), digit(0, 9), exponent(-40, 40);
  std::string text = std::to_string(1 + digit(rng) % 9);
  for (int i = count(rng); i > 1; --i) text += static_cast<char>('0' + digit(rng));
  text += "e" + std::to_string(exponent(rng));
  if (rng() % 3 == 0) text = "-" + text;
  return *ExactDecimal(text);
}

std::string Text(const DecimalNumber& d) {
  return (d.negative ? "-" : "") + (d.digits.empty() ? "0" : d.digits) + "e" +
         std::to_string(d.exponent);
}

TEST(ExactScale, TheNearestDoubleAtTiesAndAtTheEndsOfTheDoubles) {
  struct Case {
    const char* typed;
    std::vector<double> times, over;
    double expected;
  };
  const Case cases[] = {
      // 2^53 + 1 lies halfway between two doubles: the even one, 2^53.
      {"9007199254740993", {}, {}, 9007199254740992.0},
      {"9007199254740995", {}, {}, 9007199254740996.0},
      // Just above the halfway point: up.
      {"9007199254740993.0000000000000000001", {}, {}, 9007199254740994.0},
      // 0.1 × 3 / 3 is 0.1, as a chain of two roundings does not give.
      {"0.1", {3}, {3}, 0.1},
      // 1/3 by way of the factors.
      {"1", {1}, {3}, 1.0 / 3},
      // Beyond the largest double: infinity; half the smallest one: 0 (even).
      {"1.8e308", {10}, {}, HUGE_VAL},
      {"-1e308", {1e10}, {}, -HUGE_VAL},
      {"4.9406564584124654e-324", {1}, {2}, 0.0},
      {"4.9406564584124655e-324", {1}, {2}, 4.9406564584124654e-324},
      {"0", {7}, {3}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<DecimalNumber> d = ExactDecimal(c.typed);
    ASSERT_TRUE(d);
    EXPECT_EQ(ScaledExactly(*d, c.times, c.over), c.expected);
  }
  EXPECT_EQ(ExactDecimal("-0012.3400e+2"), (DecimalNumber{true, "1234", 0}));
  EXPECT_FALSE(ExactDecimal("1,5"));
  EXPECT_FALSE(ExactDecimal("1e999999"));
}

TEST(UnitsEntry, BothWaysTheNearestDoubleToTheExactResult) {
  std::mt19937_64 rng(20240610);
  for (int i = 0; i < 3000; ++i) {
    const Units u = RandomUnits(rng);
    const Box& b = kBoxes[i % 5];
    // Typed in the units, to the model.
    const DecimalNumber typed = RandomDecimal(rng, 20);
    const double q = ModelValue(u, b.dimension, typed);
    ASSERT_TRUE(Nearest(q, ToModel(Exact(typed), u, b.n)))
        << Text(typed) << ", L·32 = " << u.beam_length << ", EIo = " << u.ei << ", n = " << b.n;
    // A double of the model, to the units.
    const double model = (rng() % 2 ? 1 : -1) * RandomDouble(rng, -12, 12);
    const mpq_class back = Exact(model) * Exact(u.ei) / Power(Exact(u.beam_length) / 32, b.n);
    ASSERT_TRUE(Nearest(UnitsValue(u, b.dimension, model), back)) << model;
    ASSERT_TRUE(Nearest(ModelValue(u, b.dimension, model), ToModel(Exact(model), u, b.n)));
  }
}

TEST(UnitsEntry, WhatABoxShowsReadsBackAsExactlyTheModelsValue) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 4000; ++i) {
    const Units u = RandomUnits(rng);
    const Box& b = kBoxes[i % 5];
    double model = RandomDouble(rng, -8, 8);
    if (b.box != ValueBox::kRigidity && rng() % 2) model = -model;
    if (i % 7 == 0) model = 0.1 * (i % 13 + 1);  // values as setup files hold them
    const std::string shown = ValueText(model, b.box, u);
    const ValueRead read = ReadValueBox(b.box, shown, u);
    ASSERT_TRUE(read.value) << shown;
    EXPECT_EQ(*read.value, model) << shown << " in " << BoxUnit(b.box, u);
    // The unit may go with it.
    EXPECT_EQ(ReadValueBox(b.box, shown + " " + BoxUnit(b.box, u), u).value, model);
  }
}

TEST(UnitsEntry, AValueTypedWithUpToFifteenDigitsShowsAsTyped) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 4000; ++i) {
    const Units u = RandomUnits(rng);
    const Box& b = kBoxes[i % 5];
    DecimalNumber typed = RandomDecimal(rng, 15);
    if (b.box == ValueBox::kRigidity) typed.negative = false;
    const ValueRead read = ReadValueBox(b.box, Text(typed), u);
    ASSERT_TRUE(read.value) << Text(typed);
    const std::string shown = ValueText(*read.value, b.box, u);
    EXPECT_EQ(ExactDecimal(shown), typed) << Text(typed) << " shows as " << shown;
  }
}

TEST(UnitsEntry, AValueMayCarryItsUnitAndAnotherUnitIsRefused) {
  // A beam of 12 m (L = 0.375 m) and EIo = 50000 kN·m²: a load of 10 kN/m is
  // 10 × 0.375³ / 50000 = 1.0546875e-5 in the model, a force of 2.5 kN
  // 2.5 × 0.375² / 50000 = 7.03125e-6, a rigidity of 1e5 kN·m² 2 EIo.
  Units u;
  u.set = true;
  u.beam_length = 12;
  u.ei = 50000;
  struct Case {
    ValueBox box;
    const char* typed;
    double model;
  };
  const Case taken[] = {
      {ValueBox::kDistributedLoad, "10 kN/m", 1.0546875e-5},
      {ValueBox::kDistributedLoad, "10kN/m", 1.0546875e-5},
      {ValueBox::kDistributedLoad, " 10 ", 1.0546875e-5},
      {ValueBox::kSpring, "10 kN / m", 1.0546875e-5},
      {ValueBox::kShearForce, "2.5 kN", 7.03125e-6},
      {ValueBox::kMoment, "-3 kN·m", -3 * 0.375 / 50000},
      {ValueBox::kMoment, "-3 kN*m", -3 * 0.375 / 50000},
      {ValueBox::kRigidity, "1e5 kN·m²", 2},
      {ValueBox::kRigidity, "1e5 kN*m^2", 2},
      {ValueBox::kRigidity, "1E5 kN m2", 2},
      {ValueBox::kRigidity, "100000 kN.m²", 2},
  };
  for (const Case& c : taken) {
    SCOPED_TRACE(c.typed);
    const ValueRead r = ReadValueBox(c.box, c.typed, u);
    ASSERT_TRUE(r.value) << RefusalText(r.result, 1);
    EXPECT_EQ(*r.value, c.model);
  }
  EXPECT_EQ(BoxUnit(ValueBox::kDistributedLoad, u), "kN/m");
  EXPECT_EQ(ValueText(1.0546875e-5, ValueBox::kDistributedLoad, u), "10");
  EXPECT_EQ(ValueText(2, ValueBox::kRigidity, u), "100000");

  struct Refused {
    ValueBox box;
    const char* typed;
    Refusal why;
    const char* english;
    const char* japanese;
  };
  const Refused refused[] = {
      {ValueBox::kDistributedLoad, "2.5 kN", Refusal::kWrongUnit,
       "kN is not a unit of the distributed load: type the value in kN/m, or the number alone.",
       "kN は分布外力の単位ではありません：kN/m で入力するか，数値だけを入力してください。"},
      {ValueBox::kRigidity, "1e5 kN", Refusal::kWrongUnit,
       "kN is not a unit of the rigidity: type the value in kN·m², or the number alone.",
       "kN は曲げ剛性の単位ではありません：kN·m² で入力するか，数値だけを入力してください。"},
      {ValueBox::kRigidity, "0 kN·m²", Refusal::kNotPositive,
       "0 kN·m² is not allowed: the rigidity ratio EI/EIo must be above 0.",
       "0 kN·m² は使えません：曲げ剛性の比 EI/EIo は 0 より大きくしてください。"},
      {ValueBox::kShearForce, "2,5 kN", Refusal::kDecimalComma,
       "2,5 kN is not a number: use a decimal point.",
       "2,5 kN は数値ではありません：小数点には「.」を使ってください。"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.typed);
    const ValueRead r = ReadValueBox(c.box, c.typed, u);
    ASSERT_FALSE(r.value);
    EXPECT_EQ(r.result.refusal, c.why);
    EXPECT_EQ(RefusalText(r.result, 1), c.english);
    EXPECT_EQ(RefusalText(r.result, 0), c.japanese);
  }

  // Units off: the number alone, and a unit is refused.
  const Units off;
  EXPECT_EQ(ReadValueBox(ValueBox::kDistributedLoad, "10", off).value, 10.0);
  const ValueRead r = ReadValueBox(ValueBox::kDistributedLoad, "10 kN/m", off);
  ASSERT_FALSE(r.value);
  EXPECT_EQ(RefusalText(r.result, 1),
            "10 kN/m: the units are off, so the box takes the non-dimensional value alone "
            "(switch them on in Analysis → Units...).");
  EXPECT_EQ(RefusalText(r.result, 0),
            "10 kN/m：単位を使っていないので，無次元の値だけを入力してください（単位は 解析 → "
            "単位... で設定します）。");
}

TEST(UnitsEntry, TheFormsTakeAndShowTheUnits) {
  Units u;
  u.set = true;
  u.beam_length = 32;  // L = 1 m
  u.ei = 1000;
  BeamModel m;
  ASSERT_TRUE(SetRun(m, RunQuantity::kDistributedLoad, {1, 17}, "2 kN/m", u).Taken());
  EXPECT_EQ(m.Dload(1), 0.002);
  EXPECT_EQ(m.Dload(17), 0.0);
  ASSERT_TRUE(SetForces(m, 9, std::string("500 kN"), std::string("-250"), u).Taken());
  EXPECT_EQ(m.Cload(9, 0), 0.5);
  EXPECT_EQ(m.Cload(9, 1), -0.25);
  const ForceForm f = ForceFormAt(m, 9, u);
  EXPECT_EQ(f.shear, "500");
  EXPECT_EQ(f.moment, "-250");
  // Set with the form as shown changes nothing.
  EXPECT_FALSE(SetForces(m, 9, f.shear, f.moment, u).changed);
  SupportForm shown = SupportFormAt(m, 5, u);
  SupportForm now = shown;
  now.option = kSpringSupport;
  now.spring = "3000 kN/m";
  ASSERT_TRUE(SetSupport(m, 5, shown, now, u).Taken());
  EXPECT_EQ(m.Spring(5), 3.0);
  EXPECT_EQ(SupportFormAt(m, 5, u).spring, "3000");
  // Without units the same texts are refused, the numbers taken as they are.
  EXPECT_EQ(SetRun(m, RunQuantity::kRigidity, {1, 33}, "2 kN·m²").refusal, Refusal::kUnitsOff);
  EXPECT_EQ(ForceFormAt(m, 9).shear, ".5");
}

}  // namespace
}  // namespace girdo
