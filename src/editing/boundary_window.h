// frmBoundary: the support conditions of one node at a time (deflection held,
// rotation held, fixed end, spring support, hinge), written straight into the
// model and drawn on the model sketch as they are set.
#pragma once

#include <QPushButton>
#include <array>

#include "editing/editing_window.h"

namespace girdo {

class FrmBoundary : public EditingWindow {
  Q_OBJECT
 public:
  // Loads the window for the node Bnode of the main window's model.
  explicit FrmBoundary(FrmGirdo& main);

  // Which controls may be used at node Bnode.
  void ShowCondition();
  // 0: removes every support, the hinge and the spring of node Bnode;
  // 1: applies the selected option and the hinge box.
  void ApplyCondition(int flag);

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void BnodeChange();
  void ScrollChange();
  void CheckClick();
  void SetClick();
  void ResetClick();

  qt::ClassicLabel* m_label = nullptr;
  qt::ClassicText* m_bnode = nullptr;
  qt::ClassicScroll* m_scroll = nullptr;
  QPushButton* m_reset = nullptr;
  QPushButton* m_set = nullptr;
  qt::OptionGroup* m_group = nullptr;
  std::array<qt::ClassicOption*, 4> m_opt{};
  qt::ClassicText* m_spring = nullptr;
  qt::ClassicCheck* m_hinge = nullptr;
};

}  // namespace girdo
