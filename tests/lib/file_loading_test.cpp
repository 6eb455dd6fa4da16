/*
 * Tests recognising data files and loading them into a DataSet. DataFileType sorts a path into a
 * file code. LoadFileByName refuses a file or asks before replacing the open project, and LoadFile
 * reads a binary project into a given set, logging or asking about records it cannot read. The
 * fixture loads the shipped standard data into StandardSet and opens a project named current.kvp
 * that holds one weapon, MINE. It builds binary files with BinaryWriter: a 17-byte header, an
 * [Info] record and [Wepn] records. ui_ keeps each message shown and answers from the list in
 * ui_.Answers.
 */
#include "data/file_loading.h"

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

class FileLoadingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    CopyShippedData();
    ResetDataSet(session_, session_.StandardSet);
    // The standard set is filled from the shipped standard.dtb before the project is reset, and
    // the test stops unless that read returns 1.
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
    // The project the user has open while trying to load something else.
    WeaponData mine;
    mine.ID = "MINE";
    session_.ProjectSet.Weapons.Items.push_back(mine);
    session_.ProjectSet.FileName = "current.kvp";
  }

  std::string Path(const std::string& name) const { return PathToBytes(In(name)); }

  // Confirms that the project is still the one from SetUp: the same file name and MINE as its only
  // weapon.
  void ExpectProjectUntouched() {
    EXPECT_EQ(session_.ProjectSet.FileName, "current.kvp");
    ASSERT_EQ(session_.ProjectSet.Weapons.Last(), 1);
    EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].ID, "MINE");
  }

  // True when any message shown starts with textStart; rfind at position 0 compares the prefix
  // only.
  bool Asked(std::string_view textStart) const {
    for (const auto& message : ui_.Messages) {
      if (message.Text.rfind(textStart, 0) == 0) return true;
    }
    return false;
  }

  // Writes an [Info] record. The default version, creator and standard load, while version 266,
  // creator 2.16.200 and standard Version999.sdb are each refused in the refusal test.
  static void Info(BinaryWriter& out, int version = 265, std::string creator = "2.16.128",
                   std::string standard = "Version111.sdb") {
    WriteRecord(out, "[Info]", version, [&] {
      out.ShortText(creator);
      out.ShortText(standard);
      out.NameText("Mod.kva");
      out.NameText("Mod");
      out.I32(500);
      out.FixedText("{E}", 3);
    });
  }

  // Writes a [Wepn] record whose fields are all zero or empty apart from the ID and the name.
  // extraBytes appends filler after the last field, making the record longer than the reader
  // expects.
  static void Weapon(BinaryWriter& out, const std::string& id, int extraBytes = 0) {
    WriteRecord(out, "[Wepn]", 265, [&] {
      out.ShortText(id);
      out.NameText(id);
      for (int i = 0; i < 2; ++i) out.U8(0);
      for (int i = 0; i < 3; ++i) out.I16(0);
      out.I32(0);
      out.I16(0);
      out.U8(0);
      out.U8(0);
      for (int i = 0; i < 3; ++i) out.I32(0);
      out.I16(0);
      out.I16(0);
      out.U8(0);
      for (int i = 0; i < 5; ++i) out.I16(0);
      out.U8(0);
      out.I16(0);
      out.U8(0);
      out.U8(0);
      for (int i = 0; i < 5; ++i) out.I16(0);
      out.U8(0);
      out.I16(0);
      for (int i = 0; i < 7; ++i) out.NameText("");
      out.I16(0);
      out.I16(0);
      for (int i = 0; i < 3; ++i) out.NameText("");
      for (int i = 0; i < extraBytes; ++i) out.U8(0xEE);
    });
  }

  // Prefixes the records with the 10-byte and 7-byte header texts that the binary project files
  // here start with.
  static std::string File(const std::function<void(BinaryWriter&)>& records) {
    BinaryWriter out;
    out.FixedText("KVTB 2.6.4", 10);
    out.FixedText(".Binary", 7);
    records(out);
    return out.Data();
  }
};

TEST_F(FileLoadingTest, IdentifiesEveryKindOfFile) {
  // Creates the folder, so that the folder path can be checked to give kFileNotFound.
  WriteFile(In("folder/placeholder"), "");
  struct Case {
    std::string Name;
    std::string Bytes;
    int Code;
  };
  // Binary and text project headers both give kFileProject. The .kvc cases show that an old
  // chassis file is told apart by its content, and an empty .kvc still counts as one. Five plain
  // lines are unknown text as .TXT, with the upper-case suffix accepted, but not data as .dat.
  const Case cases[] = {
      {"project.kvp", "KVTB 2.6.4.Binary", kFileProject},
      {"text.kvp", "KVTB 2.5.0.Text\r\n", kFileProject},
      {"old13.txt", "Ver: 1.3.0\r\n12\r\n", kFileOldWeapons},
      {"old10.dat", "78 \r\n1\r\n", kFileOldWeapons},
      {"old10b.dat", "78\r\n1\r\n", kFileOldWeapons},
      {"chassis.kvc", CrLf({"LIGHT", "a", "b", "c", "d", "e", "f", "HEAVY"}), kFileOldChassis},
      {"notchassis.kvc", CrLf({"MEDIUM TANK", "a", "b", "c", "d"}), kFileNotData},
      {"research.dat", CrLf({"x", "y", "z"}), kFileOldResearch},
      {"other.TXT", CrLf({"x", "y", "z", "w", "v"}), kFileUnknownText},
      {"other.dat", CrLf({"x", "y", "z", "w", "v"}), kFileNotData},
      {"empty.kvc", "", kFileOldChassis},
  };
  for (const auto& c : cases) {
    WriteFile(In(c.Name), c.Bytes);
    EXPECT_EQ(DataFileType(session_, Path(c.Name)), c.Code) << c.Name;
  }
  EXPECT_EQ(DataFileType(session_, Path("missing.kvp")), kFileNotFound);
  EXPECT_EQ(DataFileType(session_, Path("folder")), kFileNotFound);
  EXPECT_EQ(DataFileType(session_, ""), kFileNotFound);
}

TEST_F(FileLoadingTest, RefusedFilesLeaveTheProjectAsItWas) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::vector<Answer> Answers;
    std::string Shown;
  };
  // Each case gives the file, the answers to queue for any question, and the start of the message
  // it must show.
  const Case cases[] = {
      {"plain.kvp",
       "KVTB 2.5.0.Text\r\n\r\nKVP.Standard=1.11 Update\r\n",
       {},
       "Plain-text KVTB data not yet supported. Sorry!"},
      {"newer.kvp",
       File([](BinaryWriter& o) { Info(o, 266); }),
       {},
       "Cannot load this KVP; it was saved in a newer version of KVTB."},
      {"creator.kvp",
       File([](BinaryWriter& o) {
         Info(o, 265, "2.16.200");
         Weapon(o, "A");
       }),
       {},
       Path("creator.kvp") + " was created in a newer version of KVTB."},
      {"corrupt.kvp",
       File([](BinaryWriter& o) {
         Info(o);
         Weapon(o, "A");
         o.Bytes("garbage!");
       }),
       {},
       "KVTB was unable to load \""},
      {"unknown.kvp",
       File([](BinaryWriter& o) {
         Info(o);
         o.Bytes("[Zzzz]\x01\x01\0\0\0\0");
       }),
       {Answer::No},
       "Unrecognized section tag: \"Zzzz\" ."},
      {"truncated.kvp", std::string("KVTB 2.6.4.Bin"), {}, "KVTB was unable to load \""},
      {"standard.kvp",
       File([](BinaryWriter& o) {
         Info(o, 265, "2.16.128", "Version999.sdb");
         Weapon(o, "A");
       }),
       {},
       "Cannot load " + Path("standard.kvp") +
           "; it uses an unsupported KVTB standard (Version999.sdb)."},
      {"empty.kvp", "", {}, "The requested TXT file"},
      {"research.dat", CrLf({"one line"}), {}, "Editing of the KV research tree is not yet supported."},
  };
  // The standard and its weapons are checked too, because the standard.kvp case names a different
  // standard.
  const std::string standardBefore = session_.StandardInfo.StandardID;
  const int weaponsBefore = session_.StandardSet.Weapons.Last();
  for (const auto& c : cases) {
    ui_.Messages.clear();
    ui_.Answers.assign(c.Answers.begin(), c.Answers.end());
    WriteFile(In(c.Name), c.Bytes);
    LoadFileByName(session_, Path(c.Name));
    SCOPED_TRACE(c.Name);
    ExpectProjectUntouched();
    // For empty.kvp no particular message is required.
    EXPECT_TRUE(Asked(c.Shown) || c.Name == "empty.kvp") << ui_.Messages.size();
    // No refused file may reach the question asked about a project without records.
    EXPECT_FALSE(Asked("\"" + Path(c.Name) + "\" does not contain any customized data."));
  }
  EXPECT_EQ(session_.StandardInfo.StandardID, standardBefore);
  EXPECT_EQ(session_.StandardSet.Weapons.Last(), weaponsBefore);
}

TEST_F(FileLoadingTest, UnknownSectionSkippedOnYes) {
  WriteFile(In("skip.kvp"), File([](BinaryWriter& o) {
              Info(o);
              // A 10-byte unknown section: the answer Yes skips it, and the weapon after it still
              // loads.
              WriteRecord(o, "[Zzzz]", 1, [&] { o.Bytes("0123456789"); });
              Weapon(o, "AFTER");
            }));
  ui_.Answers = {Answer::Yes};
  LoadFileByName(session_, Path("skip.kvp"));
  ASSERT_EQ(session_.ProjectSet.Weapons.Last(), 1);
  EXPECT_EQ(session_.ProjectSet.Weapons.Items[1].ID, "AFTER");
  EXPECT_EQ(session_.ProjectSet.FileName, Path("skip.kvp"));
  // A freshly loaded project counts as saved.
  EXPECT_FALSE(HasUnsavedChanges(session_.ProjectSet));
}

TEST_F(FileLoadingTest, LongerRecordIsLoggedAndTheNextOneStillReads) {
  // Sends the log to the test folder so that the size mismatch can be read back from the log file.
  session_.Log.Configure(folder_, true, &clock_);
  WriteFile(In("long.kvp"), File([](BinaryWriter& o) {
              Info(o);
              // FIRST carries 5 bytes more than the reader expects, yet SECOND still reads as
              // element 2.
              Weapon(o, "FIRST", 5);
              Weapon(o, "SECOND");
            }));
  DataSet set;
  LoadFile(session_, Path("long.kvp"), set);
  ASSERT_EQ(set.Weapons.Last(), 2);
  EXPECT_EQ(set.Weapons.Items[2].ID, "SECOND");
  // The log is flushed before the log file is read.
  session_.Log.FlushLog();
  const std::string log = ReadFile(In("KVTB Activity Log.rtf"));
  EXPECT_NE(log.find("Size mismatch in weapons data"), std::string::npos);
  EXPECT_NE(log.find("Item: FIRST"), std::string::npos);
}

TEST_F(FileLoadingTest, BrokenRecordOffersToKeepWhatWasRead) {
  std::string bytes = File([](BinaryWriter& o) {
    Info(o);
    Weapon(o, "GOOD");
    Weapon(o, "CUT");
  });
  // Cutting the last 10 bytes leaves the CUT record incomplete, while GOOD stays whole.
  bytes.resize(bytes.size() - 10);
  WriteFile(In("cut.kvp"), bytes);

  ui_.Answers = {Answer::Yes};
  DataSet kept;
  LoadFile(session_, Path("cut.kvp"), kept);
  ASSERT_EQ(kept.Weapons.Last(), 1);
  EXPECT_EQ(kept.Weapons.Items[1].ID, "GOOD");
  ASSERT_EQ(ui_.Messages.size(), 1u);
  // The text as always, then the file, the section and the record.
  EXPECT_EQ(ui_.Messages[0].Text,
            "Unable to load this KVP's Weapon data due to internal KVTB error, code #62, filever "
            "265 (please report this bug to Halvorn HQ).  Would you like to continue loading "
            "this KVP anyway?\r\n\r\nFile: " +
                Path("cut.kvp") +
                "\r\nSection: [Wepn], section 3, at byte 169\r\nRecord: the Weapon record being "
                "read at byte 254");
  EXPECT_EQ(ui_.Messages[0].Title, "Input past end of file");
  // No is preselected, so a load with no queued answer takes it.
  EXPECT_EQ(DefaultAnswer(ui_.Messages[0]), Answer::No);

  DataSet dropped;  // the preselected No drops the weapons
  LoadFile(session_, Path("cut.kvp"), dropped);
  EXPECT_EQ(dropped.Weapons.Last(), 0);
  // The lowest bit of LoadedKinds, which this test ties to the dropped weapons, stays clear.
  EXPECT_EQ(dropped.LoadedKinds & 1u, 0u);

  // In debug mode the question offers Abort, Retry and Ignore with Ignore preselected, which keeps
  // the weapon read before the break.
  session_.DebugMode = true;
  ui_.Messages.clear();
  DataSet debug;
  LoadFile(session_, Path("cut.kvp"), debug);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Buttons, MessageButtons::AbortRetryIgnore);
  EXPECT_EQ(DefaultAnswer(ui_.Messages[0]), Answer::Ignore);
  EXPECT_EQ(debug.Weapons.Last(), 1);
}

TEST_F(FileLoadingTest, ProjectWithoutRecordsAsksBeforeReplacing) {
  // A file holding only [Info] asks first: Cancel keeps the open project, and Ok replaces it with
  // the empty one.
  WriteFile(In("info.kvp"), File([](BinaryWriter& o) { Info(o); }));
  ui_.Answers = {Answer::Cancel};
  LoadFileByName(session_, Path("info.kvp"));
  ExpectProjectUntouched();
  EXPECT_TRUE(Asked("\"" + Path("info.kvp") + "\" does not contain any customized data."));

  ui_.Answers = {Answer::Ok};
  LoadFileByName(session_, Path("info.kvp"));
  EXPECT_EQ(session_.ProjectSet.FileName, Path("info.kvp"));
  EXPECT_EQ(session_.ProjectSet.Weapons.Last(), 0);

  // Model links alone are data.
  WriteFile(In("links.kvp"), File([](BinaryWriter& o) {
              Info(o);
              WriteRecord(o, "[File]", 260, [&] {
                o.FixedText("P", 1);
                o.NameText("Gun.kvm");
                o.U8(0);
              });
            }));
  ui_.Messages.clear();
  LoadFileByName(session_, Path("links.kvp"));
  EXPECT_TRUE(ui_.Messages.empty());
  EXPECT_EQ(session_.ProjectSet.ModelLinks, std::vector<std::string>{"Gun.kvm"});
}

TEST_F(FileLoadingTest, ProjectLoadsItsOwnStandard) {
  // Saves the project under standard Version110.sdb while 1.11 is loaded, where 0 from SaveBinary
  // means success. Loading the file switches the standard to 1.10 and puts the file first among
  // the recent files.
  session_.ProjectSet.Standard = "Version110.sdb";
  ASSERT_EQ(SaveBinary(session_, Path("v110.kvp")), 0);
  ASSERT_EQ(session_.StandardInfo.StandardID, "1.11");
  LoadFileByName(session_, Path("v110.kvp"));
  EXPECT_EQ(session_.StandardInfo.StandardID, "1.10");
  EXPECT_EQ(session_.ProjectSet.Standard, "Version110.sdb");
  EXPECT_EQ(session_.RecentFiles.front(), Path("v110.kvp"));
}

}  // namespace
}  // namespace tb::test
