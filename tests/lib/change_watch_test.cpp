/*
 * Checks the change-watch rows: their captions, the hh:mm:ss text of stamps, and how
 * ApplyWatchCommand sets or clears each kind's minor (ChangedAt) and major (ListChangedAt) stamps
 * together with row 0, "Last Edit:". The fixture marks the project as just saved at 3600 s and
 * then moves the clock to 3725 s. Any stamp set after that differs from BaseStamp and shows as a
 * time, while untouched stamps show "-----".
 */
#include "core/change_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class ChangeWatchTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    clock_.Seconds = 3600;
    MarkChanged(session_, project_, 0, -1);  // as after a save or load
    clock_.Seconds = 3725;                   // 01:02:05
  }
  // Both helpers render a stamp against BaseStamp, which is how a stamp equal to it becomes
  // "-----".
  std::string Minor(int kind) const {
    return WatchStampValue(project_.Stamps[kind].ChangedAt, project_.BaseStamp).Text;
  }
  std::string Major(int kind) const {
    return WatchStampValue(project_.Stamps[kind].ListChangedAt, project_.BaseStamp).Text;
  }

  DataSet& project_ = session_.ProjectSet;
};

TEST(ChangeWatchRows, CaptionsAndTimes) {
  EXPECT_EQ(WatchRowCaption(0), "Last Edit:");
  EXPECT_EQ(WatchRowCaption(3), "Trucks");
  EXPECT_EQ(WatchRowCaption(14), "Res.Messages");
  EXPECT_EQ(WatchRowCaption(16), "Features");
  // Row 17 lies past the last caption and gets empty text.
  EXPECT_EQ(WatchRowCaption(17), "");
  EXPECT_EQ(TimeOfDayText(0), "00:00:00");
  // 3725 s is one hour, two minutes and five seconds.
  EXPECT_EQ(TimeOfDayText(3725), "01:02:05");
  EXPECT_EQ(TimeOfDayText(86399), "23:59:59");
  EXPECT_EQ(WatchStampValue(50, 50).Text, "-----");
  EXPECT_FALSE(WatchStampValue(50, 50).Changed);
  EXPECT_TRUE(WatchStampValue(51, 50).Changed);
}

TEST_F(ChangeWatchTest, TweaksAndMajorChangesStampTheKindAndLastEdit) {
  for (int kind = 0; kind < kWatchRows; ++kind) {
    EXPECT_EQ(Minor(kind), "-----");
    EXPECT_EQ(Major(kind), "-----");
  }
  // A tweak stamps only the minor stamps of its kind and of row 0.
  ApplyWatchCommand(session_, project_, WatchCommand::ApplyTweak, 6, 1);
  EXPECT_EQ(Minor(0), "01:02:05");
  EXPECT_EQ(Minor(6), "01:02:05");
  EXPECT_EQ(Major(0), "-----");
  EXPECT_EQ(Major(6), "-----");
  EXPECT_EQ(Minor(7), "-----");

  clock_.Seconds += 10;
  // A major change stamps both stamps of kind 7 and the major stamp of row 0.
  ApplyWatchCommand(session_, project_, WatchCommand::ApplyMajorChange, 7, 1);
  EXPECT_EQ(Minor(7), "01:02:15");
  EXPECT_EQ(Major(7), "01:02:15");
  EXPECT_EQ(Major(0), "01:02:15");

  ApplyWatchCommand(session_, project_, WatchCommand::SwitchOn, 9, 2);
  EXPECT_EQ(Major(9), "01:02:15");
}

TEST_F(ChangeWatchTest, SwitchingOffAndClearingAll) {
  ApplyWatchCommand(session_, project_, WatchCommand::ApplyMajorChange, 6, 2);
  // For SwitchOff the last argument chooses the label: 1 clears the minor stamp, 2 the major one.
  ApplyWatchCommand(session_, project_, WatchCommand::SwitchOff, 6, 1);
  EXPECT_EQ(Minor(6), "-----");
  EXPECT_EQ(Major(6), "01:02:05");  // the "Minor" label leaves the major stamp alone
  ApplyWatchCommand(session_, project_, WatchCommand::SwitchOff, 6, 2);
  EXPECT_EQ(Major(6), "-----");

  // Switching off the "Last Edit:" row makes the project look saved, as clearing all does.
  EXPECT_TRUE(HasUnsavedChanges(project_));
  ApplyWatchCommand(session_, project_, WatchCommand::SwitchOff, 0, 1);
  EXPECT_FALSE(HasUnsavedChanges(project_));

  ApplyWatchCommand(session_, project_, WatchCommand::ApplyTweak, 4, 1);
  clock_.Seconds += 60;
  // Clearing all moves BaseStamp to the current time, 3725 + 60 = 3785, so every earlier stamp
  // reads as unchanged.
  ApplyWatchCommand(session_, project_, WatchCommand::ClearAllChanges, 4, 1);
  EXPECT_FALSE(HasUnsavedChanges(project_));
  EXPECT_EQ(project_.BaseStamp, 3785);
  EXPECT_EQ(Minor(4), "-----");

  // A row past the last one is ignored and leaves the project looking saved.
  ApplyWatchCommand(session_, project_, WatchCommand::ApplyTweak, 17, 1);  // no such row
  EXPECT_FALSE(HasUnsavedChanges(project_));
}

}  // namespace
}  // namespace tb::test
