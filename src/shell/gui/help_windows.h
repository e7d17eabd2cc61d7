// Help → Mouse Actions (a window that lists every click of the main window,
// with the words of the hints) and Help → About Girdo.
#pragma once

#include <QPointer>
#include <QWidget>

#include "model/session.h"

namespace girdo {

class FrmGirdo;

// frmMouseActions: its texts follow the language.
class FrmMouseActions : public QWidget {
  Q_OBJECT
 public:
  explicit FrmMouseActions(QWidget* parent);
  void UseLanguage(const Session& s);
};

// Shows the Mouse Actions window, made once beside the main window and kept
// in `window`.
void ShowMouseActions(FrmGirdo& main, QPointer<QWidget>& window);
// The version, the data folder in use and the folder of the examples.
void ShowAbout(FrmGirdo& main);

}  // namespace girdo
