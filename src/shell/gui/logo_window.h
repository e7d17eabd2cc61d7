// frmLogo: the splash window with the program's picture, version and the
// picture's caption. It closes itself after five seconds or on a double-click.
#pragma once

#include <QTimer>
#include <QWidget>

#include "model/session.h"

namespace girdo {

class FrmLogo : public QWidget {
  Q_OBJECT
 public:
  // Deletes itself when closed.
  explicit FrmLogo(const Session& s, QWidget* parent = nullptr);
  QTimer* Timer() { return m_timer; }

 private:
  QTimer* m_timer;
};

}  // namespace girdo
