// File → Export (the page in front as PDF, SVG or PNG, the results as CSV) and
// File → Print. The page is the one of the window in front: a window with a
// drawing of its own registers where its page comes from; otherwise (and when
// that window has no page now) it is the results page of the last analysis,
// offered only while its results belong to the model now set.
#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/page.h"
#include "shell/menu_texts.h"

class QPrinter;
class QWidget;

namespace girdo {

class FrmGirdo;

// What File → Export writes: the page in front as PDF, SVG or PNG, or the
// results as CSV.
enum class ExportKind { kPdf, kSvg, kPng, kCsv };

class ExportCommands : public QObject {
  Q_OBJECT
 public:
  explicit ExportCommands(FrmGirdo& main);
  ~ExportCommands() override;

  using PageSource = std::function<Page()>;
  void SetPageSource(QWidget* window, PageSource source);
  // The page of `front` (by default the active window).
  Page PageToExport(const QWidget* front) const;
  Page PageToExport() const;
  // A window whose values are the CSV while it is in front (an empty text
  // when it has none now); otherwise the CSV is the last analysis's results.
  using CsvSource = std::function<std::string()>;
  void SetCsvSource(QWidget* window, CsvSource source);
  // The CSV of `front`: its own, or the results; empty when there is none.
  std::string CsvToExport(const QWidget* front) const;
  // A window whose message line covers the main window's: what an export or
  // a print of its page says is said there too (without the main line's
  // leading blanks).
  using MessageLine = std::function<void(const QString&)>;
  void SetMessageLine(QWidget* window, MessageLine line);
  // The last analysis's results belong to the model now set (and drew their
  // diagrams): only then are the results exported.
  bool ResultsExportable() const;
  // Opens the file dialog of an export (for PNG then the width question)
  // over the window in front, whose page it exports.
  void ExportDialog(ExportKind kind);
  // Writes the export of the page of `front` (nullptr: the active window) to
  // `file` (replaced whole); the message line says what happened. Returns
  // true when written.
  bool ExportTo(ExportKind kind, const std::filesystem::path& file,
                int png_width = kDefaultPngWidthPx, const QWidget* front = nullptr);
  static constexpr int kDefaultPngWidthPx = 2000;
  // The print dialog (landscape unless the user changed it), then the page.
  void PrintDialog();
  // Prints the page of `front` to `printer` as large as it fits; false when
  // nothing was printed.
  bool PrintTo(QPrinter& printer, const QWidget* front = nullptr);

 private:
  QString Word(MenuText t) const;
  // In the main window's message line and in that of `from`, if it has one.
  void Say(const QString& text, const QWidget* from);

  FrmGirdo& m_main;
  std::vector<std::pair<QPointer<QWidget>, PageSource>> m_page_sources;
  std::vector<std::pair<QPointer<QWidget>, CsvSource>> m_csv_sources;
  std::vector<std::pair<QPointer<QWidget>, MessageLine>> m_message_lines;
  std::unique_ptr<QPrinter> m_printer;
  int m_png_width = kDefaultPngWidthPx;
};

}  // namespace girdo
