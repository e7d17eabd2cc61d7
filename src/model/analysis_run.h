// One analysis run: assemble, constrain, solve, then the result stages in order
// (element results with the results file, diagrams with the picture files, the
// automatic setup save).
#pragma once

#include "model/session.h"

namespace girdo {

enum class RunOutcome {
  kNoSupport,   // nothing held and no spring: nothing happened
  kUnsolvable,  // the solver refused the system: message 3, nothing written
  kSolved,      // solved; see RunReport::stage_failed for the later stages
};

struct RunReport {
  RunOutcome outcome = RunOutcome::kNoSupport;
  bool stage_failed = false;  // a result stage or the save took its failure path
};

RunReport RunAnalysis(Session& s, AnalysisView& view);

void AssembleStiffness(Session& s);
void ApplyConstraints(Session& s);
void BuildLoadVector(Session& s);

}  // namespace girdo
