// The message table: every language-dependent text of the user interface, in
// Japanese (Lang 0) or English (Lang 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace girdo {

inline constexpr const char* kVersion = "2.01.0003";
inline constexpr int kMessageCount = 58;

// Indices of the entries that the program uses by number.
enum MessageIndex : int {
  kMsgVersion = 0,
  kMsgContact = 1,
  kMsgAnalysisFailed = 3,
};

class MessageTable {
 public:
  // Fills every entry of the table in the language: 0 Japanese, anything else English.
  void Fill(std::int16_t lang);
  // Msg(i); an index outside the table gives the empty text.
  const std::string& operator()(int i) const;

 private:
  std::array<std::string, kMessageCount> m_texts{};
};

// The contact address inside message 1 (a build setting).
const char* ContactAddress();

}  // namespace girdo
