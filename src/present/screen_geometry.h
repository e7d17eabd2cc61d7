// Where the beam stands on every drawing of it: the model sketch, the result
// areas, the support and mechanism sketches, the picture files and the
// influence line. Screen places are twips, x to the right.
#pragma once

namespace girdo {

// Node n at x = 200 n + 40 twips, so that the beam runs from 240 to 6640.
constexpr float NodeX(int n) { return static_cast<float>(200 * n + 40); }

}  // namespace girdo
