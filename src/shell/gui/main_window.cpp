// frmGirdo: layout, start-up, shutdown, the events of the main window and the
// wiring of the program's other windows.
#include "shell/gui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>
#include <limits>

#include "editing/edit_rules.h"
#include "model/results_file.h"
#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/qt/pictures.h"
#include "platform/qt/twips.h"
#include "platform/qt/zoom.h"
#include "present/envelope_csv.h"
#include "present/envelope_diagrams.h"
#include "platform/quoted_name.h"
#include "present/gui/results_window.h"
#include "present/result_diagrams.h"
#include "present/result_marks.h"
#include "present/results_csv.h"
#include "present/summary_text.h"
#include "present/support_sketch.h"
#include "run/envelope_page.h"
#include "run/results_page.h"
#include "run/run_messages.h"
#include "shell/gui/case_commands.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/export_commands.h"
#include "shell/gui/help_windows.h"
#include "shell/gui/logo_window.h"
#include "shell/gui/main_menus.h"
#include "shell/gui/program_icon.h"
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

// Where each tool window opens: its frame's top and left in twips from the
// classic area's top left, zoomed.
struct ToolPlace {
  float top;
  float left;
};
ToolPlace PlaceOf(ToolWindow w) {
  switch (w) {
    case ToolWindow::kConcent:
      return {2500, 600};
    case ToolWindow::kDistrib:
      return {2500, 3600};
    case ToolWindow::kBoundary:
      return {2000, 400};
    case ToolWindow::kElement:
      return {2000, 3400};
    case ToolWindow::kStress:
      return {2200, 8200};
    case ToolWindow::kInput:
      return {3000, 1000};
    case ToolWindow::kInfluence:
      return {1000, 8200};
    case ToolWindow::kMovingLoad:
      return {1000, 1000};
    case ToolWindow::kUnits:
    case ToolWindow::kCombinations:
      break;
  }
  return {1500, 2500};
}

void ShowMomentCaptions(const std::array<qt::ClassicLabel*, 2>& labels, std::int16_t sign) {
  const bool negative = sign < 0;
  labels[0]->SetCaption(negative ? QStringLiteral("+") : QStringLiteral("-"));
  labels[1]->SetCaption(negative ? QStringLiteral("-") : QStringLiteral("+"));
}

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
    case ToolWindow::kMovingLoad:
      return "frmMovingLoad";
    case ToolWindow::kCombinations:
      return "frmCombinations";
  }
  return "";
}

FrmGirdo::FrmGirdo(std::filesystem::path app_dir, QWidget* parent) : QWidget(parent) {
  m_uniform = [this] { return m_random(); };
  // The program ends with this window, which main() owns.
  qt::MakeClassicWindow(this, "frmGirdo", kFormBack, qt::OnClose::kKeep);
  setWindowIcon(ProgramIcon());
  m_session.OutputDir = std::move(app_dir);
  m_cases = ClassicProjectState(m_session.model);
  // The document first: its desktop settings hold the zoom, at which the
  // classic area is laid out from the start.
  m_files = std::make_unique<DocumentCommands>(*this);
  qt::SetZoom(ZoomPercent() / 100.0);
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
  m_failure = new QLabel(this);
  m_failure->setObjectName(QStringLiteral("lblFailure"));
  m_failure->setWordWrap(true);
  m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_failure->setAutoFillBackground(true);
  m_failure->setMargin(Px(60));
  {
    QPalette p = m_failure->palette();
    p.setColor(QPalette::Window, qt::ToQColor(kLightRed));
    p.setColor(QPalette::WindowText, Qt::black);
    m_failure->setPalette(p);
  }
  m_failure->hide();
  layout->addWidget(m_failure);
  // Moves and double-clicks on the bare window (not over a control).
  connect(qt::ControlEvents::Of(m_area), &qt::ControlEvents::MouseMove, this,
          [this](int, float x, float y) {
            // Over the (disabled) message line the pointer is there to read it.
            if (!m_messages->geometry().contains(qt::PxPoint(x, y))) Hint(-1);
          });
  connect(qt::ControlEvents::Of(m_area), &qt::ControlEvents::DblClick, this,
          [this] { Hint(kMsgContact); });

  BuildControls();
  WaitForLocksHere();
  m_exports = std::make_unique<ExportCommands>(*this);
  m_cases = ClassicProjectState(m_session.model);
  m_cases_ui = std::make_unique<CaseCommands>(*this);
  BuildMenus();
  StartUp();
}

FrmGirdo::~FrmGirdo() {
  SetLockWaiting({});
  delete m_results_window;
  delete m_logo;
  delete m_mouse_actions;
}

void FrmGirdo::BuildControls() {
  // fraGirdo and the title; a double-click shows the splash window.
  const auto show_logo = [this] {
    if (m_logo) {
      m_logo->raise();
      return;
    }
    auto* logo = new FrmLogo(m_session);
    m_logo = logo;
    m_menus->ShareKeys(*logo, KeyReach::kViews);
    // Centred on the main window's frame.
    const float w = qt::ScreenTw(logo->width()), h = qt::ScreenTw(logo->height());
    logo->move(qt::ScreenPx(LeftTw() + (qt::ScreenTw(frameGeometry().width()) - w) / 2),
               qt::ScreenPx(TopTw() + (qt::ScreenTw(frameGeometry().height()) - h) / 2));
    logo->show();
  };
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
    connect(l->Events(), &qt::ControlEvents::DblClick, this, show_logo);
    m_title[static_cast<std::size_t>(i)] = l;
  }
  connect(m_fra->Events(), &qt::ControlEvents::DblClick, this, show_logo);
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
          [this](int, float, float y) { Hint(y > 560 ? 4 : 2); });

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

  // Cancel for a wait for a folder's lock, over the end of the message line.
  m_cancel_wait = new QPushButton(m_area);
  m_cancel_wait->setObjectName(QStringLiteral("cmdCancelWait"));
  m_cancel_wait->setGeometry(PxRect(6525, 5160, 900, 360));
  m_cancel_wait->hide();
  connect(m_cancel_wait, &QPushButton::clicked, this, [this] { m_wait_cancelled = true; });

  // The labels on the left: a double-click on Setup opens the chooser, on the
  // others the results window; a right-click on any clears the model.
  // lblCont(0) starts right of the title frame, so that it does not paint over
  // the frame's border; its right edge is where it was designed.
  const float cont[5][3] = {
      {2280, 600, 615}, {105, 1750, 730}, {120, 2900, 730}, {105, 4230, 730}, {105, 5250, 730}};
  for (int i = 0; i < 5; ++i) {
    auto* l = new qt::ClassicLabel(m_area, qt::IndexedName("lblCont", i));
    l->setGeometry(PxRect(cont[i][0], cont[i][1], cont[i][2], 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qt::SetBackColour(l, kFormBack);
    connect(l->Events(), &qt::ControlEvents::DblClick, this, [this, i] {
      if (i == 0) {
        OpenToolWindow(ToolWindow::kInput);
      } else {
        ToggleResultsWindow();
      }
    });
    connect(l->Events(), &qt::ControlEvents::MouseDown, this, [this](int button, float, float) {
      if (button == 2) ClearModel();
    });
    connect(l->Events(), &qt::ControlEvents::MouseMove, this, [this, i] { Hint(i == 0 ? 5 : 51); });
    m_cont[static_cast<std::size_t>(i)] = l;
  }
  // + and - beside the moment diagram: the other side, and analyse again.
  const float moment_tops[2] = {3750, 4560};
  for (int i = 0; i < 2; ++i) {
    auto* l = new qt::ClassicLabel(m_area, qt::IndexedName("lblMomentpm", i));
    l->setGeometry(PxRect(480, moment_tops[i], 255, 330));
    l->SetBoxed(true);
    l->setAlignment(Qt::AlignCenter);
    qt::SetClassicFont(l, qt::kSansFont, 12);
    connect(l->Events(), &qt::ControlEvents::Click, this, [this] {
      m_session.MomentSign = static_cast<std::int16_t>(-m_session.MomentSign);
      ShowMomentCaptions(m_momentpm, m_session.MomentSign);
      RunAnalysisNow();
    });
    connect(l->Events(), &qt::ControlEvents::MouseMove, this, [this] { Hint(7); });
    m_momentpm[static_cast<std::size_t>(i)] = l;
  }
  m_language = new qt::ClassicLabel(m_area, QStringLiteral("lblLanguage"));
  m_language->setGeometry(PxRect(7500, 5200, 255, 255));
  m_language->SetBoxed(true);
  m_language->setAlignment(Qt::AlignCenter);
  // Small enough that the letter (a "J" reaches below the line) keeps clear of its box.
  qt::SetClassicFont(m_language, qt::kSansFont, 8.25);
  connect(m_language->Events(), &qt::ControlEvents::Click, this,
          [this] { UseLanguage(m_session.Lang != 0 ? 0 : 1); });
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
  // A second program on the same data folder opens offset from the first.
  m_place.Restore(*this, settings.top, settings.left, m_files->OthersRunning());

  UseLanguage(settings.lang);
  m_session.MomentSign = settings.moment_sign;
  ShowMomentCaptions(m_momentpm, m_session.MomentSign);

  m_session.model.StiffMax = 1.0;
  m_cases = ClassicProjectState(m_session.model);
  m_stress[0]->SetVisible(false);
  m_stress[1]->SetVisible(false);
  m_session.solution.reset();
  m_session.ResultsOpen = false;
  m_random.SeedFromClock();
  ShuffleImages();
}

void FrmGirdo::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (m_shown_once) return;
  m_shown_once = true;
  m_place.Shown(*this);
  // Once the window is on the screen: a model a program left unsaved.
  QTimer::singleShot(0, this, [this] { m_files->OfferLeftCopy(); });
}

void FrmGirdo::UseLanguage(std::int16_t lang) {
  m_session.UseLanguage(lang);
  const bool english = m_session.Lang != 0;
  const char* const captions[2][5] = {{"設定", "変位　", "Ｓ図　", "Ｍ図　", "メモ　"},
                                      {"Setup", "Dsplmnt", "Shear", "Moment", "Mssgs"}};
  const QString family = english ? qt::kSansFont : qt::kGothicFont;
  const double points = english ? 9.75 : 9;
  for (qt::ClassicLabel* l : m_cont) qt::SetClassicFont(l, family, points);
  qt::SetClassicFont(m_messages, family, points);
  qt::SetClassicFont(m_failure, family, points);
  for (int i = 0; i < 5; ++i) {
    m_cont[static_cast<std::size_t>(i)]->SetCaption(QString::fromUtf8(captions[english][i]));
  }
  ShowMessage(qt::ToQString(m_session.Msg(kMsgVersion)));
  m_failure->hide();
  // The pictures' captions (drawn on them, and as their hints) in the
  // language; those not yet in view are painted when they come.
  for (int i = 0; i < kImageCount; ++i) {
    qt::ClassicImage* img = m_images[static_cast<std::size_t>(i)];
    if (!img) continue;
    img->setToolTip(qt::PictureCaption(i, m_session.Lang));
    if (!img->pixmap().isNull()) img->setPixmap(qt::DrawPicture(i, img->size(), m_session.Lang));
  }
  setWindowTitle(m_files->TitleText());
  if (m_results_window) m_results_window->UseLanguage();
  FillResultsWindow();
  // The letter of the language a click switches to.
  m_language->SetCaption(english ? QStringLiteral("J") : QStringLiteral("E"));
  if (m_menus) m_menus->SetTexts(m_session.Lang);
  if (m_cases_ui) m_cases_ui->SetTexts(m_session.Lang);
  if (auto* help = qobject_cast<FrmMouseActions*>(m_mouse_actions.data())) {
    help->UseLanguage(m_session);
  }
}

void FrmGirdo::ShuffleImages() {
  for (qt::ClassicLabel* img : m_images) img->move(Px(kImageParked), img->y());
  m_choice = girdo::ShuffleImages(m_uniform);
  const float tops[3] = {1440, 2800, 4170};
  for (int slot = 0; slot < 3; ++slot) {
    const int picture = m_choice.slot[static_cast<std::size_t>(slot)];
    qt::ClassicLabel* img = m_images[static_cast<std::size_t>(picture)];
    if (img->pixmap().isNull()) {
      img->setPixmap(qt::DrawPicture(picture, img->size(), m_session.Lang));
    }
    img->move(Px(7950), Px(tops[slot]));
  }
}

int FrmGirdo::ZoomPercent() const { return m_files->Desktop().zoom_percent; }

void FrmGirdo::SetZoomPercent(int percent) {
  if (std::find(std::begin(kZoomSteps), std::end(kZoomSteps), percent) == std::end(kZoomSteps)) {
    return;
  }
  const double old = qt::Zoom();
  qt::SetZoom(percent / 100.0);
  if (old != qt::Zoom()) {
    m_area->setFixedSize(Px(kMainWidth), Px(kMainHeight));
    qt::RescaleChildren(m_area, old);
    // The pictures in view are painted anew at their new size.
    for (int i = 0; i < kImageCount; ++i) {
      qt::ClassicImage* img = m_images[static_cast<std::size_t>(i)];
      if (!img->pixmap().isNull()) img->setPixmap(qt::DrawPicture(i, img->size(), m_session.Lang));
    }
    m_failure->setMargin(Px(60));
    layout()->activate();
    // The results window follows: laid out at the new zoom, placed anew
    // beside the main window's new size.
    if (m_results_window) {
      qt::RescaleChildren(m_results_window, old);
      m_results_window->DrawHeads();
      PlaceResultsWindow();
    }
  }
  m_files->StoreDesktop([percent](DesktopSettings& s) { s.zoom_percent = percent; });
  m_menus->Update();
}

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

void FrmGirdo::Hint(int msg) {
  ShowMessage(msg < 0 ? QString() : qt::ToQString(m_session.Msg(msg)));
}

Canvas& FrmGirdo::ResultArea(int index) { return *m_results[static_cast<std::size_t>(index)]; }

void FrmGirdo::SetResultsText(const std::string& text) { m_view.TableFormed(Now(), text); }

void FrmGirdo::StageFailed(const std::string& stage, const std::string& detail) {
  // The message line names the cause; this is the technical account.
  std::cerr << "girdo: " << stage << ": " << detail << "\n";
}

void FrmGirdo::RunFailed() {
  // The stress window shows results of the run before; it goes.
  if (m_tool && m_tool->objectName() == QLatin1String("frmStress")) m_tool->close();
}

void FrmGirdo::WaitForLocksHere() {
  LockWaiting waiting;
  waiting.notice_after = 0.5;
  waiting.began = [this] {
    if (m_wait_depth++ > 0) return;
    m_wait_cancelled = false;
    qApp->installEventFilter(this);
  };
  waiting.waiting = [this](const std::filesystem::path& folder) {
    m_before_wait = MessageText();
    ShowMessage(
        qt::ToQString(m_session.Msg.Format(kMsgWaitingForLock, {QuotedName(folder.string())})));
    m_cancel_wait->setText(m_session.Lang != 0 ? QStringLiteral("Cancel") : QStringLiteral("取消"));
    m_cancel_wait->show();
    m_cancel_wait->raise();
  };
  waiting.keep_waiting = [this] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !m_wait_cancelled;
  };
  waiting.finished = [this] {
    if (--m_wait_depth > 0) return;
    qApp->removeEventFilter(this);
    if (m_cancel_wait->isVisible()) {
      m_cancel_wait->hide();
      ShowMessage(m_before_wait);
    }
  };
  SetLockWaiting(std::move(waiting));
}

bool FrmGirdo::eventFilter(QObject* watched, QEvent* event) {
  if (m_wait_depth == 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close: {
      // Only Cancel takes input while the program waits; closing a window
      // would leave the wait with nothing to come back to. Input reaches a
      // widget through its window (not a widget), and a shortcut goes to an
      // action (not a widget) directly.
      if (watched == m_cancel_wait && event->type() != QEvent::Close) return false;
      if (!watched->isWidgetType() && event->type() != QEvent::Shortcut) return false;
      if (event->type() == QEvent::Close) event->ignore();
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

RunReport FrmGirdo::RunAnalysisNow() {
  // A model that a setup file holds is analysed as ever: its one case.
  if (!SetupFileHolds(CurrentCases().project)) return RunProjectAnalysis();
  m_run.reset();
  return RunCaseNow();
}

RunReport FrmGirdo::RunCaseNow() {
  m_failure->hide();
  // The results table is formed at every run, so that a results window
  // opened later shows it at once.
  const bool open = m_session.ResultsOpen;
  m_session.ResultsOpen = true;
  RunReport report = RunAnalysis(m_session, *this);
  m_session.ResultsOpen = open;
  if (report.lock_busy) {
    // Nothing was written or drawn: what is in view stays as it was.
    Beep();
    ShowMessage(qt::ToQString(
        m_session.Msg.Format(kMsgLockNotWaited, {QuotedName(m_session.OutputDir.string())})));
    emit AnalysisDone();
    return report;
  }
  AfterCaseRun(report);
  return report;
}

void FrmGirdo::AfterCaseRun(const RunReport& report) {
  m_drawn_combination.reset();
  // Which model each area now shows: all three after a run that drew its
  // diagrams (with their peak labels and reaction arrows), the supports and
  // the motion in the deflection area after a mechanism, nothing after a
  // failed run; a beam without support changes nothing.
  if (report.failed_run) {
    if (report.outcome == RunOutcome::kMechanism) {
      m_view.MechanismDrawn(Now());
    } else {
      m_view.Cleared();
    }
  } else if (report.outcome == RunOutcome::kSolved) {
    std::optional<ResultSummary> summary;
    if (m_session.solution) summary = SummariseResults(*m_session.solution);
    if (summary) {
      const std::array<Marks, kResultAreas> marks =
          ResultMarks(*m_session.solution, m_session.MomentSign, *summary);
      for (int i = 0; i < kResultAreas; ++i) {
        m_results[static_cast<std::size_t>(i)]->AddMarks(marks[static_cast<std::size_t>(i)]);
      }
    }
    m_view.DiagramsDrawn(Now(), std::move(summary));
  }
  SayRunEnded(report.outcome != RunOutcome::kSolved || report.stage_failed);
}

void FrmGirdo::SayRunEnded(bool failed) {
  // A failure is said whole below the classic area when the message line
  // cannot show all of it.
  const QString said = MessageText();
  const int room = m_messages->contentsRect().width() - 8;
  if (failed && QFontMetrics(m_messages->font()).horizontalAdvance(said.trimmed()) > room) {
    m_failure->setText(said.trimmed());
    m_failure->setFixedWidth(m_area->width());
    m_failure->show();
  }
  m_view.SetRunMessage(said.toStdString());
  RefreshViews();
  FillResultsWindow();
  emit AnalysisDone();
}

RunReport FrmGirdo::RunProjectAnalysis() {
  m_failure->hide();
  const ProjectState cases = CurrentCases();
  auto results = std::make_shared<const ProjectResults>(AnalyseProject(cases.project));
  if (results->failure) {
    m_run.reset();
    const ProjectFailure& f = *results->failure;
    // What the structure cannot do, no case can: the run of the case edited
    // says it as the classic run does (and writes nothing).
    const bool structure = f.kind == ProjectFailure::Kind::kNoSupport ||
                           f.kind == ProjectFailure::Kind::kMechanism ||
                           f.kind == ProjectFailure::Kind::kUnsolvable ||
                           (f.kind == ProjectFailure::Kind::kInvalid && f.problem &&
                            f.problem->path.rfind("structure", 0) == 0);
    if (structure) return RunCaseNow();
    std::string message;
    if (f.kind == ProjectFailure::Kind::kValue) {
      message = ValueFailureText(m_session.Msg, m_session.Lang, f.value);
      while (!message.empty() && message.back() == ' ') message.pop_back();
      message += f.case_name.empty() ? MenuWord(MenuText::kValueInCombination, m_session.Lang)
                                     : MenuWord(MenuText::kValueInCase, m_session.Lang);
      const std::string& name = f.case_name.empty() ? f.combination_name : f.case_name;
      message = qt::ToQString(message).arg(qt::ToQString(name)).toStdString();
    } else {
      message = qt::ToQString(MenuWord(MenuText::kProjectProblem, m_session.Lang))
                    .arg(qt::ToQString(f.problem ? f.problem->Text() : std::string()))
                    .toStdString();
    }
    // Nothing of an earlier run stays in view.
    Beep();
    SetMessage(message);
    Beep();
    for (qt::PictureBox* p : m_results) p->Clear();
    m_session.solution.reset();
    m_drawn_combination.reset();
    m_view.Cleared();
    m_view.TableFormed(Now(), std::string());
    RunFailed();
    RunReport report;
    report.outcome = RunOutcome::kSolved;
    report.stage_failed = true;
    report.failed_run = true;
    SayRunEnded(true);
    return report;
  }
  m_run = ProjectRunResults{cases.project, std::move(results)};
  RunReport report;
  report.outcome = RunOutcome::kSolved;
  ShowChosenResults(&report);
  return report;
}

void FrmGirdo::ShowChosenResults(RunReport* report) {
  if (!m_run) return;
  const ProjectState now = CurrentCases();
  const Project& ran = m_run->project;
  if (m_shown_combination) {
    if (*m_shown_combination >= now.project.combinations.size()) return;
    const std::optional<std::size_t> k =
        FindCombination(ran, now.project.combinations[*m_shown_combination].name);
    if (k) DrawCombination(*k);
    return;
  }
  const LoadCase& edited = now.project.cases[now.selected];
  const std::optional<std::size_t> k = FindCase(ran, edited.name);
  if (!k) return;
  // The case on screen is the one the classic files hold, when they can.
  if (SameProject(ran, now.project) && edited.settlements.empty()) {
    const RunReport r = RunCaseNow();
    if (report) *report = r;
    return;
  }
  DrawCaseOnScreen(m_run->results->cases[*k], ran.cases[*k]);
}

void FrmGirdo::DrawCaseOnScreen(const std::shared_ptr<const Solution>& s, const LoadCase& c) {
  m_failure->hide();
  m_drawn_combination.reset();
  const ResultAreas areas{*m_results[0], *m_results[1], *m_results[2]};
  RunFailures failures;
  std::string failure;
  std::optional<ResultSummary> summary;
  if (DrawResultDiagramsOnScreen(*s, m_session.View(), areas, failures, failure)) {
    summary = SummariseResults(*s);
  }
  if (summary) {
    const std::array<Marks, kResultAreas> marks = ResultMarks(*s, m_session.MomentSign, *summary);
    for (int i = 0; i < kResultAreas; ++i) {
      m_results[static_cast<std::size_t>(i)]->AddMarks(marks[static_cast<std::size_t>(i)]);
    }
  }
  m_session.solution = s;
  m_session.solution_view = m_session.View();
  const WholeModel ran(m_run->project);
  m_view.DiagramsDrawn(ran, std::move(summary));
  m_view.TableFormed(ran, ResultsWindowText(*s));
  SetMessage(c.settlements.empty()
                 ? std::string()
                 : qt::ToQString(MenuWord(MenuText::kSettledNoFiles, m_session.Lang))
                       .arg(qt::ToQString(c.name))
                       .toStdString());
  SayRunEnded(false);
}

void FrmGirdo::DrawCombination(std::size_t index) {
  m_failure->hide();
  const CombinationEnvelope& e = m_run->results->combinations[index];
  const ResultAreas areas{*m_results[0], *m_results[1], *m_results[2]};
  DrawEnvelopeDiagrams(e, m_run->project.structure, m_session.Lang, m_session.MomentSign, areas);
  const std::array<Marks, kResultAreas> marks =
      EnvelopeMarks(e, m_session.MomentSign, m_session.Lang);
  for (int i = 0; i < kResultAreas; ++i) {
    m_results[static_cast<std::size_t>(i)]->AddMarks(marks[static_cast<std::size_t>(i)]);
  }
  m_drawn_combination = index;
  // The influence line needs a solution of the structure: the case edited.
  const ProjectState now = CurrentCases();
  const std::optional<std::size_t> edited =
      FindCase(m_run->project, now.project.cases[now.selected].name);
  m_session.solution = m_run->results->cases[edited ? *edited : 0];
  m_session.solution_view = m_session.View();
  const WholeModel ran(m_run->project);
  m_view.DiagramsDrawn(ran, std::nullopt);
  m_view.TableFormed(ran, qt::ToQString(MenuWord(MenuText::kEnvelopeTableNote, m_session.Lang))
                              .arg(qt::ToQString(e.name))
                              .toStdString());
  SetMessage(qt::ToQString(MenuWord(MenuText::kEnvelopeNoFiles, m_session.Lang))
                 .arg(qt::ToQString(e.name))
                 .toStdString());
  SayRunEnded(false);
}

void FrmGirdo::RefreshViews() {
  const ResultsView::Change change = m_view.Refresh(Now(), m_results_window);
  // Diagrams that fail their check of the equations are greyed as well, with
  // the warning in the message line.
  for (int i = 0; i < kResultAreas; ++i) {
    m_results[static_cast<std::size_t>(i)]->SetFaded(
        m_view.Faded(i) || (m_view.DiagramShown(i) && m_view.NotReliable()));
  }
  if (m_results_window) m_results_window->SetOutOfDate(m_view.TableFaded());
  if (change.turned_old) {
    Hint(kMsgDiagramsOutOfDate);
    // The failure of a run is no longer the model's.
    m_failure->hide();
  } else if (change.turned_current) {
    ShowMessage(qt::ToQString(m_view.RunMessage()));
  }
  if (m_menus) m_menus->Update();
}

void FrmGirdo::ModelChanged() {
  m_files->Commit();
  m_failure->hide();
  RefreshViews();
  m_cases_ui->Update();
}

// ---- load cases ---------------------------------------------------------------

ProjectState FrmGirdo::CurrentCases() const {
  ProjectState s = m_cases;
  TakeWorkingModel(s, m_session.model);
  return s;
}

void FrmGirdo::TakeCases(const ProjectState& s) { m_cases = s; }

void FrmGirdo::PutCases(const ProjectState& s) {
  m_cases = s;
  if (m_cases.project.cases.empty()) m_cases = ClassicProjectState(BeamModel{});
  if (m_cases.selected >= m_cases.project.cases.size()) m_cases.selected = 0;
  m_session.model = WorkingModelOf(m_cases, m_session.model);
  if (m_shown_combination && *m_shown_combination >= m_cases.project.combinations.size()) {
    m_shown_combination.reset();
  }
  RedrawModelSketch(Sketch().canvas, m_session.model);
  m_cases_ui->Update();
}

void FrmGirdo::EditCases(const ProjectState& next, const std::string& said) {
  PutCases(next);
  ModelChanged();
  if (!said.empty()) SetMessage(said);
}

void FrmGirdo::SelectCase(std::size_t i) {
  ProjectState s = CurrentCases();
  if (i >= s.project.cases.size() || i == s.selected) return;
  s.selected = i;
  PutCases(s);
  m_files->CaseChosen();
  // The result areas show the case edited, when they show a case.
  if (!m_shown_combination) ShowChosenResults();
  RefreshViews();
}

void FrmGirdo::ShowResultsOf(std::optional<std::size_t> combination) {
  if (combination && *combination >= CurrentCases().project.combinations.size()) return;
  m_shown_combination = combination;
  m_cases_ui->Update();
  ShowChosenResults();
  RefreshViews();
}

void FrmGirdo::ForgetResults() {
  m_session.solution.reset();
  m_run.reset();
}

bool FrmGirdo::ResultsExportable() const {
  if (!m_view.AllCurrent(Now())) return false;
  if (m_drawn_combination) return m_run.has_value();
  return m_session.solution != nullptr;
}

Page FrmGirdo::EnvelopePageNow() const {
  if (!ResultsExportable() || !m_drawn_combination) return {};
  return EnvelopePage(m_run->project, m_run->results, *m_drawn_combination, m_session.View());
}

std::string FrmGirdo::ResultsCsvNow() const {
  if (!ResultsExportable()) return {};
  if (m_drawn_combination) {
    return EnvelopeCsv({&m_run->results->combinations[*m_drawn_combination]});
  }
  const std::optional<ResultSummary> summary = SummariseResults(*m_session.solution);
  if (!summary) return {};
  return ResultsCsvWithReactions(*m_session.solution, *summary);
}

void FrmGirdo::SetupLoaded(const std::filesystem::path& file) {
  m_failure->hide();
  // The chooser read a setup file into the working model: one case.
  m_cases = ClassicProjectState(m_session.model);
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(file, ec);
  m_files->FileRead(ec ? file : path);
}

void FrmGirdo::ClearModel() {
  QWidget* over = FrontWindow(*this);
  m_files->AskThen(over, Loss::kClear, [this] {
    m_session.model.ResetModel();
    // The whole model goes: every case and combination.
    m_cases = ClassicProjectState(m_session.model);
    m_shown_combination.reset();
    m_drawn_combination.reset();
    m_element->Clear();
    for (qt::PictureBox* p : m_results) p->Clear();
    ForgetResults();
    m_view.Cleared();
    ModelChanged();
  });
}

float FrmGirdo::TopTw() const { return m_place.TopTw(*this); }
float FrmGirdo::LeftTw() const { return m_place.LeftTw(*this); }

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
  if (!m_shut_down && !m_may_close && m_files->Modified()) {
    // Nothing is lost without the user's word: the question decides.
    e->ignore();
    if (m_tool) m_tool->close();  // its closing steps enable this window
    m_files->AskThen(this, Loss::kClose, [this] {
      m_may_close = true;
      // After the question has gone.
      QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    return;
  }
  if (!m_shut_down) {
    m_shut_down = true;
    // Saved, discarded, or nothing to lose: no copy is kept.
    m_files->Closing();
    std::string why;
    if (!SaveSettings(&why)) std::cerr << "girdo: settings not saved: " << why << "\n";
    // The other windows end with the program, without their own closing steps.
    delete m_results_window;
    delete m_logo;
    delete m_mouse_actions;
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

void FrmGirdo::ElementMouseDown(int button, float x, float y) {
  // The node and run under the click, and the window it opens, are the edit
  // layer's rules; the window reads Bnode or Brange as selected here.
  const SketchPick p =
      ClassicSketchClick(button, x, y, m_session.solution != nullptr && !m_drawn_combination);
  SelectPick(m_session.model, p);
  switch (p.tool) {
    case EditTool::kForces:
      OpenToolWindow(ToolWindow::kConcent);
      break;
    case EditTool::kDistributedLoad:
      OpenToolWindow(ToolWindow::kDistrib);
      break;
    case EditTool::kSupport:
      OpenToolWindow(ToolWindow::kBoundary);
      break;
    case EditTool::kRigidity:
      OpenToolWindow(ToolWindow::kElement);
      break;
    case EditTool::kStress:
      OpenToolWindow(ToolWindow::kStress);
      break;
    case EditTool::kNone:
      break;
  }
}

void FrmGirdo::RegisterToolWindow(ToolWindow w, ToolOpener opener) {
  m_openers[w] = std::move(opener);
}

void FrmGirdo::OpenToolWindow(ToolWindow w) {
  const ToolPlace place = PlaceOf(w);
  const QPoint area = pos() + m_area->pos();
  const QPoint at = area + QPoint(Px(place.left), Px(place.top));
  // The request in twips as asked, without the rounding of the pixels.
  const auto zoom = static_cast<float>(qt::Zoom());
  m_requests.push_back({w, TopTw() + qt::ScreenTw(m_area->y()) + zoom * place.top,
                        LeftTw() + qt::ScreenTw(m_area->x()) + zoom * place.left});
  // The stress and influence windows mark their node in the diagrams.
  if (w == ToolWindow::kStress || w == ToolWindow::kInfluence) {
    m_stress[0]->SetVisible(true);
    m_stress[1]->SetVisible(true);
  }
  // Hook: each tool window registers its opener when it arrives. The opener
  // creates (loads) the window, which reads Bnode or Brange as set before.
  const auto it = m_openers.find(w);
  if (it == m_openers.end()) return;
  QWidget* tool = it->second(*this);
  if (!tool) return;
  m_tool = tool;
  TieToMain(*this, *tool);
  m_menus->ShareKeys(*tool, KeyReach::kEveryWindow);
  PlaceFrame(*this, *tool, OnScreen(*this, *tool, at));
  setEnabled(false);
  tool->show();
}

void FrmGirdo::OpenAtNode(ToolWindow w) {
  const EditTool tool = w == ToolWindow::kDistrib   ? EditTool::kDistributedLoad
                        : w == ToolWindow::kElement ? EditTool::kRigidity
                        : w == ToolWindow::kConcent ? EditTool::kForces
                                                    : EditTool::kSupport;
  const bool run = tool == EditTool::kDistributedLoad || tool == EditTool::kRigidity;
  const BeamModel& m = m_session.model;
  const int last_node = run ? m.Brange(0) : m.Bnode;
  // As on the sketch, a run of the rigidity starts left of node 33.
  const int highest = tool == EditTool::kRigidity ? kElements : kNodes;
  auto* d = new QInputDialog(this);
  d->setObjectName(QStringLiteral("dlgNode"));
  d->setWindowTitle(qt::ToQString(MenuWord(MenuText::kNodeTitle, m_session.Lang)));
  d->setLabelText(
      qt::ToQString(MenuWord(MenuText::kNodeLabel, m_session.Lang)).arg(QString::number(highest)));
  d->setInputMode(QInputDialog::IntInput);
  d->setIntRange(1, highest);
  d->setIntValue(std::clamp(last_node, 1, highest));
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QInputDialog::intValueSelected, this, [this, w, tool](int node) {
    SelectPick(m_session.model, PickAtNode(tool, node));
    OpenToolWindow(w);
  });
  d->open();
}

void FrmGirdo::ToggleResultsWindow() {
  if (m_session.ResultsOpen && m_results_window) {
    m_results_window->close();
    return;
  }
  auto* w = new FrmResults(m_session);
  m_results_window = w;
  TieToMain(*this, *w);
  m_menus->ShareKeys(*w, KeyReach::kViews);
  FillResultsWindow();
  PlaceResultsWindow();
  w->show();
}

void FrmGirdo::PlaceResultsWindow() {
  FrmResults* w = m_results_window;
  if (!w) return;
  // Below the main window, or above it when the screen has no room below;
  // where neither has room for the whole window, it is made shorter to fit
  // the larger of the two, so that it covers none of the main window (its
  // diagrams and its message line stay in view). At the designed left, as
  // wide as the main window.
  const QRect main = frameGeometry();
  const QSize frame = frameGeometry().size() - size();
  const QRect area = screen() ? screen()->availableGeometry() : main;
  const int below = area.bottom() - main.bottom();
  const int above = main.top() - area.top();
  w->setFixedWidth(main.width());
  w->LayOut(std::numeric_limits<int>::max());
  int outer_height = w->height() + frame.height();
  int top = main.bottom() + 1;
  if (outer_height > below) {
    if (outer_height > above) w->LayOut(std::max(below, above) - frame.height());
    outer_height = w->height() + frame.height();
    if (outer_height > below) top = main.top() - outer_height;
  }
  const float left = LeftTw() + 0.1f * qt::ScreenTw(main.width());
  PlaceFrame(*this, *w, OnScreen(*this, *w, QPoint(qt::ScreenPx(left), top)));
}

void FrmGirdo::FillResultsWindow() {
  if (!m_results_window) return;
  m_results_window->SetText(m_view.TableText());
  if (m_drawn_combination && m_run) {
    // A combination's Summary: its peaks, what governs them, the reactions.
    const std::size_t k = *m_drawn_combination;
    m_results_window->SetSummary(
        EnvelopeSummaryTable(m_run->project.combinations[k], m_run->results->combinations[k],
                             m_run->results->spans, m_session.Lang, m_session.units));
  } else {
    const std::optional<ResultSummary>& summary = m_view.Summary();
    m_results_window->SetSummary(summary ? SummaryTable(*summary, m_session.Lang, m_session.units)
                                         : std::string());
  }
  m_results_window->SetOutOfDate(m_view.TableOutOfDate(Now()));
}

void FrmGirdo::ResultsMouseDown(int i, int button, float x) {
  if (button != 2) return;
  if (i == 0) {
    // Scratch file temp.txt, clear, axis, sketch, scratch file deleted: all in
    // the core procedure. A sketch that fails part way leaves what it drew.
    ShowSupportSketch(m_session.model, m_session.Lang, DataFolder(), *m_results[0]);
    m_view.SketchDrawn(Now());
    RefreshViews();
    return;
  }
  // The shear or the moment diagram: the influence line of that quantity at
  // the node under the pointer, once an analysis has succeeded.
  if (!m_session.solution) return;
  const int node = NodeAtX(x);
  InfluenceQuantity q = InfluenceQuantity::kMoment;
  if (i == 1) q = node < kNodes ? InfluenceQuantity::kShearRight : InfluenceQuantity::kShearLeft;
  OpenInfluenceWindow(node, q);
}

void FrmGirdo::OpenInfluenceWindow(int node, InfluenceQuantity quantity) {
  m_session.model.Bnode = static_cast<std::int16_t>(std::clamp(node, 1, kNodes));
  m_influence_quantity = quantity;
  OpenToolWindow(ToolWindow::kInfluence);
}

void FrmGirdo::UnitsChanged() {
  // The read-out takes the units as the pointer moves; the Summary is written
  // again at once. The units are kept for the next start in a file of their
  // own beside the other settings.
  FillResultsWindow();
  try {
    WriteUnitsSettings(DataFolder() / kUnitsSettingsName, m_session.units);
  } catch (const RunTimeFailure& e) {
    std::cerr << "girdo: units not kept: " << e.what() << "\n";
  }
}

void FrmGirdo::ResultsMouseMove(int i, float x) {
  const WholeModel now = Now();
  if (m_view.AreaOutOfDate(i, now)) {
    Hint(kMsgDiagramsOutOfDate);
    return;
  }
  if (m_view.ReadsOut(i, now) && m_drawn_combination && m_run) {
    // The band: its largest and smallest value there and what governs them;
    // at a node, the side of it the pointer is on.
    const double place = PlaceAtScreenX(x, qt::Tw(0.5));
    const bool right = x >= DiagramScreenX(place);
    const std::size_t k = *m_drawn_combination;
    ShowMessage(qt::ToQString(EnvelopeReadOutText(
        m_run->project.combinations[k], m_run->results->combinations[k],
        m_run->results->spans.size(), i, place, right, m_session.Lang, m_session.units)));
    return;
  }
  if (m_view.ReadsOut(i, now) && m_session.solution != nullptr) {
    // Within half a pixel of a node the pointer is at the node.
    const double place = PlaceAtScreenX(x, qt::Tw(0.5));
    if (const std::optional<DiagramValues> v = DiagramValuesAt(*m_session.solution, place)) {
      ShowMessage(qt::ToQString(ReadOutText(*v, i, m_session.Lang, m_session.units)));
      return;
    }
  }
  Hint(i == 0 ? 9 : 8);
}

SketchSurface FrmGirdo::Sketch() {
  return SketchSurface{*m_element, [this](int node, Colour colour) {
                         if (node < 1 || node > kNodes) return;
                         m_nodes[static_cast<std::size_t>(node - 1)]->SetColours(colour, colour);
                       }};
}

}  // namespace girdo
