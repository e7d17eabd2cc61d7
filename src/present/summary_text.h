// The summary of a run as text: the reactions, the peaks and the equilibrium
// check as an aligned table (the command line's --summary, the results
// window's Summary), the read-out of a diagram at the pointer for the message
// line, and the results table tab-separated for the clipboard; for a
// combination, its envelope's Summary and read-out. English or Japanese; dimensional values beside
// the non-dimensional ones when units are set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/envelope.h"
#include "model/project.h"
#include "model/messages.h"
#include "model/result_summary.h"
#include "model/units.h"

namespace girdo {

// Lines end in "\n"; the columns line up in a fixed-pitch font (a Japanese
// character counts two columns). A summary that fails its check of the
// equations ends with the warning; one from a refined solution says so.
std::string SummaryTable(const ResultSummary& summary, std::int16_t lang, const Units& units);

// The diagrams of the result areas: 0 deflection, 1 shear, 2 moment.
// "  x = 12.5, element 13: M L/EIo = 119.5", with both values at a node where
// the diagram jumps ("S L²/EIo = -10 | 10", left of the node | right of it),
// and with units the dimensional ones in brackets after them.
std::string ReadOutText(const DiagramValues& v, int area, std::int16_t lang, const Units& units);

// The results window's table (node, w/L, S, M, τmax/τY, σmax/σY per line, two
// lines an element) with a head line, its fields separated by tabs and the
// element in front of each line; with units, the deflection, shear and moment
// again in them. Lines end in "\n".
std::string ResultsTableTabSeparated(const std::string& results_text, std::int16_t lang,
                                     const Units& units);

// What the units make of the values, for the Units window: the element
// length and the units of forces, moments, and loads and springs per length.
std::string UnitsExplanation(const Units& units, std::int16_t lang);

// How far out of balance, as a percentage with two digits: "22 %",
// "0.0034 %", "3.4e-6 %".
std::string PercentText(double fraction);

// "element 16 is 1e-12 times as stiff as element 15", or the words for no
// particular cause.
std::string LikelyCauseText(const MessageTable& msg, const LikelyCause& cause);

// The warning of a result that fails its check, for the message line: "  The
// results are not reliable: they are out of balance by 22 % of the loads
// (element 16 is 1e-12 times as stiff as element 15)."
std::string NotReliableText(const MessageTable& msg, std::int16_t lang, const EquationCheck& check,
                            const LikelyCause& cause);

// Why units are refused: "forces (EIo/L²) would overflow", and as a sentence
// "These units are out of range: forces (EIo/L²) would overflow."
std::string UnitsOutOfRangeReason(const UnitsOutOfRange& fault, std::int16_t lang);
std::string UnitsOutOfRangeText(const UnitsOutOfRange& fault, std::int16_t lang);

// The width of a UTF-8 text in columns of a fixed-pitch font.
int TextColumns(const std::string& utf8);

// ---- combinations ------------------------------------------------------------

// What governs an extreme of combination `c`, in words: each case with the
// factor it takes, and a case arranged by spans with the spans it loads
// ("G ×1.35, Q ×1.5 on spans 1, 3"; the other spans take its favourable
// factor, said when it is not 0). `spans` is the number of spans.
std::string GoverningText(const Combination& c, const Governing& g, std::size_t spans,
                          std::int16_t lang);

// The read-out of an envelope at x for the message line: the largest and
// smallest value of area 0 (deflection), 1 (shear) or 2 (moment) with what
// governs each. At a node, `right` chooses the value just right of it (else
// just left); node 1 has only its right side and node 33 only its left.
std::string EnvelopeReadOutText(const Combination& c, const CombinationEnvelope& e,
                                std::size_t spans, int area, double x, bool right,
                                std::int16_t lang, const Units& units);

// The Summary of a combination: its name and patterns, the spans, the peaks
// with their places and what governs them, and the largest and smallest
// support reactions. Lines end in "\n".
std::string EnvelopeSummaryTable(const Combination& c, const CombinationEnvelope& e,
                                 const std::vector<Span>& spans, std::int16_t lang,
                                 const Units& units);

}  // namespace girdo
