/*
 * Tests the database text tools: compacting a database against a base so only changed rows remain,
 * comparing two data files row by row, the file wrappers around both, and a round trip that saves
 * every dumpable kind and reads it back. Texts are built with CrLf, and the expected outputs keep
 * \r\n line ends. kBase is the base for the compaction cases: a Weps section of one-line rows and
 * a Topics section whose rows span three lines.
 */
#include "data/database_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/session.h"
#include "data/data_set.h"
#include "data/database_dumps.h"
#include "data/database_file.h"
#include "data/master_database.h"
#include "data/record_editing.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

const std::string kBase = CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1,2", "\"B\",3,4", "\"C\",5,6",
                                "End.Weps", "New.Topics.201", "\"T1\",1", "\"P\"", "\"\"",
                                "\"T2\",2", "\"Q\"", "\"\"", "End.Topics"});

TEST(CompactDatabaseTest, KeepsOnlyRowsTheBaseDoesNotHoldWhole) {
  struct Case {
    const char* what;
    std::string input;
    std::string output;
    int count;
  };
  // A row is kept under an Edit. header when no whole base row matches it, lines included, and is
  // written as its ID, then the ID of the input row before it or -1 for the first row, then -1 and
  // the remaining fields: "B",3,9 after "A" becomes "B","A",-1,3,9. The signature line is kept
  // when present, and a section cut short gets no End line.
  const Case cases[] = {
      {"one changed row, anchored after the row before it",
       CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1,2", "\"B\",3,9", "\"C\",5,6", "End.Weps"}),
       CrLf({"KVTB 2.0.Text", "Edit.Weps", "\"B\",\"A\",-1,3,9", "End.Weps", ""}), 1},
      {"the first row of a section is anchored after -1",
       CrLf({"New.Weps", "\"A\",1,7", "End.Weps"}),
       CrLf({"Edit.Weps", "\"A\",-1,-1,1,7", "End.Weps", ""}), 1},
      {"a row that is only the start of a base line is a change",
       CrLf({"New.Weps", "\"A\",1", "End.Weps"}),
       CrLf({"Edit.Weps", "\"A\",-1,-1,1", "End.Weps", ""}), 1},
      {"a topic whose lines all occur in the base, but not together, is a change",
       CrLf({"New.Topics.201", "\"T1\",1", "\"Q\"", "\"\"", "\"T2\",2", "\"Q\"", "\"\"",
             "End.Topics"}),
       CrLf({"Edit.Topics.201", "\"T1\",-1,-1,1\r\n\"Q\"\r\n\"\"", "End.Topics", ""}), 1},
      {"message rows are five lines and open with Begin.",
       CrLf({"Begin.Msgs", "M1,movie", "a", "b", "c", "d", "End.Msgs"}),
       CrLf({"Edit.Msgs", "M1,-1,-1,movie\r\na\r\nb\r\nc\r\nd", "End.Msgs", ""}), 1},
      {"unchanged sections keep their frame only",
       CrLf({"New.Weps", "\"A\",1,2", "\"B\",3,4", "End.Weps"}),
       CrLf({"Edit.Weps", "End.Weps", ""}), 0},
      {"a section cut short by the end of the file", CrLf({"New.Weps", "\"A\",1,2", "\"D\",0,0"}),
       CrLf({"Edit.Weps", "\"D\",\"A\",-1,0,0"}), 1},
  };
  for (const Case& c : cases) {
    const TextToolResult result = CompactDatabaseText(kBase, c.input);
    EXPECT_EQ(result.Output, c.output) << c.what;
    EXPECT_EQ(result.Count, c.count) << c.what;
  }
  // Without a base every row is a modification.
  EXPECT_EQ(CompactDatabaseText("", CrLf({"New.Weps", "\"A\",1,2", "\"B\",3,4", "End.Weps"})).Count,
            2);
  // The count follows the "3|" prefix, with the noun singular for 1 and plural for 2.
  EXPECT_EQ(CompactStatus(1), "3|1 modification found");
  EXPECT_EQ(CompactStatus(2), "3|2 modifications found");
}

TEST(CompareDataTest, ListsTheRowsTheOtherFileLacks) {
  struct Case {
    const char* what;
    std::string a;
    std::string b;
    std::string path;
    std::string output;
  };
  // Each case gives the rows of a that b lacks. The last column of prresearch.txt rows is dropped
  // before comparing, so R1 matches despite 1 against 9 and R2,b is reported without it; \n and
  // \r\n ends compare equal.
  const Case cases[] = {
      {"stats files are rows from the first line", CrLf({"gun,1,2", "cannon,3,4", "mg,5,6"}),
       CrLf({"gun,1,2", "cannon,3,9", "mg,5,6"}), "C:/a/Weapons.txt", CrLf({"cannon,3,4"})},
      {"the comparison stops at the first empty line", CrLf({"gun,1", "", "never,1"}), "",
       "Weapons.TXT", CrLf({"gun,1"})},
      {"database lines outside a section are left out; the section line is a row",
       CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1", "End.Weps", "stray"}),
       CrLf({"New.Weps", "End.Weps"}), "a.dtb", CrLf({"\"A\",1"})},
      {"message sections are compared too",
       CrLf({"Begin.Msgs", "M,movie", "a", "b", "c", "d", "End.Msgs"}),
       CrLf({"Begin.Msgs", "M,movie", "a", "b", "x", "d"}), "a.dtb",
       CrLf({"M,movie\r\na\r\nb\r\nc\r\nd"})},
      {"research stats drop their last column", CrLf({"R1,a,1", "R2,b,2"}),
       CrLf({"R1,a,9", "R2,c,2"}), "x/prresearch.txt", CrLf({"R2,b"})},
      {"line ends do not matter", "gun,1\nmg,2\n", "gun,1\r\nmg,2\r\n", "Weapons.txt", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareDataText(c.a, c.b, c.path).Output, c.output) << c.what;
  }
  // With 0 the wording changes entirely; otherwise the count is given, with "difference" plural
  // for 3.
  EXPECT_EQ(CompareStatus(0), "3|There are no differences between the two files");
  EXPECT_EQ(CompareStatus(1), "3|Found 1 difference between the two files");
  EXPECT_EQ(CompareStatus(3), "3|Found 3 differences between the two files");
}

class DatabaseFilesTest : public ProgramFolderTest {};

TEST_F(DatabaseFilesTest, CompareWritesBesideTheProgramAndRefusesOneFileWithItself) {
  WriteFile(In("one/Weapons.txt"), CrLf({"gun,1", "mg,2"}));
  WriteFile(In("two/Weapons.txt"), CrLf({"gun,1", "mg,3"}));
  const std::string a = (folder_ / "one" / "Weapons.txt").string();
  int count = 0;
  // The result goes to ComparedWeapons.txt in the program folder, named after the compared file,
  // and holds the one row of a that b lacks.
  ASSERT_EQ(CompareDataFiles(session_, a, (folder_ / "two" / "Weapons.txt").string(), count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ReadFile(In("ComparedWeapons.txt")), CrLf({"mg,2"}));
  std::filesystem::remove(In("ComparedWeapons.txt"));
  // Passing the same path twice gives -1 and writes no result.
  EXPECT_EQ(CompareDataFiles(session_, a, a, count), -1);
  EXPECT_FALSE(std::filesystem::exists(In("ComparedWeapons.txt")));

  // Basic.dtb in the program folder is the base the compaction reads, as the anchored output below
  // shows.
  WriteFile(In("Basic.dtb"), kBase);
  WriteFile(In("mine.dtb"), CrLf({"New.Weps", "\"A\",1,2", "\"B\",3,9", "End.Weps"}));
  // The compacted text is written beside the input, with .dtb appended to its whole name.
  ASSERT_EQ(CompactDatabaseFile(session_, (folder_ / "mine.dtb").string(), count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ReadFile(In("mine.dtb.dtb")),
            CrLf({"Edit.Weps", "\"B\",\"A\",-1,3,9", "End.Weps", ""}));
}

TEST_F(DatabaseFilesTest, EverySavedDatabaseLoadsBackAsItWasWritten) {
  CopyShippedData();
  ResetDataSet(session_, session_.StandardSet);
  ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
  ResetDataSet(session_, session_.ProjectSet);
  // Lists every record of a kind as ID/Name, from index 0 through CountOf, with "-" for an index
  // SummarizeRecord yields nothing for.
  auto ids = [&](ComponentKind kind) {
    std::vector<std::string> list;
    for (int i = 0; i <= CountOf(session_.StandardSet, kind); ++i) {
      const auto row = SummarizeRecord(session_.StandardSet, kind, i);
      list.push_back(row ? row->ID + "/" + row->Name : "-");
    }
    // The function reader groups functions by type; what matters is that every record is back.
    std::sort(list.begin(), list.end());
    return list;
  };
  // Only dumps with a writer are tested; each writes to the path in DatabaseOutput, which is
  // cleared right after.
  for (const DatabaseDump& dump : DatabaseDumps()) {
    if (!dump.Write) continue;
    const auto before = ids(dump.Kind);
    // The terrain table is copied aside, since it is compared as a whole after reloading rather
    // than through the record list.
    const TerrainTable terrain = session_.StandardSet.Terrain;
    session_.DatabaseOutput = In("saved.dtb");
    ASSERT_EQ(dump.Write(session_), 0) << dump.Key;
    session_.DatabaseOutput.clear();
    const std::string text = ReadFile(In("saved.dtb"));
    ASSERT_TRUE(text.starts_with(std::string(kDatabaseSignature) + "\r\n")) << dump.Key;
    // The file takes the place of the kind's stock records.
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    VisitKindRecords(session_.StandardSet, dump.Kind, [](auto& records) { records.Clear(); });
    session_.StandardSet.Terrain = {};
    LoadAnyDTB(session_, "saved.dtb");
    EXPECT_EQ(ids(dump.Kind), before) << dump.Key;
    if (dump.Kind == ComponentKind::Terrain) {
      EXPECT_EQ(session_.StandardSet.Terrain, terrain);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(In("Bodies - 1.11.dtb")));  // only where it was sent
}

}  // namespace
}  // namespace tb::test
