// Where the program's windows go on the screen. The main window comes back
// where it was closed, its frame's top left in screen twips (Girdo.ini), on a
// screen where it can be reached; a second program on the same data folder
// opens offset, so that it never hides the first. The other windows are placed
// by their frames on the main window's screen and kept above the main window.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace girdo {

// The main window's own place.
class MainPlace {
 public:
  // Puts the frame of `w` (not shown yet) at (top, left) screen twips, moved
  // `cascade` steps down and right (other programs running), and onto a
  // screen when no good part of its title strip would be on one.
  void Restore(QWidget& w, float top, float left, int cascade);
  // `w` has been shown. Some window managers put the client area, not the
  // frame, where it was asked; once the frame is known, the frame goes where
  // it was asked, so that a window closed and started again stays put.
  void Shown(QWidget& w);
  // The frame's top and left in screen twips: as given while the window
  // stays where it was put (twips finer than a pixel are kept), else where it
  // is now.
  float TopTw(const QWidget& w) const;
  float LeftTw(const QWidget& w) const;

 private:
  void Settle(QWidget& w);

  QPoint m_placed_px;
  float m_placed_top = 0;
  float m_placed_left = 0;
  QTimer m_settle;
  int m_settle_tries = 0;
};

// A place for a window of the program on the main window's screen: `wanted`
// (the frame's top left, pixels) moved just as far as needed for the whole
// window, frame included, to lie on that screen.
QPoint OnScreen(const QWidget& main, const QWidget& w, QPoint wanted);
// Puts the frame of a window that is not shown yet at `frame` (pixels).
void PlaceFrame(const QWidget& main, QWidget& w, QPoint frame);
// The window a question or a dialog goes over: the program's active window
// while it is shown (not one closing now), else the main window.
QWidget* FrontWindow(QWidget& main);
// Ties a window to the main window: it stays above it, and Escape closes it.
void TieToMain(QWidget& main, QWidget& w);

}  // namespace girdo
