// frmBoundary (see boundary_window.h). The window starts with no constraint
// option selected whatever the node holds; Set replaces everything the node had
// by what is selected now.
#include "editing/boundary_window.h"

#include "editing/model_sketch.h"
#include "platform/qt/twips.h"

namespace girdo {

namespace {

constexpr Colour kBoundaryBack = 0xFFFFC0;

}  // namespace

FrmBoundary::FrmBoundary(FrmGirdo& main)
    : EditingWindow(main, "frmBoundary", kBoundaryBack, 3150, 2400) {
  m_label = AddLabel(QStringLiteral("lblBoundary"), 360, 180, 975, 270, true);
  m_bnode = AddTextBox(QStringLiteral("txtBnode"), 1560, 120, 400, 285, "1");
  // Design value 33: node 1, as the design text says.
  m_scroll = AddNodeScroll(QStringLiteral("vscBoundary"), 2040, 120, 495, 280, kNodes);
  m_reset = AddButton(QStringLiteral("cmdBreset"), 2040, 555, 975, 270);
  m_set = AddButton(QStringLiteral("cmdBset"), 2040, 900, 975, 270);
  m_group = new qt::OptionGroup(this);
  const float tops[4] = {600, 960, 1320, 1680};
  const float widths[4] = {1215, 1455, 2175, 2055};
  for (int i = 0; i < 4; ++i) {
    auto* o = new qt::ClassicOption(this, IndexedName("optBoundary", i), m_group);
    o->setGeometry(qt::PxRect(120, tops[i], widths[i], 180));
    PaintOnBack(o);
    m_opt[static_cast<std::size_t>(i)] = o;
  }
  m_spring = AddTextBox(QStringLiteral("txtSpring"), 2040, 1650, 975, 285, "0");
  m_hinge = new qt::ClassicCheck(this, QStringLiteral("chkBoundary"));
  m_hinge->setGeometry(qt::PxRect(120, 2040, 2175, 255));
  PaintOnBack(m_hinge);

  connect(m_bnode, &qt::ClassicText::Changed, this, &FrmBoundary::BnodeChange);
  connect(m_scroll, &qt::ClassicScroll::Changed, this, &FrmBoundary::ScrollChange);
  for (qt::ClassicOption* o : m_opt) {
    connect(o, &qt::ClassicOption::Click, this, &FrmBoundary::ShowCondition);
  }
  connect(m_hinge, &qt::ClassicCheck::Click, this, &FrmBoundary::CheckClick);
  connect(m_set, &QPushButton::clicked, this, &FrmBoundary::SetClick);
  connect(m_reset, &QPushButton::clicked, this, &FrmBoundary::ResetClick);

  // Load.
  BeamModel& m = M();
  m_bnode->SetText(IntText(m.Bnode));
  m_scroll->SetValue(kNodes + 1 - m.Bnode);
  Mark(1, m.Bnode);
  m_hinge->setEnabled(true);
  ShowCondition();
  SetCaptions();
  m_spring->SetText(NumberText(m.Spring(m.Bnode), true));
  m_opt[3]->SetValue(m.Spring(m.Bnode) != 0);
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

// Node selection: any text ends as a node from 1 to 33, shown back in the box.
void FrmBoundary::BnodeChange() {
  SelectNodeFromBox(m_bnode, m_scroll);
  const BeamModel& m = M();
  ShowCondition();
  m_spring->SetText(NumberText(m.Spring(m.Bnode), true));
  m_opt[3]->SetValue(m.Spring(m.Bnode) != 0);
}

// The bar runs upside down: its upper arrow raises the node number.
void FrmBoundary::ScrollChange() { ShowScrollNode(m_bnode, m_scroll); }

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

void FrmBoundary::CheckClick() {
  for (int i = 0; i < 3; ++i) m_opt[static_cast<std::size_t>(i)]->SetValue(false);
  ShowCondition();
}

void FrmBoundary::SetClick() {
  ApplyCondition(0);
  ApplyCondition(1);
}

void FrmBoundary::ResetClick() {
  for (qt::ClassicOption* o : m_opt) o->SetValue(false);
  ApplyCondition(0);
}

void FrmBoundary::ApplyCondition(int flag) {
  BeamModel& m = M();
  Canvas& c = SketchCanvas();
  const std::int16_t n = m.Bnode;
  const int a = 2 * n - 1;
  const int b = 2 * n;
  if (flag == 0) {
    if (m.Bcond(a) == 1 && m.Bcond(b) == 1) {
      DrawFixedEnd(c, 0, n);
    } else if (m.Bcond(a) == 1) {
      DrawDsplFix(c, 0, n);
    } else {
      DrawRotationFix(c, 0, n);
    }
    m.Bcond(a) = 0;
    m.Bcond(b) = 0;
    if (m.Hinge(n) == 1) {
      DrawHinge(c, 0, n);
      m.Hinge(n) = 0;
    }
    if (m.Spring(n) != 0) {
      m.Spring(n) = 0;
      DrawSpring(c, 0, n);
    }
    ShowCondition();
    return;
  }

  if (m_opt[0]->Value()) {
    m.Bcond(a) = 1;
    m.Bcond(b) = 0;
    DrawDsplFix(c, 1, n);
  } else if (m_opt[1]->Value()) {
    m.Bcond(a) = 0;
    m.Bcond(b) = 1;
    DrawRotationFix(c, 1, n);
  } else if (m_opt[2]->Value()) {
    m.Bcond(a) = 1;
    m.Bcond(b) = 1;
    DrawFixedEnd(c, 1, n);
  }
  // The hinge box counts with its mark whether it is enabled or not; clearing
  // the mark raises its click, which clears options 0 to 2.
  if (m_hinge->Value() != 0) {
    DrawHinge(c, 1, n);
    m.Hinge(n) = 1;
    m_hinge->SetValue(0);
  }
  if (!m_opt[3]->Value()) return;
  // Text that is not a number, 0 or a negative constant removes the spring.
  const double k = ValueFromText(m_spring->Text()).value_or(0.0);
  if (k > 0) {
    m.Spring(n) = k;
    DrawSpring(c, 1, n);
  } else {
    m.Spring(n) = 0;
  }
  m_opt[3]->SetValue(false);
}

void FrmBoundary::Unload() {
  Mark(0, M().Bnode);
  Main().EnableMainWindow();
}

}  // namespace girdo
