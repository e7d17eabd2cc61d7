// The recovery copies of the desktop program: a model with changes that are not
// saved is kept on disk, apart from the automatic Girdo.gdo (which the next
// analysis of any model overwrites), so that a program that ends without saving
// or discarding them (killed, crashed, logged out) offers them back at the next
// start.
//
// Every running program holds a slot of the folder Girdo-recovery in its data
// folder: the lock file N.lock, locked (flock) for as long as the program runs,
// so the system frees it however the program ends. Beside it lie the slot's
// copy N.gdo, an ordinary setup file, and N.file, the path of the open file the
// model belongs to (empty for an unnamed model). A copy in a slot whose lock is
// free was left by a program that ended without saving or discarding it.
// Counting the slots held by others also tells a program how many others run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/beam_model.h"

namespace girdo {

inline constexpr const char* kRecoveryFolderName = "Girdo-recovery";

// A copy left behind by a program that has ended.
struct LeftCopy {
  int slot = 0;
  std::filesystem::path setup;  // its setup file
  std::filesystem::path file;   // the open file the model belonged to; empty: none
  std::filesystem::file_time_type written;
};

class RecoverySlot {
 public:
  // Claims the copies left in `folder` (created when missing; their slots stay
  // locked by this program until they are dealt with), counts the programs
  // running, and takes a free slot for this program's own copy. A folder that
  // cannot be made or locked leaves the program without a slot: it then keeps
  // no copy (Keep says why), and nothing else changes.
  explicit RecoverySlot(std::filesystem::path folder);
  // Frees the slots; this program's copy stays for a later start unless it was
  // dropped.
  ~RecoverySlot();
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;

  bool Held() const { return m_own.has_value(); }
  // Other programs that held a slot of this folder when this one started.
  int OthersRunning() const { return m_others; }
  // The copies left by programs that ended, oldest first, not yet dealt with.
  const std::vector<LeftCopy>& LeftCopies() const { return m_left; }

  // Writes this program's copy of `model`, which belongs to the open file
  // `file` (empty: none). The files are replaced whole and reach the disk
  // before they take their names. Raises RunTimeFailure when they cannot be
  // written (and when there is no slot).
  void Keep(const BeamModel& model, const std::filesystem::path& file);
  // Removes this program's copy (nothing left to lose).
  void Drop() noexcept;

  // Reads a left copy into `model` (the model arrays only); false, with the
  // reader's message in `error`, when it cannot be read.
  static bool ReadCopy(const LeftCopy& copy, BeamModel& model, std::string& error,
                       std::int16_t lang);
  // A left copy was restored (this program keeps its own copy now) or
  // discarded: its files go and its slot is freed.
  void RemoveLeft(int slot) noexcept;
  // A left copy is kept for a later start: its slot is freed, its files stay.
  void KeepLeft(int slot) noexcept;

 private:
  struct Lock {
    int slot = 0;
    int fd = -1;
  };
  std::filesystem::path Path(int slot, const char* suffix) const;
  void ForgetLeft(int slot, bool remove_files) noexcept;

  std::filesystem::path m_folder;
  std::optional<Lock> m_own;
  std::vector<Lock> m_left_locks;
  std::vector<LeftCopy> m_left;
  std::filesystem::path m_file_written;
  bool m_file_known = false;
  int m_others = 0;
};

}  // namespace girdo
