// Answering a file dialog as a user does: typing a name and pressing Enter.
#pragma once

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QtTest>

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

}  // namespace girdo::test
