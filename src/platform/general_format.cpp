// printf's general format in the C locale (see general_format.h). The process
// locale may use a decimal comma (the GUI toolkit sets it from the user's
// settings), so the conversion runs with the C locale of this thread.
#include "platform/general_format.h"

#include <locale.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace girdo {
namespace {

locale_t CNumericLocale() {
  static const locale_t loc = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
 public:
  CLocaleScope() : m_old(CNumericLocale() ? uselocale(CNumericLocale()) : nullptr) {}
  ~CLocaleScope() {
    if (m_old) uselocale(m_old);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t m_old;
};

}  // namespace

std::string FormatGeneral(double v, int precision) {
  char buf[64];
  int n = 0;
  {
    CLocaleScope c_locale;
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, v);
  }
  if (n < 0) return std::string();
  return std::string(
      buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

std::string RoundTripText(double v) {
  std::string text;
  for (int precision = 15; precision <= 17; ++precision) {
    text = FormatGeneral(v, precision);
    CLocaleScope c_locale;
    if (std::strtod(text.c_str(), nullptr) == v) break;
  }
  return text;
}

}  // namespace girdo
