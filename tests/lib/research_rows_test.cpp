// Research topics, messages and functions in the master database: the rows as the database
// tools write them and the section readers read them, and the shipped stock tree.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compiler/compile_report.h"
#include "compiler/merge.h"
#include "compiler/verify_compile_set.h"
#include "core/file_io.h"
#include "data/data_set.h"
#include "data/dtb_values.h"
#include "data/master_database.h"
#include "data/section_readers.h"
#include "program_folder_fixture.h"
#include "research/function_rows.h"
#include "research/function_types.h"
#include "research/message_rows.h"
#include "research/topic_rows.h"
#include "research_samples.h"

namespace tb::test {
namespace {

class ResearchRowsTest : public ProgramFolderTest {
 protected:
  const std::vector<ResearchTopicData>& Topics() const {
    return session_.StandardSet.Topics.Items;
  }
};

std::string TopicRows(std::initializer_list<ResearchTopicData> topics) {
  DtbWriter writer;
  for (const auto& topic : topics) WriteTopicRow(writer, topic);
  return writer.Bytes();
}

TEST_F(ResearchRowsTest, ATopicRowReadsBackAsWritten) {
  ResearchTopicData plain = SampleTopic("R-Plain");
  plain.Function = "0";
  plain.Prerequisites.clear();
  plain.Results.clear();
  const std::string rows = TopicRows({SampleTopic(), plain});
  // A function of "0" writes no "F" line; the tagged lines are unquoted.
  EXPECT_NE(rows.find("\r\nP,1,A0Factory\r\nF,Upg-Sample\r\nR,6,MG-Heavy,MG-Light\r\n"),
            std::string::npos);
  EXPECT_EQ(rows.find("F,0"), std::string::npos);

  DtbReader reader(rows + "End.Topics\r\n");
  ASSERT_EQ(ReadResearchRows(session_, reader, kSectionAdd, kTopicRowVersion), 2);
  EXPECT_EQ(Topics()[1], SampleTopic());
  plain.Function.clear();  // no "F" line: none
  EXPECT_EQ(Topics()[2], plain);
}

TEST_F(ResearchRowsTest, RowsBeforeVersion201HaveNoAutoResearchValue) {
  const std::string rows =
      "\"R-Old\",\"Old\"\r\n1,0,1,0,-1,900,\"0\",\"IMAGE_RES_DEFENCE\",\"0\",\"0\",0,\"\",\"0\"\r\n"
      "\"\"\r\nEnd.Topics\r\n";
  DtbReader reader(rows);
  ASSERT_EQ(ReadResearchRows(session_, reader, kSectionAdd, 20), 1);
  const ResearchTopicData& t = Topics()[1];
  EXPECT_EQ(t.AutoResearch, 0);
  EXPECT_EQ(t.TechLevel, 5);
  EXPECT_TRUE(t.Major);
  EXPECT_EQ(t.ResearchPoints, 900);
  EXPECT_EQ(t.LeftIcon, "IMAGE_RES_DEFENCE");
  EXPECT_EQ(t.MenuIconItem, "0") << "an empty menu item reads as \"0\"";
}

TEST_F(ResearchRowsTest, DamagedTaggedLinesNeitherLoseTopicsNorKeepASecondFunction) {
  // A second "F" line is read and dropped; a row without its closing line still ends where
  // the next topic begins, and the section's end ends it too.
  const std::string rows =
      "\"R-One\",\"One\"\r\n1,1,1,0,0,0,100,\"0\",\"I\",\"0\",\"0\",0,\"0\",\"0\"\r\n"
      "F,Upg-First\r\nF,Upg-Second\r\nP,0,R-Zero\r\n"
      "\"R-Two\",\"Two\"\r\n1,1,1,0,0,0,200,\"0\",\"I\",\"0\",\"0\",0,\"0\",\"0\"\r\n"
      "R,6,MG-Heavy,0\r\n"
      "End.Topics\r\n";
  DtbReader reader(rows);
  ASSERT_EQ(ReadResearchRows(session_, reader, kSectionAdd, kTopicRowVersion), 2);
  EXPECT_EQ(Topics()[1].Function, "Upg-First");
  EXPECT_EQ(Topics()[1].Prerequisites, (std::vector<PrerequisiteEntry>{{0, "R-Zero"}}));
  EXPECT_EQ(Topics()[2].ID, "R-Two");
  EXPECT_EQ(Topics()[2].ResearchPoints, 200);
  EXPECT_EQ(Topics()[2].Results.size(), 1u);
  EXPECT_TRUE(reader.AtEnd());
}

TEST_F(ResearchRowsTest, EditSectionsPlaceTopicsByTheirAnchors) {
  DtbReader add(TopicRows({SampleTopic("R-A"), SampleTopic("R-C")}));
  ReadResearchRows(session_, add, kSectionAdd, kTopicRowVersion);
  ResearchTopicData b = SampleTopic("R-B");
  ResearchTopicData a = SampleTopic("R-A");
  a.Name = "Changed";
  // Anchors follow the ID on each row's first line: B goes after A (before a missing one).
  std::string rowB = TopicRows({b});
  rowB.replace(0, 5, "\"R-B\",\"R-A\",\"R-None\"");
  std::string rowA = TopicRows({a});
  rowA.replace(0, 5, "\"R-A\",\"\",\"\"");
  DtbReader reader(rowB + rowA);
  ASSERT_EQ(ReadResearchRows(session_, reader, kSectionEdit, kTopicRowVersion), 3);
  EXPECT_EQ(Topics()[1].Name, "Changed");
  EXPECT_EQ(Topics()[2].ID, "R-B");
  EXPECT_EQ(Topics()[3].ID, "R-C");
}

TEST_F(ResearchRowsTest, MessageRowsKeepTextsAndDropKeys) {
  DtbWriter writer;
  WriteMessageRow(writer, SampleMessage());
  // Line 1 is plain; a key the ID contains is written empty.
  EXPECT_EQ(writer.Bytes(),
            CrLf({"MSG_SAMPLE,res_weapons.rpl", "\"KEY_ONE\",\"The first line, with a comma\"",
                  "\"\",\"A second line that runs on well past the sixty-three characters a "
                  "name keeps\"",
                  "\"\",\"Third\"", "\"\",\"\""}));
  DtbReader reader("Begin.Msgs\r\n" + writer.Bytes() + "End.Msgs\r\n");
  reader.ReadLine();
  ASSERT_EQ(ReadMessageRows(session_, reader, kSectionAdd, 20), 1);
  ResearchMessageData expected = SampleMessage();
  for (MessageSlot& slot : expected.Slots) slot.Key.clear();
  EXPECT_EQ(session_.StandardSet.Messages.Items[1], expected);
}

TEST_F(ResearchRowsTest, FunctionRowsCarryTheirTypesParameters) {
  FunctionData unknown;
  unknown.ID = "Func-Odd";
  unknown.Type = 0;
  InitFunctionParams(unknown);
  EXPECT_EQ(FunctionRowText(SampleFunction()), "Upg-Sample,20,4,5,6,7,8,9,10,11");
  EXPECT_EQ(FunctionRowText(unknown), "Func-Odd,0");
  DtbReader reader(FunctionRowText(SampleFunction()) + "\r\n" + FunctionRowText(unknown) +
                   "\r\nUpg-Wall,7,A0Corner\r\nEnd.Funcs\r\n");
  ASSERT_EQ(ReadFunctionRows(session_, reader, kSectionAdd, 20), 3);
  const auto& functions = session_.StandardSet.Functions.Items;
  EXPECT_EQ(functions[1], SampleFunction());
  EXPECT_EQ(functions[2], unknown);
  EXPECT_EQ(functions[3].Params, std::vector<std::string>{"A0Corner"});
  EXPECT_EQ(functions[3].Signature, "$-------");
}

// The tools' files read back through the section readers as the standard had it.
TEST_F(ResearchRowsTest, DatabaseDumpsReadBackIntoTheSameStandard) {
  CopyShippedData();
  ResetDataSet(session_, session_.StandardSet);
  ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
  ResetDataSet(session_, session_.ProjectSet);
  const DataSet stock = session_.StandardSet;
  ASSERT_EQ(WriteResearchRows(session_), 0);
  ASSERT_EQ(WriteMessageRows(session_), 0);
  ASSERT_EQ(WriteFunctionRows(session_), 0);
  for (const char* name : {"research - 1.11.dtb", "messages - 1.11.dtb", "Funcs - 1.11.dtb"}) {
    // The loader takes the files as they are written.
    ASSERT_EQ(ReadFile(In(name)).substr(0, 15), "KVTB 2.0.Text\r\n") << name;
  }
  EXPECT_EQ(ReadFile(In("messages - 1.11.dtb")).substr(15, 12), "Begin.Msgs\r\n");
  session_.StandardSet.Topics.Clear();
  session_.StandardSet.Messages.Clear();
  session_.StandardSet.Functions.Clear();
  LoadAnyDTB(session_, "research - 1.11.dtb");
  LoadAnyDTB(session_, "messages - 1.11.dtb");
  LoadAnyDTB(session_, "Funcs - 1.11.dtb");
  EXPECT_EQ(session_.StandardSet.Topics.Items, stock.Topics.Items);
  EXPECT_EQ(session_.StandardSet.Messages.Items, stock.Messages.Items);
  // The functions come back in the merge's order: by type, then ID.
  auto sorted = stock.Functions.Items;
  std::stable_sort(sorted.begin() + 1, sorted.end(), [](const auto& a, const auto& b) {
    return std::tie(a.Type, a.ID) < std::tie(b.Type, b.ID);
  });
  EXPECT_EQ(session_.StandardSet.Functions.Items, sorted);
}

// The invented stock tree hangs together: the compile checks find nothing to warn about in it,
// and it has the breadth a research tree needs.
TEST_F(ResearchRowsTest, TheShippedResearchTreeIsCoherent) {
  CopyShippedData();
  for (const char* definition : {"Version110.sdb", "Version111.sdb"}) {
    SCOPED_TRACE(definition);
    WriteFile(In("standard.dtb"), CrLf({"KVTB 2.0", std::string("load ") + definition}));
    ResetDataSet(session_, session_.StandardSet);
    ASSERT_EQ(ReadMasterFile(session_, In("standard.dtb")), 1);
    ResetDataSet(session_, session_.ProjectSet);
    const DataSet& stock = session_.StandardSet;
    ASSERT_GE(CountOf(stock, ComponentKind::Topic), 40);

    std::set<int> techLevels;
    std::set<int> upgradeTypes;
    std::set<std::string> weaponResults;
    for (std::size_t i = 1; i < stock.Topics.Items.size(); ++i) {
      const ResearchTopicData& t = stock.Topics.Items[i];
      for (int bit : {1, 2, 4}) {
        if (t.TechLevel & bit) techLevels.insert(bit);
      }
      if (t.Major) {
        EXPECT_GE(FindById(stock, ComponentKind::Message, t.CompletionMessage), 1) << t.ID;
      }
      for (const ResultEntry& r : t.Results) {
        if (r.Kind == 6) weaponResults.insert(r.NewItem);
      }
      const int function = FindById(stock, ComponentKind::Function, t.Function);
      if (function > 0) upgradeTypes.insert(stock.Functions.Items[static_cast<std::size_t>(function)].Type);
    }
    EXPECT_EQ(techLevels, (std::set<int>{1, 2, 4}));
    EXPECT_GE(upgradeTypes.size(), 10u);
    EXPECT_GE(weaponResults.size(), 30u);
    std::set<int> functionTypes;
    for (const FunctionData& f : stock.Functions.Items) functionTypes.insert(f.Type);
    EXPECT_GE(functionTypes.size(), 16u);  // element 0 adds type 0

    // A project holding one stock topic verifies the whole tree: no research message comes
    // from the stock data.
    ASSERT_GT(CopyStandardToProject(session_, ComponentKind::Topic, "R-Wpn-Cannon1"), 0);
    MarkChanged(session_, session_.ProjectSet, 13, 2);
    ASSERT_EQ(PrepareCompileSet(session_), 0);
    CompileReport report;
    VerifyCompileSet(session_, report, VerifyOptions{9});
    for (const CompileMessage& m : report.Warnings) {
      const bool research = (m.Code >= 1 && m.Code <= 22) || m.Code == 70;
      EXPECT_FALSE(research) << m.Code << " " << m.Item1 << " " << m.Item2;
    }
    EXPECT_TRUE(report.Errors.empty());
  }
}

}  // namespace
}  // namespace tb::test
