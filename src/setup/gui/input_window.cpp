// frmInput: the chooser's layout and LoadSetup.
#include "setup/gui/input_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "editing/model_edits.h"
#include "platform/palette.h"
#include "platform/qt/controls.h"
#include "platform/qt/services.h"
#include "platform/qt/twips.h"
#include "present/model_sketch.h"
#include "setup/setup_file.h"

namespace girdo {

using qt::PxRect;

namespace {

constexpr Colour kChooserBack = kLightGrey;

std::filesystem::path FsPath(const QString& p) {
  return std::filesystem::path(QFile::encodeName(p).toStdString());
}

QString FromFs(const std::filesystem::path& p) {
  return QFile::decodeName(QByteArray::fromStdString(p.string()));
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

// The controls keep a 120-twip margin on every side of the window's area.
FrmInput::FrmInput(ToolHost& host, ReplaceGate gate)
    : HostedWindow(host, "frmInput", kChooserBack, 3960, 2250), m_gate(std::move(gate)) {
  qt::SetClassicFont(this, qt::kSansFont, 8.25);

  m_drv = new qt::ClassicDriveList(this, QStringLiteral("drvGirdo"));
  m_drv->setGeometry(PxRect(120, 120, 1800, 315));
  m_dir = new qt::ClassicDirList(this, QStringLiteral("dirGirdo"));
  m_dir->setGeometry(PxRect(120, 525, 1800, 1605));
  m_fil = new qt::ClassicFileList(this, QStringLiteral("filGirdo"), QStringLiteral("*.gdo"));
  m_fil->setGeometry(PxRect(2040, 120, 1800, 2010));

  connect(m_drv, &qt::ClassicDriveList::Changed, this, &FrmInput::DriveChange);
  connect(m_dir, &qt::ClassicDirList::Changed, this, &FrmInput::DirChange);
  connect(m_fil, &qt::ClassicFileList::DblClick, this, [this] { LoadSetup(); });

  Session& s = host.session();
  setWindowTitle(qt::ToQString(s.Msg(50)));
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
  if (ToolHost* host = Host()) host->session().SetupDir = FsPath(m_dir->Path());
}

bool FrmInput::LoadSetup() {
  ToolHost* host = Host();
  if (!host) return false;
  Session& s = host->session();
  const QString name = m_fil->FileName();
  if (name.isEmpty()) return false;  // a double-click with no file selected
  const std::filesystem::path path = s.SetupDir / FsPath(name);

  // The reader takes only a regular file of a setup file's size (a file gone
  // since the list was read, a device or pipe that would block, is refused),
  // and words its message in the program's language. It reads aside: the
  // model changes only once the file may replace it.
  BeamModel read = s.model;
  std::string error;
  int line = 0;
  bool loaded = false;
  try {
    loaded = ReadSetupFile(path, read, error, s.Lang, &line);
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  if (!loaded) {
    std::cerr << "girdo: setup file not loaded: " << error << "\n";
    host->SetMessage(SetupNotReadMessage(s.Msg, path, error));
    return false;
  }

  const ModelSetup setup = TakeSetup(read);
  QPointer<FrmInput> self = this;
  auto replace = [self, setup, path] {
    ToolHost* h = self ? self->Host() : nullptr;
    if (!h) return;
    Session& session = h->session();
    PutSetup(session.model, setup);
    RedrawModelSketch(h->Sketch().canvas, session.model);
    session.solution.reset();
    h->SetupLoaded(path);
    self->close();
  };
  if (m_gate) {
    m_gate(this, replace);
  } else {
    replace();
  }
  return true;
}

void FrmInput::Unload() { Host()->EnableMainWindow(); }

}  // namespace girdo
