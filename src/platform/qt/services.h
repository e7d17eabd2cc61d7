// Services of the toolkit: the beep, the random generator seeded from the
// clock, and the substitution of the classic font names by faces that Debian
// ships ("MS Sans Serif" -> DejaVu Sans, "ＭＳ ゴシック" -> IPAGothic,
// "FixedSys" -> DejaVu Sans Mono).
#pragma once

#include <QString>
#include <random>

namespace girdo::qt {

inline const QString kSansFont = QStringLiteral("MS Sans Serif");
inline const QString kGothicFont = QStringLiteral("ＭＳ ゴシック");
inline const QString kFixedFont = QStringLiteral("FixedSys");

// Registers the substitutes once; call after the QApplication exists.
void InstallFontSubstitutes();

void Beep();

// A uniform random number in [0, 1), from a generator seeded from the clock.
class RandomSource {
 public:
  RandomSource();
  void SeedFromClock();
  double operator()();

 private:
  std::mt19937_64 m_engine;
};

}  // namespace girdo::qt
