// The envelopes of combinations against brute force: on random beams, every
// choice of loaded spans and factors analysed as an ordinary one-case model,
// a fresh solve each (nothing here uses the envelope's superposition). Also
// the spans of a structure, and settled supports through a project against
// beam theory.
#include "model/envelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "beams.h"
#include "model/project.h"
#include "model/result_summary.h"
#include "random_numbers.h"

namespace girdo {
namespace {

// ---------------------------------------------------------------------------
// What the brute force knows of its own: spans, the loads of a choice, the
// values of a solved model.

// The spans as the test defines them: runs between neighbouring nodes with a
// held deflection or a spring, overhangs included; span of each element.
std::vector<int> TestSpanOfElement(const BeamModel& m, int* count) {
  std::vector<int> span(kElements + 1, 0);
  int s = 1;
  for (int e = 1; e <= kElements; ++e) {
    span[static_cast<std::size_t>(e)] = s;
    const int right = e + 1;
    if (right < kNodes && (m.Bcond(2 * right - 1) != 0 || m.Spring(right) != 0)) ++s;
  }
  *count = s;
  return span;
}

// A choice: for every case the factor on each span (a case entered whole has
// one factor on all).
using Choice = std::vector<std::vector<double>>;

struct Loading {
  BeamModel model;
  std::vector<Settlement> settlements;
};

Loading LoadingOf(const Project& p, const Choice& c) {
  int count = 0;
  const std::vector<int> span = TestSpanOfElement(p.structure, &count);
  Loading out;
  out.model = p.structure;
  for (std::size_t k = 0; k < p.cases.size(); ++k) {
    const LoadCase& lc = p.cases[k];
    const auto factor = [&](int s) { return c[k][static_cast<std::size_t>(s - 1)]; };
    for (int e = 1; e <= kElements; ++e) {
      out.model.Dload(e) += factor(span[static_cast<std::size_t>(e)]) * lc.Dload(e);
    }
    for (int n = 1; n <= kNodes; ++n) {
      const int s = span[static_cast<std::size_t>(std::min(n, kElements))];
      out.model.Cload(n, 0) += factor(s) * lc.Cload(n, 0);
      out.model.Cload(n, 1) += factor(s) * lc.Cload(n, 1);
    }
    for (const Settlement& st : lc.settlements) {
      auto it = std::find_if(out.settlements.begin(), out.settlements.end(),
                             [&](const Settlement& o) { return o.node == st.node; });
      if (it == out.settlements.end()) {
        out.settlements.push_back({st.node, factor(1) * st.w});
      } else {
        it->w += factor(1) * st.w;
      }
    }
  }
  return out;
}

// A fresh analysis of one loading.
std::shared_ptr<const Solution> Solve(const Loading& l) {
  const SolveOutcome o = SolveModel(l.model);
  if (!o.solution) return nullptr;
  if (l.settlements.empty()) return o.solution;
  return SolveLoads(o.solution->SharedFactors(), l.model, l.settlements);
}

// The node table: w, shear left, shear right, moment (right of the node, at
// node 33 left), reaction force, reaction moment.
constexpr int kTableQuantities = 6;
using Table = std::vector<std::array<double, kTableQuantities>>;  // by node 1..33

Table TableOf(const Solution& s) {
  Table t(kNodes + 1);
  for (int n = 1; n <= kNodes; ++n) {
    const DiagramValues v = *DiagramValuesAt(s, n - 1);
    t[static_cast<std::size_t>(n)] = {
        v.w, v.shear_left, v.shear_right, n < kNodes ? v.moment_right : v.moment_left, 0, 0};
  }
  for (const SupportReaction& r : SupportReactions(s)) {
    t[static_cast<std::size_t>(r.node)][4] = r.force;
    t[static_cast<std::size_t>(r.node)][5] = r.moment;
  }
  return t;
}

// The envelope's pair for table quantity q at node n, when the node has it.
const ExtremePair* PairOf(const NodeEnvelope& ne, int q) {
  switch (q) {
    case 0:
      return &ne.w;
    case 1:
      return ne.shear_left ? &*ne.shear_left : nullptr;
    case 2:
      return ne.shear_right ? &*ne.shear_right : nullptr;
    case 3:
      return &ne.moment;
    case 4:
      return ne.reaction_force ? &*ne.reaction_force : nullptr;
    default:
      return ne.reaction_moment ? &*ne.reaction_moment : nullptr;
  }
}

const char* const kQuantityNames[] = {"w",      "shear_left",     "shear_right",
                                      "moment", "reaction_force", "reaction_moment"};

// The choice a Governing names, for the combination `c`.
Choice ChoiceOf(const Project& p, const Combination& c, const Governing& g) {
  int count = 0;
  TestSpanOfElement(p.structure, &count);
  Choice choice(p.cases.size(), std::vector<double>(static_cast<std::size_t>(count), 0.0));
  for (std::size_t t = 0; t < c.terms.size(); ++t) {
    const std::size_t k = *FindCase(p, c.terms[t].name);
    for (int s = 1; s <= count; ++s) {
      double f = g[t].factor;
      if (g[t].patterned) {
        const bool loaded = std::find(g[t].loaded_spans.begin(), g[t].loaded_spans.end(), s) !=
                            g[t].loaded_spans.end();
        f = loaded ? g[t].factor : g[t].other_spans_factor;
      }
      choice[k][static_cast<std::size_t>(s - 1)] = f;
    }
  }
  return choice;
}

// Every choice the combination allows, each given to `visit`: permanent
// cases (and variable ones under "none") whole with either factor; variable
// cases under "all" each span with either factor; under "code" one of the
// design-code arrangements for all variable cases at once.
void EveryChoice(const Project& p, const Combination& c,
                 const std::function<void(const Choice&)>& visit) {
  int spans = 0;
  TestSpanOfElement(p.structure, &spans);
  struct Slot {
    std::size_t k;
    double a, b;
    bool per_span;
  };
  std::vector<Slot> slots;
  bool arranged = false;
  for (const CombinationTerm& t : c.terms) {
    const std::size_t k = *FindCase(p, t.name);
    const bool variable = p.cases[k].kind == CaseKind::kVariable;
    const double a = t.factor.unfavourable;
    const double b = t.factor.favourable ? *t.factor.favourable : variable ? 0.0 : a;
    const bool per_span = variable && c.patterns != Patterns::kNone;
    if (per_span && c.patterns == Patterns::kCode) arranged = true;
    slots.push_back({k, a, b, per_span && c.patterns == Patterns::kAll});
  }
  std::vector<std::vector<int>> arrangements = {{}};
  if (arranged) {
    arrangements.clear();
    std::vector<int> all, odd, even;
    for (int s = 1; s <= spans; ++s) {
      all.push_back(s);
      (s % 2 ? odd : even).push_back(s);
    }
    arrangements = {all, odd};
    if (!even.empty()) arrangements.push_back(even);
    for (int s = 1; s < spans; ++s) arrangements.push_back({s, s + 1});
  }
  int bits = 0;
  for (const Slot& s : slots) bits += s.per_span ? spans : 1;
  for (const std::vector<int>& arrangement : arrangements) {
    for (long mask = 0; mask < (1L << bits); ++mask) {
      Choice choice(p.cases.size(), std::vector<double>(static_cast<std::size_t>(spans), 0.0));
      int bit = 0;
      for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& s = slots[i];
        const bool variable = p.cases[s.k].kind == CaseKind::kVariable;
        for (int sp = 1; sp <= spans; ++sp) {
          double f;
          if (s.per_span) {
            f = (mask >> (bit + sp - 1)) & 1 ? s.a : s.b;
          } else if (arranged && variable) {
            const bool on =
                std::find(arrangement.begin(), arrangement.end(), sp) != arrangement.end();
            f = on ? s.a : s.b;
          } else {
            f = (mask >> bit) & 1 ? s.a : s.b;
          }
          choice[s.k][static_cast<std::size_t>(sp - 1)] = f;
        }
        if (s.per_span) {
          bit += spans;
        } else if (!(arranged && variable)) {
          ++bit;
        }
      }
      visit(choice);
    }
  }
}

// ---------------------------------------------------------------------------
// Random projects.

class RandomProjects : public test::RandomNumbers {
 public:
  using RandomNumbers::RandomNumbers;

  // A structure of 2 to 6 spans (overhangs counted) that is no mechanism.
  BeamModel Structure(int* spans) {
    for (;;) {
      BeamModel m;
      const int supports = Int(2, 6);
      std::vector<int> nodes;
      while (static_cast<int>(nodes.size()) < supports) {
        const int n = Int(1, kNodes);
        if (std::find(nodes.begin(), nodes.end(), n) == nodes.end()) nodes.push_back(n);
      }
      for (int n : nodes) {
        SupportAt(m, n);
      }
      HingesAndRigidities(m);
      int count = 0;
      TestSpanOfElement(m, &count);
      if (count < 2 || count > 6) continue;
      if (Factorise(m).status != Factorised::Status::kFactorised) continue;
      *spans = count;
      return m;
    }
  }

  void Loads(LoadCase& c) {
    for (int r = Int(1, 3); r > 0; --r) {
      const int a = Int(1, kElements), b = Int(a, std::min(kElements, a + 12));
      const double q = Uniform(-0.5, 2);
      for (int e = a; e <= b; ++e) c.Dload(e) += q;
    }
    for (int r = Int(0, 3); r > 0; --r) c.Cload(Int(1, kNodes), 0) += Uniform(-1, 3);
    for (int r = Int(0, 2); r > 0; --r) c.Cload(Int(1, kNodes), 1) += Uniform(-2, 2);
  }

  // A permanent case G, a permanent settlement S where a deflection is
  // held, one or two variable cases; the combinations "all", "code" and
  // "none" of them. No more than 2^10 choices.
  Project Make() {
    Project p;
    int spans = 0;
    p.structure = Structure(&spans);
    LoadCase g;
    g.name = "G";
    Loads(g);
    p.cases.push_back(g);
    std::vector<CombinationTerm> terms = {{"G", {1.35, 1.0}}};
    for (int n = 1; n <= kNodes; ++n) {
      if (p.structure.Bcond(2 * n - 1) != 0 && Int(0, 1) == 0) {
        LoadCase s;
        s.name = "S";
        s.settlements.push_back({n, Uniform(-0.01, 0.01)});
        p.cases.push_back(s);
        terms.push_back({"S", {1.0, 0.0}});
        break;
      }
    }
    const int variables = spans <= 4 ? Int(1, 2) : 1;
    for (int v = 0; v < variables; ++v) {
      LoadCase q;
      q.name = v == 0 ? "Q" : "W";
      q.kind = CaseKind::kVariable;
      Loads(q);
      p.cases.push_back(q);
      terms.push_back(v == 0 ? CombinationTerm{"Q", {1.5, std::nullopt}}
                             : CombinationTerm{"W", {1.5, 0.3}});
    }
    for (Patterns pattern : {Patterns::kAll, Patterns::kCode, Patterns::kNone}) {
      p.combinations.push_back({PatternsName(pattern), pattern, terms});
    }
    return p;
  }
};

// ---------------------------------------------------------------------------

// At every node the envelope equals the extremes of the brute force (to
// 1e-12 of the largest magnitude of its table), and the loading its
// `*_by` names, solved afresh, gives the extreme. The "code" arrangements lie
// within the exact envelope.
TEST(Envelope, EqualsBruteForceAtEveryNode) {
  RandomProjects random(2025);
  for (int trial = 0; trial < 12; ++trial) {
    const Project p = random.Make();
    const ProjectResults r = AnalyseProject(p);
    ASSERT_FALSE(r.failure) << "trial " << trial;
    ASSERT_EQ(r.combinations.size(), 3u);
    for (std::size_t ci = 0; ci < p.combinations.size(); ++ci) {
      const Combination& comb = p.combinations[ci];
      const CombinationEnvelope& env = r.combinations[ci];
      SCOPED_TRACE("trial " + std::to_string(trial) + ", combination " + comb.name);
      Table hi(kNodes + 1), lo(kNodes + 1);
      for (auto& row : hi) row.fill(-INFINITY);
      for (auto& row : lo) row.fill(INFINITY);
      // The tolerance is 1e-12 of the largest magnitude in the brute force's
      // table, every quantity at every node: the shears, moments and
      // reactions are formed from the same end displacements and carry their
      // rounding (a long overhang deflects hundreds of times its shear).
      double scale = 0;
      EveryChoice(p, comb, [&](const Choice& c) {
        const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, c));
        ASSERT_TRUE(s && s->Complete());
        const Table t = TableOf(*s);
        for (int n = 1; n <= kNodes; ++n) {
          for (int q = 0; q < kTableQuantities; ++q) {
            const double v = t[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)];
            auto& h = hi[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)];
            auto& l = lo[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)];
            h = std::max(h, v);
            l = std::min(l, v);
            scale = std::max(scale, std::fabs(v));
          }
        }
      });
      for (int n = 1; n <= kNodes; ++n) {
        const NodeEnvelope& ne = env.nodes[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(ne.node, n);
        for (int q = 0; q < kTableQuantities; ++q) {
          const ExtremePair* pair = PairOf(ne, q);
          const bool has = q == 1   ? n > 1
                           : q == 2 ? n < kNodes
                           : q == 4
                               ? p.structure.Bcond(2 * n - 1) != 0 || p.structure.Spring(n) != 0
                           : q == 5 ? p.structure.Bcond(2 * n) != 0
                                    : true;
          ASSERT_EQ(pair != nullptr, has) << kQuantityNames[q] << " at node " << n;
          if (!pair) continue;
          const double tol = 1e-12 * scale;
          const auto& h = hi[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)];
          const auto& l = lo[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)];
          EXPECT_NEAR(pair->max.value, h, tol) << kQuantityNames[q] << " max at node " << n;
          EXPECT_NEAR(pair->min.value, l, tol) << kQuantityNames[q] << " min at node " << n;
          for (const Extreme* x : {&pair->max, &pair->min}) {
            const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, ChoiceOf(p, comb, x->by)));
            ASSERT_TRUE(s && s->Complete());
            EXPECT_NEAR(TableOf(*s)[static_cast<std::size_t>(n)][static_cast<std::size_t>(q)],
                        x->value, tol)
                << kQuantityNames[q] << (x == &pair->max ? " max" : " min") << " at node " << n
                << ": its governing loading gives another value";
          }
        }
      }
    }
    // The design-code arrangements are some of the choices of "all": their
    // envelope lies within the exact one.
    for (int n = 1; n <= kNodes; ++n) {
      for (int q = 0; q < kTableQuantities; ++q) {
        const ExtremePair* exact =
            PairOf(r.combinations[0].nodes[static_cast<std::size_t>(n - 1)], q);
        const ExtremePair* code =
            PairOf(r.combinations[1].nodes[static_cast<std::size_t>(n - 1)], q);
        if (!exact) continue;
        const double tol =
            1e-12 * std::max(std::fabs(exact->max.value), std::fabs(exact->min.value));
        EXPECT_LE(code->max.value, exact->max.value + tol);
        EXPECT_GE(code->min.value, exact->min.value - tol);
      }
    }
  }
}

// The peaks anywhere along the beam: the largest and smallest of the brute
// force's own exact peaks (SummariseResults on each choice), and the loading
// the peak's `by` names, stepped finely, reaches the peak at its x and
// nowhere exceeds it. The envelope at places between and at the nodes (what
// a band is drawn from) is the brute force's largest and smallest there.
TEST(Envelope, PeaksAgainstBruteForceAndFineStepping) {
  RandomProjects random(77);
  for (int trial = 0; trial < 8; ++trial) {
    const Project p = random.Make();
    const ProjectResults r = AnalyseProject(p);
    ASSERT_FALSE(r.failure);
    for (std::size_t ci = 0; ci < p.combinations.size(); ++ci) {
      const Combination& comb = p.combinations[ci];
      const CombinationEnvelope& env = r.combinations[ci];
      SCOPED_TRACE("trial " + std::to_string(trial) + ", combination " + comb.name);
      std::array<double, 3> hi{-INFINITY, -INFINITY, -INFINITY}, lo{INFINITY, INFINITY, INFINITY};
      // Places: inside elements, and nodes (both sides of each value).
      const double places[] = {0, 3.3, 8, 12.71, 16, 20.5, 27.125, 32};
      constexpr std::size_t kPlaces = std::size(places);
      std::array<std::array<double, 5>, kPlaces> at_hi, at_lo;
      for (auto& row : at_hi) row.fill(-INFINITY);
      for (auto& row : at_lo) row.fill(INFINITY);
      EveryChoice(p, comb, [&](const Choice& c) {
        const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, c));
        for (std::size_t i = 0; i < kPlaces; ++i) {
          const DiagramValues v = *DiagramValuesAt(*s, places[i]);
          const double values[5] = {v.w, v.shear_left, v.shear_right, v.moment_left,
                                    v.moment_right};
          for (std::size_t k = 0; k < 5; ++k) {
            at_hi[i][k] = std::max(at_hi[i][k], values[k]);
            at_lo[i][k] = std::min(at_lo[i][k], values[k]);
          }
        }
        const ResultSummary sum = *SummariseResults(*s);
        const Peaks* peaks[3] = {&sum.deflection, &sum.shear, &sum.moment};
        for (std::size_t k = 0; k < 3; ++k) {
          hi[k] = std::max(hi[k], peaks[k]->max.value);
          lo[k] = std::min(lo[k], peaks[k]->min.value);
        }
      });
      const PeakPair* pairs[3] = {&env.deflection, &env.shear, &env.moment};
      const char* names[3] = {"deflection", "shear", "moment"};
      // As at the nodes, the scale of rounding is the largest magnitude of
      // all three.
      double scale = 0;
      for (std::size_t k = 0; k < 3; ++k)
        scale = std::max({scale, std::fabs(hi[k]), std::fabs(lo[k])});
      for (std::size_t i = 0; i < kPlaces; ++i) {
        const EnvelopeValues v = EnvelopeAt(env, places[i]);
        const double got_hi[5] = {v.w_max, v.shear_left_max, v.shear_right_max, v.moment_left_max,
                                  v.moment_right_max};
        const double got_lo[5] = {v.w_min, v.shear_left_min, v.shear_right_min, v.moment_left_min,
                                  v.moment_right_min};
        for (std::size_t k = 0; k < 5; ++k) {
          EXPECT_NEAR(got_hi[k], at_hi[i][k], 1e-12 * scale) << "x = " << places[i] << ", " << k;
          EXPECT_NEAR(got_lo[k], at_lo[i][k], 1e-12 * scale) << "x = " << places[i] << ", " << k;
        }
      }
      for (std::size_t k = 0; k < 3; ++k) {
        // Both sides pick the first of values within a billionth of the
        // largest magnitude.
        const double own = std::max(std::fabs(hi[k]), std::fabs(lo[k]));
        EXPECT_NEAR(pairs[k]->max.value, hi[k], 2e-9 * own + 1e-12 * scale) << names[k];
        EXPECT_NEAR(pairs[k]->min.value, lo[k], 2e-9 * own + 1e-12 * scale) << names[k];
        for (const PeakExtreme* x : {&pairs[k]->max, &pairs[k]->min}) {
          const int sense = x == &pairs[k]->max ? 1 : -1;
          const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, ChoiceOf(p, comb, x->by)));
          const auto value = [&](const DiagramValues& v, bool right) {
            return k == 0   ? v.w
                   : k == 1 ? (right ? v.shear_right : v.shear_left)
                            : (right ? v.moment_right : v.moment_left);
          };
          const DiagramValues at = *DiagramValuesAt(*s, x->x);
          EXPECT_NEAR(std::fabs(value(at, false) - x->value) < std::fabs(value(at, true) - x->value)
                          ? value(at, false)
                          : value(at, true),
                      x->value, 1e-12 * scale)
              << names[k] << (sense > 0 ? " max" : " min") << " at x = " << x->x;
          // Stepping: never beyond the peak; close to it, within what a step
          // of h can miss (the curve's second derivative times h²/8: the load
          // for the moment, the moment over the rigidity for the deflection).
          const int steps = 64;
          const double h = 1.0 / steps;
          const ResultSummary sum = *SummariseResults(*s);
          double bend = 0;
          for (int e = 1; e <= kElements; ++e) {
            bend = std::max(bend, k == 2 ? std::fabs(s->Model().Dload(e))
                                         : std::max(std::fabs(sum.moment.max.value),
                                                    std::fabs(sum.moment.min.value)) /
                                               s->Model().Bstiff(e));
          }
          double stepped = sense > 0 ? -INFINITY : INFINITY;
          for (int i = 0; i <= kElements * steps; ++i) {
            const DiagramValues v = *DiagramValuesAt(*s, i * h);
            for (bool right : {false, true}) {
              stepped = sense > 0 ? std::max(stepped, value(v, right))
                                  : std::min(stepped, value(v, right));
            }
          }
          EXPECT_LE(sense * (stepped - x->value), 2e-9 * own + 1e-12 * scale) << names[k];
          EXPECT_LE(sense * (x->value - stepped), (k == 1 ? 0 : bend * h * h / 8) + 1e-12 * scale)
              << names[k];
        }
      }
    }
  }
}

// What pointing at a band reads: at places inside the elements and at the
// nodes (each side), the largest and smallest value and what governs each.
// The governing loading, solved afresh, gives the value there; no choice of
// the brute force goes beyond it.
TEST(Envelope, ExtremesAtAnyPlaceWithWhatGovernsThem) {
  RandomProjects random(4711);
  for (int trial = 0; trial < 6; ++trial) {
    const Project p = random.Make();
    const ProjectResults r = AnalyseProject(p);
    ASSERT_FALSE(r.failure);
    for (std::size_t ci = 0; ci < p.combinations.size(); ++ci) {
      const Combination& comb = p.combinations[ci];
      const CombinationEnvelope& env = r.combinations[ci];
      SCOPED_TRACE("trial " + std::to_string(trial) + ", combination " + comb.name);
      struct Reading {
        double x;
        EnvelopeQuantity q;
        EnvelopeSide side;
      };
      std::vector<Reading> readings;
      for (double x : {0.0, 5.0, 9.37, 16.0, 23.5, 32.0}) {
        for (EnvelopeQuantity q :
             {EnvelopeQuantity::kDeflection, EnvelopeQuantity::kShear, EnvelopeQuantity::kMoment}) {
          for (EnvelopeSide side : {EnvelopeSide::kLeft, EnvelopeSide::kRight}) {
            readings.push_back({x, q, side});
          }
        }
      }
      const auto value = [](const DiagramValues& v, const Reading& k) {
        const bool left = k.side == EnvelopeSide::kLeft;
        return k.q == EnvelopeQuantity::kDeflection ? v.w
               : k.q == EnvelopeQuantity::kShear    ? (left ? v.shear_left : v.shear_right)
                                                    : (left ? v.moment_left : v.moment_right);
      };
      std::vector<double> hi(readings.size(), -INFINITY), lo(readings.size(), INFINITY);
      double scale = 0;
      EveryChoice(p, comb, [&](const Choice& c) {
        const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, c));
        for (std::size_t i = 0; i < readings.size(); ++i) {
          const double v = value(*DiagramValuesAt(*s, readings[i].x), readings[i]);
          hi[i] = std::max(hi[i], v);
          lo[i] = std::min(lo[i], v);
          scale = std::max(scale, std::fabs(v));
        }
      });
      for (std::size_t i = 0; i < readings.size(); ++i) {
        const Reading& k = readings[i];
        const ExtremePair got = EnvelopeExtremesAt(env, k.q, k.x, k.side);
        SCOPED_TRACE("x = " + std::to_string(k.x) + ", quantity " +
                     std::to_string(static_cast<int>(k.q)) + ", side " +
                     std::to_string(static_cast<int>(k.side)));
        EXPECT_NEAR(got.max.value, hi[i], 1e-12 * scale);
        EXPECT_NEAR(got.min.value, lo[i], 1e-12 * scale);
        for (const Extreme* x : {&got.max, &got.min}) {
          const std::shared_ptr<const Solution> s = Solve(LoadingOf(p, ChoiceOf(p, comb, x->by)));
          EXPECT_NEAR(value(*DiagramValuesAt(*s, k.x), k), x->value, 1e-12 * scale);
        }
      }
    }
  }
}

// The spans of a structure: between neighbouring nodes with a held deflection
// or a spring, overhangs included; a load on a node between two spans goes
// with the span on its right.
TEST(Spans, BetweenHeldDeflectionsAndSprings) {
  struct Row {
    const char* name;
    std::function<void(BeamModel&)> build;
    std::vector<Span> spans;
  };
  const Row rows[] = {
      {"simply supported",
       [](BeamModel& m) {
         test::Hold(m, 1, true, false);
         test::Hold(m, 33, true, false);
       },
       {{1, 1, 33}}},
      {"cantilever", [](BeamModel& m) { test::Hold(m, 1, true, true); }, {{1, 1, 33}}},
      {"two spans and a spring, overhangs",
       [](BeamModel& m) {
         test::Hold(m, 5, true, false);
         test::Hold(m, 17, true, false);
         m.Spring(29) = 3;
       },
       {{1, 1, 5}, {2, 5, 17}, {3, 17, 29}, {4, 29, 33}}},
      {"a held rotation alone is no boundary",
       [](BeamModel& m) {
         test::Hold(m, 1, true, false);
         test::Hold(m, 9, false, true);
         test::Hold(m, 33, true, false);
       },
       {{1, 1, 33}}},
  };
  for (const Row& row : rows) {
    BeamModel m;
    row.build(m);
    EXPECT_EQ(SpansOf(m), row.spans) << row.name;
  }
  BeamModel m;
  test::Hold(m, 1, true, false);
  test::Hold(m, 17, true, false);
  test::Hold(m, 33, true, false);
  const std::vector<Span> spans = SpansOf(m);
  EXPECT_EQ(SpanOfElement(spans, 16), 1);
  EXPECT_EQ(SpanOfElement(spans, 17), 2);
  EXPECT_EQ(SpanOfNodeLoad(spans, 1), 1);
  EXPECT_EQ(SpanOfNodeLoad(spans, 17), 2) << "a load over a support goes with the span right of it";
  EXPECT_EQ(SpanOfNodeLoad(spans, 33), 2);
}

// Settled supports through a project against beam theory (lengths in
// elements, the settlement δ as w/L, sagging moments and upward reactions
// positive): a combination holding the settlement case alone with the factor
// 1 has max = min = the theory's value.
TEST(Envelope, SettlementAgainstBeamTheory) {
  const double delta = 0.002;
  const auto settled = [](const BeamModel& structure, int node, double w) {
    Project p;
    SetStructure(p, structure);
    LoadCase s;
    s.name = "S";
    s.settlements.push_back({node, w});
    p.cases.push_back(s);
    p.combinations.push_back({"C", Patterns::kAll, {{"S", {1.0, 1.0}}}});
    return p;
  };
  {
    // Two equal spans ℓ = 16 of EI = 2 EIo, the middle support lowered by δ:
    // M = 3EIδ/ℓ² there, sagging.
    BeamModel m = test::TwoEqualSpans(0);
    for (int e = 1; e <= kElements; ++e) m.Bstiff(e) = 2;
    const ProjectResults r = AnalyseProject(settled(m, 17, delta));
    ASSERT_FALSE(r.failure);
    const double expected = 3 * 2 * delta / (16.0 * 16.0);
    const NodeEnvelope& at = r.combinations[0].nodes[16];
    EXPECT_NEAR(at.moment.max.value, expected, 1e-9 * expected);
    EXPECT_NEAR(at.moment.min.value, expected, 1e-9 * expected);
    EXPECT_NEAR(at.w.max.value, delta, 1e-15);
  }
  {
    // A propped cantilever ℓ = 32, its prop lowered by δ: R = 3EIδ/ℓ³,
    // pulling the beam down.
    BeamModel m = test::Cantilever(0);
    test::Hold(m, kNodes, true, false);
    const ProjectResults r = AnalyseProject(settled(m, kNodes, delta));
    ASSERT_FALSE(r.failure);
    const double expected = 3 * delta / (32.0 * 32.0 * 32.0);
    const NodeEnvelope& at = r.combinations[0].nodes[kNodes - 1];
    ASSERT_TRUE(at.reaction_force);
    EXPECT_NEAR(at.reaction_force->max.value, -expected, 1e-9 * expected);
    EXPECT_NEAR(at.reaction_force->min.value, -expected, 1e-9 * expected);
  }
}

// What keeps a project from its results.
TEST(Envelope, FailuresOfTheStructureAndTheValues) {
  Project p = ProjectFromModel(test::Unsupported(), "G");
  EXPECT_EQ(AnalyseProject(p).failure->kind, ProjectFailure::Kind::kNoSupport);
  p = ProjectFromModel(test::FoldingAtMidspan(), "G");
  const ProjectResults mechanism = AnalyseProject(p);
  EXPECT_EQ(mechanism.failure->kind, ProjectFailure::Kind::kMechanism);
  EXPECT_TRUE(mechanism.failure->mechanism);
  p = ProjectFromModel(test::SimplySupported(1e300), "G");
  const ProjectResults big = AnalyseProject(p);
  ASSERT_TRUE(big.failure);
  EXPECT_EQ(big.failure->kind, ProjectFailure::Kind::kValue);
  EXPECT_EQ(big.failure->case_name, "G");
  p = ProjectFromModel(test::SimplySupported(1), "G");
  p.cases[0].settlements.push_back({9, 0.1});
  const ProjectResults invalid = AnalyseProject(p);
  ASSERT_TRUE(invalid.failure);
  EXPECT_EQ(invalid.failure->kind, ProjectFailure::Kind::kInvalid);
  EXPECT_EQ(invalid.failure->problem->path, "cases[0].settlements[0].node");
}

}  // namespace
}  // namespace girdo
