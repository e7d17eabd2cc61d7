// Fuzzes the text-to-number conversions and the number texts. Properties: no
// conversion yields inf or NaN; the strict conversion accepts exactly the number
// syntax; the 16-bit conversion stays in range and within a half of its input;
// the general number text of a finite value reads back as a number.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "property violated: %s for [%s]\n", what, input.c_str());
  std::abort();
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(0, 1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto strict = girdo::StrictToDouble(text);
  if (strict && !std::isfinite(*strict)) Fail("strict conversion gave a non-finite value", text);
  if (strict && !girdo::IsNumberSyntax(Trimmed(text))) Fail("strict accepted a non-number", text);

  const double lenient = girdo::LenientToDouble(text);
  if (!std::isfinite(lenient)) Fail("lenient conversion gave a non-finite value", text);
  if (strict && lenient != *strict) Fail("lenient and strict disagree on a number", text);

  if (strict) {
    const auto i = girdo::ToInt16(*strict);
    if (i && std::fabs(*i - *strict) > 0.5) Fail("16-bit conversion moved more than a half", text);
    if (!i && std::fabs(*strict) < 32767.5)
      Fail("16-bit conversion refused a value in range", text);
    const std::string d = girdo::GeneralText(*strict);
    const std::string f = girdo::GeneralText(static_cast<float>(*strict));
    if (!girdo::StrictToDouble(d)) Fail("double text does not read back", text);
    if (std::isfinite(static_cast<float>(*strict)) && !girdo::StrictToDouble(f)) {
      Fail("single text does not read back", text);
    }
  }

  // Raw bytes as a double: every finite value has a number text and a SciText.
  if (size >= sizeof(double)) {
    double v;
    std::memcpy(&v, data, sizeof v);
    if (std::isfinite(v)) {
      if (!girdo::StrictToDouble(girdo::GeneralText(v))) Fail("number text of raw double", text);
      const std::string sci = girdo::SciText(v, 2);
      if (sci.find("inf") != std::string::npos || sci.find("nan") != std::string::npos) {
        Fail("SciText printed a non-number", text);
      }
    }
  }
  return 0;
}
