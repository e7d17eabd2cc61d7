// What the menu tests share: clicking a menu entry as a user does, and
// answering a file dialog by typing a name.
#pragma once

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "shell/gui/main_window.h"
#include "ui_support.h"

namespace girdo::test {

// Types a file name into the open file dialog `name` and presses Enter.
// The dialog starts with a file selected (the open file, or a suggested
// name); typing replaces that selection only while the name box has the
// keyboard focus, so the dialog must be the active window first, or Enter
// would act on the old selection (an overwrite question, say) rather than on
// the typed name.
inline void AnswerFileDialog(const char* name, const QString& file) {
  QFileDialog* d = nullptr;
  QTRY_VERIFY((d = OpenWindow<QFileDialog>(name)));
  QVERIFY(QTest::qWaitForWindowExposed(d));
  d->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(d));
  auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(edit);
  edit->setFocus();
  QTRY_VERIFY(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, file);
  // An open list of completions would take Enter for itself.
  if (QCompleter* c = edit->completer(); c && c->popup() && c->popup()->isVisible()) {
    c->popup()->hide();
  }
  QString chosen = QFileInfo(file).absoluteFilePath();
  if (QFileInfo(file).suffix().isEmpty() && !d->defaultSuffix().isEmpty()) {
    chosen += QLatin1Char('.') + d->defaultSuffix();
  }
  QTRY_COMPARE(d->selectedFiles(), QStringList{chosen});
  QTest::keyClick(edit, Qt::Key_Return);
  QTRY_VERIFY(!OpenWindow(name));
}

// Opens a menu of the bar and clicks an entry (by object name), through the
// window system as a user's clicks come; `sub` an entry of a submenu.
inline void ClickMenu(FrmGirdo& w, const char* menu, const char* entry, const char* sub = nullptr) {
  QMenuBar* bar = w.findChild<QMenuBar*>();
  auto* m = w.findChild<QMenu*>(QString::fromLatin1(menu));
  QVERIFY(m);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(m->menuAction()).center());
  QTRY_VERIFY(m->isVisible());
  QAction* a = nullptr;
  QMenu* in = m;
  if (sub) {
    auto* s = w.findChild<QMenu*>(QString::fromLatin1(entry));
    QVERIFY(s);
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier,
                      m->actionGeometry(s->menuAction()).center());
    QTRY_VERIFY(s->isVisible());
    in = s;
    a = w.Menus().Action(sub);
  } else {
    a = w.Menus().Action(entry);
  }
  QVERIFY(a);
  QTest::mouseClick(in, Qt::LeftButton, Qt::NoModifier, in->actionGeometry(a).center());
  QTRY_VERIFY(!m->isVisible());
}

}  // namespace girdo::test
