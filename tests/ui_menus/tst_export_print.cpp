// File → Export and File → Print as a user drives them: offered only while
// the results belong to the model now set, a PDF, a PNG of a chosen width and
// the CSV written through the menus and their dialogs, and the page printed to
// a PDF file through QPrinter (landscape unless the user chose otherwise).
#include <QInputDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>

#include "editing_support.h"
#include "menu_support.h"
#include "present/gui/influence_window.h"
#include "present/influence_texts.h"
#include "present/model_sketch.h"
#include "shell/gui/tool_windows.h"

using namespace girdo;
using namespace girdo::test;

namespace {

QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages and the page's width and height in points, from pdfinfo.
struct PdfFacts {
  int pages = 0;
  double width = 0, height = 0;
};
PdfFacts PdfInfo(const QString& file) {
  PdfFacts f;
  for (const QString& line : Run(QStringLiteral("pdfinfo"), {file}).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("Pages:"))) f.pages = line.mid(6).trimmed().toInt();
    if (line.startsWith(QLatin1String("Page size:"))) {
      const QStringList w = line.mid(10).simplified().split(QLatin1Char(' '));
      if (w.size() >= 3) {
        f.width = w[0].toDouble();
        f.height = w[2].toDouble();
      }
    }
  }
  return f;
}

int PngWidth(const QByteArray& bytes) {
  if (bytes.size() < 24 || bytes.mid(1, 3) != "PNG") return 0;
  int w = 0;
  for (int i = 16; i < 20; ++i) w = (w << 8) | static_cast<unsigned char>(bytes[i]);
  return w;
}

bool Offered(FrmGirdo& w) {
  bool all = true, none = true;
  for (const char* name :
       {"mnuExportPdf", "mnuExportSvg", "mnuExportPng", "mnuExportCsv", "mnuPrint"}) {
    const bool on = w.Menus().Action(name)->isEnabled();
    all = all && on;
    none = none && !on;
  }
  const bool menu = w.Menus().Menu("mnuExport")->isEnabled();
  if (all && menu) return true;
  if (none && !menu) return false;
  qWarning("the export entries disagree");
  return !none;
}

}  // namespace

class ExportPrint : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  void exportsThroughTheMenusAndPrintsToAPdfFile() {
    AppDir dir;
    dir.Write("Girdo.ini", QByteArray(" 1305 \r\n 570 \r\n 1 \r\n 1 \r\n"));
    auto w = OpenMain(dir, RegisterToolWindows);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(!Offered(*w));

    SimplySupportedUniform(w->session().model);
    RedrawModelSketch(*w->Element(), w->session().model);
    DoubleClick(w->Results(1), 3000, 600);
    QVERIFY(w->session().solution);
    QVERIFY(Offered(*w));

    // PDF: the name typed without its suffix gets one.
    ClickMenu(*w, "mnuFile", "mnuExport", "mnuExportPdf");
    AnswerFileDialog("dlgExportPdf", QP(dir.File("page")));
    QTRY_VERIFY(QFile::exists(QP(dir.File("page.pdf"))));
    const PdfFacts pdf = PdfInfo(QP(dir.File("page.pdf")));
    QCOMPARE(pdf.pages, 1);
    QVERIFY(pdf.width > pdf.height);
    QVERIFY(w->MessageText().contains(QStringLiteral("Exported: page.pdf")));
    QVERIFY(Run(QStringLiteral("pdftotext"), {QP(dir.File("page.pdf")), QStringLiteral("-")})
                .contains(QStringLiteral("128")));

    // PNG at a width typed into the question that follows the file.
    ClickMenu(*w, "mnuFile", "mnuExport", "mnuExportPng");
    AnswerFileDialog("dlgExportPng", QP(dir.File("page.png")));
    QInputDialog* q = nullptr;
    QTRY_VERIFY((q = OpenWindow<QInputDialog>("dlgPngWidth")));
    QCOMPARE(q->intValue(), 2000);
    auto* spin = q->findChild<QSpinBox*>();
    QVERIFY(spin);
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("800"));
    QTest::keyClick(spin, Qt::Key_Return);
    QTRY_VERIFY(QFile::exists(QP(dir.File("page.png"))));
    QCOMPARE(PngWidth(dir.Read("page.png")), 800);

    ClickMenu(*w, "mnuFile", "mnuExport", "mnuExportCsv");
    AnswerFileDialog("dlgExportCsv", QP(dir.File("results.csv")));
    QTRY_VERIFY(QFile::exists(QP(dir.File("results.csv"))));
    QVERIFY(dir.Read("results.csv").startsWith("element,node,x/L,w/L,theta,"));

    // Print: the dialog offers landscape; the page printed to a PDF file.
    ClickMenu(*w, "mnuFile", "mnuPrint");
    QPrintDialog* d = nullptr;
    QTRY_VERIFY((d = OpenWindow<QPrintDialog>("dlgPrint")));
    QCOMPARE(d->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    d->reject();
    QTRY_VERIFY(!OpenWindow("dlgPrint"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QP(dir.File("printed.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QVERIFY(w->Exports().PrintTo(printer));
    const PdfFacts printed = PdfInfo(QP(dir.File("printed.pdf")));
    QCOMPARE(printed.pages, 1);
    QVERIFY(printed.width > printed.height);
    const QString text =
        Run(QStringLiteral("pdftotext"), {QP(dir.File("printed.pdf")), QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Bending moment")), qPrintable(text));

    // A changed model: no export of the old results as new ones.
    w->session().model.Dload(3) = 2;
    w->ModelChanged();
    QVERIFY(!Offered(*w));
    QVERIFY(!w->Exports().ExportTo(ExportKind::kPdf, dir.File("stale.pdf")));
    QVERIFY(!QFile::exists(QP(dir.File("stale.pdf"))));
    DoubleClick(w->Results(1), 3000, 600);
    QVERIFY(Offered(*w));
  }

  // With the influence line window in front, its line is the page: through
  // the window's own entries (the main window's menus are disabled under it).
  void theInfluenceWindowInFrontExportsItsLine() {
    AppDir dir;
    dir.Write("Girdo.ini", QByteArray(" 1305 \r\n 570 \r\n 1 \r\n 1 \r\n"));
    auto w = OpenMain(dir, RegisterToolWindows);
    SimplySupportedUniform(w->session().model);
    RedrawModelSketch(*w->Element(), w->session().model);
    DoubleClick(w->Results(1), 3000, 600);
    QVERIFY(w->session().solution);
    Press(w->Results(2), Qt::RightButton, 200.f * 9 + 100, 600);
    FrmInfluence* inf = nullptr;
    QTRY_VERIFY((inf = OpenWindow<FrmInfluence>("frmInfluence")));
    QVERIFY(inf->Line().has_value());
    inf->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(inf));
    const QString title = Q(InfluenceTitle(1, InfluenceQuantity::kMoment, 9));

    auto* action = inf->findChild<QAction*>(QStringLiteral("mnuInfluenceExportPdf"));
    QVERIFY(action);
    action->trigger();
    AnswerFileDialog("dlgExportPdf", QP(dir.File("influence.pdf")));
    QTRY_VERIFY(QFile::exists(QP(dir.File("influence.pdf"))));
    QCOMPARE(PdfInfo(QP(dir.File("influence.pdf"))).pages, 1);
    const QString text =
        Run(QStringLiteral("pdftotext"), {QP(dir.File("influence.pdf")), QStringLiteral("-")});
    QVERIFY2(text.contains(title.left(20)), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Shear force")));

    // The Export button in view, its menu the four formats; its CSV is the
    // line: the moment at x = 8 under a unit force at x, on a simply supported
    // span of 32, is x (32 - 8) / 32 left of the node and 8 (32 - x) / 32
    // right of it.
    if (const QByteArray shots = qgetenv("GIRDO_SHOTS"); !shots.isEmpty()) {
      inf->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/influence.png"));
    }
    auto* button = inf->ExportButton();
    QVERIFY(button->isVisible());
    QVERIFY(inf->rect().contains(button->geometry()));
    QVERIFY(!button->geometry().intersects(inf->Picture()->geometry()));
    QVERIFY(button->menu());
    QStringList names;
    for (QAction* a : button->menu()->actions()) names << a->objectName();
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("mnuInfluenceExportButtonCsv mnuInfluenceExportButtonSvg "
                            "mnuInfluenceExportButtonPdf mnuInfluenceExportButtonPng"));
    inf->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(inf));
    button->menu()->actions().front()->trigger();
    AnswerFileDialog("dlgExportCsv", QP(dir.File("influence.csv")));
    QTRY_VERIFY(QFile::exists(QP(dir.File("influence.csv"))));
    const QList<QByteArray> rows = dir.Read("influence.csv").split('\n');
    QCOMPARE(rows.front(), QByteArray("node,x/L,M L/EIo\r"));
    for (int node : {1, 5, 9, 17, 33}) {
      const QList<QByteArray> cells = rows[node].trimmed().split(',');
      QCOMPARE(cells[0].toInt(), node);
      const double x = node - 1;
      const double theory = x <= 8 ? x * 24 / 32 : 8 * (32 - x) / 32;
      QVERIFY2(std::abs(cells[2].toDouble() - theory) <= 1e-9 * 6,
               qPrintable(QString::fromLatin1(rows[node])));
    }

    // The same window's page when it is named as the one in front; the
    // results page once it is closed.
    QVERIFY(w->Exports().ExportTo(ExportKind::kSvg, dir.File("influence.svg"), 2000, inf));
    QVERIFY(QString::fromUtf8(dir.Read("influence.svg")).contains(title.toHtmlEscaped()));
    inf->close();
    FlushDeletes();
    QVERIFY(w->Exports().ExportTo(ExportKind::kSvg, dir.File("results.svg"), 2000, w.get()));
    QVERIFY(dir.Read("results.svg").contains("Bending moment M L/EIo"));
  }
};

QTEST_MAIN(ExportPrint)
#include "tst_export_print.moc"
