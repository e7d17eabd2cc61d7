// Units in the tool windows: with units on (a beam of 12 m, so L = 0.375 m,
// and EIo = 50000 kN·m²), the value boxes take and show values in them with
// the unit beside the box. "10 kN/m" typed for a run is 10 × 0.375³ / 50000
// = 1.0546875E-05 in the model and in the saved Girdo.gdo; "2.5 kN" at a
// node 2.5 × 0.375² / 50000 = 7.03125E-06; a rigidity of 1e5 kN·m² is 2 EIo.
// A unit that does not fit the box is refused in the message line, and a
// window opened again shows the values in the units.
#include <QLabel>

#include "editing_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// The line of Girdo.gdo that holds element e's distributed load (four lines
// an element: codes, rigidity, load, forces).
QString LoadLine(const AppDir& dir, int e) {
  const QList<QByteArray> lines = dir.Read("Girdo.gdo").split('\n');
  return QString::fromLatin1(lines.value(4 * (e - 1) + 2)).trimmed();
}

}  // namespace

class UnitsEntry : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qt::InstallFontSubstitutes(); }

  void valuesTypedInTheUnitsReachTheModelExactly() {
    AppDir dir;
    dir.Write("Girdo-units.ini", QString::fromUtf8("units on\nbeam_length 12\nlength_unit m\n"
                                                   "ei 50000\nei_unit kN·m²\n")
                                     .toUtf8());
    auto main = OpenEditing(dir);
    QVERIFY(UnitsOn(main->session().units));
    BeamModel& m = main->session().model;
    test::Hold(m, 1, true, false);
    test::Hold(m, kNodes, true, false);

    // A run of the distributed load from node 1: to node 17.
    QWidget* d = OpenByClick(*main, Qt::RightButton, 1, kAboveBeam, "frmDistrib");
    QVERIFY(d);
    QCOMPARE(Control<QLabel>(d, "lblUnit_txtDstiff")->text(), QStringLiteral("kN/m"));
    auto* value = Control<QLineEdit>(d, "txtDstiff");
    QVERIFY(Control<QLabel>(d, "lblUnit_txtDstiff")->geometry().left() > value->geometry().right());
    QVERIFY(Control<QLabel>(d, "lblUnit_txtDstiff")->geometry().right() < d->width());
    Type(value, QStringLiteral("2.5 kN"));
    Enter(value);
    QCOMPARE(m.Dload(1), 0.0);
    QCOMPARE(main->MessageText().trimmed(),
             QStringLiteral("kN is not a unit of the distributed load: type the value in kN/m, "
                            "or the number alone."));
    Type(value, QStringLiteral("10 kN/m"));
    QCOMPARE(value->toolTip(), QString::fromUtf8("= 1.0546875E-05 q L³/EIo"));
    Enter(value);
    for (int e = 1; e <= kElements; ++e) QCOMPARE(m.Dload(e), e <= 16 ? 1.0546875e-5 : 0.0);
    QCOMPARE(main->MessageText().trimmed(), QString());
    CloseWindow(d);

    // A force at node 9, and the rigidity of the whole beam.
    QWidget* c = OpenByClick(*main, Qt::LeftButton, 9, kAboveBeam, "frmConcent");
    QVERIFY(c);
    QCOMPARE(Control<QLabel>(c, "lblUnit_txtCload(0)")->text(), QStringLiteral("kN"));
    QCOMPARE(Control<QLabel>(c, "lblUnit_txtCload(1)")->text(), QString::fromUtf8("kN·m"));
    Type(Control<QLineEdit>(c, "txtCload(0)"), QStringLiteral("2.5 kN"));
    Enter(Control<QLineEdit>(c, "txtCload(0)"));
    QCOMPARE(m.Cload(9, 0), 7.03125e-6);
    CloseWindow(c);
    QWidget* r = OpenByClick(*main, Qt::RightButton, 1, kOnBeam, "frmElement");
    QVERIFY(r);
    Commit(Control<QLineEdit>(r, "txtBbnode(1)"), QStringLiteral("33"));
    Paste(Control<QLineEdit>(r, "txtBstiff"), QString::fromUtf8("1e5 kN·m²"));
    Enter(Control<QLineEdit>(r, "txtBstiff"));
    for (int e = 1; e <= kElements; ++e) QCOMPARE(m.Bstiff(e), 2.0);
    CloseWindow(r);

    // Opened again, the windows show the values in the units.
    d = OpenByClick(*main, Qt::RightButton, 1, kAboveBeam, "frmDistrib");
    QVERIFY(d);
    QCOMPARE(Control<QLineEdit>(d, "txtDstiff")->text(), QStringLiteral("10"));
    CloseWindow(d);
    c = OpenByClick(*main, Qt::LeftButton, 9, kAboveBeam, "frmConcent");
    QVERIFY(c);
    QCOMPARE(Control<QLineEdit>(c, "txtCload(0)")->text(), QStringLiteral("2.5"));
    CloseWindow(c);

    // The analysis saves the model, non-dimensional, as Girdo.gdo.
    DoubleClick(main->Results(0), 3000, 300);
    QVERIFY(main->session().solution);
    QCOMPARE(LoadLine(dir, 1), QStringLiteral("1.0546875E-05"));
    QCOMPARE(LoadLine(dir, 16), QStringLiteral("1.0546875E-05"));
    QCOMPARE(LoadLine(dir, 17), QStringLiteral("0"));
  }
};

QTEST_MAIN(UnitsEntry)
#include "tst_units_entry.moc"
