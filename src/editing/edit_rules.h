// The rules of every edit of the model, in one place for every face of the
// program: the desktop's tool windows, the web page (through web_girdo and its
// bindings) and the tests all call these. Which support options a node offers
// and what Set stores; no load on a held freedom; runs of elements and which
// array a run edits; the node under a click on the model sketch; what a value
// box accepts, and why it refuses the rest.
//
// An edit either changes the model as asked or changes nothing and says why
// (EditResult); RefusalText gives the reason in the user's language.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "editing/model_edits.h"
#include "model/beam_model.h"
#include "model/units.h"
#include "platform/exact_scale.h"

namespace girdo {

// Why an edit was refused. The numbers are part of the page's bindings.
enum class Refusal : int {
  kNone = 0,
  kEmpty = 1,                // a value box without a value
  kDecimalComma = 2,         // "0,5": a comma where the decimal point goes
  kNotANumber = 3,           // any other text that is not a number
  kOutOfRange = 4,           // a number beyond the doubles ("1E400")
  kNotPositive = 5,          // a rigidity ratio of 0 or below
  kDeflectionHeld = 6,       // a shear force where the deflection is held
  kRotationHeld = 7,         // a moment where the rotation is held
  kHinged = 8,               // a moment where a hinge sits
  kFixedEndInside = 9,       // a fixed end inside the beam
  kHingeAtEnd = 10,          // a hinge at node 1 or 33
  kHingeAndRotation = 11,    // a hinge together with a held rotation
  kSupportUnderShear = 12,   // a held deflection where a shear force acts
  kSupportUnderMoment = 13,  // a held rotation or a hinge where a moment acts
  kRunBackwards = 14,        // a run whose start node is not left of its end node
  kNoSuchNode = 15,          // a node outside 1..33
  kNotOffered = 16,          // a choice the support form does not have
  kWrongUnit = 17,  // a value typed with a unit that is not the box's ("2.5 kN" for a load)
  kUnitsOff = 18,   // a value typed with a unit while the units are off
};

// The value boxes of the tool windows and the page's forms.
enum class ValueBox { kSpring, kRigidity, kDistributedLoad, kShearForce, kMoment };

// What an edit did: changed the model (or found nothing to change), or was
// refused and changed nothing.
struct EditResult {
  Refusal refusal = Refusal::kNone;
  bool changed = false;              // the model differs from before (one step of undo)
  std::string typed;                 // the text refused, as typed (blanks trimmed)
  int node = 0;                      // the node the refusal is about
  int other = 0;                     // the other node of a run
  ValueBox box = ValueBox::kSpring;  // the box a unit was typed into
  std::string unit;                  // that box's unit (kWrongUnit)
  bool Taken() const { return refusal == Refusal::kNone; }
};

// The reason of a refused edit as one sentence for the message line: lang 0
// Japanese, anything else English. Empty for an edit that was taken.
std::string RefusalText(const EditResult& r, int lang);

// ---- value boxes ------------------------------------------------------------

struct ValueRead {
  std::optional<double> value;  // the number, when the box accepts the text
  EditResult result;            // why not, otherwise
};

// What a value box makes of its text: a finite number in the program's syntax
// (blanks around it allowed). A rigidity ratio must be above 0; a spring
// constant of 0 or below means no spring; loads take any number.
ValueRead ReadValueBox(ValueBox box, std::string_view text);

// The text a value box shows for a value: general number text, trimmed
// (".25", "-3", "1E-05").
std::string ValueText(double v);

// ---- value boxes in the user's units --------------------------------------------
//
// With units on (set and valid), every value box takes and shows its value
// in the user's units, the unit beside it; the model stays non-dimensional.
// The conversion is exact: the model's value is the double nearest to the
// number typed (as the decimal it is) × L^n / EIo, and the value shown is the
// double nearest to the model's value × EIo / L^n, each rounded once, with no
// rounding before (L the element length, n the power of L of the kind of
// value). The text a box shows is the shortest that reads back as exactly
// the model's value: Set with the box as shown changes nothing, and a value
// typed with up to fifteen digits shows again as typed. A value may carry its
// unit ("10 kN/m"); another unit is refused, and so is any unit while the
// units are off.

bool UnitsOn(const Units& u);
// The kind of value of a box, and its unit ("kN/m"; empty while units are off).
Dimension BoxDimension(ValueBox box);
std::string BoxUnit(ValueBox box, const Units& u);

// The model's value of a value in the units, and the units' value of a
// model's value, each the double nearest to the exact result.
double ModelValue(const Units& u, Dimension d, const DecimalNumber& in_units);
double ModelValue(const Units& u, Dimension d, double in_units);
double UnitsValue(const Units& u, Dimension d, double model);

// ReadValueBox in the units (as ReadValueBox while they are off, except that
// a unit typed is refused): the model's value of the text.
ValueRead ReadValueBox(ValueBox box, std::string_view text, const Units& u);
// The text a box shows in the units for a model's value (ValueText while they
// are off).
std::string ValueText(double v, ValueBox box, const Units& u);

// What a model's value of a box is, for the box's hint with units on:
// "= 1.0546875E-05 q L³/EIo".
std::string ModelMeaning(ValueBox box, double model);

// Whether two spellings of a unit are the same unit: "kN·m²", "kN*m^2",
// "kN m2" and "kN.m²" are.
bool SameUnit(std::string_view a, std::string_view b);

// ---- nodes and runs -----------------------------------------------------------

bool IsNode(int n);

// A node typed into a node box: the text rounded to a 16-bit integer and
// clamped to 1..33; text that is not such a number gives node 1.
int NodeFromText(std::string_view text);

// The node under x (twips) on any drawing of the beam, where node n stands at
// x = 200 n + 40: node n owns the strip 200 n <= x < 200 n + 200, and x beyond
// either end gives the end node.
int NodeAtX(double x);

// A run of elements from node `from` to node `to` (elements from .. to - 1).
struct NodeRange {
  int from = 1;
  int to = kNodes;
  bool operator==(const NodeRange&) const = default;
};

bool IsRun(NodeRange r);
// The run a click at node k chooses: from k (32 at node 33) to the node
// halfway to the end of the beam, at least one element.
NodeRange RunFromNode(int k);
// The run between the nodes a drag starts and ends at; a drag that ends where
// it started is a click.
NodeRange RunBetween(int a, int b);
// A click at node k that moves one end of the run: the end when k is right of
// the start, else the start.
NodeRange RunExtendedTo(NodeRange r, int k);

// A node typed into the start (end 0) or end (end 1) box of a run: clamped as
// any node box, and refused when the start would not be left of the end.
struct RunNodeChoice {
  NodeRange run;  // the run afterwards (unchanged when refused)
  EditResult result;
};
RunNodeChoice RunWithNodeText(NodeRange r, int end, std::string_view text);
// A scroll bar of a run may step end `end` to node n: not onto either end's
// node, so that the two ends cannot pass each other by single steps.
bool RunStepAllowed(NodeRange r, int n);

// ---- the model sketch ---------------------------------------------------------

// What a click on the model sketch edits.
enum class EditTool : int {
  kNone = 0,
  kForces = 1,           // the concentrated forces of a node
  kDistributedLoad = 2,  // the distributed load of a run
  kSupport = 3,          // the supports, hinge and spring of a node
  kRigidity = 4,         // the rigidity ratio of a run
  kStress = 5,           // (desktop) the stress window, after an analysis
};

struct SketchPick {
  EditTool tool = EditTool::kNone;
  int node = 1;   // for the node tools and the stress window
  NodeRange run;  // for the run tools
};

// The desktop's main window: a mouse button (1 left, 2 right) down at (x, y)
// twips of the model sketch. Left above the beam the forces, right above it
// the distributed load; left on the beam the supports, right the rigidity
// (not at node 33); below the beam, after an analysis, the stress window.
SketchPick ClassicSketchClick(int button, double x, double y, bool solved);

// The web page's sketch, which takes the left button only: its bands from the
// top are the concentrated forces, the distributed load, the beam with its
// supports and springs, and the rigidity bars. A press at (down_x, down_y)
// released at up_x: a node tool takes the node pressed; a run tool takes the
// run dragged over, or with `extend` (Shift) and the same tool in use, moves
// an end of `current` to the node clicked, or else the run of a click.
SketchPick PageSketchPick(double down_x, double down_y, double up_x, bool extend,
                          EditTool current_tool, NodeRange current);

// Where a tool window opens at node k, as a click there would open it: the
// node itself, or the run of a click at k for the run tools.
SketchPick PickAtNode(EditTool tool, int k);
// Makes the pick the selection the windows open on: Bnode or Brange.
void SelectPick(BeamModel& m, const SketchPick& p);

// ---- supports -----------------------------------------------------------------

enum SupportOption : int {
  kNoSupport = -1,
  kDeflectionFixed = 0,  // "Dspl Fix"
  kRotationFixed = 1,    // "Rotation Fix"
  kFixedEnd = 2,         // "Fixed End", at the two end nodes only
  kSpringSupport = 3,    // "Els Sup", with its constant
};

// The support form of a node: the option, the hinge box and the spring text.
struct SupportForm {
  int option = kNoSupport;
  bool hinge = false;
  std::string spring;
  bool operator==(const SupportForm&) const = default;
};

// Which parts of the support form can be used at node n with the form as it
// stands: a fixed end only at the ends of the beam and a hinge only inside it;
// no hinge with a held rotation; no held deflection where a shear force acts,
// no held rotation and no hinge where a moment acts.
struct SupportChoices {
  std::array<bool, 4> option{};  // by SupportOption
  bool hinge = false;
};
SupportChoices SupportChoicesAt(const BeamModel& m, int n, const SupportForm& form);

// The form with an option the node does not offer unselected.
SupportForm OfferedOnly(const BeamModel& m, int n, SupportForm form);

// What the form shows for node n: the option of its support, its hinge and
// its spring constant.
SupportForm SupportFormAt(const BeamModel& m, int n, const Units& units = {});

// Set: stores only what the user changed from `shown` (the form as it showed
// the node) to `now`. Another option replaces the node's support and spring;
// a changed spring text sets the spring (0 or below: none); the hinge follows
// its box. A choice the node does not offer, or a spring text that is not a
// number, is refused.
EditResult SetSupport(BeamModel& m, int n, const SupportForm& shown, const SupportForm& now,
                      const Units& units = {});
// Reset: the node's supports, hinge and spring removed.
EditResult ResetSupport(BeamModel& m, int n);

// ---- concentrated forces ----------------------------------------------------------

// Which load boxes take a value at node n: no shear force where the deflection
// is held, no moment where the rotation is held or a hinge sits.
struct LoadBoxes {
  bool shear = true;
  bool moment = true;
};
LoadBoxes LoadBoxesAt(const BeamModel& m, int n);

// What the force form shows for node n: which boxes take a value, and the
// shear force and the moment as value texts.
struct ForceForm {
  LoadBoxes open;
  std::string shear;
  std::string moment;
};
ForceForm ForceFormAt(const BeamModel& m, int n, const Units& units = {});

// The shear force and the moment of node n from the texts of the two boxes;
// a box without text (nullopt) keeps its load. Refused as a whole when a text
// is not a number, or a load would change on a held freedom.
EditResult SetForces(BeamModel& m, int n, const std::optional<std::string>& shear,
                     const std::optional<std::string>& moment, const Units& units = {});

// ---- runs of elements ---------------------------------------------------------------

// The array a run tool edits: the rigidity ratios or the distributed loads.
RunQuantity QuantityOf(EditTool tool);
ValueBox BoxOf(RunQuantity q);

// The value the run's box shows: that of its first element.
double RunStartValue(const BeamModel& m, RunQuantity q, NodeRange r);

// The value typed for every element of the run.
EditResult SetRun(BeamModel& m, RunQuantity q, NodeRange r, std::string_view text,
                  const Units& units = {});

// ---- the whole model --------------------------------------------------------------------

// Every freedom free, rigidity 1, no loads, hinges or springs.
EditResult ClearModel(BeamModel& m);

}  // namespace girdo
