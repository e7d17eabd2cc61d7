// frmGirdo: layout, start-up, shutdown and the events of the main window.
#include "shell/gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iostream>

#include "editing/edit_rules.h"
#include "model/output_files.h"
#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/qt/pictures.h"
#include "platform/qt/twips.h"
#include "present/gui/results_window.h"
#include "present/result_marks.h"
#include "present/summary_text.h"
#include "present/support_sketch.h"
#include "shell/gui/logo_window.h"
#include "shell/settings.h"
#include "shell/units_settings.h"

namespace girdo {

using qt::Px;
using qt::PxRect;

namespace {

constexpr Colour kFormBack = kDarkCyan;

constexpr float kMainWidth = 10155;  // the designed 11100 less the parked pictures
constexpr float kMainHeight = 5625;
constexpr float kImageParked = 10200;  // beyond the window's width
constexpr float kImageWidth = 1950;
constexpr float kImageHeight = 1350;

}  // namespace

const char* ToolWindowName(ToolWindow w) {
  switch (w) {
    case ToolWindow::kConcent:
      return "frmConcent";
    case ToolWindow::kDistrib:
      return "frmDistrib";
    case ToolWindow::kBoundary:
      return "frmBoundary";
    case ToolWindow::kElement:
      return "frmElement";
    case ToolWindow::kStress:
      return "frmStress";
    case ToolWindow::kInput:
      return "frmInput";
    case ToolWindow::kInfluence:
      return "frmInfluence";
    case ToolWindow::kUnits:
      return "frmUnits";
  }
  return "";
}

FrmGirdo::FrmGirdo(std::filesystem::path app_dir, QWidget* parent) : QWidget(parent) {
  m_uniform = [this] { return m_random(); };
  // The program ends with this window, which main() owns.
  qt::MakeClassicWindow(this, "frmGirdo", kFormBack, qt::OnClose::kKeep);
  m_session.OutputDir = std::move(app_dir);
  // The zoom first: the classic area is laid out at it from the start.
  m_desktop = ReadDesktopSettings(DataFolder() / kDesktopSettingsName);
  qt::SetZoom(m_desktop.zoom_percent / 100.0);
  m_session.units = ReadUnitsSettings(DataFolder() / kUnitsSettingsName);

  // The menu bar above the classic area; the window takes the size of both.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  m_menu_bar = new QMenuBar(this);
  m_menu_bar->setObjectName(QStringLiteral("mnuGirdo"));
  {
    // The menus keep the desktop's colours, not the classic area's.
    QPalette p = QApplication::palette(m_menu_bar);
    for (auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button,
                      QPalette::ButtonText, QPalette::Base, QPalette::Text}) {
      for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, role, p.color(group, role));
      }
    }
    m_menu_bar->setPalette(p);
    m_menu_bar->setAutoFillBackground(true);
  }
  layout->setMenuBar(m_menu_bar);
  m_area = new QWidget(this);
  m_area->setObjectName(QStringLiteral("frmGirdoArea"));
  qt::SetBackColour(m_area, kFormBack);
  qt::SetClassicFont(m_area, qt::kSansFont, 9.75);
  layout->addWidget(m_area);
  // Moves and double-clicks on the bare window (not over a control).
  connect(qt::ControlEvents::Of(m_area), &qt::ControlEvents::MouseMove, this,
          [this](int, float x, float y) { BareMouseMove(x, y); });
  connect(qt::ControlEvents::Of(m_area), &qt::ControlEvents::DblClick, this,
          [this] { Hint(kMsgContact); });

  BuildControls();
  BuildMenus();
  StartUp();
}

FrmGirdo::~FrmGirdo() {
  delete m_results_window;
  delete m_logo;
}

void FrmGirdo::BuildControls() {
  // fraGirdo and the title.
  m_fra = new qt::ClassicFrame(m_area, QStringLiteral("fraGirdo"));
  m_fra->setGeometry(PxRect(200, 0, 2055, 1250));
  m_fra->setFrameStyle(QFrame::Box | QFrame::Sunken);
  qt::SetBackColour(m_fra, kFormBack);
  const struct {
    float l, t, w, h;
    const char* text;
    double points;
  } titles[3] = {{150, 350, 680, 375, "Girdo", 13.5},
                 {900, 430, 1000, 275, "Beam FEM", 9.75},
                 {180, 780, 1780, 275, "Continuous beams", 9.75}};
  for (int i = 0; i < 3; ++i) {
    auto* l = new qt::ClassicLabel(m_fra, qt::IndexedName("lblTitle", i));
    l->setGeometry(PxRect(titles[i].l, titles[i].t, titles[i].w, titles[i].h));
    l->SetCaption(QString::fromLatin1(titles[i].text));
    qt::SetClassicFont(l, qt::kSansFont, titles[i].points);
    qt::SetForeColour(l, kBlue);
    qt::SetBackColour(l, kFormBack);
    connect(l->Events(), &qt::ControlEvents::DblClick, this, &FrmGirdo::ShowLogo);
    m_title[static_cast<std::size_t>(i)] = l;
  }
  connect(m_fra->Events(), &qt::ControlEvents::DblClick, this, &FrmGirdo::ShowLogo);
  connect(m_fra->Events(), &qt::ControlEvents::MouseMove, this, [this] { Hint(kMsgVersion); });

  // The model sketch with the beam line and the node markers.
  m_element =
      new qt::PictureBox(m_area, QStringLiteral("pctElement"), 3000, 150, 6880, 1095, kSketchBack);
  m_beam = m_element->AddLine(QStringLiteral("lnBeam"), {240, 500}, {6640, 500}, kBlue, 2);
  for (int i = 0; i <= 32; ++i) {
    m_nodes[static_cast<std::size_t>(i)] =
        m_element->AddCircle(qt::IndexedName("crcNode", i), NodeX(i + 1) - 40, 460, 80, kCyan);
  }
  connect(m_element->Events(), &qt::ControlEvents::MouseDown, this, &FrmGirdo::ElementMouseDown);
  connect(m_element->Events(), &qt::ControlEvents::MouseMove, this,
          [this](int, float, float y) { ElementMouseMove(y); });

  // The three result areas and the stress markers.
  const float tops[3] = {1440, 2400, 3720};
  const float heights[3] = {855, 1215, 1215};
  const Colour backs[3] = {kLightGreen, kLightOrange, kLightOrange};
  for (int i = 0; i < 3; ++i) {
    auto* p = new qt::PictureBox(m_area, qt::IndexedName("pctResults", i), 900, tops[i], 6880,
                                 heights[i], backs[i]);
    m_results[static_cast<std::size_t>(i)] = p;
    connect(p->Events(), &qt::ControlEvents::DblClick, this, [this] { RunAnalysisNow(); });
    connect(p->Events(), &qt::ControlEvents::MouseDown, this,
            [this, i](int button, float x, float) { ResultsMouseDown(i, button, x); });
    connect(p->Events(), &qt::ControlEvents::MouseMove, this,
            [this, i](int, float x, float) { ResultsMouseMove(i, x); });
  }
  m_stress[1] = m_results[1]->AddLine(QStringLiteral("linStress(1)"), {0, 1220}, {0, 0}, kBlue, 1);
  m_stress[0] = m_results[2]->AddLine(QStringLiteral("linStress(0)"), {0, 1220}, {0, 0}, kBlue, 1);

  // The message line: always disabled, but readable.
  m_messages = new qt::ClassicText(m_area, QStringLiteral("txtMessages"));
  m_messages->setGeometry(PxRect(900, 5160, 6525, 360));
  m_messages->setEnabled(false);
  {
    QPalette p = m_messages->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Base, qt::ToQColor(kLightRed));
      p.setColor(group, QPalette::Text, Qt::black);
    }
    m_messages->setPalette(p);
  }

  // The labels on the left.
  // lblCont(0) starts right of the title frame, so that it does not paint over
  // the frame's border; its right edge is where it was designed.
  const float cont[5][3] = {
      {2280, 600, 615}, {105, 1750, 730}, {120, 2900, 730}, {105, 4230, 730}, {105, 5250, 730}};
  for (int i = 0; i < 5; ++i) {
    auto* l = new qt::ClassicLabel(m_area, qt::IndexedName("lblCont", i));
    l->setGeometry(PxRect(cont[i][0], cont[i][1], cont[i][2], 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qt::SetBackColour(l, kFormBack);
    connect(l->Events(), &qt::ControlEvents::DblClick, this, [this, i] { ContDblClick(i); });
    connect(l->Events(), &qt::ControlEvents::MouseDown, this,
            [this](int button, float, float) { ContMouseDown(button); });
    connect(l->Events(), &qt::ControlEvents::MouseMove, this, [this, i] { Hint(i == 0 ? 5 : 51); });
    m_cont[static_cast<std::size_t>(i)] = l;
  }
  const float moment_tops[2] = {3750, 4560};
  for (int i = 0; i < 2; ++i) {
    auto* l = new qt::ClassicLabel(m_area, qt::IndexedName("lblMomentpm", i));
    l->setGeometry(PxRect(480, moment_tops[i], 255, 330));
    l->SetBoxed(true);
    l->setAlignment(Qt::AlignCenter);
    qt::SetClassicFont(l, qt::kSansFont, 12);
    connect(l->Events(), &qt::ControlEvents::Click, this, &FrmGirdo::MomentClick);
    connect(l->Events(), &qt::ControlEvents::MouseMove, this, [this] { Hint(7); });
    m_momentpm[static_cast<std::size_t>(i)] = l;
  }
  m_language = new qt::ClassicLabel(m_area, QStringLiteral("lblLanguage"));
  m_language->setGeometry(PxRect(7500, 5200, 255, 255));
  m_language->SetBoxed(true);
  m_language->setAlignment(Qt::AlignCenter);
  // Small enough that the letter (a "J" reaches below the line) keeps clear of its box.
  qt::SetClassicFont(m_language, qt::kSansFont, 8.25);
  connect(m_language->Events(), &qt::ControlEvents::Click, this, &FrmGirdo::LanguageClick);
  connect(m_language->Events(), &qt::ControlEvents::MouseMove, this, [this] { Hint(6); });

  // The decorative pictures, parked out of sight.
  for (int i = 0; i < kImageCount; ++i) {
    auto* img = new qt::ClassicImage(m_area, qt::IndexedName("imgGirdo", i));
    img->setGeometry(PxRect(kImageParked, 1440, kImageWidth, kImageHeight));
    // The picture itself is painted when it first comes into view.
    img->setToolTip(qt::PictureCaption(i));
    connect(img->Events(), &qt::ControlEvents::DblClick, this, &FrmGirdo::ShuffleImages);
    m_images[static_cast<std::size_t>(i)] = img;
  }
}

void FrmGirdo::StartUp() {
  // Beam line and node markers are in place (BuildControls); the model.
  m_session.model.ResetModel();
  m_session.SetupDir = DataFolder();

  std::string problem;
  const std::filesystem::path ini = DataFolder() / "Girdo.ini";
  Settings settings = ReadSettings(ini, &problem);
  if (!problem.empty() && std::filesystem::exists(ini)) {
    std::cerr << "girdo: " << problem << "; starting with the designed settings\n";
  }
  // Without settings of its own the program speaks the user's language.
  if (!problem.empty()) settings.lang = QLocale().language() == QLocale::Japanese ? 0 : 1;
  m_area->setFixedSize(Px(kMainWidth), Px(kMainHeight));
  layout()->activate();
  PlaceFromSettings(settings.top, settings.left);

  UseLanguage(settings.lang);
  m_session.MomentSign = settings.moment_sign;
  SetMomentCaptions();

  m_session.model.StiffMax = 1.0;
  m_stress[0]->SetVisible(false);
  m_stress[1]->SetVisible(false);
  m_session.solution.reset();
  m_session.ResultsOpen = false;
  m_random.SeedFromClock();
  ShuffleImages();

  // The model the program starts with: nothing to undo, nothing unsaved.
  m_committed = TakeSetup(m_session.model);
  m_document = {{}, m_committed};
  UpdateTitle();
}

void FrmGirdo::PlaceFromSettings(float top, float left) {
  QPoint at(qt::ScreenPx(left), qt::ScreenPx(top));
  // A place saved on a screen that is gone would leave the window out of
  // reach: unless a good part of its title strip lies on some screen, it is
  // moved onto the primary screen.
  const QRect strip(at, QSize(width(), 30));
  bool reachable = false;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect common = strip.intersected(s->availableGeometry());
    if (common.width() >= std::min(100, width()) && common.height() >= 10) reachable = true;
  }
  if (!reachable) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      const QRect g = s->availableGeometry();
      at.setX(std::max(g.left(), std::min(at.x(), g.right() + 1 - width())));
      at.setY(std::max(g.top(), std::min(at.y(), g.bottom() + 1 - height())));
    }
  }
  move(at);
  // Twips finer than a pixel are kept while the window stays where it was put,
  // so that an unmoved window saves the place it was given.
  m_placed_px = at;
  const bool as_given = at == QPoint(qt::ScreenPx(left), qt::ScreenPx(top));
  m_placed_top = as_given ? top : qt::ScreenTw(at.y());
  m_placed_left = as_given ? left : qt::ScreenTw(at.x());
}

void FrmGirdo::SetMomentCaptions() {
  const bool negative = m_session.MomentSign < 0;
  m_momentpm[0]->SetCaption(negative ? QStringLiteral("+") : QStringLiteral("-"));
  m_momentpm[1]->SetCaption(negative ? QStringLiteral("-") : QStringLiteral("+"));
}

void FrmGirdo::SetLanguageFonts(const QString& family, double points) {
  for (qt::ClassicLabel* l : m_cont) qt::SetClassicFont(l, family, points);
  qt::SetClassicFont(m_messages, family, points);
}

void FrmGirdo::UseLanguage(std::int16_t lang) {
  m_session.UseLanguage(lang);
  const bool english = m_session.Lang != 0;
  const char* const captions[2][5] = {{"設定", "変位　", "Ｓ図　", "Ｍ図　", "メモ　"},
                                      {"Setup", "Dsplmnt", "Shear", "Moment", "Mssgs"}};
  if (english) {
    SetLanguageFonts(qt::kSansFont, 9.75);
  } else {
    SetLanguageFonts(qt::kGothicFont, 9);
  }
  for (int i = 0; i < 5; ++i) {
    m_cont[static_cast<std::size_t>(i)]->SetCaption(QString::fromUtf8(captions[english][i]));
  }
  ShowMessage(qt::ToQString(m_session.Msg(kMsgVersion)));
  UpdateTitle();
  if (m_results_window) {
    m_results_window->UseLanguage();
    ShowSummary();
  }
  // The letter of the language a click switches to.
  m_language->SetCaption(english ? QStringLiteral("J") : QStringLiteral("E"));
  SetMenuTexts();
}

void FrmGirdo::LanguageClick() { UseLanguage(m_session.Lang != 0 ? 0 : 1); }

void FrmGirdo::ShuffleImages() {
  for (qt::ClassicLabel* img : m_images) img->move(Px(kImageParked), img->y());
  m_choice = girdo::ShuffleImages(m_uniform);
  const float tops[3] = {1440, 2800, 4170};
  for (int slot = 0; slot < 3; ++slot) {
    const int picture = m_choice.slot[static_cast<std::size_t>(slot)];
    qt::ClassicLabel* img = m_images[static_cast<std::size_t>(picture)];
    if (img->pixmap().isNull()) img->setPixmap(qt::DrawPicture(picture, img->size()));
    img->move(Px(7950), Px(tops[slot]));
  }
}

void FrmGirdo::DisableMainWindow() { setEnabled(false); }
void FrmGirdo::EnableMainWindow() { setEnabled(true); }

void FrmGirdo::MoveStressMarkers(float x) {
  for (qt::LineItem* line : m_stress) line->SetX(x);
}

void FrmGirdo::HideStressMarkers() {
  for (qt::LineItem* line : m_stress) line->SetVisible(false);
}

void FrmGirdo::Beep() {
  ++m_beeps;
  qt::Beep();
}

void FrmGirdo::SetMessage(const std::string& text) { ShowMessage(qt::ToQString(text)); }

void FrmGirdo::ShowMessage(const QString& text) {
  m_messages->SetText(text);
  // A long message shows its beginning, and the whole of it as the hint.
  m_messages->setCursorPosition(0);
  m_messages->setToolTip(text.trimmed().isEmpty() ? QString() : text);
}

QString FrmGirdo::MessageText() const { return m_messages->Text(); }

Canvas& FrmGirdo::ResultArea(int index) { return *m_results[static_cast<std::size_t>(index)]; }

void FrmGirdo::SetResultsText(const std::string& text) {
  if (!m_results_window) return;
  m_results_window->SetText(text);
  if (text.empty()) {
    m_results_for.reset();
  } else {
    m_results_for = m_session.solution;
  }
}

void FrmGirdo::StageFailed(const std::string& stage, const std::string& detail) {
  // The message line names the cause; this is the technical account.
  std::cerr << "girdo: " << stage << ": " << detail << "\n";
}

void FrmGirdo::RunFailed() {
  // The stress window shows results of the run before; it goes.
  if (m_tool && m_tool->objectName() == QLatin1String("frmStress")) m_tool->close();
}

void FrmGirdo::Hint(int msg) {
  ShowMessage(msg < 0 ? QString() : qt::ToQString(m_session.Msg(msg)));
}

RunReport FrmGirdo::RunAnalysisNow() {
  RunReport report = RunAnalysis(m_session, *this);
  // Which model each area now shows: all three after a run that drew its
  // diagrams, the supports and the motion in the deflection area after a
  // mechanism, nothing after a failed run; a beam without support changes
  // nothing.
  if (report.failed_run) {
    m_drawn_for = {};
    if (report.outcome == RunOutcome::kMechanism) m_drawn_for[0] = m_session.model;
  } else if (report.outcome == RunOutcome::kSolved) {
    m_drawn_for = {m_session.model, m_session.model, m_session.model};
  }
  // A beam without support changes nothing on screen.
  if (report.outcome != RunOutcome::kNoSupport) {
    m_diagram_shown = {};
    m_summary.reset();
    if (report.outcome == RunOutcome::kSolved && !report.failed_run && m_session.solution) {
      ShowReadings();
    }
    ShowSummary();
  }
  // The model is kept in the automatic Girdo.gdo now, unless that failed.
  if (report.outcome == RunOutcome::kSolved &&
      std::none_of(report.failures.files.begin(), report.failures.files.end(),
                   [](const FileFailure& f) {
                     return f.file == OutputFileName(OutputFile::kSetupCopy);
                   })) {
    m_auto_saved = TakeSetup(m_session.model);
  }
  RefreshOutOfDate();
  UpdateTitle();
  emit AnalysisDone();
  return report;
}

bool FrmGirdo::AreaOutOfDate(int i) const {
  const auto& drawn = m_drawn_for[static_cast<std::size_t>(i)];
  return drawn && !drawn->SameSetup(m_session.model);
}

bool FrmGirdo::RefreshOutOfDate() {
  bool turned = false;
  for (int i = 0; i < 3; ++i) {
    const bool old = AreaOutOfDate(i);
    qt::PictureBox* box = m_results[static_cast<std::size_t>(i)];
    turned = turned || (old && !box->IsFaded());
    box->SetFaded(old);
  }
  if (m_results_window) {
    const bool old = m_results_for && !m_results_for->BelongsTo(m_session.model);
    turned = turned || (old && !m_results_window->OutOfDate());
    m_results_window->SetOutOfDate(old);
  }
  UpdateExportActions();
  return turned;
}

void FrmGirdo::ModelChanged() {
  CommitModel();
  if (RefreshOutOfDate()) Hint(kMsgDiagramsOutOfDate);
  UpdateTitle();
}

float FrmGirdo::TopTw() const {
  return pos() == m_placed_px ? m_placed_top : qt::ScreenTw(pos().y());
}
float FrmGirdo::LeftTw() const {
  return pos() == m_placed_px ? m_placed_left : qt::ScreenTw(pos().x());
}
float FrmGirdo::WidthTw() const { return qt::ScreenTw(frameGeometry().width()); }
float FrmGirdo::HeightTw() const { return qt::ScreenTw(frameGeometry().height()); }

bool FrmGirdo::SaveSettings(std::string* why) {
  Settings s;
  s.top = TopTw();
  s.left = LeftTw();
  s.lang = m_session.Lang;
  s.moment_sign = m_session.MomentSign;
  try {
    WriteSettings(DataFolder() / "Girdo.ini", s);
    return true;
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return false;
  }
}

void FrmGirdo::closeEvent(QCloseEvent* e) {
  if (!m_shut_down && !m_discard_changes && Modified()) {
    // Nothing is lost without the user's word: the question decides.
    e->ignore();
    if (m_tool) m_tool->close();  // its closing steps enable this window
    AskBeforeClosing();
    return;
  }
  if (!m_shut_down) {
    m_shut_down = true;
    std::string why;
    if (!SaveSettings(&why)) std::cerr << "girdo: settings not saved: " << why << "\n";
    SaveDesktopSettings();
    // The other windows end with the program, without their own closing steps.
    delete m_results_window;
    delete m_logo;
    emit ShutDown();
  }
  e->accept();
}

void FrmGirdo::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Activated (a click on its title, say) while a tool window holds the
  // input: the tool window takes the activation, where the keys are taken.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && m_tool &&
      m_tool->isVisible()) {
    m_tool->activateWindow();
  }
}

void FrmGirdo::BareMouseMove(float x, float y) {
  // Over the (disabled) message line the pointer is there to read it.
  if (m_messages->geometry().contains(qt::PxPoint(x, y))) return;
  Hint(-1);
}

void FrmGirdo::ElementMouseMove(float y) { Hint(y > 560 ? 4 : 2); }

void FrmGirdo::ElementMouseDown(int button, float x, float y) {
  // The node and run under the click, and the window it opens, are the edit
  // layer's rules; the window reads Bnode or Brange as selected here.
  const SketchPick p = ClassicSketchClick(button, x, y, m_session.solution != nullptr);
  SelectPick(m_session.model, p);
  switch (p.tool) {
    case EditTool::kForces:
      OpenToolWindow(ToolWindow::kConcent, 2500, 600);
      break;
    case EditTool::kDistributedLoad:
      OpenToolWindow(ToolWindow::kDistrib, 2500, 3600);
      break;
    case EditTool::kSupport:
      OpenToolWindow(ToolWindow::kBoundary, 2000, 400);
      break;
    case EditTool::kRigidity:
      OpenToolWindow(ToolWindow::kElement, 2000, 3400);
      break;
    case EditTool::kStress:
      m_stress[0]->SetVisible(true);
      m_stress[1]->SetVisible(true);
      OpenToolWindow(ToolWindow::kStress, 2200, 8200);
      break;
    case EditTool::kNone:
      break;
  }
}

void FrmGirdo::RegisterToolWindow(ToolWindow w, ToolOpener opener) {
  m_openers[w] = std::move(opener);
}

QPoint FrmGirdo::AreaOnScreen() const { return pos() + m_area->pos(); }

QPoint FrmGirdo::FromArea(float top, float left) const {
  return AreaOnScreen() + QPoint(Px(left), Px(top));
}

void FrmGirdo::OpenToolWindow(ToolWindow w, float top, float left) {
  const QPoint at = FromArea(top, left);
  // The request in twips as asked, without the rounding of the pixels.
  const auto zoom = static_cast<float>(qt::Zoom());
  m_requests.push_back({w, TopTw() + qt::ScreenTw(m_area->y()) + zoom * top,
                        LeftTw() + qt::ScreenTw(m_area->x()) + zoom * left});
  // Hook: each tool window registers its opener when it arrives. The opener
  // creates (loads) the window, which reads Bnode or Brange as set above.
  const auto it = m_openers.find(w);
  if (it == m_openers.end()) return;
  QWidget* tool = it->second(*this);
  if (!tool) return;
  m_tool = tool;
  TieToMain(tool);
  PlaceFrame(tool, OnScreen(tool, at));
  DisableMainWindow();
  tool->show();
}

void FrmGirdo::TieToMain(QWidget* w) {
  // A dialog-type window, which the window system keeps above the window it
  // is transient for (a plain window's transient parent is not passed on).
  w->setWindowFlags((w->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  w->winId();  // the native window, to be given its transient parent
  if (QWindow* h = w->windowHandle()) h->setTransientParent(windowHandle());
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), w);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, w, &QWidget::close);
}

void FrmGirdo::PlaceFrame(QWidget* w, QPoint frame) const {
  // A window not shown yet has no frame: its place is given for the client
  // area, which the window manager will frame as it frames this one.
  const QPoint margin = isVisible() ? geometry().topLeft() - frameGeometry().topLeft() : QPoint();
  w->setGeometry(QRect(frame + margin, w->size()));
}

QPoint FrmGirdo::OnScreen(QWidget* w, QPoint wanted) const {
  const QScreen* s = screen();
  if (!s) return wanted;
  const QRect area = s->availableGeometry();
  // The window manager's frame around the window, as it frames this one.
  const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
  const QSize outer = w->size() + frame;
  QPoint at = wanted;
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
  return at;
}

void FrmGirdo::ContDblClick(int i) {
  if (i == 0) {
    // The setup file chooser (frmInput) opens here once it exists.
    OpenToolWindow(ToolWindow::kInput, 3000, 1000);
    return;
  }
  ToggleResultsWindow();
}

void FrmGirdo::ToggleResultsWindow() {
  if (m_session.ResultsOpen && m_results_window) {
    m_results_window->close();
    return;
  }
  auto* w = new FrmResults(m_session);
  m_results_window = w;
  m_results_for.reset();
  w->setFixedWidth(frameGeometry().width());
  TieToMain(w);
  // Below the main window, or above it when the screen has no room below, so
  // that the message line stays in view; at the designed left.
  const QRect main = frameGeometry();
  const QSize frame = frameGeometry().size() - size();
  const int outer_height = w->height() + frame.height();
  const QRect area = screen() ? screen()->availableGeometry() : main;
  int top = main.bottom() + 1;
  if (top + outer_height > area.bottom() + 1) {
    // Above, or on a screen too low for both at the screen's top, which still
    // leaves the message line at the main window's foot in view.
    top = std::max(area.top(), main.top() - outer_height);
  }
  PlaceFrame(w, OnScreen(w, QPoint(qt::ScreenPx(LeftTw() + 0.1f * WidthTw()), top)));
  w->show();
}

void FrmGirdo::ContMouseDown(int button) {
  if (button != 2) return;
  m_session.model.ResetModel();
  m_element->Clear();
  for (qt::PictureBox* p : m_results) p->Clear();
  m_session.solution.reset();
  m_drawn_for = {};
  m_diagram_shown = {};
  ModelChanged();
}

void FrmGirdo::MomentClick() {
  m_session.MomentSign = static_cast<std::int16_t>(-m_session.MomentSign);
  SetMomentCaptions();
  RunAnalysisNow();
}

void FrmGirdo::ResultsMouseDown(int i, int button, float x) {
  if (button != 2) return;
  if (i == 0) {
    ShowSupportSketch();
    return;
  }
  // The shear or the moment diagram: the influence line of that quantity at
  // the node under the pointer (the strip 200 n <= x < 200 n + 200 is node
  // n's), once an analysis has succeeded.
  if (!m_session.solution) return;
  const int node = NodeAtX(x);
  InfluenceQuantity q = InfluenceQuantity::kMoment;
  if (i == 1) q = node < kNodes ? InfluenceQuantity::kShearRight : InfluenceQuantity::kShearLeft;
  OpenInfluenceWindow(node, q);
}

void FrmGirdo::OpenInfluenceWindow(int node, InfluenceQuantity quantity) {
  m_session.model.Bnode = static_cast<std::int16_t>(std::clamp(node, 1, kNodes));
  m_influence_quantity = quantity;
  m_stress[0]->SetVisible(true);
  m_stress[1]->SetVisible(true);
  OpenToolWindow(ToolWindow::kInfluence, 1000, 8200);
}

void FrmGirdo::ShowReadings() {
  if (!m_session.solution) return;
  m_summary = SummariseResults(*m_session.solution);
  if (!m_summary) return;
  const std::array<Marks, kResultAreas> marks =
      ResultMarks(*m_session.solution, m_session.MomentSign, *m_summary);
  for (int i = 0; i < kResultAreas; ++i) {
    m_results[static_cast<std::size_t>(i)]->AddMarks(marks[static_cast<std::size_t>(i)]);
  }
  m_diagram_shown = {true, true, true};
}

void FrmGirdo::ShowSummary() {
  if (!m_results_window) return;
  m_results_window->SetSummary(m_summary ? SummaryTable(*m_summary, m_session.Lang, m_session.units)
                                         : std::string());
}

void FrmGirdo::UnitsChanged() {
  // The read-out takes the units as the pointer moves; the Summary is written
  // again at once. The units are kept for the next start in a file of their
  // own beside the other settings.
  ShowSummary();
  try {
    WriteUnitsSettings(DataFolder() / kUnitsSettingsName, m_session.units);
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: units not kept: " << e.what() << "\n";
  }
}

void FrmGirdo::ResultsMouseMove(int i, float x) {
  const auto area = static_cast<std::size_t>(i);
  if (AreaOutOfDate(i)) {
    Hint(kMsgDiagramsOutOfDate);
    return;
  }
  if (m_diagram_shown[area] && m_session.solution) {
    // Within half a pixel of a node the pointer is at the node.
    const double place = PlaceAtScreenX(x, qt::Tw(0.5));
    if (const std::optional<DiagramValues> v = DiagramValuesAt(*m_session.solution, place)) {
      ShowMessage(qt::ToQString(ReadOutText(*v, i, m_session.Lang, m_session.units)));
      return;
    }
  }
  Hint(i == 0 ? 9 : 8);
}

void FrmGirdo::ShowUnitsWindow() {
  OpenToolWindow(ToolWindow::kUnits, 1500, 2500);
}

void FrmGirdo::ShowSupportSketch() {
  // Scratch file temp.txt, clear, axis, sketch, scratch file deleted: all in
  // the core procedure. A sketch that fails part way leaves what it drew.
  girdo::ShowSupportSketch(m_session.model, m_session.Lang, DataFolder(), *m_results[0]);
  m_drawn_for[0] = m_session.model;
  m_diagram_shown[0] = false;
  RefreshOutOfDate();
}

FrmResults* FrmGirdo::ResultsWindow() const { return m_results_window.data(); }
FrmLogo* FrmGirdo::LogoWindow() const { return m_logo.data(); }

SketchSurface FrmGirdo::Sketch() {
  return SketchSurface{*m_element, [this](int node, Colour colour) {
                         if (node < 1 || node > kNodes) return;
                         m_nodes[static_cast<std::size_t>(node - 1)]->SetColours(colour, colour);
                       }};
}

void FrmGirdo::ShowLogo() {
  if (m_logo) {
    m_logo->raise();
    return;
  }
  auto* logo = new FrmLogo(m_session);
  m_logo = logo;
  const float w = qt::ScreenTw(logo->width()), h = qt::ScreenTw(logo->height());
  logo->move(qt::ScreenPx(LeftTw() + (WidthTw() - w) / 2),
             qt::ScreenPx(TopTw() + (HeightTw() - h) / 2));
  logo->show();
}

}  // namespace girdo
