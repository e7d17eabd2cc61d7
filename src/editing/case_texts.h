// The words of the windows that edit load cases: the settlement of the
// support window and the Combinations window, in Japanese (lang 0) and
// English (any other lang). %1 stands for a name or a value.
#pragma once

#include <cstdint>
#include <string>

namespace girdo {

enum class CaseText {
  kSettlement,         // the support window's label of the settlement box
  kSettlementTip,      // its hint
  kCombinationsTitle,  // the window's title
  kCombination,        // "Combination:"
  kAdd,                // the buttons
  kRename,
  kRemove,
  kSet,
  kPatterns,     // "Patterns:"
  kPatternsAll,  // the three choices
  kPatternsCode,
  kPatternsNone,
  kUse,  // the column heads
  kCase,
  kKind,
  kUnfavourable,
  kFavourable,
  kPermanent,  // the kinds
  kVariable,
  kFavourableDefault,  // the favourable box when empty (%1 the default)
  kAddTitle,           // the name questions
  kRenameTitle,
  kNameLabel,
  kNoCombination,   // the window without a combination
  kCombinationSet,  // after Set (%1 the name)
  kCombinationAdded,
  kCombinationRemoved,
};

std::string CaseWord(CaseText t, std::int16_t lang);

}  // namespace girdo
