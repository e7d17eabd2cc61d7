// The openers of the tool windows. Each creates (loads) its window over the
// main window as its host; the main window places it, disables itself and
// shows it.
#include "shell/gui/tool_windows.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <utility>

#include "editing/gui/boundary_window.h"
#include "editing/gui/concent_window.h"
#include "editing/gui/range_window.h"
#include "present/gui/influence_window.h"
#include "present/gui/stress_window.h"
#include "present/influence_drawing.h"
#include "present/influence_texts.h"
#include "present/moving_load_drawing.h"
#include "run/influence_messages.h"
#include "setup/gui/input_window.h"
#include "setup/gui/moving_load_window.h"
#include "shell/gui/combinations_window.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/export_commands.h"
#include "shell/gui/main_window.h"
#include "shell/gui/units_window.h"

namespace girdo {

void RegisterEditingWindows(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kBoundary,
                          [](ToolHost& host) -> QWidget* { return new FrmBoundary(host); });
  main.RegisterToolWindow(ToolWindow::kElement, [](ToolHost& host) -> QWidget* {
    return new FrmRange(host, kElementWindow);
  });
  main.RegisterToolWindow(ToolWindow::kDistrib, [](ToolHost& host) -> QWidget* {
    return new FrmRange(host, kDistribWindow);
  });
  main.RegisterToolWindow(ToolWindow::kConcent,
                          [](ToolHost& host) -> QWidget* { return new FrmConcent(host); });
}

void RegisterSetupAndStressWindows(FrmGirdo& main) {
  // The chooser asks before a file it reads replaces unsaved changes.
  main.RegisterToolWindow(ToolWindow::kInput, [&main](ToolHost& host) -> QWidget* {
    return new FrmInput(host, [&main](QWidget* over, std::function<void()> replace) {
      main.Files().AskThen(over, Loss::kReplace, std::move(replace));
    });
  });
  main.RegisterToolWindow(ToolWindow::kStress,
                          [](ToolHost& host) -> QWidget* { return new FrmStress(host); });
}

namespace {

// The exports of a tool window with a drawing of its own (the main window's
// menus are disabled under it): its Export button's menu offers CSV, SVG, PDF
// and PNG, and a right-click on the window the same and Print (Ctrl+P). Each
// goes through File → Export's dialogs and writers with the window as the
// one in front. The entries are named mnuNAMEExportCsv (right-click),
// mnuNAMEExportButtonCsv (the button's menu, mnuNAMEExport) and mnuNAMEPrint.
void OfferExports(FrmGirdo& main, QWidget* w, QPushButton* button, const char* name) {
  const QString prefix = QStringLiteral("mnu") + QString::fromLatin1(name);
  const std::int16_t lang = main.session().Lang;
  const std::pair<ExportKind, MenuText> exports[] = {{ExportKind::kCsv, MenuText::kExportCsv},
                                                     {ExportKind::kSvg, MenuText::kExportSvg},
                                                     {ExportKind::kPdf, MenuText::kExportPdf},
                                                     {ExportKind::kPng, MenuText::kExportPng}};
  const QString export_word =
      qt::ToQString(MenuWord(MenuText::kExport, lang)).remove(QLatin1Char('&')) +
      QStringLiteral(" ");
  auto* menu = new QMenu(w);
  menu->setObjectName(prefix + QStringLiteral("Export"));
  for (const auto& [kind, text] : exports) {
    const QString format = QString::fromLatin1(kind == ExportKind::kPdf   ? "Pdf"
                                               : kind == ExportKind::kSvg ? "Svg"
                                               : kind == ExportKind::kPng ? "Png"
                                                                          : "Csv");
    auto* a = new QAction(export_word + qt::ToQString(MenuWord(text, lang)), w);
    a->setObjectName(prefix + QStringLiteral("Export") + format);
    QObject::connect(a, &QAction::triggered, w,
                     [&main, kind = kind] { main.Exports().ExportDialog(kind); });
    w->addAction(a);
    // In the button's menu, the format alone.
    auto* item = menu->addAction(qt::ToQString(MenuWord(text, lang)));
    item->setObjectName(prefix + QStringLiteral("ExportButton") + format);
    QObject::connect(item, &QAction::triggered, w,
                     [&main, kind = kind] { main.Exports().ExportDialog(kind); });
  }
  button->setMenu(menu);
  auto* print = new QAction(qt::ToQString(MenuWord(MenuText::kPrint, lang)), w);
  print->setObjectName(prefix + QStringLiteral("Print"));
  print->setShortcut(QKeySequence::Print);
  print->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(print, &QAction::triggered, w, [&main] { main.Exports().PrintDialog(); });
  w->addAction(print);
  w->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace

void RegisterInfluenceWindow(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kInfluence, [&main](ToolHost& host) -> QWidget* {
    auto* w = new FrmInfluence(host, main.InfluenceQuantityWanted(),
                               [](const Session& s, const InfluenceFailure& f) {
                                 return InfluenceFailureText(s.Msg, s.Lang, f);
                               });
    // Its line is the page the exports and the printer take while it is in
    // front, and its values the CSV.
    QPointer<FrmInfluence> window = w;
    main.Exports().SetPageSource(w, [&main, window]() -> Page {
      if (!window || !window->Line()) return {};
      const Session& s = main.session();
      return InfluencePage(s.model, *window->Line(), s.Lang, s.MomentSign);
    });
    main.Exports().SetCsvSource(w, [window]() -> std::string {
      if (!window || !window->Line()) return {};
      return InfluenceCsv(*window->Line());
    });
    OfferExports(main, w, w->ExportButton(), "Influence");
    return w;
  });
}

void RegisterMovingLoadWindow(FrmGirdo& main) {
  main.RegisterToolWindow(ToolWindow::kMovingLoad, [&main](ToolHost& host) -> QWidget* {
    auto* w = new FrmMovingLoad(host);
    // Its envelopes are the page the exports and the printer take while it
    // is in front, and the CSV. It covers the main window's message line, so
    // what an export says is said in its own.
    QPointer<FrmMovingLoad> window = w;
    main.Exports().SetPageSource(w, [&main, window]() -> Page {
      if (!window || !window->Envelope()) return {};
      const Session& s = main.session();
      return MovingLoadPage(s.model, *window->Envelope(), s.Lang, s.MomentSign);
    });
    main.Exports().SetCsvSource(w, [window]() -> std::string {
      if (!window || !window->Envelope()) return {};
      return MovingLoadCsv(*window->Envelope());
    });
    main.Exports().SetMessageLine(w, [window](const QString& text) {
      if (window) window->SetMessage(text);
    });
    OfferExports(main, w, w->ExportButton(), "Moving");
    return w;
  });
}

void RegisterToolWindows(FrmGirdo& main) {
  RegisterEditingWindows(main);
  RegisterSetupAndStressWindows(main);
  RegisterInfluenceWindow(main);
  RegisterMovingLoadWindow(main);
  main.RegisterToolWindow(ToolWindow::kUnits, OpenUnitsWindow);
  main.RegisterToolWindow(ToolWindow::kCombinations, OpenCombinationsWindow);
}

}  // namespace girdo
