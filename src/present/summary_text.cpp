// Summary texts (see summary_text.h).
#include "present/summary_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/general_format.h"
#include "platform/message_line.h"
#include "platform/number_text.h"

namespace girdo {
namespace {

// Turns finished results into English or Japanese text, for tables, one-line read-outs, warnings
// and tab-separated data; it solves nothing itself. A language number of 0 gives Japanese, any
// other gives English. In the tables a number is first weighed against the largest of its kind, so
// that rounding residue does not show, then converted when units are set and valid, and then
// handed as a finished cell to Table, which lines the columns up by display width. Nothing is kept
// between calls: what a function needs comes in as arguments and the text goes back as a string.
// The single-run texts come first, those for load combinations after them, and both halves use the
// same helpers.
bool English(std::int16_t lang) { return lang != 0; }

// Hands back one of the two pointers without copying. As the result is a plain C string, two of
// them, or one and a literal, cannot be joined with +; one operand has to be a std::string, which
// is why some calls below are wrapped in std::string(...).
const char* T(std::int16_t lang, const char* en, const char* ja) { return English(lang) ? en : ja; }

// A table whose columns are right-aligned (the first one left-aligned when it
// holds names), two blanks between columns, indented by two.
class Table {
 public:
  // Pass false when the first column holds numbers, such as node numbers, so that it is
  // right-aligned like the others.
  explicit Table(bool names_first = true) : m_names_first(names_first) {}
  void Row(std::vector<std::string> cells) { m_rows.push_back(std::move(cells)); }
  // Works in two passes, because the padding of the first row can depend on the last one: the
  // widths are measured over all the rows, then the lines are written. Cells are matched by
  // position, so a heading and its rows must add their cells in the same order.
  std::string Text() const {
    std::vector<int> widths;
    for (const auto& row : m_rows) {
      // Rows may differ in length. The widths grow to the longest row, and a shorter one just ends
      // early.
      if (widths.size() < row.size()) widths.resize(row.size(), 0);
      for (std::size_t i = 0; i < row.size(); ++i) {
        // Measured in display columns, not bytes: "変位 w/L" takes 10 bytes but 8 columns, and
        // padding by bytes would shift the Japanese tables.
        widths[i] = std::max(widths[i], TextColumns(row[i]));
      }
    }
    std::string out;
    for (const auto& row : m_rows) {
      std::string line = "  ";
      for (std::size_t i = 0; i < row.size(); ++i) {
        // The difference cannot be negative, since widths[i] is the maximum over this same cell
        // among others; otherwise the cast to an unsigned size would wrap to a huge count.
        const std::string pad(static_cast<std::size_t>(widths[i] - TextColumns(row[i])), ' ');
        if (i > 0) line += "  ";
        // The condition is the whole of `i == 0 && m_names_first`: names get their blanks behind
        // them, everything else in front.
        line += i == 0 && m_names_first ? row[i] + pad : pad + row[i];
      }
      while (!line.empty() && line.back() == ' ') line.pop_back();
      // Trailing blanks have been cut by now, those of the indent too, so a row of empty cells
      // comes out as a bare line end.
      out += line + "\n";
    }
    return out;
  }

 private:
  bool m_names_first;
  std::vector<std::vector<std::string>> m_rows;
};

// Values below a billionth of the largest of their kind are rounding left over
// from an exact zero.
std::string Num(double v, double scale) { return ReadableNumber(v, 1e-9 * scale); }

// The scale goes through the same conversion as the value, so that the limit is in the unit being
// printed. The absolute value keeps the limit from being negative whatever the sign of the scale.
std::string Dim(const Units& u, Dimension d, double v, double scale) {
  return ReadableNumber(Dimensional(u, d, v), 1e-9 * std::fabs(Dimensional(u, d, scale)));
}

std::string Bracketed(const Units& u, Dimension d) { return "[" + UnitName(u, d) + "]"; }

// Two significant digits, the exponent without padding: "22", "3.4e-6".
std::string TwoDigits(double v) {
  // Text without an exponent is returned as it is. For "3.4e-06" the part after the e is "-06";
  // the sign is taken off, "06" is stripped to "6", and the pieces join to "3.4e-6".
  const std::string t = FormatGeneral(v, 2);
  const std::size_t e = t.find('e');
  if (e == std::string::npos) return t;
  std::string exponent = t.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    // Only a minus is kept, so an exponent written "+07" ends as "7". The stripping of zeros stops
    // at the last digit, which leaves "0" rather than nothing for an exponent of "00".
    if (exponent[0] == '-') sign = "-";
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return t.substr(0, e) + "e" + sign + exponent;
}

}  // namespace

// Takes a fraction, not a percentage: 0.22 gives "22 %".
std::string PercentText(double fraction) { return TwoDigits(100 * fraction) + " %"; }

// Both known causes fill their message with the same three values in the same order: the subject,
// the ratio in two digits, and what it is compared with. The message texts have to keep to that
// order.
std::string LikelyCauseText(const MessageTable& msg, const LikelyCause& cause) {
  const auto num = [](int v) { return std::to_string(v); };
  switch (cause.kind) {
    case LikelyCause::Kind::kRigidity:
      return msg.Format(kMsgCauseRigidity,
                        {num(cause.subject), TwoDigits(cause.ratio), num(cause.other)});
    case LikelyCause::Kind::kSpring:
      return msg.Format(kMsgCauseSpring,
                        {num(cause.subject), TwoDigits(cause.ratio), num(cause.other)});
    // Leaves the switch for the common return below. As there is no default label, a compiler that
    // checks switches over enums can point out a kind added later.
    case LikelyCause::Kind::kNone:
      break;
  }
  return msg(kMsgCauseUnknown);
}

// The sentence comes from `msg` but the brackets follow `lang`, so the table must have been filled
// for the same language. The English bracket brings its own leading blank; the full-width Japanese
// one needs none.
std::string NotReliableText(const MessageTable& msg, std::int16_t lang, const EquationCheck& check,
                            const LikelyCause& cause) {
  const std::string why = English(lang) ? " (" + LikelyCauseText(msg, cause) + ")"
                                        : "（" + LikelyCauseText(msg, cause) + "）";
  return msg.Format(kMsgNotReliable, {PercentText(check.Figure()), why});
}

// Names the group of quantities that fails, then how it fails. Dimensions that share a group share
// the words: a fault in a spring is reported as "loads and springs (EIo/L³)", just like one in a
// distributed load.
std::string UnitsOutOfRangeReason(const UnitsOutOfRange& fault, std::int16_t lang) {
  std::string what;
  switch (fault.dimension) {
    case Dimension::kLength:
    case Dimension::kRotation:
      what = T(lang, "lengths (L)", "長さ（L）");
      break;
    case Dimension::kForce:
      what = T(lang, "forces (EIo/L²)", "力（EIo/L²）");
      break;
    case Dimension::kMoment:
      what = T(lang, "moments (EIo/L)", "モーメント（EIo/L）");
      break;
    case Dimension::kDistributedLoad:
    case Dimension::kSpring:
      what = T(lang, "loads and springs (EIo/L³)", "分布荷重とバネ（EIo/L³）");
      break;
    case Dimension::kRigidity:
      what = T(lang, "rigidities (EIo)", "曲げ剛性（EIo）");
      break;
  }
  // Units can fail at either end of the number range: a converted value grows too large, or
  // becomes so small that it turns into 0.
  if (English(lang)) return what + (fault.overflows ? " would overflow" : " would be 0");
  return what + (fault.overflows ? "が大きすぎます" : "が0になります");
}

// Puts the reason between an opening and a full stop. The reason is a std::string, which is what
// lets the C strings on both sides be joined to it.
std::string UnitsOutOfRangeText(const UnitsOutOfRange& fault, std::int16_t lang) {
  return T(lang, "These units are out of range: ", "この単位は範囲外です：") +
         UnitsOutOfRangeReason(fault, lang) + T(lang, ".", "。");
}

// Decodes the UTF-8 by hand and adds two columns for a wide character, one for any other.
// Combining marks are not treated apart and count one column as well.
int TextColumns(const std::string& s) {
  int columns = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    std::size_t n = 1;
    // The tests must run from the highest lead byte down, because 0xF0 and above would also pass
    // the lower ones. The lead byte gives the length of the sequence and its first bits. A byte
    // below 0xC0 stands alone, which covers ASCII and also a stray continuation byte, counted as
    // one column.
    if (c >= 0xF0) {
      n = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      n = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      n = 2;
      cp = c & 0x1F;
    }
    // Each following byte adds six bits. For 節 (E7 AF 80) the value goes from 0x7 to 0x1EF to
    // 0x7BC0, which lies in the wide range 0x2E80 to 0xA4CF. The size test stops at the end of a
    // text cut off inside a character.
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // With a cut-off last character this can step past the end, which the loop condition takes as
    // finished.
    i += n;
    // East Asian wide and full-width forms.
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6);
    // Signs such as ², τ and × take two bytes but lie outside the wide ranges, so they count one
    // column.
    columns += wide ? 2 : 1;
  }
  return columns;
}

// Writes the reactions, the peaks, the equilibrium and, when they apply, the warning and the note
// on refinement, in that order. The columns in units appear only when the units are both set and
// valid; `dim` holds that decision for the whole text.
std::string SummaryTable(const ResultSummary& s, std::int16_t lang, const Units& units) {
  const bool dim = units.set && units.Valid();
  std::string out;

  // The force scale starts from the total load, so that reactions which are all rounding residue
  // are still measured against something real: with loads of 10 the limit is 1e-8. The moments
  // have no such starting value and are compared only with each other.
  double force_scale = std::fabs(s.equilibrium.loads), moment_scale = 0;
  for (const SupportReaction& r : s.reactions) {
    force_scale = std::max(force_scale, std::fabs(r.force));
    moment_scale = std::max(moment_scale, std::fabs(r.moment));
  }
  out += T(lang, "Support reactions (force upward, moment clockwise positive)\n",
           "支点反力（力は上向き，モーメントは時計回りが正）\n");
  Table reactions(false);
  std::vector<std::string> head = {T(lang, "Node", "節点"),
                                   T(lang, "Force S L²/EIo", "反力 SL²/EI"),
                                   T(lang, "Moment M L/EIo", "反モーメント ML/EI")};
  // The heading and the rows below must add the same two cells under the same condition, or the
  // columns no longer match their heads.
  if (dim) {
    head.push_back(T(lang, "Force ", "反力 ") + Bracketed(units, Dimension::kForce));
    head.push_back(T(lang, "Moment ", "反モーメント ") + Bracketed(units, Dimension::kMoment));
  }
  reactions.Row(head);
  for (const SupportReaction& r : s.reactions) {
    std::vector<std::string> row = {std::to_string(r.node), Num(r.force, force_scale),
                                    Num(r.moment, moment_scale)};
    if (dim) {
      row.push_back(Dim(units, Dimension::kForce, r.force, force_scale));
      row.push_back(Dim(units, Dimension::kMoment, r.moment, moment_scale));
    }
    reactions.Row(row);
  }
  out += reactions.Text();

  out += "\n";
  out += T(lang, "Peak values (x in element lengths from node 1, 0 to 32)\n",
           "最大値と最小値（x は節点1からの距離，要素長さ単位で0〜32）\n");
  Table peaks;
  head = {"", T(lang, "largest", "最大"), "x", T(lang, "smallest", "最小"), "x"};
  peaks.Row(head);
  // The values in the units in a table of their own below, so that the
  // Summary stays narrow enough for its pane.
  Table in_units;
  // Without units this table gets no rows and is not added to the text.
  if (dim) {
    const std::string at = "x " + Bracketed(units, Dimension::kLength);
    in_units.Row({"", T(lang, "largest", "最大"), at, T(lang, "smallest", "最小"), at});
  }
  // Holds a reference to the peaks inside the summary, so a Line is valid only while the summary
  // exists.
  struct Line {
    const char* en;
    const char* ja;
    const char* en_units;
    const char* ja_units;
    const Peaks& p;
    Dimension d;
  };
  const Line lines[] = {
      {"Deflection w/L", "変位 w/L", "Deflection w ", "変位 w ", s.deflection, Dimension::kLength},
      {"Shear force S L²/EIo", "せん断力 SL²/EI", "Shear force S ", "せん断力 S ", s.shear,
       Dimension::kForce},
      {"Bending moment M L/EIo", "曲げモーメント ML/EI", "Bending moment M ", "曲げモーメント M ",
       s.moment, Dimension::kMoment}};
  for (const Line& l : lines) {
    // Each quantity has its own scale, the larger of its two extremes. With a maximum of 0.02 and
    // a minimum of -1e-15 the limit is 2e-11, and the minimum counts as zero.
    const double scale = std::max(std::fabs(l.p.max.value), std::fabs(l.p.min.value));
    peaks.Row({T(lang, l.en, l.ja), Num(l.p.max.value, scale), ReadableNumber(l.p.max.x, 1e-9),
               Num(l.p.min.value, scale), ReadableNumber(l.p.min.x, 1e-9)});
    if (dim) {
      // Positions are converted with 32 as their scale, the greatest x in element lengths, so a
      // peak at the very start is not measured against itself.
      in_units.Row(
          {T(lang, l.en_units, l.ja_units) + Bracketed(units, l.d),
           Dim(units, l.d, l.p.max.value, scale), Dim(units, Dimension::kLength, l.p.max.x, 32),
           Dim(units, l.d, l.p.min.value, scale), Dim(units, Dimension::kLength, l.p.min.x, 32)});
    }
  }
  out += peaks.Text();
  if (dim) out += in_units.Text();

  out += "\n";
  out += T(lang, "Equilibrium of forces\n", "力のつり合い\n");
  Table eq;
  const Equilibrium& e = s.equilibrium;
  const std::string unit = dim ? " " + UnitName(units, Dimension::kForce) : "";
  // `exact` leaves out the limit taken from the forces. The difference needs this because it is
  // itself a small remainder: beside a load of 10, a difference of 1e-10 lies under the limit of
  // 1e-8 and would count as zero.
  auto eq_row = [&](const char* en, const char* ja, double v, bool exact) {
    std::vector<std::string> row = {T(lang, en, ja),
                                    exact ? ReadableNumber(v) : Num(v, force_scale)};
    if (dim) {
      row.push_back((exact ? ReadableNumber(Dimensional(units, Dimension::kForce, v))
                           : Dim(units, Dimension::kForce, v, force_scale)) +
                    unit);
    }
    eq.Row(row);
  };
  eq_row("Sum of loads (downward)", "荷重の合計（下向き）", e.loads, false);
  eq_row("Sum of reactions (upward)", "反力の合計（上向き）", e.reactions, false);
  eq_row("Difference", "差", e.difference, true);
  out += eq.Text();
  // The message table is made and filled here in the language of the summary, so the sentence and
  // its brackets agree. The warning is worded for the message line, with blanks in front, which
  // Trimmed takes off.
  if (!s.check.Reliable()) {
    MessageTable msg;
    msg.Fill(lang);
    out += "\n" + Trimmed(NotReliableText(msg, lang, s.check, s.cause)) + "\n";
  }
  // With a reliable result this is a paragraph of its own and gives the figure. Otherwise the
  // warning just above has already given it, so the note follows directly without a blank line and
  // without the number. The ending further down completes both wordings.
  if (s.refined) {
    if (s.check.Reliable()) {
      out += "\n";
      out += T(lang, "These values come from the refined solution (out of balance by ",
               "これらの値は反復改良した解のものです（つり合いのずれは荷重の");
      out += PercentText(s.check.Figure()) + T(lang, " of the loads)", "）");
    } else {
      out += T(lang, "These values come from the refined solution",
               "これらの値は反復改良した解のものです");
    }
    out += T(lang, "; the results file and the diagrams are not refined.\n",
             "．結果ファイルと図は改良していません．\n");
  }
  return out;
}

// Joins the place and the value of one diagram. The place is x, with its length in units if there
// are any, followed by a node or an element.
std::string ReadOutText(const DiagramValues& v, int area, std::int16_t lang, const Units& units) {
  const bool dim = units.set && units.Valid();
  std::string place = "x = " + ReadableNumber(v.x, 1e-9);
  if (dim) place += " (" + DimensionalText(units, Dimension::kLength, v.x) + ")";
  // A node number of 0 means that the point lies between nodes, and the element is named instead.
  if (v.node != 0) {
    place +=
        English(lang) ? ", node " + std::to_string(v.node) : "，節点 " + std::to_string(v.node);
  } else {
    place += English(lang) ? ", element " + std::to_string(v.element)
                           : "，要素 " + std::to_string(v.element);
  }
  // Prints one value, or two when the sides differ. Whether they differ is decided on the printed
  // texts, not on the numbers, so a difference too small to show does not give "10 | 10".
  auto value = [&](double left, double right, Dimension d) {
    // The tiny third value keeps the scale above zero when both sides are 0.
    const double scale = std::max({std::fabs(left), std::fabs(right), 1e-300});
    std::string t = ReadableNumber(left, 1e-12 * scale);
    const bool jump = ReadableNumber(left, 1e-12 * scale) != ReadableNumber(right, 1e-12 * scale);
    if (jump) t += " | " + ReadableNumber(right, 1e-12 * scale);
    if (dim) {
      t += " (" + ReadableNumber(Dimensional(units, d, left), 1e-12 * Dimensional(units, d, scale));
      // Reuses the decision made on the non-dimensional texts, so the bracket shows two values
      // exactly when the part before it does.
      if (jump) {
        t += " | " +
             ReadableNumber(Dimensional(units, d, right), 1e-12 * Dimensional(units, d, scale));
      }
      t += " " + UnitName(units, d) + ")";
    }
    return t;
  };
  std::string what;
  switch (area) {
    case 0:
      // The deflection is passed for both sides, so it never shows a jump.
      what = "w/L = " + value(v.w, v.w, Dimension::kLength);
      break;
    case 1:
      what = "S L²/EIo = " + value(v.shear_left, v.shear_right, Dimension::kForce);
      break;
    // Takes area 2 and any other number.
    default:
      what = "M L/EIo = " + value(v.moment_left, v.moment_right, Dimension::kMoment);
      break;
  }
  return "  " + place + T(lang, ": ", "：") + what;
}

// Splits each line at white space and writes its fields again with tabs, the element number in
// front. The fields are copied as text, so they keep the digits they came with; only the added
// columns in units are computed.
std::string ResultsTableTabSeparated(const std::string& text, std::int16_t lang,
                                     const Units& units) {
  const bool dim = units.set && units.Valid();
  // The order of these heads has to follow the order of the fields in the input lines, which are
  // not checked against it.
  std::string out = std::string(T(lang, "Element", "要素")) + "\t" + T(lang, "Node", "節点") +
                    "\tw/L\tS L²/EIo\tM L/EIo\tτmax/τY\tσmax/σY";
  if (dim) {
    out += "\tw [" + UnitName(units, Dimension::kLength) + "]\tS [" +
           UnitName(units, Dimension::kForce) + "]\tM [" + UnitName(units, Dimension::kMoment) +
           "]";
  }
  out += "\n";
  std::istringstream lines(text);
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> f;
    std::string field;
    while (fields >> field) f.push_back(field);
    // Skipped before the row is counted, so that blank lines do not shift the element numbers.
    if (f.empty()) continue;
    // Two lines an element: its start node, then its end node.
    out += std::to_string(row / 2 + 1);
    // Counted from 0: rows 0 and 1 belong to element 1, rows 2 and 3 to element 2.
    ++row;
    for (const std::string& value : f) out += "\t" + value;
    // The first four fields are the node, w, S and M. A shorter line keeps its plain fields and
    // gets no columns in units.
    if (dim && f.size() >= 4) {
      const Dimension kinds[3] = {Dimension::kLength, Dimension::kForce, Dimension::kMoment};
      for (int i = 0; i < 3; ++i) {
        // The + 1 steps over the node, and `kinds` follows the order of the fields after it. A
        // field that is not a number gives an empty cell; its tab is still written, so later
        // columns stay in place.
        const std::optional<double> v = StrictToDouble(f[static_cast<std::size_t>(i) + 1]);
        out += "\t" + (v ? ReadableNumber(Dimensional(units, kinds[i], *v)) : std::string());
      }
    }
    out += "\n";
  }
  return out;
}

// The element length is the conversion of 1, as lengths are counted in element lengths. One unit
// name, that of the distributed load, serves for the springs too.
std::string UnitsExplanation(const Units& u, std::int16_t lang) {
  const std::string l = DimensionalText(u, Dimension::kLength, 1);
  const std::string force = UnitName(u, Dimension::kForce);
  const std::string moment = UnitName(u, Dimension::kMoment);
  const std::string per_length = UnitName(u, Dimension::kDistributedLoad);
  if (English(lang)) {
    return "Element length L = " + l + "; forces in " + force + ", moments in " + moment +
           ", loads and springs in " + per_length + ".";
  }
  return "要素長さ L = " + l + "；力は " + force + "，モーメントは " + moment +
         "，分布荷重とばねは " + per_length + "．";
}

// ---- combinations ------------------------------------------------------------

namespace {

std::string SpanList(const std::vector<int>& spans) {
  std::string t;
  for (int s : spans) t += (t.empty() ? "" : ", ") + std::to_string(s);
  return t;
}

std::string Times(double f) { return "×" + ReadableNumber(f); }

}  // namespace

// Pairs each case of the combination with its choice by position and stops at the shorter of the
// two lists.
std::string GoverningText(const Combination& c, const Governing& g, std::size_t spans,
                          std::int16_t lang) {
  std::string out;
  for (std::size_t i = 0; i < c.terms.size() && i < g.size(); ++i) {
    const TermChoice& t = g[i];
    std::string part = c.terms[i].name + " ";
    // The spans are named only when some but not all are loaded. With three spans and factors 1.5
    // and 0, spans 1 and 3 loaded give "Q ×1.5 on spans 1, 3", while all three give just "Q ×1.5".
    // Only the count is compared, so the list must hold each span once.
    if (!t.patterned || t.loaded_spans.size() == spans) {
      part += Times(t.factor);
    } else if (t.loaded_spans.empty()) {
      // No span is loaded, so the case takes its other factor throughout. It is written even when
      // it is 0, giving "Q ×0", so the case does not drop out of the text.
      part += Times(t.other_spans_factor);
    } else {
      const std::string list = SpanList(t.loaded_spans);
      const bool one = t.loaded_spans.size() == 1;
      const bool others = t.other_spans_factor != 0;
      if (English(lang)) {
        part += Times(t.factor) + (one ? " on span " : " on spans ") + list;
        if (others) part += ", " + Times(t.other_spans_factor) + " on the others";
      } else {
        part += Times(t.factor) + "（径間 " + list;
        if (others) part += "，他の径間 " + Times(t.other_spans_factor);
        part += "）";
      }
    }
    out += (out.empty() ? "" : T(lang, ", ", "、")) + part;
  }
  return out;
}

// Settles the place and the side first, then fetches both extremes there and writes each with the
// factors that produce it.
std::string EnvelopeReadOutText(const Combination& c, const CombinationEnvelope& e,
                                std::size_t spans, int area, double x, bool right,
                                std::int16_t lang, const Units& units) {
  const bool dim = units.set && units.Valid();
  // Must come before the rounding: it keeps the node number within the girder when x lies beyond
  // an end.
  x = std::clamp(x, 0.0, static_cast<double>(kElements));
  const double node_place = std::round(x);
  // An exact comparison: x counts as a node only when it is a whole number. At 12.0001 the text
  // names element 13 and no side.
  const bool at_node = x == node_place;
  const int node = static_cast<int>(node_place) + 1;
  // The end nodes have an element on one side only, so the side asked for is overruled there.
  if (at_node && node == 1) right = true;
  if (at_node && node == kNodes) right = false;
  std::string place = "x = " + ReadableNumber(x, 1e-9);
  if (dim) place += " (" + DimensionalText(units, Dimension::kLength, x) + ")";
  if (at_node) {
    place += English(lang) ? ", node " + std::to_string(node) : "，節点 " + std::to_string(node);
    // The deflection is treated as having one value at a node, as in ReadOutText, so no side is
    // named for it.
    if (area != 0)
      place += English(lang) ? (right ? ", right" : ", left") : (right ? " の右" : " の左");
  } else {
    // x is not whole here, so rounding down finds the element: 12.5 gives 12 + 1 = 13.
    const int element = static_cast<int>(std::floor(x)) + 1;
    place += English(lang) ? ", element " + std::to_string(element)
                           : "，要素 " + std::to_string(element);
  }
  // This choice and the dimension below it must map the areas alike, or a value would be converted
  // with the unit of another quantity.
  const EnvelopeQuantity q = area == 0   ? EnvelopeQuantity::kDeflection
                             : area == 1 ? EnvelopeQuantity::kShear
                                         : EnvelopeQuantity::kMoment;
  const Dimension d = area == 0   ? Dimension::kLength
                      : area == 1 ? Dimension::kForce
                                  : Dimension::kMoment;
  const ExtremePair pair =
      EnvelopeExtremesAt(e, q, x, right ? EnvelopeSide::kRight : EnvelopeSide::kLeft);
  // Both extremes share one scale, so a minimum that is mere residue beside the maximum reads as
  // zero.
  const double scale = std::max({std::fabs(pair.max.value), std::fabs(pair.min.value), 1e-300});
  const auto extreme = [&](const Extreme& k, const char* en, const char* ja) {
    std::string t = std::string(T(lang, en, ja)) + " " + ReadableNumber(k.value, 1e-12 * scale);
    if (dim) {
      t += " = " +
           ReadableNumber(Dimensional(units, d, k.value), 1e-12 * Dimensional(units, d, scale)) +
           " " + UnitName(units, d);
    }
    const std::string by = GoverningText(c, k.by, spans, lang);
    return t + (English(lang) ? " (" + by + ")" : "［" + by + "］");
  };
  const char* what = area == 0 ? "w/L" : area == 1 ? "S L²/EIo" : "M L/EIo";
  return "  " + place + T(lang, ": ", "：") + what + " " + extreme(pair.max, "max", "最大") +
         T(lang, "; ", "；") + extreme(pair.min, "min", "最小");
}

// Follows the layout of SummaryTable, but puts the values in units into the same rows as the
// others, and adds the spans and what governs each peak.
std::string EnvelopeSummaryTable(const Combination& c, const CombinationEnvelope& e,
                                 const std::vector<Span>& spans, std::int16_t lang,
                                 const Units& units) {
  const bool dim = units.set && units.Valid();
  std::string out;
  out += English(lang)
             ? "Envelope of the combination " + c.name + " (patterns: " + PatternsName(c.patterns) +
                   ")\n"
             : "組合せ " + c.name + " の包絡線（載荷パターン " + PatternsName(c.patterns) + "）\n";
  // Gives for example "1 (nodes 1 to 17), 2 (nodes 17 to 33)".
  std::string list;
  for (const Span& s : spans) {
    list += (list.empty() ? "" : ", ") + std::to_string(s.number) + T(lang, " (nodes ", "（節点 ") +
            std::to_string(s.first_node) + T(lang, " to ", "〜") + std::to_string(s.last_node) +
            T(lang, ")", "）");
  }
  out += std::string(T(lang, "Spans: ", "径間：")) + list + "\n";

  out += "\n";
  out += T(lang, "Peak values (x in element lengths from node 1, 0 to 32)\n",
           "最大値と最小値（x は節点1からの距離，要素長さ単位で0〜32）\n");
  Table peaks;
  std::vector<std::string> head = {"", T(lang, "largest", "最大"), "x", T(lang, "smallest", "最小"),
                                   "x"};
  if (dim) {
    const std::string at = "x " + Bracketed(units, Dimension::kLength);
    head.insert(head.end(), {T(lang, "largest", "最大"), at, T(lang, "smallest", "最小"), at});
  }
  peaks.Row(head);
  struct Line {
    const char* en;
    const char* ja;
    const PeakPair& p;
    Dimension d;
  };
  // Used twice: for the table of peaks and again for the list of what governs them, which keeps
  // both in the same order.
  const Line lines[] = {
      {"Deflection w/L", "変位 w/L", e.deflection, Dimension::kLength},
      {"Shear force S L²/EIo", "せん断力 SL²/EI", e.shear, Dimension::kForce},
      {"Bending moment M L/EIo", "曲げモーメント ML/EI", e.moment, Dimension::kMoment}};
  for (const Line& l : lines) {
    const double scale = std::max(std::fabs(l.p.max.value), std::fabs(l.p.min.value));
    std::vector<std::string> row = {T(lang, l.en, l.ja), Num(l.p.max.value, scale),
                                    ReadableNumber(l.p.max.x, 1e-9), Num(l.p.min.value, scale),
                                    ReadableNumber(l.p.min.x, 1e-9)};
    if (dim) {
      // The unit goes into each cell because one column holds a length, a force and a moment below
      // each other. The x columns have a single unit, given in their head.
      const std::string unit = " " + UnitName(units, l.d);
      row.push_back(Dim(units, l.d, l.p.max.value, scale) + unit);
      row.push_back(Dim(units, Dimension::kLength, l.p.max.x, 32));
      row.push_back(Dim(units, l.d, l.p.min.value, scale) + unit);
      row.push_back(Dim(units, Dimension::kLength, l.p.min.x, 32));
    }
    peaks.Row(row);
  }
  out += peaks.Text();

  out += "\n";
  out += T(lang, "What governs the peaks\n", "最大値・最小値を与える係数と載荷径間\n");
  for (const Line& l : lines) {
    // Runs over pointers to the two extremes so that the address tells which label to write, even
    // if both hold equal values.
    for (const PeakExtreme* k : {&l.p.max, &l.p.min}) {
      out += std::string("  ") + T(lang, l.en, l.ja) +
             (k == &l.p.max ? T(lang, ", largest: ", "，最大：")
                            : T(lang, ", smallest: ", "，最小：")) +
             GoverningText(c, k->by, spans.size(), lang) + "\n";
    }
  }

  out += "\n";
  out += T(lang, "Support reactions (force upward, moment clockwise positive)\n",
           "支点反力（力は上向き，モーメントは時計回りが正）\n");
  // Gathered over all the nodes before any row is written, because the limit for each cell depends
  // on the largest value in the table.
  double force_scale = 0, moment_scale = 0;
  for (const NodeEnvelope& n : e.nodes) {
    if (n.reaction_force) {
      force_scale = std::max({force_scale, std::fabs(n.reaction_force->max.value),
                              std::fabs(n.reaction_force->min.value)});
    }
    if (n.reaction_moment) {
      moment_scale = std::max({moment_scale, std::fabs(n.reaction_moment->max.value),
                               std::fabs(n.reaction_moment->min.value)});
    }
  }
  Table reactions(false);
  head = {T(lang, "Node", "節点"), T(lang, "Force largest", "反力 最大"),
          T(lang, "smallest", "最小"), T(lang, "Moment largest", "反モーメント 最大"),
          T(lang, "smallest", "最小")};
  if (dim) {
    head.push_back(T(lang, "Force ", "反力 ") + Bracketed(units, Dimension::kForce));
    // The head stands over the first of two columns, largest and smallest; the empty cell keeps
    // the count in step with the rows.
    head.push_back("");
    head.push_back(T(lang, "Moment ", "反モーメント ") + Bracketed(units, Dimension::kMoment));
    head.push_back("");
  }
  reactions.Row(head);
  for (const NodeEnvelope& n : e.nodes) {
    // Nodes without any reaction get no row.
    if (!n.reaction_force && !n.reaction_moment) continue;
    std::vector<std::string> row = {std::to_string(n.node)};
    // Adds exactly two cells in every case, with dashes for a reaction the node does not have, so
    // that the cells after it stay under their heads.
    const auto pair = [&](const std::optional<ExtremePair>& p, Dimension d, double scale,
                          bool dimensional) {
      if (!p) {
        row.insert(row.end(), {"-", "-"});
      } else if (dimensional) {
        row.push_back(Dim(units, d, p->max.value, scale));
        row.push_back(Dim(units, d, p->min.value, scale));
      } else {
        row.push_back(Num(p->max.value, scale));
        row.push_back(Num(p->min.value, scale));
      }
    };
    pair(n.reaction_force, Dimension::kForce, force_scale, false);
    pair(n.reaction_moment, Dimension::kMoment, moment_scale, false);
    if (dim) {
      // The pairs in units come after both plain pairs, in the order of the head.
      pair(n.reaction_force, Dimension::kForce, force_scale, true);
      pair(n.reaction_moment, Dimension::kMoment, moment_scale, true);
    }
    reactions.Row(row);
  }
  out += reactions.Text();
  return out;
}

}  // namespace girdo
