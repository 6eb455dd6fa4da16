// Structures and features: master-database rows, the "[Strx]" and "[Fets]" records of every
// version, the game files the compile writes, their imports and the compile checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/structure_checks.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "data/binary_io.h"
#include "data/dtb_values.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_editing.h"
#include "data/record_frame.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"
#include "vehicles/feature_stats.h"
#include "vehicles/structure_calculations.h"
#include "vehicles/structure_records.h"
#include "vehicles/structure_rows.h"
#include "vehicles/structure_stats.h"

namespace tb::test {
namespace {

// Every field gets a distinct non-default value, so a save or load that drops or swaps a field
// fails the equality checks.
StructureData Tower(const std::string& id, const std::string& weapon) {
  StructureData s;
  s.ID = id;
  s.Name = "Tower " + id;
  s.Type = 3;
  s.TechLevel = 5;
  s.Strength = 3;
  s.Cost = 100;
  s.BuildTime = 450;
  s.BodyPts = 70000;
  s.Armor = 20;
  s.Width = 1;
  s.Length = 2;
  s.Height = 1;
  s.Diameter = 1;
  s.Misc = 4;
  // The three spare fields hold 11, 12 and 13 so that an order mix-up among them shows.
  s.Spare1 = 11;
  s.Spare2 = 12;
  s.Spare3 = 13;
  s.Limit = 3;
  s.ECM = "ZNULLECM";
  s.Sensor = "DefaultSensor1Mk1";
  s.TurretType = kStructureTurretWeapon;
  s.Turret = weapon;
  s.FormGFX = "STTOWER.KVM";
  s.MatGFX = "0";
  return s;
}

// Like Tower, but for a feature: the two flags are set and the sizes differ, so no field is left
// at its default.
FeatureData Rock(const std::string& id) {
  FeatureData f;
  f.ID = id;
  f.Name = "Rock " + id;
  f.Type = 4;
  f.Width = 2;
  f.Length = 1;
  f.Armor = 20;
  f.BodyPts = 90000;
  f.Indestructible = true;
  f.MiscFlag = true;
  f.FeatureGFX = "FTBOULDR.KVM";
  return f;
}

class StructuresTest : public ProgramFolderTest {
 protected:
  // The standard must be read before the project is reset, since resetting the project builds it
  // from the loaded standard; reading the master file returns 1 on success.
  void LoadShipped() {
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
  // Reads a compiled stats file from the session's stats folder as its non-blank lines.
  std::vector<std::string> StatsLines(std::string_view name) {
    return StatsFileLines(ReadFile(StatsFolder(session_) / std::string(name)));
  }
  // Skips element 0 because the test reports are made with one placeholder entry before the checks
  // run.
  std::vector<int> Codes(const std::vector<CompileMessage>& messages) {
    std::vector<int> codes;
    for (std::size_t i = 1; i < messages.size(); ++i) codes.push_back(messages[i].Code);
    return codes;
  }
};

TEST_F(StructuresTest, DatabaseRowsGiveBackEveryStructureAndFeature) {
  LoadShipped();
  const DataSet& stock = session_.StandardSet;
  // The shipped data has at least 20 structures and 10 features; element 0 is the demolish entry
  // for structures and is empty for features.
  ASSERT_GE(stock.Structures.Last(), 20);
  ASSERT_GE(stock.Features.Last(), 10);
  EXPECT_EQ(stock.Structures.Items[0].ID, kDemolishStructureId);
  EXPECT_TRUE(stock.Features.Items[0].ID.empty());
  const int tower = FindById(stock, ComponentKind::Structure, "Sys-SensoTower");
  ASSERT_GT(tower, 0);
  EXPECT_EQ(stock.Structures.Items[static_cast<std::size_t>(tower)].TurretType, 1);
  EXPECT_EQ(stock.Structures.Items[static_cast<std::size_t>(tower)].FormGFX, "STSNTOWR.KVM");

  // "Save Database" and back: the same structures and features at the same elements.
  ASSERT_EQ(WriteStructureRows(session_), 0);
  ASSERT_EQ(WriteFeatureRows(session_), 0);
  // The copy is taken before the read-back, which changes session_.StandardSet in place.
  const DataSet before = stock;
  for (const char* file : {"Strux - 1.11.dtb", "Feature - 1.11.dtb"}) {
    DtbReader reader(ReadFile(In(file)));
    ASSERT_EQ(reader.ReadValue(), "KVTB 2.0.Text");
    // The second value of each file names its section, which chooses between the structure and
    // feature readers.
    const std::string section = reader.ReadValue();
    if (section == "New.Strux") {
      ReadStructureRows(session_, reader, kSectionAdd, 20);
    } else {
      ReadFeatureRows(session_, reader, kSectionAdd, 20);
    }
  }
  EXPECT_EQ(session_.StandardSet.Structures.Items, before.Structures.Items);
  EXPECT_EQ(session_.StandardSet.Features.Items, before.Features.Items);
}

TEST_F(StructuresTest, ProjectRecordsKeepEveryStoredField) {
  LoadShipped();
  StructureData edited = Tower("T1", "MG-Heavy");
  edited.TurretType = kEditorTurretWeapon;  // the editor's weapon; saved as "{Wp}"
  edited.Ignore = edited.AutoEnable = true;
  edited.Function = "Func-Factory";
  StructureData sensor = Tower("T2", "Sensor-Turret");
  sensor.TurretType = kStructureTurretSensor;
  sensor.TechLevel = 7;
  // Element 0 stays empty; records start at element 1, and Last() gives the highest index.
  session_.ProjectSet.Structures.Items = {{}, edited, sensor};
  FeatureData rock = Rock("R1");
  rock.Type = 8;
  rock.Ignore = rock.Obstacle = true;
  session_.ProjectSet.Features.Items = {{}, rock, Rock("R2")};
  ASSERT_EQ(SaveBinary(session_, Path("base.kvp")), 0);

  DataSet loaded;
  LoadFile(session_, Path("base.kvp"), loaded);
  EXPECT_EQ(loaded.LoadedKinds & 0x8200u, 0x8200u);
  // The editor's weapon type is stored as "{Wp}" and comes back as the structure weapon type, so
  // the expectation is changed before comparing.
  edited.TurretType = kStructureTurretWeapon;
  ASSERT_EQ(loaded.Structures.Last(), 2);
  EXPECT_EQ(loaded.Structures.Items[1], edited);
  EXPECT_EQ(loaded.Structures.Items[2], sensor);
  ASSERT_EQ(loaded.Features.Last(), 2);
  EXPECT_EQ(loaded.Features.Items[1], rock);
  EXPECT_EQ(loaded.Features.Items[2], Rock("R2"));
}

// One "[Strx]" record of an older version, as the programs of that version wrote it.
struct OldRecord {
  // The record's version word; layouts below 240 carry it only as the last digit of the signature.
  int Version;
  bool ShortBodyPts;  // program revisions 96 to 99
  std::string Ecm, Sensor, Weapon, Mat, Form;
};

// `count` records under the one tag (files older than 260), the length covering the first
// or, with `lengthCoversGroup`, all of them.
std::string OldStructureFile(const OldRecord& r, std::string signature = "KVTB 2.6.4",
                             std::string creator = "2.16.128", int count = 1,
                             bool lengthCoversGroup = false) {
  BinaryWriter out;
  // Names are scrambled in files from 2.6.4 on, plain before.
  auto text = [&](const std::string& value) {
    if (r.Version < 240) {
      out.ShortText(value);
    } else {
      out.NameText(value);
    }
  };
  if (r.Version < 240) {
    // Files of these layouts give their version in the signature, name their standard
    // after it, and have no information record and no version word after a tag.
    out.FixedText("KVTB 2.3." + std::to_string(r.Version % 10), 10);
    out.I16(4);
    out.FixedText("1.11", 4);
    out.FixedText("[Strx]", 6);
  } else {
    out.FixedText(signature, 10);
    out.FixedText(".Binary", 7);
    // The information record, version 265, names the creator and the standard file that the loader
    // reads for these newer layouts.
    WriteRecord(out, "[Info]", 265, [&] {
      out.ShortText(creator);
      out.ShortText("Version111.sdb");
      out.NameText("Mod.kva");
      out.NameText("Mod");
      out.I32(500);
      out.FixedText("{E}", 3);
    });
    out.FixedText("[Strx]", 6);
    out.I16(r.Version);
  }
  // Up to 259 a count byte precedes the records, and from 250 a 32-bit length is reserved and
  // patched later, so versions 250 to 259 have both.
  if (r.Version <= 259) out.U8(static_cast<std::uint8_t>(count));
  const std::size_t lengthAt = out.Position();
  if (r.Version >= 250) out.I32(0);
  for (int i = 0; i < count; ++i) {
    out.ShortText(i == 0 ? "OLD" : "OLD" + std::to_string(i + 1));
    text("Old Tower");
    // Versions 231 to 265 carry one more byte before the flags.
    if (r.Version >= 231 && r.Version <= 265) out.U8(1);
    out.U8(0x80 | 0x08);  // hard, level one
    // Ten 16-bit fields; the seventh, 150, is expected back as Cost.
    for (int v : {3, 0, 1, 1, 2, 1, 150, 300, 4, 25}) out.I16(v);
    // Revisions 96 to 99 wrote body points in 16 bits, the others in 32; both hold 900.
    if (r.ShortBodyPts) {
      out.I16(900);
    } else {
      out.I32(900);
    }
    for (int v : {0, 0, 0}) out.I16(v);
    // Versions below 262 carry one more 16-bit field here.
    if (r.Version < 262) out.I16(7);
    text(r.Mat);
    text(r.Form);
    text(r.Ecm);
    text(r.Sensor);
    text("");
    // Versions 262 to 264 tag the weapon with the six-byte "{Wepn}", and 265 and later use the
    // four-byte "{Wp}".
    if (r.Version > 261) {
      out.FixedText(r.Version >= 265 ? "{Wp}" : "{Wepn}", r.Version >= 265 ? 4 : 6);
    }
    text(r.Weapon);
    if (r.Version == 251) out.FixedText("*S", 2);
    // The length counts the bytes after its own four, up to the end of the first record, or of the
    // last when lengthCoversGroup; if lengthAt is 100 and the position is 160, it stores 56.
    if (r.Version >= 250 && i == (lengthCoversGroup ? count - 1 : 0)) {
      out.PatchI32(lengthAt, static_cast<std::int32_t>(out.Position() - lengthAt - 4));
    }
  }
  return out.Data();
}

TEST_F(StructuresTest, OlderRecordsOfEveryWidthLoad) {
  LoadShipped();
  struct Case {
    OldRecord Record;
    std::string Creator;
    int TurretType;
    std::string Turret, Ecm, Sensor, Mat, Form;
  };
  // Each case gives the record, the creator written in the information record, and the expected
  // turret type, turret, ECM, sensor, material and form graphics. In the 261 and 262 cases, where
  // the written form is "0", the two graphics come back swapped; at 265 they do not.
  const std::vector<Case> cases = {
      // A file of a layout before record versions: the file's version is the record's.
      {{235, false, "ZNULLECM", "Sensor-Turret", "ZNULLWEAPON", "PL.KVM", "ST.KVM"},
       "",
       1,
       "Sensor-Turret",
       "ZNULLECM",
       "ZNULLSENSOR",
       "PL.KVM",
       "ST.KVM"},
      // Secondary slots that held turrets move to the turret; the built-in sensor stays.
      {{251, false, "ECM-Jammer", "DefaultSensor1Mk1", "ZNULLWEAPON", "PL.KVM", "ST.KVM"},
       "2.16.128",
       2,
       "ECM-Jammer",
       "ZNULLECM",
       "DefaultSensor1Mk1",
       "PL.KVM",
       "ST.KVM"},
      {{255, false, "ZNULLECM", "Sensor-Turret", "", "PL.KVM", "ST.KVM"},
       "2.16.128",
       1,
       "Sensor-Turret",
       "ZNULLECM",
       "ZNULLSENSOR",
       "PL.KVM",
       "ST.KVM"},
      // A sensor whose ID only contains a built-in one's is a turret (whole words compared).
      {{261, false, "ZNULLECM", "BabaSensorX", "MG-Heavy", "PL.KVM", "0"},
       "2.16.128",
       3,
       "MG-Heavy",
       "ZNULLECM",
       "ZNULLSENSOR",
       "0",
       "PL.KVM"},
      {{240, true, "ZNULLECM", "BabaSensor", "MG-Light", "PL.KVM", "ST.KVM"},
       "2.16.097",
       3,
       "MG-Light",
       "ZNULLECM",
       "BabaSensor",
       "PL.KVM",
       "ST.KVM"},
      {{262, false, "ZNULLECM", "ZNULLSENSOR", "Cannon-Heavy", "ST.KVM", "0"},
       "2.16.128",
       3,
       "Cannon-Heavy",
       "ZNULLECM",
       "ZNULLSENSOR",
       "0",
       "ST.KVM"},
      {{265, false, "ZNULLECM", "ZNULLSENSOR", "Cannon-Heavy", "PL.KVM", "0"},
       "2.16.128",
       3,
       "Cannon-Heavy",
       "ZNULLECM",
       "ZNULLSENSOR",
       "PL.KVM",
       "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.Record.Version));
    WriteFile(In("old.kvp"), OldStructureFile(c.Record, "KVTB 2.6.4", c.Creator));
    DataSet loaded;
    LoadFile(session_, Path("old.kvp"), loaded);
    EXPECT_TRUE(session_.LoadDamage.empty());
    ASSERT_EQ(loaded.Structures.Last(), 1);
    const StructureData& s = loaded.Structures.Items[1];
    EXPECT_EQ(s.Name, "Old Tower");
    // The flags byte 0x88 is read back as strength 2 and tech level 1.
    EXPECT_EQ(s.Strength, 2);
    EXPECT_EQ(s.TechLevel, 1);
    EXPECT_EQ(s.Cost, 150);
    EXPECT_EQ(s.BodyPts, 900);
    EXPECT_EQ(s.TurretType, c.TurretType);
    EXPECT_EQ(s.Turret, c.Turret);
    EXPECT_EQ(s.ECM, c.Ecm);
    EXPECT_EQ(s.Sensor, c.Sensor);
    EXPECT_EQ(s.MatGFX, c.Mat);
    EXPECT_EQ(s.FormGFX, c.Form);

    // Cut short anywhere inside its body, the record is reported, never half read.
    const std::string whole = OldStructureFile(c.Record, "KVTB 2.6.4", c.Creator);
    // Dropping the last 5 bytes cuts into the record's body. The queued Yes answers the loader's
    // question, and no structure may be loaded.
    WriteFile(In("cut.kvp"), whole.substr(0, whole.size() - 5));
    ui_.Answers = {Answer::Yes};
    DataSet cut;
    LoadFile(session_, Path("cut.kvp"), cut);
    EXPECT_EQ(cut.Structures.Last(), 0);
  }
}

// In an older file's group of records under one tag, the length before the group counts the
// first record or the whole group: either way every record loads, without a word.
TEST_F(StructuresTest, AnOlderGroupOfRecordsLoadsWhole) {
  LoadShipped();
  for (const int version : {251, 255}) {
    for (const bool wholeGroup : {false, true}) {
      const OldRecord record{version,    false,    "ZNULLECM", "ZNULLSENSOR",
                             "MG-Light", "PL.KVM", "ST.KVM"};
      // Version 251 writes two records and 255 writes three, each under one tag.
      const int count = version == 251 ? 2 : 3;
      WriteFile(In("group.kvp"),
                OldStructureFile(record, "KVTB 2.6.4", "2.16.128", count, wholeGroup));
      // Cleared for each run so damage reported by one run cannot be mistaken for another's.
      session_.LoadDamage.clear();
      DataSet loaded;
      LoadFile(session_, Path("group.kvp"), loaded);
      const std::string what = std::to_string(version) + (wholeGroup ? " group" : " first");
      EXPECT_TRUE(session_.LoadDamage.empty()) << what;
      ASSERT_EQ(loaded.Structures.Last(), count) << what;
      EXPECT_EQ(loaded.Structures.Items[1].ID, "OLD") << what;
      const StructureData& last = loaded.Structures.Items[static_cast<std::size_t>(count)];
      EXPECT_EQ(last.ID, "OLD" + std::to_string(count)) << what;
      EXPECT_EQ(last.BodyPts, 900) << what;
      EXPECT_EQ(last.Turret, "MG-Light") << what;
    }
  }
  EXPECT_TRUE(ui_.Messages.empty());
  session_.Log.FlushLog();
  // Neither length layout may produce a size-mismatch line in the log.
  EXPECT_EQ(ReadFile(In("KVTB Activity Log.rtf")).find("Size mismatch"), std::string::npos);
}

TEST_F(StructuresTest, NewerRecordsAreRefused) {
  LoadShipped();
  // Version 267 is higher than any layout the loader reads.
  WriteFile(In("new.kvp"),
            OldStructureFile({267, false, "ZNULLECM", "ZNULLSENSOR", "X", "A", "B"}));
  DataSet newer;
  LoadFile(session_, Path("new.kvp"), newer);
  EXPECT_EQ(newer.Structures.Last(), 0);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Unable to load structure data from this KVP; it was saved in a newer version of "
            "KVTB.");

  BinaryWriter out;
  out.Bytes(ProjectFileHeader());
  // A feature record of version 261 after a current header is refused the same way.
  WriteRecord(out, "[Fets]", 261, [&] { out.ShortText("F"); });
  WriteFile(In("newf.kvp"), out.Data());
  DataSet newerFeatures;
  LoadFile(session_, Path("newf.kvp"), newerFeatures);
  EXPECT_EQ(newerFeatures.Features.Last(), 0);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Unable to load feature data from this KVP; it was saved in a newer version of KVTB.");
}

TEST_F(StructuresTest, GameFilesFromTheMergedStructuresAndFeatures) {
  LoadShipped();
  DataSet& project = session_.ProjectSet;
  // The demolish entry changed in the project replaces the stock one.
  ASSERT_EQ(CopyStandardToProject(session_, ComponentKind::Structure, "A0ADemolishStructure"), 1);
  project.Structures.Items[1].Type = 5;
  StructureData factory = Tower("A0LightFactory", "");
  factory.Type = 14;
  factory.Limit = 9;
  factory.TurretType = 0;
  factory.Function = "Func-Factory";
  StructureData sensor = Tower("B-Sensor", "Sensor-Turret");
  sensor.TurretType = kStructureTurretSensor;
  StructureData gun = Tower("B-Gun", "MG-Heavy");
  // This is the editor's weapon type; in the compiled B-Gun line it appears as 1 in column 20.
  gun.TurretType = kEditorTurretWeapon;
  gun.Function = "Func-PowerGen";
  project.Structures.Items.push_back(factory);
  project.Structures.Items.push_back(sensor);
  project.Structures.Items.push_back(gun);
  project.Features.Items.push_back(Rock("Boulder1"));  // replaces the stock boulder
  project.Features.Items.push_back(Rock("AAA-New"));
  MarkChanged(session_, project, 7, 2);
  MarkChanged(session_, project, 16, 2);

  ASSERT_EQ(WriteStructureStats(session_), 0);
  const std::vector<std::string> lines = StatsLines(kStructuresFileName);
  // Each stock row 0 to Last is written once. With B-Gun and B-Sensor added and the other project
  // IDs replacing stock ones, that gives Last + 3 lines.
  ASSERT_EQ(static_cast<int>(lines.size()), session_.StandardSet.Structures.Last() + 3);
  EXPECT_EQ(lines[0].rfind("A0ADemolishStructure,DEMOLISH,", 0), 0u);
  for (const std::string& line : lines) {
    const std::vector<std::string> columns = SplitStatsLine(line);
    // Every line has 25 columns. In B-Sensor's line the sensor column holds the turret sensor and
    // its last column is 0.
    ASSERT_EQ(columns.size(), 25u) << line;
    if (columns[0] == "B-Sensor") {
      EXPECT_EQ(columns[19], "Sensor-Turret");
      EXPECT_EQ(columns[20], "1");
      EXPECT_EQ(columns[24], "0");
    }
    if (columns[0] == "B-Gun") {
      // Type 3 is written as DEFENSE, tech level 5 as "Level One-Three" and strength 3 as BUNKER;
      // build time 450 is in column 8 and cost 100 in column 13.
      EXPECT_EQ(line,
                "B-Gun,DEFENSE,Level One-Three,BUNKER,4,1,2,Concrete,450,1,20,70000,11,100,"
                "12,13,3,1,ZNULLECM,DefaultSensor1Mk1,1,STTOWER.KVM,0,1,1");
    }
    // The factory is compiled with five, whatever the project says.
    if (columns[0] == "A0LightFactory") {
      EXPECT_EQ(columns[16], "5");
    }
  }
  // Only the written limit is forced; the project's own value stays 9.
  EXPECT_EQ(project.Structures.Items[2].Limit, 9);
  // New IDs go in front of the first that sorts higher.
  const auto at = [&](const std::string& id) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind(id + ",", 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  // The existing "AASite-TwinGun" sorts before the new IDs, and the two new ones are written
  // together in sorted order.
  EXPECT_LT(at("AASite-TwinGun"), at("B-Gun"));
  EXPECT_EQ(at("B-Gun") + 1, at("B-Sensor"));
  // The weapons count from 1, the functions from 201, in the order of Structures.txt.
  const std::vector<std::string> weapons = StatsLines(kStructureWeaponsFileName);
  const std::vector<std::string> functions = StatsLines(kStructureFunctionsFileName);
  // The last column numbers the lines: weapons from 1 and functions from 201.
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    EXPECT_EQ(SplitStatsLine(weapons[i]).back(), std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < functions.size(); ++i) {
    EXPECT_EQ(SplitStatsLine(functions[i]).back(), std::to_string(i + 201));
  }
  auto listed = [](const std::vector<std::string>& file, const std::string& start) {
    return std::count_if(file.begin(), file.end(),
                         [&](const std::string& line) { return line.rfind(start, 0) == 0; });
  };
  EXPECT_EQ(listed(weapons, "B-Gun,MG-Heavy,"), 1);
  // A sensor turret gets no line in the weapons file.
  EXPECT_EQ(listed(weapons, "B-Sensor,"), 0);
  EXPECT_EQ(listed(functions, "B-Gun,Func-PowerGen,"), 1);
  EXPECT_EQ(listed(functions, "A0LightFactory,Func-Factory,"), 1);

  ASSERT_EQ(WriteFeatureStats(session_), 0);
  const std::vector<std::string> features = StatsLines(kFeaturesFileName);
  ASSERT_EQ(static_cast<int>(features.size()), session_.StandardSet.Features.Last() + 1);
  // AAA-New sorts first of the features. Column 3 is "0" for an indestructible feature, and type 4
  // is written as BOULDER.
  EXPECT_EQ(features[0], "AAA-New,2,1,0,20,90000,FTBOULDR.KVM,BOULDER,1,1,0");

  // Without project structures or features the files go.
  ClearRecords(project, ComponentKind::Structure);
  ClearRecords(project, ComponentKind::Feature);
  MarkChanged(session_, project, 7, 2);
  MarkChanged(session_, project, 16, 2);
  ASSERT_EQ(WriteStructureStats(session_), 0);
  ASSERT_EQ(WriteFeatureStats(session_), 0);
  for (std::string_view name : {kStructuresFileName, kStructureWeaponsFileName,
                                kStructureFunctionsFileName, kFeaturesFileName}) {
    // Once the project has none of these records, each stats file that was written above is
    // removed.
    EXPECT_FALSE(IsRegularFile(StatsFolder(session_) / std::string(name))) << name;
  }
}

TEST_F(StructuresTest, ImportReadsTheThreeTablesAndMatchesIdsWhole) {
  LoadShipped();
  // The first line is the demolish entry. GuardTower uses lower-case words, Tower has an
  // ECM-Jammer in its ECM column, and Plant has the unknown strength word "weird" and Sensor-CB in
  // its sensor column.
  WriteFile(In("game/Structures.txt"),
            CrLf({"A0ADemolishStructure,DEMOLISH,Level All,SOFT,0,1,1,Concrete,1,0,0,0,0,1,0,0,0,"
                  "0,ZNULLECM,ZNULLSENSOR,0,0,0,0,0",
                  "GuardTower,defense,Level One,hard,0,1,1,Concrete,300,1,10,700,0,90,0,0,0,1,"
                  "ZNULLECM,ZNULLSENSOR,1,ST.KVM,0,0,1",
                  "Tower,DEFENSE,Level Two,Bunker,0,1,1,Concrete,300,1,10,700,0,90,0,0,0,1,"
                  "ECM-Jammer,ZNULLSENSOR,1,ST.KVM,0,1,1",
                  "Plant,POWER GENERATOR,Level All,weird,0,2,2,Concrete,300,1,10,700,0,90,0,0,0,"
                  "1,ZNULLECM,Sensor-CB,1,ST.KVM,PL.KVM,1,0"}));
  WriteFile(In("game/StructureWeapons.txt"),
            CrLf({"GuardTower,MG-Heavy,1", "Tower,Cannon-Heavy,2"}));
  WriteFile(In("game/StructureFunctions.txt"),
            CrLf({"Plant,Func-PowerGen,201", "Tower,Func-Factory,202"}));
  // Functions.txt defines Func-PowerGen, which the import adds to the project as a function record
  // (checked at the end).
  WriteFile(In("game/Functions.txt"), CrLf({"Resource,Func-PowerGen,4"}));
  // Only Tower has a display name, so GuardTower and Plant fall back to their IDs.
  WriteFile(In("game/Names.txt"), "// names\n\nTower\t\"Small Tower\"\n");
  SourceFileDialog dialog;
  // Structures.txt and the functions are asked for once each; the others are found beside.
  ui_.FileResults = {{true, PathToBytes(In("game/Structures.txt")), 1},
                     {true, PathToBytes(In("game/Functions.txt")), 1}};
  DataSet& project = session_.ProjectSet;
  const StatsImportResult result = ImportStructureStats(session_, project, dialog);
  ASSERT_EQ(result.Error, 0);
  // The demolish line does not become a numbered record, so the three others land at elements 1 to
  // 3, and element 0's type is -1.
  ASSERT_EQ(project.Structures.Last(), 3);
  EXPECT_EQ(project.Structures.Items[0].Type, -1);
  const StructureData& guard = project.Structures.Items[1];
  EXPECT_EQ(guard.Turret, "MG-Heavy");
  EXPECT_EQ(guard.Name, "GuardTower");  // not in Names.txt: the ID, after the box
  // The lower-case "hard" gives strength 2, the same as the hard flag in the older records.
  EXPECT_EQ(guard.Strength, 2);
  EXPECT_EQ(guard.Type, 3);
  const StructureData& tower = project.Structures.Items[2];
  EXPECT_EQ(tower.Turret, "Cannon-Heavy");  // not GuardTower's weapon
  EXPECT_EQ(tower.Name, "Small Tower");
  // With a weapon from StructureWeapons.txt the turret type is 3, and the ECM column's jammer is
  // not kept as ECM.
  EXPECT_EQ(tower.TurretType, 3);
  EXPECT_EQ(tower.ECM, "ZNULLECM");
  EXPECT_EQ(tower.Function, "Func-Factory");
  EXPECT_EQ(tower.Strength, 3);
  const StructureData& plant = project.Structures.Items[3];
  EXPECT_EQ(plant.Type, 6);
  // Plant's Sensor-CB moves from the sensor column to the turret with type 1, leaving ZNULLSENSOR;
  // "POWER GENERATOR" gives type 6.
  EXPECT_EQ(plant.Strength, 1);  // an unknown word is medium
  EXPECT_EQ(plant.TurretType, 1);
  EXPECT_EQ(plant.Turret, "Sensor-CB");
  EXPECT_EQ(plant.Sensor, "ZNULLSENSOR");
  EXPECT_EQ(plant.Function, "Func-PowerGen");
  EXPECT_GE(FindById(project, ComponentKind::Function, "Func-PowerGen"), 1);

  // A line with missing columns or a word for a number changes nothing.
  for (const char* bad : {"Short,DEFENSE,Level One,HARD,0,1",
                          "Bad,DEFENSE,Level One,HARD,0,1,1,Concrete,lots,1,10,700,0,90,0,0,0,1,"
                          "ZNULLECM,ZNULLSENSOR,0,ST.KVM,0,0,0"}) {
    WriteFile(In("bad/Structures.txt"), CrLf({bad}));
    WriteFile(In("bad/StructureWeapons.txt"), "");
    WriteFile(In("bad/StructureFunctions.txt"), "");
    ui_.FileResults = {{true, PathToBytes(In("bad/Structures.txt")), 1}};
    SourceFileDialog other;
    EXPECT_NE(ImportStructureStats(session_, project, other).Error, 0);
    EXPECT_EQ(project.Structures.Last(), 3);
  }
  // No answer for one of the three files: nothing changes.
  std::filesystem::remove(In("bad/StructureFunctions.txt"));
  // The second dialog is declined, so the import reports Cancelled instead of an error.
  ui_.FileResults = {{true, PathToBytes(In("bad/Structures.txt")), 1}, {false, {}, 0}};
  SourceFileDialog cancelled;
  EXPECT_TRUE(ImportStructureStats(session_, project, cancelled).Cancelled);
  EXPECT_EQ(project.Structures.Last(), 3);
}

TEST_F(StructuresTest, FeatureImportReadsWordsInAnyCase) {
  LoadShipped();
  // Type words in three letter cases; SPACESHIP is not a known type.
  WriteFile(In("game/Features.txt"), CrLf({"Stone,1,1,0,10,500,FT.KVM,boulder,1,0,1",
                                           "Drum,1,1,1,0,50,FD.KVM,OIL DRUM,1,1,0",
                                           "Odd,1,1,1,0,50,FD.KVM,SPACESHIP,1,0,0"}));
  WriteFile(In("game/Names.txt"), "// names\n\nStone\t\"Big Stone\"\n");
  SourceFileDialog dialog;
  ui_.FileResults = {{true, PathToBytes(In("game/Features.txt")), 1}};
  DataSet& project = session_.ProjectSet;
  ASSERT_EQ(ImportFeatureStats(session_, project, dialog).Error, 0);
  ASSERT_EQ(project.Features.Last(), 3);
  const FeatureData& stone = project.Features.Items[1];
  EXPECT_EQ(stone.Name, "Big Stone");
  // "boulder" gives type 4, the same as Rock's BOULDER. Stone's column 3 is "0", which reads as
  // indestructible, while the Drum's "1" does not.
  EXPECT_EQ(stone.Type, 4);
  EXPECT_TRUE(stone.Indestructible);
  EXPECT_TRUE(stone.Obstacle);
  EXPECT_FALSE(stone.MiscFlag);
  EXPECT_EQ(project.Features.Items[2].Type, 1);
  EXPECT_FALSE(project.Features.Items[2].Indestructible);
  EXPECT_TRUE(project.Features.Items[2].MiscFlag);
  // The unknown type word gives type 0 and an error box naming the feature.
  EXPECT_EQ(project.Features.Items[3].Type, 0);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Internal error: unable to locate name for feature type Odd");
  // Compiled and read back, an indestructible feature stays one.
  EXPECT_EQ(SplitStatsLine(FeatureStatsLine(stone))[3], "0");
  FeatureData again;
  ASSERT_EQ(ParseFeatureLine(again, FeatureStatsLine(stone)), 0);
  EXPECT_TRUE(again.Indestructible);

  // A five-column line fails the import and leaves the three features.
  WriteFile(In("bad/Features.txt"), CrLf({"Stone,1,1,0,10"}));
  ui_.FileResults = {{true, PathToBytes(In("bad/Features.txt")), 1}};
  SourceFileDialog other;
  EXPECT_NE(ImportFeatureStats(session_, project, other).Error, 0);
  EXPECT_EQ(project.Features.Last(), 3);
}

TEST_F(StructuresTest, CompileChecksInOrder) {
  LoadShipped();
  struct Case {
    std::string What;
    // Each case changes one field of an otherwise sound tower and lists the warning and error
    // codes it should produce, in order.
    std::function<void(StructureData&)> Change;
    std::vector<int> Warnings;
    std::vector<int> Errors;
  };
  const std::vector<Case> cases = {
      {"sound", [](StructureData&) {}, {}, {}},
      {"factory over the limit",
       [](StructureData& s) {
         s.Type = 16;
         s.Limit = 6;
       },
       {27},
       {}},
      {"negative cost", [](StructureData& s) { s.BuildTime = -1; }, {23}, {}},
      {"unknown sensor", [](StructureData& s) { s.Sensor = "NoSuch"; }, {30}, {}},
      {"ECM in the sensor slot", [](StructureData& s) { s.Sensor = "DefaultECM"; }, {}, {31}},
      {"turret sensor as secondary", [](StructureData& s) { s.Sensor = "Sensor-CB"; }, {}, {31}},
      {"unknown ECM", [](StructureData& s) { s.ECM = ""; }, {30}, {}},
      {"turret ECM as secondary", [](StructureData& s) { s.ECM = "ECM-Jammer"; }, {}, {31}},
      {"unknown weapon", [](StructureData& s) { s.Turret = "NoGun"; }, {28}, {}},
      {"aircraft weapon", [](StructureData& s) { s.Turret = "Bomb-Heavy"; }, {}, {29}},
      {"internal sensor as turret",
       [](StructureData& s) {
         s.TurretType = 1;
         s.Turret = "BabaSensor";
       },
       {29},
       {}},
      {"sensor turret with a turret sensor secondary",
       [](StructureData& s) {
         s.TurretType = 1;
         s.Turret = "Sensor-Turret";
         s.Sensor = "Sensor-CB";
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    StructureData s = Tower("Check", "MG-Heavy");
    c.Change(s);
    session_.ProjectSet.Structures.Items = {{}, s};
    MarkChanged(session_, session_.ProjectSet, 7, 2);
    // The structures, weapons and sensors are merged into CompileSet before the checks, because
    // the checks look up turret, sensor and ECM IDs there.
    ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Structure), 0);
    ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Weapon), 0);
    ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Sensor), 0);
    CompileReport report;
    // Each list starts with one placeholder, which Codes skips; the checks must add exactly one
    // note, the total.
    report.Notes.resize(1);
    report.Warnings.resize(1);
    report.Errors.resize(1);
    CheckCompileStructures(session_, report);
    EXPECT_EQ(Codes(report.Warnings), c.Warnings);
    EXPECT_EQ(Codes(report.Errors), c.Errors);
    ASSERT_EQ(report.Notes.size(), 2u);
    // For example, if the standard's Last is 40, stock rows 0 to 40 plus the one custom tower give
    // "42 total structures (1 custom)".
    EXPECT_EQ(report.Notes[1].Text, std::to_string(session_.StandardSet.Structures.Last() + 1) +
                                        " total structures (1 custom)");
  }
}

// The editor's "Total:": build power / 50 + build points / the builder's rate, one decimal.
TEST(StructureCalculationsTest, BuildTimeOfEachBuilder) {
  struct Case {
    int Cost, BuildTime, Rate;
    const char* Text;
  };
  // The expected times imply a truck rate of 10 (100/50 + 450/10 = 47.0), an upgraded truck rate
  // of 15 (2 + 30 = 32.0) and an engineer rate of 5 (2 + 90 = 92.0). The largest case, 32767/50 +
  // 32767/10 = 3932.04, rounds to "3932.0", and a rate of 0 gives the truck's time.
  const Case cases[] = {
      {100, 450, kUpgradedTruckBuildRate, "32.0 sec"},
      {100, 450, kTruckBuildRate, "47.0 sec"},
      {100, 450, kEngineerBuildRate, "92.0 sec"},
      {25, 0, kTruckBuildRate, "0.5 sec"},
      {0, 7, kEngineerBuildRate, "1.4 sec"},
      {-50, 10, kTruckBuildRate, "0.0 sec"},  // a negative cost the verification reports
      {32767, 32767, kTruckBuildRate, "3932.0 sec"},
      {100, 450, 0, "47.0 sec"},  // no builder chosen: the truck
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StructureBuildTimeText(c.Cost, c.BuildTime, c.Rate), c.Text)
        << c.Cost << " " << c.BuildTime << " " << c.Rate;
  }
}

// "Sight Range:" is the project's sensor of that ID before the standard's, in map squares.
TEST_F(StructuresTest, SightRangeOfTheProjectSensorFirst) {
  LoadShipped();
  const int stock = FindById(session_.StandardSet, ComponentKind::Sensor, "DefaultSensor1Mk1");
  ASSERT_GT(stock, 0);
  const auto& standard = session_.StandardSet.Sensors.Items[static_cast<std::size_t>(stock)];
  EXPECT_EQ(SightRangeText(session_, "DefaultSensor1Mk1"),
            FormatFixed(standard.Range / 128.0, 1) + " sq");
  auto own = standard;
  own.Range = 1088;
  session_.ProjectSet.Sensors.Items.push_back(own);
  // The project sensor with range 1088 wins over the stock one: 1088 / 128 = 8.5.
  EXPECT_EQ(SightRangeText(session_, "DefaultSensor1Mk1"), "8.5 sq");
  // An ID found in neither set gives an empty text.
  EXPECT_EQ(SightRangeText(session_, "NoSuchSensor"), "");
}

}  // namespace
}  // namespace tb::test
