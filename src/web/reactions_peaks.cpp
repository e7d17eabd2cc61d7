// The reactions and peaks of the page's panel (see reactions_peaks.h). The
// core's computation of both is not there yet: this is the one place to call
// it from when it is.
#include "web/reactions_peaks.h"

namespace girdo::web {

std::optional<ReactionsAndPeaks> ReactionsAndPeaksOf(const Session& s) {
  (void)s;
  return std::nullopt;
}

}  // namespace girdo::web
