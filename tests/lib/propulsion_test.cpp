// Propulsion systems: master-database rows with their graphics entries, the "[Prpl]" record of
// every version and the older "[PGFX]" record, Propulsion.txt and BodyPropulsionIMD.txt with
// their import, and the compile checks of the graphics entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "compiler/propulsion_checks.h"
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
#include "vehicles/propulsion_records.h"
#include "vehicles/propulsion_rows.h"
#include "vehicles/propulsion_stats.h"

namespace tb::test {
namespace {

// Builds one graphics entry from a chassis ID and its left and right model names; the tests
// compare whole GfxList vectors of these with EXPECT_EQ, so the entries in an expected list must
// be in the order the code under test keeps them.
PropulsionGfxData Gfx(const std::string& body, const std::string& left, const std::string& right) {
  PropulsionGfxData entry;
  entry.BodyID = body;
  entry.LeftGFX = left;
  entry.RightGFX = right;
  return entry;
}

// Each test starts with standard.dtb read into StandardSet and a freshly reset ProjectSet, so the
// stock records come from the shipped files and the custom records come only from the test.
class PropulsionTest : public ProgramFolderTest {
 protected:
  // The shipped files must be copied in before standard.dtb is read, and the project set is reset
  // only afterwards; the assertion stops every test of the fixture if the master read does not
  // return 1.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
  }
  // The fixture's path of a file, passed through PathToBytes as the string that the save and load
  // calls take.
  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }
  // The stock propulsion with this ID, looked up by FindById; the index goes through at(), so an
  // index outside the list throws std::out_of_range instead of reading past the items.
  PropulsionData& Stock(const std::string& id) {
    const int index = FindById(session_.StandardSet, ComponentKind::Propulsion, id);
    return session_.StandardSet.Propulsion.Items.at(static_cast<std::size_t>(index));
  }
  // A project file: the header and the given records.
  static std::string File(const std::function<void(BinaryWriter&)>& records) {
    // The header is written before the callback runs, so every record the test writes follows it.
    BinaryWriter out;
    out.Bytes(ProjectFileHeader());
    records(out);
    return out.Data();
  }
  // The fixed part of a "[Prpl]" body (rows 1 to 12).
  static void Values(BinaryWriter& out, const std::string& id, bool older = false) {
    out.ShortText(id);
    // Four zero bytes follow the ID only in the older form, which the version-261 record in the
    // older-records test uses.
    if (older) out.I32(0);
    out.NameText("Prop " + id);
    out.U8(0x20 | 0x02 | 0x01);  // left out, level three, design screen
    // Read back as Type: the older-records test expects 5.
    out.U8(5);
    out.I16(10);
    out.I16(20);
    out.I32(30);
    out.I32(900);
    out.I32(40);
    out.NameText("PRHOVER.KVM");
    out.I16(7);
    out.I16(8);
  }
};

// Element 0 must be ZNULLPROP, so the loop checks only the real systems from element 1 on.
TEST_F(PropulsionTest, TheShippedStandardsHaveEveryTypeWithModelsOnEveryChassis) {
  const DataSet& stock = session_.StandardSet;
  EXPECT_EQ(stock.Propulsion.Items[0].ID, "ZNULLPROP");
  std::vector<bool> types(kPropulsionTypes);
  for (std::size_t i = 1; i < stock.Propulsion.Items.size(); ++i) {
    const PropulsionData& p = stock.Propulsion.Items[i];
    // Type is used as an index into the flags, so the count at the end is the number of distinct
    // types seen.
    types[static_cast<std::size_t>(p.Type)] = true;
    // Each system needs exactly Chassis.Last() entries, and the inner loop then finds one for
    // every chassis other than ZNULLBODY.
    EXPECT_EQ(static_cast<int>(p.GfxList.size()), stock.Chassis.Last()) << p.ID;
    for (const ChassisData& c : stock.Chassis.Items) {
      if (c.ID != "ZNULLBODY") {
        EXPECT_GE(FindGfxEntry(p, c.ID), 0) << p.ID << " " << c.ID;
      }
    }
  }
  EXPECT_EQ(std::count(types.begin(), types.end(), true), kPropulsionTypes);
  // 1.11 adds the heavy tracks after the tracks and makes hover skirts tougher.
  EXPECT_EQ(FindById(stock, ComponentKind::Propulsion, "Tracked02"),
            FindById(stock, ComponentKind::Propulsion, "Tracked01") + 1);
  EXPECT_EQ(Stock("Hover01").BodyPts, 40);
  EXPECT_EQ(Stock("Hover01").GfxList.size(), 15u);
}

TEST_F(PropulsionTest, DatabaseRowsWithGraphicsEntries) {
  // A propulsion row is followed by its graphics rows, one chassis each, up to a row holding only
  // an empty text; End.Props ends the section.
  const std::string rows = CrLf({
      R"("P1","Wheels",1,0,1,1,50,50,100,3,700,50,60,"PRWHEEL",-1)",
      R"("Body1REC","PSL","PSR.kvm")",
      R"("NoSuchBody","X","Y")",
      R"("Body2SUP","0","0")",
      R"("")",
      "End.Props",
  });
  DtbReader reader(rows);
  // Rows are read in add mode, so the one record read (the return of 1) lands at element 1 of
  // StandardSet.
  ASSERT_EQ(ReadPropulsionRows(session_, reader, kSectionAdd, 20), 1);
  const PropulsionData& p = session_.StandardSet.Propulsion.Items[1];
  EXPECT_EQ(p.TechLevel, 5);
  EXPECT_EQ(p.Type, 1);
  EXPECT_EQ(p.HitPoints, 100);
  EXPECT_EQ(p.SystemPoints, 3);
  EXPECT_EQ(p.MaxSpeed, 700);
  EXPECT_EQ(p.Weight, 50);
  EXPECT_EQ(p.BodyPts, 60);
  // The icon gets ".KVM" added; in the entries "PSL" becomes "PSL.KVM", while "PSR.kvm", which
  // already has an extension, keeps its case.
  EXPECT_EQ(p.IconGFX, "PRWHEEL.KVM");
  // The unknown chassis is dropped; an entry without models stays in memory.
  EXPECT_EQ(p.GfxList, (std::vector<PropulsionGfxData>{Gfx("Body1REC", "PSL.KVM", "PSR.kvm"),
                                                       Gfx("Body2SUP", "0", "0")}));

  // Written back, only entries with a model are kept, closed by an empty text.
  DtbWriter out;
  // Writing drops the suffix again, so "PSL.KVM" becomes "PSL" and "PSR.kvm" becomes "PSR", and
  // Body2SUP, whose models are both "0", is left out.
  WritePropulsionRow(out, p);
  EXPECT_EQ(out.Bytes(), CrLf({R"("P1","Wheels",1,0,1,1,50,50,100,3,700,50,60,"PRWHEEL",-1)",
                               R"("Body1REC","PSL","PSR")", R"("")"}));

  // An edit row for the propulsion replaces its tech levels completely.
  DtbReader edit(CrLf({R"("P1","","","Wheels",0,1,0,1,50,50,100,3,700,50,60,"PRWHEEL",-1)",
                       R"("")", "End.Props"}));
  // The edit row carries two more text columns after the ID; because its graphics list is only the
  // closing empty text, it clears the three entries that were read before.
  ReadPropulsionRows(session_, edit, kSectionEdit, 20);
  EXPECT_EQ(session_.StandardSet.Propulsion.Items[1].TechLevel, 2);
  EXPECT_TRUE(session_.StandardSet.Propulsion.Items[1].GfxList.empty());
}

// Every field is set away from its default (a negative BuildTime, a Weight beyond 16 bits), so the
// equality after the round trip covers the whole record.
TEST_F(PropulsionTest, ProjectRecordsKeepTheirEntries) {
  PropulsionData p;
  p.ID = "Skates";
  p.Name = "Roller Skates";
  p.Type = 4;
  p.TechLevel = 6;
  p.Ignore = true;
  p.AutoEnable = true;
  p.Cost = 11;
  p.BuildTime = -12;
  p.HitPoints = 13;
  p.SystemPoints = 14;
  p.Weight = 150000;
  p.BodyPts = 16;
  p.MaxSpeed = 1700;
  p.IconGFX = "PRSKIS.KVM";
  // The four entries are one that is kept, one for a chassis that does not exist, one whose models
  // are both "0", and one for a chassis that only the project has.
  p.GfxList = {Gfx("Body1REC", "L1.KVM", "Right1.kvm"), Gfx("Gone", "L2.KVM", "R2.KVM"),
               Gfx("Body3MBT", "0", "0"), Gfx("MyBody", "0", "R3.KVM")};
  ChassisData mine;
  mine.ID = "MyBody";
  // MyBody exists only in the project's chassis, so its entry surviving shows that the save also
  // accepts chassis from the project.
  session_.ProjectSet.Chassis.Items.push_back(mine);
  session_.ProjectSet.Propulsion.Items.push_back(p);
  ASSERT_EQ(SaveBinary(session_, Path("prop.kvp")), 0);

  DataSet loaded;
  LoadFile(session_, Path("prop.kvp"), loaded);
  EXPECT_EQ(loaded.LoadedKinds & 0x80u, 0x80u);
  ASSERT_EQ(loaded.Propulsion.Last(), 1);
  // The MyBody entry counts as having a model because its right model is set, even though its left
  // model is "0".
  PropulsionData expected = p;
  // Entries for a chassis nobody has, and entries without a model, are not stored.
  expected.GfxList = {p.GfxList[0], p.GfxList[3]};
  EXPECT_EQ(loaded.Propulsion.Items[1], expected);
}

TEST_F(PropulsionTest, OlderRecordsAndTheSeparateGraphicsRecord) {
  // XOR with kNameTextScramble undoes itself, so the same lambda codes the names that the loader
  // decodes.
  auto scramble = [](std::string text) {
    for (char& c : text) c = static_cast<char>(c ^ kNameTextScramble);
    return text;
  };
  WriteFile(In("older.kvp"), File([&](BinaryWriter& o) {
              // Version 265: lengths first, then the coded characters, no suffix flags.
              WriteRecord(o, "[Prpl]", 265, [&] {
                Values(o, "P265");
                // 'G' starts an entry; the lengths 8, 3 and 5 are those of "Body1REC", "PSL" and
                // "PSR.K", in the order of the coded texts.
                o.U8('G');
                o.U8(8);
                o.U8(3);
                o.U8(5);
                o.Bytes(scramble("Body1REC") + scramble("PSL") + scramble("PSR.K"));
                o.U8('G');  // the same chassis again: it replaces the first entry
                o.U8(8);
                o.U8(1);
                o.U8(1);
                o.Bytes(scramble("Body1REC") + scramble("A") + scramble("B"));
                // A zero byte where the next 'G' would be ends the list of entries.
                o.U8(0);
              });
              // Version 261: the four bytes after the ID, no entries; they come in [PGFX].
              WriteRecord(o, "[Prpl]", 261, [&] { Values(o, "P261", true); });
              WriteRecord(o, "[PGFX]", 261, [&] {
                // Two entries follow, each with four lengths: 4 for "P261", 8 for the chassis ID,
                // and 2 each for "LL" and "RR".
                o.U8(2);
                for (const char* body : {"Body3MBT", "Body4ABT"}) {
                  o.U8(4);
                  o.U8(8);
                  o.U8(2);
                  o.U8(2);
                  o.Bytes(scramble("P261") + scramble(body) + scramble("LL") + scramble("RR"));
                }
              });
              // A record version above 261 is not read; it leaves only the message that is checked
              // below.
              WriteRecord(o, "[PGFX]", 262, [&] { o.U8(0); });  // newer: skipped
            }));
  DataSet loaded;
  LoadFile(session_, Path("older.kvp"), loaded);
  ASSERT_EQ(loaded.Propulsion.Last(), 2);
  const PropulsionData& p265 = loaded.Propulsion.Items[1];
  EXPECT_EQ(p265.Type, 5);
  EXPECT_TRUE(p265.Ignore);
  EXPECT_EQ(p265.TechLevel, 4);
  // Only "A" and "B" are left, because the second Body1REC entry replaced the first.
  EXPECT_EQ(p265.GfxList, (std::vector<PropulsionGfxData>{Gfx("Body1REC", "A", "B")}));
  // The [PGFX] entries reach P261 through the propulsion ID written at the start of each entry.
  EXPECT_EQ(loaded.Propulsion.Items[2].GfxList,
            (std::vector<PropulsionGfxData>{Gfx("Body3MBT", "LL", "RR"), Gfx("Body4ABT", "LL", "RR")}));
  EXPECT_EQ(loaded.PropulsionGfxVersion, 261);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Cannot load propulsion GFX from this KVP; it was saved in a newer version of KVTB.");
}

TEST_F(PropulsionTest, GameFilesNumberTheGraphicsLinesAcrossAllPropulsion) {
  DataSet& project = session_.ProjectSet;
  // The project copy of Wheeled01 takes the standard line's place in Propulsion.txt, which keeps
  // the table at the standard's length.
  ASSERT_GT(CopyStandardToProject(session_, ComponentKind::Propulsion, "Wheeled01"), 0);
  // One entry has no models, one names a chassis that does not exist, and one is complete; only
  // the unknown chassis is dropped from the file.
  project.Propulsion.Items[1].GfxList = {Gfx("Body1REC", "0", "0"), Gfx("Ghost", "X", "Y"),
                                         Gfx("Body2SUP", "A.KVM", "B.KVM")};
  MarkChanged(session_, project, 9, 2);
  ASSERT_EQ(WritePropulsionStats(session_), 0);
  const std::vector<std::string> table =
      StatsFileLines(ReadFile(StatsFolder(session_) / "Propulsion.txt"));
  EXPECT_EQ(table.size(), static_cast<std::size_t>(session_.StandardSet.Propulsion.Last() + 1));
  EXPECT_EQ(table[0], "ZNULLPROP,Don't Display,0,0,0,0,0,0,0,Legged,0,0");
  EXPECT_EQ(table[1], "Wheeled01,Level All,50,50,50,100,0,50,PRWHEEL.KVM,Wheeled,700,1");
  const std::vector<std::string> graphics =
      StatsFileLines(ReadFile(StatsFolder(session_) / "BodyPropulsionIMD.txt"));
  ASSERT_GE(graphics.size(), 3u);
  // The entry without models is written, the one for an unknown chassis is not; the numbers
  // run on over the following propulsion systems.
  EXPECT_EQ(graphics[0], "Body1REC,Wheeled01,0,0,1");
  EXPECT_EQ(graphics[1], "Body2SUP,Wheeled01,A.KVM,B.KVM,2");
  EXPECT_EQ(graphics[2].substr(graphics[2].rfind(',')), ",3");
  EXPECT_EQ(graphics.back().substr(graphics.back().rfind(',') + 1),
            std::to_string(graphics.size()));
  // PropulsionStatsLine produces a single record's line in the same format as the file.
  EXPECT_NE(PropulsionStatsLine(Stock("VTOL01")).find(",PRJETS.KVM,Lift,1500,1"), std::string::npos);
}

TEST_F(PropulsionTest, ImportKeepsRepeatedEntriesAndAssumesWheelsForUnknownTypes) {
  // ZNULLPROP takes element 1, so Skis lands at element 2 and Odd at element 3; "Rollers" is no
  // known type.
  WriteFile(In("game/Propulsion.txt"),
            CrLf({"ZNULLPROP,Level All,0,0,0,0,0,0,0,Legged,0,0",
                  "Skis,Level One,60,60,40,80,0,40,PRSKIS.KVM,Ski,650,1",
                  "Odd,Level Two,1,1,1,1,1,1,0,Rollers,100,0"}));
  // The two Skis lines name the same chassis and are both kept; the line naming "Nobody" and the
  // two-field line add no entry to Skis.
  WriteFile(In("game/BodyPropulsionIMD.txt"),
            CrLf({"Body1REC,Skis,SL.KVM,SR.KVM,1", "Body1REC,Skis,SL2.KVM,SR2.KVM,2",
                  "Body1REC,Nobody,X,Y,3", "short,line"}));
  SourceFileDialog dialog;
  // Only Propulsion.txt is picked in the dialog, yet the Skis entries still come from the
  // BodyPropulsionIMD.txt written beside it.
  ui_.FileResults = {{true, Path("game/Propulsion.txt"), 1}};
  const StatsImportResult result = ImportPropulsionStats(session_, session_.ProjectSet, dialog);
  ASSERT_EQ(result.Error, 0);
  EXPECT_EQ(result.Records, 3);
  const auto& props = session_.ProjectSet.Propulsion.Items;
  EXPECT_EQ(props[2].Type, 4);
  EXPECT_EQ(props[2].GfxList.size(), 2u);
  EXPECT_EQ(props[3].Type, 1);
  EXPECT_EQ(ui_.MessageTexts().back(),
            "Invalid propulsion type for Odd.  \"Wheeled\" has been assumed.");
  EXPECT_TRUE(HasUnsavedChanges(session_.ProjectSet));

  // The compile check reports the repeated chassis.
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  CompileReport report;
  CheckCompilePropulsion(session_, report);
  ASSERT_EQ(report.Warnings.size(), 1u);
  // The repeat that the import kept is reported once, naming the propulsion and the chassis.
  EXPECT_EQ(report.Warnings[0], MakeMessage(kMsgDuplicatePropulsionGfx, "Skis", "Body1REC"));
}

TEST_F(PropulsionTest, CompileChecksOfTheGraphicsAndTheDesignScreen) {
  DataSet& project = session_.ProjectSet;
  PropulsionData p;
  p.ID = "Multi";
  p.Name = "Multi Legs";
  // Body1REC appears three times, and a "0" chassis ID sits between the first and the second.
  p.GfxList = {Gfx("Body1REC", "A", "B"), Gfx("0", "A", "B"), Gfx("Body1REC", "C", "D"),
               Gfx("Body1REC", "E", "F")};
  project.Propulsion.Items.push_back(p);
  // Multi plus these 30 make the 31 custom records that the note counts.
  for (int i = 0; i < 30; ++i) {
    PropulsionData extra;
    extra.ID = "Designable" + std::to_string(i);
    extra.DesignWindow = true;
    project.Propulsion.Items.push_back(extra);
  }
  MarkChanged(session_, project, 9, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);
  CompileReport report;
  CheckCompilePropulsion(session_, report);
  ASSERT_EQ(report.Notes.size(), 1u);
  EXPECT_EQ(report.Notes[0].Text, std::to_string(CountOf(session_.CompileSet,
                                                          ComponentKind::Propulsion)) +
                                      " total propulsions (31 custom)");
  std::vector<std::int32_t> codes;
  for (const CompileMessage& m : report.Warnings) codes.push_back(m.Code);
  // "- None -" names no chassis (36); the third Body1REC entry has two earlier ones (37 x 3).
  EXPECT_EQ(codes, (std::vector<std::int32_t>{36, 37, 37, 37, 4}));
  EXPECT_EQ(report.Warnings[0], MakeMessage(kMsgRedundantPropulsionGfx, "Multi Legs", "0"));
}

}  // namespace
}  // namespace tb::test
