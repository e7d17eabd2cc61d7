// frmConcent: the concentrated shear force and moment of one node at a time,
// written straight into the model and drawn in the load band of the sketch.
// A load box is disabled where its freedom is held (or, for the moment, hinged).
#pragma once

#include <QPushButton>
#include <array>

#include "editing/gui/editing_window.h"

namespace girdo {

class FrmConcent : public EditingWindow {
  Q_OBJECT
 public:
  // Loads the window for the node Bnode of the main window's model.
  explicit FrmConcent(ToolHost& host);

  // Shows node n, as typing it into the node box does.
  void OpenAtNode(int n) override;
  void EnableLoadBoxes();

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void ShowLoads();
  void BnodeChange();
  void ScrollChange();
  void SetClick();
  void LoadKeyDown(int i, int key_code);
  // Stores the boxes given (a box not given keeps its load), or says why not.
  void Store(bool shear, bool moment);

  qt::ClassicLabel* m_label = nullptr;
  qt::ClassicText* m_bnode = nullptr;
  qt::ClassicScroll* m_scroll = nullptr;
  QPushButton* m_set = nullptr;
  std::array<qt::ClassicLabel*, 4> m_names{};
  std::array<qt::ClassicText*, 2> m_load{};
};

}  // namespace girdo
