// Chassis: master-database rows, the "[Body]" record, Body.txt and its import, and the old
// chassis data files.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/dtb_values.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/record_editing.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"
#include "vehicles/chassis_records.h"
#include "vehicles/chassis_rows.h"
#include "vehicles/chassis_stats.h"
#include "vehicles/old_chassis_file.h"

namespace tb::test {
namespace {

// Fills every field with a distinct value, including a negative cost and all three flags on, so a
// round trip that drops or mixes fields shows up.
ChassisData Sample(const std::string& id) {
  ChassisData c;
  c.ID = id;
  c.Name = "Chassis " + id;
  c.TechLevel = 5;
  c.Ignore = true;
  c.DesignWindow = true;
  c.AutoEnable = true;
  c.Size = 3;
  c.Cost = -2;
  c.BuildTime = 1200;
  c.Spare = 77;
  c.SystemPoints = 9;
  c.EngineOutput = 70000;
  c.Weight = 123456;
  c.Armor = {31, -4};
  c.BodyPts = 900;
  c.BodyGFX = "CBBIG.KVM";
  c.JetTrailGFX = "0";
  return c;
}

class ChassisTest : public ProgramFolderTest {
 protected:
  // Reads the shipped standard.dtb into StandardSet and leaves ProjectSet empty, the state the
  // later tests build on.
  void LoadShipped() {
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }
  // Feeds the rows to ReadChassisRows in the given mode, kSectionAdd or kSectionEdit, and returns
  // its result.
  int ReadRows(const std::string& rows, int mode) {
    DtbReader reader(rows);
    return ReadChassisRows(session_, reader, mode, 20);
  }
  std::vector<std::string> Ids(const DataSet& set) const {
    std::vector<std::string> ids;
    for (const ChassisData& c : set.Chassis.Items) ids.push_back(c.ID);
    return ids;
  }
  // Paths are passed to the loading functions as byte strings.
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
};

TEST_F(ChassisTest, DatabaseRowsReadAndWriteEveryValue) {
  const std::string rows = CrLf({
      R"("ZNULLBODY","Null Chassis",0,0,0,0,0,0,0,0,0,0,0,0,0,"0","0",0)",
      R"("B1","Light One",0,0,1,2,15,250,7,3,480,600,8,6,80,"CBONE","jetx",-1)",
      R"("B2","Two",1,1,0,1,20,300,0,0,500,700,9,8,95,"CBTWO.KVM","0",0)",
      "End.Bodys",
  });
  // Three rows give 2, with the null chassis in slot 0 and B1 in slot 1.
  ASSERT_EQ(ReadRows(rows, kSectionAdd), 2);
  const ChassisData& b1 = session_.StandardSet.Chassis.Items[1];
  EXPECT_EQ(session_.StandardSet.Chassis.Items[0].ID, "ZNULLBODY");
  EXPECT_EQ(b1.Name, "Light One");
  // The three columns after the name are level flags: 0,0,1 yields 4 here, and 0,1,0 in the edit
  // test yields 2.
  EXPECT_EQ(b1.TechLevel, 4);  // level three only
  EXPECT_EQ(b1.Size, 2);
  EXPECT_EQ(b1.Cost, 15);
  EXPECT_EQ(b1.BuildTime, 250);
  EXPECT_EQ(b1.Spare, 7);
  EXPECT_EQ(b1.SystemPoints, 3);
  EXPECT_EQ(b1.EngineOutput, 480);
  EXPECT_EQ(b1.Weight, 600);
  EXPECT_EQ(b1.Armor, (std::array<std::int16_t, 2>{8, 6}));
  EXPECT_EQ(b1.BodyPts, 80);
  // Graphics names without a suffix are read with one added: .KVM for the body and .Kvm for the
  // jet trail.
  EXPECT_EQ(b1.BodyGFX, "CBONE.KVM");
  EXPECT_EQ(b1.JetTrailGFX, "jetx.Kvm");
  EXPECT_TRUE(b1.DesignWindow);
  EXPECT_FALSE(b1.Ignore);

  // Written back and read again, every chassis comes back the same.
  DtbWriter out;
  for (const ChassisData& c : session_.StandardSet.Chassis.Items) WriteChassisRow(out, c);
  const std::vector<ChassisData> before = session_.StandardSet.Chassis.Items;
  ASSERT_EQ(ReadRows(out.Bytes() + "End.Bodys\r\n", kSectionAdd), 2);
  EXPECT_EQ(session_.StandardSet.Chassis.Items, before);
  // Written rows drop that suffix again, so "CBONE" and "jetx" appear bare.
  EXPECT_NE(out.Bytes().find("\"B1\",\"Light One\",0,0,1,2,15,"), std::string::npos);
  EXPECT_NE(out.Bytes().find(",\"CBONE\",\"jetx\",-1\r\n"), std::string::npos);
}

TEST_F(ChassisTest, EditRowsReplaceOrInsertByTheirAnchors) {
  ReadRows(CrLf({R"("A","A",1,1,1,0,1,1,0,0,1,1,1,1,1,"0","0",0)",
                 R"("C","C",1,1,1,0,1,1,0,0,1,1,1,1,1,"0","0",0)", "End.Bodys"}),
           kSectionAdd);
  // An edit row gives the chassis ID, the ID to follow, the ID to precede and the new name. B goes
  // after A. D's "nowhere" is not found, so D goes before C. A, with both anchors empty, is
  // changed in place.
  ReadRows(CrLf({R"("B","A","C","B",1,0,0,0,1,1,0,0,1,1,1,1,1,"0","0",0)",
                 R"("D","nowhere","C","D",1,0,0,0,1,1,0,0,1,1,1,1,1,"0","0",0)",
                 R"("A","","","A2",0,1,0,0,1,1,0,0,1,1,1,1,1,"0","0",0)", "End.Bodys"}),
           kSectionEdit);
  // Slot 0 has an empty ID because no null chassis was read here.
  EXPECT_EQ(Ids(session_.StandardSet), (std::vector<std::string>{"", "A", "B", "D", "C"}));
  EXPECT_EQ(session_.StandardSet.Chassis.Items[1].Name, "A2");
  EXPECT_EQ(session_.StandardSet.Chassis.Items[1].TechLevel, 2);
}

TEST_F(ChassisTest, ProjectRecordsKeepEveryStoredField) {
  LoadShipped();
  ChassisData stored = Sample("BIG");
  // With TechLevel 7, the three flags on and size 3, the test expects every bit of the flag byte
  // to be set.
  stored.TechLevel = 7;   // every flag bit set
  stored.IndexHint = 12;  // not stored
  session_.ProjectSet.Chassis.Items.push_back(stored);
  ChassisData plain = Sample("PLAIN");
  plain.Size = 1;
  plain.TechLevel = 2;
  plain.Ignore = plain.DesignWindow = plain.AutoEnable = false;
  session_.ProjectSet.Chassis.Items.push_back(plain);
  ASSERT_EQ(SaveBinary(session_, Path("body.kvp")), 0);
  EXPECT_EQ(session_.ProjectSet.Chassis.Version, kChassisRecordVersion);

  const std::string bytes = ReadFile(In("body.kvp"));
  // Skips the tag and the six bytes after it. It then skips the ID (a length byte plus "BIG") and
  // the name (a flag byte plus the eleven characters of "Chassis BIG") to land on the flag byte.
  const std::size_t body = bytes.find("[Body]") + 6 + 2 + 4;
  const std::size_t flags = body + 1 + 3 + 1 + 11;  // ID, then the coded name
  EXPECT_EQ(static_cast<unsigned char>(bytes[flags]), 0xFF);

  DataSet loaded;
  LoadFile(session_, Path("body.kvp"), loaded);
  EXPECT_EQ(loaded.LoadedKinds & 0x40u, 0x40u);
  ASSERT_EQ(loaded.Chassis.Last(), 2);
  // IndexHint is not saved, so the loaded copy has 0.
  stored.IndexHint = 0;
  EXPECT_EQ(loaded.Chassis.Items[1], stored);
  // plain, with every flag off and a smaller size, must also come back whole.
  EXPECT_EQ(loaded.Chassis.Items[2], plain);
}

// A file with one [Body] record of the given version and body.
std::string ChassisFile(int version, const std::function<void(BinaryWriter&)>& body) {
  // A project-file header followed by one [Body] record whose body the caller writes.
  BinaryWriter out;
  out.Bytes(ProjectFileHeader());
  WriteRecord(out, "[Body]", version, [&] { body(out); });
  return out.Data();
}

void OlderBody(BinaryWriter& out, bool withExtra) {
  out.ShortText("OLD");
  // Version 261 records carry four extra bytes after the ID; later versions do not.
  if (withExtra) out.I32(0);  // the four bytes of versions before 262
  out.NameText("Old One");
  out.U8(0x20 | 0x08 | 0x01);  // medium, level one, design screen
  out.I16(10);
  out.I16(20);
  out.I32(30);
  out.I32(40);
  out.I32(50);
  out.I16(1);
  out.I16(2);
  out.NameText("CB.KVM");
  out.NameText("0");
  out.I16(0);
  out.I16(0);
}

TEST_F(ChassisTest, OlderNewerAndDamagedRecords) {
  LoadShipped();
  WriteFile(In("old.kvp"), ChassisFile(261, [](BinaryWriter& o) { OlderBody(o, true); }));
  DataSet old;
  LoadFile(session_, Path("old.kvp"), old);
  // Version 261 is read with those bytes skipped, giving the medium, level-one chassis named Old
  // One.
  ASSERT_EQ(old.Chassis.Last(), 1);
  EXPECT_EQ(old.Chassis.Items[1].Name, "Old One");
  EXPECT_EQ(old.Chassis.Items[1].Size, 1);
  EXPECT_EQ(old.Chassis.Items[1].TechLevel, 1);
  EXPECT_EQ(old.Chassis.Items[1].Weight, 50);

  WriteFile(In("new.kvp"), ChassisFile(263, [](BinaryWriter& o) { OlderBody(o, false); }));
  DataSet newer;
  LoadFile(session_, Path("new.kvp"), newer);
  // A version past the known one loads nothing and says why.
  EXPECT_EQ(newer.Chassis.Last(), 0);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Cannot load chassis data from this KVP; it was saved in a newer version of KVTB.");

  // A record whose length is shorter than its body does not read into what follows.
  WriteFile(In("short.kvp"), ChassisFile(262, [](BinaryWriter& o) {
              o.ShortText("CUT");
              o.NameText("Cut");
            }));
  // A Yes is queued for any question the damaged record raises; even so, no chassis is loaded.
  ui_.Answers = {Answer::Yes};
  DataSet cut;
  LoadFile(session_, Path("short.kvp"), cut);
  EXPECT_EQ(cut.Chassis.Last(), 0);
  EXPECT_EQ(ui_.Messages.back().Text.rfind("Unable to load this KVP's Chassis data", 0), 0u);
}

TEST_F(ChassisTest, BodyTxtFromTheMergedChassis) {
  LoadShipped();
  DataSet& project = session_.ProjectSet;
  // A stock chassis left out, another changed with cost 0, and a new one.
  ASSERT_GT(CopyStandardToProject(session_, ComponentKind::Chassis, "Body2SUP"), 0);
  project.Chassis.Items.back().Ignore = true;
  ASSERT_GT(CopyStandardToProject(session_, ComponentKind::Chassis, "Body1REC"), 0);
  project.Chassis.Items.back().Cost = 0;
  project.Chassis.Items.back().BuildTime = -5;
  ChassisData fresh = Sample("Body15NEW");
  fresh.Ignore = false;
  project.Chassis.Items.push_back(fresh);
  MarkChanged(session_, project, 8, 2);

  ASSERT_EQ(WriteBodyStats(session_), 0);
  const std::vector<std::string> lines =
      StatsFileLines(ReadFile(StatsFolder(session_) / "Body.txt"));
  // One null line plus the 15 stock chassis, minus the ignored one, plus the new one gives 16.
  ASSERT_EQ(lines.size(), 16u);  // the null chassis, 15 stock, one left out, one new
  EXPECT_EQ(lines[0], "ZNULLBODY,Don't Display,LIGHT,1,1,0,0,0,0,1,0,0,0,0,0");
  // Body1REC's merged line still shows 1 and 1 for cost and build time, while its own row text
  // further down shows 0 and -5. So those two project values are not carried into the merged line.
  EXPECT_EQ(lines[1], "Body1REC,Level All,LIGHT,1,1,600,80,CBSCOUT.KVM,0,1,480,8,6,JTSMALL.KVM,1");
  for (const std::string& line : lines) EXPECT_EQ(line.find("Body2SUP"), std::string::npos);
  // The new chassis goes in front of the first stock ID that sorts lower.
  const auto added = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Body15NEW,", 0) == 0;
  });
  ASSERT_NE(added, lines.end());
  // TechLevel 5 is written as Level One-Three and size 3 as SUPER HEAVY.
  EXPECT_EQ(added->rfind("Body15NEW,Level One-Three,SUPER HEAVY,1,1200,123456,900,", 0), 0u);
  EXPECT_EQ((added + 1)->rfind("Body11ABT,", 0), 0u);
  EXPECT_EQ(ChassisRowText(project.Chassis.Items[2]).substr(0, 33),
            "Body1REC,Level All,LIGHT,0,-5,600");
  // A chassis without an ID still writes every column in its place.
  ChassisData unnamed = project.Chassis.Items[2];
  unnamed.ID.clear();
  unnamed.Name.clear();
  ChassisData again;
  // With the ID and name empty every column is still written, so ParseChassisLine reads back an
  // equal chassis.
  ASSERT_EQ(ParseChassisLine(again, ChassisRowText(unnamed)), 0);
  EXPECT_EQ(again, unnamed);

  // A project without chassis writes no Body.txt and removes the old one.
  ClearRecords(project, ComponentKind::Chassis);
  MarkChanged(session_, project, 8, 2);
  ASSERT_EQ(WriteBodyStats(session_), 0);
  EXPECT_FALSE(IsRegularFile(StatsFolder(session_) / "Body.txt"));
}

TEST_F(ChassisTest, ImportReadsAGamesBodyTxtWithItsNames) {
  ResetDataSet(session_, session_.ProjectSet);
  WriteFile(In("game/Body.txt"),
            CrLf({"ZNULLBODY,Level All,LIGHT,0,0,0,0,0,0,1,0,0,0,0,0",
                  "Tank,Level One-Three,SUPER HEAVY,300,1900,5200,800,CBT.KVM,2,1,3400,36,34,0,1",
                  "Jeep,Level Two,Medium,20,200,500,60,CBJ.KVM,0,1,400,5,5,JT.KVM,0"}));
  // names.txt maps IDs to display names; only Tank has an entry among its lines.
  WriteFile(In("game/names.txt"), "// names\n\nTank\t\"Big Tank\"\n");
  SourceFileDialog dialog;
  // The dialog result the test UI returns: accepted, with the path of game/Body.txt.
  ui_.FileResults = {{true, PathToBytes(In("game/Body.txt")), 1}};
  dialog.InitialFolder = PathToBytes(In("game"));
  const StatsImportResult result = ImportBodyStats(session_, session_.StandardSet, dialog);
  ASSERT_EQ(result.Error, 0);
  const auto& items = session_.StandardSet.Chassis.Items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].ID, "ZNULLBODY");
  EXPECT_EQ(items[1].Name, "Big Tank");
  // SUPER HEAVY reads as 3 and Level One-Three as 5. The mixed-case Medium below still reads as 1.
  EXPECT_EQ(items[1].Size, 3);
  EXPECT_EQ(items[1].TechLevel, 5);
  EXPECT_EQ(items[1].Armor, (std::array<std::int16_t, 2>{36, 34}));
  EXPECT_EQ(items[2].Size, 1);
  EXPECT_EQ(items[2].Name, "Jeep");  // not in Names.txt: the ID, after the box
  EXPECT_EQ(ui_.MessageTexts().back(), "Internal error: unable to locate name for chassis Jeep");

  // A line with words where numbers belong or too few columns changes nothing.
  WriteFile(In("bad/Body.txt"), CrLf({"Tank,Level All,LIGHT,lots,1,1,1,0,0,1,1,1,1,0,1"}));
  ui_.FileResults = {{true, PathToBytes(In("bad/Body.txt")), 1}};
  SourceFileDialog other;
  // Error 13 is the type mismatch from "lots" in a number column. The standard set keeps its three
  // chassis.
  EXPECT_EQ(ImportBodyStats(session_, session_.StandardSet, other).Error, 13);
  EXPECT_EQ(session_.StandardSet.Chassis.Items.size(), 3u);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Body.txt, the line of Tank: Type mismatch (error #13).  Nothing was imported.");
  WriteFile(In("bad/Body.txt"), CrLf({"Tank,Level All,LIGHT,1"}));
  ui_.FileResults = {{true, PathToBytes(In("bad/Body.txt")), 1}};
  // Too few columns also fail, and Tank keeps the name from the first import.
  EXPECT_NE(ImportBodyStats(session_, session_.StandardSet, other).Error, 0);
  EXPECT_EQ(session_.StandardSet.Chassis.Items[1].Name, "Big Tank");
}

// An old chassis file with the 1.10 standard's values, one line changed by `change`.
std::string OldFile(const Session& session, int changedLine = -1, std::string text = {}) {
  // Each of the kOldChassisCount keys gives seven lines: a size word, then cost, weight, body
  // points, engine output and the two armor values, all taken from the loaded standard.
  std::vector<std::string> lines;
  for (int key = 0; key < kOldChassisCount; ++key) {
    const char* ids[] = {"TransporterBody", "Body9REC",  "Body8MBT",  "Body7ABT",  "Body6SUPP",
                         "Body5REC",        "Body4ABT",  "Body3MBT",  "Body2SUP",  "Body1REC",
                         "Body14SUP",       "Body13SUP", "Body12SUP", "Body11ABT", "Body10MBT"};
    const int index = FindById(session.StandardSet, ComponentKind::Chassis, ids[key]);
    const ChassisData& c = session.StandardSet.Chassis.Items[static_cast<std::size_t>(index)];
    lines.push_back(std::string(ChassisSizeWord(c.Size)));
    for (long long v : {0LL + c.Cost, 0LL + c.Weight, 0LL + c.BodyPts, 0LL + c.EngineOutput,
                        0LL + c.Armor[0], 0LL + c.Armor[1]}) {
      lines.push_back(std::to_string(v));
    }
  }
  // changedLine indexes those lines, where key k's block starts at k * 7.
  if (changedLine >= 0) lines[static_cast<std::size_t>(changedLine)] = text;
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(ChassisTest, OldChassisFilesAreComparedWithTheFirstStandard) {
  // The 1.10 standard, where the Striker (key 3) has its first engine.
  CopyShippedData();
  ResetDataSet(session_, session_.StandardSet);
  session_.Master.StandardDefinitionName = "Version110.sdb";
  LoadAnyDTB(session_, "Version110.sdb");
  const std::string same = OldFile(session_);
  // 3 * 7 + 4 is the fifth line of key 3, Body7ABT: its engine output.
  const std::string stronger = OldFile(session_, 3 * 7 + 4, "1500");  // the Striker's engine
  // The comma operator writes same.kvc before its path is passed to DataFileType.
  ASSERT_EQ(DataFileType(session_, (WriteFile(In("same.kvc"), same), Path("same.kvc"))),
            kFileOldChassis);
  WriteFile(In("stronger.kvc"), stronger);
  WriteFile(In("words.kvc"), OldFile(session_, 9, "heavy-ish"));  // a cost of words
  WriteFile(In("cut.kvc"), same.substr(0, same.size() / 2));

  // Now with 1.11 loaded (its Striker differs), the files still compare with 1.10.
  ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
  ASSERT_EQ(session_.StandardInfo.StandardID, "1.11");
  DataSet loaded;
  // Even with 1.11 loaded, a file equal to 1.10 yields no chassis and records Version110.sdb as
  // its standard.
  LoadFile(session_, Path("same.kvc"), loaded);
  EXPECT_EQ(loaded.FileKind, kFileOldChassis);
  EXPECT_EQ(loaded.Chassis.Last(), 0);
  EXPECT_EQ(loaded.Standard, "Version110.sdb");
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.11");  // not switched while reading

  LoadFile(session_, Path("stronger.kvc"), loaded);
  // Only the changed chassis is loaded, carrying the file's engine value.
  ASSERT_EQ(loaded.Chassis.Last(), 1);
  EXPECT_EQ(loaded.Chassis.Items[1].ID, "Body7ABT");
  EXPECT_EQ(loaded.Chassis.Items[1].EngineOutput, 1500);
  EXPECT_EQ(loaded.LoadedKinds & 0x40u, 0x40u);

  // The whole load switches to 1.10 only once the file is in place.
  ASSERT_EQ(LoadFileByName(session_, Path("stronger.kvc")), 0);
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
  EXPECT_EQ(session_.ProjectSet.Chassis.Last(), 1);

  // A word on a number line and a file cut in half each fail with one message, and the project
  // from before stays.
  for (const char* bad : {"words.kvc", "cut.kvc"}) {
    ui_.Messages.clear();
    ASSERT_EQ(LoadFileByName(session_, Path(bad)), -1);
    ASSERT_EQ(ui_.Messages.size(), 1u);
    EXPECT_EQ(ui_.Messages[0].Text.rfind("Cannot load \"" + Path(bad) + "\"; ", 0), 0u);
    EXPECT_EQ(session_.ProjectSet.Chassis.Last(), 1);  // the project stays
  }
  // After the loop the message is cut.kvc's. It compares that file's line count with the 105 lines
  // (15 keys of seven) that old chassis data has.
  EXPECT_NE(ui_.Messages[0].Text.find("lines; chassis data of an older version has 105."),
            std::string::npos);

  ui_.Messages.clear();
  // Key 15 is past the last key, so the result is ZNULLBODY along with an internal error message.
  EXPECT_EQ(OldChassisID(session_, 15), "ZNULLBODY");
  EXPECT_EQ(ui_.MessageTexts(),
            std::vector<std::string>{"Internal error: Invalid key (#15) for v130Bodies function"});
}

}  // namespace
}  // namespace tb::test
