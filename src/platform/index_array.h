// Fixed-size arrays indexed from an arbitrary lower bound, so that the model code
// reads with the same indices as the beam's node, element and freedom numbers.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace girdo {

// Makes an array whose values are all set before any is read (a large work
// array that its first use fills): it is not filled with zeros first.
struct Unfilled {};

// One-dimensional array with indices Lo..Hi inclusive.
template <typename T, int Lo, int Hi>
class Array1 {
 public:
  static constexpr int kLo = Lo;
  static constexpr int kHi = Hi;

  T& operator()(int i) {
    assert(i >= Lo && i <= Hi);
    return m_data[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    assert(i >= Lo && i <= Hi);
    return m_data[static_cast<std::size_t>(i - Lo)];
  }
  void Fill(const T& v) { m_data.fill(v); }
  bool operator==(const Array1&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(Hi - Lo + 1)> m_data{};
};

// Two-dimensional array with row indices R0..R1 and column indices C0..C1, row-major.
template <typename T, int R0, int R1, int C0, int C1>
class Array2 {
 public:
  static constexpr int kCols = C1 - C0 + 1;

  Array2() : m_data{} {}
  explicit Array2(Unfilled) {}

  T& operator()(int r, int c) {
    assert(r >= R0 && r <= R1 && c >= C0 && c <= C1);
    return m_data[static_cast<std::size_t>((r - R0) * kCols + (c - C0))];
  }
  const T& operator()(int r, int c) const {
    assert(r >= R0 && r <= R1 && c >= C0 && c <= C1);
    return m_data[static_cast<std::size_t>((r - R0) * kCols + (c - C0))];
  }
  void Fill(const T& v) { m_data.fill(v); }
  bool operator==(const Array2&) const = default;

 private:
  std::array<T, static_cast<std::size_t>((R1 - R0 + 1) * (C1 - C0 + 1))> m_data;
};

}  // namespace girdo
