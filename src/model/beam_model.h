// The beam model: 32 elements of equal length between 33 nodes, everything
// non-dimensional against the element length L and a reference rigidity EIo.
// Node n owns freedoms 2n - 1 (deflection w/L) and 2n (rotation, -dw/dx);
// element e joins nodes e and e + 1.
#pragma once

#include <cstdint>

#include "platform/index_array.h"

namespace girdo {

inline constexpr int kElements = 32;
inline constexpr int kNodes = 33;
inline constexpr int kFreedoms = 66;

struct BeamModel {
  Array1<std::int16_t, 1, kFreedoms> Bcond;  // 0 free, non-zero held at zero
  Array1<double, 1, kElements> Bstiff;       // EI/EIo of each element
  Array1<double, 1, kElements> Dload;        // q L^3/EIo on each element
  Array2<double, 1, kNodes, 0, 1> Cload;     // kind 0: S L^2/EIo, kind 1: M L/EIo
  Array1<std::int16_t, 1, kNodes> Hinge;     // element starting here is hinged
  Array1<double, 1, kNodes> Spring;          // k L^3/EIo on the deflection

  // Scales of the model sketch and the support sketch (see ComputeScaleMaxima).
  double StiffMax = 1.0;  // largest |Bstiff|
  float DloadMax = 0;     // largest |Dload|
  float CshearMax = 0;    // largest |Cload(n, 0)|
  float CmomMax = 0;      // largest |Cload(n, 1)|

  // Editing selections of the tool windows.
  std::int16_t Bnode = 1;
  Array1<std::int16_t, 0, 1> Brange;

  BeamModel() { ResetModel(); }

  // Every freedom free, rigidity 1, no loads, hinges or springs; StiffMax 1.
  // The selections and the load scales are left as they are.
  void ResetModel();

  // The model data as a setup file holds it (the arrays, not scales or selections).
  bool SameSetup(const BeamModel& other) const;
};

// The support test: is anything held at all? Any code or spring that is not
// zero counts; they are not added up, so that codes 1 and -1 or springs of
// opposite sign cannot cancel.
bool HasSupport(const BeamModel& m);

// The largest magnitudes of the model's values (0 when all are 0; values that
// are not a number are passed over).
double LargestRigidity(const BeamModel& m);    // |Bstiff(e)|
double LargestDistLoad(const BeamModel& m);    // |Dload(e)|
double LargestConcShear(const BeamModel& m);   // |Cload(n, 0)|
double LargestConcMoment(const BeamModel& m);  // |Cload(n, 1)|

// The scale maxima from the model's values. Each sketch strip sets the ones it
// shows before it draws (rigidity: StiffMax; distributed loads: DloadMax;
// concentrated loads: CshearMax and CmomMax); a setup load sets all four.
void ComputeStiffMax(BeamModel& m);
void ComputeDloadMax(BeamModel& m);
void ComputeCloadMaxima(BeamModel& m);
void ComputeScaleMaxima(BeamModel& m);

// Element stiffness matrices of a unit element (rows and columns w1, θ1, w2, θ2).
struct ElementMatrices {
  Array2<double, 1, 4, 1, 4> Estiff;   // plain element
  Array2<double, 1, 4, 1, 4> EstiffH;  // start rotation released
};

// Fills Estiff from its lower triangle and condenses freedom 2 out into EstiffH.
void BuildElementMatrices(ElementMatrices& m);

}  // namespace girdo
