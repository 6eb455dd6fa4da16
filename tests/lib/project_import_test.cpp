/*
 * Tests ListImportRows, which turns the records of another data set into rows with a Key, ID, Name
 * and kind, and ImportIntoProject, which copies given rows into the session's project. SetUp
 * resets both the project and other_. ui_.Answers scripts the replies to the same-ID question,
 * used in order. ProjectWeapons skips element 0 and renders each weapon as ID/Name/Cost, so an
 * empty list means no weapon was added.
 */
#include "data/project_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class ProjectImportTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.ProjectSet);
    ResetDataSet(session_, other_);
  }

  template <class Record>
  static Record Named(std::string id, std::string name, int kind = 0) {
    Record record;
    record.ID = std::move(id);
    record.Name = std::move(name);
    // Kind is set only on record types that have it, so sensor and repair records get their
    // sub-kind while the others come from the same template.
    if constexpr (requires { record.Kind; }) record.Kind = static_cast<std::int16_t>(kind);
    return record;
  }

  std::vector<std::string> ProjectWeapons() const {
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < session_.ProjectSet.Weapons.Items.size(); ++i) {
      const WeaponData& w = session_.ProjectSet.Weapons.Items[i];
      texts.push_back(w.ID + "/" + w.Name + "/" + std::to_string(w.Cost));
    }
    return texts;
  }

  DataSet other_;
};

TEST_F(ProjectImportTest, RowsComeKindByKindWithTheirLookUpKinds) {
  other_.Chassis.Items.push_back(Named<ChassisData>("Body1", "Viper"));
  other_.Sensors.Items.push_back(Named<SensorData>("Radar", "Wide Radar", kSensorKind));
  other_.Sensors.Items.push_back(Named<SensorData>("Jam", "Jammer", kEcmKind));
  other_.Maintenance.Items.push_back(Named<RepairData>("Spade", "Spade", kConstructKind));
  other_.Maintenance.Items.push_back(Named<RepairData>("Fix", "Fixer", kRepairKind));
  other_.Weapons.Items.push_back(Named<WeaponData>("Gun", " Gun "));
  other_.Structures.Items.push_back(Named<StructureData>("Tower", "Guard Tower"));
  std::vector<std::string> seen;
  // Rows follow kind order (weapons, sensors, ECM, construction, repair, chassis, structures), not
  // push order. The Key joins an array prefix to the element index, so Radar and Jam are Sr1 and
  // Sr2 though their kinds differ. The name " Gun " arrives trimmed.
  for (const ImportRow& row : ListImportRows(session_, other_)) {
    seen.push_back(row.Key + " " + row.ID + " " + row.Name + " " +
                   std::to_string(KindNumber(row.Kind)));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Wp1 Gun Gun 6", "Sr1 Radar Wide Radar 1", "Sr2 Jam Jammer 2",
                                      "Rp1 Spade Spade 3", "Rp2 Fix Fixer 4", "By1 Body1 Viper 8",
                                      "Sx1 Tower Guard Tower 7"}));
}

TEST_F(ProjectImportTest, SameIdAsksAndYesAddsUnderANewIdNoOverwritesInPlace) {
  WeaponData mine = Named<WeaponData>("Gun", "Gun");
  mine.Cost = 10;
  session_.ProjectSet.Weapons.Items.push_back(mine);
  session_.ProjectSet.Weapons.Items.push_back(Named<WeaponData>("Other", "Other"));
  WeaponData theirs = mine;
  theirs.Cost = 99;
  other_.Weapons.Items.push_back(theirs);
  const std::vector<ImportRow> rows = ListImportRows(session_, other_);

  // Yes adds the row as an extra record. The first run makes Gun-2 and the second makes Gun-3,
  // because -2 is already taken; the name gets the matching suffix.
  ui_.Answers = {Answer::Yes};
  EXPECT_EQ(ImportIntoProject(session_, other_, rows).Copied, 1);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text, SameIdQuestion("Gun"));
  EXPECT_EQ(ui_.Messages[0].Title, "KVTB confirmation");
  EXPECT_EQ(ui_.Messages[0].Buttons, MessageButtons::YesNoCancel);
  ui_.Answers = {Answer::Yes};
  ImportIntoProject(session_, other_, rows);
  EXPECT_EQ(ProjectWeapons(), (std::vector<std::string>{"Gun/Gun/10", "Other/Other/0",
                                                        "Gun-2/Gun (2)/99", "Gun-3/Gun (3)/99"}));

  // No writes over the project's first Gun in place, so the count stays 4 and its Cost becomes 99.
  ui_.Answers = {Answer::No};
  ImportIntoProject(session_, other_, rows);
  EXPECT_EQ(ProjectWeapons()[0], "Gun/Gun/99");  // the same element, overwritten
  EXPECT_EQ(ProjectWeapons().size(), 4u);
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
}

TEST_F(ProjectImportTest, CancelInAnyQuestionCopiesNothing) {
  session_.ProjectSet.Weapons.Items.push_back(Named<WeaponData>("A", "A"));
  session_.ProjectSet.Weapons.Items.push_back(Named<WeaponData>("B", "B"));
  for (const char* id : {"A", "New", "B"})
    other_.Weapons.Items.push_back(Named<WeaponData>(id, id));
  // Every question is asked before anything is copied. A gets Yes, yet Cancel at B leaves A and
  // the unquestioned New uncopied, and nothing is marked unsaved.
  ui_.Answers = {Answer::Yes, Answer::Cancel};  // A confirmed, then B cancelled
  const ImportOutcome outcome =
      ImportIntoProject(session_, other_, ListImportRows(session_, other_));
  EXPECT_TRUE(outcome.Cancelled);
  EXPECT_EQ(outcome.Copied, 0);
  EXPECT_EQ(ProjectWeapons(), (std::vector<std::string>{"A/A/0", "B/B/0"}));
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
}

TEST_F(ProjectImportTest, SubKindsKeepTheirKindAndStampTheSharedArray) {
  // An ECM system and a construction system: copied with their own kinds, and the change is
  // stamped on the array (sensors, repair), which is what the compile's merge looks at.
  other_.Sensors.Items.push_back(Named<SensorData>("Jam", "Jammer", kEcmKind));
  other_.Maintenance.Items.push_back(Named<RepairData>("Spade", "Spade", kConstructKind));
  const DataSet& project = session_.ProjectSet;
  // Stamps is copied before the import. project refers to the session's set, so the later reads
  // see the import.
  const auto before = project.Stamps;
  ImportIntoProject(session_, other_, ListImportRows(session_, other_));
  ASSERT_EQ(project.Sensors.Last(), 1);
  EXPECT_EQ(project.Sensors.Items[1].Kind, kEcmKind);
  ASSERT_EQ(project.Maintenance.Last(), 1);
  EXPECT_EQ(project.Maintenance.Items[1].Kind, kConstructKind);
  // The serials are checked on Sensor and Repair, the arrays that hold ECM and construction
  // systems.
  for (ComponentKind kind : {ComponentKind::Sensor, ComponentKind::Repair}) {
    const auto k = static_cast<std::size_t>(KindNumber(kind));
    EXPECT_GT(project.Stamps[k].ChangeSerial, before[k].ChangeSerial) << KindNumber(kind);
  }
}

TEST_F(ProjectImportTest, ARowMissingFromTheOtherFileIsReportedAndTheRestCopied) {
  other_.Weapons.Items.push_back(Named<WeaponData>("Gun", "Gun"));
  std::vector<ImportRow> rows = ListImportRows(session_, other_);
  // The duplicate row keeps the Gun row's Key but gets an ID the other set lacks. It is reported
  // missing, so the ID decides the lookup. The message names the row's Name, and the Gun row is
  // still copied.
  rows.insert(rows.begin(), rows[0]);
  rows[0].ID = "Gone";
  rows[0].Name = "Ghost";
  EXPECT_EQ(ImportIntoProject(session_, other_, rows).Copied, 1);
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{"Internal error: could not add Ghost to this project."}));
  EXPECT_EQ(ProjectWeapons(), (std::vector<std::string>{"Gun/Gun/0"}));
}

}  // namespace
}  // namespace tb::test
