// Girdo-r.tex (see rigidity_export.h).
#include "present/rigidity_export.h"

#include "model/output_files.h"
#include "platform/run_time_failure.h"
#include "present/picture_writer.h"
#include "present/screen_geometry.h"

namespace girdo {

void RigidityExport(const BeamModel& m, const std::filesystem::path& dir,
                    std::vector<FileFailure>* files, FailurePlace* at) {
  // Height of element e's top in picture units: 500 for the largest rigidity.
  auto height = [&](int e) {
    if (at) *at = {e, 0, Quantity::kRigidityRatio};
    const float ratio = Sng(Div(m.Bstiff(e), m.StiffMax));
    return NumText(Sng(500.0 * ratio));
  };
  auto x = [](double twips) { return PicX(Sng(twips)); };

  PictureWriter f;
  if (files) f.KeepGoing(*files);
  f.Open(OutputPath(dir, OutputFile::kRigidity));
  f.Header("Rigidity", "600", "0", "300", "\\frac{EI}{EI_0}");
  f.Segment({x(240), "50"}, {x(6640), "50"});
  std::string h = height(1);
  f.PlainLabel({x(260), h}, m.Bstiff(1));
  f.Segment({x(240), "50"}, {x(240), h});
  f.LineWeight(PictureWriter::Weight::kThick);

  // The top outline: one path line per run of equal rigidity, ending with the
  // step to the next run's height.
  f.StartPath({x(240), h}).Point({x(440), h});
  for (int e = 2; e <= kElements; ++e) {
    h = height(e);
    if (m.Bstiff(e) == m.Bstiff(e - 1)) {
      f.Point({x(NodeX(e + 1)), h});
    } else {
      f.Point({x(NodeX(e)), h}).EndLine();
      f.PlainLabel({x(NodeX(e) + 20), h}, m.Bstiff(e));
      f.StartPath({x(NodeX(e)), h}).Point({x(NodeX(e + 1)), h});
    }
  }
  f.EndLine();

  f.LineWeight(PictureWriter::Weight::kThin);
  f.Segment({x(6640), h}, {x(6640), "50"});
  f.Footer();
  f.Close();
}

}  // namespace girdo
