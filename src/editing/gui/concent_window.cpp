// frmConcent (see concent_window.h). The node box and its upside-down scroll
// bar work as in frmBoundary.
#include "editing/gui/concent_window.h"

#include "editing/edit_rules.h"
#include "editing/model_edits.h"
#include "platform/palette.h"
#include "present/model_sketch.h"

namespace girdo {

FrmConcent::FrmConcent(ToolHost& host)
    : EditingWindow(host, "frmConcent", kLightOrange, 2805, 1755) {
  m_label = AddLabel(QStringLiteral("lblBoundary"), 120, 180, 975, 270, true);
  m_bnode = AddTextBox(QStringLiteral("txtBnode"), 1100, 120, 400, 285, "1");
  // Design value 33: node 1, as the design text says.
  m_scroll = AddNodeScroll(QStringLiteral("vscBoundary"), 1500, 120, 300, 280, kNodes);
  m_set = AddButton(QStringLiteral("cmdConcent"), 1880, 120, 780, 255);
  // The two descriptive labels (0 and 2) start 60 twips further left and
  // reach 60 further right than designed, so that " S = Shear, L = Elmnt
  // Length" fits; their leading blank keeps the text in line.
  struct Place {
    float l, t, w, h;
    bool right;
  };
  const Place names[4] = {{60, 500, 2700, 270, false},
                          {120, 820, 1455, 270, true},
                          {60, 1100, 2700, 270, false},
                          {120, 1420, 1455, 300, true}};
  for (int i = 0; i < 4; ++i) {
    const Place& p = names[i];
    m_names[static_cast<std::size_t>(i)] =
        AddLabel(qt::IndexedName("lblDname", i), p.l, p.t, p.w, p.h, p.right);
  }
  m_load[0] = AddTextBox(qt::IndexedName("txtCload", 0), 1560, 740, 1095, 285, "0.0");
  m_load[1] = AddTextBox(qt::IndexedName("txtCload", 1), 1560, 1340, 1095, 285, "0.0");
  ShowUnits(m_load[0], ValueBox::kShearForce);
  ShowUnits(m_load[1], ValueBox::kMoment);

  connect(m_bnode, &qt::ClassicText::Committed, this, [this] {
    if (!Closing()) BnodeChange();
  });
  connect(m_scroll, &qt::ClassicScroll::Changed, this, &FrmConcent::ScrollChange);
  connect(m_set, &QPushButton::clicked, this, &FrmConcent::SetClick);
  // Enter in a load box stores that box alone; elsewhere it is Set.
  EnterPresses(m_set);
  for (qt::ClassicText* box : m_load) KeepOwnEnter(box);
  for (int i = 0; i < 2; ++i) {
    connect(m_load[static_cast<std::size_t>(i)], &qt::ClassicText::KeyDown, this,
            [this, i](int key_code) { LoadKeyDown(i, key_code); });
  }

  // Load.
  BeamModel& m = M();
  EnableLoadBoxes();
  m_bnode->SetText(IntText(m.Bnode));
  m_scroll->SetValue(kNodes + 1 - m.Bnode);
  Mark(1, m.Bnode);
  ShowLoads();
  SetCaptions();
}

void FrmConcent::SetCaptions() {
  SetCaptionFont(m_label, 9);
  for (qt::ClassicLabel* l : m_names) SetCaptionFont(l, 9);
  SetCaptionFont(m_set, 8);
  setWindowTitle(MsgText(30));
  m_label->SetCaption(MsgText(31));
  for (int i = 0; i < 4; ++i) {
    qt::ClassicLabel* l = m_names[static_cast<std::size_t>(i)];
    if (i % 2 == 0) {
      SetWideLabelCaption(l, MsgText(32 + i));
    } else {
      l->SetCaption(MsgText(32 + i));
    }
  }
  m_set->setText(MsgText(36));
}

// No shear where the deflection is held; no moment where the rotation is held
// or a hinge sits (the edit layer's force rule).
void FrmConcent::EnableLoadBoxes() {
  const LoadBoxes open = LoadBoxesAt(M(), M().Bnode);
  m_load[0]->setEnabled(open.shear);
  m_load[1]->setEnabled(open.moment);
}

void FrmConcent::OpenAtNode(int n) {
  m_bnode->SetText(IntText(n));
  BnodeChange();
}

void FrmConcent::ShowLoads() {
  const ForceForm f = ForceFormAt(M(), M().Bnode, BoxUnits());
  m_load[0]->SetText(QString::fromStdString(f.shear));
  m_load[1]->SetText(QString::fromStdString(f.moment));
}

void FrmConcent::BnodeChange() {
  if (!SelectNodeFromBox(m_bnode, m_scroll)) return;
  EnableLoadBoxes();
  ShowLoads();
}

void FrmConcent::ScrollChange() {
  ShowScrollNode(m_bnode, m_scroll);
  BnodeChange();
}

// Set stores both boxes that take a value; a disabled box keeps its load.
void FrmConcent::SetClick() { Store(m_load[0]->isEnabled(), m_load[1]->isEnabled()); }

// Enter in a load box stores that box alone.
void FrmConcent::LoadKeyDown(int i, int key_code) {
  if (key_code != 13) return;
  Store(i == 0, i == 1);
}

void FrmConcent::Store(bool shear, bool moment) {
  BeamModel& m = M();
  auto text = [this](bool given, int i) -> std::optional<std::string> {
    if (!given) return std::nullopt;
    return m_load[static_cast<std::size_t>(i)]->Text().toStdString();
  };
  const EditResult r = SetForces(m, m.Bnode, text(shear, 0), text(moment, 1), BoxUnits());
  if (!r.Taken()) {
    Refuse(r);  // the box keeps the text, to be put right
    return;
  }
  DrawConcLoad(SketchCanvas(), m);
  Accepted(r);
}

void FrmConcent::Unload() {
  Mark(0, M().Bnode);
  EnableMainWindow();
}

}  // namespace girdo
