// The steps of the undo history: each holds the model's setup before and after
// one change (a Set, an Enter, a Reset, a clear, a file read), and for a file
// read also the open file before and after. Undo and redo put the setup back
// through the model operations of editing/model_edits.h.
#pragma once

#include <QUndoCommand>
#include <filesystem>
#include <optional>

#include "editing/model_edits.h"
#include "shell/document.h"

namespace girdo {

// Where undo and redo put a setup back: the model, its sketch and what is
// drawn from it (the main window).
class ModelHistoryTarget {
 public:
  // `document`, when given, becomes the open file again.
  virtual void RestoreModel(const ModelSetup& setup, const DocumentState* document) = 0;

 protected:
  ~ModelHistoryTarget() = default;
};

class ModelCommand : public QUndoCommand {
 public:
  // Made after the change was done: the first redo (QUndoStack::push) does nothing.
  ModelCommand(ModelHistoryTarget& target, const ModelSetup& before, const ModelSetup& after,
               std::optional<DocumentState> document_before = std::nullopt,
               std::optional<DocumentState> document_after = std::nullopt);
  void undo() override;
  void redo() override;

 private:
  ModelHistoryTarget& m_target;
  ModelSetup m_before;
  ModelSetup m_after;
  std::optional<DocumentState> m_document_before;
  std::optional<DocumentState> m_document_after;
  bool m_done = true;
};

}  // namespace girdo
