// Fuzzes the Girdo-units.ini reader. Properties: it never throws; the numbers
// are finite, above 0 and together in range (every derived unit finite and
// not 0); the unit names are 1 to 40 bytes without a line end or NUL; what is
// written back reads back the same, bit for bit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch_dir.h"
#include "shell/units_settings.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

const std::filesystem::path& Scratch() {
  static const auto p = girdo::fuzz::ScratchDir() / girdo::kUnitsSettingsName;
  return p;
}

bool NameFits(const std::string& name) {
  return !name.empty() && name.size() <= 40 &&
         name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const girdo::Units u = girdo::ReadUnitsSettings(Scratch());
  if (!(std::isfinite(u.beam_length) && u.beam_length > 0 && std::isfinite(u.ei) && u.ei > 0)) {
    Fail("a length or EIo not finite and above 0");
  }
  if (girdo::CheckUnitsRange(u)) Fail("units out of range");
  if (!NameFits(u.length_unit) || !NameFits(u.ei_unit)) Fail("a unit name that does not fit");
  girdo::WriteUnitsSettings(Scratch(), u);
  if (!(girdo::ReadUnitsSettings(Scratch()) == u)) Fail("the round trip changed the units");
  return 0;
}
