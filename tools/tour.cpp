// A walk along the whole user road, driven at user level (clicks at twip
// positions, typing, Enter), with a screenshot of every window on the way:
//   build/tools/girdo_tour OUTDIR
// Supports at nodes 1, 17 and 33 in the support window; a small uniform load in
// the distributed load window; double rigidity on the second span; a force at
// node 9; units of 8 m and 20000 kN·m² in the Units window; analysis, with the
// pointer on the moment diagram; the results window with its Summary; the
// stress window at node 17; the influence line of the moment at node 9; the
// language and the moment sign switched; the file chooser; shutdown.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>

#include "../tests/ui_editing/editing_support.h"
#include "shell/gui/tool_windows.h"
#include "shell/gui/units_window.h"

using namespace girdo;
using namespace girdo::test;

namespace {

QString g_out;

// The screen region of the main window and every other visible window.
void Shot(FrmGirdo& main, const char* name) {
  QApplication::processEvents();
  QTest::qWait(150);
  QRect area = main.frameGeometry();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) area = area.united(w->frameGeometry());
  }
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                    area.width(), area.height());
  const QString path = g_out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
  std::printf("%s %s\n", qPrintable(path), shot.save(path) ? "written" : "NOT WRITTEN");
}

void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(w, b, Qt::NoModifier, QPoint(3, 3));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qt::InstallFontSubstitutes();
  g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
  QDir().mkpath(g_out);
  AppDir dir;
  auto main = OpenEditing(dir, 1);
  RegisterSetupAndStressWindows(*main);
  RegisterInfluenceWindow(*main);
  main->RegisterToolWindow(ToolWindow::kUnits, OpenUnitsWindow);
  main->move(20, 20);

  QWidget* b = OpenByClick(*main, Qt::LeftButton, 1, kOnBeam, "frmBoundary");
  // A pin at nodes 1, 17 and 33: each node is typed, then its support chosen.
  for (const char* node : {"1", "17", "33"}) {
    Type(Control<QLineEdit>(b, "txtBnode"), QString::fromLatin1(node));
    Enter(Control<QLineEdit>(b, "txtBnode"));
    ClickButton(Control<QRadioButton>(b, "optBoundary(0)"));
    ClickButton(Control<QPushButton>(b, "cmdBset"));
  }
  Shot(*main, "tour-1-supports");
  CloseWindow(b);

  QWidget* d = OpenByClick(*main, Qt::RightButton, 1, kAboveBeam, "frmDistrib");
  Type(Control<QLineEdit>(d, "txtDbnode(1)"), QStringLiteral("33"));
  Enter(Control<QLineEdit>(d, "txtDbnode(1)"));
  Type(Control<QLineEdit>(d, "txtDstiff"), QStringLiteral("1E-5"));
  Enter(Control<QLineEdit>(d, "txtDstiff"));
  Shot(*main, "tour-2-distributed-load");
  CloseWindow(d);

  QWidget* e = OpenByClick(*main, Qt::RightButton, 17, kOnBeam, "frmElement");
  Type(Control<QLineEdit>(e, "txtBbnode(1)"), QStringLiteral("33"));
  Enter(Control<QLineEdit>(e, "txtBbnode(1)"));
  Type(Control<QLineEdit>(e, "txtBstiff"), QStringLiteral("2"));
  Enter(Control<QLineEdit>(e, "txtBstiff"));
  Shot(*main, "tour-3-rigidity");
  CloseWindow(e);

  QWidget* c = OpenByClick(*main, Qt::LeftButton, 9, kAboveBeam, "frmConcent");
  Type(Control<QLineEdit>(c, "txtCload(0)"), QStringLiteral("1E-4"));
  ClickButton(Control<QPushButton>(c, "cmdConcent"));
  Shot(*main, "tour-4-force");
  CloseWindow(c);

  main->OpenToolWindow(ToolWindow::kUnits);
  QWidget* u = OpenWindow("frmUnits");
  if (u) {
    Type(Control<QLineEdit>(u, "txtUnitsValue(0)"), QStringLiteral("8"));
    Type(Control<QLineEdit>(u, "txtUnitsValue(1)"), QStringLiteral("20000"));
    ClickButton(Control<QCheckBox>(u, "chkUnits"));
    ClickButton(Control<QPushButton>(u, "cmdUnits"));
    Shot(*main, "tour-10-units");
    CloseWindow(u);
  }

  QWidget* deflection = Control(main.get(), "pctResults(0)");
  QTest::mouseDClick(deflection, Qt::LeftButton, Qt::NoModifier, At(3000, 400));
  QTest::mouseDClick(Control(main.get(), "lblCont(1)"), Qt::LeftButton, Qt::NoModifier,
                     QPoint(3, 3));
  QTest::mouseDClick(deflection, Qt::LeftButton, Qt::NoModifier, At(3000, 400));
  // The pointer on the moment diagram at the middle support: the read-out.
  QTest::mouseMove(Control(main.get(), "pctResults(2)"), At(NodeX(17), 600));
  Shot(*main, "tour-5-results");
  QTest::mouseDClick(Control(main.get(), "lblCont(1)"), Qt::LeftButton, Qt::NoModifier,
                     QPoint(3, 3));

  QWidget* s = OpenByClick(*main, Qt::LeftButton, 17, 700, "frmStress");
  Shot(*main, "tour-6-stress");
  if (s) CloseWindow(s);

  QTest::mouseClick(Control(main.get(), "pctResults(2)"), Qt::RightButton, Qt::NoModifier,
                    At(200 * 9 + 100, 600));
  QWidget* influence = OpenWindow("frmInfluence");
  if (influence && !QTest::qWaitForWindowExposed(influence)) std::printf("influence not exposed\n");
  Shot(*main, "tour-9-influence");
  if (influence) CloseWindow(influence);

  Click(Control(main.get(), "lblLanguage"));
  Click(Control(main.get(), "lblMomentpm(0)"));
  Shot(*main, "tour-7-japanese-moment-sign");

  QTest::mouseDClick(Control(main.get(), "lblCont(0)"), Qt::LeftButton, Qt::NoModifier,
                     QPoint(3, 3));
  QWidget* chooser = OpenWindow("frmInput");
  if (chooser && !QTest::qWaitForWindowExposed(chooser)) std::printf("chooser not exposed\n");
  Shot(*main, "tour-8-chooser");
  if (chooser) CloseWindow(chooser);

  main->close();
  std::printf("Girdo.ini after shutdown: %s\n",
              dir.Read("Girdo.ini").size() > 0 ? "written" : "missing");
  return 0;
}
