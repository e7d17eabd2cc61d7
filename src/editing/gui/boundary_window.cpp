// frmBoundary (see boundary_window.h). The window shows what the selected node
// holds, and Set changes only what the user changed there: the kind of
// support (which replaces the node's support or spring), the hinge, the spring
// constant.
#include "editing/gui/boundary_window.h"

#include <algorithm>

#include "editing/model_edits.h"
#include "present/model_sketch.h"
#include "platform/palette.h"
#include "platform/qt/twips.h"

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
  ShowDimensionalHint(m_spring, Dimension::kSpring);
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

void FrmBoundary::ShowNodeState() {
  const BeamModel& m = M();
  const int n = m.Bnode;
  const bool deflection = m.Bcond(2 * n - 1) != 0;
  const bool rotation = m.Bcond(2 * n) != 0;
  int option = -1;
  if (deflection && rotation) {
    option = 2;
  } else if (deflection) {
    option = 0;
  } else if (rotation) {
    option = 1;
  } else if (m.Spring(n) != 0) {
    option = 3;
  }
  m_hinge->SetValue(m.Hinge(n) != 0 ? 1 : 0);
  for (qt::ClassicOption* o : m_opt) o->SetValue(false);
  if (option >= 0) m_opt[static_cast<std::size_t>(option)]->SetValue(true);
  ShowCondition();
  m_spring->SetText(NumberText(m.Spring(n), true));
  m_shown = Current();
}

FrmBoundary::Shown FrmBoundary::Current() const {
  Shown now;
  for (int i = 0; i < 4; ++i) {
    if (m_opt[static_cast<std::size_t>(i)]->Value()) now.option = i;
  }
  now.hinge = m_hinge->Value() != 0;
  now.spring = m_spring->Text();
  return now;
}

void FrmBoundary::ShowCondition() {
  const BeamModel& m = M();
  const int n = m.Bnode;
  m_opt[0]->setEnabled(true);
  m_opt[1]->setEnabled(true);
  if (n == 1 || n == kNodes) {
    // A fixed end only at the ends of the beam; a hinge only inside it.
    m_opt[2]->setEnabled(true);
    m_hinge->setEnabled(false);
  } else {
    m_opt[2]->setEnabled(false);
    m_opt[2]->SetValue(false);
    m_hinge->setEnabled(!m_opt[1]->Value() && m.Bcond(2 * n) != 1);
    m_opt[1]->setEnabled(m_hinge->Value() == 0);
  }
  // No support where a load acts on the same freedom.
  if (m.Cload(n, 0) != 0) {
    m_opt[0]->setEnabled(false);
    m_opt[0]->SetValue(false);
  }
  if (m.Cload(n, 1) != 0) {
    m_opt[1]->setEnabled(false);
    m_opt[1]->SetValue(false);
    m_hinge->setEnabled(false);
  }
}

// A hinge leaves the support options as they are; ShowCondition takes the
// rotation-fixed option away while the box is marked.
void FrmBoundary::CheckClick() { ShowCondition(); }

void FrmBoundary::SetClick() {
  const Shown now = Current();
  if (now == m_shown) return;  // nothing changed: the node keeps what it has
  const BeamModel& m = M();
  const int n = m.Bnode;
  std::int16_t deflection = m.Bcond(2 * n - 1);
  std::int16_t rotation = m.Bcond(2 * n);
  std::int16_t hinge = m.Hinge(n);
  double spring = m.Spring(n);
  // Text that is not a number, 0 or a negative constant means no spring.
  const double typed = std::max(ValueFromText(now.spring).value_or(0.0), 0.0);
  if (now.option != m_shown.option) {
    // Another kind of support replaces the node's support and spring.
    deflection = now.option == 0 || now.option == 2 ? 1 : 0;
    rotation = now.option == 1 || now.option == 2 ? 1 : 0;
    spring = now.option == 3 ? typed : 0;
  } else if (now.spring != m_shown.spring && (now.option == 3 || spring != 0)) {
    spring = typed;
  }
  if (now.hinge != m_shown.hinge) hinge = now.hinge ? 1 : 0;
  Store(deflection, rotation, hinge, spring);
  ShowNodeState();
  ModelEdited();
}

void FrmBoundary::ResetClick() {
  Store(0, 0, 0, 0);
  ShowNodeState();
  ModelEdited();
}

void FrmBoundary::Store(std::int16_t deflection, std::int16_t rotation, std::int16_t hinge,
                        double spring) {
  BeamModel& m = M();
  Canvas& c = SketchCanvas();
  const std::int16_t n = m.Bnode;
  const int a = 2 * n - 1;
  const int b = 2 * n;
  // Erase the node's symbols, then draw what it has now.
  if (m.Bcond(a) != 0 && m.Bcond(b) != 0) {
    DrawFixedEnd(c, 0, n);
  } else if (m.Bcond(a) != 0) {
    DrawDsplFix(c, 0, n);
  } else if (m.Bcond(b) != 0) {
    DrawRotationFix(c, 0, n);
  }
  if (m.Hinge(n) != 0) DrawHinge(c, 0, n);
  if (m.Spring(n) != 0) DrawSpring(c, 0, n);
  SetNodeSupport(m, n, NodeSupport{deflection, rotation, hinge, spring});
  if (deflection != 0 && rotation != 0) {
    DrawFixedEnd(c, 1, n);
  } else if (deflection != 0) {
    DrawDsplFix(c, 1, n);
  } else if (rotation != 0) {
    DrawRotationFix(c, 1, n);
  }
  if (hinge != 0) DrawHinge(c, 1, n);
  if (spring != 0) DrawSpring(c, 1, n);
}

void FrmBoundary::Unload() {
  Mark(0, M().Bnode);
  EnableMainWindow();
}

}  // namespace girdo
