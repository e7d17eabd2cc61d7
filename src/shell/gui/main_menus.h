// The menu bar of the main window, made from one table: each row is an entry
// with its menu, object name, text, keys and what it does. The texts follow the
// language; the entries' keys also work from the program's other windows, as
// far as each row reaches.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "shell/menu_texts.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace girdo {

// The windows from which an entry's keys work.
enum class KeyReach {
  kMain,         // the main window only
  kViews,        // also the windows that show results or help (results, Mouse Actions, splash)
  kEveryWindow,  // also the tool windows, which edit the model or show one of its lines
};

// One menu: its object name and title, and the menu it is in (none: the bar).
struct MenuHead {
  const char* name;
  MenuText title;
  const char* parent = nullptr;
  // Asked whenever the entries are updated; none: always enabled.
  std::function<bool()> enabled = {};
  // Fills the menu each time it opens (entries not in the table).
  std::function<void(QMenu&)> fill = {};
};

// One entry. A row without a name is a separator.
struct MenuRow {
  const char* menu;
  const char* name;
  MenuText text;
  std::function<void()> run = {};
  QList<QKeySequence> keys = {};
  KeyReach reach = KeyReach::kViews;
  // Asked whenever the entries are updated (and when a menu opens); none:
  // always enabled, and no check mark.
  std::function<bool()> enabled = {};
  std::function<bool()> checked = {};
  // Rows of one group are exclusive choices (the language, the zoom).
  const char* group = nullptr;
  // A text of its own instead of `text`, in every language ("150 %").
  QString literal = {};
};

class MainMenus : public QObject {
  Q_OBJECT
 public:
  MainMenus(QMenuBar& bar, std::vector<MenuHead> heads, std::vector<MenuRow> rows);

  // The titles and entries in the language (0 Japanese, any other English).
  void SetTexts(std::int16_t lang);
  // Enables and checks every entry as its row says.
  void Update();
  // The entry (of the table, or one a menu made as it opened), or the menu,
  // with that object name.
  QAction* Action(const char* name) const;
  QMenu* Menu(const char* name) const;
  // The keys of the entries that reach a window of `kind` work in `window` too.
  void ShareKeys(QWidget& window, KeyReach kind) const;

 private:
  std::vector<MenuHead> m_heads;
  std::vector<MenuRow> m_rows;
  std::map<const MenuHead*, QMenu*> m_menus;
  std::vector<std::pair<const MenuRow*, QAction*>> m_actions;
};

}  // namespace girdo
