// The mechanism test (see mechanism.h).
//
// The beam falls into pieces: maximal runs of elements with a non-zero
// rigidity. A node that touches no such element is on its own; pieces and lone
// nodes move independently of one another. Inside a piece the hinges cut the
// bars into segments, and a motion is a line over each segment, continuous at
// the hinges: it is fixed by its deflections v(0) .. v(S) at the S + 1 segment
// ends. Every condition on a segment ties only its two end values:
//   a held deflection at node k of segment [a, b]: (b - k) v(s-1) + (k - a) v(s) = 0,
//   a held rotation of the segment:                 v(s) - v(s-1) = 0,
// with small integer coefficients, so the rank of a segment's conditions is
// decided exactly by 2 x 2 integer determinants. What a segment allows is then
// everything, nothing, or a line of pairs (v(s-1), v(s)) = t (p, q). Along the
// chain of segments the values that an end can take, given the conditions on
// one side of it, are either only 0 or every number; an end can move in a
// motion of the whole piece exactly when both sides let it.
#include "model/mechanism.h"

#include <algorithm>
#include <cmath>

namespace girdo {
namespace {

struct Relation {
  enum class Kind { kAny, kNone, kLine };
  Kind kind = Kind::kAny;
  // kLine: the allowed pairs are t (p, q).
  int p = 0;
  int q = 0;
  // kLine: the condition that makes it a line: a held rotation (the segment
  // can only move up and down) or a held deflection at `node`.
  bool rotation = false;
  int node = 0;
};

class PieceAnalysis {
 public:
  PieceAnalysis(const BeamModel& m, int first, int last) : m_m(m) {
    m_ends.push_back(first);
    for (int k = first + 1; k < last; ++k) {
      if (m.Hinge(k) != 0) m_ends.push_back(k);
    }
    m_ends.push_back(last);
  }

  std::optional<Mechanism> Find() {
    const int segments = static_cast<int>(m_ends.size()) - 1;
    std::vector<Relation> rel(static_cast<std::size_t>(segments + 1));
    for (int s = 1; s <= segments; ++s) rel[At(s)] = SegmentRelation(s);

    // Which end values can be non-zero given the conditions to their left
    // (from_left) and to their right (from_right).
    std::vector<bool> from_left(static_cast<std::size_t>(segments + 1));
    std::vector<bool> from_right(static_cast<std::size_t>(segments + 1));
    from_left[0] = true;
    for (int s = 1; s <= segments; ++s)
      from_left[At(s)] = Forward(rel[At(s)], from_left[At(s - 1)]);
    from_right[At(segments)] = true;
    for (int s = segments; s >= 1; --s) {
      from_right[At(s - 1)] = Backward(rel[At(s)], from_right[At(s)]);
    }
    int start = -1;
    for (int s = 0; s <= segments; ++s) {
      if (from_left[At(s)] && from_right[At(s)]) {
        start = s;
        break;
      }
    }
    if (start < 0) return std::nullopt;

    // One motion: the end `start` moves by 1; going outwards, every further
    // end stays still where its neighbour's conditions allow it, so that only
    // what must move with it moves.
    std::vector<double> v(static_cast<std::size_t>(segments + 1), 0.0);
    std::vector<bool> moves(static_cast<std::size_t>(segments + 1), false);
    v[At(start)] = 1;
    moves[At(start)] = true;
    for (int s = start; s >= 1 && moves[At(s)]; --s) {
      const Relation& r = rel[At(s)];
      if (r.kind == Relation::Kind::kLine && r.p != 0) {
        v[At(s - 1)] = v[At(s)] * r.p / r.q;
        moves[At(s - 1)] = true;
      }
    }
    for (int s = start + 1; s <= segments && moves[At(s - 1)]; ++s) {
      const Relation& r = rel[At(s)];
      if (r.kind == Relation::Kind::kLine && r.q != 0) {
        v[At(s)] = v[At(s - 1)] * r.q / r.p;
        moves[At(s)] = true;
      }
    }

    Mechanism mech;
    mech.kind = Mechanism::Kind::kParts;
    for (int s = 1; s <= segments; ++s) {
      if (!moves[At(s - 1)] && !moves[At(s)]) continue;
      const int a = m_ends[At(s - 1)];
      const int b = m_ends[At(s)];
      MovingPart part{a, b, MovingPart::Motion::kTurn, 0};
      const Relation& r = rel[At(s)];
      if (!moves[At(s - 1)]) {
        part.pivot = a;
      } else if (!moves[At(s)]) {
        part.pivot = b;
      } else if (r.kind == Relation::Kind::kLine && !r.rotation) {
        part.pivot = r.node;
      } else {
        part.motion = MovingPart::Motion::kUpAndDown;
      }
      if (part.motion == MovingPart::Motion::kUpAndDown && !mech.parts.empty() &&
          mech.parts.back().motion == part.motion && mech.parts.back().to == a) {
        mech.parts.back().to = b;
      } else {
        mech.parts.push_back(part);
      }
      for (int k = a; k <= b; ++k) {
        const double t = static_cast<double>(k - a) / (b - a);
        mech.w(k) = v[At(s - 1)] + (v[At(s)] - v[At(s - 1)]) * t;
        const double turn = -(v[At(s)] - v[At(s - 1)]) / (b - a);
        if (k > a || s == 1) mech.theta(k) = turn;
      }
    }
    return mech;
  }

 private:
  static std::size_t At(int s) { return static_cast<std::size_t>(s); }

  bool DeflectionHeld(int k) const { return m_m.Bcond(2 * k - 1) != 0 || m_m.Spring(k) != 0; }

  // The conditions of segment s between ends a and b. The rotation of node k
  // belongs to the segment of element k - 1 when that lies in the piece, and
  // to segment 1 at the piece's first node unless that element is hinged.
  Relation SegmentRelation(int s) const {
    const int a = m_ends[At(s - 1)];
    const int b = m_ends[At(s)];
    struct Row {
      int x, y;  // x v(s-1) + y v(s) = 0
      bool rotation;
      int node;
    };
    std::vector<Row> rows;
    for (int k = a; k <= b; ++k) {
      if (DeflectionHeld(k)) rows.push_back({b - k, k - a, false, k});
    }
    bool rotation_held = false;
    for (int k = a; k <= b; ++k) {
      const bool belongs = k > a || (s == 1 && m_m.Hinge(k) == 0);
      if (belongs && m_m.Bcond(2 * k) != 0) rotation_held = true;
    }
    if (rotation_held) rows.push_back({1, -1, true, 0});

    Relation r;
    if (rows.empty()) return r;
    const Row& first = rows.front();
    for (const Row& other : rows) {
      if (first.x * other.y - first.y * other.x != 0) {
        r.kind = Relation::Kind::kNone;
        return r;
      }
    }
    r.kind = Relation::Kind::kLine;
    r.p = first.y;
    r.q = -first.x;
    r.rotation = first.rotation;
    r.node = first.node;
    return r;
  }

  // Can the right end be non-zero, when the left end can (left_free) or must
  // be 0?
  static bool Forward(const Relation& r, bool left_free) {
    switch (r.kind) {
      case Relation::Kind::kAny:
        return true;
      case Relation::Kind::kNone:
        return false;
      case Relation::Kind::kLine:
        return r.q != 0 && (left_free || r.p == 0);
    }
    return false;
  }
  static bool Backward(const Relation& r, bool right_free) {
    switch (r.kind) {
      case Relation::Kind::kAny:
        return true;
      case Relation::Kind::kNone:
        return false;
      case Relation::Kind::kLine:
        return r.p != 0 && (right_free || r.q == 0);
    }
    return false;
  }

  const BeamModel& m_m;
  std::vector<int> m_ends;  // node numbers of the segment ends
};

Mechanism SingleNode(Mechanism::Kind kind, int node) {
  Mechanism mech;
  mech.kind = kind;
  mech.node = node;
  if (kind == Mechanism::Kind::kFreeRotation) {
    mech.theta(node) = 1;
  } else {
    mech.w(node) = 1;
  }
  return mech;
}

void Normalise(Mechanism& mech) {
  double top = 0;
  for (int k = 1; k <= kNodes; ++k) top = std::max(top, std::fabs(mech.w(k)));
  if (top == 0) return;
  for (int k = 1; k <= kNodes; ++k) {
    mech.w(k) /= top;
    mech.theta(k) /= top;
  }
}

}  // namespace

std::optional<Mechanism> FindMechanism(const BeamModel& m) {
  auto rigid = [&m](int e) { return e >= 1 && e <= kElements && m.Bstiff(e) != 0; };
  int n = 1;
  while (n <= kNodes) {
    if (!rigid(n)) {
      // Node n touches no rigid element on its right; it starts no piece. If
      // it touches none on its left either, it is on its own.
      if (!rigid(n - 1)) {
        if (m.Bcond(2 * n - 1) == 0 && m.Spring(n) == 0) {
          return SingleNode(Mechanism::Kind::kNodeMoves, n);
        }
        if (m.Bcond(2 * n) == 0) return SingleNode(Mechanism::Kind::kFreeRotation, n);
      }
      ++n;
      continue;
    }
    int last = n + 1;
    while (rigid(last)) ++last;
    // A piece that starts with a hinged element holds nothing of its first
    // node's rotation.
    if (m.Hinge(n) != 0 && m.Bcond(2 * n) == 0) {
      return SingleNode(Mechanism::Kind::kFreeRotation, n);
    }
    if (auto mech = PieceAnalysis(m, n, last).Find()) {
      Normalise(*mech);
      return mech;
    }
    n = last;
  }
  return std::nullopt;
}

}  // namespace girdo
