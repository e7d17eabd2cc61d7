// Influence line refusals (see influence_messages.h).
#include "run/influence_messages.h"

#include "present/influence_texts.h"
#include "run/run_messages.h"

namespace girdo {

// Picks the words for a failed influence line. Failures of the model use the analysis's own
// messages, and a mechanism without a recorded motion gets the general failure message. Failures
// of the request leave the switch and are worded by InfluenceRequestFailureText, which needs the
// whole failure.
std::string InfluenceFailureText(const MessageTable& msg, std::int16_t lang,
                                 const InfluenceFailure& f) {
  using Kind = InfluenceFailure::Kind;
  switch (f.kind) {
    case Kind::kNoSupport:
      return msg(kMsgNoSupport);
    case Kind::kMechanism:
      if (f.mechanism) return MechanismMessage(msg, lang, *f.mechanism);
      return msg(kMsgAnalysisFailed);
    case Kind::kUnsolvable:
      return msg(kMsgAnalysisFailed);
    case Kind::kValue:
      return ValueFailureText(msg, lang, f.value);
    case Kind::kNodeOutOfRange:
    case Kind::kNoElementLeft:
    case Kind::kNoElementRight:
    case Kind::kNotSupported:
      break;
  }
  return InfluenceRequestFailureText(lang, f);
}

}  // namespace girdo
