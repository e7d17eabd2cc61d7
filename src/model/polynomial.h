// Polynomials of degree 4 at most, c[0] + c[1] x + ... + c[deg] x^deg: their
// values and their real roots in an interval, found by bracketing between
// the stationary points (each stretch between them is monotone), so that no
// root is missed and each is found to the spacing of doubles.
#pragma once

namespace girdo {

double PolynomialAt(const double* c, int deg, double x);

// The degree without the leading zeros.
int PolynomialDegree(const double* c, int deg);

// The real roots of c in the open interval (lo, hi), ascending; returns how
// many (4 at most). A stationary point where the value is exactly 0 is a
// root that touches.
int PolynomialRootsIn(const double* c, int deg, double lo, double hi, double* out);

}  // namespace girdo
