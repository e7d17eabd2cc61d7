// The texts of an analysis run's outcome in the current language: the
// sentence that tells how a mechanism can move, and the causes of a run that
// could not go on. The fixed parts come from the message table; this fills in
// the particulars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/mechanism.h"
#include "model/messages.h"
#include "model/run_failures.h"

namespace girdo {

// "Nodes 1 to 17 can turn about node 1 and nodes 17 to 33 can turn about node
// 33." and its Japanese; `lang` 0 Japanese, anything else English.
std::string MechanismSentence(std::int16_t lang, const Mechanism& m);

// Message 3 followed by the mechanism sentence.
std::string MechanismMessage(const MessageTable& msg, std::int16_t lang, const Mechanism& m);

// The name of a quantity in a sentence ("bending moment", "曲げモーメント").
std::string QuantityName(std::int16_t lang, Quantity q);

// The message of a value failure: the element or node and the quantity, or
// the element and its rigidity ratio.
std::string ValueFailureText(const MessageTable& msg, std::int16_t lang, const ValueFailure& v);

// The message naming the files that were not written with the system's
// reasons: "  Not written: Girdo.dat, Girdo-r.tex (Permission denied)."
std::string FilesNotWrittenText(const MessageTable& msg, const std::vector<FileFailure>& files);

// `text` with "%1" and "%2" replaced.
std::string FillIn(std::string text, const std::string& first, const std::string& second = "");

}  // namespace girdo
