// The document of the desktop program: which file the model belongs to, the
// model as that file holds it, and the rule for when closing the program or
// replacing the model would lose work and must ask first. The main window shows
// it (title, question) and changes it when a file is read or saved; undo and
// redo take its state back and forth with the model.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editing/model_edits.h"

namespace girdo {

// The open file and what it holds.
struct DocumentState {
  // Empty when the model came from no named file.
  std::filesystem::path file;
  // The setup the file holds as last read or saved; for an unnamed model the
  // setup it started from. None when nothing on disk is known to hold the
  // model's base (a model restored from a recovery copy whose file is gone).
  std::optional<ModelSetup> saved;

  bool operator==(const DocumentState&) const = default;
};

class Document {
 public:
  // An unnamed model that starts as `start`: nothing to lose yet.
  explicit Document(const ModelSetup& start) : m_state{{}, start} {}

  const DocumentState& State() const { return m_state; }
  // Undo and redo of a file read put an earlier state back.
  void SetState(const DocumentState& state) { m_state = state; }
  const std::filesystem::path& File() const { return m_state.file; }

  // `file` was read into the model, or the model was saved as `file`: the file
  // holds `setup` now, and it is the open file.
  void FileHolds(const std::filesystem::path& file, const ModelSetup& setup) {
    m_state = {file, setup};
  }
  // A model restored from a recovery copy: it belonged to `file` (empty: to
  // none), which holds `on_disk` now (none when it cannot be read). The model
  // is unsaved unless it equals what the file holds.
  void Recovered(const std::filesystem::path& file, std::optional<ModelSetup> on_disk) {
    m_state = {file, std::move(on_disk)};
  }

  // True when the model `now` has changes that no named file holds, or that
  // differ from the open file: an unnamed model that was edited stays modified
  // until it is saved under a name, an analysis (which writes the automatic
  // Girdo.gdo, overwritten by the next one) does not keep it.
  bool Modified(const ModelSetup& now) const { return !m_state.saved || now != *m_state.saved; }

  // Closing the program, reading another file into the model or clearing it
  // asks Save / Discard / Cancel exactly when it would lose changes.
  bool MustAsk(const ModelSetup& now) const { return Modified(now); }

  // While the model has changes that could be lost, a recovery copy of it is
  // kept (see shell/recovery.h); otherwise there is none.
  bool NeedsRecoveryCopy(const ModelSetup& now) const { return Modified(now); }

  // The window title: the open file's name and "*" while modified, "Girdo*"
  // for a modified unnamed model ("two_span.gdo* - Girdo", "Girdo").
  std::string Title(const ModelSetup& now) const;

 private:
  DocumentState m_state;
};

}  // namespace girdo
