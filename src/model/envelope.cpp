// The analysis of a project and the envelopes of its combinations (see
// envelope.h).
#include "model/envelope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "model/result_summary.h"

namespace girdo {

// The node quantities of an envelope, as indices of PartValues::node.
enum NodeQuantity : int {
  kQW,
  kQShearLeft,
  kQShearRight,
  kQMoment,
  kQReactionForce,
  kQReactionMoment,
  kNodeQuantities
};

// One part's values: at the nodes, and as polynomials in ξ inside each element.
struct PartValues {
  std::array<std::array<double, kNodes + 1>, kNodeQuantities> node{};
  struct Element {
    std::array<double, 5> w{};  // w1, -θ1, C, B, A
    std::array<double, 3> m{};  // M1, S1, -q/2
    double w_end = 0, m_end = 0;
  };
  std::array<Element, kElements + 1> el{};
};

struct EnvelopeParts {
  struct Term {
    CaseKind kind = CaseKind::kPermanent;
    double a = 1, b = 1;  // unfavourable, favourable
    bool patterned = false;
  };
  struct Part {
    std::shared_ptr<const PartValues> values;
    int term = 0;
    int span = 0;  // 0: the case whole
  };
  // One arrangement: the factors each part may take (a == b where the
  // arrangement fixes it) and, for "code", the loaded spans.
  struct Scenario {
    std::vector<double> a, b;
    std::vector<int> loaded;
    bool arranged = false;
  };
  std::vector<Term> terms;
  std::vector<Part> parts;
  std::vector<Scenario> scenarios;
};

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Polynomials of degree 4 at most, c[0] + c[1] ξ + ... + c[deg] ξ^deg.

double Eval(const double* c, int deg, double x) {
  double v = c[deg];
  for (int k = deg - 1; k >= 0; --k) v = v * x + c[k];
  return v;
}

int Degree(const double* c, int deg) {
  while (deg > 0 && c[deg] == 0) --deg;
  return deg;
}

// The root in (a, b) of a polynomial monotone there, with f(a) and f(b) of
// opposite signs: Newton's steps kept inside the shrinking bracket, halving
// where a step would leave it, until the step is below the spacing of
// doubles at the root.
double BracketedRoot(const double* c, int deg, double a, double b, double fa) {
  double d[4] = {0, 0, 0, 0};
  for (int k = 1; k <= deg; ++k) d[k - 1] = k * c[k];
  double x = a + (b - a) / 2;
  for (int it = 0; it < 200; ++it) {
    const double fx = Eval(c, deg, x);
    if (fx == 0) return x;
    if ((fx < 0) == (fa < 0)) {
      a = x;
      fa = fx;
    } else {
      b = x;
    }
    const double dfx = Eval(d, deg - 1, x);
    double next = dfx != 0 ? x - fx / dfx : a + (b - a) / 2;
    if (!(next > a && next < b)) next = a + (b - a) / 2;
    if (std::fabs(next - x) <=
            4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(x)) ||
        next <= a || next >= b) {
      return next;
    }
    x = next;
  }
  return x;
}

// The real roots of c in the open interval (lo, hi), ascending; returns how
// many (4 at most). Each root of a polynomial of degree 3 or more lies in a
// stretch between the stationary points, where it is monotone; a stationary
// point where the value is exactly 0 is a root that touches.
int RootsIn(const double* c, int deg, double lo, double hi, double* out) {
  deg = Degree(c, deg);
  if (deg == 0) return 0;
  int n = 0;
  if (deg == 1) {
    const double r = -c[0] / c[1];
    if (r > lo && r < hi) out[n++] = r;
    return n;
  }
  if (deg == 2) {
    const double disc = c[1] * c[1] - 4 * c[2] * c[0];
    if (disc < 0) return 0;
    const double q = -(c[1] + std::copysign(std::sqrt(disc), c[1])) / 2;
    double r1 = q / c[2];
    double r2 = q != 0 ? c[0] / q : r1;
    if (r1 > r2) std::swap(r1, r2);
    if (r1 > lo && r1 < hi) out[n++] = r1;
    if (r2 > lo && r2 < hi && (n == 0 || r2 != out[n - 1])) out[n++] = r2;
    return n;
  }
  double d[4] = {0, 0, 0, 0};
  for (int k = 1; k <= deg; ++k) d[k - 1] = k * c[k];
  double cuts[6];
  int m = 0;
  cuts[m++] = lo;
  m += RootsIn(d, deg - 1, lo, hi, cuts + m);
  cuts[m++] = hi;
  double f0 = Eval(c, deg, cuts[0]);
  for (int i = 0; i + 1 < m; ++i) {
    const double f1 = Eval(c, deg, cuts[i + 1]);
    if (f0 != 0 && f1 != 0 && (f0 < 0) != (f1 < 0)) {
      out[n++] = BracketedRoot(c, deg, cuts[i], cuts[i + 1], f0);
    } else if (f1 == 0 && i + 2 < m) {
      out[n++] = cuts[i + 1];
    }
    f0 = f1;
  }
  return n;
}

// The roots of c in (0, 1), passing over a polynomial that cannot change sign
// there (its constant term outweighs the rest).
int RootsInElement(const double* c, int deg, double* out) {
  double rest = 0;
  for (int k = 1; k <= deg; ++k) rest += std::fabs(c[k]);
  if (std::fabs(c[0]) > rest) return 0;
  return RootsIn(c, deg, 0, 1, out);
}

// ---------------------------------------------------------------------------
// The choice of a part's factor at a point.

// Whether a part of value v takes its factor a (rather than b) for the
// largest (sense > 0) or smallest value. Where both give the same product,
// a permanent case keeps its unfavourable factor, a variable span stays
// unloaded (unless its two factors are equal).
bool TakesA(double a, double b, double v, int sense, bool prefer_a) {
  const double va = a * v, vb = b * v;
  if (va == vb) return prefer_a;
  return sense > 0 ? va > vb : va < vb;
}

double Worse(double a, double b, double v, int sense) {
  const double va = a * v, vb = b * v;
  return sense > 0 ? std::max(va, vb) : std::min(va, vb);
}

bool PreferA(const EnvelopeParts& P, std::size_t i, const EnvelopeParts::Scenario& s) {
  return s.a[i] == s.b[i] ||
         P.terms[static_cast<std::size_t>(P.parts[i].term)].kind == CaseKind::kPermanent;
}

// What governs: the parts' choices told per term.
Governing Describe(const EnvelopeParts& P, const EnvelopeParts::Scenario& s,
                   const std::vector<char>& takes_a) {
  Governing g(P.terms.size());
  for (std::size_t t = 0; t < P.terms.size(); ++t) {
    const EnvelopeParts::Term& term = P.terms[t];
    TermChoice& c = g[t];
    c.patterned = term.patterned;
    if (term.patterned) {
      c.factor = term.a;
      c.other_spans_factor = term.b;
      if (s.arranged) c.loaded_spans = s.loaded;
    } else {
      c.factor = term.b;
    }
  }
  for (std::size_t i = 0; i < P.parts.size(); ++i) {
    const EnvelopeParts::Part& part = P.parts[i];
    const EnvelopeParts::Term& term = P.terms[static_cast<std::size_t>(part.term)];
    TermChoice& c = g[static_cast<std::size_t>(part.term)];
    if (!term.patterned) {
      c.factor = takes_a[i] ? term.a : term.b;
    } else if (!s.arranged && takes_a[i]) {
      c.loaded_spans.push_back(part.span);
    }
  }
  for (TermChoice& c : g) std::sort(c.loaded_spans.begin(), c.loaded_spans.end());
  return g;
}

// ---------------------------------------------------------------------------
// The values of the parts.

PartValues ValuesOf(const Solution& s) {
  PartValues v;
  for (int e = 1; e <= kElements; ++e) {
    const ElementCurves c = CurvesOf(s, e);
    PartValues::Element& el = v.el[static_cast<std::size_t>(e)];
    el.w = {c.w1, -c.theta1, c.C, c.B, c.A};
    el.m = {c.M1, c.S1, -c.q / 2};
    el.w_end = c.w2;
    el.m_end = c.M2;
    v.node[kQW][static_cast<std::size_t>(e)] = c.w1;
    v.node[kQShearRight][static_cast<std::size_t>(e)] = c.S1;
    v.node[kQMoment][static_cast<std::size_t>(e)] = c.M1;
    v.node[kQShearLeft][static_cast<std::size_t>(e + 1)] = c.S2;
    if (e == kElements) {
      v.node[kQW][kNodes] = c.w2;
      v.node[kQMoment][kNodes] = c.M2;
    }
  }
  for (const SupportReaction& r : SupportReactions(s)) {
    v.node[kQReactionForce][static_cast<std::size_t>(r.node)] = r.force;
    v.node[kQReactionMoment][static_cast<std::size_t>(r.node)] = r.moment;
  }
  return v;
}

// ---------------------------------------------------------------------------
// Envelopes at the nodes.

double NodeValue(const EnvelopeParts::Part& p, int q, int n) {
  return p.values->node[static_cast<std::size_t>(q)][static_cast<std::size_t>(n)];
}

Extreme NodeExtreme(const EnvelopeParts& P, int q, int n, int sense) {
  double best = 0;
  std::size_t best_s = 0;
  for (std::size_t s = 0; s < P.scenarios.size(); ++s) {
    const EnvelopeParts::Scenario& sc = P.scenarios[s];
    double sum = 0;
    for (std::size_t i = 0; i < P.parts.size(); ++i) {
      sum += Worse(sc.a[i], sc.b[i], NodeValue(P.parts[i], q, n), sense);
    }
    if (s == 0 || (sense > 0 ? sum > best : sum < best)) {
      best = sum;
      best_s = s;
    }
  }
  const EnvelopeParts::Scenario& sc = P.scenarios[best_s];
  std::vector<char> takes_a(P.parts.size());
  for (std::size_t i = 0; i < P.parts.size(); ++i) {
    takes_a[i] = TakesA(sc.a[i], sc.b[i], NodeValue(P.parts[i], q, n), sense, PreferA(P, i, sc));
  }
  return {best, Describe(P, sc, takes_a)};
}

ExtremePair NodePair(const EnvelopeParts& P, int q, int n) {
  return {NodeExtreme(P, q, n, 1), NodeExtreme(P, q, n, -1)};
}

// ---------------------------------------------------------------------------
// Peaks between the nodes.

// Where a candidate stands in its element: at the start (the values just
// right of the node), inside, or at the end (just left of the next node).
enum class Where { kStart, kInside, kEnd };

struct Candidate {
  double value;
  double x;
  std::size_t scenario;
  int element;
  double xi;
  Where where;
};

enum class Curve { kDeflection, kShear, kMoment };

// A part's value in element e at ξ.
double PartAt(const EnvelopeParts::Part& p, Curve curve, int e, double xi, Where where) {
  const PartValues& v = *p.values;
  const PartValues::Element& el = v.el[static_cast<std::size_t>(e)];
  const auto node = [&](int q, int n) {
    return v.node[static_cast<std::size_t>(q)][static_cast<std::size_t>(n)];
  };
  switch (curve) {
    case Curve::kDeflection:
      if (where == Where::kStart) return el.w[0];
      if (where == Where::kEnd) return el.w_end;
      return Eval(el.w.data(), 4, xi);
    case Curve::kShear:
      if (where == Where::kStart) return node(kQShearRight, e);
      if (where == Where::kEnd) return node(kQShearLeft, e + 1);
      return el.m[1] + 2 * el.m[2] * xi;
    case Curve::kMoment:
      if (where == Where::kStart) return el.m[0];
      if (where == Where::kEnd) return el.m_end;
      return Eval(el.m.data(), 2, xi);
  }
  return 0;
}

double EnvelopeValueAt(const EnvelopeParts& P, const EnvelopeParts::Scenario& sc, Curve curve,
                       int e, double xi, Where where, int sense) {
  double sum = 0;
  for (std::size_t i = 0; i < P.parts.size(); ++i) {
    sum += Worse(sc.a[i], sc.b[i], PartAt(P.parts[i], curve, e, xi, where), sense);
  }
  return sum;
}

// The candidates of one scenario in element e: the element's ends, the places
// where a part changes sign, and the stationary points of the envelope's
// pieces between them.
void ElementCandidates(const EnvelopeParts& P, std::size_t s, Curve curve, int e,
                       std::vector<Candidate>& max, std::vector<Candidate>& min,
                       std::vector<double>& cuts) {
  const EnvelopeParts::Scenario& sc = P.scenarios[s];
  const double x0 = e - 1;
  for (int sense : {1, -1}) {
    std::vector<Candidate>& out = sense > 0 ? max : min;
    out.push_back(
        {EnvelopeValueAt(P, sc, curve, e, 0, Where::kStart, sense), x0, s, e, 0, Where::kStart});
  }
  // The shear is a straight line in each part: a sum of maxima of straight
  // lines is convex and one of minima concave, so its extremes are at the ends.
  if (curve != Curve::kShear) {
    const int deg = curve == Curve::kDeflection ? 4 : 2;
    const auto coefficients = [&](std::size_t i) {
      const PartValues::Element& el = P.parts[i].values->el[static_cast<std::size_t>(e)];
      return curve == Curve::kDeflection ? el.w.data() : el.m.data();
    };
    cuts.clear();
    cuts.push_back(0);
    for (std::size_t i = 0; i < P.parts.size(); ++i) {
      if (sc.a[i] == sc.b[i]) continue;
      double roots[4];
      const int n = RootsInElement(coefficients(i), deg, roots);
      cuts.insert(cuts.end(), roots, roots + n);
    }
    cuts.push_back(1);
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double lo = cuts[k], hi = cuts[k + 1];
      if (!(hi > lo)) continue;
      if (k > 0) {
        for (int sense : {1, -1}) {
          std::vector<Candidate>& out = sense > 0 ? max : min;
          out.push_back({EnvelopeValueAt(P, sc, curve, e, lo, Where::kInside, sense), x0 + lo, s, e,
                         lo, Where::kInside});
        }
      }
      // The piece between lo and hi: every part with the factor it takes there.
      const double mid = lo + (hi - lo) / 2;
      for (int sense : {1, -1}) {
        double piece[5] = {0, 0, 0, 0, 0};
        for (std::size_t i = 0; i < P.parts.size(); ++i) {
          const double* c = coefficients(i);
          const double v = Eval(c, deg, mid);
          const double f = TakesA(sc.a[i], sc.b[i], v, sense, true) ? sc.a[i] : sc.b[i];
          if (f == 0) continue;
          for (int j = 0; j <= deg; ++j) piece[j] += f * c[j];
        }
        double slope[4];
        for (int j = 1; j <= deg; ++j) slope[j - 1] = j * piece[j];
        double roots[4];
        const int n = RootsIn(slope, deg - 1, lo, hi, roots);
        std::vector<Candidate>& out = sense > 0 ? max : min;
        for (int r = 0; r < n; ++r) {
          out.push_back({EnvelopeValueAt(P, sc, curve, e, roots[r], Where::kInside, sense),
                         x0 + roots[r], s, e, roots[r], Where::kInside});
        }
      }
    }
  }
  for (int sense : {1, -1}) {
    std::vector<Candidate>& out = sense > 0 ? max : min;
    out.push_back(
        {EnvelopeValueAt(P, sc, curve, e, 1, Where::kEnd, sense), x0 + 1, s, e, 1, Where::kEnd});
  }
}

// The candidate that counts: the largest (smallest) value, and of those
// within a billionth of the largest magnitude, the first from node 1.
const Candidate& Pick(const std::vector<Candidate>& c, int sense, double scale) {
  const Candidate* best = &c.front();
  for (const Candidate& k : c) {
    if (sense > 0 ? k.value > best->value : k.value < best->value) best = &k;
  }
  const double tie = 1e-9 * scale;
  const Candidate* pick = best;
  for (const Candidate& k : c) {
    const bool close = sense > 0 ? k.value >= best->value - tie : k.value <= best->value + tie;
    if (close && k.x < pick->x) pick = &k;
  }
  return *pick;
}

PeakExtreme PeakOf(const EnvelopeParts& P, const Candidate& k, Curve curve, int sense) {
  const EnvelopeParts::Scenario& sc = P.scenarios[k.scenario];
  std::vector<char> takes_a(P.parts.size());
  for (std::size_t i = 0; i < P.parts.size(); ++i) {
    const double v = PartAt(P.parts[i], curve, k.element, k.xi, k.where);
    takes_a[i] = TakesA(sc.a[i], sc.b[i], v, sense, PreferA(P, i, sc));
  }
  return {k.value, k.x, Describe(P, sc, takes_a)};
}

PeakPair Peaks(const EnvelopeParts& P, Curve curve) {
  std::vector<Candidate> max, min;
  std::vector<double> cuts;
  for (std::size_t s = 0; s < P.scenarios.size(); ++s) {
    for (int e = 1; e <= kElements; ++e) ElementCandidates(P, s, curve, e, max, min, cuts);
  }
  double scale = 0;
  for (const auto* list : {&max, &min}) {
    for (const Candidate& k : *list) scale = std::max(scale, std::fabs(k.value));
  }
  return {PeakOf(P, Pick(max, 1, scale), curve, 1), PeakOf(P, Pick(min, -1, scale), curve, -1)};
}

// ---------------------------------------------------------------------------
// The parts and arrangements of a combination.

// The design-code arrangements of loaded spans: all spans, the odd ones, the
// even ones, each pair of neighbours; none twice and none empty.
std::vector<std::vector<int>> CodeArrangements(int spans) {
  std::vector<std::vector<int>> out;
  const auto add = [&](std::vector<int> a) {
    if (a.empty() || std::find(out.begin(), out.end(), a) != out.end()) return;
    out.push_back(std::move(a));
  };
  std::vector<int> all, odd, even;
  for (int s = 1; s <= spans; ++s) {
    all.push_back(s);
    (s % 2 == 1 ? odd : even).push_back(s);
  }
  add(all);
  add(odd);
  add(even);
  for (int s = 1; s < spans; ++s) add({s, s + 1});
  return out;
}

// The loads of one span of a case, as a model of the structure.
BeamModel SpanLoads(const Project& p, std::size_t c, const std::vector<Span>& spans, int span) {
  BeamModel m = p.structure;
  const LoadCase& lc = p.cases[c];
  for (int e = 1; e <= kElements; ++e) {
    if (SpanOfElement(spans, e) == span) m.Dload(e) = lc.Dload(e);
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (SpanOfNodeLoad(spans, n) == span) {
      m.Cload(n, 0) = lc.Cload(n, 0);
      m.Cload(n, 1) = lc.Cload(n, 1);
    }
  }
  return m;
}

bool SpanHasLoads(const LoadCase& lc, const std::vector<Span>& spans, int span) {
  for (int e = 1; e <= kElements; ++e) {
    if (SpanOfElement(spans, e) == span && lc.Dload(e) != 0) return true;
  }
  for (int n = 1; n <= kNodes; ++n) {
    if (SpanOfNodeLoad(spans, n) == span && (lc.Cload(n, 0) != 0 || lc.Cload(n, 1) != 0)) {
      return true;
    }
  }
  return false;
}

struct SpanPart {
  int span;
  std::shared_ptr<const PartValues> values;
};

class Analysis {
 public:
  Analysis(const Project& p, ProjectResults& r) : m_p(p), m_r(r) {}

  bool SolveCases() {
    for (std::size_t c = 0; c < m_p.cases.size(); ++c) {
      std::shared_ptr<const Solution> s =
          SolveLoads(m_r.factors, CaseModel(m_p, c), m_p.cases[c].settlements);
      if (!Usable(s, c)) return false;
      m_whole.push_back(std::make_shared<const PartValues>(ValuesOf(*s)));
      m_r.cases.push_back(std::move(s));
    }
    m_spans.resize(m_p.cases.size());
    m_spans_done.assign(m_p.cases.size(), false);
    return true;
  }

  // The parts of one variable case span by span (spans without loads of the
  // case contribute nothing and have none), solved once for all combinations.
  const std::vector<SpanPart>* SpanParts(std::size_t c) {
    if (!m_spans_done[c]) {
      for (const Span& span : m_r.spans) {
        if (!SpanHasLoads(m_p.cases[c], m_r.spans, span.number)) continue;
        std::shared_ptr<const Solution> s =
            SolveLoads(m_r.factors, SpanLoads(m_p, c, m_r.spans, span.number));
        if (!Usable(s, c)) return nullptr;
        m_spans[c].push_back({span.number, std::make_shared<const PartValues>(ValuesOf(*s))});
      }
      m_spans_done[c] = true;
    }
    return &m_spans[c];
  }

  std::optional<CombinationEnvelope> Envelope(const Combination& comb) {
    auto P = std::make_shared<EnvelopeParts>();
    std::vector<std::vector<int>> arrangements;
    if (comb.patterns == Patterns::kCode) {
      arrangements = CodeArrangements(static_cast<int>(m_r.spans.size()));
    }
    for (const CombinationTerm& t : comb.terms) {
      const std::size_t c = *FindCase(m_p, t.name);
      const LoadCase& lc = m_p.cases[c];
      EnvelopeParts::Term term;
      term.kind = lc.kind;
      term.a = t.factor.unfavourable;
      term.b = FavourableFactor(t.factor, lc.kind);
      term.patterned = lc.kind == CaseKind::kVariable && comb.patterns != Patterns::kNone;
      const int index = static_cast<int>(P->terms.size());
      P->terms.push_back(term);
      if (!term.patterned) {
        P->parts.push_back({m_whole[c], index, 0});
        continue;
      }
      const std::vector<SpanPart>* spans = SpanParts(c);
      if (!spans) return std::nullopt;
      for (const SpanPart& sp : *spans) P->parts.push_back({sp.values, index, sp.span});
    }
    const auto scenario = [&](const std::vector<int>* loaded) {
      EnvelopeParts::Scenario s;
      for (const EnvelopeParts::Part& part : P->parts) {
        const EnvelopeParts::Term& term = P->terms[static_cast<std::size_t>(part.term)];
        if (loaded && term.patterned) {
          const bool on = std::find(loaded->begin(), loaded->end(), part.span) != loaded->end();
          s.a.push_back(on ? term.a : term.b);
          s.b.push_back(on ? term.a : term.b);
        } else {
          s.a.push_back(term.a);
          s.b.push_back(term.b);
        }
      }
      if (loaded) {
        s.loaded = *loaded;
        s.arranged = true;
      }
      return s;
    };
    // Without a variable case to arrange, every arrangement is the same.
    const bool arranged = std::any_of(P->terms.begin(), P->terms.end(),
                                      [](const EnvelopeParts::Term& t) { return t.patterned; });
    if (arrangements.empty() || !arranged) {
      P->scenarios.push_back(scenario(nullptr));
    } else {
      for (const std::vector<int>& a : arrangements) P->scenarios.push_back(scenario(&a));
    }

    CombinationEnvelope env;
    env.name = comb.name;
    env.patterns = comb.patterns;
    const BeamModel& m = m_p.structure;
    for (int n = 1; n <= kNodes; ++n) {
      NodeEnvelope ne;
      ne.node = n;
      ne.w = NodePair(*P, kQW, n);
      if (n > 1) ne.shear_left = NodePair(*P, kQShearLeft, n);
      if (n < kNodes) ne.shear_right = NodePair(*P, kQShearRight, n);
      ne.moment = NodePair(*P, kQMoment, n);
      if (m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0) {
        ne.reaction_force = NodePair(*P, kQReactionForce, n);
      }
      if (m.Bcond(2 * n) != 0) ne.reaction_moment = NodePair(*P, kQReactionMoment, n);
      env.nodes.push_back(std::move(ne));
    }
    env.deflection = Peaks(*P, Curve::kDeflection);
    env.shear = Peaks(*P, Curve::kShear);
    env.moment = Peaks(*P, Curve::kMoment);
    env.parts = std::move(P);
    return env;
  }

 private:
  bool Usable(const std::shared_ptr<const Solution>& s, std::size_t c) {
    if (s && s->Complete()) return true;
    ProjectFailure f;
    f.kind = ProjectFailure::Kind::kValue;
    f.case_name = m_p.cases[c].name;
    if (s && s->Stop()) f.value = s->Stop()->value;
    m_r.failure = std::move(f);
    return false;
  }

  const Project& m_p;
  ProjectResults& m_r;
  std::vector<std::shared_ptr<const PartValues>> m_whole;
  std::vector<std::vector<SpanPart>> m_spans;
  std::vector<bool> m_spans_done;
};

// The first value of an envelope that is not a finite number (factors so
// large that a product overflows), as a value failure.
std::optional<ValueFailure> NotFinite(const CombinationEnvelope& e) {
  const auto bad = [](const ExtremePair* p) {
    return p && !(std::isfinite(p->max.value) && std::isfinite(p->min.value));
  };
  for (const NodeEnvelope& n : e.nodes) {
    const std::pair<const ExtremePair*, Quantity> values[] = {
        {&n.w, Quantity::kDeflection},
        {n.shear_left ? &*n.shear_left : nullptr, Quantity::kShearForce},
        {n.shear_right ? &*n.shear_right : nullptr, Quantity::kShearForce},
        {&n.moment, Quantity::kBendingMoment},
        {n.reaction_force ? &*n.reaction_force : nullptr, Quantity::kShearForce},
        {n.reaction_moment ? &*n.reaction_moment : nullptr, Quantity::kBendingMoment}};
    for (const auto& [pair, quantity] : values) {
      if (bad(pair)) return ValueFailure{ValueFailure::Kind::kTooLarge, quantity, 0, n.node, 0};
    }
  }
  const std::pair<const PeakPair*, Quantity> peaks[] = {{&e.deflection, Quantity::kDeflection},
                                                        {&e.shear, Quantity::kShearForce},
                                                        {&e.moment, Quantity::kBendingMoment}};
  for (const auto& [p, quantity] : peaks) {
    for (const PeakExtreme* x : {&p->max, &p->min}) {
      if (!std::isfinite(x->value)) {
        const int element = std::clamp(static_cast<int>(x->x) + 1, 1, kElements);
        return ValueFailure{ValueFailure::Kind::kTooLarge, quantity, element, 0, 0};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

EnvelopeValues EnvelopeAt(const CombinationEnvelope& env, double x) {
  EnvelopeValues out;
  if (!env.parts || std::isnan(x)) return out;
  const EnvelopeParts& P = *env.parts;
  x = std::clamp(x, 0.0, static_cast<double>(kElements));
  out.x = x;
  const double whole = std::floor(x);
  // The element and place of each side: at a node the end of the element on
  // its left and the start of the one on its right.
  struct Side {
    int e;
    double xi;
    Where where;
  };
  Side left, right;
  if (x == whole) {
    const int n = static_cast<int>(whole) + 1;
    left = n > 1 ? Side{n - 1, 1, Where::kEnd} : Side{1, 0, Where::kStart};
    right = n <= kElements ? Side{n, 0, Where::kStart} : Side{kElements, 1, Where::kEnd};
  } else {
    left = right = {static_cast<int>(whole) + 1, x - whole, Where::kInside};
  }
  const auto extreme = [&](Curve curve, const Side& side, int sense) {
    double best = sense > 0 ? -kInf : kInf;
    for (const EnvelopeParts::Scenario& sc : P.scenarios) {
      const double v = EnvelopeValueAt(P, sc, curve, side.e, side.xi, side.where, sense);
      best = sense > 0 ? std::max(best, v) : std::min(best, v);
    }
    return best;
  };
  out.w_max = extreme(Curve::kDeflection, right, 1);
  out.w_min = extreme(Curve::kDeflection, right, -1);
  out.shear_left_max = extreme(Curve::kShear, left, 1);
  out.shear_left_min = extreme(Curve::kShear, left, -1);
  out.shear_right_max = extreme(Curve::kShear, right, 1);
  out.shear_right_min = extreme(Curve::kShear, right, -1);
  out.moment_left_max = extreme(Curve::kMoment, left, 1);
  out.moment_left_min = extreme(Curve::kMoment, left, -1);
  out.moment_right_max = extreme(Curve::kMoment, right, 1);
  out.moment_right_min = extreme(Curve::kMoment, right, -1);
  return out;
}

ProjectResults AnalyseProject(const Project& p) {
  ProjectResults r;
  const auto fail = [&r](ProjectFailure::Kind kind) {
    ProjectFailure f;
    f.kind = kind;
    r.failure = std::move(f);
    return &*r.failure;
  };
  if (std::optional<ProjectProblem> problem = CheckProject(p)) {
    fail(ProjectFailure::Kind::kInvalid)->problem = std::move(problem);
    return r;
  }
  r.spans = SpansOf(p.structure);
  Factorised f = Factorise(p.structure);
  switch (f.status) {
    case Factorised::Status::kNoSupport:
      fail(ProjectFailure::Kind::kNoSupport);
      return r;
    case Factorised::Status::kMechanism:
      fail(ProjectFailure::Kind::kMechanism)->mechanism = std::move(f.mechanism);
      return r;
    case Factorised::Status::kUnsolvable:
      fail(ProjectFailure::Kind::kUnsolvable);
      return r;
    case Factorised::Status::kFactorised:
      break;
  }
  r.factors = std::move(f.factors);
  Analysis analysis(p, r);
  if (!analysis.SolveCases()) {
    r.cases.clear();
    return r;
  }
  for (const Combination& c : p.combinations) {
    std::optional<CombinationEnvelope> env = analysis.Envelope(c);
    if (!env) {
      r.cases.clear();
      r.combinations.clear();
      return r;
    }
    if (std::optional<ValueFailure> v = NotFinite(*env)) {
      ProjectFailure f;
      f.kind = ProjectFailure::Kind::kValue;
      f.value = *v;
      f.combination_name = c.name;
      r.failure = std::move(f);
      r.cases.clear();
      r.combinations.clear();
      return r;
    }
    r.combinations.push_back(std::move(*env));
  }
  return r;
}

}  // namespace girdo
