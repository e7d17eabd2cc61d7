// The document's title (see document.h).
#include "shell/document.h"

namespace girdo {

std::string Document::Title(const ModelSetup& now) const {
  const std::string star = Modified(now) ? "*" : "";
  if (m_state.file.empty()) return "Girdo" + star;
  return m_state.file.filename().string() + star + " - Girdo";
}

}  // namespace girdo
