// The menu bar from its table (MainMenus), and the table itself: every entry
// of the main window's menus, what it does, its keys and when it is enabled.
#include "shell/gui/main_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/qt/services.h"
#include "shell/desktop_settings.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/export_commands.h"
#include "shell/gui/help_windows.h"
#include "shell/gui/main_window.h"

namespace girdo {

// Turns two tables into live Qt menus and keeps each table entry tied to its widget. BuildMenus
// writes the tables, with functions that call back into the main window and its helpers. The
// constructor then makes the menus and actions, SetTexts gives them their words and Update asks
// the table's functions for enabled and checked states. The links are addresses of elements inside
// m_heads and m_rows, so neither vector may grow, shrink or be reassigned after construction.
// Entries without a literal text stay blank until SetTexts is called.
MainMenus::MainMenus(QMenuBar& bar, std::vector<MenuHead> heads, std::vector<MenuRow> rows)
    : QObject(&bar), m_heads(std::move(heads)), m_rows(std::move(rows)) {
  for (const MenuHead& head : m_heads) {
    // Menu() finds only the heads handled so far, so a parent has to stand before its submenus in
    // the table. A head whose parent is not found lands on the bar itself.
    QMenu* parent = head.parent ? Menu(head.parent) : nullptr;
    QMenu* menu = parent ? parent->addMenu(QString()) : bar.addMenu(QString());
    menu->setObjectName(QString::fromLatin1(head.name));
    m_menus[&head] = menu;
    if (head.fill) {
      // Connected before Update is, further down. Qt calls slots in the order of their connection,
      // so the menu is filled first and the states are asked afterwards.
      connect(menu, &QMenu::aboutToShow, this, [menu, fill = head.fill] { fill(*menu); });
    }
  }
  std::map<std::string, QActionGroup*> groups;
  for (const MenuRow& row : m_rows) {
    QMenu* menu = Menu(row.menu);
    // A row that names an unknown menu is dropped without a message, and Action() will not find it
    // in the table.
    if (!menu) continue;
    // Separators never reach m_actions, so the loops over it can rely on a row's name not being
    // null.
    if (!row.name) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(row.literal);
    a->setObjectName(QString::fromLatin1(row.name));
    a->setShortcuts(row.keys);
    // Qt flips the mark of a checkable entry on a click, before run is called. The next Update
    // sets it to what the row's function answers.
    if (row.checked) a->setCheckable(true);
    if (row.group) {
      // The map gives a null pointer for a name it has not met, so the first row of a group makes
      // the QActionGroup and later rows join it. Such a group is exclusive by default.
      QActionGroup*& g = groups[row.group];
      if (!g) g = new QActionGroup(this);
      g->addAction(a);
    }
    // The function is copied into the connection, and the checked flag that triggered carries is
    // not used.
    if (row.run) connect(a, &QAction::triggered, this, [run = row.run] { run(); });
    m_actions.emplace_back(&row, a);
  }
  // The states are asked again whenever a menu opens.
  for (const auto& [head, menu] : m_menus) {
    connect(menu, &QMenu::aboutToShow, this, &MainMenus::Update);
  }
  // The enabled and checked functions run here for the first time, still inside the constructor,
  // so all they reach must exist by then.
  Update();
}

QMenu* MainMenus::Menu(const char* name) const {
  for (const auto& [head, menu] : m_menus) {
    if (std::strcmp(head->name, name) == 0) return menu;
  }
  return nullptr;
}

// Looks through the table's entries first, then by object name through everything below the menu
// bar, which is this object's parent. The result is null when neither has the name.
QAction* MainMenus::Action(const char* name) const {
  for (const auto& [row, action] : m_actions) {
    if (std::strcmp(row->name, name) == 0) return action;
  }
  // An entry a menu made when it opened (a recent file).
  return parent()->findChild<QAction*>(QString::fromLatin1(name));
}

void MainMenus::SetTexts(std::int16_t lang) {
  for (const auto& [head, menu] : m_menus)
    menu->setTitle(qt::ToQString(MenuWord(head->title, lang)));
  for (const auto& [row, action] : m_actions) {
    // A literal text wins over the row's text: the zoom entries carry kZoom but go on showing
    // their percentage in both languages.
    if (row->literal.isEmpty()) action->setText(qt::ToQString(MenuWord(row->text, lang)));
  }
}

void MainMenus::Update() {
  for (const auto& [head, menu] : m_menus) {
    if (head->enabled) menu->setEnabled(head->enabled());
  }
  for (const auto& [row, action] : m_actions) {
    if (row->enabled) action->setEnabled(row->enabled());
    // setChecked does not emit triggered, so run is not called from here. That lets
    // SetZoomPercent, itself run by an entry, call Update without a loop.
    if (row->checked) action->setChecked(row->checked());
  }
}

// The window gets the same QAction objects, not copies, so an entry that Update disables loses its
// keys in every window that shares it.
void MainMenus::ShareKeys(QWidget& window, KeyReach kind) const {
  for (const auto& [row, action] : m_actions) {
    if (row->keys.isEmpty() || row->reach == KeyReach::kMain) continue;
    // A tool window passes kEveryWindow and gets only the rows marked so, such as F5. A results
    // window passes kViews and gets Ctrl+Z as well.
    if (kind == KeyReach::kEveryWindow && row->reach != KeyReach::kEveryWindow) continue;
    window.addAction(action);
  }
}

// ---- the table ------------------------------------------------------------------

void FrmGirdo::BuildMenus() {
  const auto solved = [this] { return m_session.solution != nullptr; };
  const auto exportable = [this] { return m_exports->ResultsExportable(); };
  const auto open_at = [this](ToolWindow w) { return [this, w] { OpenAtNode(w); }; };
  const auto zoom_by = [this](int steps) {
    return [this, steps] {
      // The zoom is read when the entry runs, not when the table is built. With four steps,
      // zooming in from index 3 gives 4, clamped back to 3. A zoom that is not in the list counts
      // as index 4, so either direction leads to the last step.
      const auto* at = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), ZoomPercent());
      const auto index = std::clamp<std::ptrdiff_t>(at - std::begin(kZoomSteps) + steps, 0,
                                                    std::size(kZoomSteps) - 1);
      SetZoomPercent(kZoomSteps[index]);
    };
  };
  const auto key = [](QKeyCombination k) { return QList<QKeySequence>{QKeySequence(k)}; };

  std::vector<MenuHead> heads = {
      {"mnuFile", MenuText::kFile},
      {"mnuOpenRecent",
       MenuText::kOpenRecent,
       "mnuFile",
       {},
       [this](QMenu& menu) { m_files->FillRecentMenu(menu); }},
      {"mnuExport", MenuText::kExport, "mnuFile", exportable},
      {"mnuEdit", MenuText::kEdit},
      {"mnuAnalysis", MenuText::kAnalysis},
      {"mnuView", MenuText::kView},
      {"mnuZoom", MenuText::kZoom, "mnuView"},
      {"mnuHelp", MenuText::kHelp},
  };
  // In the order of the menus; a row without a name is a separator.
  std::vector<MenuRow> rows = {
      {"mnuFile",
       "mnuOpen",
       MenuText::kOpen,
       [this] { m_files->OpenDialog(); },
       {QKeySequence::Open}},
      {"mnuFile", nullptr, {}},
      {"mnuFile", "mnuSave", MenuText::kSave, [this] { m_files->Save(); },
       key(Qt::CTRL | Qt::Key_S), KeyReach::kEveryWindow},
      {"mnuFile", "mnuSaveAs", MenuText::kSaveAs, [this] { m_files->SaveAsDialog(); },
       key(Qt::CTRL | Qt::SHIFT | Qt::Key_S), KeyReach::kEveryWindow},
      {"mnuFile", nullptr, {}},
      {"mnuExport",
       "mnuExportPdf",
       MenuText::kExportPdf,
       [this] { m_exports->ExportDialog(ExportKind::kPdf); },
       {},
       KeyReach::kViews,
       exportable},
      {"mnuExport",
       "mnuExportSvg",
       MenuText::kExportSvg,
       [this] { m_exports->ExportDialog(ExportKind::kSvg); },
       {},
       KeyReach::kViews,
       exportable},
      {"mnuExport",
       "mnuExportPng",
       MenuText::kExportPng,
       [this] { m_exports->ExportDialog(ExportKind::kPng); },
       {},
       KeyReach::kViews,
       exportable},
      {"mnuExport",
       "mnuExportCsv",
       MenuText::kExportCsv,
       [this] { m_exports->ExportDialog(ExportKind::kCsv); },
       {},
       KeyReach::kViews,
       exportable},
      {"mnuFile",
       "mnuPrint",
       MenuText::kPrint,
       [this] { m_exports->PrintDialog(); },
       {QKeySequence::Print},
       KeyReach::kViews,
       exportable},
      {"mnuFile", nullptr, {}},
      {"mnuFile", "mnuQuit", MenuText::kQuit, [this] { close(); }, key(Qt::CTRL | Qt::Key_Q),
       KeyReach::kEveryWindow},

      {"mnuEdit", "mnuUndo", MenuText::kUndo, [this] { m_files->UndoStack().undo(); },
       key(Qt::CTRL | Qt::Key_Z), KeyReach::kViews,
       [this] { return m_files->UndoStack().canUndo(); }},
      {"mnuEdit",
       "mnuRedo",
       MenuText::kRedo,
       [this] { m_files->UndoStack().redo(); },
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
       KeyReach::kViews,
       [this] { return m_files->UndoStack().canRedo(); }},
      {"mnuEdit", nullptr, {}},
      {"mnuEdit", "mnuSupportAtNode", MenuText::kSupportAtNode, open_at(ToolWindow::kBoundary)},
      {"mnuEdit", "mnuDistributedLoad", MenuText::kDistributedLoad, open_at(ToolWindow::kDistrib)},
      {"mnuEdit", "mnuRigidity", MenuText::kRigidity, open_at(ToolWindow::kElement)},
      {"mnuEdit", "mnuForceAtNode", MenuText::kForceAtNode, open_at(ToolWindow::kConcent)},
      {"mnuEdit", nullptr, {}},
      {"mnuEdit", "mnuClearModel", MenuText::kClearModel, [this] { ClearModel(); }},

      {"mnuAnalysis", "mnuAnalyse", MenuText::kAnalyse, [this] { RunAnalysisNow(); },
       key(Qt::Key_F5), KeyReach::kEveryWindow},
      {"mnuAnalysis",
       "mnuResultsWindow",
       MenuText::kResultsWindow,
       [this] { ToggleResultsWindow(); },
       {},
       KeyReach::kViews,
       {},
       [this] { return m_session.ResultsOpen; }},
      {"mnuAnalysis",
       "mnuStressWindow",
       MenuText::kStressWindow,
       [this] {
         // The enabled state is only as fresh as the last Update, so the solution is checked again
         // before the window opens.
         if (!m_session.solution) {
           SetMessage(MenuWord(MenuText::kStressNeedsAnalysis, m_session.Lang));
           return;
         }
         OpenToolWindow(ToolWindow::kStress);
       },
       {},
       KeyReach::kViews,
       solved},
      // At the node of the stress window (Bnode), with the quantity last
      // shown; the window itself then changes both.
      {"mnuAnalysis",
       "mnuInfluenceWindow",
       MenuText::kInfluenceWindow,
       [this] {
         if (!m_session.solution) {
           SetMessage(MenuWord(MenuText::kInfluenceNeedsAnalysis, m_session.Lang));
           return;
         }
         // OpenInfluenceWindow clamps the node to 1..kNodes and stores node and quantity before
         // the window opens.
         OpenInfluenceWindow(m_session.model.Bnode, m_influence_quantity);
       },
       {},
       KeyReach::kViews,
       solved},
      {"mnuAnalysis", "mnuUnits", MenuText::kUnits, [this] { OpenToolWindow(ToolWindow::kUnits); }},
      {"mnuAnalysis", "mnuMomentSign", MenuText::kMomentSign,
       // As a click on + or - beside the moment diagram.
       [this] { emit m_momentpm[0]->Events()->Click(); }},

      {"mnuView",
       "mnuEnglish",
       MenuText::kEnglish,
       [this] { UseLanguage(1); },
       {},
       KeyReach::kViews,
       {},
       [this] { return m_session.Lang != 0; },
       "language"},
      {"mnuView",
       "mnuJapanese",
       MenuText::kJapanese,
       [this] { UseLanguage(0); },
       {},
       KeyReach::kViews,
       {},
       [this] { return m_session.Lang == 0; },
       "language"},
      {"mnuView", nullptr, {}},
      {"mnuZoom",
       "mnuZoomIn",
       MenuText::kZoomIn,
       zoom_by(1),
       {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}},
      {"mnuZoom",
       "mnuZoomOut",
       MenuText::kZoomOut,
       zoom_by(-1),
       {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
      {"mnuZoom", nullptr, {}},
  };
  static constexpr const char* kZoomNames[] = {"mnuZoom100", "mnuZoom125", "mnuZoom150",
                                               "mnuZoom200"};
  // Names and steps are paired by index, so a step added without a name stops the build here.
  static_assert(std::size(kZoomNames) == std::size(kZoomSteps));
  for (std::size_t i = 0; i < std::size(kZoomSteps); ++i) {
    // Each row's functions capture their own copy of the percentage, as they run long after the
    // loop has ended.
    const int percent = kZoomSteps[i];
    rows.push_back({"mnuZoom",
                    kZoomNames[i],
                    MenuText::kZoom,
                    [this, percent] { SetZoomPercent(percent); },
                    {},
                    KeyReach::kViews,
                    {},
                    [this, percent] { return ZoomPercent() == percent; },
                    "zoom",
                    QStringLiteral("%1 %").arg(percent)});
  }
  // Row order matters only within one menu, so the Help rows can follow the zoom rows. The place
  // of Help on the bar comes from the heads.
  rows.insert(rows.end(),
              {
                  {"mnuHelp", "mnuMouseActions", MenuText::kMouseActions,
                   [this] { ShowMouseActions(*this, m_mouse_actions); }, key(Qt::Key_F1),
                   KeyReach::kEveryWindow},
                  {"mnuHelp", "mnuAbout", MenuText::kAbout, [this] { ShowAbout(*this); }},
              });
  // m_files and m_exports must exist before this call, because the constructor already asks the
  // rows' functions about them.
  m_menus = std::make_unique<MainMenus>(*m_menu_bar, std::move(heads), std::move(rows));
  m_menus->SetTexts(m_session.Lang);
  // Keys of a disabled action do nothing. Without this connection Ctrl+Z could stay dead after an
  // edit until a menu opened or something else called Update.
  connect(&m_files->UndoStack(), &QUndoStack::indexChanged, m_menus.get(), &MainMenus::Update);
}

}  // namespace girdo
