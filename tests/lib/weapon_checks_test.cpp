#include "compiler/weapon_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "compiler/merge.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

WeaponData Weapon(std::string id) {
  WeaponData weapon;
  weapon.ID = id;
  weapon.Name = id + " name";
  weapon.MuzzleGFX = "MZ.KVM";
  return weapon;
}

CompileFinding Finding(FindingLevel level, int code, std::string item1, int flags1 = 0) {
  CompileFinding finding;
  finding.Level = level;
  finding.Code = code;
  finding.Item1 = std::move(item1);
  finding.Flags1 = flags1;
  return finding;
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
    session_.ProjectSet.Weapons.Items = {WeaponData{}, vtol, indirect, realSalvo, huge};
    MarkChanged(session_, session_.ProjectSet, 6, 2);
    EXPECT_EQ(PrepareCompileSet(session_), 0);
  }

  const WeaponData& Compiled(std::string_view id) const {
    const int index = FindById(session_.CompileSet, ComponentKind::Weapon, id);
    return session_.CompileSet.Weapons.Items[static_cast<std::size_t>(index)];
  }
};

TEST_F(WeaponChecksTest, FindingsAndCorrectionsOfTheCompiledWeapons) {
  const CompileFindings findings = CheckCompileWeapons(session_);
  const CompileFindings expected = {
      NoteFinding("6 total weapons (4 custom)"),
      Finding(FindingLevel::Warning, 24, "S1 name", 1),
      Finding(FindingLevel::Warning, 35, "S0 name"),
      Finding(FindingLevel::Warning, 24, "P3 name", 3),
      Finding(FindingLevel::Error, 25, "P2 name", 3),
      Finding(FindingLevel::Warning, 24, "P0 name", 3),
  };
  EXPECT_EQ(findings, expected);

  const WeaponData& single = Compiled("S1");
  EXPECT_EQ(single.SalvoFire, 0);
  EXPECT_EQ(single.ShotReload, 35);
  EXPECT_EQ(single.SalvoReload, 0);
  const WeaponData& vtol = Compiled("P3");
  EXPECT_EQ(vtol.VTOLSalvoes, 6);
  EXPECT_EQ(vtol.SalvoFire, 0);
  EXPECT_EQ(vtol.SalvoReload, 0);
  EXPECT_EQ(vtol.ShotReload, 40);
  EXPECT_EQ(Compiled("P0").VTOLSalvoes, 32767) << "the payload is kept within the field";
  EXPECT_EQ(Compiled("P1").SalvoFire, 3);
  EXPECT_EQ(session_.CompileSet.Weapons.Items[0].SalvoFire, 1);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].SalvoFire, 3) << "the project is untouched";
}

TEST_F(WeaponChecksTest, CorrectedWeaponsAreCheckedCleanUntilTheNextPrepare) {
  CheckCompileWeapons(session_);
  const CompileFindings again = CheckCompileWeapons(session_);
  EXPECT_EQ(std::count_if(again.begin(), again.end(),
                          [](const CompileFinding& f) { return f.Code == 24; }),
            0);
  EXPECT_EQ(again.size(), 3u);

  // The next preparation rebuilds the weapons from the project and the stock.
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  EXPECT_EQ(Compiled("S1").SalvoFire, 1);
  EXPECT_EQ(CheckCompileWeapons(session_).size(), 6u);
}

TEST_F(WeaponChecksTest, NoSummaryWithoutCustomWeapons) {
  session_.ProjectSet.Weapons.Clear();
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  const CompileFindings findings = CheckCompileWeapons(session_);
  ASSERT_FALSE(findings.empty());
  EXPECT_NE(findings.front().Level, FindingLevel::Note);
}

}  // namespace
}  // namespace tb::test
