// The element pass: end displacements and forces, extremes, stress levels, the
// results file Girdo.dat and the results window text, in one pass from element 1
// to 32. A run-time failure anywhere takes the one failure path.
#include "model/element_results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/results_file.h"
#include "platform/number_text.h"
#include "platform/run_time_failure.h"
#include "platform/text_file.h"

namespace girdo {

// Recovers each element's end forces from the solved displacements and turns them into extremes,
// stress levels, file entries and window text. ComputeElementResults clears the extremes, opens
// the file and runs ElementPass, which calls FormElementWork for one element after another. Gvec
// must already hold displacements, not loads. The failure place is updated ahead of the checks, so
// that the handler in ComputeElementResults can name the value that failed.
void FormElementWork(const Session& s, int e, ElementWork& w, FailurePlace* at) {
  const BeamModel& m = s.model;
  const auto& k = s.analysis.mats.Estiff;
  for (int j = 1; j <= 4; ++j) w.ElemDisp(j) = s.analysis.Gvec(2 * e - 2 + j);
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) w.ElemStiff(r, c) = m.Bstiff(e) * k(r, c);
  }
  // A hinged element was assembled without its start rotation, so the value in Gvec is not this
  // element's own and has to be replaced before the forces are formed.
  if (m.Hinge(e) != 0) {
    if (at) at->quantity = Quantity::kRotation;
    // The element's own rotation at its released start, where the moment is zero.
    const double t = Div(m.Dload(e) / 12, m.Bstiff(e)) + k(1, 2) * w.ElemDisp(1) +
                     k(3, 2) * w.ElemDisp(3) + k(4, 2) * w.ElemDisp(4);
    // With q = 12, rigidity 1 and the other displacements 0, t is 1 and the rotation -0.25; the
    // force loop then gives 1 + 4 * -0.25 = 0 at the released end.
    w.ElemDisp(2) = Finite(-t / k(2, 2));
  }
  const double q = m.Dload(e);
  // End forces are stiffness times displacement minus the nodal loads of q. The plain element's
  // loads serve for a hinged one too, as its corrected rotation already carries the release.
  w.ElemForce(1) = -q / 2;
  w.ElemForce(2) = q / 12;
  w.ElemForce(3) = -q / 2;
  w.ElemForce(4) = -q / 12;
  for (int r = 1; r <= 4; ++r) {
    if (at) at->quantity = r % 2 == 1 ? Quantity::kShearForce : Quantity::kBendingMoment;
    double f = w.ElemForce(r);
    for (int c = 1; c <= 4; ++c) f += w.ElemStiff(r, c) * w.ElemDisp(c);
    w.ElemForce(r) = Finite(f);
  }
}

namespace {

// Node number k as text preceded by a blank and cut to its last two characters.
std::string NodeLabel(int k) {
  std::string t = " " + IntegerText(k);
  return t.substr(t.size() - 2);
}

void RaiseMax(float& extreme, double v) { extreme = std::max(extreme, Sng(v)); }
void LowerMin(float& extreme, double v) { extreme = std::min(extreme, Sng(v)); }

void ElementPass(Session& s, ResultsFileWriter& file, FailurePlace& at, std::string& text) {
  Results& r = s.results;
  const BeamModel& m = s.model;
  const double G = 64 * std::sqrt(3.0) / 20;
  const double Y = 1 / 0.001;
  const double sqrt3 = std::sqrt(3.0);

  // at.element is still 0 here, which is how the handler recognises a header failure.
  WriteResultsFileHeader(s, file);
  ElementWork w;
  for (int e = 1; e <= kElements; ++e) {
    at.element = e;
    FormElementWork(s, e, w, &at);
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
    // The start force is negated so that both ends follow one sign convention: under a constant
    // shear of 5, f(1) is -5 and f(3) is 5, and both count as 5.
    RaiseMax(r.ShearMax, -f(1));
    RaiseMax(r.ShearMax, f(3));
    LowerMin(r.ShearMin, -f(1));
    LowerMin(r.ShearMin, f(3));

    at.quantity = Quantity::kBendingMoment;
    RaiseMax(r.MomAbsMax, std::fabs(f(2)));
    RaiseMax(r.MomAbsMax, std::fabs(f(4)));
    // MomentSign affects only these signed extremes; the end moments stored below and the window
    // text do not use it.
    RaiseMax(r.MomMax, -f(2) * s.MomentSign);
    RaiseMax(r.MomMax, f(4) * s.MomentSign);
    LowerMin(r.MomMin, -f(2) * s.MomentSign);
    LowerMin(r.MomMin, f(4) * s.MomentSign);

    // Deflections and end forces have been checked above; the rotations are
    // first rounded here.
    at.quantity = Quantity::kRotation;
    WriteResultsFileElement(e, w, file);

    const double b = m.Bstiff(e);
    at.quantity = Quantity::kShearForce;
    // Side 0 of a node belongs to the element starting there and side 1 to the one ending there,
    // so a jump across the node is kept.
    r.EndShr(e, 0) = Div(-f(1), b);
    at.quantity = Quantity::kBendingMoment;
    r.EndMom(e, 0) = Div(-f(2), b);
    at.quantity = Quantity::kShearForce;
    r.EndShr(e + 1, 1) = Div(f(3), b);
    at.quantity = Quantity::kBendingMoment;
    r.EndMom(e + 1, 1) = Div(f(4), b);

    // The end values are already divided by b, so the cube root leaves shear stress proportional
    // to force / b^(1/3) and bending stress to moment / b^(2/3). For b = 8, c is 2 and the factors
    // are 4/8 = 1/2 and 2/8 = 1/4.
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

    if (s.ResultsOpen) {
      text += NodeLabel(e) + "  " + SciText(d(1), 6) + "  " + SciText(-f(1), 6) + "  " +
              SciText(-f(2), 6) + "  " + SciText(-r.EndTau(e, 0) * 0.25, 6) + "  " +
              SciText(r.EndSig(e, 0) * 0.5, 6) + "\r\n";
      text += NodeLabel(e + 1) + "  " + SciText(d(3), 6) + "  " + SciText(f(3), 6) + "  " +
              SciText(f(4), 6) + "  " + SciText(-r.EndTau(e + 1, 1) * 0.25, 6) + "  " +
              SciText(r.EndSig(e + 1, 1) * 0.5, 6) + "\r\n";
    }
  }
  // From here on a failure must no longer be put down to element 32.
  at = FailurePlace{};
  file.Close();

  // The outer sides of the two end nodes have no element, so they take the inner side's values.
  for (auto* a : {&r.EndShr, &r.EndMom, &r.EndTau, &r.EndSig}) {
    (*a)(1, 1) = (*a)(1, 0);
    (*a)(kNodes, 0) = (*a)(kNodes, 1);
  }

  // A zero scale becomes 1 only after the pass; set earlier, the 1 would win over smaller true
  // magnitudes.
  if (r.DispAbsMax == 0) r.DispAbsMax = 1;
  if (r.ShearAbsMax == 0) r.ShearAbsMax = 1;
  if (r.MomAbsMax == 0) r.MomAbsMax = 1;
  r.Solved = true;
}

// A value such as 1e39 is finite as a double but beyond the range of a float.
bool FitsSingle(double v) { return std::isfinite(v) && std::isfinite(static_cast<float>(v)); }

}  // namespace

ValueFailure TraceValueFailure(const BeamModel& m, const FailurePlace& at) {
  ValueFailure v;
  // Rigidity is tested first because a bad one can surface as a failure of some other quantity.
  // The negated comparison also catches NaN, and the range test keeps element 0 from being used as
  // an index.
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
  // When every value fits, the result names no element or node of its own and keeps the defaults.
  return v;
}

ElementPassReport ComputeElementResults(Session& s, RunFailures& failures) {
  Results& r = s.results;
  r.DispAbsMax = r.ShearAbsMax = r.MomAbsMax = 0;
  // Starting from 0 keeps zero inside each range: if all deflections are positive, DispMin stays
  // 0.
  r.DispMin = r.DispMax = r.ShearMin = r.ShearMax = r.MomMin = r.MomMax = 0;
  ResultsFileWriter file(failures.files);
  FailurePlace at;
  ElementPassReport report;
  try {
    file.Open(s.AppFile("Girdo.dat"));
    ElementPass(s, file, at, report.results_text);
    report.ok = true;
    return report;
  } catch (const RunTimeFailure& f) {
    // The writer keeps its own failures, so this is a value that failed.
    file.Abandon();
    // The extremes may already include the elements passed before the failure, so Solved has to be
    // false for them not to count as results.
    r.Solved = false;
    // A value failure recorded earlier is kept.
    if (!failures.value) {
      const bool header = at.element == 0;
      failures.value = header ? TraceHeaderValue(s.model) : TraceValueFailure(s.model, at);
    }
    // Rows of the elements that did succeed are dropped, so no partial table is handed on.
    report.results_text.clear();
    report.failure = f.what();
    return report;
  }
}

}  // namespace girdo
