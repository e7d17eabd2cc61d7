// Zooming the controls of a window that is already shown (see zoom.h).
#include "platform/qt/zoom.h"

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "platform/qt/controls.h"
#include "platform/qt/picture_box.h"
#include "platform/qt/twips.h"

namespace girdo::qt {

namespace {

constexpr const char* kTwipRect = "girdoTwips";

void Rescale(QWidget* w, double old_zoom) {
  // The place in twips kept from before, unless the control was moved or
  // sized since (then it is taken from where the control is now).
  const double ppt = ScreenPixelsPerTwip() * old_zoom;
  const QRect g = w->geometry();
  QVariant kept = w->property(kTwipRect);
  auto at_old = [ppt](double t) { return static_cast<int>(std::lround(t * ppt)); };
  if (kept.isValid()) {
    const QRectF t = kept.toRectF();
    if (QRect(at_old(t.x()), at_old(t.y()), at_old(t.width()), at_old(t.height())) != g) {
      kept = QVariant();
    }
  }
  if (!kept.isValid()) {
    kept = QRectF(g.x() / ppt, g.y() / ppt, g.width() / ppt, g.height() / ppt);
    w->setProperty(kTwipRect, kept);
  }
  const QRectF t = kept.toRectF();
  w->setGeometry(PxRect(t.x(), t.y(), t.width(), t.height()));
  const QVariant points = w->property(kDesignedPoints);
  if (points.isValid()) {
    QFont f = w->font();
    f.setPointSizeF(points.toDouble() * Zoom());
    w->setFont(f);
  }
  for (QObject* child : w->children()) {
    auto* c = qobject_cast<QWidget*>(child);
    if (c && !c->isWindow()) Rescale(c, old_zoom);
  }
  // After the fonts of the children, whose text a picture box may print.
  if (auto* box = qobject_cast<PictureBox*>(w)) box->Rescale();
}

}  // namespace

void RescaleChildren(QWidget* root, double old_zoom) {
  const QVariant points = root->property(kDesignedPoints);
  if (points.isValid()) {
    QFont f = root->font();
    f.setPointSizeF(points.toDouble() * Zoom());
    root->setFont(f);
  }
  for (QObject* child : root->children()) {
    auto* c = qobject_cast<QWidget*>(child);
    if (c && !c->isWindow()) Rescale(c, old_zoom);
  }
}

}  // namespace girdo::qt
