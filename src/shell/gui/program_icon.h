// The program's own icon (data/icons, drawn for Girdo), for every window it
// opens, however it was started.
#pragma once

#include <QIcon>

namespace girdo {

QIcon ProgramIcon();

}  // namespace girdo
