// frmResults: layout, fonts by language, and the five column-head formulas.
#include "present/gui/results_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "platform/palette.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/summary_text.h"

namespace girdo {

using qt::Px;
using qt::PxRect;

namespace {

// Shows a results table under drawn column heads, with a summary text and a copy button below.
// SetText and SetSummary keep the strings as given and put trimmed versions in the text boxes;
// CopyTable builds the clipboard text from the kept strings, not from the boxes. Copying depends
// on the table text and the out-of-date flag, so the setters of both finish with EnableCopy. The
// heads are pixmaps centred by measuring the table's font, so that font must be set before
// DrawHeads runs. The constructor sets ResultsOpen in the shared session and the destructor clears
// it.
constexpr Colour kBack = kDarkCyan;

// A fraction: numerator over a rule over the denominator, each part a list of
// (text, subscript) pieces so that "EIo" and "τY" get their small letters.
struct Piece {
  QString text;
  bool sub = false;
  bool sup = false;
};

// Adds up the advances with the same choice of font per piece as DrawPieces. The two must stay in
// step, or Formula would centre its parts by a wrong width.
int PiecesWidth(const QFont& f, const QFont& small, const std::vector<Piece>& ps) {
  int w = 0;
  for (const Piece& p : ps) w += QFontMetrics(p.sub || p.sup ? small : f).horizontalAdvance(p.text);
  return w;
}

void DrawPieces(QPainter& g, const QFont& f, const QFont& small, int x, int baseline,
                const std::vector<Piece>& ps) {
  for (const Piece& p : ps) {
    const QFont& use = p.sub || p.sup ? small : f;
    g.setFont(use);
    // Painter ordinates grow downwards, so a subscript drops by the full font's descent and a
    // superscript rises by half its ascent. A piece with both flags set counts as a subscript.
    const int dy = p.sub ? QFontMetrics(f).descent() : p.sup ? -QFontMetrics(f).ascent() / 2 : 0;
    g.drawText(x, baseline + dy, p.text);
    x += QFontMetrics(use).horizontalAdvance(p.text);
  }
}

QPixmap Formula(const std::vector<Piece>& num, const std::vector<Piece>& den) {
  QFont f(QStringLiteral("DejaVu Serif"));
  // Small enough that a formula (two lines and a rule) stays inside the
  // 495-twip head strip from its designed top; as large again as the zoom.
  f.setPixelSize(static_cast<int>(std::lround(11 * qt::Zoom())));
  f.setItalic(true);
  QFont small = f;
  small.setPixelSize(static_cast<int>(std::lround(8 * qt::Zoom())));
  // The 6 spare pixels leave 3 on each side of the wider part; the narrower part is centred in the
  // same width.
  const int w = std::max(PiecesWidth(f, small, num), PiecesWidth(f, small, den)) + 6;
  const QFontMetrics fm(f);
  // Two text lines and one pixel for the rule: with a line height of 14 the pixmap is 29 high, the
  // rule lies at 14 and the denominator's line starts at 15.
  const int h = 2 * fm.height() + 1;
  QPixmap pm(w, h);
  pm.fill(Qt::white);
  QPainter g(&pm);
  g.setRenderHint(QPainter::TextAntialiasing);
  g.setPen(Qt::black);
  const int rule_y = fm.height();
  DrawPieces(g, f, small, (w - PiecesWidth(f, small, num)) / 2, fm.ascent(), num);
  g.drawLine(1, rule_y, w - 2, rule_y);
  DrawPieces(g, f, small, (w - PiecesWidth(f, small, den)) / 2, rule_y + 1 + fm.ascent(), den);
  return pm;
}

QPixmap ColumnHead(int i) {
  const QString tau = QString(QChar(0x03C4));
  const QString sigma = QString(QChar(0x03C3));
  switch (i) {
    case 0:
      return Formula({{QStringLiteral("w")}}, {{QStringLiteral("L")}});
    case 1:
      return Formula({{QStringLiteral("S L")}, {QStringLiteral("2"), false, true}},
                     {{QStringLiteral("EI")}, {QStringLiteral("o"), true}});
    case 2:
      return Formula({{QStringLiteral("M L")}},
                     {{QStringLiteral("EI")}, {QStringLiteral("o"), true}});
    case 3:
      return Formula({{tau}, {QStringLiteral("max"), true}}, {{tau}, {QStringLiteral("Y"), true}});
    default:
      return Formula({{sigma}, {QStringLiteral("max"), true}},
                     {{sigma}, {QStringLiteral("Y"), true}});
  }
}

}  // namespace

// Keeps a reference to the session, which must outlive the window because the destructor still
// writes to it.
FrmResults::FrmResults(Session& s, QWidget* parent) : QWidget(parent), m_session(s) {
  qt::MakeClassicWindow(this, "frmResults", kBack);
  setWindowTitle(QStringLiteral("Results"));
  setFixedSize(Px(10035), Px(6465));

  auto* pic = new QWidget(this);
  pic->setObjectName(QStringLiteral("picResults"));
  pic->setGeometry(PxRect(130, 150, 9800, 495));
  qt::SetBackColour(pic, kWhite);
  auto* node = new QLabel(QStringLiteral("Node"), pic);
  node->setObjectName(QStringLiteral("lblResults"));
  node->setGeometry(PxRect(0, 120, 495, 255));
  node->setAlignment(Qt::AlignCenter);
  qt::SetClassicFont(node, qt::kSansFont, 8.25);
  qt::SetBackColour(node, kWhite);
  for (int i = 0; i < 5; ++i) {
    auto* img = new QLabel(pic);
    img->setObjectName(QStringLiteral("imgResults(%1)").arg(i));
    // Slot 0 is kept for the node label, so formula i goes into slot i + 1.
    m_heads[static_cast<std::size_t>(i + 1)] = img;
  }
  m_heads[0] = node;

  m_text_box = new QPlainTextEdit(this);
  m_text_box->setObjectName(QStringLiteral("txtResults"));
  // Same left edge as the head strip, which lets PlaceHeads use positions measured in this box as
  // positions in the strip. The strip ends at 645 twips, so the box, created later, covers its
  // last 35.
  m_text_box->setGeometry(PxRect(130, 610, 9800, 1500));
  m_text_box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text_box->setLineWrapMode(QPlainTextEdit::NoWrap);
  qt::SetBackColour(m_text_box, kWhite);
  if (s.Lang == 1) {
    qt::SetClassicFont(m_text_box, qt::kFixedFont, 9);
  } else {
    qt::SetClassicFont(m_text_box, qt::kGothicFont, 11);
  }
  DrawHeads();

  // The Summary: its head with the Copy button, and the aligned table in a
  // fixed-pitch font (a Japanese character two columns wide).
  m_summary_label = new qt::ClassicLabel(this, QStringLiteral("lblSummary"));
  m_summary_label->setGeometry(PxRect(130, 2220, 6000, 285));
  qt::SetBackColour(m_summary_label, kBack);
  m_copy = new QPushButton(this);
  m_copy->setObjectName(QStringLiteral("cmdCopy"));
  m_copy->setGeometry(PxRect(8430, 2190, 1500, 345));
  connect(m_copy, &QPushButton::clicked, this, &FrmResults::CopyTable);
  m_summary_box = new QPlainTextEdit(this);
  m_summary_box->setObjectName(QStringLiteral("txtSummary"));
  m_summary_box->setGeometry(PxRect(130, 2610, 9800, 3720));
  m_summary_box->setReadOnly(true);
  m_summary_box->setLineWrapMode(QPlainTextEdit::NoWrap);
  qt::SetBackColour(m_summary_box, kWhite);
  UseLanguage();
  EnableCopy();
  m_session.ResultsOpen = true;
}

// Sizes each label to its new pixmap and leaves it at x = 0; PlaceHeads must follow, since it
// needs the final widths to centre them.
void FrmResults::DrawHeads() {
  // The heads' tops; their lefts follow the columns of the text below.
  const float tops[5] = {75, 20, 20, 75, 80};
  for (int i = 0; i < 5; ++i) {
    auto* img = static_cast<QLabel*>(m_heads[static_cast<std::size_t>(i + 1)]);
    const QPixmap pm = ColumnHead(i);
    img->setPixmap(pm);
    img->setGeometry(QRect(QPoint(0, Px(tops[i])), pm.size()));
  }
  PlaceHeads();
}

void FrmResults::PlaceHeads() {
  // Each line holds the node in two characters, then five numbers of 13
  // characters two apart: each head is centred over its column of the text's
  // fixed-pitch font, wherever the text box's frame and margin put the text.
  const double glyph = QFontMetricsF(m_text_box->font()).horizontalAdvance(QLatin1Char('0'));
  const double origin = m_text_box->frameWidth() + m_text_box->document()->documentMargin();
  // Centres in characters from the text's left edge. The first number starts after 2 + 2
  // characters and is 13 wide, so its centre is 4 + 6.5 = 10.5; each further column lies 15 on.
  const double centres[6] = {1, 10.5, 25.5, 40.5, 55.5, 70.5};
  for (std::size_t i = 0; i < m_heads.size(); ++i) {
    QWidget* head = m_heads[i];
    const double x = origin + centres[i] * glyph - head->width() / 2.0;
    // A head wider than the room to the left of its centre would start at a negative x and lose
    // its left side, so it is held at 0.
    head->move(std::max(0, static_cast<int>(std::lround(x))), head->y());
  }
}

// Language 0 gives Japanese, other values English. The table's font is left alone, so the heads
// keep their places.
void FrmResults::UseLanguage() {
  const bool english = m_session.Lang != 0;
  if (english) {
    qt::SetClassicFont(m_summary_label, qt::kSansFont, 9.75);
    qt::SetClassicFont(m_copy, qt::kSansFont, 8.25);
    qt::SetClassicFont(m_summary_box, qt::kFixedFont, 9);
  } else {
    qt::SetClassicFont(m_summary_label, qt::kGothicFont, 9);
    qt::SetClassicFont(m_copy, qt::kGothicFont, 9);
    qt::SetClassicFont(m_summary_box, qt::kGothicFont, 10.5);
  }
  m_summary_label->SetCaption(english ? QStringLiteral("Summary")
                                      : QString::fromUtf8("まとめ（支点反力・最大値・つり合い）"));
  m_copy->setText(english ? QStringLiteral("Copy") : QString::fromUtf8("コピー"));
  m_copy->setToolTip(english ? QStringLiteral("Copy the results table, tab-separated")
                             : QString::fromUtf8("数値結果の表をタブ区切りでコピー"));
}

void FrmResults::SetSummary(const std::string& text) {
  m_summary = text;
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // A final line end would show as an empty last line; m_summary keeps it for the clipboard.
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  m_summary_box->setPlainText(shown);
}

void FrmResults::LayOut(int most_height) {
  const int width = this->width();
  const int design = Px(6465);
  const QRect table = PxRect(130, 610, 9800, 1500);
  const QRect summary = PxRect(130, 2610, 9800, 3720);
  // Worked out from the designed sizes, not the present ones, so repeated calls do not add up and
  // a large enough height restores the full layout.
  int cut = std::max(0, design - most_height);
  // The Summary gives up height first, down to 1200 twips, and the table takes the rest, down to
  // 900. At 15 twips a pixel the design is 431 high: for 300 the Summary loses all 131. For 200 it
  // loses 168 and the table 40, so the window stops at 223, above the height asked for.
  const int summary_cut = std::min(cut, summary.height() - Px(1200));
  cut -= std::max(0, summary_cut);
  const int table_cut = std::min(cut, table.height() - Px(900));
  const int table_height = table.height() - std::max(0, table_cut);
  m_text_box->setGeometry(table.left(), table.top(), m_text_box->width(), table_height);
  // What the table loses moves everything below it up, which keeps the gaps as designed.
  const int shift = table.height() - table_height;
  m_summary_label->move(m_summary_label->x(), Px(2220) - shift);
  m_copy->move(m_copy->x(), Px(2190) - shift);
  m_summary_box->setGeometry(summary.left(), summary.top() - shift, m_summary_box->width(),
                             summary.height() - std::max(0, summary_cut));
  setFixedSize(width, design - std::max(0, summary_cut) - shift);
}

void FrmResults::EnableCopy() { m_copy->setEnabled(!m_text.empty() && !m_out_of_date); }

void FrmResults::CopyTable() {
  // Repeats the test of EnableCopy because this method is public and can be called without the
  // button.
  if (m_text.empty() || m_out_of_date) return;
  std::string table = ResultsTableTabSeparated(m_text, m_session.Lang, m_session.units);
  // The Summary below the table, after an empty line.
  if (!m_summary.empty()) table += "\n" + m_summary;
  if (QClipboard* c = QGuiApplication::clipboard()) {
    c->setText(QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size())));
  }
}

FrmResults::~FrmResults() { m_session.ResultsOpen = false; }

// SetText does not touch this flag: a caller with fresh results must clear it here, or the new
// text stays grey and cannot be copied.
void FrmResults::SetOutOfDate(bool old) {
  if (old == m_out_of_date) return;
  m_out_of_date = old;
  qt::SetForeColour(m_text_box, old ? kGrey : kBlack);
  qt::SetForeColour(m_summary_box, old ? kGrey : kBlack);
  EnableCopy();
}

void FrmResults::SetText(const std::string& text) {
  m_text = text;
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The box gets bare line feeds, while m_text keeps the CR LF ends that Text() promises.
  shown.remove(QLatin1Char('\r'));
  if (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  m_text_box->setPlainText(shown);
  // An empty table takes its Summary with it. A new table leaves the old Summary standing until
  // SetSummary replaces it.
  if (text.empty()) SetSummary({});
  EnableCopy();
}

}  // namespace girdo
