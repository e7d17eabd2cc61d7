// The rules of every edit of the model (see edit_rules.h).
#include "editing/edit_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/general_format.h"
#include "platform/number_text.h"

namespace girdo {
namespace {

// Turns typed text and sketch clicks into checked changes of the beam model. ReadValueBox makes a
// model value or a refusal of a text, and the Set functions test node, run, supports and loads
// before they write, so a refused edit leaves the model as it was. They take a ModelSetup just
// before writing, and Done compares it with the result to tell whether anything changed. With
// units on, values are scaled on the way in and back on the way out, and ValueText looks for
// digits that read back to the same double. Sketch clicks become a tool with a node or run, which
// SelectPick stores in the model.
std::string_view Trimmed(std::string_view t) {
  std::size_t b = 0;
  std::size_t e = t.size();
  while (b < e && (t[b] == ' ' || t[b] == '\t')) ++b;
  while (e > b && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
  // For a text of blanks alone b has reached e and the result is empty. The view points into the
  // caller's text and must not outlive it.
  return t.substr(b, e - b);
}

// The node and other numbers and the typed text fill the marks of the message in RefusalText. The
// box and unit that some messages also need are set by the caller on the returned result.
EditResult Refused(Refusal why, int node = 0, int other = 0, std::string typed = {}) {
  EditResult r;
  r.refusal = why;
  r.node = node;
  r.other = other;
  r.typed = std::move(typed);
  return r;
}

// Call it after the write, with the setup taken before it. Whole setups are compared, so writing a
// value the model already had counts as no change.
EditResult Done(const ModelSetup& before, const BeamModel& m) {
  EditResult r;
  r.changed = !(TakeSetup(m) == before);
  return r;
}

// Replaces the first occurrence only, and returns a text without the mark as it is. RefusalText
// relies on this to run the same three replacements on each message.
std::string Replace(std::string text, std::string_view mark, const std::string& with) {
  const std::size_t at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), with);
  return text;
}

// One row per refusal, found by its enumerator and not by position, so the order of the rows is
// free.
struct RefusalWords {
  Refusal refusal;
  const char* japanese;
  const char* english;
};

// %1 the text typed or the node, %2 the other node of a run.
constexpr RefusalWords kWords[] = {
    {Refusal::kEmpty, "値がありません：数値を入力してください。", "No value: type a number."},
    {Refusal::kDecimalComma, "%1 は数値ではありません：小数点には「.」を使ってください。",
     "%1 is not a number: use a decimal point."},
    {Refusal::kNotANumber, "%1 は数値ではありません。", "%1 is not a number."},
    {Refusal::kOutOfRange, "%1 は大きすぎて扱えません（約 1.8E308 まで）。",
     "%1 is too large a number (the largest is about 1.8E308)."},
    {Refusal::kNotPositive, "%1 は使えません：曲げ剛性の比 EI/EIo は 0 より大きくしてください。",
     "%1 is not allowed: the rigidity ratio EI/EIo must be above 0."},
    {Refusal::kDeflectionHeld, "節点 %1 にはせん断力を加えられません：たわみを拘束しています。",
     "No shear force at node %1: its deflection is held."},
    {Refusal::kRotationHeld, "節点 %1 にはモーメントを加えられません：回転を拘束しています。",
     "No moment at node %1: its rotation is held."},
    {Refusal::kHinged, "節点 %1 にはモーメントを加えられません：ヒンジがあります。",
     "No moment at node %1: it has a hinge."},
    {Refusal::kFixedEndInside,
     "節点 %1 は固定端にできません：固定端は両端の節点 1 と 33 だけです。",
     "No fixed end at node %1: only the end nodes 1 and 33 can be fixed ends."},
    {Refusal::kHingeAtEnd, "節点 %1 にはヒンジを置けません：ヒンジははりの内部の節点に置きます。",
     "No hinge at node %1: a hinge joins two elements inside the beam."},
    {Refusal::kHingeAndRotation, "節点 %1：ヒンジと回転の拘束は同時に設定できません。",
     "Node %1: a hinge and a held rotation do not go together."},
    {Refusal::kSupportUnderShear, "節点 %1 のたわみは拘束できません：せん断力が加わっています。",
     "The deflection of node %1 cannot be held: a shear force acts there."},
    {Refusal::kSupportUnderMoment,
     "節点 %1 にはモーメントが加わっています：回転の拘束もヒンジも設定できません。",
     "Node %1 carries a moment: its rotation cannot be held, and it takes no hinge."},
    {Refusal::kRunBackwards, "始点 (%1) は終点 (%2) より左にしてください：範囲は変えていません。",
     "The start node (%1) must be left of the end node (%2): the run stays as it was."},
    {Refusal::kNoSuchNode, "節点 %1 はありません：節点は 1 から 33 までです。",
     "There is no node %1: the nodes are 1 to 33."},
    {Refusal::kNotOffered, "節点 %1 ではこの設定はできません。",
     "This choice is not offered at node %1."},
    {Refusal::kWrongUnit,
     "%1 は%3の単位ではありません：%2 で入力するか，数値だけを入力してください。",
     "%1 is not a unit of the %3: type the value in %2, or the number alone."},
    {Refusal::kUnitsOff,
     "%1：単位を使っていないので，無次元の値だけを入力してください（単位は 解析 → 単位... "
     "で設定します）。",
     "%1: the units are off, so the box takes the non-dimensional value alone (switch them on "
     "in Analysis → Units...)."},
};

// The name goes into the %3 of the wrong-unit message.
const char* BoxName(ValueBox box, int lang) {
  const bool ja = lang == 0;
  switch (box) {
    case ValueBox::kSpring:
      return ja ? "バネ定数" : "spring constant";
    case ValueBox::kRigidity:
      return ja ? "曲げ剛性" : "rigidity";
    case ValueBox::kDistributedLoad:
      return ja ? "分布外力" : "distributed load";
    case ValueBox::kShearForce:
      return ja ? "集中外力" : "concentrated force";
    case ValueBox::kMoment:
      return ja ? "モーメント" : "moment";
  }
  return "";
}

// The refusal of a support form's choice that the node does not offer.
Refusal WhyNotOffered(const BeamModel& m, int n, const SupportForm& now, bool hinge_asked) {
  const bool end = n == 1 || n == kNodes;
  if (!hinge_asked) {
    // The option alone tells the reason, because SupportChoicesAt withholds a fixed end only
    // inside the beam and a held deflection only under a shear force.
    switch (now.option) {
      case kFixedEnd:
        return Refusal::kFixedEndInside;
      case kDeflectionFixed:
        return Refusal::kSupportUnderShear;
      case kRotationFixed:
        // A held rotation can be withheld for two reasons. The moment is tested first; without
        // one, only the hinge is left.
        return m.Cload(n, 1) != 0 ? Refusal::kSupportUnderMoment : Refusal::kHingeAndRotation;
      default:
        return Refusal::kNotOffered;
    }
  }
  // These tests follow the conditions under which SupportChoicesAt withholds the hinge: an end
  // node, a moment, and otherwise a held rotation. A new condition there needs its own answer
  // here.
  if (end) return Refusal::kHingeAtEnd;
  if (m.Cload(n, 1) != 0) return Refusal::kSupportUnderMoment;
  return Refusal::kHingeAndRotation;
}

}  // namespace

std::string RefusalText(const EditResult& r, int lang) {
  for (const RefusalWords& w : kWords) {
    if (w.refusal != r.refusal) continue;
    std::string text = lang == 0 ? w.japanese : w.english;
    // These refusals quote what was typed in %1; the others put the node number there. A new
    // refusal about a text must be added to this list, or its message shows a node number instead.
    const bool about_text =
        r.refusal == Refusal::kDecimalComma || r.refusal == Refusal::kNotANumber ||
        r.refusal == Refusal::kOutOfRange || r.refusal == Refusal::kNotPositive ||
        r.refusal == Refusal::kWrongUnit || r.refusal == Refusal::kUnitsOff;
    text = Replace(text, "%1", about_text ? r.typed : std::to_string(r.node));
    text = Replace(text, "%3", BoxName(r.box, lang));
    // %2 is the expected unit in the wrong-unit message and the other node of a run elsewhere.
    return Replace(text, "%2", r.refusal == Refusal::kWrongUnit ? r.unit : std::to_string(r.other));
  }
  // A refusal without a row in kWords gives an empty text.
  return std::string();
}

// ---- value boxes ------------------------------------------------------------

ValueRead ReadValueBox(ValueBox box, std::string_view text) {
  // The tests run from a usable number to the reasons why there is none, so that the refusal names
  // the most specific cause. A value is present only on success.
  ValueRead read;
  const std::string_view t = Trimmed(text);
  const std::string typed(t);
  if (t.empty()) {
    read.result = Refused(Refusal::kEmpty);
    return read;
  }
  if (const std::optional<double> v = StrictToDouble(t)) {
    // Written as a negated comparison so that a NaN would be refused along with zero and negative
    // ratios.
    if (box == ValueBox::kRigidity && !(*v > 0)) {
      read.result = Refused(Refusal::kNotPositive, 0, 0, typed);
      return read;
    }
    read.value = *v;
    return read;
  }
  // The text has the form of a number but gave no double, as 1E999 does, so its size is the
  // problem and not its spelling.
  if (IsNumberSyntax(t)) {
    read.result = Refused(Refusal::kOutOfRange, 0, 0, typed);
    return read;
  }
  // A decimal comma, as some keyboards and locales write numbers: one comma
  // and no point, and a number once the comma is a point.
  std::string pointed = typed;
  // "2,5" becomes "2.5" and is refused as a decimal comma. "1,2,3" has two commas and "1,000.5"
  // already has a point, so both are plainly not numbers. The comma is never accepted as a point,
  // only explained.
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  const bool one_comma =
      std::count(typed.begin(), typed.end(), ',') == 1 && typed.find('.') == std::string::npos;
  read.result =
      Refused(one_comma && IsNumberSyntax(pointed) ? Refusal::kDecimalComma : Refusal::kNotANumber,
              0, 0, typed);
  return read;
}

std::string ValueText(double v) { return GeneralText(v); }

// ---- value boxes in the user's units --------------------------------------------

namespace {

// The power of the element length L in a kind of value's non-dimensional
// form (a model value is the value × L^n / EIo).
int PowerOfLength(Dimension d) {
  // The powers must agree with the symbols in ModelMeaning: S L² for a force, M L for a moment, q
  // L³ and k L³ for a distributed load and a spring. Rigidity falls to the default, as its ratio
  // EI/EIo has no length in it.
  switch (d) {
    case Dimension::kForce:
      return 2;
    case Dimension::kMoment:
      return 1;
    case Dimension::kDistributedLoad:
    case Dimension::kSpring:
      return 3;
    default:
      return 0;
  }
}

// L^n / EIo as factors, L = beam length / 32.
void Factors(const Units& u, Dimension d, std::vector<double>& lengths,
             std::vector<double>& others) {
  // With L = beam length / 32, the factor L^n / EIo is the beam length n times over, divided by
  // 32^n and EIo. For a moment n is 1, so lengths holds the beam length once and others holds 32
  // and EIo.
  const int n = PowerOfLength(d);
  lengths.assign(static_cast<std::size_t>(n), u.beam_length);
  // 32^n is 2^(5n), which ldexp gives without rounding. The factors stay apart in the lists so
  // that no product is rounded before ScaledExactly gets them.
  others = {std::ldexp(1.0, 5 * n), u.ei};
}

// Where the number at the start of a text ends: a sign, digits with a point,
// an exponent only when a digit follows its letter.
std::size_t NumberEnd(std::string_view t) {
  // The scan is loose: it also runs over "1.2.3" or a lone sign. The callers leave it to
  // StrictToDouble to judge the part found.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || t[i] == '.')) ++i;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    // j looks ahead and i follows only once a digit is found. So "3e2 kN" ends after "3e2", while
    // "3e" ends after the 3 and leaves the letter to the unit.
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && t[j] >= '0' && t[j] <= '9') {
      while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
      i = j;
    }
  }
  return i;
}

// One spelling of a unit: products with "*", powers with "^".
std::string Normalised(std::string_view unit) {
  // The first pass brings the signs for products and powers to "*" and "^"; the second deals with
  // blanks and bare exponents. Letter case and the order of factors are kept, so "KN" and "kN"
  // stay different.
  std::string plain;
  for (std::size_t i = 0; i < unit.size(); ++i) {
    const std::string_view rest = unit.substr(i);
    if (rest.rfind("\u00B7", 0) == 0) {  // ·
      // The sign takes two bytes in UTF-8: one is skipped here and the other by the loop. The
      // three-byte dot below needs two skips.
      plain += '*';
      ++i;
    } else if (rest.rfind("\u22C5", 0) == 0) {  // ⋅
      plain += '*';
      i += 2;
    } else if (rest.rfind("\u00B2", 0) == 0) {  // ²
      plain += "^2";
      ++i;
    } else if (rest.rfind("\u00B3", 0) == 0) {  // ³
      plain += "^3";
      ++i;
    } else {
      // A point counts as a product, so "kN.m" equals "kN·m".
      plain += unit[i] == '.' ? '*' : unit[i];
    }
  }
  std::string out;
  bool gap = false;
  for (char c : plain) {
    if (c == ' ' || c == '\t') {
      gap = true;
      continue;
    }
    const bool op = c == '*' || c == '/';
    // A blank between two factors stands for a product, so "kN m" becomes "kN*m". Next to "*" or
    // "/" it is dropped, so "kN / m" becomes "kN/m".
    if (gap && !op && !out.empty() && out.back() != '*' && out.back() != '/') out += '*';
    gap = false;
    // A digit straight after a letter is a power: "m2" becomes "m^2". The second digit of "m12"
    // follows a digit and gets no further "^", which gives "m^12".
    const bool digit = c >= '0' && c <= '9';
    if (digit && !out.empty() && out.back() != '^' && out.back() != '*' && out.back() != '/' &&
        !(out.back() >= '0' && out.back() <= '9')) {
      out += '^';
    }
    out += c;
  }
  return out;
}

// A number as the box shows it, from its digits and the power of ten of
// their last: plain digits with a point from 1e-4 to below 1e17, else with an
// exponent.
std::string DecimalText(std::uint64_t mantissa, int exponent, bool negative) {
  std::string digits = std::to_string(mantissa);
  // Trailing zeros move into the exponent, so 2500 with exponent -2 becomes 25 with exponent 0.
  // One digit is kept, which leaves zero as "0".
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  // For 125 with exponent -1 this is 3 - 1 = 2, and the text is "12.5".
  const int point = static_cast<int>(digits.size()) + exponent;  // digits before the point
  std::string t;
  if (mantissa == 0) {
    t = "0";
  } else if (point > 0 && point <= 17) {
    if (point >= static_cast<int>(digits.size())) {
      // The digits end before the point, so zeros fill the gap: 1 with exponent 5 has point 6 and
      // gives "100000".
      t = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
      t = digits.substr(0, static_cast<std::size_t>(point)) + "." +
          digits.substr(static_cast<std::size_t>(point));
    }
  } else if (point <= 0 && point > -4) {
    // For 5 with exponent -3 the point is -2, so two zeros follow "0." and the text is "0.005".
    t = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else {
    // One digit stands before the point, hence point - 1: 25 with exponent 17 has point 19 and
    // gives "2.5e18".
    t = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
        std::to_string(point - 1);
  }
  // Zero never gets a minus sign, even when negative is set.
  return negative && mantissa != 0 ? "-" + t : t;
}

}  // namespace

// Units that are set but not valid count as off, and the boxes then take and show bare model
// values. ModelValue and UnitsValue do not test this themselves, so ask here before calling them.
bool UnitsOn(const Units& u) { return u.set && u.Valid(); }

Dimension BoxDimension(ValueBox box) {
  switch (box) {
    case ValueBox::kSpring:
      return Dimension::kSpring;
    case ValueBox::kRigidity:
      return Dimension::kRigidity;
    case ValueBox::kDistributedLoad:
      return Dimension::kDistributedLoad;
    case ValueBox::kShearForce:
      return Dimension::kForce;
    case ValueBox::kMoment:
      return Dimension::kMoment;
  }
  return Dimension::kForce;
}

// Empty while the units are off, so a caller can show the result without asking UnitsOn first.
std::string BoxUnit(ValueBox box, const Units& u) {
  return UnitsOn(u) ? UnitName(u, BoxDimension(box)) : std::string();
}

// Shows the non-dimensional value with its symbol, whatever the units are; a moment of 2 reads "=
// 2 M L/EIo".
std::string ModelMeaning(ValueBox box, double model) {
  const char* symbol = "";
  switch (box) {
    case ValueBox::kSpring:
      symbol = "k L³/EIo";
      break;
    case ValueBox::kRigidity:
      symbol = "EI/EIo";
      break;
    case ValueBox::kDistributedLoad:
      symbol = "q L³/EIo";
      break;
    case ValueBox::kShearForce:
      symbol = "S L²/EIo";
      break;
    case ValueBox::kMoment:
      symbol = "M L/EIo";
      break;
  }
  return "= " + GeneralText(model) + " " + symbol;
}

// Both sides go through Normalised, so "kN/m2", "kN/m^2" and "kN/m²" are the same unit.
bool SameUnit(std::string_view a, std::string_view b) {
  return Normalised(Trimmed(a)) == Normalised(Trimmed(b));
}

// This overload takes the decimal number as typed, so its digits are not rounded to a double
// before they are scaled.
double ModelValue(const Units& u, Dimension d, const DecimalNumber& in_units) {
  std::vector<double> lengths, others;
  Factors(u, d, lengths, others);
  return ScaledExactly(in_units, lengths, others);
}

double ModelValue(const Units& u, Dimension d, double in_units) {
  std::vector<double> lengths, others;
  Factors(u, d, lengths, others);
  return ScaledExactly(in_units, lengths, others);
}

// The inverse of ModelValue: the two factor lists change places. With a beam length of 64 and an
// EIo of 8, L is 2; a force of 6 becomes 6 × 4 / 8 = 3 in the model, and 3 × 8 / 4 = 6 comes back.
double UnitsValue(const Units& u, Dimension d, double model) {
  std::vector<double> lengths, others;
  Factors(u, d, lengths, others);
  return ScaledExactly(model, others, lengths);
}

ValueRead ReadValueBox(ValueBox box, std::string_view text, const Units& u) {
  const std::string_view t = Trimmed(text);
  // The text is cut where its number ends; what follows is the unit, which may be empty. Blanks
  // between the two are trimmed off both parts.
  const std::size_t end = NumberEnd(t);
  const std::string_view number = Trimmed(t.substr(0, end));
  const std::string_view unit = Trimmed(t.substr(end));
  // A unit after a number: not a decimal comma, and something before it.
  const bool with_unit =
      !unit.empty() && unit[0] != ',' && !number.empty() && StrictToDouble(number).has_value();
  ValueRead read;
  if (!unit.empty() && unit[0] == ',') {
    // "2,5 kN": a number once its one comma is a point.
    std::string pointed(t);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    // A point takes as many bytes as a comma, so this position also cuts the original text. For
    // "2,5 kN" it is 3 and head is "2,5", with one comma and no point.
    const std::size_t pointed_end = NumberEnd(pointed);
    const std::string_view head = t.substr(0, pointed_end);
    if (std::count(head.begin(), head.end(), ',') == 1 && head.find('.') == std::string::npos &&
        StrictToDouble(std::string_view(pointed).substr(0, pointed_end))) {
      read.result = Refused(Refusal::kDecimalComma, 0, 0, std::string(t));
      return read;
    }
  }
  if (!UnitsOn(u)) {
    // A bare number or a text that is no number goes on to the plain reader, which finds the value
    // or the reason. Only a proper number followed by something gets the units-off message.
    if (with_unit) {
      read.result = Refused(Refusal::kUnitsOff, 0, 0, std::string(t));
      read.result.box = box;
      return read;
    }
    return ReadValueBox(box, text);
  }
  if (!with_unit) {
    // Any number, or why not; the sign rule of the box comes after the units.
    read = ReadValueBox(ValueBox::kShearForce, text);
    // Here read already carries the reason, such as an empty box or a text that is no number.
    if (!read.value) return read;
  } else if (!SameUnit(unit, BoxUnit(box, u))) {
    // Only the unit is quoted, not the number before it. The message also needs the box and the
    // unit it expects.
    read.result = Refused(Refusal::kWrongUnit, 0, 0, std::string(unit));
    read.result.box = box;
    read.result.unit = BoxUnit(box, u);
    return read;
  }
  // The number is taken again from its digits, for a bare number as well as for one with a unit.
  // If ExactDecimal gives nothing, the infinite value leads to the out-of-range refusal below.
  const std::optional<DecimalNumber> typed = ExactDecimal(number);
  const double v = typed ? ModelValue(u, BoxDimension(box), *typed) : HUGE_VAL;
  // After a bare number read still holds the value in the user's units. It has to go, or a refusal
  // below would return with an unscaled value.
  read.value.reset();
  // A number that fits a double can still leave its range once it is scaled.
  if (!std::isfinite(v)) {
    read.result = Refused(Refusal::kOutOfRange, 0, 0, std::string(t));
    return read;
  }
  // The rule is tested on the scaled ratio, since that is what the model stores; a positive entry
  // that scales down to 0 is refused too.
  if (box == ValueBox::kRigidity && !(v > 0)) {
    read.result = Refused(Refusal::kNotPositive, 0, 0, std::string(t));
    return read;
  }
  read.result = EditResult{};
  read.value = v;
  return read;
}

std::string ValueText(double v, ValueBox box, const Units& u) {
  if (!UnitsOn(u)) return ValueText(v);
  // The text has to read back to v itself and not merely to a value near it. Otherwise entering an
  // untouched box again would change the model.
  const double shown = UnitsValue(u, BoxDimension(box), v);
  // Uses the same reader as the box, so scaling and the box's own rules are part of the test.
  const auto reads_back = [&](const std::string& text) {
    const ValueRead r = ReadValueBox(box, text, u);
    return r.value && *r.value == v;
  };
  // Counting up from one digit, the first text that reads back is the shortest one.
  for (int digits = 1; digits <= 16; ++digits) {
    // The digits in plain notation ("100000" rather than "1e+05").
    const std::optional<DecimalNumber> d = ExactDecimal(FormatGeneral(shown, digits));
    if (!d) break;
    std::uint64_t m = 0;
    // At most 16 digits are gathered, which a 64-bit integer holds without overflow.
    for (char c : d->digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    const std::string text = DecimalText(m, d->exponent, d->negative);
    if (reads_back(text)) return text;
  }
  // Seventeen digits always hold one that reads back: the nearest to the
  // value shown, or a few units of the last digit away.
  const std::optional<DecimalNumber> d = ExactDecimal(FormatGeneral(shown, 17));
  if (d && d->digits.size() <= 17) {
    std::uint64_t m = 0;
    for (char c : d->digits) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    int exponent = d->exponent;
    // Fills the mantissa up to 17 digits so that a step of 1 below is one unit of the 17th digit.
    // 25 becomes 25 followed by 15 zeros, and the exponent falls by 15 to keep the value.
    while (m < 10000000000000000ull && m != 0) {
      m *= 10;
      --exponent;
    }
    for (int k = 0; k <= 40; ++k) {
      // The candidates move outward from m: m, m + 1, m - 1, m + 2 and so on, up to 40 units
      // either way. The nearest one that reads back wins.
      for (int sign : {1, -1}) {
        if (k == 0 && sign < 0) continue;
        const std::uint64_t c =
            sign > 0 ? m + static_cast<std::uint64_t>(k) : m - static_cast<std::uint64_t>(k);
        const std::string text = DecimalText(c, exponent, d->negative);
        if (reads_back(text)) return text;
      }
    }
  }
  // The last resort when no candidate read back: the 17 digits as they are.
  return FormatGeneral(shown, 17);
}

// ---- nodes and runs -----------------------------------------------------------

bool IsNode(int n) { return n >= 1 && n <= kNodes; }

int NodeFromText(std::string_view text) {
  // A text that is no 16-bit integer counts as 0 and so gives node 1. A number past the last node
  // gives the last node.
  const int k = StrictToInt16(text).value_or(std::int16_t{0});
  return std::clamp(k, 1, kNodes);
}

int NodeAtX(double x) {
  // Both limits are tested before the cast, which would be undefined for a NaN or a value too
  // large for int.
  if (!(x < 200.0 * kNodes + 200)) return kNodes;  // also NaN
  if (!(x >= 200.0)) return 1;
  // Node k owns the 200 units from 200k: x = 450 gives 250 / 200 = 1.25, floored to 1, hence node
  // 2.
  return std::clamp(static_cast<int>(IntFloor((x - 200) / 200)) + 1, 1, kNodes);
}

// The strict comparison makes a run span at least one element.
bool IsRun(NodeRange r) { return IsNode(r.from) && IsNode(r.to) && r.from < r.to; }

NodeRange RunFromNode(int k) {
  // The default run reaches halfway to the last node: from 1 it ends at (1 + 33) / 2 = 17. From 32
  // the division gives 32 again, so the end moves to 33. Node 33 itself starts no element and is
  // taken as 32.
  int from = std::clamp(k, 1, kElements);
  int to = (from + kNodes) / 2;
  if (to == from) ++to;
  return {from, to};
}

// The nodes may come in either order. Two equal nodes would make an empty run, so they give the
// default run from that node.
NodeRange RunBetween(int a, int b) {
  a = std::clamp(a, 1, kNodes);
  b = std::clamp(b, 1, kNodes);
  if (a == b) return RunFromNode(a);
  return {std::min(a, b), std::max(a, b)};
}

NodeRange RunExtendedTo(NodeRange r, int k) {
  k = std::clamp(k, 1, kNodes);
  // A node right of the start moves the end, inward as well: {5, 10} with 7 becomes {5, 7}. A node
  // at or left of the start moves the start, so 3 gives {3, 10}.
  if (k > r.from) {
    r.to = k;
  } else {
    r.from = std::min(k, r.to - 1);
  }
  return r;
}

RunNodeChoice RunWithNodeText(NodeRange r, int end, std::string_view text) {
  RunNodeChoice c{r, {}};
  // The text is clamped to a node first, so for a valid run only the order of the two nodes can be
  // refused. With {5, 10}, typing 12 as the start is refused and c still holds {5, 10}.
  const int a = NodeFromText(text);
  NodeRange next = r;
  (end == 0 ? next.from : next.to) = a;
  if (!IsRun(next)) {
    c.result = Refused(Refusal::kRunBackwards, next.from, next.to);
    return c;
  }
  c.run = next;
  return c;
}

// False when n is already one of the two ends, since a step there would leave the run unchanged or
// empty.
bool RunStepAllowed(NodeRange r, int n) { return IsNode(n) && n != r.from && n != r.to; }

// ---- the model sketch ---------------------------------------------------------

SketchPick ClassicSketchClick(int button, double x, double y, bool solved) {
  const int k = NodeAtX(x);
  // Stays as it is, without a tool, when neither the height nor the button matches a case below.
  SketchPick p;
  if (y < 450) {
    if (button == 1) p = PickAtNode(EditTool::kForces, k);
    if (button == 2) p = PickAtNode(EditTool::kDistributedLoad, k);
  } else if (y < 550) {
    if (button == 1) p = PickAtNode(EditTool::kSupport, k);
    // The last node begins no element, so a click there picks no rigidity run.
    if (button == 2 && k <= kElements) p = PickAtNode(EditTool::kRigidity, k);
  } else if (y > 560 && solved) {
    // Needs a solved model. Heights from 550 to 560 belong to no band and pick nothing.
    p.tool = EditTool::kStress;
    p.node = k;
  }
  return p;
}

namespace {

// These heights belong to the page sketch and differ from those in ClassicSketchClick. The bands
// leave no gap, so a press always yields a tool.
EditTool PageBand(double y) {
  if (y < 265) return EditTool::kForces;
  if (y < 390) return EditTool::kDistributedLoad;
  if (y < 775) return EditTool::kSupport;
  return EditTool::kRigidity;
}

}  // namespace

SketchPick PageSketchPick(double down_x, double down_y, double up_x, bool extend,
                          EditTool current_tool, NodeRange current) {
  SketchPick p;
  // The height of the press alone picks the tool, so a drag that drifts into another band keeps
  // it.
  p.tool = PageBand(down_y);
  const int a = NodeAtX(down_x);
  const int b = NodeAtX(up_x);
  // Forces and supports belong to one node: the one pressed, wherever the button is released.
  if (p.tool == EditTool::kForces || p.tool == EditTool::kSupport) {
    p.node = a;
    return p;
  }
  // A drag across nodes sets the run outright, even with extend. A click on one node extends the
  // current run only if that run is valid and belongs to the same tool; otherwise it starts the
  // default run.
  if (a != b) {
    p.run = RunBetween(a, b);
  } else if (extend && current_tool == p.tool && IsRun(current)) {
    p.run = RunExtendedTo(current, b);
  } else {
    p.run = RunFromNode(b);
  }
  return p;
}

SketchPick PickAtNode(EditTool tool, int k) {
  SketchPick p;
  p.tool = tool;
  p.node = std::clamp(k, 1, kNodes);
  // Node and run are both filled in, so the pick is usable for tools of either sort.
  p.run = RunFromNode(p.node);
  return p;
}

void SelectPick(BeamModel& m, const SketchPick& p) {
  // Run tools write only Brange and the other tools only Bnode, so the selection of the other sort
  // survives. A pick without a tool changes nothing.
  if (p.tool == EditTool::kDistributedLoad || p.tool == EditTool::kRigidity) {
    m.Brange(0) = static_cast<std::int16_t>(p.run.from);
    m.Brange(1) = static_cast<std::int16_t>(p.run.to);
  } else if (p.tool != EditTool::kNone) {
    m.Bnode = static_cast<std::int16_t>(p.node);
  }
}

// ---- supports -----------------------------------------------------------------

SupportChoices SupportChoicesAt(const BeamModel& m, int n, const SupportForm& form) {
  // The answer depends on the form as it stands in the window as well as on the model, because
  // hinge and held rotation exclude each other before anything is applied.
  SupportChoices c;
  if (!IsNode(n)) return c;
  c.option[kDeflectionFixed] = true;
  c.option[kRotationFixed] = true;
  c.option[kSpringSupport] = true;
  if (n == 1 || n == kNodes) {
    c.option[kFixedEnd] = true;
    c.hinge = false;
  } else {
    c.option[kFixedEnd] = false;
    // The hinge needs the rotation free in both the form and the model. Bcond keeps two entries
    // per node, 2n - 1 for the deflection and 2n for the rotation, so node 3 has 5 and 6.
    c.hinge = form.option != kRotationFixed && m.Bcond(2 * n) != 1;
    c.option[kRotationFixed] = !form.hinge;
  }
  // The loads come last because they overrule what the position of the node allows.
  if (m.Cload(n, 0) != 0) c.option[kDeflectionFixed] = false;
  if (m.Cload(n, 1) != 0) {
    c.option[kRotationFixed] = false;
    c.hinge = false;
  }
  return c;
}

SupportForm OfferedOnly(const BeamModel& m, int n, SupportForm form) {
  const SupportChoices c = SupportChoicesAt(m, n, form);
  // The range test keeps the index valid, as kNoSupport lies below 0. Only the option is
  // withdrawn; the hinge box stays as given.
  if (form.option >= 0 && form.option <= kSpringSupport &&
      !c.option[static_cast<std::size_t>(form.option)]) {
    form.option = kNoSupport;
  }
  return form;
}

SupportForm SupportFormAt(const BeamModel& m, int n, const Units& units) {
  SupportForm f;
  if (!IsNode(n)) return f;
  const bool deflection = m.Bcond(2 * n - 1) != 0;
  const bool rotation = m.Bcond(2 * n) != 0;
  // Both held must be tested first, or a fixed end would show as a held deflection. A spring
  // becomes the option only when neither is held.
  if (deflection && rotation) {
    f.option = kFixedEnd;
  } else if (deflection) {
    f.option = kDeflectionFixed;
  } else if (rotation) {
    f.option = kRotationFixed;
  } else if (m.Spring(n) != 0) {
    f.option = kSpringSupport;
  }
  f.hinge = m.Hinge(n) != 0;
  // Filled in for each kind of support, so that SetSupport can tell an edited spring text from an
  // untouched one.
  f.spring = ValueText(m.Spring(n), ValueBox::kSpring, units);
  // A support the node could not be given here (a fixed end inside the beam,
  // a support under a load: possible from a setup file) is shown unselected;
  // a held rotation beside a hinge stays in view.
  const SupportChoices c = SupportChoicesAt(m, n, f);
  if ((f.option == kFixedEnd && !c.option[kFixedEnd]) ||
      (f.option == kDeflectionFixed && m.Cload(n, 0) != 0) ||
      (f.option == kRotationFixed && m.Cload(n, 1) != 0)) {
    f.option = kNoSupport;
  }
  return f;
}

EditResult SetSupport(BeamModel& m, int n, const SupportForm& shown, const SupportForm& now,
                      const Units& units) {
  // shown is the form as it was loaded and now the form as edited. Only the differences between
  // them are checked and applied.
  if (!IsNode(n)) return Refused(Refusal::kNoSuchNode, n);
  if (now == shown) return {};  // nothing changed: the node keeps what it has
  if (now.option < kNoSupport || now.option > kSpringSupport) {
    return Refused(Refusal::kNotOffered, n);
  }
  const SupportChoices c = SupportChoicesAt(m, n, now);
  // An option that was not touched is not checked again, so a support the node already has does
  // not block another edit, such as a new spring constant.
  if (now.option != shown.option && now.option != kNoSupport &&
      !c.option[static_cast<std::size_t>(now.option)]) {
    return Refused(WhyNotOffered(m, n, now, false), n);
  }
  // Only switching the hinge on is checked; taking it off is possible at each node.
  if (now.hinge && !shown.hinge && !c.hinge) return Refused(WhyNotOffered(m, n, now, true), n);

  // Starts from what the node has, so fields the edit does not touch are written back unchanged.
  NodeSupport s = SupportAt(m, n);
  // The text is read here in any case, but a bad one is refused only in the branches below that
  // use it.
  const ValueRead typed = ReadValueBox(ValueBox::kSpring, now.spring, units);
  // 0 or a negative constant means no spring.
  const double spring = std::max(typed.value.value_or(0.0), 0.0);
  if (now.option != shown.option) {
    // Another kind of support replaces the node's support and spring.
    if (now.option == kSpringSupport && !typed.value) return typed.result;
    // A fixed end sets both flags, a held deflection or rotation one of them, and a spring support
    // neither.
    s.deflection = now.option == kDeflectionFixed || now.option == kFixedEnd ? 1 : 0;
    s.rotation = now.option == kRotationFixed || now.option == kFixedEnd ? 1 : 0;
    s.spring = now.option == kSpringSupport ? spring : 0;
  } else if (now.spring != shown.spring && (now.option == kSpringSupport || s.spring != 0)) {
    // The option is the same and the spring text was edited. It counts only for a spring support
    // or a node that already has a spring; otherwise it is ignored.
    if (!typed.value) return typed.result;
    s.spring = spring;
  }
  if (now.hinge != shown.hinge) s.hinge = now.hinge ? 1 : 0;
  // The last refusal lies above this line, so the model is written only once the whole form has
  // passed.
  const ModelSetup before = TakeSetup(m);
  SetNodeSupport(m, n, s);
  return Done(before, m);
}

EditResult ResetSupport(BeamModel& m, int n) {
  if (!IsNode(n)) return Refused(Refusal::kNoSuchNode, n);
  const ModelSetup before = TakeSetup(m);
  // A default NodeSupport replaces deflection, rotation, hinge and spring in one write.
  SetNodeSupport(m, n, NodeSupport{});
  return Done(before, m);
}

// ---- concentrated forces ----------------------------------------------------------

LoadBoxes LoadBoxesAt(const BeamModel& m, int n) {
  LoadBoxes b;
  if (!IsNode(n)) return {false, false};
  // A load can act only where the movement is free: the shear force needs a free deflection, the
  // moment a free rotation and no hinge.
  b.shear = m.Bcond(2 * n - 1) == 0;
  b.moment = m.Bcond(2 * n) == 0 && m.Hinge(n) == 0;
  return b;
}

ForceForm ForceFormAt(const BeamModel& m, int n, const Units& units) {
  ForceForm f;
  f.open = LoadBoxesAt(m, n);
  if (IsNode(n)) {
    f.shear = ValueText(m.Cload(n, 0), ValueBox::kShearForce, units);
    f.moment = ValueText(m.Cload(n, 1), ValueBox::kMoment, units);
  }
  return f;
}

EditResult SetForces(BeamModel& m, int n, const std::optional<std::string>& shear,
                     const std::optional<std::string>& moment, const Units& units) {
  if (!IsNode(n)) return Refused(Refusal::kNoSuchNode, n);
  const std::optional<std::string>* texts[2] = {&shear, &moment};
  const ValueBox boxes[2] = {ValueBox::kShearForce, ValueBox::kMoment};
  std::optional<double> v[2];
  // Both texts are read before either load is written, so a mistake in the moment box also keeps
  // the shear force from being set.
  for (int i = 0; i < 2; ++i) {
    if (!*texts[i]) continue;  // the box keeps its load
    ValueRead read = ReadValueBox(boxes[i], **texts[i], units);
    if (!read.value) return read.result;
    v[i] = read.value;
  }
  const LoadBoxes open = LoadBoxesAt(m, n);
  // A closed box refuses only a value that differs from the load already there, so handing back an
  // unchanged text does no harm.
  if (v[0] && !open.shear && *v[0] != m.Cload(n, 0)) return Refused(Refusal::kDeflectionHeld, n);
  if (v[1] && !open.moment && *v[1] != m.Cload(n, 1)) {
    // Names the held rotation first; without it the hinge is what closed the box.
    return Refused(m.Bcond(2 * n) != 0 ? Refusal::kRotationHeld : Refusal::kHinged, n);
  }
  const ModelSetup before = TakeSetup(m);
  // Index 0 is the shear force and 1 the moment, in the same order as texts, boxes and Cload.
  for (int i = 0; i < 2; ++i) {
    if (v[i]) SetConcentratedLoad(m, n, i, *v[i]);
  }
  return Done(before, m);
}

// ---- runs of elements ---------------------------------------------------------------

RunQuantity QuantityOf(EditTool tool) {
  // Each tool other than rigidity counts as distributed load, so call it only for the two tools
  // that work on runs.
  return tool == EditTool::kRigidity ? RunQuantity::kRigidity : RunQuantity::kDistributedLoad;
}

ValueBox BoxOf(RunQuantity q) {
  return q == RunQuantity::kRigidity ? ValueBox::kRigidity : ValueBox::kDistributedLoad;
}

double RunStartValue(const BeamModel& m, RunQuantity q, NodeRange r) {
  // An element has the number of its left node, so the run's first element is r.from. The clamp
  // takes the last node, which starts no element, back to the last element.
  const int e = std::clamp(r.from, 1, kElements);
  return q == RunQuantity::kRigidity ? m.Bstiff(e) : m.Dload(e);
}

EditResult SetRun(BeamModel& m, RunQuantity q, NodeRange r, std::string_view text,
                  const Units& units) {
  // Both nodes are checked before their order, and the text comes last. A wrong run is therefore
  // reported even if the value is wrong too.
  if (!IsNode(r.from)) return Refused(Refusal::kNoSuchNode, r.from);
  if (!IsNode(r.to)) return Refused(Refusal::kNoSuchNode, r.to);
  if (!IsRun(r)) return Refused(Refusal::kRunBackwards, r.from, r.to);
  const ValueRead read = ReadValueBox(BoxOf(q), text, units);
  if (!read.value) return read.result;
  const ModelSetup before = TakeSetup(m);
  SetRunValue(m, q, r.from, r.to, *read.value);
  return Done(before, m);
}

// ---- the whole model --------------------------------------------------------------------

EditResult ClearModel(BeamModel& m) {
  const ModelSetup before = TakeSetup(m);
  m.ResetModel();
  // Must follow the reset, or the maxima would still belong to the old model.
  ComputeScaleMaxima(m);
  return Done(before, m);
}

}  // namespace girdo
