// Why there is no influence line, in the words of the current language: the
// analysis's own messages where the model cannot be analysed (no support, a
// mechanism with the sentence on how it moves, an unsolvable system, a value
// that cannot go on), and the influence line's words for a request that does
// not fit the model.
#pragma once

#include <cstdint>
#include <string>

#include "model/influence_line.h"
#include "model/messages.h"

namespace girdo {

// The text starts as the message line's texts do (with blanks, or an
// ideographic space in Japanese) where it comes from the message table.
std::string InfluenceFailureText(const MessageTable& msg, std::int16_t lang,
                                 const InfluenceFailure& f);

}  // namespace girdo
