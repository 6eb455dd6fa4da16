/*
 * Tests the pure helpers behind the weapon editor. They cover reload and rate-of-fire texts,
 * aircraft drop time and payload, line of sight and shot time, clamps and tick-box toggles, and
 * conversions between stored values and typed boxes. They also cover range conflict notes,
 * upgraded figures, the upgrade pop-up, upgrade lookup over stock and project functions, and
 * picker entries. Reloads are stored in tenths of a second, and distances in units where one
 * square is 128, so 0.5 sq. is 64.
 */
#include "turrets/weapon_calculations.h"

#include <gtest/gtest.h>

#include "turrets/resource_pickers.h"
#include "turrets/weapon_data.h"
#include "turrets/weapon_upgrades.h"

namespace tb::test {
namespace {

WeaponData Reloads(int shotReload, int salvoReload, int salvoFire) {
  WeaponData weapon;
  weapon.ShotReload = static_cast<std::int16_t>(shotReload);
  weapon.SalvoReload = static_cast<std::int16_t>(salvoReload);
  weapon.SalvoFire = static_cast<std::int16_t>(salvoFire);
  return weapon;
}

// Upgrade is a rate-of-fire percentage. ShotBox and SalvoBox are the upgraded reload boxes in
// seconds; the salvo box is empty in the cases with neither salvo shots nor salvo reload.
struct RateCase {
  int ShotReload, SalvoReload, SalvoFire;
  double Upgrade;
  const char* Rate;
  const char* ShotBox;
  const char* SalvoBox;
};

TEST(WeaponCalculationsTest, RateOfFireFiguresAndReloadBoxes) {
  const RateCase cases[] = {
      // The shortest period is 0.25 s: a 0.1 s reload still fires 240 a minute.
      {1, 0, 0, 0, "240 /min", "0.25", ""},
      // (2 x 1 + 4) / 3 = 2 s a shot.
      {10, 40, 3, 0, "30 /min", "1.00", "4.00"},
      // One shot a salvo: the salvo time counts.
      {10, 40, 1, 0, "15 /min", "1.00", "4.00"},
      // The salvo time is never shorter than the shot time.
      {20, 5, 2, 0, "30 /min", "2.00", "2.00"},
      // 60 / 0.3 must not read 199.
      {3, 0, 0, 0, "200 /min", "0.30", ""},
      // An upgrade shortens both times and shows both figures.
      {10, 40, 3, 25, "30 -> 37 /min", "0.80", "3.20"},
      // The upgraded shot time stops at 0.25 s.
      {3, 0, 0, 100, "200 -> 240 /min", "0.25", ""},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ShotReload << "/" << c.SalvoReload << "/" << c.SalvoFire
                                      << " +" << c.Upgrade);
    const WeaponData weapon = Reloads(c.ShotReload, c.SalvoReload, c.SalvoFire);
    // A 25% upgrade divides both times by 1.25, turning 1 s into 0.80 and 4 s into 3.20. A shot
    // then takes 1.6 s, and 37.5 a minute shows as 37.
    EXPECT_EQ(RateOfFireText(weapon, c.Upgrade), c.Rate);
    EXPECT_EQ(UpgradedShotReloadText(weapon, c.Upgrade), c.ShotBox);
    EXPECT_EQ(UpgradedSalvoReloadText(weapon, c.Upgrade), c.SalvoBox);
  }
}

TEST(WeaponCalculationsTest, DropTimeAndPayload) {
  // a = shot reload, b = salvo reload (each at least 1), salvo = a for single fire, else
  // (shots - 1) x a + b; t = salvo x payload - b - a, in tenths of a second.
  struct Case {
    int ShotReload, SalvoReload, SalvoFire, Payload;
    const char* Drop;
    const char* Shots;
  };
  const Case cases[] = {
      {10, 0, 0, 0, "N / A", "N / A"},
      {10, 40, 2, 0, "N / A", "N / A"},
      {10, 0, 0, 1, " < 1 sec", "1 shots"},               // 10 - 1 - 10 is below one
      {5, 0, 0, 250, "2min 4.4sec", "250 shots"},         // 1250 - 1 - 5 = 1244
      {10, 5, 0, 126, "2min 4.5sec", "126 shots"},        // 1260 - 5 - 10 = 1245
      {10, 40, 4, 3, "0min 16sec", "12 shots"},           // 70 x 3 - 40 - 10 = 160
      {10, 10, 0, 602, "10min 0sec", "602 shots"},        // 6020 - 20 = 6000: ten minutes
      {10, 10, 0, 603, " > 10 minutes", "603 shots"},     // 6010
      {10, 40, 4, 250, " > 10 minutes", "> 1 thousand"},  // 1000 shots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ShotReload << "/" << c.SalvoReload << "/" << c.SalvoFire
                                      << " x" << c.Payload);
    WeaponData weapon = Reloads(c.ShotReload, c.SalvoReload, c.SalvoFire);
    // The payload is stored in VTOLSalvoes. With salvo fire, shots are the payload times the shots
    // per salvo (3 x 4 = 12), and 1000 or more shows as "> 1 thousand"; a payload of 0 gives N /
    // A.
    weapon.VTOLSalvoes = static_cast<std::int16_t>(c.Payload);
    EXPECT_EQ(DropTimeText(weapon), c.Drop);
    EXPECT_EQ(PayloadText(weapon), c.Shots);
  }
}

// Shot time is long range over flight speed: 5632 / 850 gives 6.626 s, and 50 / 1000 shows as
// below 0.1 s.
TEST(WeaponCalculationsTest, LineOfSightAndShotTime) {
  struct Case {
    int Minimum, Long, Speed;
    const char* Sight;
    const char* Eta;
  };
  const Case cases[] = {
      {0, 1024, 1000, "100%", "1.024 sec"},
      {512, 1536, 1000, "50%", "1.536 sec"},
      {1100, 2048, 512, "0%", "4.0 sec"},
      {0, 5632, 850, "18%", "6.626 sec"},
      {0, 50, 1000, "100%", "< 0.1 sec"},
      {0, 3, 0, "100%", "3.0 sec"},  // a flight speed of 0 counts as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Minimum << "-" << c.Long << " @" << c.Speed);
    WeaponData weapon;
    weapon.MinimumRange = c.Minimum;
    weapon.LongRange = c.Long;
    weapon.Airspeed = static_cast<std::int16_t>(c.Speed);
    EXPECT_EQ(LineOfSightText(weapon), c.Sight);
    EXPECT_EQ(ShotTimeText(weapon), c.Eta);
  }
}

TEST(WeaponCalculationsTest, ElevationTargetsAndTechLevelLimits) {
  // Elevation is kept between 0 and 90.
  EXPECT_EQ(ClampElevation(120), 90);
  EXPECT_EQ(ClampElevation(90), 90);
  EXPECT_EQ(ClampElevation(-5), 0);
  EXPECT_EQ(ClampElevation(45), 45);

  // Bit 1 is ground and bit 2 is aircraft. As the first two cases show, unticking the only bit set
  // leaves it set.
  struct Toggle {
    int Before, Bit;
    bool Ticked;
    int After;
  };
  const Toggle targets[] = {
      {1, 1, false, 1},  // ground is the only one ticked: it stays
      {2, 2, false, 2},  // likewise aircraft
      {3, 1, false, 2},  // with both ticked either may go
      {1, 2, true, 3},
  };
  for (const Toggle& t : targets) {
    EXPECT_EQ(ToggleTargets(t.Before, t.Bit, t.Ticked), t.After) << t.Before << " " << t.Bit;
  }
  // Tech levels follow the same rule: unticking the only level keeps it, 5 without bit 4 becomes
  // 1, and ticking 2 onto 1 gives 3.
  EXPECT_EQ(ToggleTechLevel(4, 4, false), 4);
  EXPECT_EQ(ToggleTechLevel(5, 4, false), 1);
  EXPECT_EQ(ToggleTechLevel(1, 2, true), 3);
}

TEST(WeaponCalculationsTest, ConversionsRoundHalvesToEvenAndKeepRecordLimits) {
  // Typed values are multiplied by the factor and rounded half to even, so 2.5 tenths stores 2 and
  // 3.5 stores 4.
  EXPECT_EQ(StoredFromTyped(0.25, 10), 2);  // 2.5 tenths
  EXPECT_EQ(StoredFromTyped(0.35, 10), 4);
  EXPECT_EQ(StoredFromTyped(1.5, 10), 15);
  EXPECT_EQ(StoredFromTyped(44, kSquareFactor), 5632);
  EXPECT_EQ(StoredFromTyped(0.5, kSquareFactor), 64);
  EXPECT_EQ(BoxTextOfStored(5632, kSquareFactor), "44");
  EXPECT_EQ(BoxTextOfStored(100, kSquareFactor), "0.78125");  // reads back exactly
  EXPECT_EQ(StoredFromTyped(0.78125, kSquareFactor), 100);
  EXPECT_EQ(BoxTextOfStored(100, kDistanceFactor), "100");
  EXPECT_EQ(TenthsText(45), "4.5");
  EXPECT_EQ(TenthsText(0), "0.0");

  // Blast size and burn radius stay within 32000 units, whatever the unit.
  EXPECT_EQ(RadiusUnitsFromTyped(300, kSquareFactor), 32000);
  EXPECT_EQ(RadiusUnitsFromTyped(40000, kDistanceFactor), 32000);
  EXPECT_EQ(RadiusUnitsFromTyped(-3, kDistanceFactor), 0);
  // Record fields are signed 16-bit, so values clamp to -32768 through 32767.
  EXPECT_EQ(ClampToRecord16(99999), 32767);
  EXPECT_EQ(ClampToRecord16(-99999), -32768);
  // Toggling the factor twice returns to squares.
  EXPECT_EQ(UnitCaption(kSquareFactor), "sq.");
  EXPECT_EQ(ToggledUnitFactor(kSquareFactor), kDistanceFactor);
  EXPECT_EQ(UnitCaption(ToggledUnitFactor(kDistanceFactor)), "sq.");
}

// An empty box (0) is offered the stock value, or else fixed defaults of 2 shots, 5.0 s and a
// payload of 2.
TEST(WeaponCalculationsTest, OptionDefaultsComeFromStockElseFixedValues) {
  WeaponData stock;
  EXPECT_EQ(SalvoFireBoxes(0, 0, stock).Shots, "2");
  EXPECT_EQ(SalvoFireBoxes(0, 0, stock).SalvoReload, "5.0");
  stock.SalvoFire = 4;
  stock.SalvoReload = 35;
  EXPECT_EQ(SalvoFireBoxes(0, 0, stock).Shots, "4");
  EXPECT_EQ(SalvoFireBoxes(0, 0, stock).SalvoReload, "3.5");
  EXPECT_EQ(SalvoFireBoxes(6, 1.5, stock).Shots, "");  // boxes that show a value keep it
  EXPECT_EQ(SalvoFireBoxes(6, 1.5, stock).SalvoReload, "");

  EXPECT_EQ(AircraftPayloadBox(0, stock), "2");
  stock.VTOLSalvoes = 5;
  EXPECT_EQ(AircraftPayloadBox(0, stock), "5");
  EXPECT_EQ(AircraftPayloadBox(3, stock), "");

  // In these four cases, the salvo reload is storable exactly when the salvo flag and a nonzero
  // value agree.
  EXPECT_TRUE(SalvoReloadStorable(true, 3));
  EXPECT_FALSE(SalvoReloadStorable(true, 0));
  EXPECT_FALSE(SalvoReloadStorable(false, 3));
  EXPECT_TRUE(SalvoReloadStorable(false, 0));

  // Ticking blast or burn offers the stock figure, or 64 units and 1 s when the stock has none.
  // Incendiary counts tenths, so 50 shows as 5.
  EXPECT_EQ(BlastUnitsWhenTicked(stock), 64);
  EXPECT_EQ(BurnTimeBoxWhenTicked(stock), "1");
  stock.BlastRadius = 192;
  stock.Incendiary = 50;  // five seconds
  EXPECT_EQ(BlastUnitsWhenTicked(stock), 192);
  EXPECT_EQ(BurnTimeBoxWhenTicked(stock), "5");
}

// Ranges are minimum, short and maximum, and the three strings are the notes for those boxes. A
// note is empty where its box conflicts with neither of the others.
TEST(WeaponCalculationsTest, RangeConflictsAreNamedInBothBoxesAndNothingIsChanged) {
  struct Case {
    Ranges ranges;
    RangeConflicts expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {}},
      {{100, 600, 2000}, {}},
      {{600, 600, 600}, {}},
      // Typed top to bottom on a new weapon: the minimum first, then the others.
      {{512, 0, 0},
       {"Above Short Range; Above Max. Range", "Below Min. Range", "Below Min. Range"}},
      {{512, 768, 0},
       {"Above Max. Range", "Above Max. Range", "Below Min. Range; Below Short Range"}},
      {{100, 3000, 2000}, {"", "Above Max. Range", "Below Short Range"}},
      {{900, 640, 2000}, {"Above Short Range", "Below Min. Range", ""}},
  };
  // A zero short or maximum range counts as below a nonzero minimum, so typing the minimum first
  // flags all three boxes.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.ranges.Minimum << "/" << c.ranges.Short << "/" << c.ranges.Maximum);
    const RangeConflicts conflicts = RangeConflictsOf(c.ranges);
    EXPECT_EQ(conflicts, c.expected);
    EXPECT_EQ(conflicts.Any(), !(c.expected == RangeConflicts{}));
  }
}

TEST(WeaponCalculationsTest, UpgradedValuesAndTheirFormats) {
  // Upgrades scale by 1 + percent / 100, so 240 + 25% is 300 and 12000 + 50% groups as 18,000.
  // Damage of -1 stays Lethal.
  EXPECT_EQ(UpgradedDamageText(240, 0), "240");
  EXPECT_EQ(UpgradedDamageText(240, 25), "300");
  EXPECT_EQ(UpgradedDamageText(12000, 50), "18,000");
  EXPECT_EQ(UpgradedDamageText(-1, 0), "Lethal");
  EXPECT_EQ(UpgradedHitText(80, 0), "80");
  EXPECT_EQ(UpgradedHitText(85, 10), "94");  // 93.5 rounds to even
  // Hit figures stop at 999, though 900 + 50% would be 1350.
  EXPECT_EQ(UpgradedHitText(900, 50), "999");
  EXPECT_EQ(UpgradedDurabilityText(380, 25), "475");

  EXPECT_EQ(FormatGrouped(0), "0");
  EXPECT_EQ(FormatGrouped(999), "999");
  EXPECT_EQ(FormatGrouped(12345), "12,345");
  EXPECT_EQ(FormatGrouped(1234567), "1,234,567");
  EXPECT_EQ(FormatGrouped(-5632), "-5,632");
  EXPECT_EQ(RangeDefaultText(5632), "44.00 sq. (5,632 dst.)");
  // The range text drops the leading zero of a value below one square, while the blast text keeps
  // it.
  EXPECT_EQ(RangeDefaultText(64), ".50 sq. (64 dst.)");
  EXPECT_EQ(BlastDefaultText(64), "0.50 sq. (64 dst.)");
  EXPECT_EQ(HitDefaultText(85), "85%");
  EXPECT_EQ(DamageDefaultText(-1), "-1 (Lethal)");
  EXPECT_EQ(DamageDefaultText(40), "40");
}

// With no upgrades, the heading reads No upgrades and is disabled. Otherwise the first argument
// picks the class name (0 cannon, 4 laser), and an upgrade of zero leaves its line empty.
TEST(WeaponCalculationsTest, UpgradePopUpLines) {
  WeaponUpgrades none;
  UpgradeMenu menu = WeaponUpgradeMenu(0, none);
  EXPECT_EQ(menu.Heading, "No upgrades");
  EXPECT_FALSE(menu.HeadingEnabled);

  WeaponUpgrades some;
  some.Damage = 25;
  some.ShortAccuracy = 10;
  some.LongAccuracy = 20;
  menu = WeaponUpgradeMenu(4, some);  // "Energy / Laser"
  EXPECT_EQ(menu.Heading, "Laser Upgrades:");
  EXPECT_TRUE(menu.HeadingEnabled);
  EXPECT_EQ(menu.Firepower, "Firepower +25%");
  EXPECT_EQ(menu.Accuracy, "Accuracy +10% (SR) +20% (LR)");
  EXPECT_EQ(menu.RateOfFire, "");

  WeaponUpgrades rate;
  rate.RateOfFire = 15;
  rate.ShortAccuracy = rate.LongAccuracy = 5;
  menu = WeaponUpgradeMenu(0, rate);
  EXPECT_EQ(menu.Heading, "Cannon Upgrades:");
  // Equal short and long accuracy shows as a single figure.
  EXPECT_EQ(menu.Accuracy, "Accuracy +5%");
  EXPECT_EQ(menu.RateOfFire, "ROF +15%");
}

// Each value is the largest over the functions of that weapon type, and a project function
// replaces the stock one of its ID. For cannon, ROF 20 and long accuracy 15 come from Cannon-3,
// short accuracy 5 from Cannon-1, and damage 30 from the project Cannon-2, which hides the stock
// 50.
TEST(WeaponUpgradesTest, LargestValuesOfTheTypeProjectFirstStockNotOverridden) {
  UpgradeFunctionSets sets;
  auto weaponUpgrade = [](std::string id, int type, int rof, int sr, int lr, int damage) {
    return UpgradeFunction{std::move(id),
                           kWeaponUpgradeFunction,
                           false,
                           {std::to_string(type), std::to_string(rof), std::to_string(sr),
                            std::to_string(lr), std::to_string(damage), "0", "0", "0"}};
  };
  sets.Stock = {weaponUpgrade("Cannon-1", 0, 10, 5, 5, 25),
                weaponUpgrade("Cannon-2", 0, 0, 0, 0, 50),
                weaponUpgrade("Rocket-1", 3, 30, 0, 0, 80)};
  sets.Project = {weaponUpgrade("Cannon-2", 0, 0, 0, 0, 30),  // overrides the stock 50
                  weaponUpgrade("Cannon-3", 0, 20, 0, 15, 0)};
  const WeaponUpgrades cannon = FindWeaponUpgrades(sets, 0);
  EXPECT_EQ(cannon, (WeaponUpgrades{20, 5, 15, 30}));
  EXPECT_EQ(FindWeaponUpgrades(sets, 3).Damage, 80);
  // A type with no function gives all zeros.
  EXPECT_EQ(FindWeaponUpgrades(sets, 8), WeaponUpgrades{});

  // A project function left out of the archive still hides the stock one of its ID.
  sets.Project[0].Ignore = true;
  // With the project Cannon-2 ignored, the largest damage left is the 25 of Cannon-1.
  EXPECT_EQ(FindWeaponUpgrades(sets, 0).Damage, 25);

  sets.Stock.push_back({"Body-1", kBodyUpgradeFunction, false, {"1", "0", "5", "20", "0", "0"}});
  sets.Stock.push_back({"Body-2", kBodyUpgradeFunction, false, {"0", "1", "5", "35", "0", "0"}});
  sets.Stock.push_back({"Wall-1", kDefenseUpgradeFunction, false, {"10", "40"}});
  sets.Stock.push_back({"Strux-1", kStructureUpgradeFunction, false, {"10", "45", "0"}});
  // Tank and cyborg figures come from the two body functions, defence from the wall function and
  // base structures from the structure function.
  EXPECT_EQ(FindDurabilityUpgrade(sets, DurabilityGroup::Tank), 20);
  EXPECT_EQ(FindDurabilityUpgrade(sets, DurabilityGroup::Cyborg), 35);
  EXPECT_EQ(FindDurabilityUpgrade(sets, DurabilityGroup::Defense), 40);
  EXPECT_EQ(FindDurabilityUpgrade(sets, DurabilityGroup::BaseStructure), 45);
}

TEST(ResourcePickersTest, GroupsEndWithTheUserEntryAndTypedNamesFindTheirEntry) {
  GraphicsList graphics;
  graphics.Append({1, "MTLIGHT.KVM", "Light turret mount"});
  graphics.Append({5, "XPSMALL.KVM", "Small explosion"});
  graphics.Append({1, "MTHEAVY.KVM", "Heavy turret mount"});
  // Only the turret-mount entries are kept, so the group-5 explosion is left out, and the user
  // entry is appended last.
  const auto mounts = GraphicsPickerEntries(graphics, kTurretBaseGraphics);
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[1].Display, "Heavy turret mount");
  EXPECT_EQ(mounts[2].Display, "<User specified>");
  // Lookup trims spaces and ignores case. A name found nowhere selects the user entry.
  EXPECT_EQ(PickerIndexFor(mounts, " mtheavy.kvm "), 1);
  EXPECT_EQ(PickerIndexFor(mounts, "MYOWN.KVM"), 2);

  SoundList sounds;
  sounds.Append({"-1", "Silent (no sound)"});
  const auto sound = SoundPickerEntries(sounds);
  // The sound list spells its user entry with a capital S.
  EXPECT_EQ(sound.back().Display, "<User Specified>");
  EXPECT_EQ(PickerIndexFor(sound, "-1"), 0);
  EXPECT_EQ(SoundDefaultText("-1"), "-1 (silent)");
}

}  // namespace
}  // namespace tb::test
