// What the desktop program does with its document (shell/document.h): setup
// files opened and saved by name, the recent files, the undo history of the
// model, the question before work would be lost, and the recovery copy of a
// model with unsaved changes, offered back after a program that ended without
// saving or discarding them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/desktop_settings.h"
#include "shell/document.h"
#include "shell/gui/model_commands.h"
#include "shell/menu_texts.h"
#include "shell/recovery.h"

class QFileDialog;
class QMenu;
class QWidget;

namespace girdo {

class FrmGirdo;

// What would be lost, and so what the question before it says.
enum class Loss { kClose, kReplace, kClear };

class DocumentCommands : public QObject, public ModelHistoryTarget {
  Q_OBJECT
 public:
  // Reads Girdo-desktop.ini and takes a recovery slot in the main window's
  // data folder; the model as it is now is the unnamed model the program
  // starts with.
  explicit DocumentCommands(FrmGirdo& main);
  ~DocumentCommands() override;

  // Runs `go` at once when nothing would be lost; otherwise asks Save /
  // Discard / Cancel over `over` (the window in front): Save saves (Save As
  // for an unnamed model) and runs `go` once saved, Discard runs it, Cancel
  // keeps everything as it is.
  void AskThen(QWidget* over, Loss loss, std::function<void()> go);

  // Reads a setup file and puts it in the model's place, asking first as
  // AskThen does; it becomes the open file (and a recent file) and the read is
  // one step of the undo history, except at start-up, where it is the model
  // the program starts with and nothing is asked. A file that cannot be read
  // changes nothing and says why in the message line (and on stderr); a recent
  // file that cannot be read leaves the list. Returns false when the file could
  // not be read.
  bool OpenFile(const std::filesystem::path& file, bool at_start_up = false);
  // Writes the model to `file` (replaced whole); it becomes the open file, and
  // `then` runs. A failure keeps the old file, says why in the message line and
  // in a dialog that offers Save As (which runs `then` once saved). Returns
  // true when written.
  bool SaveTo(const std::filesystem::path& file, std::function<void()> then = {});
  // File → Open…, Save, Save As….
  void OpenDialog();
  void Save(std::function<void()> then = {});
  void SaveAsDialog(std::function<void()> then = {});
  // A file read into the model by the chooser (its read already asked).
  void FileRead(const std::filesystem::path& file);

  // The model was edited: one step of the undo history.
  void Commit();
  // ModelHistoryTarget: undo and redo.
  void RestoreModel(const ModelSetup& setup, const DocumentState* document) override;
  QUndoStack& UndoStack() { return m_undo; }

  const std::filesystem::path& File() const { return m_document.File(); }
  bool Modified() const;
  QString TitleText() const;
  // The program may close now without asking (after Save or Discard): the
  // recovery copy goes.
  void Closing();

  // Open Recent: the recent files (of every program on the data folder),
  // their paths shortened in the middle, and Clear List.
  void FillRecentMenu(QMenu& menu);
  const DesktopSettings& Desktop() const { return m_desktop; }
  // Changes the desktop settings and writes them, merged with what other
  // programs on the data folder wrote meanwhile.
  void StoreDesktop(const std::function<void(DesktopSettings&)>& change);
  // The places on the left of the file dialogs: the installed examples and
  // the data folder.
  void SetExamplesFolder(const std::filesystem::path& dir) { m_examples = dir; }
  const std::filesystem::path& ExamplesFolder() const { return m_examples; }
  void AddPlaces(QFileDialog& d) const;

  // Other programs running on the data folder when this one started.
  int OthersRunning() const { return m_recovery.OthersRunning(); }
  // Offers the newest copy left by a program that ended without saving or
  // discarding its changes: "Restore the unsaved model from …?" with Restore,
  // Discard and Later.
  void OfferLeftCopy();

 private:
  ModelSetup Now() const;
  // After every change of the model or of the open file: the title and the
  // recovery copy follow.
  void Changed();
  // A setup read from `file` goes into the model in one step of the undo
  // history (when `undoable`), with the open file before and after.
  void Replace(const ModelSetup& setup, const DocumentState& after, bool undoable);
  void FailedSave(const QString& why, std::function<void()> then);
  void Say(const QString& text);
  QString Word(MenuText t) const;

  FrmGirdo& m_main;
  Document m_document;
  QUndoStack m_undo;
  ModelSetup m_committed;  // the model as the undo history last saw it
  DesktopSettings m_desktop;
  std::filesystem::path m_examples;
  RecoverySlot m_recovery;
  std::optional<ModelSetup> m_copy_of;  // what the recovery copy holds
  std::filesystem::path m_copy_file;    // and the open file it names
  bool m_copy_failed = false;
  QPointer<QWidget> m_question;
};

}  // namespace girdo
