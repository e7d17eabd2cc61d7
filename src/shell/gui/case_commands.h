// The load case selector and its commands. The selector stands at the right
// of the menu bar, over the model sketch: the case the tool windows edit
// (cboLoadCase), its kind (cboCaseKind) and what the result areas show after
// an analysis (cboResults: the case chosen, or a combination's envelope). The
// Edit menu adds, renames and removes cases through the commands here; every
// change goes through the edit layer (editing/project_edits.h) and is one
// step of the undo history. Choosing a case is no step of its own: undo and
// redo show the case of the step they take back or make again.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>

#include "editing/edit_rules.h"
#include "shell/menu_texts.h"

class QComboBox;
class QLabel;
class QWidget;

namespace girdo {

class FrmGirdo;

class CaseCommands : public QObject {
  Q_OBJECT
 public:
  // Makes the selector and puts it at the right of the main window's menu bar.
  explicit CaseCommands(FrmGirdo& main);

  // The selector shows the model's cases, the kind of the case edited and the
  // results chosen, as they are now.
  void Update();
  // The texts in the language (0 Japanese, any other English).
  void SetTexts(std::int16_t lang);

  // Edit → Add Load Case… (a name question; the new case is edited next),
  // Rename Load Case…, Remove Load Case. A refused name or removal says why
  // in the message line with a beep and changes nothing.
  void AddCaseDialog();
  void RenameCaseDialog();
  void RemoveCase();

  QWidget* Bar() const { return m_bar; }

 private:
  QString Word(MenuText t) const;
  void FitHeight();
  // The name question (dlgCaseName) over the window in front; `then` takes
  // the name typed when it is answered.
  void AskName(MenuText title, const std::string& start,
               std::function<void(const std::string&)> then);
  void Refuse(const EditResult& r);
  void KindChosen(int index);
  void ResultsChosen(int index);

  FrmGirdo& m_main;
  QWidget* m_bar = nullptr;
  QComboBox* m_case = nullptr;
  QComboBox* m_kind = nullptr;
  QComboBox* m_results = nullptr;
  bool m_filling = false;
};

}  // namespace girdo
