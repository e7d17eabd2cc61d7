// The message table: every language-dependent text of the user interface, in
// Japanese (Lang 0) or English (Lang 1).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/text_file.h"

namespace girdo {

inline constexpr int kMessageCount = 100;

// Indices of the entries that the program uses by number.
enum MessageIndex : int {
  kMsgVersion = 0,
  kMsgContact = 1,
  kMsgAnalysisFailed = 3,
  // Added after the designed 58: a setup file that could not be loaded (the
  // file name follows), and an automatic save of Girdo.gdo that failed.
  kMsgSetupNotRead = 58,
  kMsgSetupNotSaved = 59,
  // The causes of a run that could not go on, and two hints. %1, %2 stand for
  // the particulars (see run/run_messages.h).
  kMsgNoSupport = 60,          // a double-click on a beam with no support
  kMsgValueAtElement = 61,     // %1 quantity, %2 element
  kMsgValueAtNode = 62,        // %1 quantity, %2 node
  kMsgValue = 63,              // %1 quantity
  kMsgRigidity = 64,           // %1 element, %2 its rigidity ratio
  kMsgNotWritten = 65,         // %1 the files and the system's reasons
  kMsgDiagramsOutOfDate = 66,  // the model changed after the diagrams were drawn
  // The file readers' messages; %1, %2, %3 stand for what Format fills in.
  kMsgReadCannotOpen = 70,  // file, reason
  kMsgReadDirectory = 71,   // file
  kMsgReadNotRegular = 72,  // file
  kMsgReadTooLarge = 73,    // file, size, limit
  kMsgReadCannotRead = 74,  // file, reason
  kMsgReadAtLine = 75,      // file, line, what is wrong there
  kMsgReadEnds = 76,        // item
  kMsgReadNotNumber = 77,   // text, item
  kMsgReadOutOfRange = 78,  // item
  kMsgReadIntRange = 79,    // item
  kMsgReadTrailing = 80,    // text, last item
  // The items, as the reader's messages name them.
  kMsgItemDeflectionCode = 81,
  kMsgItemRotationCode = 82,
  kMsgItemRigidity = 83,
  kMsgItemDistributedLoad = 84,
  kMsgItemShearForce = 85,
  kMsgItemMoment = 86,
  kMsgItemHinge = 87,
  kMsgItemSpring = 88,
  kMsgItemWindowTop = 89,
  kMsgItemWindowLeft = 90,
  kMsgItemLanguage = 91,
  kMsgItemMomentSign = 92,
  // The command line's lead-in to a reader's message.
  kMsgSetupNotReadCli = 93,
  // A result that fails its check of the equations (model/solution.h): %1 how
  // far out of balance, %2 the likely cause in parentheses.
  kMsgNotReliable = 94,
  kMsgCauseRigidity = 95,  // %1 element, %2 ratio, %3 the other element
  kMsgCauseSpring = 96,    // %1 node, %2 ratio, %3 the element beside it
  kMsgCauseUnknown = 97,
  // The desktop while a folder's lock is busy (%1 the folder), and after its
  // wait was cancelled.
  kMsgWaitingForLock = 98,
  kMsgLockNotWaited = 99,
};

class MessageTable {
 public:
  // Fills every entry of the table in the language: 0 Japanese, anything else English.
  void Fill(std::int16_t lang);
  // Msg(i); an index outside the table gives the empty text.
  const std::string& operator()(int i) const;
  // Msg(i) with %1, %2, ... replaced by the arguments.
  std::string Format(int i, std::initializer_list<std::string> args) const;

 private:
  std::array<std::string, kMessageCount> m_texts{};
};

// The file readers' messages (platform/text_file.h) from the table of a
// language: 0 Japanese, anything else English.
class MessageReaderWords : public ReaderWords {
 public:
  explicit MessageReaderWords(std::int16_t lang) { m_msg.Fill(lang); }
  std::string Fault(ReadFault fault, std::initializer_list<std::string> args) const override;
  std::string Item(int item) const override { return m_msg(item); }

 private:
  MessageTable m_msg;
};

// The contact address inside message 1 (a build setting).
const char* ContactAddress();

}  // namespace girdo
