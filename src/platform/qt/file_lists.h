// The drive, directory and file lists of a classic file chooser: the mounted
// file systems (the root first), the chain of directories down to the current
// one with its subdirectories, and the files of one directory that match a
// pattern.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace girdo::qt {

// A drive list: one entry per mounted file system, holding its root path.
class ClassicDriveList : public QComboBox {
  Q_OBJECT
 public:
  ClassicDriveList(QWidget* parent, const QString& name);
  // Root path of the selected drive.
  QString Drive() const;
  // Selects the drive holding `path` (the one with the longest root prefix)
  // without raising Changed.
  void SelectDriveOf(const QString& path);
  // Re-reads the mounted file systems.
  void Refresh();
 signals:
  // The user picked another drive.
  void Changed();

 private:
  int m_shown = -1;
};

// A directory list: the chain of directories from the root down to the
// current one, then the current one's subdirectories. A double-click (or
// Enter) on an entry makes it the current directory.
class ClassicDirList : public QListWidget {
  Q_OBJECT
 public:
  ClassicDirList(QWidget* parent, const QString& name);
  QString Path() const { return m_path; }
  // Changes to `path` and raises Changed when it differs from the current
  // directory. Returns false, leaving everything as it was, when `path` is
  // not a readable directory.
  bool SetPath(const QString& path);
 signals:
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Fill();
  void Enter(QListWidgetItem* item);
  QString m_path;
};

// A file list: the files of one directory matching a pattern, by name.
class ClassicFileList : public QListWidget {
  Q_OBJECT
 public:
  ClassicFileList(QWidget* parent, const QString& name, QString pattern);
  QString Path() const { return m_path; }
  void SetPath(const QString& path);
  QString Pattern() const { return m_pattern; }
  // The selected bare file name, empty when none is selected.
  QString FileName() const;
  // Re-reads the directory.
  void Refresh();
  // Selects the entry `name`; false when the list does not hold it.
  bool Select(const QString& name);
 signals:
  // A double-click on a file (or Enter on the selected one).
  void DblClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString m_path;
  QString m_pattern;
};

}  // namespace girdo::qt
