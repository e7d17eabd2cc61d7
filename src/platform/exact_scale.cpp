// Exact scaling (see exact_scale.h): the value and the factors are taken apart
// into whole numbers and powers of two (and of five, for a decimal), the
// products are formed exactly as big whole numbers, and their quotient is
// divided out to 55 or 56 bits with a remainder; the one rounding to a double
// comes last.
#include "platform/exact_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/number_text.h"

namespace girdo {
namespace {

// A whole number of any size, 32 bits a limb, the lowest first, no leading
// zero limbs.
class BigNat {
 public:
  BigNat() = default;
  explicit BigNat(std::uint64_t v) {
    // Zero stores no limb at all; Zero() and Compare() rely on that form.
    while (v != 0) {
      m_limbs.push_back(static_cast<std::uint32_t>(v));
      v >>= 32;
    }
  }

  bool Zero() const { return m_limbs.empty(); }

  int Bits() const {
    if (m_limbs.empty()) return 0;
    // Full limbs below the top one count 32 each, then the top limb's own bits: 2^32 has limbs 0
    // and 1, so 32 + 1 = 33.
    int b = static_cast<int>(m_limbs.size() - 1) * 32;
    for (std::uint32_t top = m_limbs.back(); top != 0; top >>= 1) ++b;
    return b;
  }

  void MultiplySmall(std::uint32_t k) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : m_limbs) {
      // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64.
      const std::uint64_t v = static_cast<std::uint64_t>(limb) * k + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) m_limbs.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  void AddSmall(std::uint32_t k) {
    std::uint64_t carry = k;
    // Runs only while something is carried, so adding 0 to an empty number keeps it empty.
    for (std::size_t i = 0; carry != 0; ++i) {
      if (i == m_limbs.size()) m_limbs.push_back(0);
      const std::uint64_t v = static_cast<std::uint64_t>(m_limbs[i]) + carry;
      m_limbs[i] = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
  }

  BigNat Times(const BigNat& o) const {
    BigNat r;
    if (Zero() || o.Zero()) return r;
    r.m_limbs.assign(m_limbs.size() + o.m_limbs.size(), 0);
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < o.m_limbs.size(); ++j) {
        // The largest case, (2^32 - 1)^2 + 2 × (2^32 - 1), is exactly 2^64 - 1, so product, old
        // limb and carry fit together.
        const std::uint64_t v =
            static_cast<std::uint64_t>(m_limbs[i]) * o.m_limbs[j] + r.m_limbs[i + j] + carry;
        r.m_limbs[i + j] = static_cast<std::uint32_t>(v);
        carry = v >> 32;
      }
      // Earlier rows reached only the limb below this one, so the carry can be stored rather than
      // added.
      r.m_limbs[i + o.m_limbs.size()] = static_cast<std::uint32_t>(carry);
    }
    r.Trim();
    return r;
  }

  BigNat Shifted(int bits) const {
    BigNat r;
    if (Zero()) return r;
    const std::size_t whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    r.m_limbs.assign(whole, 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : m_limbs) {
      // A whole-limb shift is kept apart because shifting a 32-bit value by 32 is undefined.
      r.m_limbs.push_back(part == 0 ? limb : (limb << part) | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) r.m_limbs.push_back(carry);
    return r;
  }

  // -1, 0, 1 as this is below, equal to or above o.
  int Compare(const BigNat& o) const {
    // Without leading zero limbs, the number with more limbs is the larger one.
    if (m_limbs.size() != o.m_limbs.size()) return m_limbs.size() < o.m_limbs.size() ? -1 : 1;
    for (std::size_t i = m_limbs.size(); i-- > 0;) {
      if (m_limbs[i] != o.m_limbs[i]) return m_limbs[i] < o.m_limbs[i] ? -1 : 1;
    }
    return 0;
  }

  // this -= o, for o not above this.
  void Subtract(const BigNat& o) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
      std::int64_t v = static_cast<std::int64_t>(m_limbs[i]) - borrow -
                       (i < o.m_limbs.size() ? static_cast<std::int64_t>(o.m_limbs[i]) : 0);
      borrow = v < 0 ? 1 : 0;
      if (v < 0) v += std::int64_t{1} << 32;
      m_limbs[i] = static_cast<std::uint32_t>(v);
    }
    Trim();
  }

 private:
  void Trim() {
    while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
  }
  std::vector<std::uint32_t> m_limbs;
};

BigNat PowerOfFive(int k) {
  BigNat r(1);
  constexpr std::uint32_t kFive13 = 1220703125;  // 5^13
  // 5^13 is the largest power of five that fits in a limb. For k = 30 this multiplies by it twice
  // and leaves 5^4 = 625 for the rest.
  for (; k >= 13; k -= 13) r.MultiplySmall(kFive13);
  std::uint32_t rest = 1;
  for (; k > 0; --k) rest *= 5;
  r.MultiplySmall(rest);
  return r;
}

// A finite double above 0 as mantissa × 2^exponent.
struct Binary {
  std::uint64_t mantissa;
  int exponent;
};
Binary Split(double v) {
  int e = 0;
  const double f = std::frexp(v, &e);  // v = f × 2^e, 0.5 <= f < 1
  // A double has at most 53 significant bits, so f × 2^53 is whole and the cast loses nothing: 1.0
  // gives 2^52 and exponent -52.
  return {static_cast<std::uint64_t>(std::ldexp(f, 53)), e - 53};
}

// ±(n / d) × 2^e, n and d above 0, rounded once.
double Rounded(bool negative, const BigNat& n, const BigNat& d, long e) {
  // n × 2^s / d lies in [2^54, 2^56).
  const long s = 55 - (static_cast<long>(n.Bits()) - d.Bits());
  // A negative s shifts the divisor up instead of n down, so no bit of n is lost before the
  // division.
  BigNat a = s >= 0 ? n.Shifted(static_cast<int>(s)) : n;
  const BigNat b = s >= 0 ? d : d.Shifted(static_cast<int>(-s));
  std::uint64_t q = 0;
  // Long division in binary, one quotient bit a step from the top; what stays in a is the
  // remainder, below b.
  for (int bit = 56; bit >= 0; --bit) {
    const BigNat t = b.Shifted(bit);
    if (a.Compare(t) >= 0) {
      a.Subtract(t);
      q |= std::uint64_t{1} << bit;
    }
  }
  // Remembers that the true quotient lies a little above q, which decides a tie further down.
  const bool sticky = !a.Zero();
  // The value is (q + a/b) × 2^(e - s); keep 53 bits, fewer below the
  // smallest normal double.
  int length = 0;
  for (std::uint64_t t = q; t != 0; t >>= 1) ++length;
  // q has 55 or 56 bits, so 2 or 3 are dropped, and the shift by drop - 1 below is never negative.
  long drop = length - 53;
  const long lowest = -1074;
  // The last kept bit may not be worth less than 2^-1074, the smallest subnormal, so tiny results
  // give up more bits here instead of being rounded again by ldexp.
  if (e - s + drop < lowest) drop = lowest - (e - s);
  // q is below 2^56, so the value is far under half of the smallest subnormal and rounds to zero.
  if (drop > 64) return negative ? -0.0 : 0.0;
  // A shift by 64 is undefined for a 64-bit value, hence the separate case.
  const std::uint64_t kept = drop >= 64 ? 0 : q >> drop;
  const std::uint64_t rest = drop >= 64 ? q : q & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  std::uint64_t m = kept;
  // A rest of exactly half is a real tie only when the division left no remainder: then 5 goes up
  // to 6 and 4 stays. With a remainder it is above half and goes up.
  if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++m;
  const long exponent = e - s + drop;
  // Here m has its full 53 bits, so the result is certainly too large; returning now also keeps
  // the exponent within int for ldexp.
  if (exponent > std::numeric_limits<double>::max_exponent) {
    return negative ? -HUGE_VAL : HUGE_VAL;
  }
  // m is at most 2^53, even after a carry, so the conversion to double is exact.
  const double v = std::ldexp(static_cast<double>(m), static_cast<int>(exponent));
  return negative ? -v : v;
}

double Scaled(bool negative, BigNat n, long e, int five, const std::vector<double>& times,
              const std::vector<double>& over) {
  // A zero has no top bit to align in Rounded; it comes back as plain 0 whatever its sign.
  if (n.Zero()) return 0.0;
  BigNat d(1);
  for (double t : times) {
    const Binary b = Split(t);
    n = n.Times(BigNat(b.mantissa));
    e += b.exponent;
  }
  for (double o : over) {
    const Binary b = Split(o);
    d = d.Times(BigNat(b.mantissa));
    e -= b.exponent;
  }
  if (five > 0) n = n.Times(PowerOfFive(five));
  // A negative power of five goes into the divisor, which keeps both sides whole: 0.1 is 1 / 5 ×
  // 2^-1.
  if (five < 0) d = d.Times(PowerOfFive(-five));
  return Rounded(negative, n, d, e);
}

}  // namespace

std::optional<DecimalNumber> ExactDecimal(std::string_view text) {
  if (!IsNumberSyntax(text)) return std::nullopt;
  DecimalNumber d;
  std::size_t i = 0;
  // The syntax check promises at least one digit, so text[i] exists here and again after the
  // exponent letter.
  if (text[i] == '+' || text[i] == '-') d.negative = text[i++] == '-';
  long exponent = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    // Leading zeros are not stored, but those after the point still lower the exponent.
    // "-0.0250e1" collects "250" with -4, the written exponent makes it -3, and stripping the last
    // zero gives 25 × 10^-2.
    if (!(d.digits.empty() && text[i] == '0')) d.digits += text[i];
    if (point) --exponent;
  }
  if (i < text.size()) {
    ++i;
    bool minus = false;
    if (text[i] == '+' || text[i] == '-') minus = text[i++] == '-';
    long written = 0;
    for (; i < text.size(); ++i) {
      written = written * 10 + (text[i] - '0');
      // Checked at each digit, so a long run of exponent digits cannot overflow.
      if (written > 100000) return std::nullopt;
    }
    exponent += minus ? -written : written;
  }
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++exponent;
  }
  // Zeros written differently, such as "0.00" and "0e5", get the same exponent; the sign is kept.
  if (d.digits.empty()) exponent = 0;
  if (exponent > 100000 || exponent < -100000) return std::nullopt;
  d.exponent = static_cast<int>(exponent);
  return d;
}

double ScaledExactly(const DecimalNumber& value, const std::vector<double>& times,
                     const std::vector<double>& over) {
  BigNat n;
  for (char c : value.digits) {
    n.MultiplySmall(10);
    n.AddSmall(static_cast<std::uint32_t>(c - '0'));
  }
  // 10^k = 2^k × 5^k.
  return Scaled(value.negative, n, value.exponent, value.exponent, times, over);
}

double ScaledExactly(double value, const std::vector<double>& times,
                     const std::vector<double>& over) {
  // Zero of either sign gives plain 0, and infinities and NaN return unscaled, since Split needs a
  // finite value above 0.
  if (value == 0 || !std::isfinite(value)) return value == 0 ? 0.0 : value;
  const Binary b = Split(std::fabs(value));
  return Scaled(value < 0, BigNat(b.mantissa), b.exponent, 0, times, over);
}

}  // namespace girdo
