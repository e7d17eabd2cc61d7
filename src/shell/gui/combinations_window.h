// frmCombinations: the load combinations of the model. One combination at a
// time: the cases it uses, each with its unfavourable and favourable factor
// (an empty favourable box takes the default: 0 for a variable case, the
// unfavourable factor for a permanent one), and how its variable cases are
// arranged over the spans (all, code, none). Set stores what the window
// shows; Add, Rename and Remove change the list. Every change goes through
// the edit layer (editing/project_edits.h) and is one step of the undo
// history; a refusal says why in the window and in the message line and
// changes nothing.
#pragma once

#include <QPushButton>
#include <cstddef>
#include <vector>

#include "editing/gui/hosted_window.h"
#include "editing/project_edits.h"
#include "platform/qt/controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace girdo {

class FrmCombinations : public HostedWindow {
  Q_OBJECT
 public:
  explicit FrmCombinations(ToolHost& host);

  // The buttons' work (the name questions of Add and Rename are answered
  // with `name`).
  bool SetClick();
  bool AddCombinationNamed(const std::string& name);
  bool RenameCombinationTo(const std::string& name);
  bool RemoveClick();
  // Shows combination `index` of the model (none: the window says how to
  // make one).
  void ShowCombination(std::size_t index);

 protected:
  void Unload() override;

 private:
  QString Word(int text) const;
  // The form as the window shows it.
  CombinationForm Current() const;
  // A refusal in the note and the message line, with a beep.
  void Refuse(const EditResult& r);
  void Note(const QString& text, bool problem);
  // The model changed by an edit of the combinations.
  void Edited(const ProjectState& s, const QString& said);
  void AskName(bool rename);

  QComboBox* m_combination = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_rename = nullptr;
  QPushButton* m_remove = nullptr;
  QComboBox* m_patterns = nullptr;
  QWidget* m_rows = nullptr;
  QScrollArea* m_scroll = nullptr;
  std::vector<QCheckBox*> m_use;
  std::vector<QLineEdit*> m_unfavourable;
  std::vector<QLineEdit*> m_favourable;
  QLabel* m_note = nullptr;
  QPushButton* m_set = nullptr;
  std::size_t m_index = 0;  // the combination shown
};

// The opener (the main window registers it as ToolWindow::kCombinations).
QWidget* OpenCombinationsWindow(ToolHost& host);

}  // namespace girdo
