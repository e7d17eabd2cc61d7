// File → Export and File → Print (see export_commands.h). The page is drawn by
// the core through a Canvas: cairo for the files, QPainter for the printer.
#include "shell/gui/export_commands.h"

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
#include "shell/gui/document_commands.h"
#include "shell/gui/main_window.h"
#include "shell/menu_texts.h"

namespace girdo {
namespace {

// The language-independent half of an export kind: which menu words to look up and the fixed names
// of its dialog. Word() turns the MenuText members into text only when a dialog is built, so the
// dialog follows the language then set.
struct ExportWords {
  MenuText entry;
  MenuText title;
  MenuText filter;
  const char* dialog;
  const char* suffix;
};

// CSV leaves the switch and shares the final return, so a value always comes back; with no default
// label, the compiler can still warn about an ExportKind added without a case here.
ExportWords WordsOf(ExportKind kind) {
  switch (kind) {
    case ExportKind::kPdf:
      return {MenuText::kExportPdf, MenuText::kExportPdfTitle, MenuText::kPdfFilter, "dlgExportPdf",
              "pdf"};
    case ExportKind::kSvg:
      return {MenuText::kExportSvg, MenuText::kExportSvgTitle, MenuText::kSvgFilter, "dlgExportSvg",
              "svg"};
    case ExportKind::kPng:
      return {MenuText::kExportPng, MenuText::kExportPngTitle, MenuText::kPngFilter, "dlgExportPng",
              "png"};
    case ExportKind::kCsv:
      break;
  }
  return {MenuText::kExportCsv, MenuText::kExportCsvTitle, MenuText::kCsvFilter, "dlgExportCsv",
          "csv"};
}

// encodeName gives the bytes the file system uses for the name, so a path chosen in a Qt dialog
// keeps its non-ASCII characters. FromFs is the way back, for display.
std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

}  // namespace

ExportCommands::ExportCommands(FrmGirdo& main) : QObject(&main), m_main(main) {}

ExportCommands::~ExportCommands() = default;

// The main line gets the text as given, a registered line gets it trimmed. The null test on
// `window` matters twice: an entry whose window was destroyed holds a null QPointer, and without
// the test it would match a null `from`.
void ExportCommands::Say(const QString& text, const QWidget* from) {
  m_main.SetMessage(text.toStdString());
  for (const auto& [window, line] : m_message_lines) {
    if (window && window == from) line(text.trimmed());
  }
}

QString ExportCommands::Word(MenuText t) const {
  return qt::ToQString(MenuWord(t, m_main.session().Lang));
}

bool ExportCommands::ResultsExportable() const { return m_main.ResultsExportable(); }

// Drops this window's earlier entry and those of destroyed windows before adding, so a window has
// at most one source. An empty `source` therefore just unregisters the window. SetCsvSource and
// SetMessageLine work the same way.
void ExportCommands::SetPageSource(QWidget* window, PageSource source) {
  std::erase_if(m_page_sources, [window](const auto& s) { return !s.first || s.first == window; });
  if (source) m_page_sources.emplace_back(window, std::move(source));
}

// Tries three pages in order: the front window's own, the envelope in view, then the results page
// built here. A front window whose page is invalid falls through to the others; an invalid Page
// comes back when the results may not be exported.
Page ExportCommands::PageToExport(const QWidget* front) const {
  for (const auto& [window, source] : m_page_sources) {
    if (window && window == front && window->isVisible()) {
      Page page = source();
      if (page.Valid()) return page;
    }
  }
  if (!ResultsExportable()) return Page{};
  // A combination's envelope in view: its own page.
  if (Page envelope = m_main.EnvelopePageNow(); envelope.Valid()) return envelope;
  const Session& session = m_main.session();
  PageHeading heading;
  heading.name = m_main.Files().File().stem().string();
  heading.file = m_main.Files().File().string();
  // Only a named file can carry the remark; for an unnamed model `heading.file` stays empty, even
  // with unsaved changes.
  if (!heading.file.empty() && m_main.Files().Modified()) {
    heading.file += session.Lang == 0 ? "（未保存の変更あり）" : " (with unsaved changes)";
  }
  // A time of 0 means none was recorded, so the heading's analysis time is left unset.
  if (session.solution_time != 0) heading.analysed = AnalysisTimeText(session.solution_time);
  heading.units = session.units;
  return ResultsPage(session.solution, session.View(), heading);
}

void ExportCommands::SetCsvSource(QWidget* window, CsvSource source) {
  std::erase_if(m_csv_sources, [window](const auto& s) { return !s.first || s.first == window; });
  if (source) m_csv_sources.emplace_back(window, std::move(source));
}

// Unlike PageToExport, this does not fall back when the front window has a source: its empty text
// is returned as it is, and the callers take that as nothing to export.
std::string ExportCommands::CsvToExport(const QWidget* front) const {
  for (const auto& [window, source] : m_csv_sources) {
    if (window && window == front && window->isVisible()) return source();
  }
  return m_main.ResultsCsvNow();
}

void ExportCommands::SetMessageLine(QWidget* window, MessageLine line) {
  std::erase_if(m_message_lines, [window](const auto& s) { return !s.first || s.first == window; });
  if (line) m_message_lines.emplace_back(window, std::move(line));
}

Page ExportCommands::PageToExport() const { return PageToExport(QApplication::activeWindow()); }

void ExportCommands::ExportDialog(ExportKind kind) {
  // The window in front when the export was asked for: its page, and the
  // dialogs over it (the main window is disabled under a tool window).
  QPointer<QWidget> front = QApplication::activeWindow();
  // The same functions that ExportTo uses decide here whether there is anything to export, so the
  // dialog does not open for nothing. Their result is thrown away; the content is made again once
  // a file is chosen.
  if (kind == ExportKind::kCsv ? CsvToExport(front).empty() : !PageToExport(front).Valid()) {
    m_main.Beep();
    return;
  }
  QWidget* over = front ? front.data() : &m_main;
  const ExportWords w = WordsOf(kind);
  const std::filesystem::path& open = m_main.Files().File();
  // The proposed name is the open file with its last extension swapped: beam.v2.ini becomes
  // beam.v2.pdf for a PDF. An unnamed model starts as Girdo.pdf in the output folder.
  std::filesystem::path start = open.empty() ? m_main.session().OutputDir / "Girdo" : open;
  start.replace_extension(w.suffix);
  auto* d = new QFileDialog(over, Word(w.title), FromFs(start), Word(w.filter));
  d->setObjectName(QString::fromLatin1(w.dialog));
  d->setOption(QFileDialog::DontUseNativeDialog);
  d->setAcceptMode(QFileDialog::AcceptSave);
  d->setFileMode(QFileDialog::AnyFile);
  d->setDefaultSuffix(QString::fromLatin1(w.suffix));
  d->setAttribute(Qt::WA_DeleteOnClose);
  m_main.Files().AddPlaces(*d);
  // The page is taken when the file is chosen.
  connect(d, &QFileDialog::fileSelected, this, [this, kind, front](const QString& f) {
    // Only PNG needs a width, so the other kinds are written at once; the width passed along with
    // them is ignored by ExportTo. `front` may have gone since the dialog opened, and the main
    // window then stands in, because a null pointer would make ExportTo pick whatever window is
    // active.
    if (kind != ExportKind::kPng) {
      ExportTo(kind, FsPath(f), m_png_width, front ? front.data() : static_cast<QWidget*>(&m_main));
      return;
    }
    auto* q = new QInputDialog(front ? front.data() : static_cast<QWidget*>(&m_main));
    q->setObjectName(QStringLiteral("dlgPngWidth"));
    q->setWindowTitle(Word(MenuText::kPngWidthTitle));
    q->setLabelText(Word(MenuText::kPngWidthLabel));
    q->setInputMode(QInputDialog::IntInput);
    q->setIntRange(kMinPngWidth, kMaxPngWidth);
    q->setIntStep(100);
    q->setIntValue(m_png_width);
    q->setAttribute(Qt::WA_DeleteOnClose);
    connect(q, &QInputDialog::intValueSelected, this, [this, f, front](int width) {
      // Kept only when the width is accepted, so the next PNG export proposes the same number and
      // a cancelled question leaves the old one.
      m_png_width = width;
      ExportTo(ExportKind::kPng, FsPath(f), width,
               front ? front.data() : static_cast<QWidget*>(&m_main));
    });
    // open() returns at once, so everything the handler needs is captured by value: `f` and
    // `front` must outlive the slot that made this dialog.
    q->open();
  });
  d->open();
}

// Makes the complete bytes in memory first and writes them last, so a missing page or a failed
// drawing throws before the target file is touched. Any std::exception, from drawing or writing,
// ends in the same beep, message and false.
bool ExportCommands::ExportTo(ExportKind kind, const std::filesystem::path& file, int png_width,
                              const QWidget* front) {
  // Settled once, so the window whose page is exported is also the one whose message line reports
  // the outcome.
  const QWidget* from = front ? front : QApplication::activeWindow();
  try {
    std::string bytes;
    if (kind == ExportKind::kCsv) {
      bytes = CsvToExport(from);
      if (bytes.empty()) throw RunTimeFailure("no results of the model now set: analyse first");
    } else {
      const Page page = PageToExport(from);
      if (!page.Valid()) throw RunTimeFailure("no results of the model now set: analyse first");
      bytes = kind == ExportKind::kPdf   ? PagePdf(page)
              : kind == ExportKind::kSvg ? PageSvg(page)
                                         : PagePng(page, png_width);
    }
    WriteExportFile(file, bytes);
  } catch (const std::exception& e) {
    std::cerr << "girdo: not exported: " << e.what() << "\n";
    m_main.Beep();
    Say(Word(MenuText::kNotExported).replace(QStringLiteral("%1"), qt::ToQString(e.what())), from);
    return false;
  }
  Say(Word(MenuText::kExported).replace(QStringLiteral("%1"), FromFs(file.filename())), from);
  return true;
}

void ExportCommands::PrintDialog() {
  QPointer<QWidget> front = QApplication::activeWindow();
  if (!PageToExport(front).Valid()) {
    m_main.Beep();
    return;
  }
  // The printer is made on first use and kept, so choices made in the dialog are still there next
  // time. Landscape is set only here, because setting it on every call would undo the user's own
  // orientation.
  if (!m_printer) {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageOrientation(QPageLayout::Landscape);
  }
  auto* d =
      new QPrintDialog(m_printer.get(), front ? front.data() : static_cast<QWidget*>(&m_main));
  d->setObjectName(QStringLiteral("dlgPrint"));
  d->setWindowTitle(Word(MenuText::kPrintTitle));
  d->setAttribute(Qt::WA_DeleteOnClose);
  // The page is fetched again by PrintTo after the dialog is accepted; the check above only
  // decided whether to ask.
  connect(d, &QDialog::accepted, this, [this, front] {
    PrintTo(*m_printer, front ? front.data() : static_cast<QWidget*>(&m_main));
  });
  d->open();
}

bool ExportCommands::PrintTo(QPrinter& printer, const QWidget* front) {
  const QWidget* from = front ? front : QApplication::activeWindow();
  const Page page = PageToExport(from);
  if (!page.Valid()) return false;
  QPainter p;
  // begin() fails when the printer cannot start a job, for example when its output cannot be
  // opened; nothing has been drawn by then.
  if (!p.begin(&printer)) {
    m_main.Beep();
    Say(Word(MenuText::kNotExported).replace(QStringLiteral("%1"), Word(MenuText::kPrintTitle)),
        from);
    return false;
  }
  // Only the size of pageRect is used. The painter's origin already lies at the corner of the
  // printable area, so taking the rectangle's own offset as well would count the margins twice.
  qt::PaintPage(p, page, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
  // Ending the painter finishes the print job, so the success message comes after it.
  p.end();
  Say(Word(MenuText::kPrinted), from);
  return true;
}

}  // namespace girdo
