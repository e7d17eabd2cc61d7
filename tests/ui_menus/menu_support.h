// What the menu tests share: clicking a menu entry as a user does, and
// answering a file dialog by typing a name (file_dialog_support.h).
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "file_dialog_support.h"
#include "shell/gui/main_window.h"
#include "ui_support.h"

namespace girdo::test {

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
