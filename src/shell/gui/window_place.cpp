// Window places on the screen (see window_place.h).
#include "shell/gui/window_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/qt/twips.h"

namespace girdo {

namespace {

// The height of a title bar, near enough: the strip that must stay in reach,
// and the step between the windows of programs started one after another.
constexpr int kTitleStrip = 30;
// How long the window manager is given to frame a new window.
constexpr int kSettleStepMs = 25;
constexpr int kSettleTries = 120;

// True when the title strip of a window at `at`, `width` wide, lies on a
// screen far enough to be grabbed: its whole height, and a good part of its
// width.
bool Reachable(QPoint at, int width) {
  const QRect strip(at, QSize(width, kTitleStrip));
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect area = s->availableGeometry();
    const QRect common = strip.intersected(area);
    if (common.width() >= std::min(100, width) && strip.top() >= area.top() &&
        strip.bottom() <= area.bottom()) {
      return true;
    }
  }
  return false;
}

// Where the frame of a window stands now: its client area less the frame's
// margins, as the native window knows them as soon as the window manager has
// framed it (the widget's own copy of the margins is renewed only by a move
// or a resize, and a window framed where it already stands gets neither).
QPoint FrameAt(const QWidget& w) {
  const QWindow* h = w.windowHandle();
  if (!h) return w.pos();
  const QMargins m = h->frameMargins();
  return h->position() - QPoint(m.left(), m.top());
}

}  // namespace

void MainPlace::Restore(QWidget& w, float top, float left, int cascade) {
  const QPoint given(qt::ScreenPx(left), qt::ScreenPx(top));
  QPoint at = given + QPoint(cascade, cascade) * kTitleStrip;
  if (!Reachable(at, w.width())) {
    // A place saved on a screen that is gone, or beyond its edge: onto the
    // screen that holds the most of the window, or the primary one.
    const QScreen* best = QGuiApplication::primaryScreen();
    int most = 0;
    for (const QScreen* s : QGuiApplication::screens()) {
      const QRect common = QRect(at, w.size()).intersected(s->availableGeometry());
      const int area = common.isEmpty() ? 0 : common.width() * common.height();
      if (area > most) {
        most = area;
        best = s;
      }
    }
    if (best) {
      const QRect g = best->availableGeometry();
      at.setX(std::max(g.left(), std::min(at.x(), g.right() + 1 - w.width())));
      at.setY(std::max(g.top(), std::min(at.y(), g.bottom() + 1 - w.height())));
    }
  }
  w.move(at);
  m_placed_px = at;
  const bool as_given = at == given;
  m_placed_top = as_given ? top : qt::ScreenTw(at.y());
  m_placed_left = as_given ? left : qt::ScreenTw(at.x());
}

void MainPlace::Shown(QWidget& w) {
  m_settle_tries = 0;
  m_settle.setInterval(kSettleStepMs);
  QObject::disconnect(&m_settle, nullptr, nullptr, nullptr);
  QObject::connect(&m_settle, &QTimer::timeout, &w, [this, &w] { Settle(w); });
  m_settle.start();
}

void MainPlace::Settle(QWidget& w) {
  const QWindow* h = w.windowHandle();
  const bool framed = h && !h->frameMargins().isNull();
  if (framed) {
    // The frame where it was asked for (moved by the frame's own margins,
    // which the window manager knows now).
    if (FrameAt(w) != m_placed_px) {
      const QMargins m = w.windowHandle()->frameMargins();
      w.windowHandle()->setPosition(m_placed_px + QPoint(m.left(), m.top()));
    }
    m_settle.stop();
    return;
  }
  // No window manager frames it: the client area is the frame, already in place.
  if (++m_settle_tries >= kSettleTries) m_settle.stop();
}

float MainPlace::TopTw(const QWidget& w) const {
  const QPoint at = FrameAt(w);
  return at == m_placed_px ? m_placed_top : qt::ScreenTw(at.y());
}

float MainPlace::LeftTw(const QWidget& w) const {
  const QPoint at = FrameAt(w);
  return at == m_placed_px ? m_placed_left : qt::ScreenTw(at.x());
}

QPoint OnScreen(const QWidget& main, const QWidget& w, QPoint wanted) {
  const QScreen* s = main.screen();
  if (!s) return wanted;
  const QRect area = s->availableGeometry();
  // The window manager's frame around the window, as it frames the main one.
  const QSize frame = main.isVisible() ? main.frameGeometry().size() - main.size() : QSize(0, 0);
  const QSize outer = w.size() + frame;
  QPoint at = wanted;
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
  return at;
}

void PlaceFrame(const QWidget& main, QWidget& w, QPoint frame) {
  // A window not shown yet has no frame: its place is given for the client
  // area, which the window manager will frame as it frames the main window.
  const QPoint margin =
      main.isVisible() ? main.geometry().topLeft() - main.frameGeometry().topLeft() : QPoint();
  w.setGeometry(QRect(frame + margin, w.size()));
}

QWidget* FrontWindow(QWidget& main) {
  QWidget* active = QApplication::activeWindow();
  return active && active->isVisible() ? active : &main;
}

void TieToMain(QWidget& main, QWidget& w) {
  // A dialog-type window, which the window system keeps above the window it
  // is transient for (a plain window's transient parent is not passed on).
  w.setWindowFlags((w.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  w.winId();  // the native window, to be given its transient parent
  if (QWindow* h = w.windowHandle()) h->setTransientParent(main.windowHandle());
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &w);
  escape->setContext(Qt::WindowShortcut);
  QObject::connect(escape, &QShortcut::activated, &w, &QWidget::close);
}

}  // namespace girdo
