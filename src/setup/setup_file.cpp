// Setup file writer and reader (see setup_file.h).
#include "setup/setup_file.h"

#include "model/messages.h"
#include "model/output_files.h"
#include "platform/quoted_name.h"
#include "platform/run_time_failure.h"
#include "platform/text_file.h"

namespace girdo {

// Stores a beam model's six input arrays as bare numbers and reads them back by position. Items
// carry no labels, so the write order here and the read order in Parse must change together. Both
// readers wrap their input in an ItemReader and pass it to ReadInto, which parses into a scratch
// model and copies the arrays over only after the whole parse has succeeded. A ReadError caught on
// the way becomes a false return with its message in `error`.
void WriteSetupFile(const BeamModel& m, const std::filesystem::path& path) {
  TextFileWriter f(path, TextFileWriter::Mode::kStored);
  for (int i = 1; i <= kElements; ++i) {
    // Each node owns two entries, deflection code first: i = 1 writes Bcond 1 and 2, i = 32 writes
    // 63 and 64.
    f.Integer(m.Bcond(2 * i - 1)).Integer(m.Bcond(2 * i)).EndLine();
    f.Number(m.Bstiff(i)).EndLine();
    f.Number(m.Dload(i)).EndLine();
    f.Number(m.Cload(i, 0)).Number(m.Cload(i, 1)).EndLine();
  }
  // There is one node more than there are elements, so the last node's codes and loads follow the
  // loop.
  f.Integer(m.Bcond(65)).Integer(m.Bcond(66)).EndLine();
  f.Number(m.Cload(33, 0)).Number(m.Cload(33, 1)).EndLine();
  for (int n = 1; n <= kNodes; ++n) f.Integer(m.Hinge(n)).EndLine();
  for (int n = 1; n <= kNodes; ++n) f.Number(m.Spring(n)).EndLine();
  f.Close();
}

void SaveSetup(const BeamModel& m, const std::filesystem::path& dir) {
  WriteSetupFile(m, OutputPath(dir, OutputFile::kSetupCopy));
}

namespace {

void Parse(ItemReader& in, BeamModel& m) {
  for (int i = 1; i <= kElements; ++i) {
    m.Bcond(2 * i - 1) = in.ReadInt16(kMsgItemDeflectionCode);
    m.Bcond(2 * i) = in.ReadInt16(kMsgItemRotationCode);
    m.Bstiff(i) = in.ReadNumber(kMsgItemRigidity);
    m.Dload(i) = in.ReadNumber(kMsgItemDistributedLoad);
    m.Cload(i, 0) = in.ReadNumber(kMsgItemShearForce);
    m.Cload(i, 1) = in.ReadNumber(kMsgItemMoment);
  }
  m.Bcond(65) = in.ReadInt16(kMsgItemDeflectionCode);
  m.Bcond(66) = in.ReadInt16(kMsgItemRotationCode);
  m.Cload(33, 0) = in.ReadNumber(kMsgItemShearForce);
  m.Cload(33, 1) = in.ReadNumber(kMsgItemMoment);
  // Text may end here or after the hinges. Ending here clears the springs too, since the second
  // AtEnd test then also holds.
  if (in.AtEnd()) {
    m.Hinge.Fill(0);
  } else {
    for (int n = 1; n <= kNodes; ++n) m.Hinge(n) = in.ReadInt16(kMsgItemHinge);
  }
  if (in.AtEnd()) {
    m.Spring.Fill(0);
  } else {
    for (int n = 1; n <= kNodes; ++n) m.Spring(n) = in.ReadNumber(kMsgItemSpring);
    in.ExpectEnd(kMsgItemSpring);
  }
}

void CopySetup(const BeamModel& from, BeamModel& to) {
  to.Bcond = from.Bcond;
  to.Bstiff = from.Bstiff;
  to.Dload = from.Dload;
  to.Cload = from.Cload;
  to.Hinge = from.Hinge;
  to.Spring = from.Spring;
}

bool ReadInto(ItemReader& in, BeamModel& model, std::string& error, int* line) {
  BeamModel scratch;
  in.SkipByteOrderMark();
  try {
    Parse(in, scratch);
  } catch (const ReadError& e) {
    error = e.what();
    if (line) *line = e.Line();
    return false;
  }
  CopySetup(scratch, model);
  return true;
}

}  // namespace

bool ReadSetupFile(const std::filesystem::path& path, BeamModel& model, std::string& error,
                   std::int16_t lang, int* line) {
  // Cleared first because the catch below leaves it alone: a file that fails while being opened
  // reports 0, whereas ReadInto has already stored the line of a parse error.
  if (line) *line = 0;
  try {
    const MessageReaderWords words(lang);
    ItemReader in(path, kLargestSetupFile, words);
    return ReadInto(in, model, error, line);
  } catch (const ReadError& e) {
    error = e.what();
    return false;
  }
}

std::string SetupNotReadMessage(const MessageTable& msg, const std::filesystem::path& path,
                                const std::string& error) {
  const std::string whole = QuotedName(path.string());
  std::string text = error;
  // Only a path at the very start is shortened; any other message passes through unchanged.
  if (text.compare(0, whole.size(), whole) == 0) {
    text = QuotedName(path.filename().string()) + text.substr(whole.size());
  }
  return msg(kMsgSetupNotRead) + text;
}

bool ReadSetupText(std::string content, const std::string& display_name, BeamModel& model,
                   std::string& error, std::int16_t lang) {
  const MessageReaderWords words(lang);
  ItemReader in(std::move(content), display_name, words);
  return ReadInto(in, model, error, nullptr);
}

}  // namespace girdo
