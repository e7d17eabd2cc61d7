// Reproducible random numbers for the tests that draw random beams: a
// seeded 64-bit Mersenne twister, uniform doubles and integers.
#pragma once

#include <cstdint>
#include <random>

#include "model/beam_model.h"

namespace girdo::test {

class RandomNumbers {
 public:
  explicit RandomNumbers(std::uint64_t seed) : m_rng(seed) {}

  // Uniform in [lo, hi), from the top 53 bits of a draw.
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(m_rng() >> 11) * 0x1.0p-53;
  }
  // lo to hi, both included.
  int Int(int lo, int hi) {
    return lo + static_cast<int>(m_rng() % static_cast<std::uint64_t>(hi - lo + 1));
  }

  // Parts of a random beam. At node n a spring (one time in five) or a held
  // deflection, and at an end of the beam a held rotation one time in three.
  void SupportAt(BeamModel& m, int n) {
    if (Int(0, 4) == 0) {
      m.Spring(n) = Uniform(5, 80);
    } else {
      m.Bcond(2 * n - 1) = 1;
    }
    if ((n == 1 || n == kNodes) && Int(0, 2) == 0) m.Bcond(2 * n) = 1;
  }
  // Up to two hinges, and one run of elements with a rigidity of 0.5 to 3.
  void HingesAndRigidities(BeamModel& m) {
    for (int h = Int(0, 2); h > 0; --h) m.Hinge(Int(2, kElements)) = 1;
    const int a = Int(1, kElements), b = Int(a, kElements);
    for (int e = a; e <= b; ++e) m.Bstiff(e) = Uniform(0.5, 3);
  }

 private:
  std::mt19937_64 m_rng;
};

}  // namespace girdo::test
