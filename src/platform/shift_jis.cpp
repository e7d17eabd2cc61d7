// UTF-8 to Shift-JIS for the Japanese headers of the results file and the
// separator comment of the deflection picture: a table of exactly the characters
// those texts use, so that no code-page support of the system is needed.
#include "platform/shift_jis.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace girdo {
namespace {

struct Mapping {
  std::uint32_t code_point;
  std::uint16_t sjis;
};

// Sorted by code point.
constexpr Mapping kTable[] = {
    {0x3000, 0x8140}, {0x304C, 0x82AA}, {0x3052, 0x82B0}, {0x3053, 0x82B1}, {0x3067, 0x82C5},
    {0x3068, 0x82C6}, {0x3069, 0x82C7}, {0x306A, 0x82C8}, {0x307E, 0x82DC}, {0x30B8, 0x8357},
    {0x30CD, 0x836C}, {0x30D0, 0x836F}, {0x30D2, 0x8371}, {0x30F3, 0x8393}, {0x30FB, 0x8145},
    {0x4E0B, 0x89BA}, {0x4E2D, 0x9286}, {0x4EE5, 0x88C8}, {0x4EF6, 0x8C8F}, {0x4F4D, 0x88CA},
    {0x5206, 0x95AA}, {0x525B, 0x8D84}, {0x529B, 0x97CD}, {0x5883, 0x8BAB}, {0x5909, 0x95CF},
    {0x5916, 0x8A4F}, {0x5E03, 0x957A}, {0x6027, 0x90AB}, {0x6301, 0x8E9D}, {0x652F, 0x8E78},
    {0x66F2, 0x8BC8}, {0x6761, 0x8FF0}, {0x679C, 0x89CA}, {0x6BD4, 0x94E4}, {0x70B9, 0x935F},
    {0x754C, 0x8A45}, {0x7BC0, 0x90DF}, {0x7D20, 0x9166}, {0x7D50, 0x8C8B}, {0x7F6E, 0x9275},
    {0x8377, 0x89D7}, {0x8981, 0x9776}, {0x91CD, 0x8F64}, {0x96C6, 0x8F57}, {0xFF0E, 0x8144},
};

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD on bad input.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  int extra = 0;
  std::uint32_t cp = 0;
  if (b0 < 0x80) return b0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

std::string Utf8ToShiftJis(std::string_view utf8) {
  // Most texts are plain ASCII, which is the same in both.
  bool ascii = true;
  for (const char c : utf8) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::uint32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    const auto it =
        std::lower_bound(std::begin(kTable), std::end(kTable), cp,
                         [](const Mapping& m, std::uint32_t c) { return m.code_point < c; });
    if (it != std::end(kTable) && it->code_point == cp) {
      out.push_back(static_cast<char>(it->sjis >> 8));
      out.push_back(static_cast<char>(it->sjis & 0xFF));
    } else {
      out.push_back('?');
    }
  }
  return out;
}

}  // namespace girdo
