// The words of the windows that edit load cases (see case_texts.h).
#include "editing/case_texts.h"

namespace girdo {
namespace {

// Holds each text as a Japanese and English pair and hands out one of the two by language number.
// CaseWord is the way in: it fetches the pair from Texts and copies the chosen literal into a
// string that the caller owns. A %1 comes back unfilled, so the caller has to put the name or
// value in; both halves of a pair must therefore carry the same marks.
struct Pair {
  const char* ja;
  const char* en;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out
// one added without words.
Pair Texts(CaseText t) {
  switch (t) {
    case CaseText::kSettlement:
      return {"支点沈下 w/L：", "Settlement w/L:"};
    case CaseText::kSettlementTip:
      return {"この荷重ケースで，たわみを拘束した節点に与える沈下（下向きが正，0 で なし）",
              "The deflection this load case prescribes at the held node (downward positive, "
              "0 for none)"};
    case CaseText::kCombinationsTitle:
      return {"荷重の組合せ", "Load Combinations"};
    case CaseText::kCombination:
      return {"組合せ：", "Combination:"};
    case CaseText::kAdd:
      return {"追加...", "Add..."};
    case CaseText::kRename:
      return {"名前...", "Rename..."};
    case CaseText::kRemove:
      return {"削除", "Remove"};
    case CaseText::kSet:
      return {"セット", "Set"};
    case CaseText::kPatterns:
      return {"載荷パターン：", "Patterns:"};
    case CaseText::kPatternsAll:
      // The words all, code and none before the colon stay the same in both languages.
      return {"all：変動荷重の載荷径間のすべての選び方", "all: every choice of loaded spans"};
    case CaseText::kPatternsCode:
      return {"code：全径間，奇数径間，偶数径間，隣り合う2径間",
              "code: all spans, odd, even, each adjacent pair"};
    case CaseText::kPatternsNone:
      return {"none：各ケースを全体で", "none: each case whole"};
    case CaseText::kUse:
      return {"使用", "Use"};
    case CaseText::kCase:
      return {"荷重ケース", "Load case"};
    case CaseText::kKind:
      return {"種別", "Kind"};
    case CaseText::kUnfavourable:
      return {"不利側の係数", "Unfavourable"};
    case CaseText::kFavourable:
      return {"有利側の係数", "Favourable"};
    case CaseText::kPermanent:
      return {"永続", "permanent"};
    case CaseText::kVariable:
      return {"変動", "variable"};
    case CaseText::kFavourableDefault:
      return {"既定 %1", "default %1"};
    case CaseText::kAddTitle:
      return {"組合せの追加", "Add Combination"};
    case CaseText::kRenameTitle:
      return {"組合せの名前の変更", "Rename Combination"};
    case CaseText::kNameLabel:
      return {"組合せの名前：", "Name of the combination:"};
    case CaseText::kNoCombination:
      // Both halves quote the label of kAdd, so a change of that label has to be repeated here.
      return {"組合せはまだありません：「追加...」で全ケース（係数 1）の組合せを作ります．",
              "No combination yet: Add... makes one of every case with the factor 1."};
    case CaseText::kCombinationSet:
      return {"組合せ %1 をセットしました．", "Combination %1 set."};
    case CaseText::kCombinationAdded:
      return {"組合せ %1 を追加しました．", "Combination %1 added."};
    case CaseText::kCombinationRemoved:
      return {"組合せ %1 を削除しました．", "Combination %1 removed."};
  }
  // Reached only by a value that is no enumerator; the empty pair gives CaseWord valid pointers to
  // copy from.
  return {"", ""};
}

}  // namespace

std::string CaseWord(CaseText t, std::int16_t lang) {
  const Pair p = Texts(t);
  return lang == 0 ? p.ja : p.en;
}

}  // namespace girdo
