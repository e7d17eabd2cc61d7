// frmInfluence: the influence line of one quantity at one node. The user picks
// the quantity with option buttons and the node with a scroll bar (the upper
// arrow raises the number) or by typing it into the node box; the node follows Bnode, is marked red
// in the model sketch and by the marker lines in the shear and moment diagrams, as in the stress
// window. The drawing goes through the core (DrawInfluenceLine).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editing/gui/hosted_window.h"
#include "model/influence_line.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"

class QPushButton;

namespace girdo {

// Why there is no line, in the program's words (the opener supplies them: the
// analysis's messages live above this window's layer).
using InfluenceWording = std::function<std::string(const Session&, const InfluenceFailure&)>;

class FrmInfluence : public HostedWindow {
  Q_OBJECT
 public:
  // Loads the window for the node Bnode of the host's model, showing
  // `quantity`.
  FrmInfluence(ToolHost& host, InfluenceQuantity quantity, InfluenceWording wording);

  // The captions in the session's language, and the line drawn again.
  void ApplyLanguage();
  // Computes and draws the line of the chosen quantity at Bnode.
  void ShowLine();
  void SelectQuantity(InfluenceQuantity q);

  InfluenceQuantity Chosen() const { return m_quantity; }
  int Node();
  // The line shown, or nothing when the model or the request has none.
  const std::optional<InfluenceLine>& Line() const { return m_line; }
  QString Message() const { return m_message->Caption(); }

  qt::PictureBox* Picture() { return m_picture; }
  qt::ClassicScroll* NodeScroll() { return m_vsc; }
  qt::ClassicOption* Option(InfluenceQuantity q) { return m_opt[static_cast<std::size_t>(q)]; }
  qt::ClassicLabel* Label(int i) { return m_lbl[static_cast<std::size_t>(i)]; }
  qt::ClassicText* NodeBox() { return m_node_box; }
  // Export: the opener gives it its menu (CSV, SVG, PDF, PNG).
  QPushButton* ExportButton() { return m_export; }

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void NodeChange();
  void ShowNode();
  std::int16_t& Bnode();

  InfluenceWording m_wording;
  InfluenceQuantity m_quantity;
  std::optional<InfluenceLine> m_line;
  qt::PictureBox* m_picture = nullptr;
  qt::OptionGroup* m_group = nullptr;
  std::array<qt::ClassicOption*, kInfluenceQuantityCount> m_opt{};
  std::array<qt::ClassicLabel*, 2> m_lbl{};
  qt::ClassicText* m_node_box = nullptr;
  qt::ClassicLabel* m_message = nullptr;
  qt::ClassicScroll* m_vsc = nullptr;
  QPushButton* m_export = nullptr;
  std::int16_t m_node_fallback = 1;
};

}  // namespace girdo
