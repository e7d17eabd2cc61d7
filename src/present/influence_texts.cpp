// The influence line's words (see influence_texts.h).
#include "present/influence_texts.h"

#include <cmath>

#include "platform/general_format.h"

namespace girdo {

namespace {

// Builds the influence line's texts in Japanese or English and its node values as CSV. The texts
// that contain words choose their language through this test, so 0 gives Japanese and every other
// number, negative ones included, gives English. The peak and "everywhere" texts take their number
// from InfluenceValueText, and the title mostly builds on InfluenceQuantityText, so a change in
// either shows up on the drawing too. Nothing here keeps state, so the functions can be called in
// any order.
bool English(std::int16_t lang) { return lang != 0; }

std::string Place(double x) {
  // Places are whole nodes or come from a root: four decimals are plenty.
  const double rounded = std::round(x * 10000) / 10000;
  // Adding 0.0 turns a negative zero, left by rounding a root a hair below 0, into a plain zero
  // without a sign. Six significant digits leave room for two digits before the point and all four
  // decimals: 22.75964 is rounded to 22.7596 and printed in full.
  return FormatGeneral(rounded + 0.0, 6);
}

}  // namespace

std::string InfluenceCaption(std::int16_t lang) {
  return English(lang) ? "Influence line" : "影響線";
}

std::string InfluenceQuantityLabel(std::int16_t lang) {
  return English(lang) ? "Quantity" : "求める量";
}

std::string InfluenceNodeLabel(std::int16_t lang) { return English(lang) ? "Node" : "節点"; }

std::string InfluenceExportLabel(std::int16_t lang) {
  return English(lang) ? "Export" : "エクスポート";
}

// Takes no language: the column names are the same for both. Lines end in CR LF, the last one
// included, and adding 0.0 to a value keeps a negative zero out of the file.
std::string InfluenceCsv(const InfluenceLine& line) {
  std::string out = std::string("node,x/L,") + InfluenceQuantityUnit(line.quantity) + "\r\n";
  for (int j = 1; j <= kNodes; ++j) {
    // Nodes count from 1 and x/L from 0, so the row of node 17 starts "17,16,".
    out += std::to_string(j) + "," + std::to_string(j - 1) + "," +
           RoundTripText(line.at_node(j) + 0.0) + "\r\n";
  }
  return out;
}

std::string InfluenceHint(std::int16_t lang) {
  return English(lang) ? "A unit downward force S L²/EIo = 1 moves along the beam."
                       : "大きさ 1 の下向きの集中荷重 S L²/EIo が梁の上を動くときの値";
}

std::string InfluenceQuantityText(std::int16_t lang, InfluenceQuantity q) {
  const bool en = English(lang);
  // There is no default, so a compiler that checks enum switches can point out a quantity added
  // later without a text. The empty string after the switch is reached only by a value outside the
  // listed ones.
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return en ? "Deflection w/L" : "たわみ w/L";
    case InfluenceQuantity::kRotation:
      return en ? "Rotation θ" : "回転角 θ";
    case InfluenceQuantity::kShearLeft:
      return en ? "Shear force S L²/EIo, left of the node" : "せん断力 S L²/EIo（節点の左）";
    case InfluenceQuantity::kShearRight:
      return en ? "Shear force S L²/EIo, right of the node" : "せん断力 S L²/EIo（節点の右）";
    case InfluenceQuantity::kMoment:
      return en ? "Bending moment M L/EIo" : "曲げモーメント M L/EIo";
    case InfluenceQuantity::kReactionForce:
      return en ? "Reaction force S L²/EIo" : "支点反力 S L²/EIo";
    case InfluenceQuantity::kReactionMoment:
      return en ? "Reaction moment M L/EIo" : "支点反力モーメント M L/EIo";
  }
  return "";
}

std::string InfluenceOptionText(std::int16_t lang, InfluenceQuantity q) {
  const bool en = English(lang);
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return en ? "Deflection" : "たわみ";
    case InfluenceQuantity::kRotation:
      return en ? "Rotation" : "回転角";
    case InfluenceQuantity::kShearLeft:
      return en ? "Shear, left of node" : "せん断力（節点の左）";
    case InfluenceQuantity::kShearRight:
      return en ? "Shear, right of node" : "せん断力（節点の右）";
    case InfluenceQuantity::kMoment:
      return en ? "Bending moment" : "曲げモーメント";
    case InfluenceQuantity::kReactionForce:
      return en ? "Reaction force" : "支点反力";
    case InfluenceQuantity::kReactionMoment:
      return en ? "Reaction moment" : "反力モーメント";
  }
  return "";
}

std::string InfluenceTitle(std::int16_t lang, InfluenceQuantity q, int node) {
  const std::string n = std::to_string(node);
  const bool en = English(lang);
  switch (q) {
    // The shear forces need sentences of their own: their quantity text already ends in "left of
    // the node", and adding " at node 17" to that would name the node twice.
    case InfluenceQuantity::kShearLeft:
      return en ? "Shear force S L²/EIo just left of node " + n
                : "節点 " + n + " のすぐ左のせん断力 S L²/EIo";
    case InfluenceQuantity::kShearRight:
      return en ? "Shear force S L²/EIo just right of node " + n
                : "節点 " + n + " のすぐ右のせん断力 S L²/EIo";
    default:
      break;
  }
  if (en) return InfluenceQuantityText(lang, q) + " at node " + n;
  return "節点 " + n + " の" + InfluenceQuantityText(lang, q);
}

std::string InfluenceValueText(double v, double scale) {
  // The same cut-off as in InfluenceY, so a value drawn on the axis as zero is also labelled 0.
  // With a scale of 8, a leftover of 3e-12 lies under 8e-12 and becomes 0.
  if (std::fabs(v) <= 1e-12 * scale) v = 0;
  return FormatGeneral(v + 0.0, 4);
}

// `largest` only picks the word; the caller must pass the peak that goes with it, line.max with
// true and line.min with false.
std::string InfluencePeakText(std::int16_t lang, bool largest, const InfluencePeak& p,
                              double scale) {
  const std::string v = InfluenceValueText(p.value, scale);
  if (English(lang)) return std::string(largest ? "max " : "min ") + v + " at x/L = " + Place(p.x);
  return std::string(largest ? "最大 " : "最小 ") + v + "（x/L = " + Place(p.x) + "）";
}

std::string InfluenceEverywhereText(std::int16_t lang, double v, double scale) {
  const std::string t = InfluenceValueText(v, scale);
  return English(lang) ? t + " everywhere" : "どこでも " + t;
}

// An empty result tells the caller to take its message from elsewhere. The quantity is read only
// for kNotSupported.
std::string InfluenceRequestFailureText(std::int16_t lang, const InfluenceFailure& f) {
  using Kind = InfluenceFailure::Kind;
  const bool en = English(lang);
  const std::string n = std::to_string(f.node);
  switch (f.kind) {
    case Kind::kNodeOutOfRange:
      // The limits 1 and 33 are written into the sentences here and below, not taken from kNodes.
      return en ? "There is no node " + n + ": the nodes are 1 to 33."
                : "節点 " + n + " はありません（節点は 1 から 33 です）。";
    case Kind::kNoElementLeft:
      return en ? "Node 1 has no element on its left: choose the shear force right of it."
                : "節点 1 の左に要素はありません。節点の右のせん断力を選んでください。";
    case Kind::kNoElementRight:
      return en ? "Node 33 has no element on its right: choose the shear force left of it."
                : "節点 33 の右に要素はありません。節点の左のせん断力を選んでください。";
    case Kind::kNotSupported:
      // A reaction moment needs a held rotation, a reaction force a held deflection or a spring,
      // so the advice differs.
      if (f.quantity == InfluenceQuantity::kReactionMoment) {
        return en ? "Node " + n + " has no support that takes a moment: hold its rotation."
                  : "節点 " + n +
                        " にはモーメントを受ける支点がありません。回転を固定してください。";
      }
      return en ? "Node " + n +
                      " has no support that takes a force: hold its deflection or add a spring."
                : "節点 " + n +
                      " には力を受ける支点がありません。たわみを固定するか、ばねを付けてください。";
    case Kind::kNoSupport:
    case Kind::kMechanism:
    case Kind::kUnsolvable:
    case Kind::kValue:
      break;
  }
  return "";
}

}  // namespace girdo
