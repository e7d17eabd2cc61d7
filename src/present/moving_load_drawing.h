// The picture of a vehicle's envelopes on any Canvas (the Moving Load
// window, an SVG file, the exports): the beam with its supports, the
// envelopes of the shear force (both sides of each node) and of the bending
// moment as bands filled between their largest and smallest values, each
// with its extremes labelled; and, when asked, the vehicle standing at one
// place with the shear and moment diagrams it gives there, and a marker on
// an envelope.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/beam_model.h"
#include "model/moving_load.h"
#include "platform/canvas.h"
#include "platform/page.h"

namespace girdo {

// The drawing's size in twips; node n stands at x = NodeX(n). From the top:
// the title and the note, the vehicle, the beam; then for each band its name,
// a row for the labels of the values drawn on its near side, the band, and a
// row for the labels of its far side. Every label keeps clear of everything
// drawn; one that finds no room is left out, the lesser first: the moment's
// labels go before the shear's, and in each band the value of the larger
// magnitude before the other.
inline constexpr float kMovingWidth = 6880;
inline constexpr float kMovingHeight = 4600;
inline constexpr float kMovingBeamY = 1040;
inline constexpr float kMovingShearAxis = 2150;
inline constexpr float kMovingMomentAxis = 3815;
inline constexpr float kMovingAmplitude = 450;

enum class MovingBand { kShear, kMoment };

// What is drawn over the envelopes: the vehicle at a place with the diagrams
// it gives there, and a marker at section x on one band.
struct MovingMarks {
  std::optional<VehiclePlace> vehicle;
  std::vector<DiagramPoint> diagram;  // VehicleDiagram at that place, or empty
  std::optional<MovingBand> band;
  double x = 0;
  double value = 0;
  std::string note;  // a line of text under the title (the coincident value)
};

// The screen y of a value on a band (its largest magnitude at the
// amplitude; a shear upward, a moment downward times `moment_sign`).
float MovingBandY(const MovingLoadEnvelope& env, MovingBand band, double value,
                  std::int16_t moment_sign);
// The band whose area holds screen height y, if any.
std::optional<MovingBand> MovingBandAt(float y);

// The title: "Moving load: 3 axles 1, 2, 2 at 3, 1.2; lane 0.5; both ways".
// On the drawing a title or note too wide for it runs on over lines (see
// DrawMovingLoad).
std::string MovingTitle(std::int16_t lang, const Vehicle& v);
// "Shear force" / "Bending moment".
std::string MovingBandName(std::int16_t lang, MovingBand band);
// The window's Export button: "Export".
std::string MovingExportLabel(std::int16_t lang);
// "forward" / "backward" in the language.
std::string MovingDirectionText(std::int16_t lang, TravelDirection d);
// A value as the labels show it (four significant digits).
std::string MovingValueText(double v, double scale);
// The largest magnitude on a band (1 when it is empty).
double MovingBandScale(const MovingLoadEnvelope& env, MovingBand band);

// Clears the canvas and draws the envelopes with their labels in the
// language `lang` (0 Japanese, else English), and the marks. Each band is
// one filled shape (its largest values along the beam and its smallest back),
// so that no seam shows in any format. The title and the note share four
// lines over the beam: the note up to two, the title up to three, each cut
// short with "…" when it needs more.
void DrawMovingLoad(Canvas& c, const BeamModel& m, const MovingLoadEnvelope& env, std::int16_t lang,
                    std::int16_t moment_sign, const MovingMarks& marks = {});

// The drawing of DrawMovingLoad (without marks) as a page to export or
// print, drawn from copies of the model and the envelope.
Page MovingLoadPage(const BeamModel& m, const MovingLoadEnvelope& env, std::int16_t lang,
                    std::int16_t moment_sign);

// The envelopes as CSV: a head line, then one row per node and quantity:
// node, x/L, quantity, max, max_x, max_direction, max_coincident, min,
// min_x, min_direction, min_coincident (a place is empty where no place of
// the vehicle beats the empty beam); then the moment's peaks anywhere.
// Each number reads back as exactly the double computed.
std::string MovingLoadCsv(const MovingLoadEnvelope& env);

}  // namespace girdo
