// A change of zoom for windows already shown: the controls inside a window
// laid out anew, their fonts sized anew and the picture boxes' drawings drawn
// anew at the new zoom (twips.h).
#pragma once

class QWidget;

namespace girdo::qt {

// Lays out every control inside `root` (not `root` itself, and not the windows
// it owns) at the present zoom, after it was laid out at `old_zoom`: places and
// sizes, fonts given by SetClassicFont, and picture boxes with their drawings.
// A control's place in twips is taken from its geometry the first time and kept,
// so that zooming back and forth gives exactly the first layout again.
void RescaleChildren(QWidget* root, double old_zoom);

}  // namespace girdo::qt
