// The Moving Load window as a user drives it: opened from the Analysis
// menu, the vehicle typed or picked from the kept ones, a bad vehicle, the
// envelope pointed at, Play and Stop, the Export button and its menu, both
// languages. (The envelopes themselves are tested against beam theory and
// brute force in the core tests.)
#include <QImage>
#include <QInputDialog>
#include <QMenu>
#include <QProcess>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

#include "beams.h"
#include "file_dialog_support.h"
#include "present/moving_load_drawing.h"
#include "present/screen_geometry.h"
#include "setup/gui/moving_load_window.h"
#include "setup_test_support.h"
#include "shell/gui/export_commands.h"
#include "shell/gui/main_menus.h"
#include "shell/gui/tool_windows.h"

using namespace girdo;
using namespace girdo::test;

namespace {

class MovingProgram : public test::Program {
 public:
  explicit MovingProgram(std::int16_t lang = 1) : test::Program(lang, RegisterToolWindows) {}
  ~MovingProgram() {
    if (QWidget* w = OpenWindow("frmMovingLoad")) w->close();
    FlushDeletes();
  }
  FrmMovingLoad* Open() {
    QAction* entry = Main().Menus().Action("mnuMovingLoad");
    if (!entry) return nullptr;
    entry->trigger();
    return OpenWindow<FrmMovingLoad>("frmMovingLoad");
  }
};

std::string ReadBytes(const std::filesystem::path& file) {
  QFile f(QString::fromStdString(file.string()));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

void Type(qt::ClassicText* box, const QString& text) {
  box->SetText(text);
  emit box->Committed();
}

// Presses the button as a user does and clicks `entry` in the menu it opens
// (the menu runs an event loop of its own until an entry is picked).
void PickFromMenu(QPushButton* button, const QString& entry) {
  QMenu* menu = button->menu();
  QVERIFY(menu);
  QAction* action = menu->findChild<QAction*>(entry);
  QVERIFY2(action, qPrintable(entry));
  bool picked = false;
  QTimer pick;
  pick.setInterval(20);
  QObject::connect(&pick, &QTimer::timeout, [&] {
    if (picked || !menu->isVisible()) return;
    picked = true;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
  });
  pick.start();
  QTest::mouseClick(button, Qt::LeftButton);
  QTRY_VERIFY(picked && !menu->isVisible());
}

QString PdfText(const std::filesystem::path& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QP(file), QStringLiteral("-")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestMovingLoadWindow : public QObject {
  Q_OBJECT

 private slots:
  // One axle on the simple span: PL/4 at midspan, the place named on
  // pointing, Play and Stop, and a bad vehicle.
  void showsPointsPlaysAndExports() {
    MovingProgram p(1);
    p.S().model = SimplySupported();
    FrmMovingLoad* w = p.Open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Moving Load"));
    QVERIFY(!p.Main().isEnabled());
    QVERIFY(w->Envelope());  // the vehicle the boxes start with

    Type(w->Spacings(), QString());
    Type(w->Axles(), QStringLiteral("2.5"));
    QVERIFY(w->Envelope());
    const MovingLoadEnvelope& env = *w->Envelope();
    QVERIFY(std::fabs(env.nodes[16].moment.max.value - 20) < 1e-9);
    QVERIFY(w->Picture()->HasDrawing());

    // Pointing at the largest moment at midspan puts the axle there.
    const float y = MovingBandY(env, MovingBand::kMoment, 20, p.S().MomentSign);
    w->PointAt(NodeX(17), y);
    QVERIFY(w->Shown());
    QVERIFY(std::fabs(w->Shown()->x - 16) < 1e-9);
    QVERIFY2(w->Message().contains(QStringLiteral("coincident shear -1.25")),
             qPrintable(w->Message()));

    QTest::mouseClick(w->PlayButton(), Qt::LeftButton);
    QVERIFY(w->Playing());
    QCOMPARE(w->PlayButton()->text(), QStringLiteral("Stop"));
    const double start = CrossingOf(env.vehicle, TravelDirection::kForward).first;
    QTRY_VERIFY(w->Shown() && w->Shown()->x > start);
    QTest::mouseClick(w->PlayButton(), Qt::LeftButton);
    QVERIFY(!w->Playing());
    QCOMPARE(w->PlayButton()->text(), QStringLiteral("Play"));

    // A vehicle that cannot be: no envelope, the reason, nothing exported.
    const std::filesystem::path dir = p.AppDir();
    Type(w->Axles(), QStringLiteral("1, 2"));
    QVERIFY(!w->Envelope());
    QVERIFY2(w->Message().contains(QStringLiteral("2 axles need 1 spacing")),
             qPrintable(w->Message()));
    QVERIFY(!w->ExportButton()->isEnabled());
    QVERIFY(!p.Main().Exports().ExportTo(ExportKind::kCsv, dir / "none.csv",
                                         ExportCommands::kDefaultPngWidthPx, w));
    QVERIFY(!std::filesystem::exists(dir / "none.csv"));

    // The picture of the README: a three-axle vehicle on two spans, pointed
    // at the largest moment in the first span.
    if (qEnvironmentVariableIsSet("GIRDO_SHOT")) {
      TwoEqualSpansUniform(p.S().model);
      Type(w->Spacings(), QStringLiteral("3, 1.2"));
      Type(w->Axles(), QStringLiteral("1, 2, 2"));
      const MovingLoadEnvelope& two = *w->Envelope();
      w->PointAt(NodeX(8), MovingBandY(two, MovingBand::kMoment, two.nodes[7].moment.max.value,
                                       p.S().MomentSign));
      w->grab().save(qEnvironmentVariable("GIRDO_SHOT"));
    }

    w->close();
    FlushDeletes();
    QVERIFY(p.Main().isEnabled());
  }

  // The Export button in the row of Play, its menu the four formats, each
  // through the file dialog into a folder: one axle P = 2.5 on the simple
  // span of 32 elements, whose largest moment at x is P x (32 - x) / 32.
  void exportsTheEnvelopesThroughItsButton() {
    MovingProgram p(1);
    p.S().model = SimplySupported();
    FrmMovingLoad* w = p.Open();
    QVERIFY(w);
    Type(w->Spacings(), QString());
    Type(w->Axles(), QStringLiteral("2.5"));
    QVERIFY(w->Envelope());

    QPushButton* button = w->ExportButton();
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Export"));
    QVERIFY(w->rect().contains(button->geometry()));
    QVERIFY(!button->geometry().intersects(w->Picture()->geometry()));
    QCOMPARE(button->geometry().top(), w->PlayButton()->geometry().top());
    QVERIFY(button->menu());
    QStringList names;
    for (QAction* a : button->menu()->actions()) names << a->objectName();
    QCOMPARE(names.join(QLatin1Char(' ')),
             QStringLiteral("mnuMovingExportButtonCsv mnuMovingExportButtonSvg "
                            "mnuMovingExportButtonPdf mnuMovingExportButtonPng"));

    const std::filesystem::path dir = p.AppDir() / "out";
    std::filesystem::create_directory(dir);
    const struct {
      const char* entry;
      const char* dialog;
      const char* file;
    } formats[] = {{"mnuMovingExportButtonCsv", "dlgExportCsv", "moving.csv"},
                   {"mnuMovingExportButtonSvg", "dlgExportSvg", "moving.svg"},
                   {"mnuMovingExportButtonPdf", "dlgExportPdf", "moving.pdf"},
                   {"mnuMovingExportButtonPng", "dlgExportPng", "moving.png"}};
    for (const auto& f : formats) {
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      PickFromMenu(button, QString::fromLatin1(f.entry));
      AnswerFileDialog(f.dialog, QP(dir / f.file));
      if (QLatin1String(f.dialog) == QLatin1String("dlgExportPng")) {
        // The width asked after the file: the 2000 pixels offered.
        QInputDialog* q = nullptr;
        QTRY_VERIFY((q = OpenWindow<QInputDialog>("dlgPngWidth")));
        QCOMPARE(q->intValue(), 2000);
        auto* spin = q->findChild<QSpinBox*>();
        QVERIFY(spin);
        QTest::keyClick(spin, Qt::Key_Return);
      }
      QTRY_VERIFY(std::filesystem::exists(dir / f.file));
      // Said in the window's own message line (it covers the main window's).
      QTRY_COMPARE(w->Message(), QStringLiteral("Exported: ") + QString::fromLatin1(f.file));
    }

    // CSV: a row of each quantity at every node, the moment's largest value
    // that of the axle standing on the node.
    const std::string csv = ReadBytes(dir / "moving.csv");
    QVERIFY(csv.rfind("node,x/L,quantity,max,", 0) == 0);
    std::vector<int> moments;
    for (const QString& row : QString::fromStdString(csv).split(QStringLiteral("\r\n"))) {
      const QStringList cells = row.split(QLatin1Char(','));
      if (cells.size() < 8 || cells[2] != QLatin1String("moment")) continue;
      const int node = cells[0].toInt();
      const double x = node - 1;
      const double theory = 2.5 * x * (32 - x) / 32;
      QVERIFY2(std::fabs(cells[3].toDouble() - theory) <= 1e-9 * 20, qPrintable(row));
      QVERIFY2(std::fabs(cells[7].toDouble()) <= 1e-9 * 20, qPrintable(row));
      moments.push_back(node);
    }
    std::vector<int> every(33);
    for (int j = 0; j < 33; ++j) every[static_cast<std::size_t>(j)] = j + 1;
    QCOMPARE(moments, every);
    QVERIFY(csv.find("\r\n1,0,shear_left,") == std::string::npos);
    QVERIFY(csv.find("\r\n1,0,shear_right,") != std::string::npos);
    QVERIFY(csv.find("\r\n33,32,shear_left,") != std::string::npos);
    QVERIFY(csv.find("\r\n33,32,shear_right,") == std::string::npos);

    // SVG: well formed, with the title and both bands.
    const QString svg = QString::fromStdString(ReadBytes(dir / "moving.svg"));
    QXmlStreamReader xml(svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    while (!xml.atEnd()) xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QString title = Q(MovingTitle(1, w->Envelope()->vehicle));
    QVERIFY2(svg.contains(title.toHtmlEscaped()), qPrintable(title));
    QVERIFY(svg.contains(QStringLiteral("Shear force S L^2/EIo")));
    QVERIFY(svg.contains(QStringLiteral("Bending moment M L/EIo")));

    // PDF: a PDF file whose text holds the moment's band and its peak PL/4
    // at midspan.
    QVERIFY(ReadBytes(dir / "moving.pdf").rfind("%PDF", 0) == 0);
    const QString pdf = PdfText(dir / "moving.pdf");
    QVERIFY2(pdf.contains(QStringLiteral("Bending moment M L/EIo")), qPrintable(pdf));
    QVERIFY2(pdf.contains(QStringLiteral("max 20 at x/L = 16")), qPrintable(pdf));

    // PNG: its signature, the drawing's proportions at the width asked, and
    // the moment band filled where the envelope is (at a quarter span, half
    // way to its largest value 15).
    const std::string png = ReadBytes(dir / "moving.png");
    QVERIFY(png.rfind("\x89PNG\r\n\x1a\n", 0) == 0);
    QImage image;
    QVERIFY(image.loadFromData(QByteArray::fromStdString(png), "PNG"));
    QCOMPARE(image.width(), 2000);
    QCOMPARE(image.height(), static_cast<int>(std::lround(2000.0 * kMovingHeight / kMovingWidth)));
    const double px = 2000.0 / kMovingWidth;
    const float band_y = MovingBandY(*w->Envelope(), MovingBand::kMoment, 7.5, p.S().MomentSign);
    const QColor inside =
        image.pixelColor(static_cast<int>((NodeX(9) + 12.5) * px), static_cast<int>(band_y * px));
    QCOMPARE(inside, QColor(0xC0, 0xFF, 0xFF));

    // A write that fails says why in the window's message line.
    QVERIFY(!p.Main().Exports().ExportTo(ExportKind::kCsv, dir / "no such folder" / "moving.csv",
                                         ExportCommands::kDefaultPngWidthPx, w));
    QVERIFY2(w->Message().startsWith(QStringLiteral("Not exported: ")), qPrintable(w->Message()));
    QVERIFY2(w->Message().contains(QStringLiteral("no such folder")), qPrintable(w->Message()));
  }

  // The button is offered only while an envelope is shown: not for a vehicle
  // that cannot be, nor on a beam that is a mechanism; again once there is
  // one.
  void exportIsOfferedOnlyWithAnEnvelope() {
    MovingProgram p(1);
    p.S().model = SimplySupported();
    FrmMovingLoad* w = p.Open();
    QVERIFY(w);
    QVERIFY(w->ExportButton()->isEnabled());
    const struct {
      BeamModel model;
      const char* axles;
      const char* spacings;
      bool envelope;
    } steps[] = {{SimplySupported(), "1, 2", "", false},  // two axles, no spacing
                 {SimplySupported(), "1, 2", "1.5", true},
                 {SimplySupported(), "0, 0", "1.5", false},  // every load 0
                 {Unsupported(), "1, 2", "1.5", false},      // a mechanism
                 {TwoEqualSpans(), "1, 2", "1.5", true}};
    for (const auto& step : steps) {
      p.S().model = step.model;
      Type(w->Spacings(), QString::fromLatin1(step.spacings));
      Type(w->Axles(), QString::fromLatin1(step.axles));
      QCOMPARE(w->Envelope().has_value(), step.envelope);
      QCOMPARE(w->ExportButton()->isEnabled(), step.envelope);
    }
  }

  // A vehicle kept under a name is offered again in a new window, and
  // picking it fills the boxes; the texts in Japanese.
  void keepsVehiclesInTheDataFolder() {
    MovingProgram p(0);
    TwoEqualSpansUniform(p.S().model);
    FrmMovingLoad* w = p.Open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromUtf8("移動荷重"));
    QCOMPARE(w->ExportButton()->text(), QString::fromUtf8("エクスポート"));
    Type(w->Axles(), QStringLiteral("0, 0, 0"));
    QVERIFY(!w->Envelope());
    QVERIFY2(w->Message().contains(QString::fromUtf8("軸荷重がすべて 0 です")),
             qPrintable(w->Message()));
    Type(w->Axles(), QStringLiteral("1, 3"));
    Type(w->Spacings(), QStringLiteral("2.5"));
    QVERIFY(w->SaveVehicle(QStringLiteral("Crane")));
    QVERIFY(std::filesystem::exists(p.AppDir() / kVehiclesFileName));
    w->close();
    FlushDeletes();

    w = p.Open();
    QVERIFY(w);
    QCOMPARE(w->Saved()->count(), 1);
    QCOMPARE(w->Saved()->itemText(0), QStringLiteral("Crane"));
    w->Saved()->setCurrentIndex(0);
    emit w->Saved()->activated(0);
    QCOMPARE(w->Axles()->Text(), QStringLiteral("1, 3"));
    QCOMPARE(w->Spacings()->Text(), QStringLiteral("2.5"));
    QVERIFY(w->Envelope());
    QCOMPARE(w->Envelope()->vehicle.axles, (std::vector<double>{1, 3}));
  }
};

QTEST_MAIN(TestMovingLoadWindow)
#include "tst_moving_load_window.moc"
