// One running program's state: the model, the analysis arrays, the results and
// the settings that the procedures share. A test builds a fresh Session and gets
// a fresh program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/beam_model.h"
#include "model/messages.h"
#include "model/units.h"
#include "platform/index_array.h"

namespace girdo {

struct Analysis {
  ElementMatrices mats;                               // Estiff, EstiffH (built at start-up)
  Array2<double, 1, kFreedoms, 1, kFreedoms> Gstiff;  // after the solve: its LU factors
  Array1<double, 1, kFreedoms> Gvec;                  // after the solve: the displacements
};

// Results of the last element pass. Side 0 of node n belongs to element n (right
// of the node), side 1 to element n - 1 (left of it).
struct Results {
  Array2<double, 1, kNodes, 0, 1> EndMom;  // M L/EI
  Array2<double, 1, kNodes, 0, 1> EndShr;  // S L^2/EI
  Array2<double, 1, kNodes, 0, 1> EndSig;  // bending stress level
  Array2<double, 1, kNodes, 0, 1> EndTau;  // shear stress level
  float DispAbsMax = 0;
  float ShearAbsMax = 0;
  float MomAbsMax = 0;
  // Extremes of the values as the diagrams plot them (the moment turned by
  // MomentSign), in the units of the values.
  float DispMin = 0, DispMax = 0;
  float ShearMin = 0, ShearMax = 0;
  float MomMin = 0, MomMax = 0;
  bool Solved = false;
};

struct Session {
  BeamModel model;
  Analysis analysis;
  Results results;
  MessageTable Msg;
  std::int16_t Lang = 0;        // 0 Japanese, 1 English
  std::int16_t MomentSign = 1;  // +1 or -1
  std::filesystem::path AppDir;
  std::filesystem::path SetupDir;
  bool ResultsOpen = false;
  // The user's units for dimensional readings beside the non-dimensional
  // values (off unless set); the model and every file stay non-dimensional.
  Units units;

  Session() {
    BuildElementMatrices(analysis.mats);
    UseLanguage(0);
  }

  // Sets Lang (0 Japanese, anything else English) and fills the message table.
  void UseLanguage(std::int16_t lang) {
    Lang = lang != 0 ? 1 : 0;
    Msg.Fill(Lang);
  }

  // A file of the program: AppDir / name.
  std::filesystem::path AppFile(const char* name) const { return AppDir / name; }
};

}  // namespace girdo
