// The mechanism test on a table of small models, each with its verdict and the
// part that moves; every motion found is checked against the stiffness of the
// beam itself: it must bend no element and move no held freedom.
#include "model/mechanism.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/assembly.h"
#include "run/analysis_run.h"
#include "run/run_messages.h"

namespace girdo {
namespace {

// A model from a short text: "w1" deflection held at node 1, "r1" rotation
// held, "h17" hinge at node 17, "s5" spring 2.0 at node 5, "z10" element 10
// of zero rigidity.
BeamModel Model(const std::string& text) {
  BeamModel m;
  std::size_t i = 0;
  while (i < text.size()) {
    const char kind = text[i];
    std::size_t used = 0;
    const int n = std::stoi(text.substr(i + 1), &used);
    i += 1 + used;
    while (i < text.size() && text[i] == ' ') ++i;
    switch (kind) {
      case 'w':
        m.Bcond(2 * n - 1) = 1;
        break;
      case 'r':
        m.Bcond(2 * n) = 1;
        break;
      case 'h':
        m.Hinge(n) = 1;
        break;
      case 's':
        m.Spring(n) = 2.0;
        break;
      case 'z':
        m.Bstiff(n) = 0;
        break;
      default:
        ADD_FAILURE() << "bad model text " << text;
    }
  }
  return m;
}

// The motion bends no element: K u = 0 for the stiffness of the unconstrained
// beam (springs left out: the motion does not move a sprung node), and every
// held or sprung freedom stays at zero.
void ExpectRigidMotion(const BeamModel& m, const Mechanism& mech) {
  BeamModel unsprung = m;
  unsprung.Spring.Fill(0);
  Analysis a;
  AssembleStiffness(unsprung, a);
  double largest = 0;
  for (int n = 1; n <= kNodes; ++n) {
    largest = std::max({largest, std::fabs(mech.w(n)), std::fabs(mech.theta(n))});
    if (m.Bcond(2 * n - 1) != 0 || m.Spring(n) != 0) {
      EXPECT_EQ(mech.w(n), 0) << "node " << n;
    }
    if (m.Bcond(2 * n) != 0) {
      EXPECT_EQ(mech.theta(n), 0) << "node " << n;
    }
  }
  EXPECT_GT(largest, 0.5);  // not the zero motion
  for (int i = 1; i <= kFreedoms; ++i) {
    double force = 0;
    for (int j = 1; j <= kFreedoms; ++j) {
      const double u = j % 2 == 1 ? mech.w((j + 1) / 2) : mech.theta(j / 2);
      force += a.Gstiff(i, j) * u;
    }
    EXPECT_NEAR(force, 0, 1e-12) << "freedom " << i;
  }
}

TEST(Mechanism, TableOfSmallModels) {
  const struct {
    const char* name;
    const char* model;
    const char* sentence;  // empty: stable
  } cases[] = {
      {"hinge between two simple supports", "w1 w33 h17",
       "Nodes 1 to 17 can turn about node 1 and nodes 17 to 33 can turn about node 33."},
      {"propped cantilever with one hinge", "w1 r1 w33 h17", ""},
      {"propped cantilever with two hinges", "w1 r1 w33 h10 h20",
       "Nodes 10 to 20 can turn about node 10 and nodes 20 to 33 can turn about node 33."},
      {"a single spring", "s17", "The whole beam can turn about node 17."},
      {"a spring and a simple support at one node", "s17 w17",
       "The whole beam can turn about node 17."},
      {"two springs", "s1 s33", ""},
      {"a spring and a simple support", "s5 w20", ""},
      {"hinge at node 1 with a free rotation", "w1 w33 h1", "The rotation at node 1 is free."},
      {"hinge at node 1 with the rotation held", "w1 r1 h1 w33", ""},
      {"fixed end with a hinge at node 2", "w1 r1 h2", "Nodes 2 to 33 can turn about node 2."},
      {"zero rigidity splitting a simple beam", "w1 w33 z10",
       "Nodes 1 to 10 can turn about node 1."},
      {"zero rigidity between two fixed ends", "w1 r1 w33 r33 z10", ""},
      {"a node between two zero rigidities", "w1 r1 w33 r33 z10 z11",
       "Node 11 can move up and down."},
      {"that node held in deflection only", "w1 r1 w33 r33 z10 z11 w11",
       "The rotation at node 11 is free."},
      {"a zero-rigidity first element", "w2 r2 z1", "Node 1 can move up and down."},
      {"only a rotation held", "r5", "The whole beam can move up and down."},
      {"a single simple support", "w33", "The whole beam can turn about node 33."},
      {"a held rotation between two hinges", "w1 w33 h10 h20 r15",
       "Nodes 1 to 10 can turn about node 1, nodes 10 to 20 can move up and down and nodes 20 "
       "to 33 can turn about node 33."},
      {"a hinge at a held rotation", "w1 w33 h17 r17", ""},
      {"cantilever", "w1 r1", ""},
      {"cantilever with a hinge at node 33", "w1 r1 h33", ""},
      {"simply supported", "w1 w33", ""},
      {"two hinges on four supports", "w1 w10 w20 w33 h5 h25", ""},
      {"three hinges on four supports", "w1 w10 w20 w33 h5 h15 h25",
       "Nodes 1 to 5 can turn about node 1, nodes 5 to 15 can turn about node 10, nodes 15 to 25 "
       "can turn about node 20 and nodes 25 to 33 can turn about node 33."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BeamModel m = Model(c.model);
    const std::optional<Mechanism> mech = FindMechanism(m);
    if (std::string(c.sentence).empty()) {
      EXPECT_FALSE(mech.has_value()) << MechanismSentence(1, *mech);
      continue;
    }
    ASSERT_TRUE(mech.has_value());
    EXPECT_EQ(MechanismSentence(1, *mech), c.sentence);
    ExpectRigidMotion(m, *mech);
  }
}

TEST(Mechanism, SentencesInJapanese) {
  const struct {
    const char* model;
    const char* sentence;
  } cases[] = {
      {"w1 w33 h17",
       "節点1～17が節点1のまわりに回転し，節点17～33が節点33のまわりに回転できます．"},
      {"s17", "梁全体が節点17のまわりに回転できます．"},
      {"r5", "梁全体が上下に動けます．"},
      {"w1 w33 h1", "節点1のたわみ角を止めるものがありません．"},
      {"w1 r1 w33 r33 z10 z11", "節点11が上下に動けます．"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    const std::optional<Mechanism> mech = FindMechanism(Model(c.model));
    ASSERT_TRUE(mech.has_value());
    EXPECT_EQ(MechanismSentence(0, *mech), c.sentence);
  }
}

// A mechanism the solver's singularity test never sees: every row of the
// constrained matrix has entries, yet the beam turns about node 33.
TEST(Mechanism, SingleSupportIsRefusedThoughNoRowIsZero) {
  const BeamModel m = Model("w33");
  Analysis a;
  AssembleStiffness(m, a);
  ApplyConstraints(m, a);
  for (int i = 1; i <= kFreedoms; ++i) {
    double big = 0;
    for (int j = 1; j <= kFreedoms; ++j) big = std::max(big, std::fabs(a.Gstiff(i, j)));
    EXPECT_GT(big, 1e-20) << i;
  }
  EXPECT_TRUE(FindMechanism(m).has_value());
}

}  // namespace
}  // namespace girdo
