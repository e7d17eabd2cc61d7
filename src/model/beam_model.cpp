// Beam model reset, scale maxima and the element matrices.
#include "model/beam_model.h"

namespace girdo {

void BeamModel::ResetModel() {
  for (int n = 1; n <= kNodes; ++n) {
    Cload(n, 0) = 0;
    Cload(n, 1) = 0;
    Hinge(n) = 0;
    Spring(n) = 0;
  }
  for (int e = 1; e <= kElements; ++e) {
    Bstiff(e) = 1.0;
    Dload(e) = 0;
  }
  Bcond.Fill(0);
  StiffMax = 1.0;
}

bool BeamModel::SameSetup(const BeamModel& o) const {
  return Bcond == o.Bcond && Bstiff == o.Bstiff && Dload == o.Dload && Cload == o.Cload &&
         Hinge == o.Hinge && Spring == o.Spring;
}

void BuildElementMatrices(ElementMatrices& m) {
  auto& k = m.Estiff;
  k(1, 1) = 12;
  k(2, 1) = -6;
  k(2, 2) = 4;
  k(3, 1) = -12;
  k(3, 2) = 6;
  k(3, 3) = 12;
  k(4, 1) = -6;
  k(4, 2) = 2;
  k(4, 3) = 6;
  k(4, 4) = 4;
  for (int r = 1; r <= 4; ++r) {
    for (int c = r + 1; c <= 4; ++c) k(r, c) = k(c, r);
  }
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) {
      if (r != 2 && c != 2) m.EstiffH(r, c) = k(r, c) - k(r, 2) * k(2, c) / k(2, 2);
    }
  }
  for (int i = 1; i <= 4; ++i) {
    m.EstiffH(2, i) = 0;
    m.EstiffH(i, 2) = 0;
  }
}

}  // namespace girdo
