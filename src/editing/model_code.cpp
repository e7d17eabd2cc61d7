// The model as one short, URL-safe line (see model_code.h).
#include "editing/model_code.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "editing/model_edits.h"
#include "platform/general_format.h"
#include "platform/number_text.h"

namespace girdo {
namespace {

// The digits that read back as exactly v, without the "+" of an exponent (a
// "+" in a query string reads as a blank).
std::string Number(double v) {
  std::string t = RoundTripText(v);
  const std::size_t plus = t.find('+');
  if (plus != std::string::npos) t.erase(plus, 1);
  return t;
}

// Equal to the last bit, so that a negative zero is kept too.
bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An empty value leaves out the "_" as well: 'w' at "5" gives "~w5", which ReadModelCode takes as
// code 1.
void Add(std::string& code, char letter, const std::string& where, const std::string& value) {
  code += '~';
  code += letter;
  code += where;
  if (!value.empty()) code += '_' + value;
}

// Zero writes nothing, because the reader starts from the empty model; 1 is shortened to the bare
// item, so 1 at node 5 gives "w5" and 2 gives "w5_2".
void AddCode(std::string& code, char letter, int n, std::int16_t v) {
  if (v == 0) return;
  Add(code, letter, std::to_string(n), v == 1 ? std::string() : std::to_string(v));
}

// Cuts the array into the longest runs of bit-equal values and skips the runs equal to `empty`.
// With `empty` 1.0, the values 1, 1, 2, 2, 2, 1, 1... give the single item "e3.5_2". `empty` must
// be what a new BeamModel holds, or the skipped elements would read back changed.
void AddRuns(std::string& code, char letter, const Array1<double, 1, kElements>& a, double empty) {
  for (int e = 1; e <= kElements;) {
    int last = e;
    while (last < kElements && Same(a(last + 1), a(e))) ++last;
    if (!Same(a(e), empty)) {
      const std::string where =
          last == e ? std::to_string(e) : std::to_string(e) + "." + std::to_string(last);
      Add(code, letter, where, Number(a(e)));
    }
    e = last + 1;
  }
}

// The limit of two characters keeps v at 99 or less, so the sum cannot overflow; a leading zero
// ("05") is accepted.
std::optional<int> Index(std::string_view t, int last) {
  if (t.empty() || t.size() > 2) return std::nullopt;
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > last) return std::nullopt;
  return v;
}

// A constraint code or hinge flag other than 1: an integer of 16 bits.
std::optional<std::int16_t> Code(std::string_view t) {
  const std::size_t digits = !t.empty() && t[0] == '-' ? 1 : 0;
  // Refuses an empty text and a lone "-". Five digits still admit values such as 99999, so the
  // 16-bit range is left to StrictToInt16.
  if (t.size() == digits || t.size() > digits + 5) return std::nullopt;
  for (std::size_t i = digits; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  }
  return StrictToInt16(t);
}

}  // namespace

std::string ModelCode(const BeamModel& m) {
  std::string code = "1";
  for (int n = 1; n <= kNodes; ++n) {
    // Each node has two entries in Bcond: node 5 has its deflection at 9 and its rotation at 10.
    AddCode(code, 'w', n, m.Bcond(2 * n - 1));
    AddCode(code, 'r', n, m.Bcond(2 * n));
    AddCode(code, 'h', n, m.Hinge(n));
    if (!Same(m.Spring(n), 0)) Add(code, 'k', std::to_string(n), Number(m.Spring(n)));
    if (!Same(m.Cload(n, 0), 0)) Add(code, 's', std::to_string(n), Number(m.Cload(n, 0)));
    if (!Same(m.Cload(n, 1), 0)) Add(code, 'm', std::to_string(n), Number(m.Cload(n, 1)));
  }
  AddRuns(code, 'e', m.Bstiff, 1.0);
  AddRuns(code, 'q', m.Dload, 0.0);
  return code;
}

// Items are read into a local model, so that every early return leaves `m` untouched. Where two
// items set the same place, the later one wins.
bool ReadModelCode(std::string_view code, BeamModel& m) {
  BeamModel read;  // the empty model
  std::vector<std::string_view> items;
  for (std::size_t at = 0;;) {
    const std::size_t tilde = code.find('~', at);
    // A "~" at the end yields an empty last item, which the length test below refuses; an empty
    // code fails at the version.
    items.push_back(code.substr(at, tilde == std::string_view::npos ? tilde : tilde - at));
    if (tilde == std::string_view::npos) break;
    at = tilde + 1;
  }
  if (items.front() != "1") return false;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const std::string_view item = items[i];
    if (item.size() < 2) return false;
    const char letter = item[0];
    const std::size_t bar = item.find('_');
    // For "w5_2" the bar is at 2, so one character, "5", is taken after the letter.
    const std::string_view where = item.substr(1, bar == std::string_view::npos ? bar : bar - 1);
    const std::string_view value =
        bar == std::string_view::npos ? std::string_view() : item.substr(bar + 1);
    if (letter == 'e' || letter == 'q') {
      const std::size_t dot = where.find('.');
      const auto first = Index(where.substr(0, dot), kElements);
      // Without a dot the run is one element: "3" gives 3 to 3, "3.8" gives 3 to 8.
      const auto last =
          dot == std::string_view::npos ? first : Index(where.substr(dot + 1), kElements);
      const auto v = IsNumberSyntax(value) ? StrictToDouble(value) : std::nullopt;
      if (!first || !last || *last < *first || !v) return false;
      for (int e = *first; e <= *last; ++e) (letter == 'e' ? read.Bstiff(e) : read.Dload(e)) = *v;
      continue;
    }
    const auto n = Index(where, kNodes);
    if (!n) return false;
    if (letter == 'w' || letter == 'r' || letter == 'h') {
      // Only a missing bar means 1; "w5_" passes an empty text to Code and is refused.
      std::optional<std::int16_t> v = std::int16_t{1};
      if (bar != std::string_view::npos) v = Code(value);
      if (!v) return false;
      if (letter == 'w') read.Bcond(2 * *n - 1) = *v;
      if (letter == 'r') read.Bcond(2 * *n) = *v;
      if (letter == 'h') read.Hinge(*n) = *v;
      continue;
    }
    const auto v = IsNumberSyntax(value) ? StrictToDouble(value) : std::nullopt;
    if (!v) return false;
    switch (letter) {
      case 'k':
        read.Spring(*n) = *v;
        break;
      case 's':
        read.Cload(*n, 0) = *v;
        break;
      case 'm':
        read.Cload(*n, 1) = *v;
        break;
      default:
        return false;
    }
  }
  // The first write to `m`, reached only when every item has been accepted.
  PutSetup(m, TakeSetup(read));
  return true;
}

}  // namespace girdo
