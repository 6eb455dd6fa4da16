// Sensors and ECM systems, repair and construction systems and commanders in project files:
// the current records written and read back, the older records and versions read, and the
// damaged or newer ones refused without losing the rest.

#include <gtest/gtest.h>

#include "core/activity_log.h"
#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"

namespace tb::test {
namespace {

// Weight 70000 and Range 100000 are beyond 16 bits, and BuildTime is negative, so the round trip
// shows that each field's width and sign survive.
SensorData Sensor(const std::string& id, int kind, int type) {
  SensorData s;
  s.ID = id;
  s.Kind = static_cast<std::int16_t>(kind);
  s.Type = static_cast<std::int16_t>(type);
  s.Name = "Name of " + id;
  s.TechLevel = 5;
  s.Ignore = true;
  s.DesignWindow = true;
  s.AutoEnable = true;
  s.Cost = 120;
  s.BuildTime = -900;
  s.Weight = 70000;
  s.HitPoints = 44;
  s.SystemPoints = 12;
  s.BodyPts = 300;
  s.Range = 100000;
  s.Power = 1500;
  s.MountGFX = "MTMEDIUM.KVM";
  s.TurretGFX = "Dish.kvm";
  return s;
}

RepairData Repair(const std::string& id, int kind, int type) {
  RepairData r;
  r.ID = id;
  r.Name = "Name of " + id;
  r.Kind = static_cast<std::int16_t>(kind);
  r.Type = static_cast<std::int16_t>(type);
  r.TechLevel = 6;
  r.Ignore = true;
  r.DesignWindow = true;
  r.AutoEnable = false;
  r.Cost = 50;
  r.BuildTime = 450;
  r.Weight = 80000;
  r.HitPoints = 60;
  r.SystemPoints = 10;
  r.BodyPts = 120;
  r.MountGFX = "MTLIGHT.KVM";
  r.TurretGFX = "ARM";
  r.SkillRate = 20;
  // RepairMisc is given only to repair systems (Kind 1); construction systems keep 0.
  r.RepairMisc = kind == 1 ? 10 : 0;
  return r;
}

CommanderData Commander(const std::string& id, bool useRef) {
  CommanderData c;
  c.ID = id;
  c.Name = "Name of " + id;
  c.TechLevel = 1;
  c.AutoEnable = true;
  c.WeaponID = "MG-Heavy";
  c.UseRef = useRef;
  // Amounts are set only without UseRef, because a UseRef record stores none and they would not
  // come back.
  if (!useRef) {
    c.Cost = 150;
    c.BuildTime = 1200;
    c.Weight = 40000;
  }
  return c;
}

class TurretRecordsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The shipped standard.dtb is copied in and read, which gives the standard weapons, such as
    // MG-Heavy, that reference lookups fall back to.
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
    // Logged flushes the log before reading the file, so a search sees the lines written during
    // the load.
    session_.Log.Configure(folder_, true, &clock_);
    session_.Log.StartLog();
  }

  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
  DataSet Load(const std::string& name) {
    DataSet set;
    LoadFile(session_, Path(name), set);
    return set;
  }
  bool Logged(std::string_view text) {
    session_.Log.FlushLog();
    return ReadFile(In(std::string(kLogFileName))).find(text) != std::string::npos;
  }

  // A project file of `records` after the usual header.
  DataSet LoadRecords(const std::function<void(BinaryWriter&)>& records) {
    BinaryWriter out;
    out.Bytes(ProjectFileHeader());
    records(out);
    WriteFile(In("made.kvp"), out.Data());
    return Load("made.kvp");
  }
};

TEST_F(TurretRecordsTest, SavedProjectLoadsEveryKindBackFieldForField) {
  DataSet& project = session_.ProjectSet;
  project.Sensors.Items = {{}, Sensor("S1", 0, 5), Sensor("E1", 1, 1), Sensor("S0", 0, 0)};
  project.Maintenance.Items = {{}, Repair("R1", 1, 1), Repair("C1", 0, 0), Repair("R0", 1, 0)};
  project.Commanders.Items = {{}, Commander("K1", false), Commander("K2", true)};
  MarkChanged(session_, project, 1, 2);
  ASSERT_EQ(SaveBinary(session_, Path("all.kvp")), 0);
  // Saving stamps each array with its current record version.
  EXPECT_EQ(project.Sensors.Version, 265);
  EXPECT_EQ(project.Maintenance.Version, 261);
  EXPECT_EQ(project.Commanders.Version, 264);

  const DataSet loaded = Load("all.kvp");
  // 0x2 is the commander bit, 0x4 the sensor bit and 0x10 the repair bit; no ECMs or Trck records
  // are written, since both kinds are saved inside Snsr and Repr.
  EXPECT_EQ(loaded.LoadedKinds, 0x2u | 0x4u | 0x10u);
  EXPECT_EQ(loaded.Sensors.Items, project.Sensors.Items);
  EXPECT_EQ(loaded.Maintenance.Items, project.Maintenance.Items);
  EXPECT_EQ(loaded.Commanders.Items, project.Commanders.Items);
  EXPECT_FALSE(Logged("Size mismatch"));
}

TEST_F(TurretRecordsTest, FlagBytesOfTheCurrentRecords) {
  DataSet& project = session_.ProjectSet;
  SensorData ecm;
  ecm.ID = "E";
  ecm.Kind = 1;
  ecm.Type = 1;
  ecm.TechLevel = 1;
  project.Sensors.Items.push_back(ecm);
  RepairData truck;
  truck.ID = "T";
  truck.Kind = 0;
  truck.DesignWindow = true;
  project.Maintenance.Items.push_back(truck);
  CommanderData brain;
  brain.ID = "B";
  brain.TechLevel = 1;
  brain.UseRef = true;
  brain.Cost = 99;  // not stored with UseRef
  project.Commanders.Items.push_back(brain);
  ASSERT_EQ(SaveBinary(session_, Path("flags.kvp")), 0);
  const std::string bytes = ReadFile(In("flags.kvp"));
  // The record body starts after the 6-byte tag, the 2-byte version and the 4-byte length; with ID
  // "E" taking 2 bytes and an empty name 1 byte, the type is at +3 and the flags at +4.
  auto body = [&](std::string_view tag) { return bytes.find(tag) + 6 + 2 + 4; };
  // [Snsr]: ID, name, type, flags: ECM bit 7, Tech1 bit 3.
  const std::size_t sensor = body("[Snsr]");
  EXPECT_EQ(static_cast<unsigned char>(bytes[sensor + 3]), 1);
  EXPECT_EQ(static_cast<unsigned char>(bytes[sensor + 4]), 0x80 | 0x08);
  // [Repr]: ID, name, flags: construction bit 7, design bit 0.
  EXPECT_EQ(static_cast<unsigned char>(bytes[body("[Repr]") + 3]), 0x81);
  // [Cmdr]: ID, name, flags: UseRef bit 7, Tech1 bit 3; the weapon ID ends the body.
  const std::size_t commander = bytes.find("[Cmdr]");
  EXPECT_EQ(static_cast<unsigned char>(bytes[body("[Cmdr]") + 3]), 0x88);
  // commander + 8 is the first length byte, so 5 = 2 (ID) + 1 (name) + 1 (flags) + 1 (empty weapon
  // ID), with no amounts.
  const auto length = static_cast<unsigned char>(bytes[commander + 8]);
  EXPECT_EQ(length, 2 + 1 + 1 + 1);

  const DataSet loaded = Load("flags.kvp");
  EXPECT_EQ(loaded.Commanders.Items[1].TechLevel, 1);
  EXPECT_TRUE(loaded.Commanders.Items[1].UseRef);
  // The Cost of 99 was not saved and loads back as 0.
  EXPECT_EQ(loaded.Commanders.Items[1].Cost, 0);
  EXPECT_EQ(loaded.Maintenance.Items[1].Kind, 0);
}

TEST_F(TurretRecordsTest, OlderSensorRecordKeepsItsTypeInTheFlagsByte) {
  // Version 260 has no separate type byte, so the type and the ECM bit are taken from the one
  // flags byte.
  const DataSet loaded = LoadRecords([](BinaryWriter& out) {
    WriteRecord(out, "[Snsr]", 260, [&] {
      out.ShortText("OLD");
      out.NameText("Old sensor");
      out.U8(0xA1);  // type 5 in bits 5 to 7, ECM bit 7, design bit 0
      for (int i = 0; i < 5; ++i) out.I16(i + 1);
      out.I32(6);
      out.I32(7);
      out.I16(8);
      out.NameText("M.KVM");
      out.NameText("T.KVM");
    });
  });
  ASSERT_EQ(loaded.Sensors.Last(), 1);
  const SensorData& s = loaded.Sensors.Items[1];
  EXPECT_EQ(s.Type, 5);
  EXPECT_EQ(s.Kind, 1);
  EXPECT_TRUE(s.DesignWindow);
  EXPECT_FALSE(s.Ignore);
  // BodyPts comes from the third short and Range from the second int.
  EXPECT_EQ(s.BodyPts, 3);
  EXPECT_EQ(s.Range, 7);
  EXPECT_EQ(s.TurretGFX, "T.KVM");
  // The loaded version stays 260, the version of the record read.
  EXPECT_EQ(loaded.Sensors.Version, 260);
}

// An "[ECMs]" record of an older file: the ECM flags of its own layout, both loaded bits, the
// version kept only when higher; an ECM system that the same file also carries as "[Snsr]" is
// not taken twice.
TEST_F(TurretRecordsTest, OlderEcmRecordsJoinTheSensorArray) {
  auto ecmBody = [](BinaryWriter& out, const std::string& id) {
    out.ShortText(id);
    out.NameText("Jammer");
    // In this layout 0x20 makes the system a turret with Type 1, and the Tech3 bit loads as
    // TechLevel 4.
    out.U8(0x40 | 0x20 | 0x02);  // Ignore, turret, Tech3
    for (int i = 0; i < 5; ++i) out.I16(10 * (i + 1));
    out.I32(600);
    out.I16(900);
    out.NameText("MT.KVM");
    out.NameText("EC.KVM");
  };
  const DataSet loaded = LoadRecords([&](BinaryWriter& out) {
    WriteRecord(out, "[Snsr]", 265, [&] {
      const SensorData s = Sensor("JAM", 1, 1);
      out.ShortText(s.ID);
      out.NameText(s.Name);
      // The current layout has its type byte (1) before the flags, where 0x80 marks an ECM.
      out.U8(1);
      out.U8(0x80);
      for (int i = 0; i < 5; ++i) out.I16(1);
      out.I32(1);
      out.I32(0);
      out.I16(1);
      out.NameText("");
      out.NameText("");
    });
    WriteRecord(out, "[ECMs]", 260, [&] { ecmBody(out, "OLDJAM"); });
    WriteRecord(out, "[ECMs]", 260, [&] { ecmBody(out, "JAM"); });
  });
  // 0x4 comes from the Snsr record and 0x8 from the ECMs records.
  EXPECT_EQ(loaded.LoadedKinds, 0x4u | 0x8u);
  // 260 is lower than 265, so the version stays 265.
  EXPECT_EQ(loaded.Sensors.Version, 265);
  ASSERT_EQ(loaded.Sensors.Last(), 2);
  const SensorData& e = loaded.Sensors.Items[2];
  EXPECT_EQ(e.ID, "OLDJAM");
  EXPECT_EQ(e.Kind, 1);
  EXPECT_EQ(e.Type, 1);
  EXPECT_TRUE(e.Ignore);
  EXPECT_EQ(e.TechLevel, 4);
  EXPECT_EQ(e.SystemPoints, 50);
  EXPECT_EQ(e.Weight, 600);
  EXPECT_EQ(e.Power, 900);
  EXPECT_EQ(e.TurretGFX, "EC.KVM");
  EXPECT_EQ(loaded.Sensors.Items[1].Name, "Name of JAM");  // the first record of the ID stays
  EXPECT_TRUE(Logged("JAM is in the sensors data twice"));
}

TEST_F(TurretRecordsTest, RepairRecordsOfEveryVersion) {
  auto repairBody = [](BinaryWriter& out, const std::string& id, int flags, bool misc) {
    out.ShortText(id);
    out.NameText(id + " name");
    out.U8(flags);
    for (int i = 0; i < 5; ++i) out.I16(i + 1);
    out.I32(6);
    out.I16(7);
    out.NameText("M.KVM");
    out.NameText("T.KVM");
    if (misc) out.I16(8);
  };
  const DataSet loaded = LoadRecords([&](BinaryWriter& out) {
    // Before 261 bit 7 means nothing: always a repair system.
    WriteRecord(out, "[Repr]", 260, [&] { repairBody(out, "R260", 0x80 | 0x20 | 0x01, true); });
    WriteRecord(out, "[Repr]", 261, [&] { repairBody(out, "C261", 0x80 | 0x08, true); });
    // Trck records have no RepairMisc short, and every one loads as a construction system (Kind
    // 0).
    WriteRecord(out, "[Trck]", 260, [&] { repairBody(out, "TRUCK", 0x20 | 0x10 | 0x01, false); });
    // Version 262 is newer than the repair records this reader knows, so it gives one message and
    // is skipped, while the three earlier records stay.
    WriteRecord(out, "[Repr]", 262, [&] { repairBody(out, "NEW", 0, true); });
  });
  EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Cannot load repairs data from this KVP; "
                                                         "it was saved in a newer version of "
                                                         "KVTB."});
  EXPECT_EQ(loaded.LoadedKinds, 0x10u | 0x20u);
  ASSERT_EQ(loaded.Maintenance.Last(), 3);
  const RepairData& r = loaded.Maintenance.Items[1];
  EXPECT_EQ(r.Kind, 1);
  EXPECT_EQ(r.Type, 1);
  EXPECT_TRUE(r.DesignWindow);
  // SkillRate comes from the short after the int, and RepairMisc from the trailing short that
  // version 260 carries.
  EXPECT_EQ(r.SkillRate, 7);
  EXPECT_EQ(r.RepairMisc, 8);
  const RepairData& c = loaded.Maintenance.Items[2];
  EXPECT_EQ(c.Kind, 0);
  EXPECT_EQ(c.TechLevel, 1);
  const RepairData& t = loaded.Maintenance.Items[3];
  EXPECT_EQ(t.ID, "TRUCK");
  EXPECT_EQ(t.Kind, 0);
  EXPECT_TRUE(t.Ignore);
  EXPECT_TRUE(t.AutoEnable);
  EXPECT_TRUE(t.DesignWindow);
  EXPECT_EQ(t.TurretGFX, "T.KVM");
  EXPECT_EQ(t.RepairMisc, 0);
  EXPECT_FALSE(Logged("Size mismatch"));
}

// Up to 263 a commander stores its amounts as differences from its reference weapon (the
// loaded file's, else the standard's, else zeros), as many as the version knew.
TEST_F(TurretRecordsTest, OlderCommanderRecordsAddTheirDifferencesToTheWeapon) {
  // Older commander bodies: ID, name, flags and weapon ID, followed by as many difference fields
  // as the version knew.
  auto commander = [](BinaryWriter& out, const std::string& id, const std::string& weapon,
                      bool useRef) {
    out.ShortText(id);
    out.NameText(id);
    out.U8(useRef ? 0x80 : 0);
    out.NameText(weapon);
  };
  // The reference weapon comes from the file itself: a saved project's weapon record.
  WeaponData reference;
  reference.ID = "REF";
  reference.Cost = 100;
  reference.BuildTime = 300;
  reference.Weight = 777;
  session_.ProjectSet.Weapons.Items.push_back(reference);
  ASSERT_EQ(SaveBinary(session_, Path("ref.kvp")), 0);
  const std::string saved = ReadFile(In("ref.kvp"));
  // The copied bytes start at the weapon record, so the loaded file holds REF as its own weapon.
  const std::string weaponRecord = saved.substr(saved.find("[Wepn]"));
  const DataSet loaded = LoadRecords([&](BinaryWriter& out) {
    out.Bytes(weaponRecord);
    WriteRecord(out, "[Cmdr]", 262, [&] {
      // Version 262 stores cost and build-time differences, and they are read even with UseRef
      // set.
      commander(out, "K262", "REF", true);  // read whatever UseRef says
      out.I16(10);
      out.I16(-5);
    });
    // Version 260 stores no differences, and MG-Heavy is not in the file, so the standard weapon's
    // amounts are used.
    WriteRecord(out, "[Cmdr]", 260, [&] { commander(out, "K260", "MG-Heavy", false); });
    WriteRecord(out, "[Cmdr]", 263, [&] {
      // NOWHERE is in neither set, so the base is zeros; version 263 adds an int weight difference
      // to the two shorts.
      commander(out, "K263", "NOWHERE", false);
      out.I16(1);
      out.I16(2);
      out.I32(3);
    });
    // Version 265 is newer than the commander layout this reader knows, so it is refused with a
    // message.
    WriteRecord(out, "[Cmdr]", 265, [&] { commander(out, "K265", "REF", true); });
  });
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>{"Cannot load commanders data from this KVP; it was saved in "
                                     "a newer version of KVTB."});
  ASSERT_EQ(loaded.Commanders.Last(), 3);
  const CommanderData& k262 = loaded.Commanders.Items[1];
  // 100 + 10 = 110 and 300 - 5 = 295; the weight stays 777 because version 262 stores no weight
  // difference.
  EXPECT_EQ(k262.Cost, 110);
  EXPECT_EQ(k262.BuildTime, 295);
  EXPECT_EQ(k262.Weight, 777);
  EXPECT_TRUE(k262.UseRef);
  const int stock = FindById(session_.StandardSet, ComponentKind::Weapon, "MG-Heavy");
  ASSERT_GT(stock, 0);
  const WeaponData& heavy = session_.StandardSet.Weapons.Items[static_cast<std::size_t>(stock)];
  EXPECT_EQ(loaded.Commanders.Items[2].Cost, heavy.Cost);
  EXPECT_EQ(loaded.Commanders.Items[2].Weight, heavy.Weight);
  const CommanderData& k263 = loaded.Commanders.Items[3];
  EXPECT_EQ(k263.Cost, 1);
  EXPECT_EQ(k263.BuildTime, 2);
  EXPECT_EQ(k263.Weight, 3);
  // The highest version among the records read, 263, is kept.
  EXPECT_EQ(loaded.Commanders.Version, 263);
  EXPECT_EQ(loaded.LoadedKinds, 0x1u | 0x2u);
}

// A damaged record asks the load-error dialog with the kind word; "No" drops the kind (for
// "[ECMs]" only its loaded bit: the records read so far stay).
TEST_F(TurretRecordsTest, DamagedRecordsAskWithTheirKindWord) {
  struct Case {
    std::string Tag;
    std::string KindWord;
    int RecordsLeft;
    std::uint32_t Loaded;
  };
  for (const Case& c : {Case{"[Snsr]", "Sensors", 0, 0u}, Case{"[ECMs]", "ECMs", 1, 0x4u},
                        Case{"[Repr]", "Repairs", 0, 0u}, Case{"[Trck]", "Trucks", 0, 0u},
                        Case{"[Cmdr]", "Commanders", 0, 0u}}) {
    SCOPED_TRACE(c.Tag);
    ui_.Messages.clear();
    // One No answer is queued for the single load-error dialog.
    ui_.Answers = {Answer::No};
    const DataSet loaded = LoadRecords([&](BinaryWriter& out) {
      // For ECMs a valid Snsr record comes first, to show that records read before the damage
      // survive.
      if (c.Tag == "[ECMs]") {
        WriteRecord(out, "[Snsr]", 265, [&] {
          out.ShortText("KEPT");
          out.NameText("");
          out.U8(0);
          out.U8(0);
          for (int i = 0; i < 5; ++i) out.I16(0);
          out.I32(0);
          out.I32(0);
          out.I16(0);
          out.NameText("");
          out.NameText("");
        });
      }
      // The header is written by hand so the length can claim 100 bytes, more than the file holds.
      out.FixedText(c.Tag, 6);
      out.I16(260);
      out.I32(100);  // longer than the file
      out.ShortText("CUT");
    });
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_NE(ui_.Messages[0].Text.find("Unable to load this KVP's " + c.KindWord + " data"),
              std::string::npos)
        << ui_.Messages[0].Text;
    const int records = c.Tag == "[Cmdr]" ? loaded.Commanders.Last()
                        : c.Tag == "[Snsr]" || c.Tag == "[ECMs]" ? loaded.Sensors.Last()
                                                                 : loaded.Maintenance.Last();
    EXPECT_EQ(records, c.RecordsLeft);
    // For ECMs only the sensor bit remains set; for every other kind nothing is loaded.
    EXPECT_EQ(loaded.LoadedKinds, c.Loaded);
  }
}

TEST_F(TurretRecordsTest, SizeMismatchIsLoggedWithTheItem) {
  LoadRecords([](BinaryWriter& out) {
    WriteRecord(out, "[Cmdr]", 264, [&] {
      out.ShortText("LONG");
      out.NameText("");
      out.U8(0x80);
      out.NameText("REF");
      // The four extra bytes go beyond the 264 layout, so the loader logs a size mismatch that
      // names the item.
      out.I32(0);  // four bytes the reader does not know
    });
  });
  EXPECT_TRUE(Logged("Size mismatch in commanders data"));
  EXPECT_TRUE(Logged("Item: LONG"));
}

}  // namespace
}  // namespace tb::test
