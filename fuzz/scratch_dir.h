// A private scratch folder for the round-trip properties of a fuzz target:
// created on first use under the temporary directory, removed with everything
// in it (the lock file too) when the fuzzer exits.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace girdo::fuzz {

inline const std::filesystem::path& ScratchDir() {
  // Held by a pointer and never destroyed: the removal at exit runs after the
  // destructors of static objects.
  static const std::filesystem::path* const dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "girdo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("girdo fuzz: cannot create a scratch folder");
      std::abort();
    }
    const auto* made = new std::filesystem::path(pattern);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return made;
  }();
  return *dir;
}

}  // namespace girdo::fuzz
