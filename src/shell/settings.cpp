// Girdo.ini reader and writer.
#include "shell/settings.h"

#include "model/messages.h"
#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"
#include "platform/text_file.h"

namespace girdo {

// Turns the four-item settings file into a Settings value and back. Both functions take top, left,
// language and moment sign in that order, so a change to one needs the same change in the other.
// The reader returns `s` only after the end check and the narrowing to single have passed; either
// handler falls through to a fresh Settings{}, so file values are never mixed with defaults.
Settings ReadSettings(const std::filesystem::path& path, std::string* problem) {
  if (problem) problem->clear();
  try {
    const MessageReaderWords words(1);  // the language is not known yet
    ItemReader in(path, kLargestSettingsFile, words);
    Settings s;
    const double top = in.ReadNumber(kMsgItemWindowTop);
    const double left = in.ReadNumber(kMsgItemWindowLeft);
    s.lang = in.ReadInt16(kMsgItemLanguage);
    const std::int16_t sign = in.ReadInt16(kMsgItemMomentSign);
    in.ExpectEnd(kMsgItemMomentSign);
    s.top = Sng(top);
    s.left = Sng(left);
    // A stored -7 gives -1; 0 and 7 both give +1.
    s.moment_sign = sign < 0 ? -1 : 1;
    return s;
  } catch (const ReadError& e) {
    if (problem) *problem = e.what();
  } catch (const RunTimeFailure& e) {  // a position too large for a single
    if (problem) *problem = QuotedName(path.string()) + ": " + e.what();
  }
  return Settings{};
}

void WriteSettings(const std::filesystem::path& path, const Settings& settings) {
  TextFileWriter out(path, TextFileWriter::Mode::kStored);
  out.Number(settings.top).EndLine();
  out.Number(settings.left).EndLine();
  out.Integer(settings.lang).EndLine();
  out.Integer(settings.moment_sign).EndLine();
  out.Close();
}

}  // namespace girdo
