// The drive, directory and file lists (see file_lists.h).
#include "platform/qt/file_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <utility>
#include <vector>

namespace girdo::qt {

// ---- drive list -------------------------------------------------------------

ClassicDriveList::ClassicDriveList(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  Refresh();
  connect(this, &QComboBox::activated, this, [this](int index) {
    // The activated signal also fires when the user picks the entry already shown, so the index is
    // compared with the last one to raise Changed on a real switch only.
    if (index == m_shown) return;
    m_shown = index;
    emit Changed();
  });
}

// Rebuilds the entries while trying to keep the chosen drive. The list starts with "/", so that
// entry exists even when the system reports no volumes.
void ClassicDriveList::Refresh() {
  const QString keep = Drive();
  struct Volume {
    QString root;
    QString label;
  };
  std::vector<Volume> volumes{{QStringLiteral("/"), QString()}};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid()) continue;
    const QString root = QDir::cleanPath(v.rootPath());
    auto same = [&root](const Volume& x) { return x.root == root; };
    // A root path reported twice gives one entry; the later report can only supply a label that is
    // still empty.
    if (auto it = std::find_if(volumes.begin(), volumes.end(), same); it != volumes.end()) {
      if (it->label.isEmpty()) it->label = v.name();
      continue;
    }
    volumes.push_back({root, v.name()});
  }
  // The root first, the others by path.
  std::sort(volumes.begin() + 1, volumes.end(),
            [](const Volume& a, const Volume& b) { return a.root < b.root; });
  const QSignalBlocker block(this);
  clear();
  for (const Volume& v : volumes) {
    const bool plain = v.label.isEmpty() || v.label == v.root;
    // The shown text may carry a label, as in "/mnt/data  [Backup]", but the item data holds the
    // bare root path, which Drive() and SelectDriveOf() read.
    addItem(plain ? v.root : v.root + QStringLiteral("  [") + v.label + QLatin1Char(']'), v.root);
  }
  // findData gives -1 when the kept drive is no longer mounted, and the selection then falls back
  // to the root at index 0.
  m_shown = std::max(0, findData(keep));
  setCurrentIndex(m_shown);
}

QString ClassicDriveList::Drive() const { return currentData().toString(); }

void ClassicDriveList::SelectDriveOf(const QString& path) {
  int best = 0;
  qsizetype best_len = -1;
  const QString p = QDir::cleanPath(path);
  for (int i = 0; i < count(); ++i) {
    const QString root = itemData(i).toString();
    // The added slash keeps "/mnt" from claiming "/mnt2/x". With roots "/", "/mnt" and
    // "/mnt/data", the path "/mnt/data/x" matches all three and the longest, 9 characters, wins.
    const bool holds =
        root == QStringLiteral("/") || p == root || p.startsWith(root + QLatin1Char('/'));
    if (holds && root.size() > best_len) {
      best = i;
      best_len = root.size();
    }
  }
  const QSignalBlocker block(this);
  m_shown = best;
  setCurrentIndex(best);
}

// ---- directory list ---------------------------------------------------------

ClassicDirList::ClassicDirList(QWidget* parent, const QString& name) : QListWidget(parent) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this, &ClassicDirList::Enter);
}

bool ClassicDirList::SetPath(const QString& path) {
  const QFileInfo fi(path);
  // Entering a directory needs the execute permission as well as the read permission, so both are
  // tested before any state changes.
  if (!fi.isDir() || !fi.isReadable() || !fi.isExecutable()) return false;
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  if (clean == m_path) return true;
  m_path = clean;
  Fill();
  emit Changed();
  return true;
}

void ClassicDirList::Fill() {
  clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The chain from the root down to the current directory.
  QStringList chain;
  // Climbs from m_path by taking parents, so each one is put in front. The second test ends the
  // loop when a directory is its own parent.
  for (QString d = m_path;; d = QFileInfo(d).absolutePath()) {
    chain.prepend(d);
    if (QDir(d).isRoot() || QFileInfo(d).absolutePath() == d) break;
  }
  int depth = 0;
  for (const QString& d : chain) {
    const QString name = QDir(d).isRoot() ? d : QFileInfo(d).fileName();
    // Two spaces per level: for "/usr/share" the root gets none, "usr" two, "share" four and the
    // subdirectories six. The full path goes into the item data.
    auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
    item->setData(Qt::UserRole, d);
    ++depth;
  }
  // This must run before the subdirectories are added, while the last row is still the current
  // directory.
  setCurrentRow(count() - 1);
  const QDir here(m_path);
  const QStringList subs =
      here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QString& s : subs) {
    auto* item = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + s, this);
    item->setData(Qt::UserRole, here.filePath(s));
  }
}

void ClassicDirList::Enter(QListWidgetItem* item) {
  if (!item) return;
  // Fill() deletes the item through clear(), so the path is taken out as a string of its own and
  // the item is not used afterwards.
  SetPath(item->data(Qt::UserRole).toString());
}

void ClassicDirList::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Enter(currentItem());
    return;
  }
  QListWidget::keyPressEvent(e);
}

// ---- file list --------------------------------------------------------------

ClassicFileList::ClassicFileList(QWidget* parent, const QString& name, QString pattern)
    : QListWidget(parent), m_pattern(std::move(pattern)) {
  setObjectName(name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void ClassicFileList::SetPath(const QString& path) {
  m_path = path;
  Refresh();
}

void ClassicFileList::Refresh() {
  clear();
  // An empty path would make QDir read the working directory of the process, so the list stays
  // empty instead.
  if (m_path.isEmpty()) return;
  QDir dir(m_path);
  dir.setNameFilters({m_pattern});
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  addItems(dir.entryList());
}

QString ClassicFileList::FileName() const {
  const QListWidgetItem* item = currentItem();
  // An item can be current without being selected, so both are checked before its name counts.
  return item && item->isSelected() ? item->text() : QString();
}

bool ClassicFileList::Select(const QString& name) {
  const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  setCurrentItem(found.front());
  return true;
}

void ClassicFileList::keyPressEvent(QKeyEvent* e) {
  // Without a selected file the key goes on to the base class, so DblClick is never raised from
  // here with an empty FileName().
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !FileName().isEmpty()) {
    emit DblClick();
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace girdo::qt
