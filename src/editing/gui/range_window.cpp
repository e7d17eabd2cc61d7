// frmElement and frmDistrib (see range_window.h). The handlers keep
// Brange(0) < Brange(1): a node box refuses a node that would put the start at
// or after the end, and a scroll bar refuses a step onto either end's node, so
// that the two bars cannot pass each other by single steps.
#include "editing/gui/range_window.h"

#include "editing/model_edits.h"
#include "platform/palette.h"
#include "present/model_sketch.h"

namespace girdo {

namespace {

constexpr Colour kHintColour = kPurple;

}  // namespace

const RangeWindowKind kElementWindow = {"frmElement", kLightGreen,  "txtBbnode",
                                        "vscBnode",   "txtBstiff",  "1.0",
                                        "lblNname",   20,           RunQuantity::kRigidity,
                                        false,        &DrawRigidity};

const RangeWindowKind kDistribWindow = {"frmDistrib", kLightYellow, "txtDbnode",
                                        "vscDnode",   "txtDstiff",  "0.0",
                                        "lblDname",   40,           RunQuantity::kDistributedLoad,
                                        true,         &DrawDistLoad};

FrmRange::FrmRange(ToolHost& host, const RangeWindowKind& kind)
    : EditingWindow(host, kind.window, kind.back, 2805, 1725), m_kind(kind) {
  struct Place {
    float l, t, w, h;
    bool right;
  };
  // Label 3, the longest, starts 60 twips further left and reaches 60 further
  // right than designed, so that " q = Distr F., L = Elmnt Length" fits; its
  // leading blank keeps the text in line with the others.
  const Place labels[5] = {{120, 180, 1455, 270, true},
                           {120, 520, 1455, 270, true},
                           {120, 1160, 1455, 270, true},
                           {60, 840, 2700, 270, false},
                           {120, 1440, 2535, 270, true}};
  for (int i = 0; i < 5; ++i) {
    const Place& p = labels[i];
    m_labels[static_cast<std::size_t>(i)] =
        AddLabel(qt::IndexedName(kind.label, i), p.l, p.t, p.w, p.h, p.right);
  }
  qt::SetForeColour(m_labels[4], kHintColour);
  const float tops[2] = {120, 480};
  const char* design[2] = {"1", "33"};
  for (int i = 0; i < 2; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m_node[u] = AddTextBox(qt::IndexedName(kind.node_box, i), 1680, tops[i], 400, 285, design[i]);
    // Design values at the nodes of the design texts.
    m_scroll[u] = AddNodeScroll(qt::IndexedName(kind.node_scroll, i), 2160, tops[i], 495, 280,
                                i == 0 ? kNodes : 1);
  }
  m_value =
      AddTextBox(QString::fromLatin1(kind.value_box), 1680, 1080, 975, 285, kind.value_design);
  ShowUnits(m_value, BoxOf(kind.quantity));

  for (int i = 0; i < 2; ++i) {
    const auto u = static_cast<std::size_t>(i);
    // A node is taken when the user has finished typing it, not per keystroke
    // (selecting "1" and typing "12" must not visit node 1 on the way).
    connect(m_node[u], &qt::ClassicText::Committed, this, [this, i] {
      if (!Closing()) NodeBoxChange(i);
    });
    connect(m_scroll[u], &qt::ClassicScroll::Changed, this, [this, i] { NodeScrollChange(i); });
  }
  connect(m_value, &qt::ClassicText::KeyDown, this, &FrmRange::ValueKeyDown);

  // Load. (The node boxes' handler would take these same nodes.)
  BeamModel& m = M();
  for (int i = 0; i < 2; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m_node[u]->SetText(IntText(m.Brange(i)));
    m_scroll[u]->SetValue(kNodes + 1 - m.Brange(i));
    Mark(i + 1, m.Brange(i));
  }
  ShowStartValue(kind.trimmed_on_load);
  SetCaptions();
}

void FrmRange::SetCaptions() {
  for (qt::ClassicLabel* l : m_labels) SetCaptionFont(l, 9);
  setWindowTitle(MsgText(m_kind.caption_msg));
  for (int i = 0; i < 5; ++i) {
    qt::ClassicLabel* l = m_labels[static_cast<std::size_t>(i)];
    if (i == 3) {
      SetWideLabelCaption(l, MsgText(m_kind.caption_msg + 1 + i));
    } else {
      l->SetCaption(MsgText(m_kind.caption_msg + 1 + i));
    }
  }
}

void FrmRange::ShowStartValue(bool trimmed) {
  BeamModel& m = M();
  const double v = RunStartValue(m, m_kind.quantity, {m.Brange(0), m.Brange(1)});
  if (UnitsOn(BoxUnits())) {
    m_value->SetText(QString::fromStdString(ValueText(v, BoxOf(m_kind.quantity), BoxUnits())));
  } else {
    m_value->SetText(NumberText(v, trimmed));
  }
}

void FrmRange::NodeScrollChange(int i) {
  BeamModel& m = M();
  const auto u = static_cast<std::size_t>(i);
  const int n = kNodes + 1 - m_scroll[u]->Value();
  if (!RunStepAllowed({m.Brange(0), m.Brange(1)}, n)) {
    m_scroll[u]->SetValue(kNodes + 1 - m.Brange(i));
    return;
  }
  m_node[u]->SetText(IntText(n));
  NodeBoxChange(i);
}

void FrmRange::NodeBoxChange(int i) {
  BeamModel& m = M();
  const NodeRange run{m.Brange(0), m.Brange(1)};
  const RunNodeChoice choice =
      RunWithNodeText(run, i, m_node[static_cast<std::size_t>(i)]->Text().toStdString());
  SelectRun(choice.run);
  if (!choice.result.Taken()) Refuse(choice.result);
}

void FrmRange::SelectRun(NodeRange run) {
  BeamModel& m = M();
  const NodeRange was{m.Brange(0), m.Brange(1)};
  // The model first: the bars' change handlers, which setting them raises,
  // then see the run they show.
  if (run != was) {
    Mark(0, was.from);
    Mark(0, was.to);
    m.Brange(0) = static_cast<std::int16_t>(run.from);
    m.Brange(1) = static_cast<std::int16_t>(run.to);
    Mark(1, run.from);
    Mark(2, run.to);
  }
  const int ends[2] = {run.from, run.to};
  for (int i = 0; i < 2; ++i) {
    const auto u = static_cast<std::size_t>(i);
    m_node[u]->SetText(IntText(ends[i]));
    m_scroll[u]->SetValue(kNodes + 1 - ends[i]);
  }
  if (run != was) ShowStartValue(true);
}

void FrmRange::OpenAtNode(int k) { SelectRun(RunFromNode(k)); }

void FrmRange::ValueKeyDown(int key_code) {
  if (key_code != 13) return;
  BeamModel& m = M();
  const EditResult r = SetRun(m, m_kind.quantity, {m.Brange(0), m.Brange(1)},
                              m_value->Text().toStdString(), BoxUnits());
  if (!r.Taken()) {
    Refuse(r);  // the box keeps the text, to be put right
    return;
  }
  m_kind.redraw(SketchCanvas(), m);
  Accepted(r);
}

void FrmRange::Unload() {
  BeamModel& m = M();
  Mark(0, m.Brange(0));
  Mark(0, m.Brange(1));
  EnableMainWindow();
}

}  // namespace girdo
