// The program's own pictures, painted at run time: fifteen small drawings of
// beams, bridges and girders for the main window (index 14 is the rare one),
// and the splash picture (index kSplashPicture).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace girdo::qt {

inline constexpr int kSplashPicture = 15;
inline constexpr int kPictureCount = 16;

QPixmap DrawPicture(int index, QSize size);
// One line saying what the picture shows.
QString PictureCaption(int index);
// The two caption lines of the splash picture (first, second).
QString SplashCaption(int line);

}  // namespace girdo::qt
