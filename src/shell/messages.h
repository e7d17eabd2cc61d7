// The message table: every language-dependent text of the user interface, in
// Japanese (Lang 0) or English (Lang 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace girdo {

inline constexpr const char* kVersion = "2.01.0003";
inline constexpr int kMessageCount = 60;

// Indices of the entries that the program uses by number.
enum MessageIndex : int {
  kMsgVersion = 0,
  kMsgContact = 1,
  kMsgAnalysisFailed = 3,
  // Added after the designed 58: a setup file that could not be loaded (the
  // file name follows), and an automatic save of Girdo.gdo that failed.
  kMsgSetupNotRead = 58,
  kMsgSetupNotSaved = 59,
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
