// The model as a link's line: random models read back bit for bit, the text
// needs no escaping in a URL, and a damaged code changes nothing.
#include "editing/model_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "editing/model_edits.h"
#include "setup/setup_file.h"

namespace girdo {
namespace {

// Compares the stored bytes because == would take -0.0 and 0.0 as equal and let a lost sign
// through.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal to the last bit of every value, negative zeros included.
void ExpectSameBits(const BeamModel& a, const BeamModel& b) {
  for (int i = 1; i <= kFreedoms; ++i) EXPECT_EQ(a.Bcond(i), b.Bcond(i)) << i;
  for (int e = 1; e <= kElements; ++e) {
    EXPECT_TRUE(SameBits(a.Bstiff(e), b.Bstiff(e))) << e;
    EXPECT_TRUE(SameBits(a.Dload(e), b.Dload(e))) << e;
  }
  for (int n = 1; n <= kNodes; ++n) {
    EXPECT_EQ(a.Hinge(n), b.Hinge(n)) << n;
    EXPECT_TRUE(SameBits(a.Spring(n), b.Spring(n))) << n;
    EXPECT_TRUE(SameBits(a.Cload(n, 0), b.Cload(n, 0))) << n;
    EXPECT_TRUE(SameBits(a.Cload(n, 1), b.Cload(n, 1))) << n;
  }
}

// Shows the layout: a leading 1, then only what differs from an empty model, nodes in rising order
// before elements. Bcond(65) is 2 * 33 - 1, so it becomes w33, and 32 equal loads shrink to the
// one run q1.32_1.
TEST(ModelCode, TheEmptyModelAndASmallOne) {
  BeamModel m;
  EXPECT_EQ(ModelCode(m), "1");
  m.Bcond(1) = 1;
  m.Bcond(65) = 1;
  for (int e = 1; e <= kElements; ++e) m.Dload(e) = 1;
  m.Bstiff(3) = 2;
  m.Cload(17, 0) = -0.5;
  m.Spring(20) = 1e-30;
  EXPECT_EQ(ModelCode(m), "1~w1~s17_-0.5~k20_1e-30~w33~e3_2~q1.32_1");
}

TEST(ModelCode, RandomModelsReadBackBitForBit) {
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> pick(0, 9);
  auto value = [&]() -> double {
    switch (pick(random)) {
      case 0:
        return -0.0;
      case 1:
        return std::numeric_limits<double>::denorm_min();
      case 2:
        return -std::numeric_limits<double>::max();
      case 3:
        return 0.1 + 0.2;
      case 4:
        // The shift leaves 53 random bits, which a double holds exactly, and ldexp scales them
        // below 8192 without rounding.
        return std::ldexp(static_cast<double>(random() >> 11), -40);
      default:
        return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    }
  };
  for (int round = 0; round < 200; ++round) {
    BeamModel m;
    for (int i = 1; i <= kFreedoms; ++i) {
      const int p = pick(random);
      // Mostly 0 or 1; a p of 9 gives -32768 to -32759, the bottom of the 16-bit range.
      m.Bcond(i) = static_cast<std::int16_t>(p < 6 ? 0 : p < 9 ? 1 : -32768 + pick(random));
    }
    for (int e = 1; e <= kElements; ++e) {
      // Runs of equal values as well as single ones.
      m.Bstiff(e) = pick(random) < 5 && e > 1 ? m.Bstiff(e - 1) : value();
      m.Dload(e) = pick(random) < 5 && e > 1 ? m.Dload(e - 1) : value();
    }
    for (int n = 1; n <= kNodes; ++n) {
      m.Hinge(n) = static_cast<std::int16_t>(pick(random) < 7 ? 0 : pick(random) - 2);
      // value() can return -0.0 here, which has to be written out and not dropped as an unset 0.
      m.Spring(n) = pick(random) < 6 ? 0 : value();
      m.Cload(n, 0) = pick(random) < 6 ? 0 : value();
      m.Cload(n, 1) = pick(random) < 6 ? 0 : value();
    }
    const std::string code = ModelCode(m);
    for (char c : code) {
      // These are the characters a URL carries unescaped; a plus sign in an exponent such as 1e+30
      // would fail here.
      const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
      ASSERT_TRUE(safe) << code;
    }
    BeamModel read;
    read.Bnode = 7;
    ASSERT_TRUE(ReadModelCode(code, read)) << code;
    ExpectSameBits(read, m);
    EXPECT_EQ(read.Bnode, 7) << "the selections stay";
  }
}

TEST(ModelCode, EveryExampleReadsBack) {
  for (const char* name : {"simply_supported", "cantilever", "two_span", "propped_hinge_spring"}) {
    BeamModel m;
    std::string error;
    ASSERT_TRUE(ReadSetupFile(std::string(GIRDO_EXAMPLES "/") + name + ".gdo", m, error)) << error;
    BeamModel read;
    ASSERT_TRUE(ReadModelCode(ModelCode(m), read)) << name;
    ExpectSameBits(read, m);
    EXPECT_LT(ModelCode(m).size(), 200u) << name;
  }
}

TEST(ModelCode, ADamagedCodeChangesNothing) {
  // The held freedom makes a reset or half-applied model show up in the comparison with the setup
  // taken before.
  BeamModel m;
  m.Bcond(3) = 1;
  const ModelSetup before = TakeSetup(m);
  // Among these are nodes and elements outside 1 to 33 and 1 to 32, a run that goes backwards
  // (9.3), a double that overflows (1e400), and a hinge flag too large for 16 bits (99999).
  for (const char* bad :
       {"",         "2",     "1~",     "1~x5",       "1~w0",   "1~w34",   "1~w5_1.5", "1~w5_",
        "1~k5",     "1~k5_", "1~k5_a", "1~k5_1e400", "1~e0_1", "1~e33_1", "1~e9.3_1", "1~q1.40_1",
        "1~s5_1+2", "1~m_3", "1~w5~",  "1~h5_99999", "1~w005", "1 ~w5"}) {
    EXPECT_FALSE(ReadModelCode(bad, m)) << bad;
    EXPECT_EQ(TakeSetup(m), before) << bad;
  }
  // A valid code replaces the setup instead of adding to it, so the freedom held above is
  // released.
  EXPECT_TRUE(ReadModelCode("1~h5_-2~e1.32_2", m));
  EXPECT_EQ(m.Hinge(5), -2);
  EXPECT_EQ(m.Bstiff(32), 2);
  EXPECT_EQ(m.Bcond(3), 0) << "the whole model is the code's";
}

}  // namespace
}  // namespace girdo
