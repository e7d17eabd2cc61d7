// The support sketch and the right-click that shows it alone (see
// support_sketch.h).
#include "present/support_sketch.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/number_text.h"
#include "platform/run_time_failure.h"

namespace girdo {
namespace {

int SignOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

class Sketcher {
 public:
  Sketcher(const BeamModel& m, std::int16_t lang, Canvas& area, PictureWriter& out)
      : m_model(m), m_lang(lang), m_area(area), m_out(out) {}

  void Run() {
    for (int n = 1; n <= kNodes; ++n) {
      const float x = NodeX(n);
      Support(n, x);
      if (m_model.Spring(n) != 0) Spring(n, x);
      if (m_model.Hinge(n) != 0) Hinge(x);
      if (m_model.Cload(n, 0) != 0) Shear(m_model.Cload(n, 0), x);
      if (m_model.Cload(n, 1) != 0) Moment(m_model.Cload(n, 1), x);
    }
    for (int e = 1; e <= kElements; ++e) DistributedLoad(e);
    const std::string percents(43, '%');
    m_out.Command(percents);
    if (m_lang != 0) {
      m_out.Comment("BC's and others above this line. Deflection below this line.");
    } else {
      m_out.Comment("ここまでが境界条件など．．．以下が変位");
    }
    m_out.Command(percents);
  }

 private:
  static PicPoint P(float x, float y) { return {PicX(x), PicYb(y)}; }

  // A screen line and its segment.
  void Line(double x1, double y1, double x2, double y2) {
    const float ax = Sng(x1), ay = Sng(y1), bx = Sng(x2), by = Sng(y2);
    m_area.Line({ax, ay}, {bx, by});
    m_out.Segment(P(ax, ay), P(bx, by));
  }

  // The second base line of a roller under node p.
  void RollerLine(int p) { Line(NodeX(p) - 80, 530, NodeX(p) + 80, 530); }

  // PinState: 0 no support yet, 1 the first support was simple (at PinNode),
  // 2 a fixed support was drawn, 3 a rotation-fixed support was drawn. Once a
  // support other than a simple one has been drawn, every simple support is
  // drawn as a roller, the first one included.
  void Support(int n, float x) {
    const bool deflection = m_model.Bcond(2 * n - 1) != 0;
    const bool rotation = m_model.Bcond(2 * n) != 0;
    if (deflection && rotation) {
      m_out.Comment("Fixed");
      Line(x, 240, x, 560);
      const double h = n == 1 ? -1 : 1;  // hatching away from the beam at node 1
      for (int k = 0; k <= 4; ++k) Line(x, 250 + 60 * k, x + 100 * h, 300 + 60 * k);
      if (m_pin_state == 1) RollerLine(m_pin_node);
      m_pin_state = 2;
    } else if (deflection) {
      m_out.Comment("Simply Supported");
      const float l = Sng(x - 80.0), r = Sng(x + 80.0);
      m_area.Line({x, 400}, {l, 480});
      m_area.Line({l, 480}, {r, 480});
      m_area.Line({r, 480}, {x, 400});
      m_out.BeginPath().Point(P(x, 400)).Point(P(l, 480)).Point(P(r, 480)).Point(P(x, 400));
      m_out.EndLine();
      if (m_pin_state != 0) {
        Line(l, 530, r, 530);
      } else {
        m_pin_state = 1;
        m_pin_node = static_cast<std::int16_t>(n);
      }
    } else if (rotation) {
      m_out.Comment("Rotation fixed");
      Line(x - 40.0, 340, x - 40.0, 460);
      Line(x + 40.0, 340, x + 40.0, 460);
      if (m_pin_state == 1) RollerLine(m_pin_node);
      m_pin_state = 3;
    }
  }

  void Spring(int n, float x) {
    static constexpr float kZigzag[8][2] = {{-50, 460}, {50, 480}, {-50, 500}, {50, 520},
                                            {-50, 540}, {50, 560}, {0, 580},   {0, 620}};
    PointF points[10] = {{x, 400}, {x, 440}};
    for (int i = 0; i < 8; ++i) points[i + 2] = {Sng(x + double{kZigzag[i][0]}), kZigzag[i][1]};
    m_area.Line(points[0], points[1]);
    for (int i = 2; i < 10; ++i) m_area.LineTo(points[i]);
    const float l = Sng(x - 80.0), r = Sng(x + 80.0);
    m_area.Line({l, 620}, {r, 620});

    m_out.Comment("Spring");
    m_out.Label(P(Sng(x + 50.0), 550), Sng(m_model.Spring(n)));
    m_out.BeginPath();
    for (const PointF& p : points) m_out.Point(P(p.x, p.y));
    m_out.EndLine();
    m_out.Segment(P(l, 620), P(r, 620));
  }

  void Hinge(float x) {
    m_area.Circle({x, 400}, 40);
    m_out.Comment("Hinged");
    m_out.Command("\\whiten\\put(" + PicX(x) + "," + PicYb(400) + "){\\circle{120}}");
  }

  // An arrow pointing at the axis from the side of its sign, the largest force
  // 300 twips long.
  void Shear(double force, float x) {
    const int s = SignOf(force);
    const double tip = 400 - 50 * s;
    const float tail = Sng(400 - 50 * s - Div(300 * force, m_model.CshearMax));
    m_area.Line({x, Sng(tip)}, {x, tail});
    m_out.Comment("Shear");
    m_out.LineWeight(PictureWriter::Weight::kThick);
    m_out.Label(P(Sng(x + 20.0), tail), force);
    m_out.Segment(P(x, Sng(tip)), P(x, tail));
    Line(x, tip, x - 50.0, 400 - 150 * s);
    Line(x, tip, x + 50.0, 400 - 150 * s);
    m_out.LineWeight(PictureWriter::Weight::kThin);
  }

  // The left half of a circle about the node, the largest moment with radius
  // 200 twips, and an arrowhead at the end of the turn.
  void Moment(double moment, float x) {
    const int s = SignOf(moment);
    const float r = Sng(Div(200 * std::fabs(moment), m_model.CmomMax));
    m_area.Arc({x, 400}, r, 1.57, 4.71);
    m_out.Comment("Moment");
    m_out.LineWeight(PictureWriter::Weight::kThick);
    m_out.Label(P(Sng(x + 20.0), Sng(400 - static_cast<double>(r) * s)), moment);
    const std::string diameter = GeneralText(Finite(2 * static_cast<double>(r) * 1.7));
    m_out.Command("\\put(" + PicX(x) + "," + PicYb(400) + "){\\arc{" + diameter +
                  "}{1.57080}{4.71239}}");
    const double head = 400 + static_cast<double>(r) * s;
    Line(x, head, x - 100.0, head + 50 * s);
    Line(x, head, x - 100.0, head - 50 * s);
    m_out.LineWeight(PictureWriter::Weight::kThin);
  }

  void Arrow(double xa, int s, float tail) {
    const double tip = 400 - 50 * s;
    Line(xa, tip, xa, tail);
    Line(xa, tip, xa - 30, 400 - 120 * s);
    Line(xa, tip, xa + 30, 400 - 120 * s);
  }

  // Arrows at both ends and the middle of the element under a top line; a run
  // of equal loads carries one label and one left-end arrow.
  void DistributedLoad(int e) {
    const double q = m_model.Dload(e);
    if (q == 0) return;
    m_out.Comment("Distributed Load");
    const double x = NodeX(e);
    const int s = SignOf(q);
    const float tail = Sng(400 - 50 * s - Div(200 * q, m_model.DloadMax));
    if (e == 1 || m_model.Dload(e - 1) == 0 || m_model.Dload(e - 1) != q) {
      m_out.Label(P(Sng(x + 20), tail), q);
      Arrow(x, s, tail);
    }
    Arrow(x + 100, s, tail);
    Arrow(x + 200, s, tail);
    Line(x + 200, tail, x, tail);
  }

  const BeamModel& m_model;
  const std::int16_t m_lang;
  Canvas& m_area;
  PictureWriter& m_out;
  std::int16_t m_pin_state = 0;
  std::int16_t m_pin_node = 0;
};

}  // namespace

void SupportSketch(const BeamModel& m, std::int16_t lang, Canvas& area, PictureWriter& out) {
  Sketcher(m, lang, area, out).Run();
}

bool ShowSupportSketch(const BeamModel& m, std::int16_t lang, const std::filesystem::path& dir,
                       Canvas& area) {
  const std::filesystem::path scratch = dir / "temp.txt";
  PictureWriter out;
  out.OpenScratch(scratch);
  bool complete = true;
  area.Clear();
  area.Line({240, 400}, {6640, 400});
  try {
    SupportSketch(m, lang, area, out);
    out.Close();
  } catch (const RunTimeFailure&) {
    out.Abandon();
    complete = false;
  }
  // A temp.txt that an earlier version left behind goes too (a directory of
  // that name is not the program's).
  ::unlink(scratch.c_str());
  return complete;
}

}  // namespace girdo
