// frmResults: the numerical results window. Column heads (the formulas drawn
// by our own painter code) over a text box that each analysis run fills with
// 64 lines while the window is open; below it the Summary (support
// reactions, peak values, the equilibrium check) and the Copy button, which
// puts the results table on the clipboard, tab-separated.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string>

#include "model/session.h"
#include "platform/qt/controls.h"

namespace girdo {

class FrmResults : public QWidget {
  Q_OBJECT
 public:
  // Loading sets ResultsOpen; the window deletes itself when closed, and
  // unloading clears ResultsOpen.
  explicit FrmResults(Session& s, QWidget* parent = nullptr);
  ~FrmResults() override;

  // Replaces the text of txtResults (CR LF line ends).
  void SetText(const std::string& text);
  // The text as set, with its CR LF line ends.
  const std::string& Text() const { return m_text; }

  // Replaces the Summary (UTF-8, "\n" line ends); empty clears it.
  void SetSummary(const std::string& text);
  const std::string& SummaryText() const { return m_summary; }

  // The captions in the session's language.
  void UseLanguage();

  // Puts the results table on the clipboard (tab-separated, the element in
  // front of each line, with the dimensional columns when units are set) and
  // the Summary below it; the Copy button's click. Nothing when the table is
  // empty or of another model.
  void CopyTable();

  // The designed layout at the zoom, made shorter where it must stand in less
  // than its height (pixels): the Summary and then the table give up lines,
  // down to a few of each. The width stays the caller's.
  void LayOut(int most_height);

  // The column heads drawn again at the zoom (after the controls were laid
  // out at it), over their columns.
  void DrawHeads();

  // Results of another model than the one now set are shown in grey.
  void SetOutOfDate(bool old);
  bool OutOfDate() const { return m_out_of_date; }

 private:
  void EnableCopy();
  // The column heads over the columns of the text.
  void PlaceHeads();

  Session& m_session;
  QPlainTextEdit* m_text_box = nullptr;
  QPlainTextEdit* m_summary_box = nullptr;
  qt::ClassicLabel* m_summary_label = nullptr;
  QPushButton* m_copy = nullptr;
  // "Node" and the five formulas, left to right.
  std::array<QWidget*, 6> m_heads{};
  std::string m_text;
  std::string m_summary;
  bool m_out_of_date = false;
};

}  // namespace girdo
