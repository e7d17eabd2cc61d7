// frmMovingLoad: layout, the vehicle boxes, the kept vehicles, the envelopes
// drawn by the core, pointing, Play and the Export button.
#include "setup/gui/moving_load_window.h"

#include <algorithm>
#include <cmath>

#include "model/session.h"
#include "platform/general_format.h"
#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/influence_drawing.h"
#include "present/screen_geometry.h"
#include "setup/project_file.h"

namespace girdo {

using qt::PxRect;

namespace {

constexpr Colour kWindowBack = kLightCyan;
constexpr float kWidth = 7120;
constexpr float kHeight = 6700;
// The picture starts 120 twips from the top, so adding 240 to its height leaves a gap of 120
// between it and the first row of boxes.
constexpr float kRowTop = kMovingHeight + 240;
// Play: the frames of one crossing and the time between them.
constexpr int kFrames = 240;
// With 240 frames, one crossing takes about 9.6 seconds, and a run in both directions about twice
// that.
constexpr int kFrameMs = 40;

QString Text(const std::string& t) { return qt::ToQString(t); }

bool Japanese(const Session& s) { return s.Lang == 0; }

QString Word(const Session& s, const char* ja, const char* en) {
  return Japanese(s) ? QString::fromUtf8(ja) : QString::fromUtf8(en);
}

// "1.5, 2; 2" or "1.5 2 2": numbers between commas, semicolons or blanks.
std::optional<std::vector<double>> Numbers(const QString& text) {
  // Separators all become commas and empty items are skipped, so "1.5, 2" turns into "1.5,,2" and
  // still gives two numbers. An empty text gives an empty list; nullopt means that an item was not
  // a number.
  std::vector<double> out;
  QString t = text;
  t.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char(' '), QLatin1Char(','));
  for (const QString& item : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double v = item.toDouble(&ok);
    if (!ok) return std::nullopt;
    out.push_back(v);
  }
  return out;
}

// Writes numbers in a form that Numbers reads back. Adding 0.0 turns a negative zero into a plain
// zero, so that no "-0" appears in a box.
QString List(const std::vector<double>& v) {
  QStringList parts;
  for (double x : v) parts << Text(RoundTripText(x + 0.0));
  return parts.join(QStringLiteral(", "));
}

std::string Value(double v) { return FormatGeneral(v + 0.0, 4); }

}  // namespace

// Builds the controls first and calls ShowEnvelopes last, because that call reads the boxes and
// options, writes to the message label and stops the timer. The timer must also exist before
// SetCaptions, which asks whether a run is playing.
FrmMovingLoad::FrmMovingLoad(ToolHost& host)
    : HostedWindow(host, "frmMovingLoad", kWindowBack, kWidth, kHeight) {
  qt::SetClassicFont(this, qt::kSansFont, 9.75);
  m_picture = new qt::PictureBox(this, QStringLiteral("pctMoving"), 120, 120, kMovingWidth,
                                 kMovingHeight, kWhite);
  // Without tracking, Qt reports mouse moves only while a button is held down, and pointing at a
  // band would do nothing.
  m_picture->setMouseTracking(true);
  connect(qt::ControlEvents::Of(m_picture), &qt::ControlEvents::MouseMove, this,
          [this](int, float x, float y) { PointAt(x, y); });

  const float lbl[4][2] = {{120, kRowTop}, {2520, kRowTop}, {4920, kRowTop}, {120, kRowTop + 420}};
  for (int i = 0; i < 4; ++i) {
    auto* l = new qt::ClassicLabel(this, qt::IndexedName("lblMoving", i));
    l->setGeometry(PxRect(lbl[i][0], lbl[i][1], 900, 285));
    qt::SetBackColour(l, kWindowBack);
    m_lbl[static_cast<std::size_t>(i)] = l;
  }
  const auto box = [this](const char* name, float left, float width, const QString& text) {
    auto* t = new qt::ClassicText(this, QString::fromLatin1(name));
    t->setGeometry(PxRect(left, kRowTop - 30, width, 330));
    t->SetText(text);
    // A committed box starts a new analysis at once, except while the window is closing.
    connect(t, &qt::ClassicText::Committed, this, [this] {
      if (!Closing()) ShowEnvelopes();
    });
    return t;
  };
  m_axles = box("txtAxles", 1020, 1380, QStringLiteral("1, 2, 2"));
  m_spacings = box("txtSpacings", 3420, 1380, QStringLiteral("3, 1.2"));
  m_lane = box("txtLane", 5820, 1080, QStringLiteral("0"));

  m_group = new qt::OptionGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* o = new qt::ClassicOption(this, qt::IndexedName("optDirection", i), m_group);
    o->setGeometry(PxRect(1020 + 1300 * static_cast<float>(i), kRowTop + 420, 1250, 285));
    qt::SetBackColour(o, kWindowBack);
    o->setBackgroundRole(QPalette::Window);
    // A change of direction redoes the envelopes only when some are shown. After a failure the
    // message stays, and the new direction is read at the next Show.
    connect(o, &qt::ClassicOption::Click, this, [this] {
      if (!Closing() && m_envelope) ShowEnvelopes();
    });
    m_direction[static_cast<std::size_t>(i)] = o;
  }
  m_saved = new QComboBox(this);
  m_saved->setObjectName(QStringLiteral("cboVehicle"));
  m_saved->setGeometry(PxRect(5000, kRowTop + 400, 1900, 330));
  // The activated signal comes only from the user's choice, so FillSaved and SaveVehicle can
  // change the list and its text without loading a vehicle.
  connect(m_saved, &QComboBox::activated, this, &FrmMovingLoad::PickSaved);

  const auto button = [this](const char* name, float left) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(PxRect(left, kRowTop + 840, 1500, 360));
    // In a dialog, an auto-default button would be pressed by Enter typed in one of the boxes.
    b->setAutoDefault(false);
    return b;
  };
  m_show = button("cmdShow", 120);
  m_play = button("cmdPlay", 1740);
  m_keep = button("cmdKeepVehicle", 3360);
  m_export = button("cmdMovingLoadExport", 4980);
  m_export->setEnabled(false);
  connect(m_show, &QPushButton::clicked, this, [this] { ShowEnvelopes(); });
  connect(m_play, &QPushButton::clicked, this, [this] { Playing() ? Stop() : Play(); });
  connect(m_keep, &QPushButton::clicked, this, [this] {
    const QString name =
        m_saved->currentText().isEmpty() ? QStringLiteral("vehicle") : m_saved->currentText();
    SaveVehicle(name);
  });

  m_message = new qt::ClassicLabel(this, QStringLiteral("lblMoving(4)"));
  // The label starts 1320 below kRowTop; taking 1440 off the remaining height leaves a margin of
  // 120 at the bottom.
  m_message->setGeometry(PxRect(120, kRowTop + 1320, kMovingWidth, kHeight - kRowTop - 1440));
  m_message->setWordWrap(true);
  m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  qt::SetBackColour(m_message, kWindowBack);

  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("tmrPlay"));
  m_timer->setInterval(kFrameMs);
  connect(m_timer, &QTimer::timeout, this, &FrmMovingLoad::Tick);

  // The third option stands for both directions. There is no envelope yet, so the click handler
  // does nothing if this sets it off.
  m_direction[2]->SetValue(true);
  m_saved->setEditable(true);
  FillSaved();
  SetCaptions();
  m_axles->setFocus();
  ShowEnvelopes();
}

// The picture carries texts in the session's language too, so it is drawn again along with the
// captions.
void FrmMovingLoad::ApplyLanguage() {
  SetCaptions();
  Redraw();
}

// Also called by Play and Stop, because the caption of the Play button depends on whether the
// timer runs.
void FrmMovingLoad::SetCaptions() {
  ToolHost* host = Host();
  if (!host) return;
  const Session& s = host->session();
  const bool japanese = Japanese(s);
  const QString family = japanese ? qt::kGothicFont : qt::kSansFont;
  const double points = japanese ? 9 : 9.75;
  setWindowTitle(Word(s, "移動荷重", "Moving Load"));
  const char* const ja[4] = {"軸荷重", "軸間隔", "等分布", "方向"};
  const char* const en[4] = {"Axles", "Spacings", "Lane", "Direction"};
  for (std::size_t i = 0; i < 4; ++i) {
    qt::SetClassicFont(m_lbl[i], family, points);
    m_lbl[i]->SetCaption(Word(s, ja[i], en[i]));
  }
  const TravelDirection d[3] = {TravelDirection::kForward, TravelDirection::kBackward,
                                TravelDirection::kBoth};
  for (std::size_t i = 0; i < 3; ++i) {
    qt::SetClassicFont(m_direction[i], family, points);
    m_direction[i]->setText(Text(MovingDirectionText(s.Lang, d[i])));
  }
  m_show->setText(Word(s, "表示", "Show"));
  m_play->setText(Playing() ? Word(s, "停止", "Stop") : Word(s, "再生", "Play"));
  m_keep->setText(Word(s, "車両を保存", "Keep Vehicle"));
  m_export->setText(Text(MovingExportLabel(s.Lang)));
  m_saved->setToolTip(Word(s, "保存した車両 (データフォルダの Girdo-vehicles.json)",
                           "Kept vehicles (Girdo-vehicles.json in the data folder)"));
  qt::SetClassicFont(m_message, family, points);
  qt::SetClassicFont(m_picture, family, japanese ? 9 : 8.25);
}

TravelDirection FrmMovingLoad::Direction() const {
  if (m_direction[0]->isChecked()) return TravelDirection::kForward;
  if (m_direction[1]->isChecked()) return TravelDirection::kBackward;
  return TravelDirection::kBoth;
}

// Gives a vehicle only when all boxes can be read and CheckVehicle has no objection. Otherwise
// `problem`, which must not be null, receives a text naming the first box at fault.
std::optional<Vehicle> FrmMovingLoad::VehicleOfBoxes(QString* problem) const {
  const Session& s = Host()->session();
  Vehicle v;
  const std::optional<std::vector<double>> axles = Numbers(m_axles->Text());
  const std::optional<std::vector<double>> spacings = Numbers(m_spacings->Text());
  const std::optional<std::vector<double>> lane = Numbers(m_lane->Text());
  if (!axles) {
    *problem =
        Word(s, "軸荷重: 数値をコンマで区切ってください", "Axles: numbers separated by commas");
    return std::nullopt;
  }
  if (!spacings) {
    *problem =
        Word(s, "軸間隔: 数値をコンマで区切ってください", "Spacings: numbers separated by commas");
    return std::nullopt;
  }
  if (!lane || lane->size() > 1) {
    *problem = Word(s, "等分布: 数値を一つ", "Lane: one number");
    return std::nullopt;
  }
  v.axles = *axles;
  v.spacings = *spacings;
  // An empty lane box counts as no lane load.
  v.lane = lane->empty() ? 0.0 : lane->front();
  v.direction = Direction();
  if (std::optional<VehicleProblem> p = CheckVehicle(v)) {
    const QString key = p->key == "axles"      ? Word(s, "軸荷重", "Axles")
                        : p->key == "spacings" ? Word(s, "軸間隔", "Spacings")
                                               : Word(s, "等分布", "Lane");
    *problem = key + QStringLiteral(": ") + Text(p->Text(s.Lang));
    return std::nullopt;
  }
  return v;
}

// Works in two stages: influence lines for the structure, which are kept between calls, then the
// envelope of the vehicle from those lines. Returns true only when an envelope is shown; each
// failure leaves the bare beam and a message.
bool FrmMovingLoad::ShowEnvelopes() {
  ToolHost* host = Host();
  if (!host) return false;
  // The run is stopped and the old results dropped before anything can fail, so neither Export nor
  // pointing can use an envelope that no longer matches the boxes.
  Stop();
  const Session& s = host->session();
  m_envelope.reset();
  m_export->setEnabled(false);
  m_place.reset();
  m_marks = MovingMarks{};
  QString problem;
  const std::optional<Vehicle> v = VehicleOfBoxes(&problem);
  if (!v) {
    DrawInfluenceBeam(*m_picture, s.model, 0);
    m_message->SetCaption(problem);
    return false;
  }
  // The lines of the structure now set, formed again when it changed.
  if (!m_lines || !m_structure.SameSetup(s.model)) {
    // Emptied before the attempt, so that after a failure the next call tries again even though
    // m_structure already equals the model.
    m_lines.reset();
    m_structure = s.model;
    // A current solution already holds the factors the lines need; without one the model itself is
    // analysed.
    const Solution* current = CurrentSolution(s);
    MovingLoadResult lines;
    if (current) {
      lines = MovingLoadLinesOf(current->Factors());
    } else {
      lines = AnalyseMovingLoad(s.model, *v);
    }
    // Lines taken from a solution are judged on their own, whereas an analysis of the model must
    // have given an envelope as well.
    if (!lines.lines || (!current && !lines.envelope)) {
      DrawInfluenceBeam(*m_picture, s.model, 0);
      m_message->SetCaption(
          Word(s, "この梁には包絡線がありません (支点、機構、剛性を確認してください)",
               "This beam has no envelopes (check its supports, a mechanism, the rigidities)"));
      return false;
    }
    m_lines = lines.lines;
  }
  // The envelope always comes from the kept lines, so a change of axles, spacings, lane or
  // direction alone does not form the lines again.
  const MovingLoadResult r = AnalyseMovingLoad(m_lines, *v);
  if (!r.envelope) {
    DrawInfluenceBeam(*m_picture, s.model, 0);
    m_message->SetCaption(Word(s, "値が大きすぎて包絡線を求められません",
                               "The values are too large for an envelope"));
    return false;
  }
  m_envelope = r.envelope;
  m_export->setEnabled(true);
  m_message->SetCaption(Word(s, "帯をポイントすると、その極値を生む車両位置と同時値を示します。",
                             "Point at a band to see where the vehicle stands for that extreme, "
                             "with the coincident value."));
  Redraw();
  return true;
}

// Draws m_structure, the copy the lines were formed from, rather than the session's model, so beam
// and envelope belong together even after an edit. Without an envelope the picture is left alone.
void FrmMovingLoad::Redraw() {
  ToolHost* host = Host();
  if (!host || !m_envelope) return;
  const Session& s = host->session();
  // The vehicle and its diagram go into a copy; m_marks keeps only the band, position, value and
  // note, and the diagram is worked out afresh for each drawing.
  MovingMarks marks = m_marks;
  if (m_place && m_lines) {
    marks.vehicle = m_place;
    marks.diagram = VehicleDiagram(*m_lines, m_envelope->vehicle, *m_place);
  }
  DrawMovingLoad(*m_picture, m_structure, *m_envelope, s.Lang, s.MomentSign, marks);
}

// Finds the node and the extreme nearest to the pointer, then shows the vehicle where it causes
// that extreme. Pointing is ignored during a run, since Tick sets the same marks and place.
void FrmMovingLoad::PointAt(float x, float y) {
  if (Closing() || !m_envelope || Playing()) return;
  const Session& s = Host()->session();
  const std::optional<MovingBand> band = MovingBandAt(y);
  // An element is 200 twips wide, so a pointer 620 twips right of node 1 is at place 3.1, which
  // rounds to 3 and means node 4.
  const double place = (x - NodeX(1)) / 200.0;
  if (!band || place < -0.5 || place > kElements + 0.5) return;
  // The pointer may be half an element beyond either end, where lround gives -1 or kElements + 1;
  // the clamp brings it back to the end node.
  const int node = std::clamp(static_cast<int>(std::lround(place)), 0, kElements) + 1;
  const MovingNode& n = m_envelope->nodes[static_cast<std::size_t>(node - 1)];
  const MovingPair* pair = &n.moment;
  std::string what = Japanese(s) ? "曲げモーメント" : "moment";
  std::string partner = Japanese(s) ? "せん断力" : "shear";
  if (*band == MovingBand::kShear) {
    // Shear can jump at a node, so the pointer's side of the node chooses the value. Where that
    // side has none, as can happen at a beam end, the other side is used.
    const bool left = (place < node - 1 && n.shear_left) || !n.shear_right;
    pair = left ? &*n.shear_left : &*n.shear_right;
    what = Japanese(s) ? (left ? "左側せん断力" : "右側せん断力")
                       : (left ? "shear just left" : "shear just right");
    partner = Japanese(s) ? "曲げモーメント" : "moment";
  }
  // The side of the band pointed at: the extreme nearer to the pointer.
  const float y_max = MovingBandY(*m_envelope, *band, pair->max.value, s.MomentSign);
  const float y_min = MovingBandY(*m_envelope, *band, pair->min.value, s.MomentSign);
  // Distances are compared on the page and not in values, so the choice holds for either moment
  // sign. A tie goes to the maximum.
  const bool largest = std::fabs(y - y_max) <= std::fabs(y - y_min);
  const MovingExtreme& e = largest ? pair->max : pair->min;
  m_marks = MovingMarks{};
  m_marks.band = *band;
  m_marks.x = node - 1;
  m_marks.value = e.value;
  std::string note = (Japanese(s) ? (largest ? "最大 " : "最小 ") : (largest ? "max " : "min ")) +
                     what + (Japanese(s) ? " (節点 " : " at node ") + std::to_string(node) +
                     (Japanese(s) ? ") " : ": ") + Value(e.value);
  // An extreme without a vehicle place belongs to the empty beam, so there is no position or
  // coincident value to tell.
  if (e.at) {
    note += (Japanese(s) ? "、第1軸 x/L = " : ", axle 1 at x/L = ") + Value(e.at->x) + " " +
            MovingDirectionText(s.Lang, e.at->direction) +
            (Japanese(s) ? "、同時" : ", coincident ") + partner + " " + Value(e.coincident);
  } else {
    note += Japanese(s) ? " (空の梁)" : " (the empty beam)";
  }
  m_marks.note = note;
  // Without a place this clears the one from an earlier pointing, and Redraw then shows no
  // vehicle.
  m_place = e.at;
  m_message->SetCaption(Text(note));
  Redraw();
}

// Queues the directions to run, forward before backward when both are set, and leaves the movement
// to Tick. If no envelope is there it tries to make one first, and does not start when that fails.
void FrmMovingLoad::Play() {
  if (!m_envelope && !ShowEnvelopes()) return;
  const TravelDirection d = m_envelope->vehicle.direction;
  m_to_play.clear();
  if (d != TravelDirection::kBackward) m_to_play.push_back(TravelDirection::kForward);
  if (d != TravelDirection::kForward) m_to_play.push_back(TravelDirection::kBackward);
  // Each of the three directions puts at least one entry in the queue, so front() is valid here.
  m_play_x = CrossingOf(m_envelope->vehicle, m_to_play.front()).first;
  m_timer->start();
  SetCaptions();
}

// Does nothing when no run is on, so callers need not ask first. The last frame stays in the
// picture, because the marks and the place are kept.
void FrmMovingLoad::Stop() {
  if (!m_timer->isActive()) return;
  m_timer->stop();
  m_to_play.clear();
  SetCaptions();
}

// Draws one frame and moves the vehicle on. Past the end of a crossing the next queued direction
// begins, and the run stops when none is left.
void FrmMovingLoad::Tick() {
  if (Closing() || !m_envelope || m_to_play.empty()) {
    Stop();
    return;
  }
  const Session& s = Host()->session();
  const Vehicle& v = m_envelope->vehicle;
  const Crossing c = CrossingOf(v, m_to_play.front());
  if (m_play_x > c.last) {
    m_to_play.erase(m_to_play.begin());
    if (m_to_play.empty()) {
      Stop();
      return;
    }
    m_play_x = CrossingOf(v, m_to_play.front()).first;
  }
  m_place = VehiclePlace{m_play_x, m_to_play.front()};
  // The marker: the node where the vehicle's moment now comes nearest to
  // the envelope (the largest share of its largest or smallest value).
  m_marks = MovingMarks{};
  // Starting from zero means that a node is marked only for a positive share; if no node has one,
  // m_marks keeps its defaults and only the note is set.
  double best = 0;
  for (const MovingNode& n : m_envelope->nodes) {
    const double m = VehicleEffect(*m_lines, v, *m_place, MovingQuantity::kMoment, n.node);
    // The moment is measured against the extreme of its own sign: -30 against a minimum of -40 is
    // a share of 0.75, just as 30 would be against a maximum of 40.
    const double top = m > 0 ? n.moment.max.value : n.moment.min.value;
    // A zero extreme cannot be divided by.
    if (top == 0) continue;
    const double share = m / top;
    if (share > best) {
      best = share;
      m_marks.band = MovingBand::kMoment;
      m_marks.x = n.node - 1;
      m_marks.value = top;
    }
  }
  m_marks.note = (Japanese(s) ? "第1軸 x/L = " : "axle 1 at x/L = ") + Value(m_play_x) + " " +
                 MovingDirectionText(s.Lang, m_to_play.front());
  Redraw();
  // The step is a fraction of the crossing, so long and short crossings take equally long: a
  // length of 36 moves by 0.15 a frame.
  m_play_x += (c.last - c.first) / kFrames;
}

void FrmMovingLoad::SetMessage(const QString& text) { m_message->SetCaption(text); }

std::filesystem::path FrmMovingLoad::VehiclesFile() const {
  return Host()->session().OutputDir / kVehiclesFileName;
}

// The file is read anew at each call. `problem` may be null; it is set when the text of the file
// cannot be understood, and the list is then empty.
std::vector<Vehicle> FrmMovingLoad::KeptVehicles(QString* problem) const {
  const RegularFile f = ReadRegularFile(VehiclesFile(), kLargestProjectFile);
  if (f.status != RegularFile::Status::kRead) return {};
  ProjectProblem why;
  std::optional<std::vector<Vehicle>> v = ReadVehiclesText(f.content, why);
  if (!v) {
    if (problem) *problem = Text(kVehiclesFileName + std::string(": ") + why.Text());
    return {};
  }
  return *v;
}

void FrmMovingLoad::FillSaved() {
  QString problem;
  const std::vector<Vehicle> kept = KeptVehicles(&problem);
  m_saved->clear();
  for (const Vehicle& v : kept) m_saved->addItem(Text(v.name));
  // Qt selects the first item added to an empty box, which would look as if that vehicle were
  // loaded.
  m_saved->setCurrentIndex(-1);
  if (!problem.isEmpty()) m_message->SetCaption(problem);
}

void FrmMovingLoad::PickSaved(int index) {
  const std::vector<Vehicle> kept = KeptVehicles(nullptr);
  // The file may have changed since the list was filled, so the index is checked against what it
  // holds now.
  if (index < 0 || static_cast<std::size_t>(index) >= kept.size()) return;
  const Vehicle& v = kept[static_cast<std::size_t>(index)];
  m_axles->SetText(List(v.axles));
  m_spacings->SetText(List(v.spacings));
  m_lane->SetText(Text(RoundTripText(v.lane + 0.0)));
  // The option indexes follow the same order as in Direction and SetCaptions: forward, backward,
  // both.
  m_direction[v.direction == TravelDirection::kForward    ? 0
              : v.direction == TravelDirection::kBackward ? 1
                                                          : 2]
      ->SetValue(true);
  ShowEnvelopes();
}

// Keeps the vehicle in the boxes under `name`. A kept vehicle of exactly the same name is replaced
// in its place in the list, and a new name goes to the end.
bool FrmMovingLoad::SaveVehicle(const QString& name) {
  const Session& s = Host()->session();
  QString problem;
  std::optional<Vehicle> v = VehicleOfBoxes(&problem);
  if (!v) {
    m_message->SetCaption(problem);
    return false;
  }
  v->name = name.trimmed().toStdString();
  // A name made only of blanks is empty once trimmed.
  if (v->name.empty()) v->name = "vehicle";
  std::vector<Vehicle> kept = KeptVehicles(&problem);
  if (!problem.isEmpty()) {
    // A kept file that cannot be read is not overwritten.
    m_message->SetCaption(problem);
    return false;
  }
  auto same =
      std::find_if(kept.begin(), kept.end(), [&](const Vehicle& k) { return k.name == v->name; });
  if (same != kept.end()) {
    *same = *v;
  } else {
    kept.push_back(*v);
  }
  // If the file cannot be replaced, the reason is shown and the list in the window stays as it
  // was.
  try {
    ReplaceFile(VehiclesFile(), VehiclesText(kept));
  } catch (const RunTimeFailure& f) {
    m_message->SetCaption(Text(f.what()));
    return false;
  }
  // Refilling clears the selection and may put a problem in the message, so the name and the
  // confirmation are set after it.
  FillSaved();
  m_saved->setCurrentText(Text(v->name));
  m_message->SetCaption(Word(s, "保存しました: ", "Kept: ") + Text(v->name) + QStringLiteral(" (") +
                        Text(VehiclesFile().string()) + QStringLiteral(")"));
  return true;
}

void FrmMovingLoad::Unload() {
  // The timer is stopped first, so that no further frame is drawn for a window on its way out.
  Stop();
  Host()->EnableMainWindow();
}

}  // namespace girdo
