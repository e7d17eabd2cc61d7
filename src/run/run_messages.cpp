// The texts of an analysis run's outcome (see run_messages.h).
#include "run/run_messages.h"

#include <cctype>

#include "platform/number_text.h"

namespace girdo {
namespace {

std::string Num(int v) { return std::to_string(v); }

// One moving part as a clause: the continuing form joins it to the next clause
// (Japanese only), the final form ends the sentence.
std::string PartClause(bool english, const MovingPart& p, bool final) {
  // A turning part is described by its pivot node, while the other motion needs no node beyond the
  // range.
  const bool turns = p.motion == MovingPart::Motion::kTurn;
  // English wording is the same for both forms, so `final` matters only for the Japanese endings
  // below; the caller puts in the commas and the "and".
  if (english) {
    return "nodes " + Num(p.from) + " to " + Num(p.to) +
           (turns ? " can turn about node " + Num(p.pivot) : " can move up and down");
  }
  const std::string who = "節点" + Num(p.from) + "～" + Num(p.to) + "が";
  if (turns)
    return who + "節点" + Num(p.pivot) + (final ? "のまわりに回転できます" : "のまわりに回転し");
  return who + (final ? "上下に動けます" : "上下に動き");
}

}  // namespace

// Each kind of mechanism yields one complete sentence with its own full stop. The two single-node
// kinds return from the switch, and kParts leaves it to be put together from clauses.
std::string MechanismSentence(std::int16_t lang, const Mechanism& m) {
  const bool english = lang != 0;
  switch (m.kind) {
    case Mechanism::Kind::kFreeRotation:
      return english ? "The rotation at node " + Num(m.node) + " is free."
                     : "節点" + Num(m.node) + "のたわみ角を止めるものがありません．";
    case Mechanism::Kind::kNodeMoves:
      return english ? "Node " + Num(m.node) + " can move up and down."
                     : "節点" + Num(m.node) + "が上下に動けます．";
    case Mechanism::Kind::kParts:
      break;
  }
  // A single part that reaches from node 1 to node kNodes is named as the whole beam. A single
  // part that covers less goes through the loop below as one clause.
  if (m.parts.size() == 1 && m.parts[0].from == 1 && m.parts[0].to == kNodes) {
    const MovingPart& p = m.parts[0];
    if (p.motion == MovingPart::Motion::kUpAndDown) {
      return english ? "The whole beam can move up and down." : "梁全体が上下に動けます．";
    }
    return english ? "The whole beam can turn about node " + Num(p.pivot) + "."
                   : "梁全体が節点" + Num(p.pivot) + "のまわりに回転できます．";
  }
  std::string text;
  for (std::size_t i = 0; i < m.parts.size(); ++i) {
    const bool last = i + 1 == m.parts.size();
    if (english) {
      // With three parts, the second is preceded by a comma and the third by "and", giving "a, b
      // and c". With two, only the "and" appears.
      if (i > 0) text += last ? " and " : ", ";
      text += PartClause(true, m.parts[i], last);
    } else {
      if (i > 0) text += "，";
      // Japanese clauses are always parted by a comma, and only the last takes the sentence-ending
      // verb form.
      text += PartClause(false, m.parts[i], last);
    }
  }
  if (english) {
    // Clauses begin in lower case so that they can follow one another; only the sentence's first
    // letter is raised. The cast to unsigned char is needed because toupper is undefined for
    // negative char values.
    if (!text.empty())
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
  }
  return text + "．";
}

std::string MechanismMessage(const MessageTable& msg, std::int16_t lang, const Mechanism& m) {
  return msg(kMsgAnalysisFailed) + (lang != 0 ? "  " : "　") + MechanismSentence(lang, m);
}

std::string QuantityName(std::int16_t lang, Quantity q) {
  const bool en = lang != 0;
  // The switch has no default, so a compiler that checks enum switches can point out a new
  // quantity without a name here.
  switch (q) {
    case Quantity::kRigidityRatio:
      return en ? "rigidity ratio EI/EIo" : "曲げ剛性比";
    case Quantity::kDistributedLoad:
      return en ? "distributed load" : "分布外力";
    case Quantity::kConcentratedShear:
      return en ? "concentrated shear force" : "集中せん断力";
    case Quantity::kConcentratedMoment:
      return en ? "concentrated moment" : "集中モーメント";
    case Quantity::kSpringConstant:
      return en ? "spring constant" : "バネ定数";
    case Quantity::kDeflection:
      return en ? "deflection" : "たわみ";
    case Quantity::kRotation:
      return en ? "rotation" : "たわみ角";
    case Quantity::kShearForce:
      return en ? "shear force" : "せん断力";
    case Quantity::kBendingMoment:
      return en ? "bending moment" : "曲げモーメント";
    case Quantity::kShearStress:
      return en ? "shear stress" : "せん断応力";
    case Quantity::kBendingStress:
      return en ? "bending stress" : "曲げ応力";
    case Quantity::kSupportSketch:
      return en ? "sketch of supports and loads" : "支持条件と荷重の図";
  }
  return "";
}

// Only the first occurrence of each mark is replaced, and a text without the mark stays as it is.
// Marks are found by name, so a translation may put %2 before %1.
std::string FillIn(std::string text, const std::string& first, const std::string& second) {
  for (const auto& [mark, with] :
       {std::pair<std::string, const std::string*>{"%1", &first}, {"%2", &second}}) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), *with);
  }
  return text;
}

std::string ValueFailureText(const MessageTable& msg, std::int16_t lang, const ValueFailure& v) {
  // A rigidity failure has its own message with the element and the ratio, so it is dealt with
  // before any quantity is named.
  if (v.kind == ValueFailure::Kind::kRigidity) {
    return FillIn(msg(kMsgRigidity), Num(v.element), GeneralText(v.rigidity));
  }
  const std::string what = QuantityName(lang, v.quantity);
  // Zero means that no element or node is given. The element is named first when both are set, and
  // the plain message serves when neither is.
  if (v.element != 0) return FillIn(msg(kMsgValueAtElement), what, Num(v.element));
  if (v.node != 0) return FillIn(msg(kMsgValueAtNode), what, Num(v.node));
  return FillIn(msg(kMsgValue), what);
}

std::string FilesNotWrittenText(const MessageTable& msg, const std::vector<FileFailure>& files) {
  // The writer's account reads "cannot create /dir/Girdo.dat: Permission
  // denied"; the system's reason is what follows the path. Files that failed
  // for the same reason share it.
  auto reason_of = [](const FileFailure& f) {
    // The last ": " is the one that counts, so a path which itself contains a colon and a blank
    // does not cut the reason short. Without one, the whole account serves as the reason.
    const std::size_t at = f.reason.rfind(": ");
    return at == std::string::npos ? f.reason : f.reason.substr(at + 2);
  };
  // A vector rather than a map keeps the groups in the order in which their reasons first came up.
  std::vector<std::pair<std::string, std::string>> groups;  // names, reason
  for (const FileFailure& f : files) {
    const std::string reason = reason_of(f);
    bool joined = false;
    for (auto& g : groups) {
      if (g.second == reason) {
        g.first += ", " + f.file;
        joined = true;
        break;
      }
    }
    if (!joined) groups.emplace_back(f.file, reason);
  }
  std::string list;
  for (const auto& g : groups) {
    // Files a and c denied and b out of space give "a, c (Permission denied); b (No space left on
    // device)".
    if (!list.empty()) list += "; ";
    list += g.first + " (" + g.second + ")";
  }
  return FillIn(msg(kMsgNotWritten), list);
}

}  // namespace girdo
