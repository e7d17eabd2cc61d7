// frmInput: the chooser's layout and LoadSetup.
#include "setup/gui/input_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
