// frmUnits (see units_window.h).
#include "shell/gui/units_window.h"

#include <cmath>

#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/summary_text.h"

namespace girdo {

using qt::PxRect;

namespace {

// Builds a form for the beam length, EIo, their unit names and a switch, fills it from the
// session's units and writes them back only as a whole. The button, or key 13 in a box, runs
// SetClick, which has Typed read and check the boxes. A fault goes to the note and to the host's
// message line, and the session keeps its old units. Units that pass replace the session's, are
// explained in the note and are then announced to the host. Closing the window stores nothing, so
// values typed but not set are dropped.
constexpr Colour kBack = kLightCyan;
constexpr int kLongestUnitName = 40;

QString Q(const std::string& s) { return qt::ToQString(s); }

// A number in a box: exact digits, so that opening and setting again changes
// nothing.
QString NumberBoxText(double v) { return Q(GeneralText(v)).trimmed(); }

}  // namespace

// The layout keeps a margin of 120 on both sides of the 5520 width: the widest controls start at
// 120 and are 5280 wide, and the right column starts at 4200 and is 1200 wide, so both end at
// 5400. A wider control needs a wider window.
FrmUnits::FrmUnits(ToolHost& host) : HostedWindow(host, "frmUnits", kBack, 5520, 2445) {
  const bool english = English();
  const QString family = english ? qt::kSansFont : qt::kGothicFont;
  const double points = english ? 9.75 : 9;
  qt::SetClassicFont(this, family, points);
  setWindowTitle(english ? QStringLiteral("Units") : QString::fromUtf8("単位"));

  auto label = [&](const char* name, float l, float t, float w, float h) {
    auto* c = new qt::ClassicLabel(this, QString::fromLatin1(name));
    c->setGeometry(PxRect(l, t, w, h));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qt::SetBackColour(c, kBack);
    qt::SetClassicFont(c, family, points);
    return c;
  };
  // Numbers are aligned right and unit names left; the font is the same in both languages, unlike
  // that of the labels.
  auto box = [&](const char* name, float l, float t, float w, bool right) {
    auto* c = new qt::ClassicText(this, QString::fromLatin1(name));
    c->setGeometry(PxRect(l, t, w, 285));
    c->setAlignment(right ? Qt::AlignRight : Qt::AlignLeft);
    qt::SetClassicFont(c, qt::kSansFont, 8.25);
    return c;
  };
  m_length_label = label("lblUnits(0)", 120, 120, 2700, 285);
  m_length = box("txtUnitsValue(0)", 2940, 120, 1200, true);
  m_length_unit = box("txtUnitsName(0)", 4200, 120, 1200, false);
  m_ei_label = label("lblUnits(1)", 120, 510, 2700, 285);
  m_ei = box("txtUnitsValue(1)", 2940, 510, 1200, true);
  m_ei_unit = box("txtUnitsName(1)", 4200, 510, 1200, false);
  m_length_label->SetCaption(english ? QStringLiteral("Beam length (32 elements)")
                                     : QString::fromUtf8("梁の全長（32要素）"));
  m_ei_label->SetCaption(english ? QStringLiteral("Reference rigidity EIo")
                                 : QString::fromUtf8("基準曲げ剛性 EIo"));

  m_show = new qt::ClassicCheck(this, QStringLiteral("chkUnits"));
  m_show->setGeometry(PxRect(120, 900, 5280, 285));
  qt::SetClassicFont(m_show, family, points);
  m_show->setText(english ? QStringLiteral("Show dimensional values beside the others")
                          : QString::fromUtf8("有次元の値も表示する"));
  // Qt fills a child widget's background from its background role only with auto-fill on, so the
  // colour, the role and the flag are needed together.
  QPalette pal = m_show->palette();
  pal.setColor(QPalette::Window, qt::ToQColor(kBack));
  m_show->setPalette(pal);
  m_show->setBackgroundRole(QPalette::Window);
  m_show->setAutoFillBackground(true);

  m_note = new qt::ClassicLabel(this, QStringLiteral("lblUnitsNote"));
  m_note->setGeometry(PxRect(120, 1260, 5280, 600));
  m_note->setWordWrap(true);
  m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  qt::SetBackColour(m_note, kBack);
  qt::SetClassicFont(m_note, family, english ? 8.25 : 9);

  m_set = new QPushButton(this);
  m_set->setObjectName(QStringLiteral("cmdUnits"));
  m_set->setGeometry(PxRect(4200, 1950, 1200, 375));
  m_set->setAutoDefault(false);
  qt::SetClassicFont(m_set, family, points);
  m_set->setText(english ? QStringLiteral("Set") : QString::fromUtf8("設定"));
  connect(m_set, &QPushButton::clicked, this, [this] { SetClick(); });
  for (qt::ClassicText* b : {m_length, m_length_unit, m_ei, m_ei_unit}) {
    connect(b, &qt::ClassicText::KeyDown, this, [this](int key) {
      if (key == 13) SetClick();
    });
  }

  m_length->setToolTip(english ? QStringLiteral("The whole beam: 32 element lengths L")
                               : QString::fromUtf8("梁の全長：要素長さ L の32倍"));
  m_ei->setToolTip(english ? QStringLiteral("The rigidity that EI/EIo = 1 stands for")
                           : QString::fromUtf8("EI/EIo = 1 の曲げ剛性"));
  const QString name_hint = english ? QStringLiteral("Unit name, up to 40 characters")
                                    : QString::fromUtf8("単位の名前（40文字まで）");
  m_length_unit->setToolTip(name_hint);
  m_ei_unit->setToolTip(name_hint);

  // Load.
  const Units& u = host.session().units;
  m_length->SetText(NumberBoxText(u.beam_length));
  m_length_unit->SetText(Q(u.length_unit));
  m_ei->SetText(NumberBoxText(u.ei));
  m_ei_unit->SetText(Q(u.ei_unit));
  m_show->setChecked(u.set);
  ShowNote(Q(UnitsExplanation(u, host.session().Lang)), false);
}

// Any language number but 0 counts as English; without a host the answer is false, which selects
// the Japanese texts.
bool FrmUnits::English() const {
  ToolHost* host = Host();
  return host && host->session().Lang != 0;
}

// Fills a fresh Units, so a refusal halfway leaves the session untouched. The first fault found
// ends the check and is the one reported: length, EIo, names, then the range of the two numbers.
std::optional<Units> FrmUnits::Typed(std::string& why) const {
  const bool english = English();
  Units u;
  // The switch is only carried along: with it off, the numbers and names must still pass every
  // check below.
  u.set = m_show->isChecked();
  const std::optional<double> length = StrictToDouble(m_length->Text().trimmed().toStdString());
  const std::optional<double> ei = StrictToDouble(m_ei->Text().trimmed().toStdString());
  // The empty optional is tested first because the later terms dereference it. Infinity and NaN
  // fail isfinite, and 0 or -5 fails the comparison.
  if (!length || !std::isfinite(*length) || !(*length > 0)) {
    why = english ? "The beam length must be a number above 0."
                  : "梁の全長には0より大きい数値を入れてください。";
    return std::nullopt;
  }
  if (!ei || !std::isfinite(*ei) || !(*ei > 0)) {
    why = english ? "EIo must be a number above 0." : "EIo には0より大きい数値を入れてください。";
    return std::nullopt;
  }
  const QString names[2] = {m_length_unit->Text().trimmed(), m_ei_unit->Text().trimmed()};
  for (const QString& n : names) {
    // The names are already trimmed, so one of blanks alone counts as empty. QString counts UTF-16
    // units: 40 pass, 41 do not, and a character outside the basic plane takes two.
    if (n.isEmpty() || n.size() > kLongestUnitName) {
      why = english ? "A unit name must be given, up to 40 characters."
                    : "単位の名前を40文字までで入れてください。";
      return std::nullopt;
    }
  }
  u.beam_length = *length;
  u.ei = *ei;
  // Needs both numbers in u, so it follows their assignment.
  if (const std::optional<UnitsOutOfRange> fault = CheckUnitsRange(u)) {
    why = UnitsOutOfRangeText(*fault, english ? 1 : 0);
    return std::nullopt;
  }
  u.length_unit = names[0].toStdString();
  u.ei_unit = names[1].toStdString();
  return u;
}

bool FrmUnits::SetClick() {
  ToolHost* host = Host();
  if (!host || Closing()) return false;
  std::string why;
  const std::optional<Units> u = Typed(why);
  if (!u) {
    ShowNote(Q(why), true);
    host->SetMessage("  " + why);
    return false;
  }
  // Stored before UnitsChanged, which passes no units itself: whoever answers it by reading the
  // session must find the new ones there.
  host->session().units = *u;
  ShowNote(Q(UnitsExplanation(*u, host->session().Lang)), false);
  host->UnitsChanged();
  return true;
}

void FrmUnits::ShowNote(const QString& text, bool problem) {
  m_note->SetCaption(text);
  // Set on each call, so that a note turned red by a refusal goes back to black once units are
  // accepted.
  qt::SetForeColour(m_note, problem ? kRed : kBlack);
}

// The main window is disabled while a tool window is open, so closing this one has to enable it
// again.
void FrmUnits::Unload() { Host()->EnableMainWindow(); }

QWidget* OpenUnitsWindow(ToolHost& host) { return new FrmUnits(host); }

}  // namespace girdo
