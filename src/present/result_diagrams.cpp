// The result diagrams: the rigidity strip first, then deflection, shear and
// moment drawn on the three result areas and written in the same pass to
// Girdo-d.tex, Girdo-s.tex and Girdo-m.tex, which are open together and written
// interleaved, element by element.
//
// Inside element e the shear is linear, the moment is the parabola of the
// element's uniform load and the deflection is the exact quartic under the end
// displacements and the load, drawn through four points. Labels stand at the
// beam ends and at nodes that carry something (support, spring, hinge, load,
// change of distributed load); only the picture files carry them.
#include "present/result_diagrams.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/output_files.h"
#include "platform/number_text.h"
#include "platform/run_time_failure.h"
#include "present/picture_writer.h"
#include "present/rigidity_export.h"
#include "present/screen_geometry.h"
#include "present/support_sketch.h"

namespace girdo {
namespace {

using Weight = PictureWriter::Weight;

// Screen geometry: node n at NodeX(n); deflection axis at y = 400 with 300
// twips for the largest deflection, shear and moment axes at y = 600 with 500
// twips for the largest value.
constexpr float kBeamStart = NodeX(1);
constexpr float kBeamEnd = NodeX(kNodes);
constexpr float kDeflectionAxis = 400;
constexpr float kAxis = 600;

PicPoint Dp(float x, float y) { return {PicX(x), PicYd(y)}; }
PicPoint Sp(float x, float y) { return {PicX(x), PicYsm(y)}; }

// The value of a number text that the picture writer produced.
double TextValue(const std::string& text) {
  const std::optional<double> v = StrictToDouble(text);
  if (!v) throw RunTimeFailure("picture number text does not read back: " + text);
  return *v;
}

// The curve coefficients of one element, formed once at its start from the work
// values and each held as a single.
struct ElementCurves {
  float half_sum;  // (f1 + f3) / 2, the ξ² term of the moment
  float w1;        // the deflection polynomial w1 - θ1 ξ + C ξ² + B ξ³ + A ξ⁴
  float minus_theta1;
  float C;
  float B;
  float A;
};

ElementCurves FormCurves(const ElementWork& w, double q, double r, FailurePlace& at) {
  const auto& d = w.ElemDisp;
  const auto& f = w.ElemForce;
  ElementCurves c;
  at.quantity = Quantity::kBendingMoment;
  c.half_sum = Sng((f(1) + f(3)) / 2);
  at.quantity = Quantity::kDeflection;
  c.A = Sng(Div(q, 24 * r));
  c.B = Sng(2 * d(1) - d(2) - 2 * d(3) - d(4) - Div(q, 12 * r));
  c.C = Sng(-3 * d(1) + 2 * d(2) + 3 * d(3) + d(4) + Div(q, 24 * r));
  c.minus_theta1 = Sng(-d(2));
  c.w1 = Sng(d(1));
  return c;
}

}  // namespace

ScreenExtents DiagramExtents(const Results& r, int moment_sign) {
  const float mom_max = r.PlottedMomMax(moment_sign);
  const float mom_min = r.PlottedMomMin(moment_sign);
  ScreenExtents x;
  x.DispMaxY = Sng(kDeflectionAxis + 300 * static_cast<double>(r.DispMax) / r.DispAbsMax);
  x.DispMinY = Sng(kDeflectionAxis + 300 * static_cast<double>(r.DispMin) / r.DispAbsMax);
  x.ShearMaxY = Sng(kAxis - 500 * static_cast<double>(r.ShearMax) / r.ShearAbsMax);
  x.ShearMinY = Sng(kAxis - 500 * static_cast<double>(r.ShearMin) / r.ShearAbsMax);
  x.MomMaxY = Sng(kAxis + 500 * static_cast<double>(mom_max) / r.MomAbsMax);
  x.MomMinY = Sng(kAxis + 500 * static_cast<double>(mom_min) / r.MomAbsMax);
  return x;
}

namespace {

class DiagramPass {
 public:
  DiagramPass(const Solution& s, const ViewSettings& view, const ResultAreas& areas,
              PictureWriter& fd, PictureWriter& fs, PictureWriter& fm, FailurePlace& at)
      : m_at(at),
        m_s(s),
        m_m(s.Model()),
        m_r(s.Values()),
        m_lang(view.lang),
        m_sign(view.moment_sign),
        m_d(areas.deflection),
        m_sh(areas.shear),
        m_mo(areas.moment),
        m_fd(fd),
        m_fs(fs),
        m_fm(fm) {}

  void Run() {
    WriteHeaders();
    DrawAxes();
    m_d.SetDrawWidth(2);
    m_k = 0;
    for (int e = 1; e <= kElements; ++e) {
      m_at = {e, 0, Quantity::kDeflection};
      const ElementWork& w = m_s.Element(e);
      const ElementCurves c = FormCurves(w, m_m.Dload(e), m_m.Bstiff(e), m_at);
      ShearSteps(e, w);
      MomentStartSteps(e, w);
      InnerPoints(e, w, c);
      MomentEndSteps(e, w);
    }
    m_at = {0, 0, Quantity::kDeflection};
    Close();
  }

 private:
  // Screen y of a deflection, a shear, and a moment (turned by MomentSign).
  float DeflectionY(double w) const { return Sng(kDeflectionAxis + Div(300 * w, m_r.DispAbsMax)); }
  float ShearY(double shear) const { return Sng(kAxis - Div(500 * shear, m_r.ShearAbsMax)); }
  float MomentY(double moment) const {
    return Sng(kAxis + Div(500 * m_sign * moment, m_r.MomAbsMax));
  }

  void WriteHeaders() {
    m_at = {0, 0, Quantity::kDeflection};
    const ScreenExtents x = DiagramExtents(m_r, m_sign);
    // The deflection picture always covers the band of the support sketch
    // (picture y 997 to 2188) and widens for a line that reaches beyond it.
    const float top = std::max(PicYdValue(x.DispMinY), 2188.0f);
    const float bottom = std::min(PicYdValue(x.DispMaxY), 997.0f);
    const float height = Sng(static_cast<double>(top) - bottom);
    const float label = Sng(bottom + (static_cast<double>(top) - bottom) / 2);
    m_fd.Header("Displacement and BCs", NumText(height), NumText(bottom), NumText(label),
                "\\frac{w}{L}");
    SmHeader(m_fs, "Shear Diagram", x.ShearMaxY, x.ShearMinY, "\\frac{SL^2}{EI_0}");
    SmHeader(m_fm, "Moment Diagram", x.MomMinY, x.MomMaxY, "\\frac{ML}{EI_0}");
  }

  static void SmHeader(PictureWriter& f, const char* title, float top_y, float bottom_y,
                       const char* fraction) {
    // The height and the label height are formed from the numbers that the
    // picture texts show ("1969.2" is the double nearest to 1969.2, not the
    // single 1969.2 widened), so that H reads 1739.2 and not 1739.19995117188.
    const std::string top_text = PicYsm(top_y);
    const std::string bottom_text = PicYsm(bottom_y);
    const double top = TextValue(top_text);
    const double bottom = TextValue(bottom_text);
    f.Header(title, GeneralText(Finite(top - bottom)), bottom_text,
             GeneralText(Finite(bottom + (top - bottom) / 2)), fraction);
  }

  void DrawAxes() {
    m_d.Clear();
    m_d.Line({kBeamStart, kDeflectionAxis}, {kBeamEnd, kDeflectionAxis});
    m_fd.Segment(Dp(kBeamStart, kDeflectionAxis), Dp(kBeamEnd, kDeflectionAxis));
    m_at.quantity = Quantity::kSupportSketch;
    SupportSketch(m_m, m_lang, m_d, m_fd);
    m_at.quantity = Quantity::kDeflection;
    const float y1 = DeflectionY(m_s.Deflection(1));
    m_d.SetCurrentPoint({kBeamStart, y1});
    m_fd.LineWeight(Weight::kHeavy);
    m_fd.StartPath(Dp(kBeamStart, y1));

    for (auto [area, file] : {std::pair<Canvas*, PictureWriter*>{&m_sh, &m_fs}, {&m_mo, &m_fm}}) {
      area->Clear();
      area->Line({kBeamStart, kAxis}, {kBeamEnd, kAxis});
      file->Segment(Sp(kBeamStart, kAxis), Sp(kBeamEnd, kAxis));
      area->SetCurrentPoint({kBeamStart, kAxis});
      file->StartPath(Sp(kBeamStart, kAxis));
    }
  }

  // Node e carries a support, spring, hinge or load, or the distributed load
  // changes there. A hinge alone does not break the moment line (it is zero).
  bool MarkedNode(int e, bool count_hinge) const {
    return m_m.Bcond(2 * e - 1) != 0 || m_m.Bcond(2 * e) != 0 || m_m.Cload(e, 0) != 0 ||
           m_m.Cload(e, 1) != 0 || (count_hinge && m_m.Hinge(e) != 0) || m_m.Spring(e) != 0 ||
           m_m.Dload(e - 1) != m_m.Dload(e);
  }

  // Ends the current path at a node and labels the value there: a thin
  // vertical from the axis, the label, and a new heavy path from the same point.
  static void BreakAt(PictureWriter& f, float x, float y, double value) {
    f.EndLine();
    f.LineWeight(Weight::kThin);
    f.Segment(Sp(x, kAxis), Sp(x, y));
    f.Comment("string");
    f.Label(Sp(Sng(x + 20.0), y), value);
    f.LineWeight(Weight::kHeavy);
    f.StartPath(Sp(x, y));
  }

  // The first value at node 1: the path from the axis ends there as a thin
  // vertical, the value is labelled, and the heavy line starts.
  static void StartAtNodeOne(PictureWriter& f, Canvas& area, float y, double value) {
    f.Point(Sp(kBeamStart, y)).EndLine();
    f.Comment("string");
    f.Label(Sp(260, y), value);
    f.LineWeight(Weight::kHeavy);
    f.BeginPath();
    area.LineTo({kBeamStart, y});
    area.SetDrawWidth(2);
  }

  void ShearSteps(int e, const ElementWork& w) {
    m_at.quantity = Quantity::kShearForce;
    const auto& f = w.ElemForce;
    const float xs = NodeX(e);
    const float ys = ShearY(-f(1));
    const float xe = NodeX(e + 1);
    const float ye = ShearY(f(3));

    if (e == 1) {
      StartAtNodeOne(m_fs, m_sh, ys, -f(1));
    } else {
      m_sh.LineTo({xs, ys});  // the jump at node e, if any
    }
    m_fs.Point(Sp(xs, ys));
    if (e > 1 && MarkedNode(e, true)) {
      m_sh.SetDrawWidth(1);
      m_sh.Line({xs, kAxis}, {xs, ys});
      m_sh.SetDrawWidth(2);
      BreakAt(m_fs, xs, ys, -f(1));
    }
    m_sh.LineTo({xe, ye});
    // A line end ahead of the end point of every fifth element keeps the path's
    // lines short.
    if (++m_k == 5) {
      m_fs.EndLine();
      m_k = 0;
    }
    m_fs.Point(Sp(xe, ye));
    m_last_shear_y = ye;

    if (e == kElements) {
      m_fs.EndLine();
      m_fs.Comment("string");
      m_fs.Label(Sp(Sng(xe + 20.0), ye), f(3));
    } else if (m_m.Bcond(2 * e + 1) != 0 || m_m.Cload(e + 1, 0) != 0) {
      BreakAt(m_fs, xe, ye, f(3));  // the value left of a support or force
    }
  }

  void MomentStartSteps(int e, const ElementWork& w) {
    m_at.quantity = Quantity::kBendingMoment;
    const auto& f = w.ElemForce;
    const float xs = NodeX(e);
    const float ym = MomentY(-f(2));
    if (e == 1) {
      StartAtNodeOne(m_fm, m_mo, ym, -f(2));
    } else {
      m_mo.LineTo({xs, ym});
    }
    m_fm.Point(Sp(xs, ym));
    if (e > 1 && MarkedNode(e, false)) {
      m_mo.SetDrawWidth(1);
      m_mo.Line({xs, kAxis}, {xs, ym});
      m_mo.SetDrawWidth(2);
      BreakAt(m_fm, xs, ym, -f(2));
    }
  }

  // The four points ξ = 1/4 .. 1 of the moment and the deflection; each
  // element's points stand on a line of their own in both files.
  void InnerPoints(int e, const ElementWork& w, const ElementCurves& c) {
    const auto& f = w.ElemForce;
    for (int i = 1; i <= 4; ++i) {
      const double xi = Sng(i / 4.0);
      const float x = Sng(240 + 200.0 * (e - 1) + 200 * xi);
      m_at.quantity = Quantity::kBendingMoment;
      const double moment = -f(2) - f(1) * xi + c.half_sum * (xi * xi);
      const float ym = MomentY(moment);
      m_mo.LineTo({x, ym});
      m_fm.Point(Sp(x, ym));
      m_last_moment_y = ym;

      m_at.quantity = Quantity::kDeflection;
      const double deflection = c.w1 + c.minus_theta1 * xi + c.C * (xi * xi) +
                                c.B * (xi * xi * xi) + c.A * (xi * xi * xi * xi);
      const float yd = DeflectionY(deflection);
      m_d.LineTo({x, yd});
      m_fd.Point(Dp(x, yd));
    }
    m_fd.EndLine();
    m_fm.EndLine();
  }

  void MomentEndSteps(int e, const ElementWork& w) {
    m_at.quantity = Quantity::kBendingMoment;
    const auto& f = w.ElemForce;
    const float x = NodeX(e + 1);
    const float y = m_last_moment_y;
    if (e == kElements) {
      m_fm.EndLine();  // the points' line is already ended: an empty line
      m_fm.Comment("string");
      m_fm.Label(Sp(Sng(x + 20.0), y), f(4));
    } else if (m_m.Bcond(2 * e + 2) != 0 || m_m.Cload(e + 1, 1) != 0) {
      BreakAt(m_fm, x, y, f(4));
    }
  }

  void Close() {
    for (Canvas* area : {&m_d, &m_sh, &m_mo}) area->SetDrawWidth(1);
    for (PictureWriter* f : {&m_fd, &m_fs, &m_fm}) {
      f->EndLine();
      f->LineWeight(Weight::kThin);
    }
    // Thin closing verticals at node 33; the deflection line has none.
    m_sh.LineTo({kBeamEnd, kAxis});
    m_fs.Segment(Sp(kBeamEnd, m_last_shear_y), Sp(kBeamEnd, kAxis));
    m_mo.LineTo({kBeamEnd, kAxis});
    m_fm.Segment(Sp(kBeamEnd, m_last_moment_y), Sp(kBeamEnd, kAxis));
    for (PictureWriter* f : {&m_fd, &m_fs, &m_fm}) f->Footer();
    m_fm.Close();
    m_fs.Close();
    m_fd.Close();
  }

  FailurePlace& m_at;
  const Solution& m_s;
  const BeamModel& m_m;
  const Results& m_r;
  const std::int16_t m_lang;
  const int m_sign;
  Canvas& m_d;
  Canvas& m_sh;
  Canvas& m_mo;
  PictureWriter& m_fd;
  PictureWriter& m_fs;
  PictureWriter& m_fm;
  int m_k = 0;  // shear elements since the last forced line end
  float m_last_shear_y = kAxis;
  float m_last_moment_y = kAxis;
};

}  // namespace

namespace {

// The diagrams into `dir`, or with no `dir` on the screen alone.
bool DrawDiagrams(const Solution& s, const ViewSettings& view, const std::filesystem::path* dir,
                  const ResultAreas& areas, RunFailures& failures, std::string& failure) {
  // The diagrams are scaled by the extremes of the solution's element pass;
  // when that pass stopped (its failure has been shown) they are incomplete,
  // so nothing is drawn or written.
  if (!s.Complete()) {
    failure = "not drawn: the element results of this run are incomplete";
    return false;
  }
  PictureWriter fd, fs, fm;
  for (PictureWriter* f : {&fd, &fs, &fm}) f->KeepGoing(failures.files);
  FailurePlace at;
  try {
    if (dir) {
      RigidityExport(s.Model(), *dir, &failures.files, &at);
      fd.Open(OutputPath(*dir, OutputFile::kDeflection));
      fs.Open(OutputPath(*dir, OutputFile::kShear));
      fm.Open(OutputPath(*dir, OutputFile::kMoment));
    } else {
      for (PictureWriter* f : {&fd, &fs, &fm}) f->WriteNowhere();
    }
    DiagramPass(s, view, areas, fd, fs, fm, at).Run();
    return true;
  } catch (const RunTimeFailure& f) {
    // The writers keep their own failures, so this is a value that failed.
    for (Canvas* area : {&areas.deflection, &areas.shear, &areas.moment}) area->SetDrawWidth(1);
    fd.Abandon();
    fs.Abandon();
    fm.Abandon();
    if (!failures.value) failures.value = TraceValueFailure(s.Model(), at);
    failure = f.what();
    return false;
  }
}

}  // namespace

bool DrawResultDiagrams(const Solution& s, const ViewSettings& view,
                        const std::filesystem::path& dir, const ResultAreas& areas,
                        RunFailures& failures, std::string& failure) {
  return DrawDiagrams(s, view, &dir, areas, failures, failure);
}

bool DrawResultDiagramsOnScreen(const Solution& s, const ViewSettings& view,
                                const ResultAreas& areas, RunFailures& failures,
                                std::string& failure) {
  return DrawDiagrams(s, view, nullptr, areas, failures, failure);
}

}  // namespace girdo
