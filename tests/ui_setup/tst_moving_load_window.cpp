// The Moving Load window as a user drives it: opened from the Analysis
// menu, the vehicle typed or picked from the kept ones, a bad vehicle, the
// envelope pointed at, Play and Stop, the exports, both languages. (The
// envelopes themselves are tested against beam theory and brute force in the
// core tests.)
#include <QtTest>
#include <cmath>

#include "beams.h"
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

}  // namespace

class TestMovingLoadWindow : public QObject {
  Q_OBJECT

 private slots:
  // One axle on the simple span: PL/4 at midspan, the place named on
  // pointing, Play and Stop, the three exports, and a bad vehicle.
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

    const std::filesystem::path dir = p.AppDir();
    QVERIFY(p.Main().Exports().ExportTo(ExportKind::kSvg, dir / "moving.svg",
                                        ExportCommands::kDefaultPngWidthPx, w));
    QVERIFY(p.Main().Exports().ExportTo(ExportKind::kPdf, dir / "moving.pdf",
                                        ExportCommands::kDefaultPngWidthPx, w));
    QVERIFY(w->ExportCsv(dir / "moving.csv"));
    QVERIFY(ReadBytes(dir / "moving.svg").rfind("<svg", 0) == 0);
    QVERIFY(ReadBytes(dir / "moving.pdf").rfind("%PDF", 0) == 0);
    QVERIFY(ReadBytes(dir / "moving.csv").find("\r\n17,16,moment,") != std::string::npos);

    // A vehicle that cannot be: no envelope, the reason, nothing exported.
    Type(w->Axles(), QStringLiteral("1, 2"));
    QVERIFY(!w->Envelope());
    QVERIFY2(w->Message().contains(QStringLiteral("2 axles need 1 spacing")),
             qPrintable(w->Message()));
    QVERIFY(!w->ExportCsv(dir / "none.csv"));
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

  // A vehicle kept under a name is offered again in a new window, and
  // picking it fills the boxes; the texts in Japanese.
  void keepsVehiclesInTheDataFolder() {
    MovingProgram p(0);
    TwoEqualSpansUniform(p.S().model);
    FrmMovingLoad* w = p.Open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString::fromUtf8("移動荷重"));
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
