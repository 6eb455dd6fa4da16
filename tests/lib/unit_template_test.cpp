// Unit templates: master-database rows with their default lines, the "[Unit]" record of every
// version, Templates.txt and AssignWeapons.txt and their import, and the compile checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/verify_compile_set.h"
#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/dtb_values.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"
#include "research/item_references.h"
#include "vehicles/template_records.h"
#include "vehicles/template_rows.h"
#include "vehicles/template_stats.h"

namespace tb::test {
namespace {

// Builds a weapon template with every slot filled but ECM and Repair, which keep their defaults;
// the chassis is a parameter so tests can make runs of templates on one chassis.
UnitTemplateData Sample(const std::string& id, const std::string& body = "Body5REC") {
  UnitTemplateData t;
  t.ID = id;
  t.Name = "Template " + id;
  t.Type = 1;
  t.Player = 3;
  t.Body = body;
  t.Prop = "Wheeled01";
  t.Sensor = "DefaultSensor1Mk1";
  t.TurretType = kTurretWeapon;
  t.Turret = "MG-Light";
  return t;
}

// Fixture on ProgramFolderTest's session, folder and scripted UI; the helpers below read rows, add
// project templates and compile and verify against that session.
class UnitTemplateTest : public ProgramFolderTest {
 protected:
  // Gives each test the shipped stock templates and an empty project: standard.dtb is copied in
  // and read into a freshly reset standard set, with a result of 1 required, and the project set
  // is reset after it.
  void LoadShipped() {
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }
  // Reads the rows through ReadTemplateRows in add or edit mode; the version defaults to the
  // current section version. The count returned leaves out the null row: the four rows of the
  // first test give 3.
  int ReadRows(const std::string& rows, int mode, int version = kTemplateSectionVersion) {
    DtbReader reader(rows);
    return ReadTemplateRows(session_, reader, mode, version);
  }
  // IDs in array order, slot 0 included; that slot is "" when no null row was read.
  std::vector<std::string> Ids(const DataSet& set) const {
    std::vector<std::string> ids;
    for (const UnitTemplateData& t : set.Templates.Items) ids.push_back(t.ID);
    return ids;
  }
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
  // Every change to the project's templates is followed by MarkChanged with 10, as the Clear and
  // pop_back below are too, before a compile step reads them.
  void AddToProject(UnitTemplateData t) {
    session_.ProjectSet.Templates.Items.push_back(std::move(t));
    MarkChanged(session_, session_.ProjectSet, 10, 2);
  }
  // EXPECT rather than ASSERT: a failed PrepareCompileSet is recorded, but the verification still
  // runs and its report is returned.
  CompileReport Verify() {
    CompileReport report;
    EXPECT_EQ(PrepareCompileSet(session_), 0);
    VerifyCompileSet(session_, report);
    return report;
  }
};

TEST_F(UnitTemplateTest, DatabaseRowsTakeDefaultLinesAndOlderSections) {
  const std::string rows = CrLf({
      R"("ZNULLDESIGN","Null",1,0,"","","","","","{NA}","")",
      R"("body=B1")",
      R"("Sensor=S1")",
      R"("colour=red")",  // not a slot: skipped
      R"("T1","One",2,5,"","P1","","E1","R1","{Rp}","Rep")",
      R"("T2","Two",1,0,"B2","","S2","","","4","Trk")",
      R"("T3","Three",1,0,"","","","","","{Wepn}","Gun")",
      "End.Units",
  });
  // The null row's empty body becomes ZNULLBODY because the default lines come after it; they fill
  // the empty slots of the rows that follow, and "body" matches whatever its case.
  ASSERT_EQ(ReadRows(rows, kSectionAdd), 3);
  const auto& items = session_.StandardSet.Templates.Items;
  EXPECT_EQ(items[0].ID, "ZNULLDESIGN");
  EXPECT_EQ(items[0].Body, "ZNULLBODY");
  EXPECT_EQ(items[1].Body, "B1");
  // T1's columns are ID, name, type 2, player 5, body, propulsion, sensor, ECM, repair, turret
  // code and turret ID; its empty body and sensor take B1 and S1 from the default lines.
  EXPECT_EQ(items[1].Prop, "P1");
  EXPECT_EQ(items[1].Sensor, "S1");
  EXPECT_EQ(items[1].ECM, "E1");
  EXPECT_EQ(items[1].Repair, "R1");
  EXPECT_EQ(items[1].Type, 2);
  EXPECT_EQ(items[1].Player, 5);
  EXPECT_EQ(items[1].TurretType, kTurretRepair);
  EXPECT_EQ(items[1].Turret, "Rep");
  EXPECT_EQ(items[2].Body, "B2");
  // No default line names the propulsion, so T2's empty one falls back to ZNULLPROP.
  EXPECT_EQ(items[2].Prop, "ZNULLPROP");
  EXPECT_EQ(items[2].TurretType, kTurretRepair);  // a digit names the type too
  EXPECT_EQ(items[3].TurretType, kTurretWeapon);  // the older code form

  // A section below version 201 carries one unused value before the repair system; the
  // defaults start again at the null IDs.
  ASSERT_EQ(
      ReadRows(CrLf({R"("OLD","Old",0,1,"","","","","unused","R9","{Cr}","Brain")", "End.Units"}),
               kSectionAdd, 20),
      1);
  // OLD lands at index 1, so this add read does not append after T3, and B1 from the first read's
  // default line does not carry over.
  EXPECT_EQ(session_.StandardSet.Templates.Items[1].Repair, "R9");
  EXPECT_EQ(session_.StandardSet.Templates.Items[1].Body, "ZNULLBODY");
  EXPECT_EQ(session_.StandardSet.Templates.Items[1].TurretType, kTurretCommander);
}

TEST_F(UnitTemplateTest, EditRowsReplaceOneTemplateOrGoByTheirAnchors) {
  ReadRows(CrLf({R"("A","A",1,0,"","","","","","{NA}","")",
                 R"("C","C",1,0,"","","","","","{NA}","")", "End.Units"}),
           kSectionAdd);
  // B names A as the row before and C as the row after; A with empty anchors is replaced in place
  // and takes the name A2.
  ReadRows(CrLf({R"("B","A","C","B",1,0,"","","","","","{NA}","")", R"("KILL","C")",
                 R"("A","","","A2",3,0,"","","","","","{NA}","")", "End.Units"}),
           kSectionEdit);
  // Slot 0 is the empty null slot, as no null row was read.
  EXPECT_EQ(Ids(session_.StandardSet), (std::vector<std::string>{"", "A", "B", "C"}));
  EXPECT_EQ(session_.StandardSet.Templates.Items[1].Name, "A2");
  EXPECT_EQ(session_.StandardSet.Templates.Items[3].Name, "C");
}

TEST_F(UnitTemplateTest, FiveTemplatesOnOneChassisShareADefaultLineFourDoNot) {
  // Five templates on Body5REC get one shared Body= default line and four are written in full;
  // First and Last on another chassis bracket the run each time.
  for (const int run : {5, 4}) {
    std::vector<UnitTemplateData> templates{Sample("First", "Other")};
    for (int i = 0; i < run; ++i) templates.push_back(Sample("T" + std::to_string(i)));
    templates.push_back(Sample("Last", "Other"));
    DtbWriter out;
    WriteTemplateRowValues(out, templates);
    const std::string& bytes = out.Bytes();
    std::size_t bodyLines = 0;
    // Counts every occurrence of "Body=" in the written bytes.
    for (std::size_t at = bytes.find("Body="); at != std::string::npos;
         at = bytes.find("Body=", at + 1)) {
      ++bodyLines;
    }
    if (run == 5) {
      EXPECT_EQ(bodyLines, 1u) << bytes;
      // The default line comes right before T0, whose body is then written empty.
      EXPECT_NE(bytes.find("\"Body=Body5REC\"\r\n\"T0\",\"Template T0\",1,3,\"\","),
                std::string::npos);
    } else {
      EXPECT_EQ(bodyLines, 0u) << bytes;
    }
    // Read back, every template is as written.
    ASSERT_EQ(ReadRows(bytes + "End.Units\r\n", kSectionAdd), static_cast<int>(templates.size()));
    const auto& read = session_.StandardSet.Templates.Items;
    for (std::size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(read[i + 1], templates[i]);
  }
}

TEST_F(UnitTemplateTest, ProjectRecordsRoundTripAndExportAlone) {
  LoadShipped();
  // Both flags and type 3 are set so the round trip covers the flags byte and the ECM and repair
  // slots the sample leaves empty.
  UnitTemplateData flagged = Sample("FLAGGED");
  flagged.Ignore = flagged.AutoEnable = true;
  flagged.Type = 3;
  flagged.ECM = "ECM-Chassis";
  flagged.Repair = "AutoRepair";
  UnitTemplateData commander = Sample("CMD");
  commander.TurretType = kTurretCommander;
  commander.Turret = "Cmdr-Field";
  AddToProject(flagged);
  AddToProject(commander);
  ASSERT_EQ(SaveBinary(session_, Path("units.kvp")), 0);
  // Saving stamps the project templates with the current record version.
  EXPECT_EQ(session_.ProjectSet.Templates.Version, kTemplateRecordVersion);

  const std::string bytes = ReadFile(In("units.kvp"));
  // The commander turret code is stored in the file as the text "{Cr}".
  const std::size_t code = bytes.find("{Cr}");
  ASSERT_NE(code, std::string::npos);
  DataSet loaded;
  LoadFile(session_, Path("units.kvp"), loaded);
  EXPECT_EQ(loaded.LoadedKinds & 0x100u, 0x100u);
  // Last() is the index of the last template: slot 0 plus the two added.
  ASSERT_EQ(loaded.Templates.Last(), 2);
  EXPECT_EQ(loaded.Templates.Items[1], flagged);
  EXPECT_EQ(loaded.Templates.Items[2], commander);

  // The templates exported on their own load back the same.
  DataSet exported;
  // Only the templates are copied; SaveUnits writes their record alone, and the project header in
  // front makes it a loadable file.
  exported.Templates = session_.ProjectSet.Templates;
  BinaryWriter out;
  SaveUnits(session_, out, exported);
  WriteFile(In("alone.kvp"), ProjectFileHeader() + out.Data());
  DataSet alone;
  LoadFile(session_, Path("alone.kvp"), alone);
  EXPECT_EQ(alone.Templates.Items, loaded.Templates.Items);
}

// A record of an older version: `type` as stored, with or without the flags byte, the extra
// text and the older turret code.
std::string OlderUnitFile(int version, int type) {
  // The layout depends on the version: a flags byte only above 260, the extra "dropped" text below
  // 266, and the six-character "{Repr}" code up to 264 where later versions use the four-character
  // "{Rp}". The player is 6 and the flags byte 3.
  BinaryWriter out;
  out.Bytes(ProjectFileHeader());
  WriteRecord(out, "[Unit]", version, [&] {
    out.ShortText("OLD");
    out.NameText("Old Unit");
    out.I16(type);
    out.I16(6);
    if (version > 260) out.U8(3);
    for (const char* slot : {"Body1REC", "Legged01", "S", "E"}) out.NameText(slot);
    if (version < 266) out.NameText("dropped");
    out.NameText("R");
    if (version <= 264) {
      out.FixedText("{Repr}", 6);
    } else {
      out.FixedText("{Rp}", 4);
    }
    out.NameText("Repair-Cyborg");
  });
  return out.Data();
}

TEST_F(UnitTemplateTest, OlderAndNewerRecordVersions) {
  LoadShipped();
  struct Case {
    int Version;
    int StoredType;
    int Type;
    bool Flags;
  };
  // Up to version 261 the stored type is mapped: at 260 both 3 and 4 become 2, at 261 6 becomes 4
  // and 1 stays; from 262 it is kept. Flags are false only at 260, which has no flags byte; the
  // byte 3 sets both.
  const Case cases[] = {
      {260, 3, 2, false}, {260, 4, 2, false}, {261, 6, 4, true}, {261, 1, 1, true},
      {262, 3, 3, true},  {264, 2, 2, true},  {265, 2, 2, true}, {266, 4, 4, true},
      {267, 1, 1, true},  // newer: read as the newest known, never refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Version);
    WriteFile(In("old.kvp"), OlderUnitFile(c.Version, c.StoredType));
    DataSet loaded;
    LoadFile(session_, Path("old.kvp"), loaded);
    ASSERT_EQ(loaded.Templates.Last(), 1);
    const UnitTemplateData& t = loaded.Templates.Items[1];
    EXPECT_EQ(t.Type, c.Type);
    EXPECT_EQ(t.Ignore, c.Flags);
    EXPECT_EQ(t.AutoEnable, c.Flags);
    EXPECT_EQ(t.ECM, "E");
    EXPECT_EQ(t.Repair, "R");
    EXPECT_EQ(t.TurretType, kTurretRepair);
    EXPECT_EQ(t.Turret, "Repair-Cyborg");
    // The version read is kept, 267 included.
    EXPECT_EQ(loaded.Templates.Version, c.Version);
  }
}

TEST_F(UnitTemplateTest, GameFilesFromTheMergedTemplates) {
  LoadShipped();
  UnitTemplateData mechanic = Sample("AMechanic", "Body1REC");
  mechanic.Type = kCyborgType;
  mechanic.Prop = "Legged01";
  mechanic.TurretType = kTurretRepair;
  mechanic.Turret = "Repair-Cyborg";
  mechanic.Repair = "AutoRepair";
  UnitTemplateData commander = Sample("ACommander");
  commander.TurretType = kTurretCommander;
  commander.Turret = "Cmdr-Assault";
  commander.Player = 5;
  UnitTemplateData jammer = Sample("AJammer");
  jammer.TurretType = kTurretEcm;
  jammer.Turret = "ECM-Jammer";
  jammer.ECM = "DefaultECM";
  AddToProject(mechanic);
  AddToProject(commander);
  AddToProject(jammer);
  // PrepareCompileSet merges stock and project templates into the compile set that
  // WriteTemplateStats writes from.
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  ASSERT_EQ(WriteTemplateStats(session_), 0);
  const std::vector<std::string> lines =
      StatsFileLines(ReadFile(StatsFolder(session_) / "Templates.txt"));
  const std::vector<std::string> assign =
      StatsFileLines(ReadFile(StatsFolder(session_) / "AssignWeapons.txt"));
  // One Templates.txt line per compile-set template, the null one included; the second column is
  // 101 plus the line's index, as AMechanic's at + 101 shows.
  ASSERT_EQ(lines.size(), session_.CompileSet.Templates.Items.size());
  EXPECT_EQ(lines[0],
            "ZNULLDESIGN,101,ZNULLBODY,ZNULLBRAIN,ZNULLCONSTRUCT,ZNULLECM,0,ZNULLPROP,"
            "ZNULLREPAIR,ZNULLDROID,ZNULLSENSOR,1");
  // Matches the ID followed by a comma, so an ID that starts a longer one does not match; with no
  // line it gives an empty string, which the last AssignWeapons checks rely on.
  auto lineOf = [&](const std::vector<std::string>& in, const std::string& id) {
    const auto found = std::find_if(in.begin(), in.end(), [&](const std::string& line) {
      return line.rfind(id + ",", 0) == 0;
    });
    return found == in.end() ? std::string() : *found;
  };
  // New templates go in front of the first stock ID that sorts lower ("TmplBastion...").
  const std::size_t at =
      std::find(lines.begin(), lines.end(), lineOf(lines, "AMechanic")) - lines.begin();
  // The mechanic's repair column holds its turret, not its AutoRepair secondary, next to player 3
  // and type CYBORG_REPAIR.
  EXPECT_EQ(lineOf(lines, "AMechanic"),
            "AMechanic," + std::to_string(at + 101) +
                ",Body1REC,ZNULLBRAIN,ZNULLCONSTRUCT,ZNULLECM,3,Legged01,Repair-Cyborg,"
                "CYBORG_REPAIR,DefaultSensor1Mk1,1");
  // The jammer's ECM column holds its turret rather than DefaultECM.
  EXPECT_EQ(lineOf(lines, "AJammer").substr(lineOf(lines, "AJammer").find(",Body5REC")),
            ",Body5REC,ZNULLBRAIN,ZNULLCONSTRUCT,ECM-Jammer,3,Wheeled01,ZNULLREPAIR,DROID,"
            "DefaultSensor1Mk1,1");
  // The commander gets an AssignWeapons line with the weapon its turret carries and its player 5;
  // stock units get lines too, but neither the mechanic nor the jammer does.
  EXPECT_EQ(lineOf(assign, "ACommander"), "ACommander,MG-Heavy,5");  // the commander's weapon
  EXPECT_EQ(lineOf(assign, "TmplScoutMG"), "TmplScoutMG,MG-Light,0");
  EXPECT_EQ(lineOf(assign, "AMechanic"), "");
  EXPECT_EQ(lineOf(assign, "AJammer"), "");

  // Without project templates neither file is left behind.
  session_.ProjectSet.Templates.Clear();
  MarkChanged(session_, session_.ProjectSet, 10, 2);
  ASSERT_EQ(WriteTemplateStats(session_), 0);
  EXPECT_FALSE(std::filesystem::exists(StatsFolder(session_) / "Templates.txt"));
  EXPECT_FALSE(std::filesystem::exists(StatsFolder(session_) / "AssignWeapons.txt"));
}

TEST_F(UnitTemplateTest, ImportReadsTheGamesTablesAndChangesNothingOnFailure) {
  ResetDataSet(session_, session_.ProjectSet);
  // The game's tables: a null row, a cyborg mechanic, a unit with ECM, repair and sensor columns
  // filled, and a transporter with a commander column.
  WriteFile(In("game/Templates.txt"),
            CrLf({"ZNULLDESIGN,101,ZNULLBODY,ZNULLBRAIN,ZNULLCONSTRUCT,ZNULLECM,0,ZNULLPROP,"
                  "ZNULLREPAIR,ZNULLDROID,ZNULLSENSOR,0",
                  "Mech,102,B1,ZNULLBRAIN,ZNULLCONSTRUCT,ZNULLECM,2,Legged01,Repair-Cyborg,"
                  "CYBORG_REPAIR,BabaSensor,0",
                  "Gun,103,B2,ZNULLBRAIN,ZNULLCONSTRUCT,DefaultECM,1,P,AutoRepair,DROID,"
                  "Sensor1,1",
                  "Cmd,104,B2,Cmdr-Field,ZNULLCONSTRUCT,ZNULLECM,4,P,nexusrepair,transporter,"
                  "DefaultSensor1Mk1,1"}));
  // Gun lists two weapons and Cmd one, though Cmd's Templates row names a commander.
  WriteFile(In("game/AssignWeapons.txt"),
            CrLf({"Gun,MG-Light,1", "Gun,Cannon-Light,1", "Cmd,MG-Heavy,4"}));
  // Names.txt has a comment, a blank line and tab-separated IDs with quoted names; Cmd has none.
  WriteFile(In("game/Names.txt"), "// names\n\nMech\t\"Mechanic\"\nGun\t\"Gunner\"\n");
  SourceFileDialog dialog;
  dialog.InitialFolder = PathToBytes(In("game"));
  // The scripted dialog returns Templates.txt; AssignWeapons.txt and Names.txt are read from the
  // same folder.
  ui_.FileResults = {{true, PathToBytes(In("game/Templates.txt")), 1}};
  const StatsImportResult result = ImportTemplateStats(session_, session_.ProjectSet, dialog);
  ASSERT_EQ(result.Error, 0);
  const auto& items = session_.ProjectSet.Templates.Items;
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].ID, "ZNULLDESIGN");
  const UnitTemplateData& mech = items[1];
  EXPECT_EQ(mech.Name, "Mechanic");
  EXPECT_EQ(mech.Type, kCyborgType);
  EXPECT_EQ(mech.Player, 2);
  EXPECT_EQ(mech.TurretType, kTurretRepair);
  EXPECT_EQ(mech.Turret, "Repair-Cyborg");
  // Repair-Cyborg in the repair column becomes the turret, so the repair slot falls back to
  // ZNULLREPAIR.
  EXPECT_EQ(mech.Repair, "ZNULLREPAIR");
  EXPECT_EQ(mech.Sensor, "BabaSensor");  // a built-in sensor stays the secondary
  // "Sensor1" is a sensor turret, though the built-in "DEFAULTSENSOR1MK1" contains it; any ECM
  // but the null one is a turret too; the weapon column overrides both (the last weapon listed
  // wins).
  const UnitTemplateData& gun = items[2];
  EXPECT_EQ(gun.Name, "Gunner");
  EXPECT_EQ(gun.TurretType, kTurretWeapon);
  EXPECT_EQ(gun.Turret, "Cannon-Light");
  EXPECT_EQ(gun.Sensor, "ZNULLSENSOR");
  EXPECT_EQ(gun.ECM, "ZNULLECM");
  EXPECT_EQ(gun.Repair, "AutoRepair");
  const UnitTemplateData& cmd = items[3];
  // The type column "transporter" gives the transport type.
  EXPECT_EQ(cmd.Type, kTransportType);
  EXPECT_EQ(cmd.Repair, "nexusrepair");  // built-in, compared in upper case
  EXPECT_EQ(cmd.TurretType, kTurretWeapon);
  EXPECT_EQ(cmd.Turret, "MG-Heavy");
  // With no name in Names.txt the ID stands as the name and a message is shown.
  EXPECT_EQ(cmd.Name, "Cmd");
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Internal error: unable to locate name for unit templateCmd");

  // A line with too few columns, or a player that is not a number, imports nothing.
  for (const char* bad : {"Short,101,B1,ZNULLBRAIN", "Bad,101,B1,Z,Z,Z,many,P,R,DROID,S,0"}) {
    WriteFile(In("bad/Templates.txt"), CrLf({bad}));
    WriteFile(In("bad/AssignWeapons.txt"), "");
    SourceFileDialog other;
    other.InitialFolder = PathToBytes(In("bad"));
    ui_.FileResults = {{true, PathToBytes(In("bad/Templates.txt")), 1}};
    EXPECT_NE(ImportTemplateStats(session_, session_.ProjectSet, other).Error, 0);
    EXPECT_EQ(session_.ProjectSet.Templates.Items.size(), 4u);
  }
}

TEST_F(UnitTemplateTest, ShippedTemplatesPassEveryCheck) {
  LoadShipped();
  // At least 12 stock templates are verified along with the one custom template.
  EXPECT_GE(session_.StandardSet.Templates.Last(), 12);
  AddToProject(Sample("Plain"));
  const CompileReport report = Verify();
  // The streamed message reads Errors[0] only when the expectation fails, that is when the list is
  // not empty.
  EXPECT_TRUE(report.Errors.empty()) << report.Errors[0].Code << " " << report.Errors[0].Item1;
  EXPECT_TRUE(report.Warnings.empty())
      << report.Warnings[0].Code << " " << report.Warnings[0].Item1;
  const auto total = std::find_if(report.Notes.begin(), report.Notes.end(), [](const auto& n) {
    return n.Text.find("total units") != std::string::npos;
  });
  ASSERT_NE(total, report.Notes.end());
  // The total is the compile set's Last(), so the null slot is left out, and the one project
  // template counts as custom.
  EXPECT_EQ(total->Text,
            std::to_string(session_.CompileSet.Templates.Last()) + " total units (1 custom)");
  EXPECT_NE(
      std::find(report.Notes.begin(), report.Notes.end(), CompileNote{"Cyb1", "Rifle Cyborg"}),
      report.Notes.end());
}

TEST_F(UnitTemplateTest, EveryTemplateCheckTripsOnItsFault) {
  LoadShipped();
  struct Case {
    const char* What;
    std::function<void(UnitTemplateData&)> Change;
    int Code;
    bool Error;
    int Flags1;
    std::string Flags2 = {};
  };
  // Each case spoils one slot of a sample and names the one error or warning it must cause, with
  // its code and the flag values the check records; Flags2 is empty unless given.
  const std::vector<Case> cases = {
      {"unknown chassis", [](auto& t) { t.Body = "Gone"; }, 32, true, 0},
      {"unknown propulsion", [](auto& t) { t.Prop = "Gone"; }, 33, true, 0},
      {"chassis without costs", [](auto& t) { t.Body = "ZNULLBODY"; }, 23, false, 10},
      {"no models", [](auto& t) { t.Body = "Body99NEW"; }, 34, false, 0, "Template Faulty"},
      {"unknown sensor", [](auto& t) { t.Sensor = "Gone"; }, 43, false, 1},
      {"ECM in the sensor slot", [](auto& t) { t.Sensor = "DefaultECM"; }, 44, true, 1},
      {"sensor turret as secondary", [](auto& t) { t.Sensor = "Sensor-Turret"; }, 44, true, 1},
      {"short sight", [](auto& t) { t.Sensor = "ZNULLSENSOR"; }, 45, false, 0},
      {"unknown ECM", [](auto& t) { t.ECM = "Gone"; }, 43, false, 2},
      {"ECM turret as secondary", [](auto& t) { t.ECM = "ECM-Jammer"; }, 44, true, 2},
      {"sensor in the ECM slot", [](auto& t) { t.ECM = "BabaSensor"; }, 44, true, 2},
      {"unknown repair", [](auto& t) { t.Repair = "Gone"; }, 43, false, 4},
      {"repair turret as secondary", [](auto& t) { t.Repair = "Repair-Light"; }, 44, true, 4},
      {"construction in the repair slot", [](auto& t) { t.Repair = "Spade-Truck"; }, 44, true, 4},
      {"unknown weapon", [](auto& t) { t.Turret = "Gone"; }, 40, false, 6},
      {"unknown commander",
       [](auto& t) {
         t.TurretType = kTurretCommander;
         t.Turret = "Gone";
       },
       40, false, 5},
      {"internal sensor turret",
       [](auto& t) {
         t.TurretType = kTurretSensor;
         t.Turret = "DefaultSensor1Mk1";
       },
       42, false, 1},
      {"internal repair turret",
       [](auto& t) {
         t.TurretType = kTurretRepair;
         t.Turret = "AutoRepair";
       },
       42, false, 4},
      {"air weapon on the ground", [](auto& t) { t.Turret = "Rocket-VTOL-Pod"; }, 42, true, 6,
       "GND"},
      {"ground weapon in the air", [](auto& t) { t.Prop = "VTOL01"; }, 42, true, 6, "AIR"},
      {"cyborg commander",
       [](auto& t) {
         t.Type = kCyborgType;
         t.TurretType = kTurretCommander;
         t.Turret = "Cmdr-Field";
       },
       41, false, kCyborgType, "5"},
      {"infantry truck",
       [](auto& t) {
         t.Type = 0;
         t.TurretType = kTurretConstruct;
         t.Turret = "Spade-Truck";
       },
       41, false, 0, "3"},
  };
  // Body99NEW is a project copy of a stock chassis under a new ID, so the compile knows it but
  // finds no models for it, which the "no models" case needs.
  ChassisData designable = session_.StandardSet.Chassis.Items[1];
  designable.ID = "Body99NEW";
  session_.ProjectSet.Chassis.Items.push_back(designable);
  MarkChanged(session_, session_.ProjectSet, 8, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from an empty project template list, so only the faulty template is
    // verified against the stock set.
    session_.ProjectSet.Templates.Clear();
    UnitTemplateData t = Sample("Faulty");
    c.Change(t);
    AddToProject(t);
    const CompileReport report = Verify();
    // The case's list must hold exactly one entry and the other list none.
    const auto& list = c.Error ? report.Errors : report.Warnings;
    const auto& other = c.Error ? report.Warnings : report.Errors;
    ASSERT_EQ(list.size(), 1u) << (list.empty() ? 0 : list[1].Code);
    EXPECT_TRUE(other.empty()) << other[0].Code;
    EXPECT_EQ(list[0].Code, c.Code);
    EXPECT_EQ(list[0].Flags1, c.Flags1);
    EXPECT_EQ(list[0].Flags2, c.Flags2);
  }
}

TEST_F(UnitTemplateTest, MoreThanEightyCyborgsWarnOnce) {
  LoadShipped();
  // Stock cyborgs and super cyborgs are counted so the project adds just enough to reach 81: with
  // 30 in stock, 51 are added.
  const int stock = static_cast<int>(std::count_if(
      session_.StandardSet.Templates.Items.begin(), session_.StandardSet.Templates.Items.end(),
      [](const auto& t) { return t.Type == kCyborgType || t.Type == kSuperCyborgType; }));
  for (int i = 0; i < 81 - stock; ++i) {
    UnitTemplateData t = Sample("Cyb" + std::to_string(i), "Body1REC");
    t.Type = kCyborgType;
    t.Prop = "Legged01";
    t.Turret = "Cyb-MG-Rifle";
    AddToProject(t);
  }
  CompileReport report = Verify();
  // 81 cyborg templates give one warning, code 5; dropping one to 80 gives none.
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].Code, 5);
  session_.ProjectSet.Templates.Items.pop_back();
  MarkChanged(session_, session_.ProjectSet, 10, 2);
  report = Verify();
  EXPECT_TRUE(report.Warnings.empty());
}

TEST_F(UnitTemplateTest, ComponentsListTheTemplatesCarryingThem) {
  LoadShipped();
  UnitTemplateData mine = Sample("Mine");
  mine.Name = "My Scout";
  AddToProject(mine);
  // A project copy of a stock template with another body overrides the stock one, so MG-Light
  // lists it without " stock".
  UnitTemplateData changed = session_.StandardSet.Templates.Items[1];  // TmplScoutMG
  changed.Body = "Body2SUP";
  AddToProject(changed);
  auto ids = [&](int kind, const std::string& id) {
    std::vector<std::string> out;
    for (const ItemReference& ref : ListItemRefs(session_, kind, id)) {
      if (ref.Key.rfind("Ut", 0) != 0) continue;  // the research topics that name it
      out.push_back(ref.Key + (ref.Stock ? " stock" : ""));
    }
    return out;
  };
  // The weapon: the project's templates first, then the stock ones it does not override.
  EXPECT_EQ(ids(6, "MG-Light"), (std::vector<std::string>{"UtMine", "UtTmplScoutMG"}));
  // Only stock templates carry Body1REC here, so each one is flagged stock.
  EXPECT_EQ(ids(8, "Body1REC"),
            (std::vector<std::string>{"UtTmplScoutTruck stock", "UtTmplCyborgRifle stock",
                                      "UtTmplCyborgEngineer stock", "UtTmplCyborgMechanic stock"}));
  EXPECT_EQ(ids(4, "Repair-Light"), std::vector<std::string>{"UtTmplRangerMechanic stock"});
  EXPECT_EQ(ids(2, "DefaultECM").size(), 3u);  // the secondary ECM slot counts too
}

}  // namespace
}  // namespace tb::test
