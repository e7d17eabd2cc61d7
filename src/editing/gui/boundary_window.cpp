// frmBoundary (see boundary_window.h). The window shows what the selected node
// holds, and Set changes only what the user changed there (the rules are the
// edit layer's, editing/edit_rules.h); a refused Set says why in the message
// line.
#include "editing/gui/boundary_window.h"

#include "editing/model_edits.h"
#include "platform/palette.h"
#include "platform/qt/twips.h"
#include "present/model_sketch.h"

namespace girdo {

FrmBoundary::FrmBoundary(ToolHost& host)
    : EditingWindow(host, "frmBoundary", kLightCyan, 3150, 2400) {
  m_label = AddLabel(QStringLiteral("lblBoundary"), 360, 180, 975, 270, true);
  m_bnode = AddTextBox(QStringLiteral("txtBnode"), 1560, 120, 400, 285, "1");
  // Design value 33: node 1, as the design text says.
  m_scroll = AddNodeScroll(QStringLiteral("vscBoundary"), 2040, 120, 495, 280, kNodes);
  m_reset = AddButton(QStringLiteral("cmdBreset"), 2040, 555, 975, 270);
  m_set = AddButton(QStringLiteral("cmdBset"), 2040, 900, 975, 270);
  m_group = new qt::OptionGroup(this);
  // Option buttons 240 twips high (designed 180, less than the line of their
  // font), about the designed middles.
  const float tops[4] = {570, 930, 1290, 1650};
  const float widths[4] = {1215, 1455, 2175, 2055};
  for (int i = 0; i < 4; ++i) {
    auto* o = new qt::ClassicOption(this, qt::IndexedName("optBoundary", i), m_group);
    o->setGeometry(qt::PxRect(120, tops[i], widths[i], 240));
    PaintOnBack(o);
    m_opt[static_cast<std::size_t>(i)] = o;
  }
  m_spring = AddTextBox(QStringLiteral("txtSpring"), 2040, 1650, 975, 285, "0");
  ShowUnits(m_spring, ValueBox::kSpring);
  m_hinge = new qt::ClassicCheck(this, QStringLiteral("chkBoundary"));
  m_hinge->setGeometry(qt::PxRect(120, 2040, 2175, 255));
  PaintOnBack(m_hinge);

  connect(m_bnode, &qt::ClassicText::Committed, this, [this] {
    if (!Closing()) BnodeChange();
  });
  connect(m_scroll, &qt::ClassicScroll::Changed, this, &FrmBoundary::ScrollChange);
  for (qt::ClassicOption* o : m_opt) {
    connect(o, &qt::ClassicOption::Click, this, &FrmBoundary::ShowCondition);
  }
  connect(m_hinge, &qt::ClassicCheck::Click, this, &FrmBoundary::CheckClick);
  connect(m_set, &QPushButton::clicked, this, &FrmBoundary::SetClick);
  connect(m_reset, &QPushButton::clicked, this, &FrmBoundary::ResetClick);
  EnterPresses(m_set);

  // Load.
  BeamModel& m = M();
  m_bnode->SetText(IntText(m.Bnode));
  m_scroll->SetValue(kNodes + 1 - m.Bnode);
  Mark(1, m.Bnode);
  m_hinge->setEnabled(true);
  SetCaptions();
  ShowNodeState();
}

void FrmBoundary::SetCaptions() {
  for (QWidget* w : {static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_hinge)}) {
    SetCaptionFont(w, 9);
  }
  for (qt::ClassicOption* o : m_opt) SetCaptionFont(o, 9);
  SetCaptionFont(m_reset, 8);
  SetCaptionFont(m_set, 8);
  setWindowTitle(MsgText(10));
  m_label->SetCaption(MsgText(11));
  for (int i = 0; i < 3; ++i) m_opt[static_cast<std::size_t>(i)]->setText(MsgText(12 + i));
  m_opt[3]->setText(MsgText(18));
  m_reset->setText(MsgText(15));
  m_set->setText(MsgText(16));
  m_hinge->setText(MsgText(17));
}

// Node selection: any text ends as a node from 1 to 33, shown back in the box;
// another node shows what it holds.
void FrmBoundary::BnodeChange() {
  if (SelectNodeFromBox(m_bnode, m_scroll)) ShowNodeState();
}

// The bar runs upside down: its upper arrow raises the node number.
void FrmBoundary::ScrollChange() {
  ShowScrollNode(m_bnode, m_scroll);
  BnodeChange();
}

void FrmBoundary::OpenAtNode(int n) {
  m_bnode->SetText(IntText(n));
  BnodeChange();
}

void FrmBoundary::ShowNodeState() {
  const BeamModel& m = M();
  const SupportForm shown = SupportFormAt(m, m.Bnode, BoxUnits());
  m_hinge->SetValue(shown.hinge ? 1 : 0);
  for (qt::ClassicOption* o : m_opt) o->SetValue(false);
  if (shown.option >= 0) m_opt[static_cast<std::size_t>(shown.option)]->SetValue(true);
  ShowCondition();
  m_spring->SetText(QString::fromStdString(shown.spring));
  m_shown = Current();
}

SupportForm FrmBoundary::Current() const {
  SupportForm now;
  for (int i = 0; i < 4; ++i) {
    if (m_opt[static_cast<std::size_t>(i)]->Value()) now.option = i;
  }
  now.hinge = m_hinge->Value() != 0;
  now.spring = m_spring->Text().toStdString();
  return now;
}

// Which options and the hinge box node Bnode offers with the window as it
// stands; an option it does not offer is not selected.
void FrmBoundary::ShowCondition() {
  const BeamModel& m = M();
  const SupportForm now = Current();
  const SupportChoices c = SupportChoicesAt(m, m.Bnode, now);
  for (std::size_t i = 0; i < m_opt.size(); ++i) m_opt[i]->setEnabled(c.option[i]);
  m_hinge->setEnabled(c.hinge);
  const SupportForm offered = OfferedOnly(m, m.Bnode, now);
  if (offered.option != now.option) m_opt[static_cast<std::size_t>(now.option)]->SetValue(false);
}

// A hinge leaves the support options as they are; ShowCondition takes the
// rotation-fixed option away while the box is marked.
void FrmBoundary::CheckClick() { ShowCondition(); }

void FrmBoundary::SetClick() {
  BeamModel& m = M();
  const int n = m.Bnode;
  const NodeSupport before = SupportAt(m, n);
  const EditResult r = SetSupport(m, n, m_shown, Current(), BoxUnits());
  if (!r.Taken()) {
    Refuse(r);  // the window keeps what the user chose, to be put right
    return;
  }
  Redraw(n, before);
  ShowNodeState();
  Accepted(r);
}

void FrmBoundary::ResetClick() {
  BeamModel& m = M();
  const int n = m.Bnode;
  const NodeSupport before = SupportAt(m, n);
  const EditResult r = ResetSupport(m, n);
  Redraw(n, before);
  ShowNodeState();
  Accepted(r);
}

void FrmBoundary::Redraw(int n, const NodeSupport& before) {
  Canvas& c = SketchCanvas();
  const NodeSupport now = SupportAt(M(), n);
  if (before.deflection != 0 && before.rotation != 0) {
    DrawFixedEnd(c, 0, n);
  } else if (before.deflection != 0) {
    DrawDsplFix(c, 0, n);
  } else if (before.rotation != 0) {
    DrawRotationFix(c, 0, n);
  }
  if (before.hinge != 0) DrawHinge(c, 0, n);
  if (before.spring != 0) DrawSpring(c, 0, n);
  if (now.deflection != 0 && now.rotation != 0) {
    DrawFixedEnd(c, 1, n);
  } else if (now.deflection != 0) {
    DrawDsplFix(c, 1, n);
  } else if (now.rotation != 0) {
    DrawRotationFix(c, 1, n);
  }
  if (now.hinge != 0) DrawHinge(c, 1, n);
  if (now.spring != 0) DrawSpring(c, 1, n);
}

void FrmBoundary::Unload() {
  Mark(0, M().Bnode);
  EnableMainWindow();
}

}  // namespace girdo
