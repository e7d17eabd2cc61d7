// The analysis seen from a terminal, for the commands that run one.
#pragma once

#include <ostream>
#include <string>

#include "platform/canvas.h"
#include "platform/message_line.h"
#include "run/analysis_view.h"

namespace girdo {

// The analysis seen from a terminal: the messages (which name the cause of a
// failure) go to stderr; the result areas draw nothing.
class ConsoleView : public AnalysisView {
 public:
  explicit ConsoleView(std::ostream& err) : m_err(err) {}
  void Beep() override {}
  void SetMessage(const std::string& text) override {
    // The message texts start with blanks (or an ideographic space) for the
    // message line; the terminal gets them trimmed.
    const std::string t = Trimmed(text);
    if (!t.empty()) m_err << "girdo: " << t << "\n";
  }
  Canvas& ResultArea(int index) override { return m_areas[index]; }
  void SetResultsText(const std::string&) override {}

 private:
  std::ostream& m_err;
  NullCanvas m_areas[3];
};

}  // namespace girdo
