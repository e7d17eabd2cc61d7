// The choice of the three decorative pictures beside the result areas: three
// different pictures out of fifteen, picture 14 only by a rare second draw.
#pragma once

#include <array>
#include <functional>

namespace girdo {

inline constexpr int kImageCount = 15;
inline constexpr int kRareImage = 14;

struct ImageChoice {
  std::array<int, 3> slot{};  // picture index shown in slots 0, 1, 2
  int attempts = 0;           // each attempt draws two random numbers
};

// `uniform` returns numbers in [0, 1). Per attempt: a = Int(14 * first draw);
// the rare picture wins the slot when |second draw - 0.5| < 0.0015 and it is
// not chosen yet; otherwise picture a, unless it is already chosen (then the
// slot is tried again).
ImageChoice ShuffleImages(const std::function<double()>& uniform);

}  // namespace girdo
