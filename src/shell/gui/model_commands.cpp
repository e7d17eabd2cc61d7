// The undo history's steps (see model_commands.h).
#include "shell/gui/model_commands.h"

#include <utility>

namespace girdo {

// Switches the model between two kept setups through the target: undo hands over the earlier one,
// redo the later one, and m_done records which of them is in force, so that a redo with the change
// already in place restores nothing.
ModelCommand::ModelCommand(ModelHistoryTarget& target, const ProjectState& before,
                           const ProjectState& after, std::optional<DocumentState> document_before,
                           std::optional<DocumentState> document_after)
    : m_target(target),
      m_before(before),
      m_after(after),
      m_document_before(std::move(document_before)),
      m_document_after(std::move(document_after)) {}

void ModelCommand::undo() {
  m_target.RestoreModel(m_before, m_document_before ? &*m_document_before : nullptr);
  // Without this the next redo would return early and leave the model undone.
  m_done = false;
}

void ModelCommand::redo() {
  if (m_done) return;  // pushed after the change was made
  m_target.RestoreModel(m_after, m_document_after ? &*m_document_after : nullptr);
  m_done = true;
}

}  // namespace girdo
