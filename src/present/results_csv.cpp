// The results as CSV (see results_csv.h). The numbers are the doubles of the
// analysis, not the single-precision items of Girdo.dat: each is written with
// as few digits as read back to the same double.
#include "present/results_csv.h"

#include "platform/general_format.h"

namespace girdo {

const char* const kResultsCsvHeader =
    "element,node,x/L,w/L,theta,S L^2/EIo,M L/EIo,tau_max/tau_Y,sigma_max/sigma_Y";

const char* const kReactionsCsvHeader = "node,x/L,reaction S L^2/EIo,reaction M L/EIo";

namespace {

void Row(std::string& out, int element, int node, double w, double theta, double shear,
         double moment, double tau, double sigma) {
  out += std::to_string(element) + "," + std::to_string(node) + "," + std::to_string(node - 1);
  for (double v : {w, theta, shear, moment, tau, sigma}) out += "," + RoundTripText(v + 0.0);
  out += "\r\n";
}

}  // namespace

std::string ResultsCsv(const Solution& s) {
  if (!s.Complete()) return std::string();
  const Results& r = s.Values();
  std::string out = std::string(kResultsCsvHeader) + "\r\n";
  for (int e = 1; e <= kElements; ++e) {
    const ElementWork& w = s.Element(e);
    const auto& d = w.ElemDisp;
    const auto& f = w.ElemForce;
    Row(out, e, e, d(1), d(2), -f(1), -f(2), -r.EndTau(e, 0) * 0.25, r.EndSig(e, 0) * 0.5);
    Row(out, e, e + 1, d(3), d(4), f(3), f(4), -r.EndTau(e + 1, 1) * 0.25,
        r.EndSig(e + 1, 1) * 0.5);
  }
  return out;
}

std::string ResultsCsvWithReactions(const Solution& s, const ResultSummary& summary) {
  std::string out = ResultsCsv(s) + "\r\n" + kReactionsCsvHeader + "\r\n";
  for (const SupportReaction& r : summary.reactions) {
    out += std::to_string(r.node) + "," + std::to_string(r.node - 1) + "," +
           RoundTripText(r.force + 0.0) + "," + RoundTripText(r.moment + 0.0) + "\r\n";
  }
  return out;
}

}  // namespace girdo
