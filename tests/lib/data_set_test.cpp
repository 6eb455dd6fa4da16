#include <gtest/gtest.h>

#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class DataSetTest : public ProgramFolderTest {
 protected:
  WeaponData Weapon(std::string id, std::string name = "W") {
    WeaponData weapon;
    weapon.ID = std::move(id);
    weapon.Name = std::move(name);
    return weapon;
  }
};

TEST_F(DataSetTest, ChangesWithinOneSecondStillCountAsUnsaved) {
  ResetDataSet(session_, session_.ProjectSet);
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
  MarkChanged(session_, session_.ProjectSet, 6, 1);  // the clock stands still
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));
  MarkChanged(session_, session_.ProjectSet, 0, -1);
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
}

}  // namespace
}  // namespace tb::test
