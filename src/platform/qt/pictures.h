// The program's own pictures, painted at run time: fifteen small drawings of
// beams, bridges and girders for the main window (index 14 is the rare one),
// and the splash picture (index kSplashPicture).
#pragma once

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <cstdint>

namespace girdo::qt {

inline constexpr int kSplashPicture = 15;
inline constexpr int kPictureCount = 16;

// A picture with its caption along the bottom edge in the language `lang`
// (0 Japanese, else English).
QPixmap DrawPicture(int index, QSize size, std::int16_t lang = 1);
// One line saying what the picture shows.
QString PictureCaption(int index, std::int16_t lang = 1);
// The caption's font on a picture of `size`: the program's Japanese face for
// Japanese; a tenth of the height, smaller where the caption would not stand
// whole within the width.
QFont PictureCaptionFont(int index, QSize size, std::int16_t lang);
// The two caption lines of the splash picture (first, second).
QString SplashCaption(int line, std::int16_t lang = 1);

}  // namespace girdo::qt
