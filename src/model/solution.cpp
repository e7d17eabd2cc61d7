// Solving a model (see solution.h): the factorisation of its structure, the
// substitution of its loads, and the element pass from element 1 to 32, which
// forms every value the readers take and stops at the first one that cannot
// be carried on.
#include "model/solution.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/assembly.h"
#include "platform/double_double.h"
#include "platform/run_time_failure.h"

namespace girdo {

struct FactorisationAccess {
  static BeamModel& Structure(Factorisation& f) { return f.m_structure; }
  static ElementMatrices& Matrices(Factorisation& f) { return f.m_mats; }
  static Matrix66& Lu(Factorisation& f) { return f.m_lu; }
  static PivotVector& Pivots(Factorisation& f) { return f.m_pivot_row; }
};

struct SolutionAccess {
  // `formed`: the end values of every element are already there (a refined
  // solution); otherwise they are formed from the displacements.
  static void ElementPass(Solution& s, bool formed = false);
  static EquationCheck CheckEquations(const Solution& s);
  static std::shared_ptr<const Solution> Refine(const Solution& s);
  static std::shared_ptr<const Solution> Make(std::shared_ptr<const Factorisation> factors,
                                              const BeamModel& loads,
                                              const std::vector<Settlement>& settlements);
};

const ElementMatrices& UnitElementMatrices() {
  static const ElementMatrices mats = [] {
    ElementMatrices m;
    BuildElementMatrices(m);
    return m;
  }();
  return mats;
}

// The stiffness is assembled into the factors' place, which the assembly fills
// whole: it starts unfilled. (Both constructors are the class's own, so that
// a new object is not first cleared as a whole.)
Factorisation::Factorisation() : m_lu(Unfilled{}) {}

Solution::Solution() = default;

bool SameStructure(const BeamModel& a, const BeamModel& b) {
  return a.Bcond == b.Bcond && a.Bstiff == b.Bstiff && a.Hinge == b.Hinge && a.Spring == b.Spring;
}

void Factorisation::Substitute(Vector66& rhs) const {
  LuSubstitute(m_lu, rhs, m_pivot_row, kFreedoms);
}

bool Factorisation::AddSettlement(Vector66& rhs, const Settlement& s) const {
  if (s.node < 1 || s.node > kNodes) return false;
  const int i = 2 * s.node - 1;
  const BeamModel& m = m_structure;
  if (m.Bcond(i) == 0) return false;
  // Column i of the stiffness before the constraints: the two elements at
  // the node (its spring takes no force, the deflection being held).
  for (const int e : {s.node - 1, s.node}) {
    if (e < 1 || e > kElements) continue;
    const auto& k = m.Hinge(e) != 0 ? m_mats.EstiffH : m_mats.Estiff;
    const int c = i - (2 * e - 2);  // the freedom's place in the element, 1 or 3
    for (int r = 1; r <= 4; ++r) {
      const int j = 2 * e - 2 + r;
      if (m.Bcond(j) == 0) rhs(j) -= k(r, c) * m.Bstiff(e) * s.w;
    }
  }
  rhs(i) = s.w;
  return true;
}

Factorised Factorise(const BeamModel& m, const ElementMatrices& mats) {
  Factorised out;
  if (!HasSupport(m)) return out;
  // A beam that can move without bending has no solution; the solver would
  // not always notice (an exactly zero pivot is replaced and the run goes on).
  if (std::optional<Mechanism> mechanism = FindMechanism(m)) {
    out.status = Factorised::Status::kMechanism;
    out.mechanism = std::move(mechanism);
    return out;
  }
  auto f = std::make_shared<Factorisation>();
  FactorisationAccess::Structure(*f) = m;
  FactorisationAccess::Matrices(*f) = mats;
  Matrix66& g = FactorisationAccess::Lu(*f);
  AssembleStiffness(m, mats, g);
  ApplyConstraints(m, g);
  Vector66 row_scale;
  if (!LuDecompose(g, row_scale, FactorisationAccess::Pivots(*f), kFreedoms)) {
    out.status = Factorised::Status::kUnsolvable;
    return out;
  }
  out.status = Factorised::Status::kFactorised;
  out.factors = std::move(f);
  return out;
}

namespace {

void RaiseMax(float& extreme, double v) { extreme = std::max(extreme, Sng(v)); }
void LowerMin(float& extreme, double v) { extreme = std::min(extreme, Sng(v)); }

// The end values of element e from the displacements u. Raises
// RunTimeFailure on a division by a zero rigidity or a value that is not
// finite; `at` holds the quantity being formed.
void FormElementWork(const BeamModel& m, const ElementMatrices& mats, const Vector66& u, int e,
                     ElementWork& w, FailurePlace& at) {
  const auto& k = mats.Estiff;
  Array2<double, 1, 4, 1, 4> stiff;
  for (int j = 1; j <= 4; ++j) w.ElemDisp(j) = u(2 * e - 2 + j);
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) stiff(r, c) = m.Bstiff(e) * k(r, c);
  }
  if (m.Hinge(e) != 0) {
    at.quantity = Quantity::kRotation;
    // The element's own rotation at its released start, where the moment is zero.
    const double t = Div(m.Dload(e) / 12, m.Bstiff(e)) + k(1, 2) * w.ElemDisp(1) +
                     k(3, 2) * w.ElemDisp(3) + k(4, 2) * w.ElemDisp(4);
    w.ElemDisp(2) = Finite(-t / k(2, 2));
  }
  const double q = m.Dload(e);
  w.ElemForce(1) = -q / 2;
  w.ElemForce(2) = q / 12;
  w.ElemForce(3) = -q / 2;
  w.ElemForce(4) = -q / 12;
  for (int r = 1; r <= 4; ++r) {
    at.quantity = r % 2 == 1 ? Quantity::kShearForce : Quantity::kBendingMoment;
    double f = w.ElemForce(r);
    for (int c = 1; c <= 4; ++c) f += stiff(r, c) * w.ElemDisp(c);
    w.ElemForce(r) = Finite(f);
  }
}

}  // namespace

void SolutionAccess::ElementPass(Solution& s, bool formed) {
  Results& r = s.m_results;
  const BeamModel& m = s.m_model;
  const ElementMatrices& mats = s.m_factors->Matrices();
  const double G = 64 * std::sqrt(3.0) / 20;
  const double Y = 1 / 0.001;
  const double sqrt3 = std::sqrt(3.0);

  using Stage = ElementPassStop::Stage;
  FailurePlace at;
  Stage stage = Stage::kBeforeRows;
  try {
    for (int e = 1; e <= kElements; ++e) {
      at = {e, 0, Quantity::kDeflection};
      stage = Stage::kBeforeRows;
      ElementWork& w = s.m_elements(e);
      if (!formed) FormElementWork(m, mats, s.m_u, e, w, at);
      const auto& d = w.ElemDisp;
      const auto& f = w.ElemForce;

      at.quantity = Quantity::kDeflection;
      RaiseMax(r.DispAbsMax, std::fabs(d(1)));
      RaiseMax(r.DispAbsMax, std::fabs(d(3)));
      RaiseMax(r.DispMax, d(1));
      RaiseMax(r.DispMax, d(3));
      LowerMin(r.DispMin, d(1));
      LowerMin(r.DispMin, d(3));

      at.quantity = Quantity::kShearForce;
      RaiseMax(r.ShearAbsMax, std::fabs(f(1)));
      RaiseMax(r.ShearAbsMax, std::fabs(f(3)));
      RaiseMax(r.ShearMax, -f(1));
      RaiseMax(r.ShearMax, f(3));
      LowerMin(r.ShearMin, -f(1));
      LowerMin(r.ShearMin, f(3));

      at.quantity = Quantity::kBendingMoment;
      RaiseMax(r.MomAbsMax, std::fabs(f(2)));
      RaiseMax(r.MomAbsMax, std::fabs(f(4)));
      RaiseMax(r.MomMax, -f(2));
      RaiseMax(r.MomMax, f(4));
      LowerMin(r.MomMin, -f(2));
      LowerMin(r.MomMin, f(4));

      // The results file's rows round every value to single precision;
      // deflections and end forces have been checked above, the rotations
      // are first rounded there.
      at.quantity = Quantity::kRotation;
      stage = Stage::kInRows;
      Sng(-d(2));
      Sng(-d(4));
      stage = Stage::kAfterRows;

      const double b = m.Bstiff(e);
      at.quantity = Quantity::kShearForce;
      r.EndShr(e, 0) = Div(-f(1), b);
      at.quantity = Quantity::kBendingMoment;
      r.EndMom(e, 0) = Div(-f(2), b);
      at.quantity = Quantity::kShearForce;
      r.EndShr(e + 1, 1) = Div(f(3), b);
      at.quantity = Quantity::kBendingMoment;
      r.EndMom(e + 1, 1) = Div(f(4), b);

      const double c = FracPow(b, 0.3333333333333333);
      const int nodes[2][2] = {{e, 0}, {e + 1, 1}};
      for (const auto& ns : nodes) {
        const int n = ns[0];
        const int side = ns[1];
        at.quantity = Quantity::kShearStress;
        r.EndTau(n, side) = Finite(-r.EndShr(n, side) * sqrt3 * G * G * Y * 0.5 * (c * c));
        at.quantity = Quantity::kBendingStress;
        r.EndSig(n, side) = Finite(r.EndMom(n, side) * G * Y * c);
      }
    }
  } catch (const RunTimeFailure& f) {
    ElementPassStop stop;
    stop.at = at;
    stop.stage = stage;
    stop.value = TraceValueFailure(m, at);
    stop.detail = f.what();
    s.m_stop = std::move(stop);
    return;
  }

  for (auto* a : {&r.EndShr, &r.EndMom, &r.EndTau, &r.EndSig}) {
    (*a)(1, 1) = (*a)(1, 0);
    (*a)(kNodes, 0) = (*a)(kNodes, 1);
  }
  if (r.DispAbsMax == 0) r.DispAbsMax = 1;
  if (r.ShearAbsMax == 0) r.ShearAbsMax = 1;
  if (r.MomAbsMax == 0) r.MomAbsMax = 1;
}

std::shared_ptr<const Solution> SolutionAccess::Make(std::shared_ptr<const Factorisation> factors,
                                                     const BeamModel& loads,
                                                     const std::vector<Settlement>& settlements) {
  auto s = std::make_shared<Solution>();
  s->m_model = loads;
  s->m_settlements = settlements;
  BuildLoadVector(loads, factors->Matrices(), s->m_u);
  for (const Settlement& settled : settlements) {
    if (!factors->AddSettlement(s->m_u, settled)) return nullptr;
  }
  factors->Substitute(s->m_u);
  s->m_factors = std::move(factors);
  ElementPass(*s);
  if (s->Complete()) s->m_check = CheckEquations(*s);
  return s;
}

bool EquationCheck::Reliable() const {
  return equilibrium <= kReliableLimit && residual <= kReliableLimit;
}

EquationCheck SolutionAccess::CheckEquations(const Solution& s) {
  const BeamModel& m = s.m_model;
  double load_scale = 0;
  for (int e = 1; e <= kElements; ++e) load_scale += std::fabs(m.Dload(e));
  for (int n = 1; n <= kNodes; ++n) {
    load_scale += std::fabs(m.Cload(n, 0)) + std::fabs(m.Cload(n, 1));
  }
  EquationCheck check;
  if (!(load_scale > 0)) return check;

  // What the elements take from each node, and the sums of loads and
  // reactions, in the order in which the summary forms them.
  Array2<double, 1, kNodes, 0, 1> from_elements;
  from_elements.Fill(0);
  for (int e = 1; e <= kElements; ++e) {
    const auto& f = s.m_elements(e).ElemForce;
    from_elements(e, 0) += f(1);
    from_elements(e, 1) += f(2);
    from_elements(e + 1, 0) += f(3);
    from_elements(e + 1, 1) += f(4);
  }
  double loads = 0, reactions = 0, residual = 0;
  for (int e = 1; e <= kElements; ++e) loads += m.Dload(e) * 1.0;
  for (int n = 1; n <= kNodes; ++n) loads += m.Cload(n, 0);
  for (int n = 1; n <= kNodes; ++n) {
    const bool deflection_held = m.Bcond(2 * n - 1) != 0;
    const bool spring = m.Spring(n) != 0;
    if (deflection_held || spring) reactions += m.Cload(n, 0) - from_elements(n, 0);
    if (!deflection_held) {
      const double spring_force = spring ? m.Spring(n) * s.m_u(2 * n - 1) : 0.0;
      residual = std::max(residual, std::fabs(m.Cload(n, 0) - from_elements(n, 0) - spring_force));
    }
    if (m.Bcond(2 * n) == 0) {
      residual = std::max(residual, std::fabs(m.Cload(n, 1) - from_elements(n, 1)));
    }
  }
  check.equilibrium = std::fabs(loads - reactions) / load_scale;
  check.residual = residual / load_scale;
  return check;
}

std::shared_ptr<const Solution> SolutionAccess::Refine(const Solution& s) {
  const BeamModel& m = s.m_model;
  const Factorisation& factors = *s.m_factors;
  const ElementMatrices& mats = factors.Matrices();
  Vector66 loads;
  BuildLoadVector(m, mats, loads);
  Array1<DoubleDouble, 1, kFreedoms> u;
  for (int i = 1; i <= kFreedoms; ++i) u(i) = {s.m_u(i), 0.0};

  std::shared_ptr<const Solution> best;
  double best_figure = s.m_check.Figure();
  for (int round = 0; round < 3; ++round) {
    // The residual of the equations at the free freedoms, element by element
    // (the held ones already have their prescribed values).
    Array1<DoubleDouble, 1, kFreedoms> r;
    for (int i = 1; i <= kFreedoms; ++i) r(i) = {loads(i), 0.0};
    for (int e = 1; e <= kElements; ++e) {
      const auto& k = m.Hinge(e) != 0 ? mats.EstiffH : mats.Estiff;
      for (int row = 1; row <= 4; ++row) {
        DoubleDouble taken;
        for (int c = 1; c <= 4; ++c) {
          if (k(row, c) != 0) taken = taken + u(2 * e - 2 + c) * k(row, c) * m.Bstiff(e);
        }
        r(2 * e - 2 + row) = r(2 * e - 2 + row) - taken;
      }
    }
    for (int n = 1; n <= kNodes; ++n) {
      if (m.Spring(n) != 0) r(2 * n - 1) = r(2 * n - 1) - u(2 * n - 1) * m.Spring(n);
    }
    Vector66 correction;
    bool moves = false;  // a correction that changes nothing ends the refinement
    for (int i = 1; i <= kFreedoms; ++i) correction(i) = m.Bcond(i) != 0 ? 0.0 : r(i).Value();
    factors.Substitute(correction);
    for (int i = 1; i <= kFreedoms; ++i) {
      if (!std::isfinite(correction(i))) return best ? best : nullptr;
      moves = moves || correction(i) != 0;
      u(i) = u(i) + DoubleDouble{correction(i), 0.0};
    }
    if (!moves) break;

    auto refined = std::make_shared<Solution>();
    refined->m_model = m;
    refined->m_settlements = s.m_settlements;
    refined->m_factors = s.m_factors;
    refined->m_refined = true;
    for (int i = 1; i <= kFreedoms; ++i) refined->m_u(i) = u(i).Value();
    // The end values to the same precision: the end forces are small
    // differences of large terms where the equations are ill-conditioned.
    const auto& k = mats.Estiff;
    for (int e = 1; e <= kElements; ++e) {
      DoubleDouble d[5];
      for (int j = 1; j <= 4; ++j) d[j] = u(2 * e - 2 + j);
      if (m.Hinge(e) != 0) {
        const DoubleDouble t = DoubleDouble{m.Dload(e) / 12 / m.Bstiff(e), 0.0} + d[1] * k(1, 2) +
                               d[3] * k(3, 2) + d[4] * k(4, 2);
        d[2] = t * (-1 / k(2, 2));
      }
      const double q = m.Dload(e);
      const double fixed_end[5] = {0, -q / 2, q / 12, -q / 2, -q / 12};
      ElementWork& w = refined->m_elements(e);
      for (int row = 1; row <= 4; ++row) {
        DoubleDouble f{fixed_end[row], 0.0};
        for (int c = 1; c <= 4; ++c) f = f + d[c] * k(row, c) * m.Bstiff(e);
        w.ElemDisp(row) = d[row].Value();
        w.ElemForce(row) = f.Value();
      }
    }
    ElementPass(*refined, true);
    if (!refined->Complete()) break;
    refined->m_check = CheckEquations(*refined);
    const double figure = refined->m_check.Figure();
    if (!(figure < best_figure)) break;
    best_figure = figure;
    best = std::move(refined);
  }
  return best;
}

std::shared_ptr<const Solution> RefineSolution(const std::shared_ptr<const Solution>& s) {
  if (!s || !s->Complete() || s->Check().Reliable()) return s;
  std::shared_ptr<const Solution> refined = SolutionAccess::Refine(*s);
  return refined ? refined : s;
}

LikelyCause FindLikelyCause(const BeamModel& m) {
  // A contrast smaller than this stands out.
  constexpr double kStandsOut = 1e-3;
  LikelyCause cause;
  int soft = 1, stiff = 1;
  for (int e = 1; e <= kElements; ++e) {
    if (!(m.Bstiff(e) > 0)) return cause;
    if (m.Bstiff(e) < m.Bstiff(soft)) soft = e;
    if (m.Bstiff(e) > m.Bstiff(stiff)) stiff = e;
  }
  // The neighbour of element e whose rigidity is farthest from its own, the
  // left one of two alike.
  auto neighbour = [&m](int e, bool stiffer) {
    if (e == 1) return 2;
    if (e == kElements) return kElements - 1;
    const double left = m.Bstiff(e - 1), right = m.Bstiff(e + 1);
    return (stiffer ? right > left : right < left) ? e + 1 : e - 1;
  };
  if (m.Bstiff(soft) / m.Bstiff(stiff) < kStandsOut) {
    // The odd one out: the softest element when most of the beam is nearer
    // the stiffest (on a logarithmic scale), else the stiffest.
    const double middle = std::sqrt(m.Bstiff(soft)) * std::sqrt(m.Bstiff(stiff));
    int stiff_side = 0;
    for (int e = 1; e <= kElements; ++e) stiff_side += m.Bstiff(e) > middle ? 1 : 0;
    const bool soft_stands_out = 2 * stiff_side >= kElements;
    cause.kind = LikelyCause::Kind::kRigidity;
    cause.subject = soft_stands_out ? soft : stiff;
    cause.other = neighbour(cause.subject, soft_stands_out);
    // A neighbour much like the subject: the contrast is with the far end of
    // the range.
    const int far = soft_stands_out ? stiff : soft;
    const double near_contrast = m.Bstiff(cause.subject) / m.Bstiff(cause.other);
    const double far_contrast = m.Bstiff(cause.subject) / m.Bstiff(far);
    if (std::fabs(std::log10(far_contrast)) > std::fabs(std::log10(near_contrast)) + 1) {
      cause.other = far;
    }
    cause.ratio = m.Bstiff(cause.subject) / m.Bstiff(cause.other);
    return cause;
  }
  // A spring far softer than the bending stiffness 12 EI/L³ of the stiffer
  // element beside its node.
  for (int n = 1; n <= kNodes; ++n) {
    if (!(m.Spring(n) > 0)) continue;
    const int e = n == 1        ? 1
                  : n == kNodes ? kElements
                                : (m.Bstiff(n) > m.Bstiff(n - 1) ? n : n - 1);
    const double ratio = m.Spring(n) / (12 * m.Bstiff(e));
    if (ratio < kStandsOut && (cause.kind == LikelyCause::Kind::kNone || ratio < cause.ratio)) {
      cause = {LikelyCause::Kind::kSpring, n, e, ratio};
    }
  }
  return cause;
}

bool Solution::BelongsTo(const BeamModel& m) const {
  return m_settlements.empty() && m_model.SameSetup(m);
}

SolveOutcome SolveModel(const BeamModel& m) {
  Factorised f = Factorise(m);
  SolveOutcome out;
  out.status = f.status;
  out.mechanism = std::move(f.mechanism);
  if (f.factors) out.solution = SolutionAccess::Make(std::move(f.factors), m, {});
  return out;
}

std::shared_ptr<const Solution> SolveLoads(std::shared_ptr<const Factorisation> factors,
                                           const BeamModel& loads,
                                           const std::vector<Settlement>& settlements) {
  if (!factors || !SameStructure(factors->Structure(), loads)) return nullptr;
  return SolutionAccess::Make(std::move(factors), loads, settlements);
}

ValueFailure TraceValueFailure(const BeamModel& m, const FailurePlace& at) {
  ValueFailure v;
  if (at.element >= 1 && at.element <= kElements && !(m.Bstiff(at.element) > 0)) {
    v.kind = ValueFailure::Kind::kRigidity;
    v.quantity = Quantity::kRigidityRatio;
    v.element = at.element;
    v.rigidity = m.Bstiff(at.element);
    return v;
  }
  v.kind = ValueFailure::Kind::kTooLarge;
  v.quantity = at.quantity;
  v.element = at.element;
  v.node = at.node;
  return v;
}

namespace {

bool FitsSingle(double v) { return std::isfinite(v) && std::isfinite(static_cast<float>(v)); }

}  // namespace

ValueFailure TraceHeaderValue(const BeamModel& m) {
  ValueFailure v;
  for (int e = 1; e <= kElements; ++e) {
    if (!FitsSingle(m.Bstiff(e))) return {v.kind, Quantity::kRigidityRatio, e, 0, 0};
    if (!FitsSingle(m.Dload(e))) return {v.kind, Quantity::kDistributedLoad, e, 0, 0};
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (!FitsSingle(m.Cload(n, 0))) return {v.kind, Quantity::kConcentratedShear, 0, n, 0};
    if (!FitsSingle(m.Cload(n, 1))) return {v.kind, Quantity::kConcentratedMoment, 0, n, 0};
    if (!FitsSingle(m.Spring(n))) return {v.kind, Quantity::kSpringConstant, 0, n, 0};
  }
  return v;
}

}  // namespace girdo
