// Conversion of the program's fixed Japanese file texts from UTF-8 to Shift-JIS.
#pragma once

#include <string>
#include <string_view>

namespace girdo {

// ASCII passes through unchanged; the Japanese characters that the program
// writes into its files map to their two Shift-JIS bytes; any other character
// becomes "?".
std::string Utf8ToShiftJis(std::string_view utf8);

}  // namespace girdo
