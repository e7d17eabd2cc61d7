// ShuffleImages: the drawing rule for the three pictures.
#include "shell/shuffle_images.h"

#include <cmath>

namespace girdo {

ImageChoice ShuffleImages(const std::function<double()>& uniform) {
  ImageChoice choice;
  bool chosen[kImageCount] = {};
  for (int slot = 0; slot < 3;) {
    const int a = static_cast<int>(std::floor(14.0 * uniform()));
    const double r = uniform();
    ++choice.attempts;
    int picture;
    if (std::fabs(r - 0.5) < 0.0015 && !chosen[kRareImage]) {
      picture = kRareImage;
    } else if (a < 0 || a >= kRareImage || chosen[a]) {
      continue;  // a source outside [0, 1) would give no valid picture: draw again
    } else {
      picture = a;
    }
    chosen[picture] = true;
    choice.slot[static_cast<std::size_t>(slot++)] = picture;
  }
  return choice;
}

}  // namespace girdo
