// Texts of the message table as a terminal or a table shows them.
#pragma once

#include <string>

namespace girdo {

// The message table's texts start with blanks (or an ideographic space) for
// the message line; a terminal or a table line takes them without.
inline std::string Trimmed(std::string t) {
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
  return t;
}

}  // namespace girdo
