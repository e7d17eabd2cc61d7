// The program's icon from the resources of the window library.
#include "shell/gui/program_icon.h"

// The resources of a static library are linked only when named (at the
// global scope, where the resource compiler defines them).
static void LoadIconResources() { Q_INIT_RESOURCE(girdo_icons); }

namespace girdo {

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    LoadIconResources();
    QIcon i;
    i.addFile(QStringLiteral(":/girdo/girdo-48.png"), QSize(48, 48));
    i.addFile(QStringLiteral(":/girdo/girdo-256.png"), QSize(256, 256));
    return i;
  }();
  return icon;
}

}  // namespace girdo
