// Polynomials and their roots (see polynomial.h).
#include "model/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace girdo {

double PolynomialAt(const double* c, int deg, double x) {
  double v = c[deg];
  for (int k = deg - 1; k >= 0; --k) v = v * x + c[k];
  return v;
}

int PolynomialDegree(const double* c, int deg) {
  while (deg > 0 && c[deg] == 0) --deg;
  return deg;
}

namespace {

// The root in (a, b) of a polynomial monotone there, with f(a) and f(b) of
// opposite signs: Newton's steps kept inside the shrinking bracket, halving
// where a step would leave it, until the step is below the spacing of
// doubles at the root.
double BracketedRoot(const double* c, int deg, double a, double b, double fa) {
  double d[4] = {0, 0, 0, 0};
  for (int k = 1; k <= deg; ++k) d[k - 1] = k * c[k];
  double x = a + (b - a) / 2;
  for (int it = 0; it < 200; ++it) {
    const double fx = PolynomialAt(c, deg, x);
    if (fx == 0) return x;
    if ((fx < 0) == (fa < 0)) {
      a = x;
      fa = fx;
    } else {
      b = x;
    }
    const double dfx = PolynomialAt(d, deg - 1, x);
    double next = dfx != 0 ? x - fx / dfx : a + (b - a) / 2;
    if (!(next > a && next < b)) next = a + (b - a) / 2;
    if (std::fabs(next - x) <=
            4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(x)) ||
        next <= a || next >= b) {
      return next;
    }
    x = next;
  }
  return x;
}

}  // namespace

int PolynomialRootsIn(const double* c, int deg, double lo, double hi, double* out) {
  deg = PolynomialDegree(c, deg);
  if (deg == 0) return 0;
  int n = 0;
  if (deg == 1) {
    const double r = -c[0] / c[1];
    if (r > lo && r < hi) out[n++] = r;
    return n;
  }
  if (deg == 2) {
    const double disc = c[1] * c[1] - 4 * c[2] * c[0];
    if (disc < 0) return 0;
    const double q = -(c[1] + std::copysign(std::sqrt(disc), c[1])) / 2;
    double r1 = q / c[2];
    double r2 = q != 0 ? c[0] / q : r1;
    if (r1 > r2) std::swap(r1, r2);
    if (r1 > lo && r1 < hi) out[n++] = r1;
    if (r2 > lo && r2 < hi && (n == 0 || r2 != out[n - 1])) out[n++] = r2;
    return n;
  }
  double d[4] = {0, 0, 0, 0};
  for (int k = 1; k <= deg; ++k) d[k - 1] = k * c[k];
  double cuts[6];
  int m = 0;
  cuts[m++] = lo;
  m += PolynomialRootsIn(d, deg - 1, lo, hi, cuts + m);
  cuts[m++] = hi;
  double f0 = PolynomialAt(c, deg, cuts[0]);
  for (int i = 0; i + 1 < m; ++i) {
    const double f1 = PolynomialAt(c, deg, cuts[i + 1]);
    if (f0 != 0 && f1 != 0 && (f0 < 0) != (f1 < 0)) {
      out[n++] = BracketedRoot(c, deg, cuts[i], cuts[i + 1], f0);
    } else if (f1 == 0 && i + 2 < m) {
      out[n++] = cuts[i + 1];
    }
    f0 = f1;
  }
  return n;
}

}  // namespace girdo
