// Girdo.ini reader and writer.
#include "shell/settings.h"

#include "platform/run_time_failure.h"
#include "platform/text_file.h"

namespace girdo {

Settings ReadSettings(const std::filesystem::path& path, std::string* problem) {
  if (problem) problem->clear();
  try {
    ItemReader in(path);
    Settings s;
    const double top = in.ReadNumber("window top");
    const double left = in.ReadNumber("window left");
    s.lang = in.ReadInt16("language");
    const std::int16_t sign = in.ReadInt16("moment sign");
    if (!in.AtEnd()) throw ReadError(path.string() + ": more than four items");
    s.top = Sng(top);
    s.left = Sng(left);
    s.moment_sign = sign < 0 ? -1 : 1;
    return s;
  } catch (const ReadError& e) {
    if (problem) *problem = e.what();
  } catch (const RunTimeFailure& e) {  // a position too large for a single
    if (problem) *problem = path.string() + ": " + e.what();
  }
  return Settings{};
}

void WriteSettings(const std::filesystem::path& path, const Settings& settings) {
  TextFileWriter out(path, TextFileWriter::Mode::kAtomic);
  try {
    out.Number(settings.top).EndLine();
    out.Number(settings.left).EndLine();
    out.Integer(settings.lang).EndLine();
    out.Integer(settings.moment_sign).EndLine();
    out.Close();
  } catch (...) {
    out.Abandon();
    throw;
  }
}

}  // namespace girdo
