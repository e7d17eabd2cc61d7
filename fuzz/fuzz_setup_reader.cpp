// Fuzzes the setup file reader. Properties: a rejected file leaves the model
// untouched; an accepted file holds only finite values, and once written by the
// setup writer and read back it gives the same model up to the 15 significant
// digits of the written text, and a second round trip changes nothing.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/beam_model.h"
#include "platform/number_text.h"
#include "scratch_dir.h"
#include "setup/setup_file.h"

using girdo::BeamModel;

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

BeamModel Sentinel() {
  BeamModel m;
  m.Bcond(7) = 1;
  m.Bstiff(4) = 3.25;
  m.Spring(9) = 2;
  return m;
}

double Written(double v) { return *girdo::StrictToDouble(girdo::GeneralText(v)); }

BeamModel ReadBack(const BeamModel& m) {
  static const auto path = girdo::fuzz::ScratchDir() / "round-trip.gdo";
  girdo::WriteSetupFile(m, path);
  BeamModel out;
  std::string error;
  if (!girdo::ReadSetupFile(path, out, error)) Fail(("written file rejected: " + error).c_str());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  BeamModel model = Sentinel();
  std::string error;
  const std::int16_t lang = size % 2 == 0 ? 1 : 0;  // messages in both languages
  if (!girdo::ReadSetupText(text, "fuzz.gdo", model, error, lang)) {
    if (!model.SameSetup(Sentinel())) Fail("rejected file changed the model");
    if (error.rfind("fuzz.gdo", 0) != 0) Fail("message names no file");
    return 0;
  }
  for (int e = 1; e <= girdo::kElements; ++e) {
    if (!std::isfinite(model.Bstiff(e)) || !std::isfinite(model.Dload(e))) Fail("non-finite value");
  }
  for (int n = 1; n <= girdo::kNodes; ++n) {
    if (!std::isfinite(model.Cload(n, 0)) || !std::isfinite(model.Cload(n, 1)) ||
        !std::isfinite(model.Spring(n))) {
      Fail("non-finite value");
    }
  }
  BeamModel expected = model;
  for (int e = 1; e <= girdo::kElements; ++e) {
    expected.Bstiff(e) = Written(model.Bstiff(e));
    expected.Dload(e) = Written(model.Dload(e));
  }
  for (int n = 1; n <= girdo::kNodes; ++n) {
    expected.Cload(n, 0) = Written(model.Cload(n, 0));
    expected.Cload(n, 1) = Written(model.Cload(n, 1));
    expected.Spring(n) = Written(model.Spring(n));
  }
  const BeamModel once = ReadBack(model);
  if (!once.SameSetup(expected)) Fail("round trip changed a value beyond its written text");
  if (!ReadBack(once).SameSetup(once)) Fail("second round trip changed the model");
  return 0;
}
