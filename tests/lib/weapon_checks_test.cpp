/*
 * Tests CheckCompileWeapons on a compile set merged from three stock weapons and a five-slot
 * project. It checks the summary note, the warnings and errors raised, and the values corrected in
 * the compile set. SetUp builds both sets and calls PrepareCompileSet once. Check runs the checks
 * into a fresh report, and Compiled looks a weapon up in the compile set by ID. The corrections
 * stay in the compile set, so a second Check finds less, and a new PrepareCompileSet brings back
 * the project and stock values.
 */
#include "compiler/weapon_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// Names each weapon after its ID plus " name", which is the text the expected messages carry. It
// also gives each a muzzle model other than "0", so of these weapons only S0 below draws code 35.
WeaponData Weapon(std::string id) {
  WeaponData weapon;
  weapon.ID = id;
  weapon.Name = id + " name";
  weapon.MuzzleGFX = "MZ.KVM";
  return weapon;
}

// Builds the message a check should raise, with an empty second item.
CompileMessage Raised(int code, std::string item1, int flags1 = 0) {
  return MakeMessage(code, std::move(item1), {}, flags1);
}

class WeaponChecksTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    WeaponData null = Weapon("ZNULLWEAPON");
    null.SalvoFire = 1;  // the null weapon is not checked
    WeaponData salvo = Weapon("S1");
    salvo.SalvoFire = 1;
    salvo.ShotReload = 20;
    salvo.SalvoReload = 35;
    WeaponData noModel = Weapon("S0");
    noModel.DesignWindow = true;
    noModel.MuzzleGFX = "0";
    session_.StandardSet.Weapons.Items = {null, salvo, noModel};

    WeaponData vtol = Weapon("P3");
    vtol.VTOLSalvoes = 2;
    vtol.SalvoFire = 3;
    vtol.ShotReload = 40;
    vtol.SalvoReload = 30;
    WeaponData indirect = Weapon("P2");
    indirect.VTOLSalvoes = 1;
    indirect.FlightPath = 3;
    WeaponData realSalvo = Weapon("P1");
    realSalvo.SalvoFire = 3;
    realSalvo.ShotReload = 10;
    realSalvo.SalvoReload = 50;
    WeaponData huge = Weapon("P0");
    huge.VTOLSalvoes = 20000;
    huge.SalvoFire = 3;
    // The default weapon in slot 0 fills the project's empty first slot; the summary counts the
    // four custom weapons P0 to P3.
    session_.ProjectSet.Weapons.Items = {WeaponData{}, vtol, indirect, realSalvo, huge};
    MarkChanged(session_, session_.ProjectSet, 6, 2);
    EXPECT_EQ(PrepareCompileSet(session_), 0);
  }

  CompileReport Check() {
    CompileReport report;
    CheckCompileWeapons(session_, report);
    return report;
  }

  const WeaponData& Compiled(std::string_view id) const {
    // The index is used as found; the tests only ask for IDs present in the merged set.
    const int index = FindById(session_.CompileSet, ComponentKind::Weapon, id);
    return session_.CompileSet.Weapons.Items[static_cast<std::size_t>(index)];
  }
};

TEST_F(WeaponChecksTest, FindingsAndCorrectionsOfTheCompiledWeapons) {
  const CompileReport report = Check();
  EXPECT_EQ(report.Notes, (std::vector<CompileNote>{{"", "6 total weapons (4 custom)"}}));
  const std::vector<CompileMessage> warnings = {
      Raised(24, "S1 name", 1),
      Raised(35, "S0 name"),
      Raised(24, "P3 name", 3),
      Raised(24, "P0 name", 3),
  };
  // S1 is a salvo of one shot, and P3 and P0 are VTOL weapons with salvoes of 3. P1, a ground
  // salvo of 3, raises nothing, and neither does the null weapon.
  EXPECT_EQ(report.Warnings, warnings);
  // P2, with a VTOL salvo count and FlightPath 3, is the only error.
  EXPECT_EQ(report.Errors, std::vector<CompileMessage>{Raised(25, "P2 name", 3)});

  const WeaponData& single = Compiled("S1");
  // A one-shot salvo becomes single fire: ShotReload takes the salvo reload, 35, and both salvo
  // fields go to 0.
  EXPECT_EQ(single.SalvoFire, 0);
  EXPECT_EQ(single.ShotReload, 35);
  EXPECT_EQ(single.SalvoReload, 0);
  const WeaponData& vtol = Compiled("P3");
  // A VTOL salvo is folded into the salvo count: 2 salvoes of 3 shots give 6. The salvo fields
  // then clear, and ShotReload keeps its 40.
  EXPECT_EQ(vtol.VTOLSalvoes, 6);
  EXPECT_EQ(vtol.SalvoFire, 0);
  EXPECT_EQ(vtol.SalvoReload, 0);
  EXPECT_EQ(vtol.ShotReload, 40);
  // 20000 salvoes of 3 would give 60000, so the count stops at 32767.
  EXPECT_EQ(Compiled("P0").VTOLSalvoes, 32767) << "the payload is kept within the field";
  EXPECT_EQ(Compiled("P1").SalvoFire, 3);
  // Slot 0 of the compile set is the null weapon, which keeps its SalvoFire of 1.
  EXPECT_EQ(session_.CompileSet.Weapons.Items[0].SalvoFire, 1);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].SalvoFire, 3) << "the project is untouched";
}

TEST_F(WeaponChecksTest, CorrectedWeaponsAreCheckedCleanUntilTheNextPrepare) {
  Check();
  const CompileReport again = Check();
  // The corrected S1, P3 and P0 draw no code 24 now; only S0's warning and P2's error remain.
  EXPECT_EQ(std::count_if(again.Warnings.begin(), again.Warnings.end(),
                          [](const CompileMessage& m) { return m.Code == 24; }),
            0);
  EXPECT_EQ(again.Warnings.size() + again.Errors.size(), 2u);

  // The next preparation rebuilds the weapons from the project and the stock.
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  // Rebuilt from the stock, S1 is again a one-shot salvo, and all four warnings return.
  EXPECT_EQ(Compiled("S1").SalvoFire, 1);
  EXPECT_EQ(Check().Warnings.size(), 4u);
}

TEST_F(WeaponChecksTest, NoSummaryWithoutCustomWeapons) {
  // With no project weapons there is no summary note, while stock S1 and S0 still draw warnings.
  session_.ProjectSet.Weapons.Clear();
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  const CompileReport report = Check();
  EXPECT_TRUE(report.Notes.empty());
  EXPECT_FALSE(report.Warnings.empty());
}

}  // namespace
}  // namespace tb::test
