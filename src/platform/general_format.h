// The general number format of printf ("%.<precision>g") in the C locale,
// whatever locale the process has set: the same text that std::to_chars gives
// in its general format with a precision. For C++ libraries that lack
// floating-point std::to_chars (the WebAssembly build), and for texts that must
// read back to the same double (the CSV export).
#pragma once

#include <string>

namespace girdo {

// "%.<precision>g" of v with a decimal point: "0.5", "-1e-05", "1.5e+20".
// Infinities and NaN give "inf", "-inf" and "nan".
std::string FormatGeneral(double v, int precision);

// The shortest of the 15-, 16- and 17-digit general texts that reads back as
// exactly v: "0.1", "0.30000000000000004". A negative zero gives "-0".
std::string RoundTripText(double v);

}  // namespace girdo
