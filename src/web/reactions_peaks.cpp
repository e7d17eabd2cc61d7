// The reactions and peaks of the page's panel (see reactions_peaks.h), from
// the core's summary of the run: the same numbers the desktop's results window
// and `girdo analyse --summary` show.
#include "web/reactions_peaks.h"

#include <algorithm>
#include <cmath>

#include "model/result_summary.h"
#include "model/units.h"

namespace girdo::web {

std::optional<ReactionsAndPeaks> ReactionsAndPeaksOf(const Solution& s, std::int16_t lang) {
  const std::optional<ResultSummary> summary = SummariseResults(s);
  if (!summary) return std::nullopt;
  const bool en = lang != 0;
  ReactionsAndPeaks out;
  // Rounding left over from an exact zero shows as 0.
  double force_scale = 0, moment_scale = 0;
  for (const SupportReaction& r : summary->reactions) {
    force_scale = std::max(force_scale, std::fabs(r.force));
    moment_scale = std::max(moment_scale, std::fabs(r.moment));
  }
  for (const SupportReaction& r : summary->reactions) {
    out.reactions.push_back({r.node, ReadableNumber(r.force, 1e-9 * force_scale),
                             ReadableNumber(r.moment, 1e-9 * moment_scale)});
  }
  const struct {
    const char* name;
    const Peaks& p;
  } quantities[] = {
      {"w/L", summary->deflection}, {"S L²/EIo", summary->shear}, {"M L/EIo", summary->moment}};
  for (const auto& q : quantities) {
    const double scale = std::max(std::fabs(q.p.max.value), std::fabs(q.p.min.value));
    const std::string largest = std::string(q.name) + (en ? ", largest" : "，最大");
    const std::string smallest = std::string(q.name) + (en ? ", smallest" : "，最小");
    out.peaks.push_back(
        {largest, ReadableNumber(q.p.max.value, 1e-9 * scale), ReadableNumber(q.p.max.x, 1e-9)});
    out.peaks.push_back(
        {smallest, ReadableNumber(q.p.min.value, 1e-9 * scale), ReadableNumber(q.p.min.x, 1e-9)});
  }
  return out;
}

}  // namespace girdo::web
