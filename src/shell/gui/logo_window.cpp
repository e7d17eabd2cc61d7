// frmLogo: layout and the self-close timer.
#include "shell/gui/logo_window.h"

#include "model/version.h"
#include "platform/palette.h"
#include "platform/qt/controls.h"
#include "platform/qt/pictures.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"

namespace girdo {

using qt::PxRect;

FrmLogo::FrmLogo(const Session& s, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLogo"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(qt::Px(5220), qt::Px(3435));

  auto* img = new qt::ClassicLabel(this, QStringLiteral("imgLogo"));
  img->setGeometry(PxRect(0, 0, 5235, 3465));
  img->setPixmap(qt::DrawPicture(qt::kSplashPicture, img->size()));
  connect(img->Events(), &qt::ControlEvents::DblClick, this, &QWidget::close);

  const struct {
    float l, t, w, h;
    Colour colour;
    QString text;
  } labels[3] = {
      {480, 240, 4500, 255, kBlack, QStringLiteral("Girdo: Ver.") + QString::fromLatin1(kVersion)},
      {1700, 3120, 3500, 255, kWhite, qt::SplashCaption(1, s.Lang)},
      {3240, 2880, 1935, 255, kWhite, qt::SplashCaption(0, s.Lang)},
  };
  for (int i = 0; i < 3; ++i) {
    auto* l = new qt::ClassicLabel(this, QStringLiteral("lblLogo(%1)").arg(i));
    l->setGeometry(PxRect(labels[i].l, labels[i].t, labels[i].w, labels[i].h));
    l->SetCaption(labels[i].text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The captions in Japanese in the Japanese face, not made bold (its
    // emboldened strokes would reach past the label's right edge).
    const bool japanese = i > 0 && s.Lang == 0;
    qt::SetClassicFont(l, japanese ? qt::kGothicFont : qt::kSansFont, 8.25, !japanese);
    qt::SetForeColour(l, labels[i].colour);
    // Transparent: clicks and double-clicks fall through to the picture.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The first caption line is wider than its designed box; it grows to the left.
  if (auto* first = findChild<QWidget*>(QStringLiteral("lblLogo(2)"))) {
    const int right = first->geometry().right();
    first->setGeometry(
        QRect(QPoint(qt::Px(480), first->y()), QPoint(right, first->geometry().bottom())));
  }

  m_timer = new QTimer(this);
  m_timer->setObjectName(QStringLiteral("timLogo"));
  m_timer->setInterval(5000);
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, &QWidget::close);
  m_timer->start();
}

}  // namespace girdo
