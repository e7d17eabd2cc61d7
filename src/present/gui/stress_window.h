// frmStress: the stress state at one node after an analysis. The bending
// stress (linear) and the shear stress (parabolic) over the depth of the
// section on both sides of the node (left of it black and green, right of it
// blue and teal, as the key under the scale says), a scale strip in multiples
// of the yield stresses, a node scroll bar, a range scroll bar and an animation that
// walks the node along the beam and back every 500 ms.
#pragma once

#include <QLabel>
#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>

#include "editing/gui/hosted_window.h"
#include "model/session.h"
#include "platform/canvas.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "present/stress_state.h"

namespace girdo {

class FrmStress : public HostedWindow {
  Q_OBJECT
 public:
  // Loads the window for the node Bnode of the main window's model.
  explicit FrmStress(ToolHost& host);

  void DrawStressScale();
  void DrawStressState();
  void MoveStressMarkers();
  // One animation step: the next node in the direction StepDir, turning at
  // nodes 1 and 33.
  void StressStep();

  double StressRange() const { return m_stress_range; }
  // The decade the scale counts in (1 unless the stresses go beyond the
  // classic scale; see FittingStressRange).
  double Decade() const { return m_decade; }
  int StepDir() const { return m_step_dir; }
  bool Animating() const { return m_timer->isActive(); }
  QTimer* Timer() { return m_timer; }

  qt::PictureBox* StressPicture() { return m_pct_stress; }
  qt::PictureBox* ScalePicture() { return m_pct_scale; }
  qt::PictureBox* KeyPicture() { return m_pct_key; }
  qt::ClassicScroll* NodeScroll() { return m_vsc; }
  qt::ClassicScroll* RangeScroll() { return m_hsc; }
  qt::ClassicLabel* Label(int i) { return m_lbl[static_cast<std::size_t>(i)]; }
  qt::ClassicLabel* Legend() { return m_img; }

 protected:
  void Unload() override;
  void HostGone() override { m_timer->stop(); }

 private:
  void NodeChange();
  void RangeChange();
  void ToggleAnimation();
  void ShowNode();
  std::int16_t& Bnode();

  qt::PictureBox* m_pct_stress = nullptr;
  qt::PictureBox* m_pct_scale = nullptr;
  qt::PictureBox* m_pct_key = nullptr;
  qt::ClassicLabel* m_img = nullptr;
  QWidget* m_shp_tau = nullptr;
  std::array<qt::ClassicLabel*, 3> m_lbl{};
  qt::ClassicScroll* m_vsc = nullptr;
  qt::ClassicScroll* m_hsc = nullptr;
  QTimer* m_timer = nullptr;
  double m_stress_range = 2;
  double m_decade = 1;
  int m_step_dir = 1;
  std::int16_t m_node_fallback = 1;
};

}  // namespace girdo
