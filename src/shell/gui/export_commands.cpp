// frmGirdo: File → Export (the page in front as PDF, SVG or PNG, the results
// as CSV) and File → Print. The page is drawn by the core through a Canvas:
// cairo for the files, QPainter for the printer.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <iostream>

#include "platform/cairo_canvas.h"
#include "platform/qt/painter_canvas.h"
#include "platform/run_time_failure.h"
#include "platform/safe_file.h"
#include "present/results_csv.h"
#include "run/results_page.h"
#include "shell/gui/main_window.h"

namespace girdo {
namespace {

struct ExportWords {
  const char* action;
  MenuText entry;
  MenuText title;
  MenuText filter;
  const char* dialog;
  const char* suffix;
};

ExportWords WordsOf(ExportKind kind) {
  switch (kind) {
    case ExportKind::kPdf:
      return {"mnuExportPdf", MenuText::kExportPdf, MenuText::kExportPdfTitle, MenuText::kPdfFilter,
              "dlgExportPdf", "pdf"};
    case ExportKind::kSvg:
      return {"mnuExportSvg", MenuText::kExportSvg, MenuText::kExportSvgTitle, MenuText::kSvgFilter,
              "dlgExportSvg", "svg"};
    case ExportKind::kPng:
      return {"mnuExportPng", MenuText::kExportPng, MenuText::kExportPngTitle, MenuText::kPngFilter,
              "dlgExportPng", "png"};
    case ExportKind::kCsv:
      break;
  }
  return {"mnuExportCsv", MenuText::kExportCsv, MenuText::kExportCsvTitle, MenuText::kCsvFilter,
          "dlgExportCsv", "csv"};
}

constexpr ExportKind kKinds[] = {ExportKind::kPdf, ExportKind::kSvg, ExportKind::kPng,
                                 ExportKind::kCsv};

std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

}  // namespace

void FrmGirdo::BuildExportMenu() {
  for (ExportKind kind : kKinds) {
    const ExportWords w = WordsOf(kind);
    QAction* a = AddAction(m_export_menu, w.action, w.entry);
    connect(a, &QAction::triggered, this, [this, kind] { ExportDialog(kind); });
  }
  QAction* print = AddAction(m_file_menu, "mnuPrint", MenuText::kPrint);
  print->setShortcut(QKeySequence::Print);
  connect(print, &QAction::triggered, this, &FrmGirdo::PrintDialog);
  connect(m_file_menu, &QMenu::aboutToShow, this, &FrmGirdo::UpdateExportActions);
  UpdateExportActions();
}

void FrmGirdo::UpdateExportActions() {
  if (!m_export_menu) return;
  const bool on = ResultsExportable();
  m_export_menu->setEnabled(on);
  for (ExportKind kind : kKinds) {
    if (QAction* a = MenuAction(WordsOf(kind).action)) a->setEnabled(on);
  }
  if (QAction* a = MenuAction("mnuPrint")) a->setEnabled(on);
}

bool FrmGirdo::ResultsExportable() const {
  if (!CurrentSolution(m_session)) return false;
  for (int i = 0; i < 3; ++i) {
    if (!m_drawn_for[static_cast<std::size_t>(i)] || AreaOutOfDate(i) ||
        !m_diagram_shown[static_cast<std::size_t>(i)]) {
      return false;
    }
  }
  return true;
}

void FrmGirdo::SetPageSource(QWidget* window, PageSource source) {
  std::erase_if(m_page_sources, [window](const auto& s) { return !s.first || s.first == window; });
  if (source) m_page_sources.emplace_back(window, std::move(source));
}

Page FrmGirdo::PageToExport(const QWidget* front) const {
  for (const auto& [window, source] : m_page_sources) {
    if (window && window == front && window->isVisible()) {
      Page page = source();
      if (page.Valid()) return page;
    }
  }
  return ResultsExportable() ? ResultsPage(m_session.solution, m_session.View()) : Page{};
}

Page FrmGirdo::PageToExport() const { return PageToExport(QApplication::activeWindow()); }

void FrmGirdo::ExportDialog(ExportKind kind) {
  // The window in front when the export was asked for: its page, and the
  // dialogs over it (the main window is disabled under a tool window).
  QPointer<QWidget> front = QApplication::activeWindow();
  if (kind == ExportKind::kCsv ? !ResultsExportable() : !PageToExport(front).Valid()) {
    Beep();
    return;
  }
  QWidget* over = front ? front.data() : this;
  const ExportWords w = WordsOf(kind);
  std::filesystem::path start = m_document.file.empty() ? DataFolder() / "Girdo"
                                                        : m_document.file;
  start.replace_extension(w.suffix);
  auto* d = new QFileDialog(over, Word(w.title), FromFs(start), Word(w.filter));
  d->setObjectName(QString::fromLatin1(w.dialog));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  d->setDefaultSuffix(QString::fromLatin1(w.suffix));
  d->setAttribute(Qt::WA_DeleteOnClose);
  AddPlaces(d);
  // The page is taken when the file is chosen.
  connect(d, &QFileDialog::fileSelected, this, [this, kind, front](const QString& f) {
    if (kind != ExportKind::kPng) {
      ExportTo(kind, FsPath(f), m_png_width, front ? front.data() : this);
      return;
    }
    auto* q = new QInputDialog(front ? front.data() : this);
    q->setObjectName(QStringLiteral("dlgPngWidth"));
    q->setWindowTitle(Word(MenuText::kPngWidthTitle));
    q->setLabelText(Word(MenuText::kPngWidthLabel));
    q->setInputMode(QInputDialog::IntInput);
    q->setIntRange(kMinPngWidth, kMaxPngWidth);
    q->setIntStep(100);
    q->setIntValue(m_png_width);
    q->setAttribute(Qt::WA_DeleteOnClose);
    connect(q, &QInputDialog::intValueSelected, this, [this, f, front](int width) {
      m_png_width = width;
      ExportTo(ExportKind::kPng, FsPath(f), width, front ? front.data() : this);
    });
    q->open();
  });
  d->open();
}

bool FrmGirdo::ExportTo(ExportKind kind, const std::filesystem::path& file, int png_width,
                        const QWidget* front) {
  try {
    std::string bytes;
    if (kind == ExportKind::kCsv) {
      const std::optional<ResultSummary> summary =
          ResultsExportable() ? SummariseResults(*m_session.solution) : std::nullopt;
      if (!summary) throw RunTimeFailure("no results of the model now set: analyse first");
      bytes = ResultsCsvWithReactions(*m_session.solution, *summary);
    } else {
      const Page page = front ? PageToExport(front) : PageToExport();
      if (!page.Valid()) throw RunTimeFailure("no results of the model now set: analyse first");
      bytes = kind == ExportKind::kPdf   ? PagePdf(page)
              : kind == ExportKind::kSvg ? PageSvg(page)
                                         : PagePng(page, png_width);
    }
    WriteExportFile(file, bytes);
  } catch (const std::exception& e) {
    std::cerr << "girdo: not exported: " << e.what() << "\n";
    Beep();
    ShowMessage(Word(MenuText::kNotExported).replace(QStringLiteral("%1"),
                                                      qt::ToQString(e.what())));
    return false;
  }
  ShowMessage(Word(MenuText::kExported).replace(QStringLiteral("%1"), FromFs(file.filename())));
  return true;
}

void FrmGirdo::PrintDialog() {
  QPointer<QWidget> front = QApplication::activeWindow();
  if (!PageToExport(front).Valid()) {
    Beep();
    return;
  }
  if (!m_printer) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageOrientation(QPageLayout::Landscape);
  }
  auto* d = new QPrintDialog(m_printer.get(), front ? front.data() : this);
  d->setObjectName(QStringLiteral("dlgPrint"));
  d->setWindowTitle(Word(MenuText::kPrintTitle));
  d->setAttribute(Qt::WA_DeleteOnClose);
  connect(d, &QDialog::accepted, this,
          [this, front] { PrintTo(*m_printer, front ? front.data() : this); });
  d->open();
}

bool FrmGirdo::PrintTo(QPrinter& printer, const QWidget* front) {
  const Page page = front ? PageToExport(front) : PageToExport();
  if (!page.Valid()) return false;
  QPainter p;
  if (!p.begin(&printer)) {
    Beep();
    ShowMessage(Word(MenuText::kNotExported).replace(QStringLiteral("%1"),
                                                      Word(MenuText::kPrintTitle)));
    return false;
  }
  qt::PaintPage(p, page, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
  p.end();
  ShowMessage(Word(MenuText::kPrinted));
  return true;
}

}  // namespace girdo
