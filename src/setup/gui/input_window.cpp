// frmInput: the chooser's lists and LoadSetup.
#include "setup/gui/input_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "editing/model_sketch.h"
#include "platform/qt/controls.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "setup/setup_file.h"
#include "shell/gui/main_window.h"

namespace girdo {

using qt::PxRect;

namespace {

constexpr Colour kChooserBack = 0xE0E0E0;

QString Q(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
}

// The message line text for a setup file that could not be loaded: the
// table's text in the current language, the bare file name and, when the
// reader stopped inside the file, the line.
QString NotReadMessage(const Session& s, const QString& name, int line) {
  QString text = Q(s.Msg(kMsgSetupNotRead)) + name;
  if (line > 0) {
    text += s.Lang == 0 ? QString::fromUtf8("（%1 行目）").arg(line)
                        : QStringLiteral(", line %1").arg(line);
  }
  return text;
}

// The directory to open the chooser at: `dir` when it can be listed, else its
// nearest ancestor that can, else the working directory.
QString StartDirectory(const QString& dir) {
  QString d = QDir::cleanPath(QDir(dir).absolutePath());
  while (!d.isEmpty()) {
    const QFileInfo fi(d);
    if (fi.isDir() && fi.isReadable() && fi.isExecutable()) return d;
    const QString up = QFileInfo(d).absolutePath();
    if (up == d) break;
    d = up;
  }
  return QDir::currentPath();
}

}  // namespace

namespace qt {

// ---- drive list -------------------------------------------------------------

ClassicDriveList::ClassicDriveList(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  Refresh();
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (index == m_shown) return;
    m_shown = index;
    emit Changed();
  });
}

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
    addItem(plain ? v.root : v.root + QStringLiteral("  [") + v.label + QLatin1Char(']'), v.root);
  }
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
    const bool holds = root == QStringLiteral("/") || p == root ||
                       p.startsWith(root + QLatin1Char('/'));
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
  for (QString d = m_path;; d = QFileInfo(d).absolutePath()) {
    chain.prepend(d);
    if (QDir(d).isRoot() || QFileInfo(d).absolutePath() == d) break;
  }
  int depth = 0;
  for (const QString& d : chain) {
    const QString name = QDir(d).isRoot() ? d : QFileInfo(d).fileName();
    auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
    item->setData(Qt::UserRole, d);
    ++depth;
  }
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

ClassicFileList::ClassicFileList(QWidget* parent, const QString& name, const QString& pattern)
    : QListWidget(parent), m_pattern(pattern) {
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
  if (m_path.isEmpty()) return;
  QDir dir(m_path);
  dir.setNameFilters({m_pattern});
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  addItems(dir.entryList());
}

QString ClassicFileList::FileName() const {
  const QListWidgetItem* item = currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

bool ClassicFileList::Select(const QString& name) {
  const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
  if (found.isEmpty()) return false;
  setCurrentItem(found.front());
  return true;
}

void ClassicFileList::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !FileName().isEmpty()) {
    emit DblClick();
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace qt

// ---- frmInput ---------------------------------------------------------------

FrmInput::FrmInput(FrmGirdo& main) : QWidget(nullptr), m_main(&main) {
  setObjectName(QStringLiteral("frmInput"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  qt::SetBackColour(this, kChooserBack);
  qt::SetClassicFont(this, qt::kSansFont, 8.25);
  // The controls keep a 120-twip margin on every side of this area.
  setFixedSize(qt::Px(3960), qt::Px(2250));

  m_drv = new qt::ClassicDriveList(this, QStringLiteral("drvGirdo"));
  m_drv->setGeometry(PxRect(120, 120, 1800, 315));
  m_dir = new qt::ClassicDirList(this, QStringLiteral("dirGirdo"));
  m_dir->setGeometry(PxRect(120, 525, 1800, 1605));
  m_fil = new qt::ClassicFileList(this, QStringLiteral("filGirdo"), QStringLiteral("*.gdo"));
  m_fil->setGeometry(PxRect(2040, 120, 1800, 2010));

  connect(m_drv, &qt::ClassicDriveList::Changed, this, &FrmInput::DriveChange);
  connect(m_dir, &qt::ClassicDirList::Changed, this, &FrmInput::DirChange);
  connect(m_fil, &qt::ClassicFileList::DblClick, this, [this] { LoadSetup(); });
  // The main window going away takes the chooser with it.
  connect(&main, &QObject::destroyed, this, [this] {
    m_unloaded = true;
    hide();
    deleteLater();
  });

  Session& s = main.session();
  setWindowTitle(Q(s.Msg(50)));
  // Open where the last load (or the start-up) left SetupDir; the change of
  // the directory list then sets the file list and SetupDir alike.
  const QString start = StartDirectory(FromFs(s.SetupDir));
  m_drv->SelectDriveOf(start);
  m_dir->SetPath(start);
}

void FrmInput::DriveChange() {
  // A drive that cannot be read leaves the directory (and SetupDir) as it was.
  if (!m_dir->SetPath(m_drv->Drive())) m_drv->SelectDriveOf(m_dir->Path());
}

void FrmInput::DirChange() {
  m_fil->SetPath(m_dir->Path());
  if (m_main) m_main->session().SetupDir = FsPath(m_dir->Path());
}

bool FrmInput::LoadSetup() {
  if (!m_main) return false;
  FrmGirdo& main = *m_main;
  Session& s = main.session();
  const QString name = m_fil->FileName();
  if (name.isEmpty()) return false;  // a double-click with no file selected
  const std::filesystem::path path = s.SetupDir / FsPath(name);

  // The reader takes only a regular file of a setup file's size (a file gone
  // since the list was read, a device or pipe that would block, is refused),
  // and words its message in the program's language.
  std::string error;
  int line = 0;
  bool loaded = false;
  try {
    loaded = ReadSetupFile(path, s.model, error, s.Lang, &line);
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  if (!loaded) {
    std::cerr << "girdo: setup file not loaded: " << error << "\n";
    main.SetMessage(NotReadMessage(s, name, line).toStdString());
    return false;
  }

  RedrawModelSketch(*main.Element(), s.model);
  s.results.Solved = false;
  main.ModelChanged();
  close();
  return true;
}

void FrmInput::closeEvent(QCloseEvent* e) {
  if (!m_unloaded) {
    m_unloaded = true;
    if (m_main) m_main->EnableMainWindow();
  }
  e->accept();
}

}  // namespace girdo
