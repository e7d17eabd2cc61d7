// The desktop program's own settings file and the choice of its data folder.
#include "shell/desktop_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/data_folder.h"
#include "shell/settings.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(DesktopSettings, RoundTripAndTheRecentFilesRules) {
  TempDir dir;
  DesktopSettings s;
  s.zoom_percent = 150;
  for (int i = 1; i <= 10; ++i) s.FileUsed(dir.path() / ("b" + std::to_string(i) + ".gdo"));
  s.FileUsed(dir / "b5.gdo");  // used again: first, once
  ASSERT_EQ(s.recent.size(), kRecentFiles);
  EXPECT_EQ(s.recent[0], dir / "b5.gdo");
  EXPECT_EQ(s.recent[1], dir / "b10.gdo");
  EXPECT_EQ(s.recent.back(), dir / "b3.gdo");  // b1 and b2 fell off
  EXPECT_EQ(s.last_folder, dir.path());
  s.Forget(dir / "b10.gdo");
  EXPECT_EQ(s.recent.size(), kRecentFiles - 1);

  const auto file = dir / kDesktopSettingsName;
  WriteDesktopSettings(file, s);
  EXPECT_EQ(ReadDesktopSettings(file), s);
  EXPECT_EQ(ReadBytes(file).substr(0, 10), "zoom 150\nf");
}

TEST(DesktopSettings, UnusableContentGivesDefaults) {
  TempDir dir;
  const auto file = dir / kDesktopSettingsName;
  EXPECT_EQ(ReadDesktopSettings(file), DesktopSettings{});  // missing
  WriteBytes(file,
             "zoom 175\r\nfolder \nrecent /a.gdo\nrecent /a.gdo\nrecent\nlater-key x\n"
             "recent /b c.gdo\n\x01\x02");
  const DesktopSettings s = ReadDesktopSettings(file);
  EXPECT_EQ(s.zoom_percent, 100);
  EXPECT_TRUE(s.last_folder.empty());
  EXPECT_EQ(s.recent, (std::vector<std::filesystem::path>{"/a.gdo", "/b c.gdo"}));
  // A path with a line end cannot be kept; the others are.
  DesktopSettings odd;
  odd.FileUsed("/x\ny.gdo");
  odd.FileUsed("/z.gdo");
  WriteDesktopSettings(file, odd);
  EXPECT_EQ(ReadDesktopSettings(file).recent, (std::vector<std::filesystem::path>{"/z.gdo"}));
  // Not a regular file: the defaults, at once.
  std::filesystem::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadDesktopSettings(file), DesktopSettings{});
}

// Girdo.ini keeps its four lines: a reader that knows only those still takes it
// after the desktop program wrote its own settings beside it.
TEST(DesktopSettings, GirdoIniStaysFourLines) {
  TempDir dir;
  WriteSettings(dir / "Girdo.ini", Settings{2000, 1000, 1, -1});
  DesktopSettings s;
  s.FileUsed(dir / "a.gdo");
  WriteDesktopSettings(dir / kDesktopSettingsName, s);
  EXPECT_EQ(ReadBytes(dir / "Girdo.ini"), " 2000 \r\n 1000 \r\n 1 \r\n-1 \r\n");
  std::string problem;
  EXPECT_EQ(ReadSettings(dir / "Girdo.ini", &problem), (Settings{2000, 1000, 1, -1}));
  EXPECT_TRUE(problem.empty());
}

TEST(DataFolder, GirdoHomeThenProgramFolderThenPerUser) {
  TempDir dir;
  const auto program = dir / "bin";
  const auto per_user = dir / "home" / ".local" / "share" / "girdo";
  std::filesystem::create_directories(program);

  const auto home = dir / "girdo-home";
  DataFolder d = ChooseDataFolder(home.c_str(), program, per_user);
  EXPECT_EQ(d.path, home);
  EXPECT_EQ(d.source, DataFolder::Source::kGirdoHome);
  EXPECT_TRUE(std::filesystem::is_directory(home));

  d = ChooseDataFolder("", program, per_user);
  EXPECT_EQ(d.path, program);
  EXPECT_EQ(d.source, DataFolder::Source::kProgramFolder);
  EXPECT_TRUE(test::DirectoryEntries(program).empty());  // the probe is gone

  // A program folder that cannot be written: a missing one stands for it,
  // also for root, who may write into a read-only folder.
  d = ChooseDataFolder(nullptr, dir / "gone", per_user);
  EXPECT_EQ(d.path, per_user);
  EXPECT_EQ(d.source, DataFolder::Source::kPerUser);
  EXPECT_TRUE(std::filesystem::is_directory(per_user));
}

}  // namespace
}  // namespace girdo
