// Numbers of about 106 bits as the unevaluated sum of two doubles (hi + lo,
// |lo| at most half an ulp of hi), from error-free transformations of plain
// double operations: a sum and a product whose rounding error is caught
// exactly. Used where a residual has to be formed from terms far larger than
// itself. Every step is a plain IEEE double operation (the build contracts
// nothing into a fused multiply-add), so the results are the same on every
// platform, the WebAssembly build included.
#pragma once

namespace girdo {

struct DoubleDouble {
  double hi = 0;
  double lo = 0;

  double Value() const { return hi + lo; }
};

namespace dd_detail {

// a + b = s + e exactly.
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  const double e = (a - (s - v)) + (b - v);
  return {s, e};
}

// a = hi + lo with hi holding the upper 26 bits (Veltkamp's split).
inline DoubleDouble Split(double a) {
  const double t = 134217729.0 * a;  // 2^27 + 1
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a × b = p + e exactly (Dekker), for products that neither overflow nor
// underflow.
inline DoubleDouble TwoProduct(double a, double b) {
  const double p = a * b;
  const DoubleDouble x = Split(a);
  const DoubleDouble y = Split(b);
  const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

}  // namespace dd_detail

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = dd_detail::TwoSum(a.hi, b.hi);
  const DoubleDouble t = dd_detail::TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = dd_detail::TwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return dd_detail::TwoSum(s.hi, s.lo);
}

inline DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }

inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + (-b); }

inline DoubleDouble operator*(DoubleDouble a, double b) {
  DoubleDouble p = dd_detail::TwoProduct(a.hi, b);
  p.lo += a.lo * b;
  return dd_detail::TwoSum(p.hi, p.lo);
}

}  // namespace girdo
