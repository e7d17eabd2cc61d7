// What went wrong in the result stages of one analysis run, precisely enough
// to tell the user the real cause: which value of which element or node could
// not be carried on, or which files could not be written and why.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace girdo {

// The quantity a value belongs to.
enum class Quantity {
  kRigidityRatio,       // Bstiff of an element
  kDistributedLoad,     // Dload of an element
  kConcentratedShear,   // Cload(n, 0)
  kConcentratedMoment,  // Cload(n, 1)
  kSpringConstant,      // Spring(n)
  kDeflection,
  kRotation,
  kShearForce,
  kBendingMoment,
  kShearStress,
  kBendingStress,
  kSupportSketch,  // the sketch of supports and loads in the deflection area
};

// A value that cannot be carried on. kTooLarge: the value (or a result made
// from it) does not fit the single precision of the results, or is not a
// finite number at all. kRigidity: the element's rigidity ratio is 0 or
// negative, so its end forces or its section depth cannot be formed.
struct ValueFailure {
  enum class Kind { kTooLarge, kRigidity };
  Kind kind = Kind::kTooLarge;
  Quantity quantity = Quantity::kDeflection;
  int element = 0;      // 1..32, 0 when the value is not an element's
  int node = 0;         // 1..33 for a node's value, else 0
  double rigidity = 0;  // kRigidity: the element's ratio
};

// A file that could not be created or written: its bare name (as the table of
// output files names it) and the writer's account of the failure, which names
// the path and the system's reason.
struct FileFailure {
  std::string file;
  std::string reason;
};

// Where a stage is while it computes, so that a failing check can be traced to
// its value. The stage moves it along; a failure reads it.
struct FailurePlace {
  int element = 0;
  int node = 0;
  Quantity quantity = Quantity::kDeflection;
};

struct RunFailures {
  std::optional<ValueFailure> value;  // the first value failure of the run
  std::vector<FileFailure> files;     // every file not written, in order
  bool Any() const { return value.has_value() || !files.empty(); }
};

}  // namespace girdo
