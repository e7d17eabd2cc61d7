// One analysis run: the model solved (SolveModel), then the result stages in
// order (the results file, the diagrams with the picture files, the automatic
// setup save). The run leaves its solution in the session while its results
// stand.
#pragma once

#include <optional>
#include <string>

#include "model/mechanism.h"
#include "model/run_failures.h"
#include "model/session.h"
#include "run/analysis_view.h"

namespace girdo {

enum class RunOutcome {
  kNoSupport,   // nothing held and no spring: the message says so, nothing else happens
  kMechanism,   // the beam can move without bending: message 3 and how, nothing written
  kUnsolvable,  // the solver refused the system: message 3, nothing written
  kSolved,      // solved; see RunReport::stage_failed for the later stages
};

struct RunReport {
  RunOutcome outcome = RunOutcome::kNoSupport;
  // A value failed in a result stage, or a file could not be written.
  bool stage_failed = false;
  std::optional<Mechanism> mechanism;  // kMechanism: the motion found
  RunFailures failures;                // what failed after the solve
  // True when the run showed no results of its own: the result areas and the
  // results table were cleared and the session keeps no solution.
  bool failed_run = false;
  // The results came through but fail their check of the equations: the
  // check, and what most likely makes the equations ill-conditioned.
  bool not_reliable = false;
  // The folder's lock was busy and not waited for (see SetLockWaiting): the
  // run wrote and showed nothing, and this says why.
  std::optional<std::string> lock_busy;
  EquationCheck check;
  LikelyCause cause;
};

RunReport RunAnalysis(Session& s, AnalysisView& view);

}  // namespace girdo
