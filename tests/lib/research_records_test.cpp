// Research topics, messages and functions in project files: every field through a save and a
// load, the older record versions, the refusals and quirks, and damaged records.

#include <gtest/gtest.h>

#include "core/file_io.h"
#include "data/binary_io.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/record_frame.h"
#include "program_folder_fixture.h"
#include "project_bytes.h"
#include "research_samples.h"

namespace tb::test {
namespace {

constexpr std::uint32_t kResearchLoaded = 0x400 | 0x800 | 0x1000;

class ResearchRecordsTest : public ProgramFolderTest {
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

  // A file made by hand: the signature, the variant word, an [Info] of version 265 (the
  // standard's file name, from format 264 the creator), then what `records` writes.
  template <class Records>
  void WriteProject(const std::string& name, std::string_view signature, Records&& records) {
    BinaryWriter out;
    out.Bytes(ProjectFileHeader(signature));
    records(out);
    WriteFile(In(name), out.Data());
  }
};

TEST_F(ResearchRecordsTest, SavedResearchLoadsBackFieldForField) {
  DataSet& project = session_.ProjectSet;
  ResearchTopicData enabled = SampleTopic("R-Enabled");
  enabled.AutoEnable = true;
  enabled.IndexHint = 7;  // not stored
  ResearchTopicData plain = SampleTopic("R-Plain");
  plain.Function = "0";
  plain.Prerequisites.clear();
  plain.Results.clear();
  project.Topics.Items = {{}, enabled, plain};
  project.Messages.Items = {{}, SampleMessage()};
  FunctionData unknown = SampleFunction("Func-Odd", 0);
  project.Functions.Items = {{}, SampleFunction(), SampleFunction("Func-Wall", 7), unknown};
  MarkChanged(session_, project, 13, 2);

  ASSERT_EQ(SaveBinary(session_, Path("research.kvp")), 0);
  const DataSet loaded = Load("research.kvp");
  EXPECT_EQ(loaded.LoadedKinds, kResearchLoaded);
  enabled.IndexHint = 0;
  EXPECT_EQ(loaded.Topics.Items, (std::vector<ResearchTopicData>{{}, enabled, plain}));
  EXPECT_EQ(loaded.Messages.Items, project.Messages.Items);
  ASSERT_EQ(loaded.Functions.Last(), 3);
  EXPECT_EQ(loaded.Functions.Items[1], SampleFunction());
  EXPECT_EQ(loaded.Functions.Items[2], SampleFunction("Func-Wall", 7));
  EXPECT_EQ(loaded.Functions.Items[3].Signature, "--------");
  EXPECT_TRUE(loaded.Functions.Items[3].Params.empty());
  EXPECT_EQ(loaded.Topics.Version, 262);
  EXPECT_EQ(loaded.Messages.Version, 262);
  EXPECT_EQ(loaded.Functions.Version, 261);
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(ResearchRecordsTest, TheBytesOfTheRecords) {
  ResearchTopicData t;
  t.ID = "T";
  t.Function = "0";
  t.TechLevel = 1;
  t.Major = true;
  t.AutoResearch = 5;
  session_.ProjectSet.Topics.Items.push_back(t);
  ResearchMessageData m;
  m.ID = "MSG_A";
  m.Slots[0] = {"A", "x"};      // the ID holds the key: one byte 0 stands for it
  m.Slots[1] = {"B_KEY", "y"};  // kept
  session_.ProjectSet.Messages.Items.push_back(m);
  ASSERT_EQ(SaveBinary(session_, Path("bytes.kvp")), 0);
  const std::string bytes = ReadFile(In("bytes.kvp"));

  // Messages come first, then topics; nothing is auto-enabled, so no list follows.
  ASSERT_LT(bytes.find("[Rmsg]"), bytes.find("[Rsch]"));
  EXPECT_EQ(bytes.find("[AutE]"), std::string::npos);
  const std::size_t topic = bytes.find("[Rsch]") + 6;
  EXPECT_EQ(bytes.substr(topic, 2), std::string("\x06\x01", 2));  // version 262
  const std::string body = bytes.substr(topic + 6);
  const char zero = static_cast<char>('0' ^ kNameTextScramble);
  // ID, empty name, flags (Tech Level 1 bit 3, Major bit 0), auto-research byte, points, four
  // empty names, the message, menu kind, menu item; no prerequisites; the "F" entry even for
  // "0"; no results.
  EXPECT_EQ(body, std::string("\x01T\x00\x09\x05\x00\x00\x00\x00", 9) + std::string(5, '\0') +
                      std::string("\x00\x00\x00\x00" "F" "\x01", 6) + zero + std::string(2, '\0'));

  const std::size_t message = bytes.find("[Rmsg]") + 6 + 6;
  const std::string slots = bytes.substr(message + 1 + 5 + 1 + 1);
  EXPECT_EQ(slots.substr(0, 3), std::string("\x00\x01x", 3));
  EXPECT_EQ(slots.substr(3, 1), "\x05");  // "B_KEY" as a name text
}

TEST_F(ResearchRecordsTest, OlderTopicRecordsAndNewerVersions) {
  WriteProject("older.kvp", "KVTB 2.6.3", [](BinaryWriter& out) {
    // Version 261 in a file of plain texts: the auto-research level in the flags' top bits.
    WriteRecord(out, "[Rsch]", 261, [&] {
      out.ShortText("R-Old");
      out.ShortText("Old Topic");
      out.U8(0xC8);
      out.I32(1000);
      for (const char* text : {"R", "L", "M1", "M2", "MSG"}) out.ShortText(text);
      out.I16(0);
      out.ShortText("0");
      out.FixedText("P", 1);
      out.U8(0);
      out.ShortText("R-Before");
      out.U8(0);
      out.FixedText("F", 1);
      out.ShortText("Upg-One");
      out.FixedText("F", 1);
      out.ShortText("Upg-Two");  // a second upgrade is read and dropped
      out.U8(0);
      out.U8(0);
    });
    // A newer version is read as 262: the auto-research byte's low three bits.
    WriteRecord(out, "[Rsch]", 300, [&] {
      out.ShortText("R-New");
      out.ShortText("");
      out.U8(0x3F);
      out.U8(0xFD);
      out.I32(5);
      for (int i = 0; i < 5; ++i) out.ShortText("");
      out.I16(9);
      out.ShortText("Prop");
      out.U8(0);
      out.FixedText("F", 1);
      out.ShortText("");
      out.U8(0);
      out.FixedText("R", 1);
      out.U8(9);
      out.ShortText("Prop");
      out.ShortText("0");
      out.U8(0);
    });
  });
  const DataSet loaded = Load("older.kvp");
  ASSERT_EQ(loaded.Topics.Last(), 2);
  const ResearchTopicData& old = loaded.Topics.Items[1];
  EXPECT_EQ(old.AutoResearch, 3);
  EXPECT_EQ(old.TechLevel, 1);
  EXPECT_FALSE(old.Major || old.NoShare || old.Ignore);
  EXPECT_EQ(old.MenuModel2, "M2");
  EXPECT_EQ(old.Prerequisites, (std::vector<PrerequisiteEntry>{{0, "R-Before"}}));
  EXPECT_EQ(old.Function, "Upg-One");
  const ResearchTopicData& newer = loaded.Topics.Items[2];
  EXPECT_EQ(newer.AutoResearch, 5);
  EXPECT_EQ(newer.TechLevel, 7);
  EXPECT_TRUE(newer.Major && newer.NoShare && newer.Ignore);
  EXPECT_EQ(newer.Results, (std::vector<ResultEntry>{{9, "Prop", "0"}}));
  EXPECT_TRUE(ui_.Messages.empty());
}

TEST_F(ResearchRecordsTest, MessageAndFunctionVersions) {
  WriteProject("versions.kvp", "KVTB 2.6.4", [](BinaryWriter& out) {
    // Version 260 messages: no ignore byte, texts as name texts.
    WriteRecord(out, "[Rmsg]", 260, [&] {
      out.ShortText("MSG_OLD");
      out.NameText("old.rpl");
      for (int i = 0; i < 4; ++i) {
        out.NameText(i == 0 ? "KEY" : "");
        out.NameText("Line " + std::to_string(i));
      }
    });
    // Version 261: the ignore byte, texts still as name texts.
    WriteRecord(out, "[Rmsg]", 261, [&] {
      out.ShortText("MSG_261");
      out.U8(2);
      out.NameText("m.rpl");
      for (int i = 0; i < 4; ++i) {
        out.U8(0);
        out.NameText("Text " + std::to_string(i));
      }
    });
    WriteRecord(out, "[Rmsg]", 263, [&] { out.ShortText("MSG_NEWER"); });
    // A function of version 260 keeps the signature it was stored with.
    WriteRecord(out, "[Func]", 260, [&] {
      out.ShortText("Func-Lab");
      out.I16(3);
      out.FixedText("$$$$$$$$", 8);
      out.NameText("14");
    });
    WriteRecord(out, "[Func]", 262, [&] { out.ShortText("Func-Newer"); });
    WriteRecord(out, "[Func]", 261, [&] {
      out.ShortText("Func-Odd");
      out.U8(7);
      out.I16(99);  // no such type: no parameters
      out.FixedText("--------", 8);
      out.NameText("stray");
    });
  });
  const DataSet loaded = Load("versions.kvp");
  ASSERT_EQ(loaded.Messages.Last(), 2);
  EXPECT_TRUE(loaded.Messages.Items[2].Ignore);
  EXPECT_EQ(loaded.Messages.Items[2].Slots[1].Text, "Text 1");
  const ResearchMessageData& m = loaded.Messages.Items[1];
  EXPECT_EQ(m.ID, "MSG_OLD");
  EXPECT_FALSE(m.Ignore);
  EXPECT_EQ(m.Movie, "old.rpl");
  EXPECT_EQ(m.Slots[0].Key, "KEY");
  EXPECT_EQ(m.Slots[3].Text, "Line 3");
  ASSERT_EQ(loaded.Functions.Last(), 2);
  EXPECT_EQ(loaded.Functions.Items[1].Signature, "$$$$$$$$");
  EXPECT_EQ(loaded.Functions.Items[1].Params, std::vector<std::string>{"14"});
  EXPECT_TRUE(loaded.Functions.Items[2].Ignore);
  EXPECT_EQ(loaded.Functions.Items[2].Type, 99);
  EXPECT_TRUE(loaded.Functions.Items[2].Params.empty());
  EXPECT_EQ(ui_.MessageTexts(),
            (std::vector<std::string>{
                "Cannot load research message data from this KVP; it was saved in a newer "
                "version of KVTB.",
                "Cannot load function/upgrades data from this KVP; it was saved in a newer "
                "version of KVTB."}));
}

TEST_F(ResearchRecordsTest, CountedTopicRecordsOfOlderFiles) {
  BinaryWriter out;
  out.FixedText("KVTB 2.5.5", 10);
  out.FixedText(".Binary", 7);
  out.I16(4);
  out.FixedText("1.11", 4);
  out.FixedText("[Rsch]", 6);
  out.I16(255);
  out.U8(2);
  const std::size_t lengthAt = out.Position();
  out.I32(0);
  for (const char* id : {"R-First", "R-Second"}) {
    out.ShortText(id);
    out.ShortText(std::string("Topic ") + id);
    out.U8(0x40 | 0x04);  // auto-research 1, Tech Level 2
    out.I32(600);
    for (int i = 0; i < 5; ++i) out.ShortText("0");
    out.I16(0);
    out.ShortText("0");
    out.U8(0);
    out.U8(0);
    out.U8(0);
    if (std::string(id) == "R-First") {
      out.PatchI32(lengthAt, static_cast<std::int32_t>(out.Position() - lengthAt - 4));
    }
  }
  WriteFile(In("v255.kvp"), out.Data());
  const DataSet loaded = Load("v255.kvp");
  EXPECT_EQ(loaded.Standard, "Version111.sdb");
  ASSERT_EQ(loaded.Topics.Last(), 2);
  EXPECT_EQ(loaded.Topics.Items[2].Name, "Topic R-Second");
  EXPECT_EQ(loaded.Topics.Items[2].AutoResearch, 1);
  EXPECT_EQ(loaded.Topics.Items[2].TechLevel, 2);
}

TEST_F(ResearchRecordsTest, DamagedRecordsAreLoggedOrAskedAboutNeverFatal) {
  session_.Log.Configure(folder_, true, &clock_);
  // A topic whose lists run past its stated length, then an auto-enable list for it.
  WriteProject("damaged.kvp", "KVTB 2.6.4", [](BinaryWriter& out) {
    out.FixedText("[Rsch]", 6);
    out.I16(262);
    const std::size_t lengthAt = out.Position();
    out.I32(0);
    out.ShortText("R-Long");
    out.NameText("Long");
    out.U8(0);
    out.U8(0);
    out.I32(1);
    for (int i = 0; i < 5; ++i) out.NameText("0");
    out.I16(0);
    out.NameText("0");
    const std::size_t statedEnd = out.Position();
    for (int i = 0; i < 3; ++i) {
      out.FixedText("P", 1);
      out.U8(0);
      out.NameText("R-X");
    }
    out.U8(0);
    out.FixedText("F", 1);
    out.NameText("0");
    out.U8(0);
    out.U8(0);
    out.PatchI32(lengthAt, static_cast<std::int32_t>(statedEnd - lengthAt - 4));
  });
  DataSet loaded = Load("damaged.kvp");
  session_.Log.FlushLog();
  const std::string log = ReadFile(In("KVTB Activity Log.rtf"));
  EXPECT_NE(log.find("Size mismatch in research data"), std::string::npos);
  EXPECT_NE(log.find("Item: R-Long"), std::string::npos);

  // A record cut off by the end of the file goes to the load-error dialog; "Yes" keeps the
  // topics read before it.
  WriteProject("cut.kvp", "KVTB 2.6.4", [](BinaryWriter& out) {
    WriteRecord(out, "[Rsch]", 262, [&] {
      out.ShortText("R-Whole");
      out.NameText("");
      out.U8(0);
      out.U8(0);
      out.I32(1);
      for (int i = 0; i < 6; ++i) out.NameText("0");
      out.I16(0);
      out.Bytes(std::string(3, '\0'));
      out.FixedText("F", 1);
      out.Bytes(std::string(2, '\0'));
    });
    out.FixedText("[Rsch]", 6);
    out.I16(262);
    out.I32(500);
    out.ShortText("R-Cut");
  });
  ui_.Messages.clear();
  ui_.Answers = {Answer::Yes};
  loaded = Load("cut.kvp");
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_NE(ui_.Messages[0].Text.find("Unable to load this KVP's Research data"),
            std::string::npos);
  ASSERT_EQ(loaded.Topics.Last(), 1);
  EXPECT_EQ(loaded.Topics.Items[1].ID, "R-Whole");
}

TEST_F(ResearchRecordsTest, AMessageTextTooLongForItsRecordFailsTheSave) {
  ResearchMessageData m = SampleMessage();
  m.Slots[2].Text = std::string(256, 't');
  session_.ProjectSet.Messages.Items.push_back(m);
  WriteFile(In("keep.kvp"), "old contents");
  EXPECT_EQ(SaveBinary(session_, Path("keep.kvp")), -6);
  ASSERT_EQ(ui_.Messages.size(), 1u);
  EXPECT_EQ(ui_.Messages[0].Text.substr(0, 34), "Internal Error #6 in SaveMsg (MSG_");
  EXPECT_EQ(ReadFile(In("keep.kvp")), "old contents");
}

// A key of any length (an import takes what the game's files hold) is kept as far as its
// record can hold it, and the cut is logged.
TEST_F(ResearchRecordsTest, AVeryLongMessageKeyIsCutToItsRecord) {
  session_.Log.Configure(folder_, true, &clock_);
  ResearchMessageData m = SampleMessage();
  m.Slots[0].Key = std::string(300, 'k');
  session_.ProjectSet.Messages.Items.push_back(m);
  ASSERT_EQ(SaveBinary(session_, Path("keys.kvp")), 0);
  EXPECT_EQ(Load("keys.kvp").Messages.Items[1].Slots[0].Key, std::string(63, 'k'));
  session_.Log.FlushLog();
  EXPECT_NE(ReadFile(In("KVTB Activity Log.rtf")).find("Key of MSG_SAMPLE is longer than 63"),
            std::string::npos);
}

TEST_F(ResearchRecordsTest, AResearchExportHoldsMessagesAndTopics) {
  session_.ProjectSet.Topics.Items.push_back(SampleTopic());
  session_.ProjectSet.Messages.Items.push_back(SampleMessage());
  session_.ProjectSet.Functions.Items.push_back(SampleFunction());
  ASSERT_EQ(ExportKind(session_, ComponentKind::Topic, Path("topics.kvp")), 0);
  const DataSet loaded = Load("topics.kvp");
  EXPECT_EQ(loaded.Topics.Last(), 1);
  EXPECT_EQ(loaded.Messages.Last(), 1);
  EXPECT_EQ(loaded.Functions.Last(), 0);
  ASSERT_EQ(ExportKind(session_, ComponentKind::Function, Path("functions.kvp")), 0);
  EXPECT_EQ(Load("functions.kvp").Functions.Last(), 1);
}

}  // namespace
}  // namespace tb::test
