// The solution of one beam model as a value: solving a model gives an
// immutable Solution that every reader shares (the results file, the
// diagrams, the summary, the marks, the CSV and JSON, the results page, the
// web rows, the stress window) and nobody changes. It holds a snapshot of the
// model it belongs to, the displacements, what the element pass forms for
// every element (end displacements and end forces, end moments and shears,
// stress levels, the extremes that scale the diagrams) and the factorised
// stiffness.
//
// The factorisation belongs to the structure alone (supports, springs, hinges,
// rigidities); the loads only make the right-hand side. Further right-hand
// sides of the same structure (other load sets, the loads of one span, settled
// supports, the unit loads of an influence line, a vehicle at one place) cost
// one substitution each, of the order 66² multiply-adds, instead of a new
// factorisation of the order 66³/3: SolveLoads for a whole solution with its
// element pass, Factorisation::Substitute for the displacements alone.
//
// A solution knows nothing of the language or of the side on which positive
// moments are plotted: those belong to the views that show it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/beam_model.h"
#include "model/mechanism.h"
#include "model/run_failures.h"
#include "model/solver.h"
#include "platform/index_array.h"

namespace girdo {

// The matrices of the unit element, built once (BuildElementMatrices).
const ElementMatrices& UnitElementMatrices();

// The supports, springs, hinges and rigidities are the same: the same
// factorised stiffness serves both models.
bool SameStructure(const BeamModel& a, const BeamModel& b);

// A settled support: the prescribed deflection w/L of a node whose deflection
// is held.
struct Settlement {
  int node = 0;
  double w = 0;
  bool operator==(const Settlement&) const = default;
};

// The factorised stiffness of one structure.
class Factorisation {
 public:
  Factorisation();

  // The model whose structure this is (its loads are whatever it carried).
  const BeamModel& Structure() const { return m_structure; }
  const ElementMatrices& Matrices() const { return m_mats; }

  // Overwrites a right-hand side (a load vector with zeros at the held
  // freedoms, or with their prescribed values) with the displacements: one
  // forward and one back substitution. The same right-hand side gives the
  // same bits as a fresh factorisation and solve of the same structure.
  void Substitute(Vector66& rhs) const;

  // Adds to a right-hand side the settlement of a node whose deflection is
  // held: that freedom's row takes the value w, every free row loses what the
  // freedom's column of the stiffness carries over to it. False (nothing
  // changed) when the node's deflection is not held.
  bool AddSettlement(Vector66& rhs, const Settlement& s) const;

 private:
  friend struct FactorisationAccess;
  BeamModel m_structure;
  ElementMatrices m_mats;
  Matrix66 m_lu;  // the LU factors of the constrained stiffness
  PivotVector m_pivot_row;
};

struct Factorised {
  enum class Status {
    kNoSupport,   // nothing held and no spring
    kMechanism,   // the beam can move without bending: `mechanism`
    kUnsolvable,  // the solver refused the system (a freedom without stiffness)
    kFactorised,
  };
  Status status = Status::kNoSupport;
  std::optional<Mechanism> mechanism;
  std::shared_ptr<const Factorisation> factors;  // kFactorised
};

// The support test, the mechanism test, the assembly with the constraints and
// the factorisation, in that order. Of the order 66³/3 multiply-adds.
Factorised Factorise(const BeamModel& m, const ElementMatrices& mats = UnitElementMatrices());

// The end values of one element along its freedoms w1, θ1, w2, θ2: the end
// displacements (behind a hinge θ1 is the element's own start rotation, where
// its moment is zero) and the end forces, what the nodes exert on the element.
struct ElementWork {
  Array1<double, 1, 4> ElemDisp;
  Array1<double, 1, 4> ElemForce;
};

// What the element pass gives besides the end values. Side 0 of node n
// belongs to element n (right of the node), side 1 to element n - 1 (left of
// it); at the beam's ends both sides hold the one value there.
struct Results {
  Array2<double, 1, kNodes, 0, 1> EndMom;  // M L/EI
  Array2<double, 1, kNodes, 0, 1> EndShr;  // S L^2/EI
  Array2<double, 1, kNodes, 0, 1> EndSig;  // bending stress level
  Array2<double, 1, kNodes, 0, 1> EndTau;  // shear stress level
  // The largest magnitudes, each 1 where all values are 0.
  float DispAbsMax = 0;
  float ShearAbsMax = 0;
  float MomAbsMax = 0;
  // Extremes in the units of the values, 0 included: deflection, shear, and
  // the moment as plotted with MomentSign 1 (sagging positive).
  float DispMin = 0, DispMax = 0;
  float ShearMin = 0, ShearMax = 0;
  float MomMin = 0, MomMax = 0;
  // The moment's extremes as plotted with `moment_sign`: turned over for -1.
  float PlottedMomMin(int moment_sign) const { return moment_sign < 0 ? -MomMax : MomMin; }
  float PlottedMomMax(int moment_sign) const { return moment_sign < 0 ? -MomMin : MomMax; }
};

// Where the element pass stopped on a value that cannot be carried on (not
// finite, beyond single precision, or a rigidity not above 0).
struct ElementPassStop {
  // Against the element's two rows of the results file, which round its
  // values to single precision: before them, while writing them (a rotation
  // too large for them), or after them (its end moments and stresses).
  enum class Stage { kBeforeRows, kInRows, kAfterRows };
  FailurePlace at;
  Stage stage = Stage::kBeforeRows;
  ValueFailure value;  // the value behind it, for the user
  std::string detail;  // the technical account
};

// What a view of a solution follows besides the solution: the language of
// its words and the side on which positive moments are plotted. The run's
// files and drawings follow both; the numbers do not.
struct ViewSettings {
  std::int16_t lang = 1;         // 0 Japanese, 1 English
  std::int16_t moment_sign = 1;  // +1 or -1
  bool operator==(const ViewSettings&) const = default;
};

// How far a solution is from satisfying its equations. Both figures are
// relative to the loads: the sum of the magnitudes of the distributed loads
// (over their element), of the concentrated forces and of the concentrated
// moments (per element length); both are 0 for a beam without loads.
struct EquationCheck {
  // The whole beam: the sum of the loads against the sum of the reaction
  // forces.
  double equilibrium = 0;
  // The residual of the solved equations: the largest force or moment that the
  // element end forces (and a spring) leave out of balance at a free freedom.
  double residual = 0;

  double Figure() const { return equilibrium > residual ? equilibrium : residual; }
  // Not reliable above kReliableLimit (and when a figure is not a number).
  bool Reliable() const;
};

// The limit of EquationCheck: the square root of the spacing of doubles at 1
// (2^-26, about 1.5e-8). The stiffness of 32 elements of one rigidity has a
// condition number of about 1e6 (a simple span; 9e6 a cantilever), so such a
// beam loses at most six or seven of the sixteen digits of a double to
// rounding: its figures stay near 1e-10. Half the digits gone means that the
// rigidities, springs or supports make the equations nearly singular; a figure
// below the limit also lies below the single-precision rounding of the results
// file (2^-24).
inline constexpr double kReliableLimit = 1.4901161193847656e-08;

// What most likely makes the equations of a model ill-conditioned: the
// element whose rigidity stands out against a neighbour or the rest of the
// beam, or a spring far softer or stiffer than the element beside it.
struct LikelyCause {
  enum class Kind {
    kNone,      // nothing stands out
    kRigidity,  // element `subject` is `ratio` times as stiff as element `other`
    kSpring,    // the spring at node `subject` is `ratio` times as stiff as element `other`
  };
  Kind kind = Kind::kNone;
  int subject = 0;
  int other = 0;
  double ratio = 1;
};
LikelyCause FindLikelyCause(const BeamModel& m);

class Solution {
 public:
  Solution();

  // The model this is the solution of, as it was when solved.
  const BeamModel& Model() const { return m_model; }
  // Its prescribed deflections (none for a classic model).
  const std::vector<Settlement>& Settlements() const { return m_settlements; }
  const Factorisation& Factors() const { return *m_factors; }
  const std::shared_ptr<const Factorisation>& SharedFactors() const { return m_factors; }

  // The displacement of freedom i (node n: 2n - 1 the deflection w/L, 2n the
  // rotation θ = -dw/dx).
  double Displacement(int i) const { return m_u(i); }
  double Deflection(int node) const { return m_u(2 * node - 1); }
  double Rotation(int node) const { return m_u(2 * node); }
  const Vector66& Displacements() const { return m_u; }

  // False when the element pass stopped on a value (`Stop()` says where); the
  // elements before it, and the end values of the element where it stopped
  // if they were formed, are there, nothing after it.
  bool Complete() const { return !m_stop; }
  const std::optional<ElementPassStop>& Stop() const { return m_stop; }
  const ElementWork& Element(int e) const { return m_elements(e); }
  const Results& Values() const { return m_results; }

  // How far the solution is from satisfying its equations (complete
  // solutions only; an incomplete one has zero figures).
  const EquationCheck& Check() const { return m_check; }
  // True for a solution improved by RefineSolution.
  bool Refined() const { return m_refined; }

  // The one comparison behind "out of date": this solution belongs to `m`
  // (the model data as a setup file holds it; scales and selections do not
  // count) and has no settlements.
  bool BelongsTo(const BeamModel& m) const;

 private:
  friend struct SolutionAccess;
  BeamModel m_model;
  std::vector<Settlement> m_settlements;
  std::shared_ptr<const Factorisation> m_factors;
  Vector66 m_u;
  Array1<ElementWork, 1, kElements> m_elements;
  Results m_results;
  std::optional<ElementPassStop> m_stop;
  EquationCheck m_check;
  bool m_refined = false;
};

struct SolveOutcome {
  Factorised::Status status = Factorised::Status::kNoSupport;
  std::optional<Mechanism> mechanism;        // kMechanism
  std::shared_ptr<const Solution> solution;  // kFactorised
};

// Solves a model: Factorise, the load vector, one substitution and the
// element pass. A pure function of the model.
SolveOutcome SolveModel(const BeamModel& m);

// The loads of `loads` (its distributed loads and concentrated forces and
// moments), and the settlements, on the structure of `factors`: one
// substitution and the element pass. Nothing when `loads` has another
// structure or a settlement is at a node whose deflection is not held.
std::shared_ptr<const Solution> SolveLoads(std::shared_ptr<const Factorisation> factors,
                                           const BeamModel& loads,
                                           const std::vector<Settlement>& settlements = {});

// A solution that fails its check, improved by iterative refinement on its
// own factorisation: the residual of the equations formed to about 106 bits,
// the correction solved with the kept factors, up to three times, and the
// element end forces formed to the same precision from the improved
// displacements. Meant for the outputs that are not the classic files (the
// summary, the JSON). Gives `s` itself when it passes its check, is
// incomplete, or when the refined solution does not check better.
std::shared_ptr<const Solution> RefineSolution(const std::shared_ptr<const Solution>& s);

// The value failure behind a failed check at `at`: the rigidity of the element
// when that is 0 or negative, else the quantity as placed.
ValueFailure TraceValueFailure(const BeamModel& m, const FailurePlace& at);

// The first input value of the results file's header that does not fit single
// precision (rigidity ratios and distributed loads element by element, then
// the concentrated loads and springs node by node).
ValueFailure TraceHeaderValue(const BeamModel& m);

}  // namespace girdo
