// The verification of the compile set: each check tripped by a small project, the corrections
// it makes in the compile set, the order of the report, the project's archive options and the
// rules for the wizard's "Priority:" and "Check Research:  Lv." boxes.

#include "compiler/verify_compile_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "compiler/archive_priority.h"
#include "compiler/commander_checks.h"
#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/record_checks.h"
#include "core/session.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

// The plain notes (the research tree's notes, always there, have keys).
std::vector<CompileNote> PlainNotes(const CompileReport& report) {
  std::vector<CompileNote> notes;
  for (const CompileNote& note : report.Notes) {
    // Keyed notes are dropped here, such as the research limit notes with key "Rs:" checked in the
    // last test. What is left is the verification's own notes.
    if (note.Key.empty()) notes.push_back(note);
  }
  return notes;
}

// Comparing only codes tests which checks fired and in what order, leaving each message's other
// fields to the tests that build whole messages.
std::vector<std::int32_t> Codes(const std::vector<CompileMessage>& messages) {
  std::vector<std::int32_t> codes;
  for (const CompileMessage& m : messages) codes.push_back(m.Code);
  return codes;
}

// The name is the ID plus " name", which is what messages show (P1 gives "P1 name"). A set
// MuzzleGFX keeps the missing-model check quiet unless a case clears it.
WeaponData Weapon(std::string id) {
  WeaponData weapon;
  weapon.ID = id;
  weapon.Name = id + " name";
  weapon.MuzzleGFX = "MZ.KVM";
  return weapon;
}

class VerifyCompileSetTest : public ProgramFolderTest {
 protected:
  // Both data sets are reset before every test. The standard gets two weapons and two corequisite
  // archives with priorities 100 and 110; the priority cases below depend on these numbers.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON"), Weapon("Stock1")};
    session_.StandardInfo.Corequisites = {{"base.kva", "kvbase", 100},
                                          {"update111.kva", "kvupdate111", 110}};
  }

  void SetProjectWeapons(std::vector<WeaponData> weapons) {
    // An empty item goes in at index 0, so the first real weapon is Items[1]; the other item lists
    // in this file start with {} for the same layout.
    weapons.insert(weapons.begin(), WeaponData{});
    session_.ProjectSet.Weapons.Items = std::move(weapons);
    // The 6 is also the number that weapon messages below carry as their kind.
    MarkChanged(session_, session_.ProjectSet, 6, 2);
  }

  CompileReport Verify() {
    // PrepareCompileSet must succeed (return 0) before verifying, since VerifyCompileSet works on
    // the compile set it builds.
    EXPECT_EQ(PrepareCompileSet(session_), 0);
    CompileReport report;
    VerifyCompileSet(session_, report);
    return report;
  }

  const WeaponData& Compiled(std::string_view id) const {
    const int index = FindById(session_.CompileSet, ComponentKind::Weapon, id);
    // A negative index would convert to a huge size, so at() throws and the test fails instead of
    // reading out of range.
    return session_.CompileSet.Weapons.Items.at(static_cast<std::size_t>(index));
  }
};

// Each case changes one weapon and checks the codes raised, the first line of the first message,
// and what the compile set holds afterwards. The project's own copy must stay untouched.
TEST_F(VerifyCompileSetTest, EachWeaponCheckAndItsCorrection) {
  struct Case {
    std::string Name;
    std::function<void(WeaponData&)> Make;
    std::vector<std::int32_t> Warnings;
    std::vector<std::int32_t> Errors;
    std::string FirstLine;  // of the first message
    // Compiled SalvoFire, ShotReload, SalvoReload, VTOLSalvoes.
    std::array<int, 4> After;
  };
  const Case cases[] = {
      {"clean", [](WeaponData&) {}, {}, {}, "", {0, 0, 0, 0}},
      {"no model",
       [](WeaponData& w) {
         // A MuzzleGFX of "0" on a weapon shown in the design window warns that it has no model.
         // This message's first line is the bare name, without the "Weapon:" prefix the others
         // use.
         w.DesignWindow = true;
         w.MuzzleGFX = "0";
       },
       {kMsgMissingWeaponGfx},
       {},
       "P1 name",
       {0, 0, 0, 0}},
      {"a VTOL model-less weapon is not a ground weapon",
       [](WeaponData& w) {
         // The same model-less weapon with VTOLSalvoes set raises nothing, as the check applies
         // only to ground weapons.
         w.DesignWindow = true;
         w.MuzzleGFX = "0";
         w.VTOLSalvoes = 1;
       },
       {},
       {},
       "",
       {0, 0, 0, 1}},
      {"indirect VTOL",
       [](WeaponData& w) {
         // Flight path 1 on a VTOL is an error, and so is 3 in the next case. On the ground,
         // flight path 1 raises nothing.
         w.VTOLSalvoes = 2;
         w.FlightPath = 1;
       },
       {},
       {kMsgFlightPath},
       "Weapon: P1 name",
       {0, 0, 0, 2}},
      {"homing-indirect VTOL",
       [](WeaponData& w) {
         w.VTOLSalvoes = 2;
         w.FlightPath = 3;
       },
       {},
       {kMsgFlightPath},
       "Weapon: P1 name",
       {0, 0, 0, 2}},
      {"indirect on the ground", [](WeaponData& w) { w.FlightPath = 1; }, {}, {}, "", {0, 0, 0, 0}},
      {"one shot per salvo",
       [](WeaponData& w) {
         // A one-shot salvo warns, and the compile turns it into plain fire. ShotReload takes the
         // salvo reload (35) while SalvoFire and SalvoReload become 0.
         w.SalvoFire = 1;
         w.ShotReload = 20;
         w.SalvoReload = 35;
       },
       {kMsgSalvoFire},
       {},
       "Weapon: P1 name",
       {0, 35, 0, 0}},
      {"salvo reload too short on a VTOL",
       [](WeaponData& w) {
         // A salvo whose reload (30) is no longer than its shot reload (30) is flattened the same
         // way. On a VTOL, VTOLSalvoes is multiplied by SalvoFire: 2 × 3 = 6.
         w.VTOLSalvoes = 2;
         w.SalvoFire = 3;
         w.ShotReload = 30;
         w.SalvoReload = 30;
       },
       {kMsgSalvoFire},
       {},
       "Weapon: P1 name",
       {0, 30, 0, 6}},
      {"a real salvo",
       [](WeaponData& w) {
         // SalvoReload 50 is above ShotReload 10, so the salvo is kept as is and nothing is
         // raised. The next case, Warhead 6, is an error that changes no value.
         w.SalvoFire = 3;
         w.ShotReload = 10;
         w.SalvoReload = 50;
       },
       {},
       {},
       "",
       {3, 10, 50, 0}},
      {"warhead past the chart",
       [](WeaponData& w) { w.Warhead = 6; },
       {},
       {kMsgUnknownWarhead},
       "Weapon: P1 name",
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WeaponData weapon = Weapon("P1");
    c.Make(weapon);
    SetProjectWeapons({weapon});
    const CompileReport report = Verify();
    // Every case expects the same weapon note, as the checks change values but never the number of
    // weapons.
    EXPECT_EQ(PlainNotes(report), (std::vector<CompileNote>{{"", "2 total weapons (1 custom)"}}));
    EXPECT_EQ(Codes(report.Warnings), c.Warnings);
    EXPECT_EQ(Codes(report.Errors), c.Errors);
    // The first line is taken from the first error when there is one, otherwise from the first
    // warning.
    const auto& raised = report.Errors.empty() ? report.Warnings : report.Errors;
    if (!raised.empty()) {
      EXPECT_EQ(MessageText(raised[0], true), c.FirstLine);
    }
    const WeaponData& compiled = Compiled("P1");
    EXPECT_EQ((std::array<int, 4>{compiled.SalvoFire, compiled.ShotReload, compiled.SalvoReload,
                                  compiled.VTOLSalvoes}),
              c.After);
    // Corrections are made to the compile set only; Items[1] is P1 because of the empty slot at
    // index 0.
    EXPECT_EQ(session_.ProjectSet.Weapons.Items[1], weapon) << "the project is never changed";
  }
}

TEST_F(VerifyCompileSetTest, ReportFollowsTheOrderOfTheChecksAndStartsEmpty) {
  WeaponData salvo = Weapon("P1");
  salvo.SalvoFire = 1;
  WeaponData vtol = Weapon("P2");
  vtol.VTOLSalvoes = 1;
  vtol.FlightPath = 1;
  SetProjectWeapons({salvo, vtol});
  session_.ProjectSet.ModelLinks = {"Missing.kvm"};
  session_.ProjectSet.InternalName = "My Mod";

  CompileReport report;
  // The leftover note must be gone afterwards: only one plain note remains, so VerifyCompileSet
  // clears the report before filling it.
  AddNote(report, "left from before");
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  VerifyCompileSet(session_, report);
  // Archive-level checks (model files, internal name) come before weapon checks in both lists. "My
  // Mod" is rejected for its blank.
  EXPECT_EQ(Codes(report.Warnings),
            (std::vector<std::int32_t>{kMsgModelFilesNotFound, kMsgSalvoFire}));
  EXPECT_EQ(Codes(report.Errors),
            (std::vector<std::int32_t>{kMsgInvalidInternalName, kMsgFlightPath}));
  ASSERT_EQ(PlainNotes(report).size(), 1u);
  EXPECT_TRUE(HasErrors(report));
}

TEST_F(VerifyCompileSetTest, ArchiveSettingsThatCannotReachTheArchiveTool) {
  struct Case {
    std::string Name;
    std::function<void(DataSet&)> Make;
    std::vector<CompileMessage> Errors;
  };
  // The reserved-name cases show that backup and new-archive names are matched in any letter case.
  const Case cases[] = {
      {"all well", [](DataSet&) {}, {}},
      {"a folder in the file name",
       [](DataSet& p) { p.ArchiveFile = "../up.kva"; },
       {MakeMessage(kMsgInvalidArchiveFile, "../up.kva")}},
      {"not an archive name",
       [](DataSet& p) { p.ArchiveFile = "Mod.txt"; },
       {MakeMessage(kMsgInvalidArchiveFile, "Mod.txt")}},
      {"a blank in the internal name",
       [](DataSet& p) { p.InternalName = "Al pha"; },
       {MakeMessage(kMsgInvalidInternalName, "Al pha", {}, kNameOfProject)}},
      {"a corequisite's name and a corequisite that is no mod",
       [](DataSet& p) {
         // "a;b" is rejected as an internal name, with the archive it belongs to given as Item2. A
         // corequisite with priority -1 is reported as no mod archive.
         p.Corequisites = {{"a.kva", "a;b", 10}, {"game.kva", "game", -1}};
       },
       {MakeMessage(kMsgInvalidInternalName, "a;b", "a.kva", kNameOfProjectArchive),
        MakeMessage(kMsgNotModArchive, "game.kva", "game", -1)}},
      {"priority between the standard's archives",
       [](DataSet& p) { p.Priority = 105; },
       {MakeMessage(kMsgPriorityTooLow, "update111.kva", "kvupdate111", 110)}},
      {"the backup's name, in any letter case",
       [](DataSet& p) { p.ArchiveFile = "zarerozar_OLD.kva"; },
       {MakeMessage(kMsgReservedArchiveFile, "zarerozar_OLD.kva")}},
      {"the name the compile builds the new archive under",
       [](DataSet& p) { p.ArchiveFile = "ZareroZar_new.kva"; },
       {MakeMessage(kMsgReservedArchiveFile, "ZareroZar_new.kva")}},
      {"priority equal to a corequisite's",
       [](DataSet& p) {
         // A priority equal to a corequisite's is too low, since the project must rank strictly
         // above it. With 105 in the case above, the message names update111.kva (110), the
         // highest in the way.
         p.Corequisites = {{"big.kva", "big", 500}};
       },
       {MakeMessage(kMsgPriorityTooLow, "big.kva", "big", 500)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case resets the project, so no setting leaks into the next.
    ResetDataSet(session_, session_.ProjectSet);
    c.Make(session_.ProjectSet);
    EXPECT_EQ(Verify().Errors, c.Errors);
  }

  // The standard's own archives are checked too, and a negative priority is never accepted.
  ResetDataSet(session_, session_.ProjectSet);
  // A blank in the standard's own corequisite name is reported with kNameOfStandardArchive.
  // Priority -5 is below 100 + 1, hence "at least 101".
  session_.StandardInfo.Corequisites = {{"base.kva", "kv base", 100}};
  session_.ProjectSet.Priority = -5;
  const CompileReport report = Verify();
  ASSERT_EQ(Codes(report.Errors),
            (std::vector<std::int32_t>{kMsgInvalidInternalName, kMsgPriorityTooLow}));
  EXPECT_EQ(report.Errors[0].Flags1, kNameOfStandardArchive);
  EXPECT_EQ(MessageText(report.Errors[1], true), "Priority: at least 101");
  // With no corequisites the floor is 0, and -5 is still rejected.
  session_.StandardInfo.Corequisites.clear();
  EXPECT_EQ(MessageText(Verify().Errors.at(0), true), "Priority: at least 0");
}

// What the game's files cannot carry: empty IDs and names, texts that would split a line of a
// stats file, more weapons than a project holds. Left-out weapons are not compiled, so not
// checked.
TEST_F(VerifyCompileSetTest, IdsNamesAndCountsTheGameFilesCannotCarry) {
  WeaponData noId = Weapon("");
  noId.Name = "Nameless ID";
  WeaponData noName = Weapon("P2");
  noName.Name = "";
  WeaponData comma = Weapon("P3,X");
  comma.Name = "P3 name";
  WeaponData quote = Weapon("P4");
  quote.FiringSoundFX = "boom\".wav";
  WeaponData ignored = Weapon("P5");
  ignored.Name = "left, out";
  ignored.Ignore = true;
  // P5 has a comma in its name but is left out, so nothing is reported for it.
  SetProjectWeapons({noId, noName, comma, quote, ignored});
  const CompileReport report = Verify();
  // Item1 is the name, or the ID when the name is empty ("P2"). Item2 holds the offending ID or
  // text, and Flags2 names the field.
  const std::vector<CompileMessage> expected{
      MakeMessage(kMsgMissingIdOrName, "Nameless ID", "", 6, "ID"),
      MakeMessage(kMsgMissingIdOrName, "P2", "", 6, "Name"),
      MakeMessage(kMsgInvalidCharacters, "P3 name", "P3,X", 6, "ID"),
      MakeMessage(kMsgInvalidCharacters, "P4 name", "boom\".wav", 6, "FiringSoundFX")};
  // In the compile set's order, which is not the project's.
  ASSERT_EQ(report.Errors.size(), expected.size());
  // Each expected message must appear exactly once; the order is not checked, as it follows the
  // compile set.
  for (const CompileMessage& message : expected) {
    EXPECT_EQ(std::count(report.Errors.begin(), report.Errors.end(), message), 1)
        << message.Item1 << " " << message.Flags2;
  }
  EXPECT_EQ(MessageTitle(kMsgInvalidCharacters, true), "Invalid characters");
  EXPECT_EQ(MessageText(expected[1], true), "Weapons: P2");
  EXPECT_EQ(MessageText(expected[3], false),
            "Weapons: P4 name\n\nIts FiringSoundFX \"boom\".wav\" holds a double quote, which "
            "the game's files cannot carry: it would split or end the line of the stats file it "
            "is written to.  Remove the character in the editor.");
  EXPECT_EQ(MessageText(expected[0], false),
            "Weapons: Nameless ID\n\nThe internal ID of this item is empty.  Give it one in its "
            "editor; Kervane cannot load an item without an ID.");

  // 256 project weapons give kMsgTooManyItems with the count 256 and the limit "255"; 255 weapons
  // pass.
  std::vector<WeaponData> many;
  for (int i = 1; i <= 256; ++i) many.push_back(Weapon("W" + std::to_string(i)));
  SetProjectWeapons(many);
  const CompileReport full = Verify();
  ASSERT_EQ(
      full.Errors,
      (std::vector<CompileMessage>{MakeMessage(kMsgTooManyItems, "weapons", {}, 256, "255")}));
  EXPECT_EQ(MessageText(full.Errors[0], true), "Weapons: 256");
  many.pop_back();
  SetProjectWeapons(many);
  EXPECT_TRUE(Verify().Errors.empty());
}

// Research items need an ID too; the characters of their texts are the research checks' own
// (code 70), so they are not reported twice.
TEST_F(VerifyCompileSetTest, ResearchItemsNeedAnIdAndAreReportedOnce) {
  ResearchMessageData noId;
  noId.Slots[0].Text = "Hello";
  ResearchMessageData comma;
  comma.ID = "MSG,1";
  ResearchMessageData blank;  // an ID's blank is the shared check's: code 70 knows no IDs
  blank.ID = "MSG 2";
  // The slot at index 0 is left empty, so noId is item #1. With no ID, the message names it by
  // that number.
  session_.CompileSet.Messages.Items = {{}, noId, comma, blank};
  CompileReport report;
  CheckRecordTexts(session_, report);
  // "MSG,1" raises nothing here, as its comma is left to the research checks (code 70). The blank
  // in "MSG 2" is reported here, with kind 14.
  EXPECT_EQ(report.Errors, (std::vector<CompileMessage>{
                               MakeMessage(kMsgMissingIdOrName, "#1", "", 14, "ID"),
                               MakeMessage(kMsgInvalidCharacters, "MSG 2", "MSG 2", 14, "ID")}));
  EXPECT_EQ(MessageText(report.Errors[0], true), "Research messages: #1");
  EXPECT_EQ(MessageText(report.Errors[1], false),
            "Research messages: MSG 2\n\nIts ID \"MSG 2\" holds a blank, which the game's files "
            "cannot carry: it would split or end the line of the stats file it is written to.  "
            "Remove the character in the editor.");
}

// An ID stands for one item. Two project items of one kind with it are an error naming both
// (the compile would keep the first only); items of two kinds that Names.txt names a warning
// naming both kinds (one would show the other's name).
TEST_F(VerifyCompileSetTest, AnIdStandsForOneItem) {
  SensorData sensor;
  sensor.ID = "Eye";
  sensor.Name = "Eye sensor";
  SensorData ecm = sensor;
  ecm.Kind = 1;
  ecm.Name = "Eye jammer";
  StructureData tower;
  tower.ID = "Solo";
  tower.Name = "Solo tower";
  ResearchMessageData message;
  message.ID = "Solo";  // messages are not in Names.txt
  DataSet& project = session_.ProjectSet;
  SetProjectWeapons({Weapon("Twin"), Weapon("Solo"), Weapon("Twin")});
  project.Sensors.Items = {{}, sensor, ecm};
  project.Structures.Items = {{}, tower};
  project.Messages.Items = {{}, message, message};
  // CheckRecordIds reads the compile set, so the project is copied into it directly instead of
  // going through PrepareCompileSet.
  session_.CompileSet = project;
  CompileReport report;
  CheckRecordIds(session_, report);
  // Duplicate weapons are named by their names (both "Twin name"); the two nameless messages are
  // named by their slots, #1 and #2.
  EXPECT_EQ(report.Errors, (std::vector<CompileMessage>{
                               MakeMessage(kMsgDuplicateId, "Twin name", "Twin name", 6, "Twin"),
                               MakeMessage(kMsgDuplicateId, "#1", "#2", 14, "Solo")}));
  // Shared-ID warnings pack both kinds as first × 32 + second: sensor 1 and ECM 2, weapon 6 and
  // structure 7. The message shares "Solo" but raises no warning.
  EXPECT_EQ(report.Warnings,
            (std::vector<CompileMessage>{
                MakeMessage(kMsgSharedId, "Eye sensor", "Eye jammer", 1 * 32 + 2, "Eye"),
                MakeMessage(kMsgSharedId, "Solo name", "Solo tower", 6 * 32 + 7, "Solo")}));
  EXPECT_EQ(MessageText(report.Errors[0], true), "Weapons: Twin");
  EXPECT_EQ(MessageText(report.Warnings[1], true), "Weapons and structures: Solo");
  EXPECT_EQ(MessageText(report.Warnings[0], false),
            "Among the sensors, \"Eye sensor\" has the ID \"Eye\"; among the ECM, \"Eye "
            "jammer\" has it too.  Names.txt names items by their IDs alone, so one of them would "
            "show the other's name in Kervane.  Give one of them another ID.");

  // The verification runs the check on the project as the compile sees it.
  SetProjectWeapons({Weapon("Twin"), Weapon("Twin")});
  // With the other lists emptied, the duplicate weapon is the only error, which shows the check
  // also runs inside VerifyCompileSet on the compile set the project builds.
  project.Sensors.Items = {{}};
  project.Structures.Items = {{}};
  project.Messages.Items = {{}};
  EXPECT_EQ(Codes(Verify().Errors), std::vector<std::int32_t>{kMsgDuplicateId});
}

// A link the resource list cannot carry (outside the build folder, a double quote or a control
// character in it) would leave its models out of the archive: an error. The others warn.
TEST_F(VerifyCompileSetTest, ModelFilesAreLookedUpInTheBuildFolder) {
  // The files use other letter cases than the links ("gun.kvm" finds Gun.KVM), so lookup ignores
  // case. Both slash kinds and the * and ? wildcards work in links.
  WriteFile(In("MakeKVA/Gun.KVM"), "m");
  WriteFile(In("MakeKVA/Models/Tank.kvm"), "m");
  std::filesystem::create_directories(In("MakeKVA/empty"));
  struct Case {
    std::string Link;
    std::optional<CompileMessage> Warning;
    std::optional<CompileMessage> Error = std::nullopt;
  };
  const auto unusable = [](const std::string& link) {
    // Links of this kind are errors with flag 2: a parent folder, a drive, an absolute path, a
    // double quote or a tab.
    return Case{link, std::nullopt, MakeMessage(kMsgInvalidModelFileSpec, link, {}, 2)};
  };
  // Missing files and a folder with no match only warn. A wildcard in a folder (flag 0) and a
  // non-KVM extension (flag 1) also warn.
  const Case cases[] = {
      {"gun.kvm", std::nullopt},
      {"models\\*.KVM", std::nullopt},
      {"models/T?nk.kvm", std::nullopt},
      {"Missing.kvm", MakeMessage(kMsgModelFilesNotFound, "Missing.kvm")},
      {"empty\\*.kvm", MakeMessage(kMsgModelFilesNotFound, "empty\\*.kvm")},
      {"mod*\\Gun.kvm", MakeMessage(kMsgInvalidModelFileSpec, "mod*\\Gun.kvm", {}, 0)},
      {"Gun.bmp", MakeMessage(kMsgInvalidModelFileSpec, "Gun.bmp", {}, 1)},
      unusable("..\\Gun.kvm"),
      unusable("C:\\Gun.kvm"),
      unusable("/abs/Gun.kvm"),
      unusable("G\"un.kvm"),
      unusable("models\tTab\\Gun.kvm"),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Link);
    session_.ProjectSet.ModelLinks = {c.Link};
    const CompileReport report = Verify();
    EXPECT_EQ(report.Warnings,
              c.Warning ? std::vector<CompileMessage>{*c.Warning} : std::vector<CompileMessage>{});
    EXPECT_EQ(report.Errors,
              c.Error ? std::vector<CompileMessage>{*c.Error} : std::vector<CompileMessage>{});
  }
}

TEST_F(VerifyCompileSetTest, CommanderReferenceWeapons) {
  // Lob goes into the standard set, and MarkChanged compiles it without project weapons, so the
  // compile set holds Lob, Stock1 and ZNULLWEAPON.
  WeaponData lob = Weapon("Lob");
  lob.FlightPath = 3;
  session_.StandardSet.Weapons.Items.push_back(lob);
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);

  CompileReport report;
  CheckCommanderWeapon(session_.CompileSet, "Cmd A", "Stock1", report);
  CheckCommanderWeapon(session_.CompileSet, "Cmd B", "Lob", report);
  CheckCommanderWeapon(session_.CompileSet, "Cmd C", "Gone", report);
  CheckCommanderWeapon(session_.CompileSet, "Cmd D", "ZNULLWEAPON", report);
  // Flight path 3 on a commander's weapon only warns here (flags 3, "Cmdr"), though it is an error
  // on a VTOL. Stock1 raises nothing.
  EXPECT_EQ(report.Warnings,
            std::vector<CompileMessage>{MakeMessage(kMsgFlightPath, "Lob name", {}, 3, "Cmdr")});
  // ZNULLWEAPON is in the compile set but is reported as unknown, like an ID that is not there.
  EXPECT_EQ(report.Errors, (std::vector<CompileMessage>{
                               MakeMessage(kMsgUnknownCommanderWeapon, "Cmd C", "Gone"),
                               MakeMessage(kMsgUnknownCommanderWeapon, "Cmd D", "ZNULLWEAPON")}));
}

TEST(PriorityTest, PriorityBoxTakesWholeNumbersOfThirtyTwoBitsOnly) {
  // Surrounding blanks are trimmed and leading zeros allowed. A sign, inner blanks, decimals or a
  // value above 2147483647 give no value.
  const std::pair<std::string_view, std::optional<std::int32_t>> cases[] = {
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-1", std::nullopt},
      {"+7", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {" 7 ", 7},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParsePriority(text), value) << text;
}

TEST(PriorityTest, RequiredPriorityIsOneAboveTheHighestInTheWay) {
  DataSet project;
  StandardInfo standard;
  standard.Corequisites = {{"base.kva", "kvbase", 30}};
  project.Priority = 25;
  // The project's 25 is below kvbase's 30, so the least acceptable priority is 30 + 1 = 31.
  auto need = RequiredPriority(project, standard);
  ASSERT_TRUE(need);
  EXPECT_EQ(need->Least, 31);
  EXPECT_EQ(PriorityTooLowText(need->Least),
            "You must assign a higher priority value (at least 31) before you can compile a KVA "
            "from your project data.");

  // The highest corequisite, from the project or the standard, sets the floor. a.kva and c.kva tie
  // at 40, and the first of them is reported as Highest.
  project.Corequisites = {{"a.kva", "a", 40}, {"b.kva", "b", 29}, {"c.kva", "c", 40}};
  need = RequiredPriority(project, standard);
  ASSERT_TRUE(need);
  EXPECT_EQ(need->Least, 41);
  EXPECT_EQ(need->Highest->ArchiveFile, "a.kva");

  project.Priority = 41;
  // 41 is above 40, so no raise is needed and no value is returned.
  EXPECT_FALSE(RequiredPriority(project, standard));
  standard.Corequisites = {{"top.kva", "top", 2147483647}};
  // Least is computed past 32 bits: 2147483647 + 1 = 2147483648, which no priority box value can
  // reach.
  EXPECT_EQ(RequiredPriority(project, standard)->Least, 2147483648LL);
}

TEST(VerifyOptionsTest, ResearchDepthIsOneDigit) {
  // Only a single digit, optionally after blanks, is read. Anything else, including two digits or
  // a sign, gives 0.
  const std::pair<std::string_view, int> cases[] = {
      {"0", 0}, {"9", 9}, {" 3", 3}, {"", 0}, {"x", 0}, {"12", 0}, {"-1", 0},
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(ParseResearchDepth(text), depth) << text;
}

TEST(ResearchLimitsTest, NotesAndMessagesAtEachLimit) {
  struct Case {
    std::function<void(ResearchCounts&)> Set;
    std::string Note;  // the note that changes
    std::int32_t Color;
    std::vector<CompileMessage> Warnings;
    std::vector<CompileMessage> Errors;
  };
  const CompileMessage pr = MakeMessage(kMsgResearchOverflow, {}, {}, 0, "PR");
  // Topic prerequisites: at 640 the note shows 0 free; 641 to 645 only warn; 646 turns red and is
  // an error. New components: 129 still passes and 130 is an error. Structure prerequisites at 49,
  // and new structures at 90 (shown black), are errors.
  const Case cases[] = {
      {[](ResearchCounts& c) { c.TopicPrerequisites = 640; },
       "640 topic prerequisites used (0 free)",
       kReportBlack,
       {},
       {}},
      {[](ResearchCounts& c) { c.TopicPrerequisites = 645; },
       "645 topic prerequisites used",
       kReportBlack,
       {pr},
       {}},
      {[](ResearchCounts& c) { c.TopicPrerequisites = 646; },
       "646 topic prerequisites used",
       kReportRed,
       {},
       {pr}},
      {[](ResearchCounts& c) { c.StructurePrerequisites = 49; },
       "49 structure prereq's used",
       kReportRed,
       {},
       {MakeMessage(kMsgResearchOverflow, {}, {}, 0, "SPR")}},
      {[](ResearchCounts& c) { c.NewComponents = 128; },
       "128 new components (0 free)",
       kReportBlack,
       {},
       {}},
      {[](ResearchCounts& c) { c.NewComponents = 129; },
       "129 new components",
       kReportBlack,
       {},
       {}},
      {[](ResearchCounts& c) { c.NewComponents = 130; },
       "130 new components",
       kReportRed,
       {},
       {MakeMessage(kMsgResearchOverflow, {}, {}, 0, "NC")}},
      {[](ResearchCounts& c) { c.NewStructures = 90; },
       "90 new structures (+2)",
       kReportBlack,
       {},
       {MakeMessage(kMsgResearchOverflow, {}, {}, 0, "NS")}},
      {[](ResearchCounts& c) { c.NetAircraftWeapons = 33; },
       "0 topic prerequisites used (640 free)",
       kReportBlack,
       {MakeMessage(kMsgTooManyWeapons, "AIR")},
       {}},
      {[](ResearchCounts& c) { c.NetStructures = 81; },
       "0 topic prerequisites used (640 free)",
       kReportBlack,
       {MakeMessage(kMsgTooManyStructures, {})},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Note);
    ResearchCounts counts;
    c.Set(counts);
    CompileReport report;
    AddResearchLimitNotes(counts, report);
    // Seven research notes are always added. Cases that change no note look for the topic note at
    // its default: 0 used, 640 free.
    ASSERT_EQ(report.Notes.size(), 7u);
    const auto note = std::find_if(report.Notes.begin(), report.Notes.end(),
                                   [&](const CompileNote& n) { return n.Text == c.Note; });
    ASSERT_NE(note, report.Notes.end());
    // Every research note carries the key "Rs:", which is how PlainNotes tells them from the plain
    // notes.
    EXPECT_EQ(note->Key, "Rs:");
    EXPECT_EQ(note->Color, c.Color);
    EXPECT_EQ(report.Warnings, c.Warnings);
    EXPECT_EQ(report.Errors, c.Errors);
  }
}

}  // namespace
}  // namespace tb::test
