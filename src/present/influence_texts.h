// The words of the influence line in both languages: the window's captions,
// the names of the quantities, the drawing's title and peak labels, and the
// refusals of a request that does not fit the model. `lang` 0 is Japanese,
// anything else English (as Session::Lang). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "model/influence_line.h"

namespace girdo {

std::string InfluenceCaption(std::int16_t lang);        // "Influence line"
std::string InfluenceQuantityLabel(std::int16_t lang);  // "Quantity"
std::string InfluenceNodeLabel(std::int16_t lang);      // "Node"
std::string InfluenceExportLabel(std::int16_t lang);    // "Export"
// What the line is: a unit force moving over the beam.
std::string InfluenceHint(std::int16_t lang);

// The quantity with its unit: "Bending moment M L/EIo".
std::string InfluenceQuantityText(std::int16_t lang, InfluenceQuantity q);
// The quantity as an option button names it: "Bending moment".
std::string InfluenceOptionText(std::int16_t lang, InfluenceQuantity q);
// The drawing's title: "Bending moment M L/EIo at node 17".
std::string InfluenceTitle(std::int16_t lang, InfluenceQuantity q, int node);

// A value as the labels show it: four significant digits ("8", "0.6875",
// "-1.54", "1.365e+04"), 0 for a value below 1e-12 of the line's `scale`.
std::string InfluenceValueText(double v, double scale);
// "max 8 at x/L = 16", "min -0.7698 at x/L = 22.76".
std::string InfluencePeakText(std::int16_t lang, bool largest, const InfluencePeak& p,
                              double scale);
// A line that is the same everywhere: "0 everywhere".
std::string InfluenceEverywhereText(std::int16_t lang, double v, double scale);

// The line's values at the nodes as CSV (node, x/L, value), each number read
// back as exactly the double computed.
std::string InfluenceCsv(const InfluenceLine& line);

// The refusal of a request that does not fit the model: a node out of range,
// a shear beside an end with no element, a reaction where there is no such
// support. Empty for the other failures (the analysis's own messages say
// those).
std::string InfluenceRequestFailureText(std::int16_t lang, const InfluenceFailure& f);

}  // namespace girdo
