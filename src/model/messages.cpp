// The message table in both languages. The texts are stored exactly as shown,
// including the ideographic spaces (U+3000) and the double blanks.
#include "model/messages.h"

#include <utility>
#include <vector>

#include "model/version.h"

#ifndef GIRDO_CONTACT
// The #ifndef lets a build supply its own address. The replacement must be a string literal,
// because ContactAddress returns it as a const char*.
#define GIRDO_CONTACT "girdo@example.org"
#endif

namespace girdo {
namespace {

// One message in both languages. Fill places rows by index, so their order and the gaps in the
// numbering don't matter; if two rows shared an index, the later one would win. A translation may
// put its placeholders in another order, as message 61 does: %2 comes before %1 in Japanese and
// after it in English. What counts is that each number means the same argument in both texts.
struct Entry {
  // Position in m_texts, used by Fill without a range check, so it must stay within 0 to
  // kMessageCount - 1.
  int index;
  // Chosen when the language code is 0.
  const char* ja;
  // Chosen for every non-zero language code.
  const char* en;
};

// Messages 0 and 1 are assembled in Fill.
const Entry kEntries[] = {
    {2, "　問題設定窓です．まずここで各種設定し，下の結果窓でダブルクリック！",
     "  Setup Window: Specify BC's and Double-Click in the Windows below!"},
    {3, "　解析不可能！　変位の境界条件が十分ではないのでは？",
     "  Cannot Solve!  Need to check Geometrical BC's!"},
    {4, "　結果を求めてからのクリックで応力分布の表示",
     "  Click to show stress distribution after analysis."},
    {5, "　ダブルクリックで設定ファイル入力：右クリックでクリア",
     "  Double-Click opens a setup file. Right-Click clears the setup."},
    {6, "　表示言語の切り替え", "  Language Change"},
    {7, "　Ｍ図の正負向きの切り替え", "  Change of positive direction in M-diagram."},
    {8, "　ダブルクリックで解析実行と結果表示",
     "  Double-Click executes FEM analysis and shows results."},
    {9, "　右クリックで設定条件の図示", "  Right-Click shows structure and BC's."},
    {10, "変位境界条件の設定", "Geometrical BC"},
    {11, "節点番号：", "Node No.:  "},
    {12, "たわみ固定", "Dspl Fix"},
    {13, "たわみ角固定", "Rotation Fix"},
    {14, "たわみとたわみ角固定", "Fixed End"},
    {15, "リセット", "Reset"},
    {16, "セット", "Set"},
    {17, "ヒンジの挿入", "Hinge Insertion"},
    {18, "バネ支持　kL^3/EI: ", "Els Sup, kL^3/EIo: "},
    {20, "要素曲げ剛性の設定", "Element Bending Rigidity"},
    {21, "始点の節点番号：", "Left Node No.: "},
    {22, "終点の節点番号：", "Right Node No.: "},
    {23, "曲げ剛性の比：", "EI/EIo:  "},
    {24, "基準の曲げ剛性 EI に対する", "Enter Ratio to Basic EIo"},
    {25, "入力後の Enter で設定終了", "Hit `Enter' to Set"},
    {30, "集中外力の設定", "Concentrated Forces"},
    {31, "節点番号：", "Node No.: "},
    {32, "S = 集中せん断力，L = 要素長", " S = Shear, L = Elmnt Length"},
    {33, "S L^2/EI の値：", "S L^2/EIo :  "},
    {34, "M = 集中モーメント外力", " M = Moment"},
    {35, "M L/EI の値：", "M L/EIo :  "},
    {36, "セット", "Set"},
    {40, "分布外力の設定", "Distributed Force"},
    {41, "始点の節点番号：", "Left Node No.: "},
    {42, "終点の節点番号：", "Right Node No: "},
    {43, "q L^3/EI の値：", "q L^3/EIo :  "},
    {44, "q = 分布外力，L = 要素長", " q = Distr F., L = Elmnt Length"},
    {45, "入力後の Enter で設定終了", "Hit `Enter' to Set"},
    {50, "設定のファイル入力", "File Input of Settings"},
    {51, " ダブルクリックで数値結果窓の表示", "  Double-Click opens a numerical results window."},
    {55, "応力状態の表示", "Stress States"},
    {56, "節点:", "Node: "},
    {57, "レンジ:", "Range: "},
    {58, "　設定ファイルを読めません（設定は変更なし）：",
     "  Cannot read the setup file (setup unchanged): "},
    {59, "　Girdo.gdo を保存できませんでした．", "  Girdo.gdo could not be saved."},
    {60, "　支持がないので解析できません．たわみかたわみ角を固定するか，バネで支えてください．",
     "  The beam needs a support: hold a deflection or a rotation, or add a spring."},
    {61, "　解析を続けられません：要素%2の%1が大きすぎます．",
     "  Cannot go on: the %1 of element %2 is too large for the results."},
    {62, "　解析を続けられません：節点%2の%1が大きすぎます．",
     "  Cannot go on: the %1 at node %2 is too large for the results."},
    {63, "　解析を続けられません：%1の値が大きすぎます．",
     "  Cannot go on: a value of the %1 is too large for the results."},
    {64, "　解析を続けられません：要素%1の曲げ剛性比が%2です．0より大きくしてください．",
     "  Cannot go on: element %1 has the rigidity EI/EIo = %2; it must be above 0."},
    {65, "　書き込めなかったファイル：%1．", "  Not written: %1."},
    {66, "　表示中の結果は変更前のモデルのものです．ダブルクリックで解析し直してください．",
     "  The results shown are of the model before its last change: double-click to analyse again."},
    {70, "%1：ファイルを開けません（%2）", "%1: cannot open the file (%2)"},
    {71, "%1：フォルダです．ファイルではありません", "%1: is a directory, not a file"},
    {72, "%1：通常のファイルではありません（デバイス，FIFO，ソケットなど）．読みません",
     "%1: not a regular file (a device, a FIFO, a socket); not read"},
    {73, "%1：大きすぎます（%2 バイト．上限は %3 バイト）",
     "%1: too large (%2 bytes; at most %3 bytes)"},
    {74, "%1：ファイルを読めません（%2）", "%1: cannot read the file (%2)"},
    {75, "%1，%2 行目：%3", "%1, line %2: %3"},
    {76, "%1があるべき所でファイルが終わっています", "the file ends where %1 was expected"},
    {77, "「%1」は数値ではありません（%2）", "\"%1\" is not a number (%2)"},
    {78, "数値が範囲外です（%1）", "number out of range (%1)"},
    {79, "整数が -32768 ～ 32767 の範囲外です（%1）",
     "integer out of the range -32768 to 32767 (%1)"},
    {80, "最後の項目（%2）の後に「%1」があります．その後には何も置けません",
     "\"%1\" after the last item (%2); nothing may follow it"},
    {81, "たわみの拘束コード", "a deflection constraint code"},
    {82, "たわみ角の拘束コード", "a rotation constraint code"},
    {83, "曲げ剛性の比", "a rigidity ratio"},
    {84, "分布外力", "a distributed load"},
    {85, "集中せん断力", "a concentrated shear force"},
    {86, "集中モーメント外力", "a concentrated moment"},
    {87, "ヒンジの有無", "a hinge flag"},
    {88, "バネ定数", "a spring constant"},
    {89, "窓の上端", "window top"},
    {90, "窓の左端", "window left"},
    {91, "表示言語", "language"},
    {92, "Ｍ図の正負向き", "moment sign"},
    {93, "設定ファイルを読めません：", "cannot read the setup file: "},
    {94, "　結果は信頼できません：荷重の%1だけつり合いがずれています%2．",
     "  The results are not reliable: they are out of balance by %1 of the loads%2."},
    {95, "要素%1の剛性は要素%3の%2倍です", "element %1 is %2 times as stiff as element %3"},
    {96, "節点%1のバネの剛性は要素%3の%2倍です",
     "the spring at node %1 is %2 times as stiff as element %3"},
    {97, "支持・バネ・剛性の組み合わせで方程式が特異に近くなっています",
     "the supports, springs and rigidities make the equations nearly singular"},
    {98, "　他の実行が%1に書き込み中です．終わるまで待っています…",
     "  Waiting for another run writing into %1…"},
    {99, "　解析しませんでした：他の実行が%1に書き込み中です．",
     "  Not analysed: another run is writing into %1."},
};

}  // namespace

// Points to a string literal, so it is never null, stays valid for the whole run and must not be
// freed.
const char* ContactAddress() { return GIRDO_CONTACT; }

// Calling this again switches the language: the texts are overwritten in place, so a reference
// obtained earlier from operator() then shows the new language. An index that is neither 0, 1 nor
// in kEntries keeps what it held before.
void MessageTable::Fill(std::int16_t lang) {
  const bool english = lang != 0;
  const std::string contact = ContactAddress();
  // The conditional yields a plain const char*; wrapping it in a std::string is what lets + append
  // the version.
  m_texts[0] = std::string(english ? "  No  guarantee!   Ver. "
                                   : "　バグがあるかもしれません．責任は持てません．作者．Ver. ") +
               kVersion;
  m_texts[1] = english ? "  Any  reports  to `" + contact + "',  please."
                       : "　何かありましたら，" + contact + " までご連絡ください．";
  for (const Entry& e : kEntries)
    m_texts[static_cast<std::size_t>(e.index)] = english ? e.en : e.ja;
}

// Returns a reference into the table, valid only as long as the table itself. An index outside 0
// to kMessageCount - 1 gives an empty text instead of an error.
const std::string& MessageTable::operator()(int i) const {
  // Static, because the returned reference must outlive the call.
  static const std::string kEmpty;
  if (i < 0 || i >= kMessageCount) return kEmpty;
  return m_texts[static_cast<std::size_t>(i)];
}

std::string MessageTable::Format(int i, std::initializer_list<std::string> args) const {
  const std::string& text = (*this)(i);
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // Only one digit is read, so "%10" means argument 1 followed by "0". A % at the end of the
    // text, or before anything but 1 to 9, is copied literally.
    if (c == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9') {
      // Placeholders count from 1 and arguments from 0: "%3" gives n = 2.
      const std::size_t n = static_cast<std::size_t>(text[k + 1] - '1');
      // A placeholder without an argument disappears from the result.
      if (n < args.size()) out += *(args.begin() + n);
      // Steps over the digit; the loop's own increment then moves past it to the next character.
      ++k;
    } else {
      // Copying byte by byte keeps multibyte Japanese characters intact.
      out += c;
    }
  }
  // The result is a separate string, so a later Fill does not alter it.
  return out;
}

// Picks the text for a fault and lets Format fill it in, in the language m_msg currently holds.
// The arguments are passed on unchanged, so the caller must give them in the order of that text's
// placeholder numbers.
std::string MessageReaderWords::Fault(ReadFault fault,
                                      std::initializer_list<std::string> args) const {
  // Keeps the message defined even if the fault matches no case below.
  int message = kMsgReadCannotOpen;
  // With no default label, compilers that check switches over enumerations can warn when a new
  // ReadFault has no case here.
  switch (fault) {
    case ReadFault::kCannotOpen:
      message = kMsgReadCannotOpen;
      break;
    case ReadFault::kDirectory:
      message = kMsgReadDirectory;
      break;
    case ReadFault::kNotRegular:
      message = kMsgReadNotRegular;
      break;
    case ReadFault::kTooLarge:
      message = kMsgReadTooLarge;
      break;
    case ReadFault::kCannotRead:
      message = kMsgReadCannotRead;
      break;
    case ReadFault::kAtLine:
      message = kMsgReadAtLine;
      break;
    case ReadFault::kEnds:
      message = kMsgReadEnds;
      break;
    case ReadFault::kNotNumber:
      message = kMsgReadNotNumber;
      break;
    case ReadFault::kOutOfRange:
      message = kMsgReadOutOfRange;
      break;
    case ReadFault::kIntRange:
      message = kMsgReadIntRange;
      break;
    case ReadFault::kTrailing:
      message = kMsgReadTrailing;
      break;
  }
  return m_msg.Format(message, args);
}

}  // namespace girdo
