// Writes the example setup files of examples/ with the program's own setup
// writer: build/bin/girdo_make_examples examples
#include <filesystem>
#include <iostream>

#include "model/beam_model.h"
#include "setup/setup_file.h"

using girdo::BeamModel;

namespace {

void HoldDeflection(BeamModel& m, int node) { m.Bcond(2 * node - 1) = 1; }
void HoldFully(BeamModel& m, int node) {
  m.Bcond(2 * node - 1) = 1;
  m.Bcond(2 * node) = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "examples";
  std::filesystem::create_directories(dir);

  // Simply supported beam under a uniform load q L^3/EIo = 1.
  BeamModel ss;
  HoldDeflection(ss, 1);
  HoldDeflection(ss, 33);
  for (int e = 1; e <= 32; ++e) ss.Dload(e) = 1;
  girdo::WriteSetupFile(ss, dir / "simply_supported.gdo");

  // Cantilever fixed at node 1 with a tip force S L^2/EIo = 1 at node 33.
  BeamModel cantilever;
  HoldFully(cantilever, 1);
  cantilever.Cload(33, 0) = 1;
  girdo::WriteSetupFile(cantilever, dir / "cantilever.gdo");

  // Two equal spans (supports at nodes 1, 17, 33) under a uniform load, with a
  // stiffer second span and a concentrated force in the first span.
  BeamModel two;
  HoldDeflection(two, 1);
  HoldDeflection(two, 17);
  HoldDeflection(two, 33);
  for (int e = 1; e <= 32; ++e) two.Dload(e) = 1;
  for (int e = 17; e <= 32; ++e) two.Bstiff(e) = 2;
  two.Cload(9, 0) = 10;
  girdo::WriteSetupFile(two, dir / "two_span.gdo");

  // Propped cantilever: fixed at node 1, simply supported at node 33, a hinge at
  // node 12, a spring at node 24, a concentrated moment at node 20 and a partial
  // downward and upward distributed load.
  BeamModel propped;
  HoldFully(propped, 1);
  HoldDeflection(propped, 33);
  propped.Hinge(12) = 1;
  propped.Spring(24) = 0.5;
  propped.Cload(20, 1) = -40;
  for (int e = 1; e <= 10; ++e) propped.Dload(e) = 2;
  for (int e = 25; e <= 32; ++e) propped.Dload(e) = -1.5;
  girdo::WriteSetupFile(propped, dir / "propped_hinge_spring.gdo");

  std::cout << "examples written to " << dir.string() << "\n";
  return 0;
}
