// The desktop program's document rules (when closing or replacing the model
// asks first, the title), what the result views show and when they turn out of
// date or current again, the recovery copies of programs that ended without
// saving, and recent files merged by programs sharing a data folder.
#include "shell/document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "editing/model_edits.h"
#include "platform/run_time_failure.h"
#include "shell/desktop_settings.h"
#include "shell/recovery.h"
#include "shell/results_view.h"
#include "test_support.h"

namespace girdo {
namespace {

using test::TempDir;

BeamModel PropAt(int node) {
  BeamModel m;
  SetNodeSupport(m, node, {1, 0, 0, 0});
  return m;
}

// One user's road through the document, a step at a time: what the step does,
// then the model as it stands, whether closing now would ask, and the title.
struct Step {
  const char* what;
  std::function<void(Document&, BeamModel&)> act;
  bool asks;
  const char* title;
};

TEST(Document, AsksExactlyWhenChangesWouldBeLost) {
  const std::filesystem::path a = "/beams/a.gdo";
  const std::filesystem::path b = "/beams/b.gdo";
  const Step road[] = {
      {"a fresh start", [](Document&, BeamModel&) {}, false, "Girdo"},
      {"an edit of the unnamed model", [](Document&, BeamModel& m) { m = PropAt(1); }, true,
       "Girdo*"},
      // An analysis writes the automatic Girdo.gdo, which the next analysis of
      // any model overwrites: it keeps nothing, so nothing changes here.
      {"the edit taken back", [](Document&, BeamModel& m) { m = BeamModel{}; }, false, "Girdo"},
      {"edited again", [](Document&, BeamModel& m) { m = PropAt(5); }, true, "Girdo*"},
      {"saved as a.gdo", [&](Document& d, BeamModel& m) { d.FileHolds(a, TakeSetup(m)); }, false,
       "a.gdo - Girdo"},
      {"an edit of a.gdo's model",
       [](Document&, BeamModel& m) {
         SetNodeSupport(m, 9, {1, 1});
       },
       true, "a.gdo* - Girdo"},
      {"b.gdo read in its place",
       [&](Document& d, BeamModel& m) {
         m = PropAt(33);
         d.FileHolds(b, TakeSetup(m));
       },
       false, "b.gdo - Girdo"},
      {"a copy of a.gdo's model recovered; a.gdo is gone",
       [&](Document& d, BeamModel& m) {
         m = PropAt(5);
         d.Recovered(a, std::nullopt);
       },
       true, "a.gdo* - Girdo"},
      {"a recovered unnamed model equal to what it started from",
       [&](Document& d, BeamModel& m) { d.Recovered({}, TakeSetup(m)); }, false, "Girdo"},
  };
  Document doc(TakeSetup(BeamModel{}));
  BeamModel model;
  for (const Step& step : road) {
    SCOPED_TRACE(step.what);
    step.act(doc, model);
    const ModelSetup now = TakeSetup(model);
    EXPECT_EQ(doc.MustAsk(now), step.asks);
    EXPECT_EQ(doc.Modified(now), step.asks);
    EXPECT_EQ(doc.NeedsRecoveryCopy(now), step.asks);
    EXPECT_EQ(doc.Title(now), step.title);
  }
}

TEST(Document, UndoOfAFileReadGivesBackTheFileBefore) {
  BeamModel model = PropAt(3);
  Document doc(TakeSetup(model));
  doc.FileHolds("/beams/a.gdo", TakeSetup(model));
  const DocumentState before = doc.State();
  const BeamModel other = PropAt(7);
  doc.FileHolds("/beams/b.gdo", TakeSetup(other));
  EXPECT_TRUE(doc.Modified(TakeSetup(model)));  // a.gdo's model under b.gdo's name
  doc.SetState(before);
  EXPECT_EQ(doc.File(), "/beams/a.gdo");
  EXPECT_FALSE(doc.Modified(TakeSetup(model)));
}

// ---- what the result views show ----------------------------------------------

TEST(ResultsView, OutOfDateAfterAnEditAndCurrentAgainAfterUndo) {
  const BeamModel analysed = PropAt(1);
  ResultsView view;
  view.DiagramsDrawn(analysed, std::nullopt);
  view.TableFormed(analysed, "table");
  view.SetRunMessage("after the run");
  EXPECT_FALSE(view.Refresh(analysed, true).turned_old);
  EXPECT_TRUE(view.AllCurrent(analysed));

  const BeamModel edited = PropAt(2);
  ResultsView::Change c = view.Refresh(edited, true);
  EXPECT_TRUE(c.turned_old);
  EXPECT_FALSE(c.turned_current);
  for (int i = 0; i < kViewAreas; ++i) {
    EXPECT_TRUE(view.Faded(i));
    EXPECT_FALSE(view.ReadsOut(i, edited));
  }
  EXPECT_TRUE(view.TableFaded());
  EXPECT_FALSE(view.AllCurrent(edited));
  // Only a change turns them out of date: the next look finds nothing new.
  EXPECT_FALSE(view.Refresh(edited, true).turned_old);

  // Undo back to the analysed model: current again, and the run's words back.
  c = view.Refresh(analysed, true);
  EXPECT_TRUE(c.turned_current);
  EXPECT_FALSE(c.turned_old);
  EXPECT_TRUE(view.AllCurrent(analysed));
  EXPECT_TRUE(view.ReadsOut(2, analysed));
  EXPECT_EQ(view.RunMessage(), "after the run");
}

TEST(ResultsView, WipedSketchedAndMechanismViews) {
  const BeamModel analysed = PropAt(1);
  const BeamModel edited = PropAt(2);
  ResultsView view;
  view.DiagramsDrawn(analysed, std::nullopt);
  view.Refresh(edited, true);
  // A clear wipes the diagrams: nothing old is shown, and nothing turns current.
  view.Cleared();
  const ResultsView::Change c = view.Refresh(edited, true);
  EXPECT_FALSE(c.turned_old);
  EXPECT_FALSE(c.turned_current);
  EXPECT_FALSE(view.AllCurrent(edited));

  // A mechanism shows the supports and the motion in the deflection area only.
  view.MechanismDrawn(analysed);
  EXPECT_TRUE(view.AreaOutOfDate(0, edited));
  EXPECT_FALSE(view.AreaOutOfDate(1, edited));
  EXPECT_FALSE(view.DiagramShown(0));

  // The support sketch over a current run leaves no read-out and no export
  // in the deflection area.
  view.DiagramsDrawn(analysed, std::nullopt);
  view.SketchDrawn(analysed);
  EXPECT_FALSE(view.ReadsOut(0, analysed));
  EXPECT_TRUE(view.ReadsOut(1, analysed));
  EXPECT_FALSE(view.AllCurrent(analysed));

  // A run that formed no table leaves none to fade.
  view.TableFormed(analysed, "");
  EXPECT_FALSE(view.TableOutOfDate(edited));

  // A table out of view (its window closed) turns nothing out of date.
  ResultsView table_only;
  table_only.TableFormed(analysed, "table");
  EXPECT_FALSE(table_only.Refresh(edited, false).turned_old);
  EXPECT_TRUE(table_only.TableFaded());
}

// ---- recovery copies --------------------------------------------------------

TEST(Recovery, ACopyLeftByAProgramThatEndedIsOfferedOnce) {
  TempDir dir;
  const auto folder = dir / kRecoveryFolderName;
  const BeamModel model = PropAt(17);
  {
    RecoverySlot first(folder);
    ASSERT_TRUE(first.Held());
    EXPECT_EQ(first.OthersRunning(), 0);
    first.Keep(model, "/beams/a.gdo");
    // A second program meanwhile: the copy is not left behind, its owner runs.
    RecoverySlot second(folder);
    EXPECT_EQ(second.OthersRunning(), 1);
    EXPECT_TRUE(second.LeftCopies().empty());
  }  // the first ends without dropping its copy
  RecoverySlot next(folder);
  EXPECT_EQ(next.OthersRunning(), 0);
  ASSERT_EQ(next.LeftCopies().size(), 1u);
  const LeftCopy copy = next.LeftCopies()[0];
  EXPECT_EQ(copy.file, "/beams/a.gdo");
  BeamModel back;
  std::string error;
  ASSERT_TRUE(RecoverySlot::ReadCopy(copy, back, error, 1)) << error;
  EXPECT_TRUE(back.SameSetup(model));
  // Claimed: a program starting meanwhile does not offer it as well.
  {
    RecoverySlot meanwhile(folder);
    EXPECT_TRUE(meanwhile.LeftCopies().empty());
  }
  next.RemoveLeft(copy.slot);
  EXPECT_TRUE(next.LeftCopies().empty());
  RecoverySlot later(folder);
  EXPECT_TRUE(later.LeftCopies().empty());
}

TEST(Recovery, DroppedCopiesGoAndKeptOnesWait) {
  TempDir dir;
  const auto folder = dir / kRecoveryFolderName;
  {
    RecoverySlot s(folder);
    s.Keep(PropAt(1), {});
    s.Drop();  // saved or discarded
  }
  {
    RecoverySlot s(folder);
    EXPECT_TRUE(s.LeftCopies().empty());
    s.Keep(PropAt(2), {});
  }
  {
    RecoverySlot s(folder);
    ASSERT_EQ(s.LeftCopies().size(), 1u);
    EXPECT_TRUE(s.LeftCopies()[0].file.empty());
    s.KeepLeft(s.LeftCopies()[0].slot);  // not now: offered again next time
  }
  RecoverySlot s(folder);
  EXPECT_EQ(s.LeftCopies().size(), 1u);
}

// A program killed while it keeps a copy: the system frees its slot, the copy
// stays whole.
TEST(Recovery, CopyOfAKilledProgramSurvivesWhole) {
  TempDir dir;
  const auto folder = dir / kRecoveryFolderName;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RecoverySlot s(folder);
    s.Keep(PropAt(9), "/beams/c.gdo");
    (void)!::write(ready[1], "k", 1);
    for (;;) s.Keep(PropAt(10), "/beams/c.gdo");  // killed while writing
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  RecoverySlot next(folder);
  ASSERT_EQ(next.LeftCopies().size(), 1u);
  BeamModel back;
  std::string error;
  ASSERT_TRUE(RecoverySlot::ReadCopy(next.LeftCopies()[0], back, error, 1)) << error;
  EXPECT_TRUE(back.SameSetup(PropAt(9)) || back.SameSetup(PropAt(10)));
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(Recovery, NoPlaceForCopiesLeavesTheProgramWithoutOne) {
  TempDir dir;
  test::WriteBytes(dir / kRecoveryFolderName, "a file where the folder would be");
  RecoverySlot s(dir / kRecoveryFolderName);
  EXPECT_FALSE(s.Held());
  EXPECT_THROW(s.Keep(PropAt(1), {}), RunTimeFailure);
  s.Drop();
}

// ---- recent files of programs sharing a folder -------------------------------

TEST(DesktopSettings, ProgramsWritingAtOnceKeepEachOthersRecentFiles) {
  TempDir dir;
  const auto file = dir / kDesktopSettingsName;
  constexpr int kPrograms = static_cast<int>(kRecentFiles);
  std::vector<pid_t> children;
  for (int i = 0; i < kPrograms; ++i) {
    const pid_t p = ::fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
      // Each program read its settings at start; it adds its file later.
      for (int round = 0; round < 20; ++round) {
        UpdateDesktopSettings(
            file, [i](DesktopSettings& s) { s.FileUsed("/beams/p" + std::to_string(i) + ".gdo"); });
      }
      ::_exit(0);
    }
    children.push_back(p);
  }
  for (pid_t p : children) {
    int status = 0;
    ::waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const DesktopSettings s = ReadDesktopSettings(file);
  ASSERT_EQ(s.recent.size(), kRecentFiles);
  for (int i = 0; i < kPrograms; ++i) {
    const std::filesystem::path p = "/beams/p" + std::to_string(i) + ".gdo";
    EXPECT_NE(std::find(s.recent.begin(), s.recent.end(), p), s.recent.end()) << p;
  }
}

}  // namespace
}  // namespace girdo
