// frmMovingLoad: the envelopes of a vehicle crossing the beam of the model
// now set. The user types the axle loads, the spacings and a lane load, picks
// the direction, or picks a vehicle kept in the data folder
// (Girdo-vehicles.json); Show draws the shear and moment envelopes as bands
// with their extremes labelled. Pointing at a band shows the vehicle where
// it gives that extreme, with its diagrams and the coincident value; Play
// drives the vehicle across while its diagrams follow and a marker shows
// where its moment comes nearest to the envelope. Export (a button in the
// row of Play, its menu given by the opener) writes the envelopes while one
// is shown. The drawing goes through the core (DrawMovingLoad).
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "editing/gui/hosted_window.h"
#include "model/moving_load.h"
#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "present/moving_load_drawing.h"

namespace girdo {

// The file of the kept vehicles in the data folder.
inline constexpr const char* kVehiclesFileName = "Girdo-vehicles.json";

class FrmMovingLoad : public HostedWindow {
  Q_OBJECT
 public:
  explicit FrmMovingLoad(ToolHost& host);

  void ApplyLanguage();
  // Reads the boxes and draws the envelopes; false (with the reason in the
  // message line, and no envelope shown) when the vehicle or the beam has
  // none.
  bool ShowEnvelopes();
  // Points at the band at twips (x, y) of the picture.
  void PointAt(float x, float y);
  void Play();
  void Stop();
  bool Playing() const { return m_timer->isActive(); }
  // Says `text` in the message line (an export's outcome, say).
  void SetMessage(const QString& text);
  // Keeps the vehicle of the boxes under `name` in the data folder.
  bool SaveVehicle(const QString& name);

  const std::optional<MovingLoadEnvelope>& Envelope() const { return m_envelope; }
  const std::optional<VehiclePlace>& Shown() const { return m_place; }
  QString Message() const { return m_message->text(); }
  qt::PictureBox* Picture() { return m_picture; }
  qt::ClassicText* Axles() { return m_axles; }
  qt::ClassicText* Spacings() { return m_spacings; }
  qt::ClassicText* Lane() { return m_lane; }
  QComboBox* Saved() { return m_saved; }
  QPushButton* PlayButton() { return m_play; }
  QPushButton* ShowButton() { return m_show; }
  // Export: the opener gives it its menu (CSV, SVG, PDF, PNG); enabled only
  // while an envelope is shown.
  QPushButton* ExportButton() { return m_export; }

 protected:
  void Unload() override;

 private:
  void SetCaptions();
  void Tick();
  void Redraw();
  void FillSaved();
  void PickSaved(int index);
  std::filesystem::path VehiclesFile() const;
  std::vector<Vehicle> KeptVehicles(QString* problem) const;
  std::optional<Vehicle> VehicleOfBoxes(QString* problem) const;
  TravelDirection Direction() const;

  qt::PictureBox* m_picture = nullptr;
  std::array<qt::ClassicLabel*, 4> m_lbl{};
  qt::ClassicText* m_axles = nullptr;
  qt::ClassicText* m_spacings = nullptr;
  qt::ClassicText* m_lane = nullptr;
  qt::OptionGroup* m_group = nullptr;
  std::array<qt::ClassicOption*, 3> m_direction{};
  QComboBox* m_saved = nullptr;
  QPushButton* m_show = nullptr;
  QPushButton* m_keep = nullptr;
  QPushButton* m_play = nullptr;
  QPushButton* m_export = nullptr;
  qt::ClassicLabel* m_message = nullptr;
  QTimer* m_timer = nullptr;

  BeamModel m_structure;
  std::shared_ptr<const MovingLoadLines> m_lines;
  std::optional<MovingLoadEnvelope> m_envelope;
  std::optional<VehiclePlace> m_place;  // the vehicle drawn, if any
  MovingMarks m_marks;
  // Play: the directions still to cross and the place reached.
  std::vector<TravelDirection> m_to_play;
  double m_play_x = 0;
};

}  // namespace girdo
