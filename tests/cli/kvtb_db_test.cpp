// kvtb db: the database files of the Debug menu for scripts.

#include <string>

#include "kvtb_fixture.h"

namespace tb::test {
namespace {

class KvtbDbTest : public KvtbFixture {
 protected:
  // The number after "<words>: " in kvtb standard's output.
  int StockCount(const std::string& words) {
    // Runs `kvtb standard` afresh on each call, so a count taken after the definition file is
    // edited reflects that edit.
    const ProgramRun run = Kvtb({"standard"});
    const auto at = run.Out.find(words + ": ");
    // A failed run or a missing label gives -1, so callers' checks fail on the number instead of
    // parsing garbage; std::stoi reads only the leading digits, so for "weapons: 42\n" it returns
    // 42.
    if (run.Status != 0 || at == std::string::npos) return -1;
    return std::stoi(run.Out.substr(at + words.size() + 2));
  }
};

TEST_F(KvtbDbTest, SavedWeaponsWithTheProjectLoadBackAsPartOfAStandard) {
  Pack("mod.kvp", {{"weapons", {Weapon("NEWGUN")}}});
  const int stock = StockCount("weapons");
  ASSERT_GT(stock, 0);
  // With -o given, the save goes to Saved.dtb; the check below confirms no file under the other
  // name appears.
  const ProgramRun saved = Kvtb({"db", "save", "--kind", "weapons", "--project",
                                 In("mod.kvp").string(), "-o", In("Saved.dtb").string()});
  ASSERT_EQ(saved.Status, 0) << saved.Err;
  EXPECT_NE(saved.Out.find("Saved.dtb"), std::string::npos);
  EXPECT_FALSE(fs::exists(In("Weapons - 1.11.dtb")));
  // The saved file names every weapon: it replaces the stock weapons of the standard.
  std::string definition = ReadFile(In("Version111.sdb"));
  // The match includes the CRLF ending, and the new sref line is inserted right after it, so
  // Version111.sdb gains one more sref entry naming the saved file.
  const std::string last = "sref=Messages111.dtb\r\n";
  const auto at = definition.find(last);
  ASSERT_NE(at, std::string::npos);
  definition.insert(at + last.size(), "sref=Saved.dtb\r\n");
  WriteFile(In("Version111.sdb"), definition);
  // If the standard lists 40 weapons, the saved file holds those 40 plus NEWGUN, so 41 are
  // expected.
  EXPECT_EQ(StockCount("weapons"), stock + 1);
}

TEST_F(KvtbDbTest, KindsWithoutAFileOfTheirOwnAndBadArgumentsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Every case pairs arguments that must be refused with a fragment of the stderr text that names
  // the reason or shows the usage.
  const Case cases[] = {
      {{"db", "save", "--kind", "ecm", "-o", "x.dtb"}, "saved with the sensors"},
      {{"db", "save", "--kind", "bodies", "-o", "x.dtb"}, "weapons|structures|chassis|propulsion"},
      {{"db", "save", "--kind", "chassis"}, "Usage: kvtb db save"},
      {{"db", "compact"}, "Usage: kvtb db compact"},
      {{"db", "compare", "Missing.txt", "Other.txt"}, "Missing.txt was not found"},
      {{"db"}, "Usage: kvtb db save"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Kvtb(c.args);
    EXPECT_EQ(run.Status, 2) << c.says;
    EXPECT_NE(run.Err.find(c.says), std::string::npos) << run.Err;
  }
  // None of the refused saves may leave an x.dtb behind.
  EXPECT_FALSE(fs::exists(In("x.dtb")));
}

TEST_F(KvtbDbTest, CompactAndCompareWriteTheirFiles) {
  WriteFile(In("Basic.dtb"), CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1", "\"B\",2", "End.Weps"}));
  // mine.dtb differs from Basic.dtb only in B's value (2 against 3), which makes exactly one
  // modification.
  WriteFile(In("mine.dtb"), CrLf({"KVTB 2.0.Text", "New.Weps", "\"A\",1", "\"B\",3", "End.Weps"}));
  // No --base is given, so the count is taken against the Basic.dtb written above; the result goes
  // to the given name with ".dtb" appended.
  const ProgramRun compact = Kvtb({"db", "compact", In("mine.dtb").string()});
  ASSERT_EQ(compact.Status, 0) << compact.Err;
  EXPECT_NE(compact.Out.find("1 modification found"), std::string::npos);
  EXPECT_EQ(ReadFile(In("mine.dtb.dtb")),
            CrLf({"KVTB 2.0.Text", "Edit.Weps", "\"B\",\"A\",-1,3", "End.Weps", ""}));

  WriteFile(In("a/Weapons.txt"), CrLf({"gun,1", "mg,2"}));
  // Only the mg line differs between the two files, so one difference is expected.
  WriteFile(In("b/Weapons.txt"), CrLf({"gun,1", "mg,5"}));
  const ProgramRun compare =
      Kvtb({"db", "compare", In("a/Weapons.txt").string(), In("b/Weapons.txt").string()});
  ASSERT_EQ(compare.Status, 0) << compare.Err;
  EXPECT_NE(compare.Out.find("Found 1 difference between the two files"), std::string::npos);
  // The output file keeps the first file's version of each line that differs, here "mg,2".
  EXPECT_EQ(ReadFile(In("ComparedWeapons.txt")), CrLf({"mg,2"}));
  const ProgramRun itself =
      Kvtb({"db", "compare", In("a/Weapons.txt").string(), In("a/Weapons.txt").string()});
  // Passing the same path twice is refused with exit status 2.
  EXPECT_EQ(itself.Status, 2);
  EXPECT_NE(itself.Err.find("Cannot compare one file with itself"), std::string::npos);
}

}  // namespace
}  // namespace tb::test
