// Placeholder until the picture export lands: draws nothing, writes nothing.
#include "present/result_diagrams.h"

namespace girdo {

bool DrawResultDiagrams(Session&, AnalysisView&) { return true; }

}  // namespace girdo
