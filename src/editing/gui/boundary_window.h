// frmBoundary: the support conditions of one node at a time (deflection held,
// rotation held, fixed end, spring support, hinge), written straight into the
// model and drawn on the model sketch as they are set; and, where the
// deflection is held, the settlement that the load case being edited
// prescribes there.
#pragma once

#include <QPushButton>
#include <array>

#include "editing/edit_rules.h"
#include "editing/gui/editing_window.h"

namespace girdo {

class FrmBoundary : public EditingWindow {
  Q_OBJECT
 public:
  // Loads the window for the node Bnode of the main window's model.
  explicit FrmBoundary(ToolHost& host);

  // Shows node n, as typing it into the node box does.
  void OpenAtNode(int n) override;

  // Which controls may be used at node Bnode.
  void ShowCondition();
  // Shows what node Bnode has now: the option of its support, the hinge box
  // and the spring constant. This is what Set compares with.
  void ShowNodeState();

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void BnodeChange();
  void ScrollChange();
  void CheckClick();
  void ShowSettlementOffered();
  void SetClick();
  void ResetClick();

  // What the controls say: the selected option, the hinge box and the spring
  // text.
  SupportForm Current() const;
  // Node n's symbols on the sketch: those of `before` erased, those it has now
  // drawn.
  void Redraw(int n, const NodeSupport& before);

  qt::ClassicLabel* m_label = nullptr;
  qt::ClassicText* m_bnode = nullptr;
  qt::ClassicScroll* m_scroll = nullptr;
  QPushButton* m_reset = nullptr;
  QPushButton* m_set = nullptr;
  qt::OptionGroup* m_group = nullptr;
  std::array<qt::ClassicOption*, 4> m_opt{};
  qt::ClassicText* m_spring = nullptr;
  qt::ClassicCheck* m_hinge = nullptr;
  qt::ClassicLabel* m_settlement_label = nullptr;
  qt::ClassicText* m_settlement = nullptr;
  SupportForm m_shown;  // as the node was shown
  QString m_shown_settlement;
};

}  // namespace girdo
