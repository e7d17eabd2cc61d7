// frmResults: the numerical results window. Column heads (the formulas drawn
// by our own painter code) over a text box that each analysis run fills with
// 64 lines while the window is open.
#pragma once

#include <QPlainTextEdit>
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

  // Results of another model than the one now set are shown in grey.
  void SetOutOfDate(bool old);
  bool OutOfDate() const { return m_out_of_date; }

 private:
  Session& m_session;
  QPlainTextEdit* m_text_box = nullptr;
  std::string m_text;
  bool m_out_of_date = false;
};

}  // namespace girdo
