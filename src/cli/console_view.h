// The analysis seen from a terminal, for the commands that run one.
#pragma once

#include <ostream>
#include <string>

#include "platform/canvas.h"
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
    std::string t = text;
    const std::string ideographic_space = "\xE3\x80\x80";
    while (!t.empty()) {
      if (t[0] == ' ') {
        t.erase(0, 1);
      } else if (t.rfind(ideographic_space, 0) == 0) {
        t.erase(0, ideographic_space.size());
      } else {
        break;
      }
    }
    if (!t.empty()) m_err << "girdo: " << t << "\n";
  }
  Canvas& ResultArea(int index) override { return m_areas[index]; }
  void SetResultsText(const std::string&) override {}

 private:
  std::ostream& m_err;
  NullCanvas m_areas[3];
};

}  // namespace girdo
