// The colours of the program, as &H00BBGGRR& values, each under one name.
// What a colour is for is said where it is used.
#pragma once

#include "platform/canvas.h"

namespace girdo {

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGrey = 0x999999;
inline constexpr Colour kLightGrey = 0xE0E0E0;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kCyan = 0xFFFF00;
inline constexpr Colour kMagenta = 0xFF00FF;
inline constexpr Colour kPurple = 0x800080;
inline constexpr Colour kDarkCyan = 0xC0C000;
inline constexpr Colour kLightRed = 0xC0C0FF;
inline constexpr Colour kLightOrange = 0xC0E0FF;
inline constexpr Colour kLightYellow = 0xC0FFFF;
inline constexpr Colour kLightGreen = 0xC0FFC0;
inline constexpr Colour kLightCyan = 0xFFFFC0;

}  // namespace girdo
