// Girdo.dat writer and the results window's text (see results_file.h).
#include "model/results_file.h"

#include "platform/number_text.h"
#include "platform/run_time_failure.h"

namespace girdo {

// The first RunTimeFailure of a step is recorded once, then m_failed turns every later call into a
// no-op until the next Open. Callers can therefore chain writes without testing each one.
// Arguments such as Sng(...) are evaluated outside this try, so a value that does not fit reaches
// the caller instead of being logged as a file failure.
template <typename Step>
void ResultsFileWriter::Do(Step step) {
  if (m_failed) return;
  try {
    step();
  } catch (const RunTimeFailure& f) {
    // Only the file can fail in here: the items' values were formed (and
    // checked) by the caller before the call.
    m_failures.push_back({m_path.filename().string(), f.what()});
    m_failed = true;
    m_file.Abandon();
  }
}

void ResultsFileWriter::Open(const std::filesystem::path& path) {
  // Set before the step runs, because a failing open takes the file name for its record from
  // m_path.
  m_path = path;
  m_failed = false;
  Do([&] { m_file.Open(path); });
}

ResultsFileWriter& ResultsFileWriter::Text(std::string_view utf8) {
  Do([&] { m_file.Text(utf8); });
  return *this;
}

ResultsFileWriter& ResultsFileWriter::Number(float v) {
  Do([&] { m_file.Number(v); });
  return *this;
}

ResultsFileWriter& ResultsFileWriter::Integer(int v) {
  Do([&] { m_file.Integer(v); });
  return *this;
}

ResultsFileWriter& ResultsFileWriter::Tab(int column) {
  Do([&] { m_file.Tab(column); });
  return *this;
}

ResultsFileWriter& ResultsFileWriter::EndLine() {
  Do([&] { m_file.EndLine(); });
  return *this;
}

// Goes through Do so that a failure while closing is recorded too; after an earlier failure the
// file is already abandoned and this does nothing.
void ResultsFileWriter::Close() {
  Do([&] { m_file.Close(); });
}

void WriteResultsFileHeader(const BeamModel& m, std::int16_t lang, ResultsFileWriter& f) {
  const bool en = lang != 0;

  f.Text(en ? "% Bending Rigidity and Distributed Load" : "% 曲げ剛性と分布外力").EndLine();
  f.Text(en ? "% Element" : "% 要素").Tab(15).Text(en ? "Ratio (EI)" : "剛性比").Tab(30);
  f.Text("qL^3/EI").EndLine();
  for (int e = 1; e <= kElements; ++e) {
    // The tab columns 15 and 30 match those of the heading above; change them together.
    f.Text("%").Integer(e).Tab(15).Number(Sng(m.Bstiff(e))).Tab(30).Number(Sng(m.Dload(e)));
    f.EndLine();
  }

  f.Text("% -----").EndLine();
  f.Text(en ? "% Support Condition, Concentrated Load, Location of Hinges and Spring Support"
            : "% 支持条件と集中荷重・ヒンジ位置・バネ支持")
      .EndLine();
  f.Text(en ? "% Node" : "% 節点").Tab(7).Text("d").Tab(11).Text("r").Tab(15).Text("SL^2/EI");
  f.Tab(30)
      .Text("ML/EI")
      .Tab(45)
      .Text(en ? "Hinge" : "ヒンジ")
      .Tab(60)
      .Text(en ? "Spring" : "バネ");
  f.EndLine();
  for (int n = 1; n <= kNodes; ++n) {
    // Node n owns freedoms 2n - 1 (deflection) and 2n (rotation): node 33 reads Bcond 65 and 66.
    f.Text("%").Integer(n).Tab(7).Integer(m.Bcond(2 * n - 1)).Tab(11).Integer(m.Bcond(2 * n));
    f.Tab(15).Number(Sng(m.Cload(n, 0))).Tab(30).Number(Sng(m.Cload(n, 1)));
    f.Tab(45).Integer(m.Hinge(n)).Tab(60).Number(Sng(m.Spring(n)));
    f.EndLine();
  }

  f.Text("% -----").EndLine();
  f.Text(en ? "% Results" : "% 結果").EndLine();
  f.Text(en ? "% Elmnt" : "% 要素").Tab(10).Text(en ? "Node" : "節点").Tab(22).Text("w/L");
  f.Tab(37).Text("w'").Tab(52).Text("SL^2/EI").Tab(67).Text("ML/EI").EndLine();
}

void WriteResultsFileElement(int e, const ElementWork& w, ResultsFileWriter& f) {
  const auto& d = w.ElemDisp;
  const auto& F = w.ElemForce;
  // The start forces change sign and the end forces do not, which turns forces on the element into
  // section forces, as in CurvesOf. The slope w' is minus the rotation. Element 3 gives rows for
  // nodes 3 and 4, so an inner node appears twice and can show a jump.
  f.Integer(e).Tab(10).Integer(e).Tab(20).Number(Sng(d(1))).Tab(35).Number(Sng(-d(2)));
  f.Tab(50).Number(Sng(-F(1))).Tab(65).Number(Sng(-F(2))).EndLine();
  f.Integer(e).Tab(10).Integer(e + 1).Tab(20).Number(Sng(d(3))).Tab(35).Number(Sng(-d(4)));
  f.Tab(50).Number(Sng(F(3))).Tab(65).Number(Sng(F(4))).EndLine();
}

// The report's `ok` speaks of the values only: a file that could not be opened still gives ok,
// with its entry in failures.files.
ResultsFileReport WriteResultsFile(const Solution& s, std::int16_t lang,
                                   const std::filesystem::path& path, RunFailures& failures) {
  ResultsFileReport report;
  ResultsFileWriter file(failures.files);
  file.Open(path);
  try {
    WriteResultsFileHeader(s.Model(), lang, file);
  } catch (const RunTimeFailure& f) {
    // The writer keeps its own failures, so this is an input value.
    file.Abandon();
    // The first value failure of the run is kept, so an earlier one is not overwritten.
    if (!failures.value) failures.value = TraceHeaderValue(s.Model());
    report.failure = f.what();
    return report;
  }
  const std::optional<ElementPassStop>& stop = s.Stop();
  const int last = stop ? stop->at.element : kElements;
  try {
    for (int e = 1; e <= last; ++e) {
      // With a stop at element 5 before its rows, elements 1 to 4 are written; at a later stage
      // element 5 is tried as well.
      if (stop && e == last && stop->stage == ElementPassStop::Stage::kBeforeRows) break;
      WriteResultsFileElement(e, s.Element(e), file);
    }
  } catch (const RunTimeFailure&) {
    // The rows of the element whose rotation stopped the pass, as far as
    // they got: the stop below says why.
  }
  if (stop) {
    file.Abandon();
    if (!failures.value) failures.value = stop->value;
    report.failure = stop->detail;
    return report;
  }
  file.Close();
  report.ok = true;
  return report;
}

namespace {

// Node number k as text preceded by a blank and cut to its last two characters.
std::string NodeLabel(int k) {
  // The added blank guarantees two characters for substr: 7 becomes " 7", 12 stays "12".
  std::string t = " " + IntegerText(k);
  return t.substr(t.size() - 2);
}

}  // namespace

std::string ResultsWindowText(const Solution& s) {
  const Results& r = s.Values();
  std::string text;
  for (int e = 1; e <= kElements; ++e) {
    const auto& d = s.Element(e).ElemDisp;
    const auto& f = s.Element(e).ElemForce;
    // The second index of EndTau and EndSig picks the side of the node: 0 for the element starting
    // there, 1 for the one ending there.
    text += NodeLabel(e) + "  " + SciText(d(1), 6) + "  " + SciText(-f(1), 6) + "  " +
            SciText(-f(2), 6) + "  " + SciText(-r.EndTau(e, 0) * 0.25, 6) + "  " +
            SciText(r.EndSig(e, 0) * 0.5, 6) + "\r\n";
    text += NodeLabel(e + 1) + "  " + SciText(d(3), 6) + "  " + SciText(f(3), 6) + "  " +
            SciText(f(4), 6) + "  " + SciText(-r.EndTau(e + 1, 1) * 0.25, 6) + "  " +
            SciText(r.EndSig(e + 1, 1) * 0.5, 6) + "\r\n";
  }
  return text;
}

}  // namespace girdo
