// The Mouse Actions and About windows (see help_windows.h).
#include "shell/gui/help_windows.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "model/version.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "shell/gui/document_commands.h"
#include "shell/gui/main_menus.h"
#include "shell/gui/main_window.h"
#include "shell/gui/window_place.h"
#include "shell/menu_texts.h"

namespace girdo {

namespace {

// Decodes the path's bytes with the file name encoding, so folder names with non-ASCII characters
// show correctly.
QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

// Builds an HTML table with one row per place. Both lambdas escape their text, since a bare < or &
// in a message would otherwise be read as markup; the tags are added around the escaped words
// afterwards.
QString MouseActionsText(const Session& s) {
  const auto msg = [&s](int i) { return qt::ToQString(s.Msg(i)).trimmed().toHtmlEscaped(); };
  const auto word = [&s](MenuText t) {
    return qt::ToQString(MenuWord(t, s.Lang)).trimmed().toHtmlEscaped();
  };
  // Each row pairs a place with the lines of its right-hand cell, joined by <br> below, so a place
  // with two actions, such as the deflection, gets two lines in one cell. The array is built on
  // every call because its words depend on the language.
  const std::pair<MenuText, QStringList> rows[] = {
      {MenuText::kPlaceSketchAbove, {msg(2), word(MenuText::kActionsAbove)}},
      {MenuText::kPlaceSketchOnBeam, {word(MenuText::kActionsOnBeam)}},
      {MenuText::kPlaceSketchBelow, {msg(4)}},
      {MenuText::kPlaceSetup, {msg(5)}},
      {MenuText::kPlaceResultLabels, {msg(51)}},
      {MenuText::kPlaceDeflection, {msg(8), msg(9)}},
      {MenuText::kPlaceShearMoment, {msg(8), word(MenuText::kActionsInfluence)}},
      {MenuText::kPlaceMomentSign, {msg(7)}},
      {MenuText::kPlaceLanguage, {msg(6)}},
      {MenuText::kPlaceTitle, {word(MenuText::kActionsTitle)}},
      {MenuText::kPlacePictures, {word(MenuText::kActionsPictures)}},
      {MenuText::kPlaceToolWindows, {word(MenuText::kActionsToolWindows)}},
  };
  QString html =
      QStringLiteral("<table cellspacing=\"0\" cellpadding=\"4\"><tr><th align=\"left\">") +
      word(MenuText::kWhere) + QStringLiteral("</th><th align=\"left\">") + word(MenuText::kWhat) +
      QStringLiteral("</th></tr>");
  for (const auto& [place, actions] : rows) {
    html += QStringLiteral("<tr><td valign=\"top\"><b>") + word(place) +
            QStringLiteral("</b></td><td>") + actions.join(QStringLiteral("<br>")) +
            QStringLiteral("</td></tr>");
  }
  return html + QStringLiteral("</table>");
}

}  // namespace

// Leaves the title and the label empty: UseLanguage has to run before the window is shown. Closing
// deletes the window, which clears the caller's QPointer.
FrmMouseActions::FrmMouseActions(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmMouseActions"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QLabel(this);
  l->setObjectName(QStringLiteral("lblMouseActions"));
  l->setTextFormat(Qt::RichText);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(l);
  // Ties the window to the layout's size hint, so the user cannot resize it and it grows or
  // shrinks with the text.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Can be called again at any time to switch the language; it replaces title and table, then refits
// the window. The title reuses the menu entry's word, so the & that marks its access key is
// removed.
void FrmMouseActions::UseLanguage(const Session& s) {
  setWindowTitle(qt::ToQString(MenuWord(MenuText::kMouseActions, s.Lang)).remove(QLatin1Char('&')));
  if (auto* l = findChild<QLabel*>()) l->setText(MouseActionsText(s));
  adjustSize();
}

// Makes a window only when `window` is null, on first use or after the last one was closed. One
// that is still open keeps its place and is just brought to the front.
void ShowMouseActions(FrmGirdo& main, QPointer<QWidget>& window) {
  if (!window) {
    auto* w = new FrmMouseActions(&main);
    window = w;
    // The texts go in before the move below, so the window already has its real size when OnScreen
    // is given it to place.
    w->UseLanguage(main.session());
    main.Menus().ShareKeys(*w, KeyReach::kViews);
    // Right of the classic area.
    const QPoint at = main.pos() + main.ClassicArea()->pos() + QPoint(qt::Px(10155), 0);
    w->move(OnScreen(main, *w, at));
  }
  window->show();
  window->raise();
  window->activateWindow();
}

// Each call makes a new box, with words in the language of that moment; an open box does not
// change with a later switch.
void ShowAbout(FrmGirdo& main) {
  const Session& s = main.session();
  const auto word = [&s](MenuText t) { return qt::ToQString(MenuWord(t, s.Lang)); };
  QString text =
      QStringLiteral("<p><b>Girdo</b> Ver. ") + QString::fromLatin1(kVersion) +
      QStringLiteral("<br>Beam FEM: continuous beams</p><p>") +
      word(MenuText::kDataFolder).replace(QStringLiteral("%1"), FromFs(s.OutputDir).toHtmlEscaped());
  // With no examples folder set, its line is left out rather than shown blank. Both paths are
  // escaped because the box shows rich text and a folder name may contain &.
  const std::filesystem::path& examples = main.Files().ExamplesFolder();
  if (!examples.empty()) {
    text += QStringLiteral("<br>") +
            word(MenuText::kExamplesFolder)
                .replace(QStringLiteral("%1"), FromFs(examples).toHtmlEscaped());
  }
  text += QStringLiteral("</p>");
  auto* box = new QMessageBox(QMessageBox::NoIcon, word(MenuText::kAboutTitle), text,
                              QMessageBox::Ok, &main);
  box->setObjectName(QStringLiteral("frmAbout"));
  box->setTextFormat(Qt::RichText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // The main window stays usable while the box is open. show() returns at once, so the box lives
  // on the heap and deletes itself when closed.
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace girdo
