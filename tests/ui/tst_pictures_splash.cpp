// The three decorative pictures (ShuffleImages) and the splash window; the
// pictures' captions in the language, in the program's Japanese face, whole
// within their pictures.
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <deque>

#include "platform/qt/pictures.h"
#include "platform/qt/services.h"
#include "shell/gui/logo_window.h"
#include "shell/shuffle_images.h"
#include "ui_support.h"

using namespace girdo;
using namespace girdo::test;

namespace {

// A random source that plays back a list of numbers and counts the draws.
struct Scripted {
  // Played front to back. front() on an empty deque is undefined, so a row must hold two numbers
  // for every attempt it causes.
  std::deque<double> numbers;
  int draws = 0;
  double operator()() {
    ++draws;
    const double v = numbers.front();
    numbers.pop_front();
    return v;
  }
};

}  // namespace

// Qt Test runs the private slots in turn, feeding shuffleRule from the rows of shuffleRule_data.
// Each window test makes its own AppDir and main window, so no settings or pictures pass from one
// to the next.
class PicturesSplash : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before the other slots, ahead of the font family and width checks on the captions.
  void initTestCase() { qt::InstallFontSubstitutes(); }

  // Each attempt takes a = Int(14 * first) and a second number r.
  void shuffleRule_data() {
    QTest::addColumn<QList<double>>("numbers");
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<int>("attempts");
    // Times 14 these give 3.5, 0.14 and 13.986, so Int yields pictures 3, 0 and 13, the last being
    // the highest a can reach.
    const double p3 = 3.5 / 14, p0 = 0.01, p13 = 0.999;
    QTest::newRow("three different")
        << QList<double>{p3, .1, p0, .9, p13, .2} << QList<int>{3, 0, 13} << 3;
    // The second and third attempts give 3 again and are dropped, so three pictures take five
    // attempts and ten numbers.
    QTest::newRow("repeat is drawn again")
        << QList<double>{p3, .1, p3, .2, p3, .3, p0, .4, p13, .6} << QList<int>{3, 0, 13} << 5;
    // a is 3 here, but r = .5 puts picture 14 in its place.
    QTest::newRow("rare picture") << QList<double>{p3, .5, p0, .1, p13, .2} << QList<int>{14, 0, 13}
                                  << 3;
    // With the next row this brackets the upper edge of the rare range: .5014 still gives 14,
    // .5016 leaves the 3.
    QTest::newRow("rare edge inside")
        << QList<double>{p3, .5014, p0, .1, p13, .2} << QList<int>{14, 0, 13} << 3;
    QTest::newRow("rare edge outside")
        << QList<double>{p3, .5016, p0, .1, p13, .2} << QList<int>{3, 0, 13} << 3;
    // The second r is .5 too, but 14 is already picked, so a = 0 stands and no extra attempt is
    // made.
    QTest::newRow("rare only once")
        << QList<double>{p3, .5, p0, .5, p13, .2} << QList<int>{14, 0, 13} << 3;
  }
  void shuffleRule() {
    QFETCH(QList<double>, numbers);
    QFETCH(QList<int>, picked);
    QFETCH(int, attempts);
    Scripted s{{numbers.begin(), numbers.end()}};
    // By reference, so that the draws and the numbers left over can be read from s afterwards.
    const ImageChoice c = ShuffleImages(std::ref(s));
    QCOMPARE((QList<int>{c.slot[0], c.slot[1], c.slot[2]}), picked);
    QCOMPARE(c.attempts, attempts);
    // A dropped attempt uses up its second number as well.
    QCOMPARE(s.draws, 2 * attempts);
    QVERIFY(s.numbers.empty());
  }

  void threeDifferentPicturesInView() {
    AppDir dir;
    auto w = OpenMain(dir);
    // Round 0 checks the pictures as the window opens; each later round first double-clicks the
    // one in slot 1, 2 or 0 in turn.
    for (int round = 0; round < 40; ++round) {
      if (round > 0) {
        const int shown = w->Pictures().slot[static_cast<std::size_t>(round % 3)];
        DoubleClick(w->findChild<QWidget*>(QStringLiteral("imgGirdo(%1)").arg(shown)), 500, 500);
      }
      QSet<int> in_view;
      for (int i = 0; i < kImageCount; ++i) {
        QWidget* img = w->findChild<QWidget*>(QStringLiteral("imgGirdo(%1)").arg(i));
        QCOMPARE(img->size(), QSize(qt::Px(1950), qt::Px(1350)));
        // x alone tells the two states apart: 7950 is the column in view, 10200 lies beyond the
        // window's right edge.
        if (img->x() == qt::Px(7950)) {
          in_view.insert(i);
          // A picture missing from the slots gives the end position, which the check below stops
          // before it can index tops.
          const int slot =
              static_cast<int>(std::find(w->Pictures().slot.begin(), w->Pictures().slot.end(), i) -
                               w->Pictures().slot.begin());
          const int tops[3] = {1440, 2800, 4170};
          QVERIFY(slot < 3);
          QCOMPARE(img->y(), qt::Px(tops[slot]));
        } else {
          QCOMPARE(img->x(), qt::Px(10200));
          QVERIFY(img->x() >= w->width());
        }
      }
      QCOMPARE(in_view.size(), 3);
    }
  }

  // The captions follow the language: drawn on the pictures in view and
  // given as their hints; in Japanese in the program's Japanese face. Every
  // caption stands whole within its picture's width.
  void captionsFollowTheLanguage() {
    AppDir dir;
    auto w = OpenMain(dir);
    const QSize size(qt::Px(1950), qt::Px(1350));
    for (std::int16_t lang : {std::int16_t{0}, std::int16_t{1}}) {
      for (int i = 0; i < qt::kSplashPicture; ++i) {
        const QFont f = qt::PictureCaptionFont(i, size, lang);
        // Only Japanese (0) has its face fixed here; the size and width checks hold for both
        // languages.
        if (lang == 0) QCOMPARE(f.family(), qt::kGothicFont);
        // Legible: not below 8 pixels at the designed size.
        QVERIFY(f.pixelSize() >= 8);
        const QString caption = qt::PictureCaption(i, lang);
        QVERIFY(!caption.isEmpty());
        // At 15 twips a pixel the picture is 130 pixels wide, so a caption may take 126.
        QVERIFY2(QFontMetrics(f).horizontalAdvance(caption) <= size.width() - 4,
                 qPrintable(caption));
      }
    }
    QVERIFY(qt::PictureCaption(7, 0) != qt::PictureCaption(7, 1));

    // Without a Girdo.ini the window starts in the locale's language, so the test sets both
    // languages itself.
    w->UseLanguage(1);
    const int shown = w->Pictures().slot[0];
    auto* img = w->findChild<QLabel*>(QStringLiteral("imgGirdo(%1)").arg(shown));
    QCOMPARE(img->toolTip(), qt::PictureCaption(shown, 1));
    const QImage english = img->pixmap().toImage();
    QCOMPARE(english, qt::DrawPicture(shown, img->size(), 1).toImage());
    w->UseLanguage(0);
    QCOMPARE(img->toolTip(), qt::PictureCaption(shown, 0));
    const QImage japanese = img->pixmap().toImage();
    QCOMPARE(japanese, qt::DrawPicture(shown, img->size(), 0).toImage());
    // Without this, captions that ignored the language could pass both comparisons above.
    QVERIFY(japanese != english);
    // Set GIRDO_SHOTS to a directory to keep a screenshot; the test's result does not depend on
    // it.
    if (const QByteArray shots = qgetenv("GIRDO_SHOTS"); !shots.isEmpty()) {
      w->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/main-ja.png"));
    }
    // A picture that comes into view later comes in the language too.
    for (int round = 0; round < 6; ++round) {
      DoubleClick(img, 500, 500);
      for (int slot : w->Pictures().slot) {
        auto* in_view = w->findChild<QLabel*>(QStringLiteral("imgGirdo(%1)").arg(slot));
        QCOMPARE(in_view->pixmap().toImage(), qt::DrawPicture(slot, in_view->size(), 0).toImage());
      }
      // Looked up again because the reshuffle may have moved the old picture out of view, where it
      // cannot be clicked.
      img = w->findChild<QLabel*>(QStringLiteral("imgGirdo(%1)").arg(w->Pictures().slot[0]));
    }
  }

  void splashOpensOnceAndClosesItself() {
    AppDir dir;
    // The order is top, left, language, moment sign: the window stands at x = 1000, y = 2000, in
    // English.
    dir.Write("Girdo.ini", " 2000 \r\n 1000 \r\n 1 \r\n 1 \r\n");
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblTitle(0)"), 100, 100);
    // QPointer turns null when the splash is deleted, which is what the wait at the end watches
    // for.
    QPointer<FrmLogo> logo = w->LogoWindow();
    QVERIFY(logo);
    QVERIFY(logo->isVisible());
    QVERIFY(w->isEnabled());
    QCOMPARE(Caption(logo, "lblLogo(0)"), QStringLiteral("Girdo: Ver.2.01.0003"));
    QVERIFY(!Caption(logo, "lblLogo(1)").isEmpty());
    QVERIFY(!Caption(logo, "lblLogo(2)").isEmpty());
    QCOMPARE(logo->size(), QSize(qt::Px(5220), qt::Px(3435)));
    // Main window's corner plus half the difference in size, each way; the two pixels allowed
    // below take up rounding.
    const QPoint centred =
        At(1000 + (qt::ScreenTw(w->frameGeometry().width()) - qt::Tw(logo->width())) / 2,
           2000 + (qt::ScreenTw(w->frameGeometry().height()) - qt::Tw(logo->height())) / 2);
    QVERIFY((logo->pos() - centred).manhattanLength() <= 2);

    // Another double-click (on the frame) leaves one splash.
    DoubleClick(Control(w.get(), "fraGirdo"), 60, 60);
    DoubleClick(Control(w.get(), "lblTitle(2)"), 100, 100);
    QCOMPARE(w->LogoWindow(), logo.data());
    // Counts the real top-level windows, since a second splash need not show in LogoWindow().
    int splashes = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QStringLiteral("frmLogo") && top->isVisible()) ++splashes;
    }
    QCOMPARE(splashes, 1);

    QCOMPARE(logo->Timer()->interval(), 5000);
    QVERIFY(logo->Timer()->isActive());
    // Two seconds more than the timer's 5000 ms, for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!logo, 7000);
    QVERIFY(!w->LogoWindow());
  }

  void doubleClickOnSplashClosesIt() {
    AppDir dir;
    auto w = OpenMain(dir);
    DoubleClick(Control(w.get(), "lblTitle(1)"), 100, 100);
    QPointer<FrmLogo> logo = w->LogoWindow();
    QVERIFY(logo);
    // The click goes straight to the splash, so it must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(logo));
    // Anywhere on it, also over a caption.
    QTest::mouseDClick(logo->findChild<QWidget*>(QStringLiteral("imgLogo")), Qt::LeftButton,
                       Qt::NoModifier, At(4000, 3150));
    QTRY_VERIFY(!logo);
    // Shown again, it loads again with a fresh timer.
    DoubleClick(Control(w.get(), "lblTitle(1)"), 100, 100);
    QVERIFY(w->LogoWindow());
    QVERIFY(w->LogoWindow()->Timer()->isActive());
  }
};

// The class is defined in this .cpp, so its moc output has to be included below or the program
// does not link.
QTEST_MAIN(PicturesSplash)
#include "tst_pictures_splash.moc"
