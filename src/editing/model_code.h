// The model as one short, URL-safe line of text: what the web page puts in a
// link to a model ("?model=...") and keeps of its undo history in the
// browser. Only what differs from the empty model is written, each number with
// the digits that read back as exactly the same double, so that reading the
// code rebuilds the model exactly.
//
// The code is "1" (its version) and then one item per held freedom, hinge,
// spring, force or run of equal element values, joined by "~":
//   w5  r5  h5       deflection held, rotation held, hinge at node 5
//   w5_2             a code other than 1 (as a setup file may hold)
//   k5_2.5           spring k L^3/EIo at node 5
//   s5_-3  m5_1e-3   shear force S L^2/EIo and moment M L/EIo at node 5
//   e3.8_2  q1.32_1  rigidity EI/EIo and distributed load q L^3/EIo of
//                    elements 3 to 8 and 1 to 32 (e3_2: element 3 alone)
// Letters, digits, ".", "-", "_" and "~" only: nothing a URL must escape.
#pragma once

#include <string>
#include <string_view>

#include "model/beam_model.h"

namespace girdo {

std::string ModelCode(const BeamModel& m);

// Reads a code into the setup of `m` (the six arrays) and sets its scales; on
// any fault (an unknown item, a node or element out of range, a number that
// is not one) returns false and leaves `m` as it was.
bool ReadModelCode(std::string_view code, BeamModel& m);

}  // namespace girdo
