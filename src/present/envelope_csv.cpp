// The envelopes as CSV (see envelope_csv.h).
#include "present/envelope_csv.h"

#include "platform/general_format.h"

namespace girdo {

// Builds two CSV tables in one string, separated by an empty line: a row per node of the given
// envelopes, then three rows of peaks per envelope. Cell quotes names where needed, Number writes
// values, and Pair adds a maximum and a minimum or two empty cells. The order of the Pair calls
// must match the fifteen columns of this header.
const char* const kEnvelopeCsvHeader =
    "combination,node,x/L,w/L max,w/L min,S L^2/EIo left max,S L^2/EIo left min,"
    "S L^2/EIo right max,S L^2/EIo right min,M L/EIo max,M L/EIo min,"
    "reaction S L^2/EIo max,reaction S L^2/EIo min,reaction M L/EIo max,reaction M L/EIo min";

const char* const kEnvelopePeaksCsvHeader = "combination,quantity,max,x/L at max,min,x/L at min";

namespace {

// A name as one CSV cell: quoted when it holds a comma, a quote or a line end.
std::string Cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside the cell is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Adding 0.0 turns a negative zero into a plain zero and leaves other values as they are.
std::string Number(double v) { return RoundTripText(v + 0.0); }

void Pair(std::string& row, const ExtremePair* p) {
  // A missing pair still adds its two commas, so the later cells stay under their headings.
  row += p ? "," + Number(p->max.value) + "," + Number(p->min.value) : std::string(",,");
}

}  // namespace

std::string EnvelopeCsv(const std::vector<const CombinationEnvelope*>& envelopes) {
  std::string out = std::string(kEnvelopeCsvHeader) + "\r\n";
  for (const CombinationEnvelope* e : envelopes) {
    for (const NodeEnvelope& n : e->nodes) {
      // Nodes count from 1 and x/L from 0: node 3 has x/L 2.
      std::string row =
          Cell(e->name) + "," + std::to_string(n.node) + "," + std::to_string(n.node - 1);
      Pair(row, &n.w);
      Pair(row, n.shear_left ? &*n.shear_left : nullptr);
      Pair(row, n.shear_right ? &*n.shear_right : nullptr);
      Pair(row, &n.moment);
      Pair(row, n.reaction_force ? &*n.reaction_force : nullptr);
      Pair(row, n.reaction_moment ? &*n.reaction_moment : nullptr);
      out += row + "\r\n";
    }
  }
  out += "\r\n" + std::string(kEnvelopePeaksCsvHeader) + "\r\n";
  for (const CombinationEnvelope* e : envelopes) {
    const std::pair<const char*, const PeakPair*> peaks[] = {
        {"w/L", &e->deflection}, {"S L^2/EIo", &e->shear}, {"M L/EIo", &e->moment}};
    for (const auto& [quantity, p] : peaks) {
      out += Cell(e->name) + "," + quantity + "," + Number(p->max.value) + "," + Number(p->max.x) +
             "," + Number(p->min.value) + "," + Number(p->min.x) + "\r\n";
    }
  }
  return out;
}

}  // namespace girdo
