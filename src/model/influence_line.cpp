// Influence lines (see influence_line.h): one factorisation, one substitution
// per load position, one for the line's response to nodal moments, and the
// element shape functions between the nodes.
#include "model/influence_line.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/solver.h"

namespace girdo {

namespace {

using Forces = std::array<double, 4>;  // local freedoms w1, θ1, w2, θ2

// The fixed-end forces on a plain element (both ends held) of a unit force
// at ξ, as the end forces are counted (ElemForce: what the nodes exert on the
// element, along the freedoms): -(1 - 3ξ² + 2ξ³), ξ(1 - ξ)², -(3ξ² - 2ξ³),
// -ξ²(1 - ξ). A uniform load q has the integrals: -q/2, q/12, -q/2, -q/12.
constexpr std::array<Cubic, 4> kFixedEnd = {{
    {{-1, 0, 3, -2}},
    {{0, 1, -2, 1}},
    {{0, 0, -3, 2}},
    {{0, 0, -1, 1}},
}};

Cubic operator*(double s, const Cubic& c) {
  return {{s * c.a[0], s * c.a[1], s * c.a[2], s * c.a[3]}};
}

Cubic operator+(const Cubic& p, const Cubic& q) {
  return {{p.a[0] + q.a[0], p.a[1] + q.a[1], p.a[2] + q.a[2], p.a[3] + q.a[3]}};
}

// What acts on the beam besides the nodal displacements: the fixed-end forces
// f0 of a force inside one element, or the unit force straight on a node
// (which a reaction there takes whole).
struct Load {
  int element = 0;  // 0: no force inside an element
  Forces f0{};
  int node = 0;  // 0: no force on a node
};

// The end forces of element e, as the element pass forms them: the element's
// own start rotation behind a hinge (where the moment is zero), then f0 plus
// the scaled stiffness times the end displacements.
Forces EndForces(const BeamModel& m, const ElementMatrices& mats, int e, const Vector66& u,
                 const Forces& f0) {
  const auto& k = mats.Estiff;
  double d[5];
  for (int j = 1; j <= 4; ++j) d[j] = u(2 * e - 2 + j);
  const double b = m.Bstiff(e);
  if (m.Hinge(e) != 0) {
    const double t = f0[1] / b + k(1, 2) * d[1] + k(3, 2) * d[3] + k(4, 2) * d[4];
    d[2] = -t / k(2, 2);
  }
  Forces f;
  for (int r = 1; r <= 4; ++r) {
    double s = f0[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= 4; ++c) s += (b * k(r, c)) * d[c];
    f[static_cast<std::size_t>(r - 1)] = s;
  }
  return f;
}

// The quantity at node i under the displacements u and the load.
double Evaluate(const BeamModel& m, const ElementMatrices& mats, InfluenceQuantity q, int i,
                const Vector66& u, const Load& load) {
  auto forces = [&](int e) {
    return EndForces(m, mats, e, u, load.element == e ? load.f0 : Forces{});
  };
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return u(2 * i - 1);
    case InfluenceQuantity::kRotation:
      return u(2 * i);
    case InfluenceQuantity::kShearLeft:
      return forces(i - 1)[2];
    case InfluenceQuantity::kShearRight:
      return -forces(i)[0];
    case InfluenceQuantity::kMoment:
      return i <= kElements ? -forces(i)[1] : forces(kElements)[3];
    case InfluenceQuantity::kReactionForce:
    case InfluenceQuantity::kReactionMoment: {
      // Equilibrium of the node: the support and the load on the node balance
      // what the elements take from it.
      const bool force = q == InfluenceQuantity::kReactionForce;
      double from_elements = 0;
      if (i > 1) from_elements += forces(i - 1)[force ? 2 : 3];
      if (i <= kElements) from_elements += forces(i)[force ? 0 : 1];
      const double on_node = force && load.node == i ? 1.0 : 0.0;
      return on_node - from_elements;
    }
  }
  return 0;
}

Quantity ValueQuantity(InfluenceQuantity q) {
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return Quantity::kDeflection;
    case InfluenceQuantity::kRotation:
      return Quantity::kRotation;
    case InfluenceQuantity::kShearLeft:
    case InfluenceQuantity::kShearRight:
    case InfluenceQuantity::kReactionForce:
      return Quantity::kShearForce;
    case InfluenceQuantity::kMoment:
    case InfluenceQuantity::kReactionMoment:
      return Quantity::kBendingMoment;
  }
  return Quantity::kDeflection;
}

InfluenceResult Failed(InfluenceFailure::Kind kind, InfluenceQuantity q, int node) {
  InfluenceResult r;
  r.failure.emplace();
  r.failure->kind = kind;
  r.failure->quantity = q;
  r.failure->node = node;
  return r;
}

// Where the cubic's slope is zero, inside (0, 1).
std::array<double, 2> SlopeZeros(const Cubic& c, int& count) {
  std::array<double, 2> out{};
  count = 0;
  const double A = 3 * c.a[3], B = 2 * c.a[2], C = c.a[1];
  auto keep = [&](double xi) {
    if (std::isfinite(xi) && xi > 0 && xi < 1) out[static_cast<std::size_t>(count++)] = xi;
  };
  if (A == 0) {
    if (B != 0) keep(-C / B);
    return out;
  }
  const double disc = B * B - 4 * A * C;
  if (disc < 0) return out;
  const double q = -0.5 * (B + std::copysign(std::sqrt(disc), B));
  keep(q / A);
  if (q != 0) keep(C / q);
  if (count == 2 && out[1] < out[0]) std::swap(out[0], out[1]);
  return out;
}

void FindPeaks(InfluenceLine& line) {
  struct Candidate {
    double value;
    double x;
  };
  std::vector<Candidate> all;
  all.reserve(4 * kElements + 8);
  for (int e = 1; e <= kElements; ++e) {
    const Cubic& c = line.inside(e);
    all.push_back({line.at_node(e), e - 1.0});
    all.push_back({c.At(0), e - 1.0});
    int n = 0;
    const auto zeros = SlopeZeros(c, n);
    for (int z = 0; z < n; ++z) {
      const double xi = zeros[static_cast<std::size_t>(z)];
      all.push_back({c.At(xi), e - 1.0 + xi});
    }
    all.push_back({c.At(1), static_cast<double>(e)});
  }
  all.push_back({line.at_node(kNodes), static_cast<double>(kElements)});

  double scale = 0;
  for (const Candidate& c : all) scale = std::max(scale, std::fabs(c.value));
  const double tol = 1e-9 * scale;
  line.max = {all[0].value, all[0].x};
  line.min = line.max;
  for (const Candidate& c : all) {
    if (c.value > line.max.value + tol) line.max = {c.value, c.x};
    if (c.value < line.min.value - tol) line.min = {c.value, c.x};
  }
}

bool AllFinite(const InfluenceLine& line) {
  for (int j = 1; j <= kNodes; ++j) {
    if (!std::isfinite(line.at_node(j))) return false;
  }
  for (int e = 1; e <= kElements; ++e) {
    for (double a : line.inside(e).a) {
      if (!std::isfinite(a)) return false;
    }
  }
  return true;
}

}  // namespace

const char* InfluenceQuantityName(InfluenceQuantity q) {
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return "w";
    case InfluenceQuantity::kRotation:
      return "theta";
    case InfluenceQuantity::kShearLeft:
      return "shear-left";
    case InfluenceQuantity::kShearRight:
      return "shear-right";
    case InfluenceQuantity::kMoment:
      return "moment";
    case InfluenceQuantity::kReactionForce:
      return "reaction-force";
    case InfluenceQuantity::kReactionMoment:
      return "reaction-moment";
  }
  return "";
}

std::optional<InfluenceQuantity> InfluenceQuantityFromName(const std::string& name) {
  for (int i = 0; i < kInfluenceQuantityCount; ++i) {
    const auto q = static_cast<InfluenceQuantity>(i);
    if (name == InfluenceQuantityName(q)) return q;
  }
  return std::nullopt;
}

const char* InfluenceQuantityUnit(InfluenceQuantity q) {
  switch (q) {
    case InfluenceQuantity::kDeflection:
      return "w/L";
    case InfluenceQuantity::kRotation:
      return "theta";
    case InfluenceQuantity::kShearLeft:
    case InfluenceQuantity::kShearRight:
    case InfluenceQuantity::kReactionForce:
      return "S L^2/EIo";
    case InfluenceQuantity::kMoment:
    case InfluenceQuantity::kReactionMoment:
      return "M L/EIo";
  }
  return "";
}

double InfluenceLine::At(double x) const {
  if (!(x > 0)) return at_node(1);
  if (x >= kElements) return at_node(kNodes);
  const double whole = std::floor(x);
  const int e = static_cast<int>(whole) + 1;
  if (x == whole) return at_node(e);
  return inside(e).At(x - whole);
}

namespace {

// Node out of range, or a shear beyond the beam's end.
std::optional<InfluenceResult> RequestFailure(InfluenceQuantity quantity, int i) {
  using Kind = InfluenceFailure::Kind;
  if (i < 1 || i > kNodes) return Failed(Kind::kNodeOutOfRange, quantity, i);
  if (quantity == InfluenceQuantity::kShearLeft && i == 1) {
    return Failed(Kind::kNoElementLeft, quantity, i);
  }
  if (quantity == InfluenceQuantity::kShearRight && i == kNodes) {
    return Failed(Kind::kNoElementRight, quantity, i);
  }
  return std::nullopt;
}

// A reaction where the node has no support of that kind.
bool NotSupported(const BeamModel& m, InfluenceQuantity quantity, int i) {
  const bool takes_force = m.Bcond(2 * i - 1) != 0 || m.Spring(i) != 0;
  const bool takes_moment = m.Bcond(2 * i) != 0;
  return (quantity == InfluenceQuantity::kReactionForce && !takes_force) ||
         (quantity == InfluenceQuantity::kReactionMoment && !takes_moment);
}

InfluenceResult LineOf(const Factorisation& factors, InfluenceQuantity quantity, int i);

}  // namespace

InfluenceResult ComputeInfluenceLine(const BeamModel& m, const ElementMatrices& mats,
                                     InfluenceQuantity quantity, int node) {
  using Kind = InfluenceFailure::Kind;
  const int i = node;
  if (std::optional<InfluenceResult> r = RequestFailure(quantity, i)) return std::move(*r);
  // The system exactly as an analysis forms and factorises it.
  Factorised f = Factorise(m, mats);
  switch (f.status) {
    case Factorised::Status::kNoSupport:
      return Failed(Kind::kNoSupport, quantity, i);
    case Factorised::Status::kMechanism: {
      InfluenceResult r = Failed(Kind::kMechanism, quantity, i);
      r.failure->mechanism = std::move(f.mechanism);
      return r;
    }
    case Factorised::Status::kUnsolvable:
    case Factorised::Status::kFactorised:
      break;
  }
  if (NotSupported(m, quantity, i)) return Failed(Kind::kNotSupported, quantity, i);
  if (!f.factors) return Failed(Kind::kUnsolvable, quantity, i);
  return LineOf(*f.factors, quantity, i);
}

InfluenceResult ComputeInfluenceLine(const Factorisation& f, InfluenceQuantity quantity, int node) {
  const int i = node;
  if (std::optional<InfluenceResult> r = RequestFailure(quantity, i)) return std::move(*r);
  if (NotSupported(f.Structure(), quantity, i)) {
    return Failed(InfluenceFailure::Kind::kNotSupported, quantity, i);
  }
  return LineOf(f, quantity, i);
}

namespace {

// A rigidity not above 0 (or not finite) leaves no line: the value failure
// that names it.
std::optional<InfluenceResult> RigidityFailure(const BeamModel& m, InfluenceQuantity quantity,
                                               int i) {
  for (int e = 1; e <= kElements; ++e) {
    if (!(m.Bstiff(e) > 0) || !std::isfinite(m.Bstiff(e))) {
      InfluenceResult r = Failed(InfluenceFailure::Kind::kValue, quantity, i);
      ValueFailure& v = r.failure->value;
      v.kind = ValueFailure::Kind::kRigidity;
      v.quantity = Quantity::kRigidityRatio;
      v.element = e;
      v.rigidity = m.Bstiff(e);
      return r;
    }
  }
  return std::nullopt;
}

// The line between the nodes from its responses to a unit force and a unit
// moment at every node, then the checks and the peaks.
InfluenceResult Complete(const Factorisation& factors, InfluenceLine line,
                         const Array1<double, 1, kNodes>& force_response,
                         const Array1<double, 1, kNodes>& moment_response, bool peaks) {
  const BeamModel& m = factors.Structure();
  const ElementMatrices& mats = factors.Matrices();
  const InfluenceQuantity quantity = line.quantity;
  const int i = line.node;
  Vector66 zero;
  zero.Fill(0);
  // Inside element e: the consistent nodal loads of the force at ξ (the
  // fixed-end forces taken off the nodes; behind a hinge those of an element
  // pinned at its start) times the responses to them, plus what the fixed-end
  // forces themselves add to the quantity (only in the elements at the node:
  // elsewhere they reach no value of it).
  const auto& k = mats.Estiff;
  for (int e = 1; e <= kElements; ++e) {
    std::array<Cubic, 4> nodal;
    for (std::size_t r = 0; r < 4; ++r) nodal[r] = -1.0 * kFixedEnd[r];
    if (m.Hinge(e) != 0) {
      for (int r = 1; r <= 4; ++r) {
        const auto ru = static_cast<std::size_t>(r - 1);
        nodal[ru] = r == 2 ? Cubic{} : nodal[ru] + (k(r, 2) / k(2, 2)) * kFixedEnd[1];
      }
    }
    const double response[4] = {force_response(e), moment_response(e), force_response(e + 1),
                                moment_response(e + 1)};
    Cubic c;
    for (std::size_t r = 0; r < 4; ++r) c = c + response[r] * nodal[r];
    if (e == i - 1 || e == i) {
      for (std::size_t r = 0; r < 4; ++r) {
        Load inside;
        inside.element = e;
        inside.f0[r] = 1;
        const double g = Evaluate(m, mats, quantity, i, zero, inside);
        if (g != 0) c = c + g * kFixedEnd[r];
      }
    }
    line.inside(e) = c;
  }

  if (!AllFinite(line)) {
    InfluenceResult r = Failed(InfluenceFailure::Kind::kValue, quantity, i);
    r.failure->value.kind = ValueFailure::Kind::kTooLarge;
    r.failure->value.quantity = ValueQuantity(quantity);
    r.failure->value.node = i;
    return r;
  }
  if (peaks) FindPeaks(line);
  InfluenceResult r;
  r.line = std::move(line);
  return r;
}

InfluenceResult LineOf(const Factorisation& factors, InfluenceQuantity quantity, int i) {
  const BeamModel& m = factors.Structure();
  const ElementMatrices& mats = factors.Matrices();
  if (std::optional<InfluenceResult> r = RigidityFailure(m, quantity, i)) return std::move(*r);

  InfluenceLine line;
  line.quantity = quantity;
  line.node = i;

  // One substitution per load position: the unit force at node j, which a
  // held deflection takes straight into its support.
  Array1<double, 1, kNodes> force_response;  // without the force's direct part
  for (int j = 1; j <= kNodes; ++j) {
    Vector66 u;
    u.Fill(0);
    if (m.Bcond(2 * j - 1) == 0) u(2 * j - 1) = 1;
    factors.Substitute(u);
    Load on_node;
    on_node.node = j;
    line.at_node(j) = Evaluate(m, mats, quantity, i, u, on_node);
    force_response(j) = Evaluate(m, mats, quantity, i, u, Load{});
  }

  // The response to a unit moment at node j is c·u for the moment's
  // displacements u, where c holds the quantity's weights on the freedoms;
  // the matrix being symmetric, that is the rotation at node j under the load
  // vector c: one substitution for all 33 nodes.
  Vector66 zero;
  zero.Fill(0);
  Vector66 dual;
  dual.Fill(0);
  for (int n = std::max(1, i - 1); n <= std::min(kNodes, i + 1); ++n) {
    for (int k : {2 * n - 1, 2 * n}) {
      if (m.Bcond(k) != 0) continue;
      Vector66 unit = zero;
      unit(k) = 1;
      dual(k) = Evaluate(m, mats, quantity, i, unit, Load{});
    }
  }
  factors.Substitute(dual);
  Array1<double, 1, kNodes> moment_response;
  for (int j = 1; j <= kNodes; ++j) moment_response(j) = m.Bcond(2 * j) != 0 ? 0 : dual(2 * j);
  return Complete(factors, std::move(line), force_response, moment_response, true);
}

}  // namespace

std::vector<InfluenceResult> ComputeInfluenceLines(const Factorisation& f,
                                                   const std::vector<InfluenceRequest>& requests,
                                                   bool peaks) {
  const BeamModel& m = f.Structure();
  const ElementMatrices& mats = f.Matrices();
  std::vector<InfluenceResult> out;
  out.reserve(requests.size());
  // The displacements under a unit force and under a unit moment at every
  // node (none where the node holds that freedom: the support takes it).
  std::vector<Vector66> force(kNodes + 1), moment(kNodes + 1);
  for (int j = 1; j <= kNodes; ++j) {
    force[static_cast<std::size_t>(j)].Fill(0);
    moment[static_cast<std::size_t>(j)].Fill(0);
    if (m.Bcond(2 * j - 1) == 0) {
      force[static_cast<std::size_t>(j)](2 * j - 1) = 1;
      f.Substitute(force[static_cast<std::size_t>(j)]);
    }
    if (m.Bcond(2 * j) == 0) {
      moment[static_cast<std::size_t>(j)](2 * j) = 1;
      f.Substitute(moment[static_cast<std::size_t>(j)]);
    }
  }
  for (const InfluenceRequest& request : requests) {
    const InfluenceQuantity quantity = request.quantity;
    const int i = request.node;
    if (std::optional<InfluenceResult> r = RequestFailure(quantity, i)) {
      out.push_back(std::move(*r));
      continue;
    }
    if (NotSupported(m, quantity, i)) {
      out.push_back(Failed(InfluenceFailure::Kind::kNotSupported, quantity, i));
      continue;
    }
    if (std::optional<InfluenceResult> r = RigidityFailure(m, quantity, i)) {
      out.push_back(std::move(*r));
      continue;
    }
    InfluenceLine line;
    line.quantity = quantity;
    line.node = i;
    Array1<double, 1, kNodes> force_response, moment_response;
    for (int j = 1; j <= kNodes; ++j) {
      const Vector66& u = force[static_cast<std::size_t>(j)];
      // Only the force on the node of a reaction reaches it directly.
      Load on_node;
      on_node.node = j;
      force_response(j) = Evaluate(m, mats, quantity, i, u, Load{});
      line.at_node(j) = quantity == InfluenceQuantity::kReactionForce && j == i
                            ? Evaluate(m, mats, quantity, i, u, on_node)
                            : force_response(j);
      moment_response(j) =
          m.Bcond(2 * j) != 0
              ? 0
              : Evaluate(m, mats, quantity, i, moment[static_cast<std::size_t>(j)], Load{});
    }
    out.push_back(Complete(f, std::move(line), force_response, moment_response, peaks));
  }
  return out;
}

}  // namespace girdo
