#include "data/project_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"
#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/file_loading.h"
#include "data/load_losses.h"
#include "data/master_database.h"
#include "data/record_frame.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

WeaponData SampleWeapon(const std::string& id) {
  WeaponData w;
  w.ID = id;
  w.Name = "Sample " + id;
  w.Type = 7;
  w.Ignore = true;
  w.AutoEnable = true;
  w.TechLevel = 5;
  w.Cost = 120;
  w.BuildTime = 900;
  w.HitPoints = 44;
  w.Weight = 70000;
  w.BodyPts = 300;
  w.DesignWindow = true;
  w.ShotRecoil = -12;
  w.MinimumRange = 256;
  w.ShortRange = 100000;
  w.LongRange = 200000;
  w.ShortHit = 60;
  w.LongHit = 40;
  w.ShotFacesCam = true;
  w.ExploFacesCam = true;
  w.ShotReload = 35;
  w.SalvoReload = 120;
  w.Explosions = 2;
  w.SalvoFire = 4;
  w.ShotVisible = 9;
  w.Firepower = 250;
  w.WeaponClass = 1;
  w.Warhead = 3;
  w.BlastRadius = 128;
  w.RadiusHit = 50;
  w.RadiusDamage = 80;
  w.ImpactVisible = 11;
  w.Incendiary = 30;
  w.IncenSize = 64;
  w.IncenDamage = 15;
  w.Airspeed = 1500;
  w.IDFHeight = 300;
  w.UseMoving = true;
  w.FlightPath = 5;
  w.RotateSide = true;
  w.RotateDown = 15;
  w.RotateUp = 80;
  w.Targets = 3;
  w.VTOLSalvoes = 2;
  w.ExploLight = true;
  w.TurretGFX = "GNTURRET.KVM";
  w.MuzzleGFX = "Muzzle1.kvm";
  w.FiringGFX = "FXFLASH.KVM";
  w.ShotGFX = "0";
  w.ExploHitGFX = "FXHIT.KVM";
  w.ExploMissGFX = "FXMISS.KVM";
  w.ExploSplashGFX = "FXSPLASH.KVM";
  w.ExploSize = 120;
  w.TrailGFX = "";
  w.FiringSoundFX = "Gun1.wav";
  w.ExploSoundFX = "BOOM.WAV";
  return w;
}

class ProjectFileTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }

  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }

  DataSet Load(const std::string& name) {
    DataSet set;
    LoadFile(session_, Path(name), set);
    return set;
  }

  // A project file made by hand: signature, variant word, an [Info] of version 265, then the
  // given records.
  static std::string Header(std::string_view signature = "KVTB 2.6.4") {
    return ProjectFileHeader(signature);
  }
};

TEST_F(ProjectFileTest, SavedProjectLoadsBackFieldForField) {
  DataSet& project = session_.ProjectSet;
  project.Weapons.Items.push_back(SampleWeapon("W1"));
  WeaponData second = SampleWeapon("W2");
  second.BlastRadius = 0;   // drops the blast values
  second.SystemPoints = 9;  // not stored
  second.TechLevel = 1;
  project.Weapons.Items.push_back(second);
  project.ArchiveFile = "Alpha.kva";
  project.InternalName = "Alpha";
  project.Priority = 70000;
  project.Corequisites = {{"base.kva", "kvbase", 100}, {"more.kva", "More", -3}};
  project.ModelLinks = {"models/Gun.kvm", "EXTRA.KVM"};
  project.Warheads.Rows[2].Enabled = true;
  project.Warheads.Rows[2].Modifiers[4] = 321;
  MarkChanged(session_, project, 6, 2);

  ASSERT_EQ(SaveBinary(session_, Path("mod")), 0);  // ".kvp" is added
  EXPECT_FALSE(HasUnsavedChanges(project));
  EXPECT_EQ(project.FormatVersion, 264);

  const DataSet loaded = Load("mod.kvp");
  EXPECT_EQ(loaded.FileKind, kFileProject);
  EXPECT_EQ(loaded.LoadedKinds, 0x1u | 0x2000u | kLoadedModelLinks);
  EXPECT_EQ(loaded.CreatorVersion, "2.16.128");
  EXPECT_EQ(loaded.Standard, project.Standard);
  EXPECT_EQ(loaded.ArchiveFile, "Alpha.kva");
  EXPECT_EQ(loaded.Priority, 70000);
  EXPECT_EQ(loaded.Corequisites, project.Corequisites);
  EXPECT_EQ(loaded.ModelLinks, project.ModelLinks);
  ASSERT_EQ(loaded.Weapons.Last(), 2);
  EXPECT_EQ(loaded.Weapons.Items[1], SampleWeapon("W1"));
  WeaponData expected = second;
  expected.RadiusHit = 0;
  expected.RadiusDamage = 0;
  expected.SystemPoints = 0;
  EXPECT_EQ(loaded.Weapons.Items[2], expected);
  EXPECT_TRUE(loaded.Warheads.Rows[2].Enabled);
  EXPECT_EQ(loaded.Warheads.Rows[2].Modifiers[4], 321);
  EXPECT_FALSE(loaded.Warheads.Rows[1].Enabled);
}

TEST_F(ProjectFileTest, FlagBytesOfTheCurrentRecordVersion) {
  WeaponData w;
  w.ID = "F";
  w.TechLevel = 1;
  w.Targets = 3;
  w.FlightPath = 2;
  session_.ProjectSet.Weapons.Items.push_back(w);
  ASSERT_EQ(SaveBinary(session_, Path("flags.kvp")), 0);
  const std::string bytes = ReadFile(In("flags.kvp"));
  const std::size_t body = bytes.find("[Wepn]") + 6 + 2 + 4;
  EXPECT_EQ(bytes.substr(body, 3), std::string("\x01"
                                               "F\0",
                                               3));           // ID, empty name
  EXPECT_EQ(static_cast<unsigned char>(bytes[body + 3]), 2);  // Tech1 is bit 1
  const std::size_t flags2 = body + 3 + 1 + 1 + 2 + 2 + 2 + 4 + 2 + 1 + 1 + 12 + 2 + 2;
  EXPECT_EQ(static_cast<unsigned char>(bytes[flags2]), 192 + 2);
  EXPECT_EQ(bytes.find("[WarH]"), std::string::npos);  // no enabled row
  EXPECT_EQ(bytes.find("[File]"), std::string::npos);  // no model links
}

TEST_F(ProjectFileTest, ReadsOlderWeaponRecordLayouts) {
  // Version 264: Tech1 is bit 3, ground targets bit 7; otherwise the current layout.
  BinaryWriter out;
  out.Bytes(Header());
  WriteRecord(out, "[Wepn]", 264, [&] {
    out.ShortText("OLD264");
    out.NameText("Old");
    out.U8(8);  // flags 1
    out.U8(1);
    out.I16(10);
    out.I16(20);
    out.I16(30);
    out.I32(40);
    out.I16(0);
    out.U8(5);
    out.U8(6);
    for (int i = 0; i < 3; ++i) out.I32(100 * (i + 1));
    out.I16(50);
    out.I16(25);
    out.U8(0x80);  // flags 2: ground only in this version
    for (int i = 0; i < 5; ++i) out.I16(i);
    out.U8(0);
    out.I16(0);  // no blast
    out.U8(0);
    out.U8(0);
    for (int i = 0; i < 5; ++i) out.I16(0);
    out.U8(0);
    out.I16(0);
    out.NameText("HIT.KVM");
    out.NameText("*");
    out.NameText("*");
    for (int i = 0; i < 4; ++i) out.NameText("");
    out.I16(7);
    out.I16(1);
    for (int i = 0; i < 3; ++i) out.NameText("");
  });
  WriteFile(In("old.kvp"), out.Data());
  const DataSet loaded = Load("old.kvp");
  ASSERT_EQ(loaded.Weapons.Last(), 1);
  const WeaponData& w = loaded.Weapons.Items[1];
  EXPECT_EQ(w.TechLevel, 1);
  EXPECT_EQ(w.Targets, 1);
  EXPECT_EQ(w.ExploMissGFX, "HIT.KVM");
  EXPECT_EQ(w.ExploSplashGFX, "HIT.KVM");
  EXPECT_EQ(w.HitPoints, 7);
  EXPECT_TRUE(ui_.Messages.empty());
}

// The body of an older weapon record after its name: rotation as three 16-bit values, ranges
// as 32-bit values (16-bit before version 210), no length of its own.
void OlderWeaponBody(BinaryWriter& out, int version, int flags1, int flags2) {
  out.U8(flags1);
  out.U8(4);  // type
  out.I16(11);
  out.I16(22);
  out.I16(33);
  out.I32(44);
  out.I16(0);
  out.I16(1);  // rotates
  out.I16(20);
  out.I16(70);
  for (int i = 0; i < 3; ++i) version < 210 ? out.I16(100) : out.I32(100000);
  out.I16(55);
  out.I16(45);
  out.U8(flags2);
  for (int i = 0; i < 5; ++i) out.I16(3);
  out.U8(0x02 | (2 << 3));  // thermal, warhead 2
  out.I16(64);
  out.I16(30);
  out.I16(40);
  out.U8(0);
  out.U8(0);
  for (int i = 0; i < 5; ++i) out.I16(0);
  out.U8(0);
  out.I16(0);
  for (int i = 0; i < 7; ++i) out.ShortText("");
  out.I16(0);
  out.I16(0);
  for (int i = 0; i < 3; ++i) out.ShortText("");
}

TEST_F(ProjectFileTest, ReadsCountedWeaponRecordsOfOlderFiles) {
  // Format 250: the standard stored as its ID, plain texts, and two weapons under one tag of
  // version 250 (a count, one length for the first record only or for the whole group).
  for (const char* lengthEndsAfter : {"FIRST", "SECOND"}) {
    SCOPED_TRACE(lengthEndsAfter);
    session_.LoadDamage.clear();
    BinaryWriter out;
    out.FixedText("KVTB 2.5.0", 10);
    out.FixedText(".Binary", 7);
    out.I16(4);
    out.FixedText("1.10", 4);
    out.FixedText("[Wepn]", 6);
    out.I16(250);
    out.U8(2);
    const std::size_t lengthAt = out.Position();
    out.I32(0);
    for (const char* id : {"FIRST", "SECOND"}) {
      out.ShortText(id);
      out.I32(0);  // ignored in these versions
      out.ShortText(std::string("Old ") + id);
      out.U8(1);  // auto-enable
      OlderWeaponBody(out, 250, 0x08 | 0x01, 0x80 | 0x10);
      if (std::string(id) == lengthEndsAfter) {
        out.PatchI32(lengthAt, static_cast<std::int32_t>(out.Position() - lengthAt - 4));
      }
    }
    WriteFile(In("v250.kvp"), out.Data());
    const DataSet loaded = Load("v250.kvp");
    EXPECT_EQ(loaded.Standard, "Version110.sdb");
    ASSERT_EQ(loaded.Weapons.Last(), 2);
    const WeaponData& w = loaded.Weapons.Items[2];
    EXPECT_EQ(w.ID, "SECOND");
    EXPECT_EQ(w.Name, "Old SECOND");
    EXPECT_TRUE(w.AutoEnable);
    EXPECT_TRUE(w.DesignWindow);
    EXPECT_EQ(w.TechLevel, 1);
    EXPECT_TRUE(w.RotateSide);
    EXPECT_EQ(w.RotateDown, 20);
    EXPECT_EQ(w.RotateUp, 70);
    EXPECT_TRUE(w.UseMoving);  // bit 4 also meant "usable while moving" then
    EXPECT_EQ(w.Targets, 1);
    EXPECT_EQ(w.WeaponClass, 1);
    EXPECT_EQ(w.Warhead, 2);
    EXPECT_EQ(w.RadiusHit, 30);
    EXPECT_TRUE(ui_.Messages.empty());
    EXPECT_TRUE(session_.LoadDamage.empty());
  }
}

TEST_F(ProjectFileTest, AssociatedStructuresOfVeryOldRecordsAreAddedOrReported) {
  // Format 221: no variant word, no version words, no lengths; a word to skip where the
  // standard's ID stands later; the warheads chart first (all rows enabled, no jump-cyborg,
  // ski or propellor values), then the counted weapons.
  BinaryWriter out;
  out.FixedText("KVTB 2.2.1", 10);
  out.I16(0);
  for (int row = 0; row < kWarheadRows; ++row) {
    for (int t = 0; t < 10; ++t) out.I16(200 + t);
  }
  out.U8(1);
  out.ShortText("ANCIENT");
  out.ShortText("Ancient gun");
  out.U8(2);  // two associated structures: a stock one (any letter case), and one unknown
  out.ShortText("walltower-hvymg");
  out.ShortText("Old Guard Tower");
  out.ShortText("Emplacement-Ancient");
  out.ShortText("Ancient Emplacement");
  OlderWeaponBody(out, 221, 0, 0);
  WriteFile(In("v221.kvp"), out.Data());
  const DataSet loaded = Load("v221.kvp");
  EXPECT_EQ(loaded.Standard, "Version110.sdb");
  ASSERT_EQ(loaded.Weapons.Last(), 1);
  EXPECT_EQ(loaded.Weapons.Items[1].ID, "ANCIENT");
  const WarheadRow& row = loaded.Warheads.Rows[3];
  const WarheadRow& stock = session_.StandardSet.Warheads.Rows[3];
  EXPECT_TRUE(row.Enabled);
  EXPECT_EQ(row.Modifiers[3], 203);
  EXPECT_EQ(row.Modifiers[5], 204);
  EXPECT_EQ(row.Modifiers[8], 205);
  for (int missing : {4, 6, 7}) EXPECT_EQ(row.Modifiers[missing], stock.Modifiers[missing]);
  // The stock structure comes into the project under the name the record gave it.
  ASSERT_EQ(loaded.Structures.Last(), 1);
  EXPECT_EQ(loaded.Structures.Items[1].ID, "WallTower-HvyMG");
  EXPECT_EQ(loaded.Structures.Items[1].Name, "Old Guard Tower");
  EXPECT_EQ(loaded.Structures.Items[1].Turret, "MG-Heavy");
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text,
            "Unable to add structure \"Ancient Emplacement\" for associated weapon \"Ancient gun\" "
            "in 1.11 standard.  That structure has been removed.");
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheTargetAsItWas) {
  WriteFile(In("keep.kvp"), "KVTB 2.6.4.Binary previous bytes");
  const std::string before = ReadFile(In("keep.kvp"));

  WeaponData tooLong;
  tooLong.ID = std::string(256, 'I');
  session_.ProjectSet.Weapons.Items.push_back(tooLong);
  EXPECT_EQ(SaveBinary(session_, Path("keep.kvp")), -kErrOverflow);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  // The step and the number as always, and what did not fit.
  EXPECT_EQ(ui_.Messages[0].Text, "Internal Error #6 in SaveWeps (" + tooLong.ID +
                                      ")\r\n\r\n -- Unable to save this KVP to disk. Sorry!"
                                      "\r\n\r\nID holds 256 characters; at most 255 fit");
  EXPECT_EQ(ui_.Messages[0].Title, "Overflow");

  session_.ProjectSet.Weapons.Items[1].ID = "B";
  session_.ProjectSet.Weapons.Items[1].BodyPts = 40000;  // kept as 16 bits in the file
  ui_.Messages.clear();
  EXPECT_EQ(SaveBinary(session_, Path("keep.kvp")), -kErrOverflow);
  EXPECT_EQ(ReadFile(In("keep.kvp")), before);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text,
            "Internal Error #6 in SaveWeps (B)\r\n\r\n -- Unable to save "
            "this KVP to disk. Sorry!\r\n\r\nBodyPts 40000 is outside "
            "-32768..32767");

  // A read-only target and a missing folder: the "could not save" warning.
  session_.ProjectSet.Weapons.Items[1].BodyPts = 1;
  chmod(In("keep.kvp").c_str(), 0444);
  ui_.Messages.clear();
  if (access(In("keep.kvp").c_str(), W_OK) != 0) {  // root may write anyway
    EXPECT_LT(SaveBinary(session_, Path("keep.kvp")), 0);
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(
        ui_.Messages[0].Text.rfind("Could not save " + Path("keep.kvp") + " back to disk.", 0), 0u);
    EXPECT_EQ(ReadFile(In("keep.kvp")), before);
  }
  ui_.Messages.clear();
  EXPECT_LT(SaveBinary(session_, Path("missing/mod.kvp")), 0);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_NE(ui_.Messages[0].Text.find("Could not save"), std::string::npos);
  EXPECT_NE(ui_.Messages[0].Text.find(Path("missing") + ": No such directory"), std::string::npos)
      << ui_.Messages[0].Text;
  // A folder where the project file should be: the path and the reason.
  fs::create_directories(In("folder.kvp"));
  ui_.Messages.clear();
  EXPECT_LT(SaveBinary(session_, Path("folder.kvp")), 0);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_NE(ui_.Messages[0].Text.find(Path("folder.kvp") + ": Is a directory"), std::string::npos)
      << ui_.Messages[0].Text;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// Writes that pass `bytes` fail ("File too large") while it lives, as on a full disk; unlike a
// read-only folder this holds for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : previous_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*previous_)(int);
};

// A save that cannot be written names the file the modder chose and the system's reason, never
// the temporary file it goes through; the file keeps its bytes.
TEST_F(ProjectFileTest, AFailedWriteNamesTheChosenFileAndTheReason) {
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("A"));
  WriteFile(In("keep.kvp"), "KVTB 2.6.4.Binary previous bytes");
  int atomic = 0;
  std::string atomicReason;
  {
    const FileSizeLimit limit(40);
    EXPECT_LT(SaveBinary(session_, Path("keep.kvp")), 0);
    atomic = WriteFileAtomic(In("other.bin"), std::string(100, 'x'));
    atomicReason = LastFailureReason();
  }
  ASSERT_EQ(ui_.Messages.size(), 1u);
  const std::string& text = ui_.Messages[0].Text;
  EXPECT_NE(text.find("\r\n\r\n" + Path("keep.kvp") + ": File too large"), std::string::npos)
      << text;
  EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
  EXPECT_EQ(ReadFile(In("keep.kvp")), "KVTB 2.6.4.Binary previous bytes");

  EXPECT_NE(atomic, 0);
  EXPECT_EQ(atomicReason, Path("other.bin") + ": File too large");
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_NE(entry.path().filename(), "other.bin");
  }
}

// What a load lost is listed, for kvtb to refuse; a whole file lists nothing.
TEST_F(ProjectFileTest, ALoadListsWhatItLost) {
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("A"));
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("B"));
  ASSERT_EQ(SaveBinary(session_, Path("whole.kvp")), 0);
  const std::string whole = ReadFile(In("whole.kvp"));
  EXPECT_EQ(Load("whole.kvp").Weapons.Last(), 2);
  EXPECT_TRUE(session_.LoadDamage.empty());

  WriteFile(In("cut.kvp"), whole.substr(0, whole.size() - 10));
  const DataSet cut = Load("cut.kvp");
  EXPECT_EQ(cut.Weapons.Last(), 0);  // the load-error dialog's preselected "No" drops the kind
  ASSERT_EQ(session_.LoadDamage.size(), 1u);
  EXPECT_EQ(session_.LoadDamage[0].rfind("Weapon record (version 265) could not be read at byte "),
            0u)
      << session_.LoadDamage[0];
  EXPECT_NE(session_.LoadDamage[0].find("(Input past end of file): all Weapon records and the "
                                        "rest of the file were dropped"),
            std::string::npos)
      << session_.LoadDamage[0];

  // An unknown section skipped, and a record longer than its reader expects.
  std::string skipped = Header();
  BinaryWriter zzzz;
  WriteRecord(zzzz, "[Zzzz]", 1, [&] { zzzz.U8(7); });
  WriteFile(In("skipped.kvp"), skipped + zzzz.Data());
  ui_.Answers = {Answer::Yes};
  Load("skipped.kvp");
  EXPECT_EQ(session_.LoadDamage, (std::vector<std::string>{"the unrecognised section [Zzzz] was "
                                                           "skipped"}));
  Load("whole.kvp");
  EXPECT_TRUE(session_.LoadDamage.empty());
}

// A project read with losses (the user chose to go on) opens untitled, so that neither Save
// nor the auto-save writes over its file, which still holds what could not be read. The
// load-error box names the file, the section and the record; the status line lists the losses.
TEST_F(ProjectFileTest, AProjectLoadedWithLossesOpensUntitled) {
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("A"));
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("B"));
  ASSERT_EQ(SaveBinary(session_, Path("whole.kvp")), 0);
  const std::string whole = ReadFile(In("whole.kvp"));
  const std::string cut = whole.substr(0, whole.size() - 10);
  WriteFile(In("cut.kvp"), cut);

  ui_.Messages.clear();
  ui_.Answers = {Answer::Yes};  // go on loading
  ASSERT_EQ(LoadFileByName(session_, Path("cut.kvp")), 0);
  ASSERT_EQ(session_.ProjectSet.Weapons.Last(), 1);
  ASSERT_EQ(session_.LoadDamage.size(), 1u);
  const std::string loss = session_.LoadDamage[0];
  const std::vector<std::string> texts = ui_.MessageTexts();
  const auto asked = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
    return text.starts_with("Unable to load this KVP's Weapon data");
  });
  ASSERT_NE(asked, texts.end());
  EXPECT_NE(asked->find("?\r\n\r\nFile: " + Path("cut.kvp") + "\r\nSection: [Wepn], section "),
            std::string::npos)
      << *asked;
  EXPECT_NE(asked->find("\r\nRecord: the Weapon record being read at byte "), std::string::npos)
      << *asked;
  EXPECT_TRUE(CurrentLoadingPlace().File.empty());  // named only while a file is read

  EXPECT_TRUE(OpenDamagedUntitled(session_, Path("cut.kvp")));
  EXPECT_TRUE(session_.ProjectSet.FileName.empty());
  EXPECT_EQ(LoadedStatus(session_, Path("cut.kvp")),
            "4|Loaded cut.kvp as an untitled project; reading it lost: " + loss);
  EXPECT_EQ(ReadFile(In("cut.kvp")), cut);

  // A whole file keeps its name.
  ASSERT_EQ(LoadFileByName(session_, Path("whole.kvp")), 0);
  EXPECT_FALSE(OpenDamagedUntitled(session_, Path("whole.kvp")));
  EXPECT_EQ(session_.ProjectSet.FileName, Path("whole.kvp"));
  EXPECT_EQ(LoadedStatus(session_, Path("whole.kvp")), "1|Loaded whole.kvp for editing");
}

TEST_F(ProjectFileTest, OverwritingAnOlderFileAsksFirst) {
  WriteFile(In("old.kvp"), "KVTB 2.0.0 old project");
  ui_.Answers = {Answer::No};
  EXPECT_EQ(SaveBinary(session_, Path("old.kvp")), kSaveDeclined);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text,
            Path("old.kvp") +
                " was saved in an older version of KVTB.  Are you sure you want to overwrite the "
                "older file?  (Older versions of KVTB will no longer be able to read it)");
  EXPECT_EQ(ui_.Messages[0].Title, "KVTB Confirmation");
  EXPECT_EQ(ReadFile(In("old.kvp")), "KVTB 2.0.0 old project");

  ui_.Answers = {Answer::Yes};
  EXPECT_EQ(SaveBinary(session_, Path("old.kvp")), 0);
  ui_.Messages.clear();
  EXPECT_EQ(SaveBinary(session_, Path("old.kvp")), 0);  // our own file: no question
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(ProjectFileTest, LongNamesAreCutAndTheCutIsLogged) {
  session_.Log.Configure(folder_, true, &clock_);
  WeaponData w;
  w.ID = "LONG";
  w.Name = std::string(70, 'n');
  session_.ProjectSet.Weapons.Items.push_back(w);
  ASSERT_EQ(SaveBinary(session_, Path("long.kvp")), 0);
  EXPECT_EQ(Load("long.kvp").Weapons.Items[1].Name, std::string(63, 'n'));
  session_.Log.FlushLog();
  EXPECT_NE(ReadFile(In("KVTB Activity Log.rtf")).find("Name of LONG is longer than 63"),
            std::string::npos);
}

TEST_F(ProjectFileTest, ExportHoldsOnlyTheKind) {
  session_.ProjectSet.Weapons.Items.push_back(SampleWeapon("X"));
  session_.ProjectSet.Warheads.Rows[1].Enabled = true;
  session_.ProjectSet.ModelLinks = {"a.kvm"};
  ASSERT_EQ(ExportKind(session_, ComponentKind::Weapon, Path("weapons.kvp")), 0);
  const std::string bytes = ReadFile(In("weapons.kvp"));
  EXPECT_EQ(bytes.rfind("KVTB 2.6.4.Binary[Info]", 0), 0u);
  EXPECT_NE(bytes.find("[Wepn]"), std::string::npos);
  EXPECT_EQ(bytes.find("[WarH]"), std::string::npos);
  EXPECT_EQ(bytes.find("[File]"), std::string::npos);
}

}  // namespace
}  // namespace tb::test
