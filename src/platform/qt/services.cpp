// Beep, random numbers, font substitutes.
#include "platform/qt/services.h"

#include <QApplication>
#include <QFont>
#include <chrono>

namespace girdo::qt {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions(kSansFont,
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  QFont::insertSubstitutions(kGothicFont,
                             {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(kFixedFont,
                             {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
}

void Beep() { QApplication::beep(); }

RandomSource::RandomSource() { SeedFromClock(); }

void RandomSource::SeedFromClock() {
  m_engine.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double RandomSource::operator()() {
  return std::generate_canonical<double, 53>(m_engine) * (1.0 - 1e-16);
}

}  // namespace girdo::qt
