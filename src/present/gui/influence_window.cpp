// frmInfluence: layout, the quantity options, the node scroll bar, the line
// drawn by the core, and the node marked in the main window.
#include "present/gui/influence_window.h"

#include <QPushButton>
#include <algorithm>

#include "model/session.h"
#include "platform/number_text.h"
#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/influence_drawing.h"
#include "present/influence_texts.h"

namespace girdo {

using qt::PxRect;

namespace {

constexpr Colour kWindowBack = kLightCyan;
constexpr float kWidth = 7120;
constexpr float kHeight = 4980;

// The option buttons in two columns: deflection, rotation and the two shear
// forces on the left; moment and the two reactions on the right.
constexpr float kOptionLeft[2] = {240, 2880};
constexpr float kOptionTop = 2920;
constexpr float kOptionStep = 300;
constexpr float kOptionWidth = 2520;
constexpr float kOptionHeight = 285;

// The message line: what the line is, or why there is none.
constexpr float kMessageTop = 4140;

QString Text(const std::string& t) { return qt::ToQString(t); }

// The message table's texts start with blanks (or an ideographic space) for
// the main window's message line; here they are trimmed.
QString Trimmed(const std::string& t) {
  QString q = Text(t);
  while (!q.isEmpty() && (q.front() == QLatin1Char(' ') || q.front() == QChar(0x3000))) {
    q.remove(0, 1);
  }
  return q;
}

}  // namespace

FrmInfluence::FrmInfluence(ToolHost& host, InfluenceQuantity quantity, InfluenceWording wording)
    : HostedWindow(host, "frmInfluence", kWindowBack, kWidth, kHeight),
      m_wording(std::move(wording)),
      m_quantity(quantity) {
  qt::SetClassicFont(this, qt::kSansFont, 9.75);
  m_picture = new qt::PictureBox(this, QStringLiteral("pctInfluence"), 120, 120, kInfluenceWidth,
                                 kInfluenceHeight, kWhite);

  const float lbl[2][4] = {{120, 2640, 2400, 255}, {5280, 2690, 720, 255}};
  for (int i = 0; i < 2; ++i) {
    auto* l = new qt::ClassicLabel(this, qt::IndexedName("lblInfluence", i));
    l->setGeometry(PxRect(lbl[i][0], lbl[i][1], lbl[i][2], lbl[i][3]));
    qt::SetBackColour(l, kWindowBack);
    m_lbl[static_cast<std::size_t>(i)] = l;
  }
  // The node box: the node shown, and a typed one is taken when the user has
  // finished typing it (Enter, or leaving the box), as the other node boxes do.
  m_node_box = new qt::ClassicText(this, QStringLiteral("txtInfluenceNode"));
  m_node_box->setGeometry(PxRect(6000, 2600, 480, 330));
  m_node_box->setAlignment(Qt::AlignRight);
  connect(m_node_box, &qt::ClassicText::Committed, this, [this] {
    if (Closing()) return;
    const int typed = StrictToInt16(m_node_box->Text().toStdString()).value_or(std::int16_t{0});
    const int node = std::clamp(typed, 1, kNodes);
    if (node == Bnode()) {
      ShowNode();
    } else {
      m_vsc->SetValue(m_vsc->maximum() - node + 1);  // the scroll bar's change takes it
    }
  });

  m_group = new qt::OptionGroup(this);
  for (int i = 0; i < kInfluenceQuantityCount; ++i) {
    auto* o = new qt::ClassicOption(this, qt::IndexedName("optQuantity", i), m_group);
    const int column = i < 4 ? 0 : 1;
    const int row = i < 4 ? i : i - 4;
    o->setGeometry(PxRect(kOptionLeft[column], kOptionTop + kOptionStep * static_cast<float>(row),
                          kOptionWidth, kOptionHeight));
    // On the window's colour, not the grey of a button.
    qt::SetBackColour(o, kWindowBack);
    o->setBackgroundRole(QPalette::Window);
    const auto q = static_cast<InfluenceQuantity>(i);
    connect(o, &qt::ClassicOption::Click, this, [this, q] {
      m_quantity = q;
      ShowLine();
    });
    m_opt[static_cast<std::size_t>(i)] = o;
  }

  m_vsc = new qt::ClassicScroll(Qt::Vertical, this, QStringLiteral("vscInfluence"));
  m_vsc->setGeometry(PxRect(6540, 2600, 375, 330));
  m_vsc->setRange(1, kNodes);
  m_vsc->setSingleStep(1);
  m_vsc->setPageStep(1);

  // Export, in view below the node box, where the right column of options
  // leaves room.
  m_export = new QPushButton(this);
  m_export->setObjectName(QStringLiteral("cmdInfluenceExport"));
  m_export->setGeometry(PxRect(5400, 3680, 1515, 390));

  m_message = new qt::ClassicLabel(this, QStringLiteral("lblInfluence(3)"));
  m_message->setGeometry(PxRect(120, kMessageTop, kInfluenceWidth, kHeight - kMessageTop - 120));
  m_message->setWordWrap(true);
  m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  qt::SetBackColour(m_message, kWindowBack);

  // Load.
  if (Bnode() < 1 || Bnode() > kNodes) {
    Bnode() = static_cast<std::int16_t>(std::clamp<int>(Bnode(), 1, kNodes));
  }
  m_vsc->SetValue(m_vsc->maximum() - Bnode() + 1);
  connect(m_vsc, &qt::ClassicScroll::Changed, this, &FrmInfluence::NodeChange);
  // Tab in reading order: the node box on the row of the captions, then the
  // options below it.
  setTabOrder(m_node_box, m_opt[0]);
  for (std::size_t i = 0; i + 1 < m_opt.size(); ++i) setTabOrder(m_opt[i], m_opt[i + 1]);
  setTabOrder(m_opt.back(), m_export);
  m_node_box->setFocus();
  Mark(1, Bnode());
  ShowNode();
  if (ToolHost* h = Host()) h->MoveStressMarkers(NodeX(Bnode()));
  SetCaptions();
  m_opt[static_cast<std::size_t>(m_quantity)]->SetValue(true);  // draws the line
}

std::int16_t& FrmInfluence::Bnode() {
  ToolHost* host = Host();
  return host ? host->session().model.Bnode : m_node_fallback;
}

int FrmInfluence::Node() { return Bnode(); }

void FrmInfluence::ApplyLanguage() {
  SetCaptions();
  ShowLine();
}

void FrmInfluence::SetCaptions() {
  ToolHost* host = Host();
  if (!host) return;
  const std::int16_t lang = host->session().Lang;
  const bool japanese = lang == 0;
  const QString family = japanese ? qt::kGothicFont : qt::kSansFont;
  const double points = japanese ? 9 : 9.75;
  setWindowTitle(Text(InfluenceCaption(lang)));
  for (qt::ClassicLabel* l : m_lbl) qt::SetClassicFont(l, family, points);
  qt::SetClassicFont(m_message, family, points);
  qt::SetClassicFont(m_picture, family, japanese ? 9 : 8.25);
  m_lbl[0]->SetCaption(Text(InfluenceQuantityLabel(lang)));
  m_lbl[1]->SetCaption(Text(InfluenceNodeLabel(lang)));
  qt::SetClassicFont(m_export, family, points);
  m_export->setText(Text(InfluenceExportLabel(lang)));
  for (int i = 0; i < kInfluenceQuantityCount; ++i) {
    qt::ClassicOption* o = m_opt[static_cast<std::size_t>(i)];
    qt::SetClassicFont(o, family, points);
    o->setText(Text(InfluenceOptionText(lang, static_cast<InfluenceQuantity>(i))));
  }
}

void FrmInfluence::SelectQuantity(InfluenceQuantity q) {
  m_opt[static_cast<std::size_t>(q)]->SetValue(true);
}

void FrmInfluence::ShowLine() {
  ToolHost* host = Host();
  if (!host) return;
  const Session& s = host->session();
  // The factorisation of the last solution serves while it belongs to the
  // model now set (the same bits as a new one).
  const Solution* current = CurrentSolution(s);
  InfluenceResult r =
      current ? ComputeInfluenceLine(current->Factors(), m_quantity, Bnode())
              : ComputeInfluenceLine(s.model, UnitElementMatrices(), m_quantity, Bnode());
  m_line = std::move(r.line);
  if (m_line) {
    DrawInfluenceLine(*m_picture, s.model, *m_line, s.Lang, s.MomentSign);
    m_message->SetCaption(Text(InfluenceHint(s.Lang)));
  } else {
    DrawInfluenceBeam(*m_picture, s.model, Bnode());
    const std::string why =
        m_wording ? m_wording(s, *r.failure) : InfluenceRequestFailureText(s.Lang, *r.failure);
    m_message->SetCaption(Trimmed(why));
  }
}

void FrmInfluence::ShowNode() { m_node_box->SetText(QString::number(Bnode())); }

void FrmInfluence::NodeChange() {
  Mark(0, Bnode());
  Bnode() = static_cast<std::int16_t>(m_vsc->maximum() - m_vsc->Value() + 1);
  Mark(1, Bnode());
  ShowNode();
  if (ToolHost* h = Host()) h->MoveStressMarkers(NodeX(Bnode()));
  ShowLine();
}

void FrmInfluence::Unload() {
  Mark(0, Bnode());
  Host()->HideStressMarkers();
  Host()->EnableMainWindow();
}

}  // namespace girdo
