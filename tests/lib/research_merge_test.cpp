// Research topics, messages and functions folded over the standard: the topics remember their
// project element and are refreshed in place after value changes; functions are ordered by
// type, then ID; the find-by-ID rule every kind shares.

#include <gtest/gtest.h>

#include "compiler/merge.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"
#include "research_samples.h"

namespace tb::test {
namespace {

class ResearchMergeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    session_.StandardSet.Topics.Items = {{}, SampleTopic("R-M"), SampleTopic("R-C")};
  }

  std::vector<std::string> CompiledTopics() const {
    std::vector<std::string> ids;
    for (const auto& t : session_.CompileSet.Topics.Items) {
      ids.push_back(t.ID + "@" + std::to_string(t.IndexHint));
    }
    return ids;
  }
};

TEST_F(ResearchMergeTest, TopicsRememberTheirProjectElementAndAreRefreshedInPlace) {
  auto& project = session_.ProjectSet.Topics.Items;
  ResearchTopicData ignored = SampleTopic("R-C");
  ignored.Ignore = true;
  project = {{}, SampleTopic("R-X"), SampleTopic("R-M"), ignored};
  MarkChanged(session_, session_.ProjectSet, 13, 2);
  bool merged = false;
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Topic, &merged), 0);
  EXPECT_TRUE(merged);
  EXPECT_EQ(CompiledTopics(), (std::vector<std::string>{"@0", "R-X@1", "R-M@2"}));

  // A value change only: the copies are refreshed from the elements they remember.
  project[2].Name = "Renamed";
  project[1].ResearchPoints = 77;
  MarkChanged(session_, session_.ProjectSet, 13, 1);
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Topic, &merged), 0);
  EXPECT_TRUE(merged);
  EXPECT_EQ(session_.CompileSet.Topics.Items[2].Name, "Renamed");
  EXPECT_EQ(session_.CompileSet.Topics.Items[1].ResearchPoints, 77);
  EXPECT_EQ(CompiledTopics(), (std::vector<std::string>{"@0", "R-X@1", "R-M@2"}));

  // An ID changed without its list stamp: the refresh sees it and merges in full.
  project[1].ID = "R-A";
  MarkChanged(session_, session_.ProjectSet, 13, 1);
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Topic), 0);
  EXPECT_EQ(CompiledTopics(), (std::vector<std::string>{"@0", "R-M@2", "R-A@1"}));

  // Marked ignored, listed as a list change: the stock topic of its ID goes.
  project[2].Ignore = true;
  MarkChanged(session_, session_.ProjectSet, 13, 2);
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Topic), 0);
  EXPECT_EQ(CompiledTopics(), (std::vector<std::string>{"@0", "R-A@1"}));
}

TEST_F(ResearchMergeTest, FunctionsByTypeThenId) {
  session_.StandardSet.Functions.Items = {{}, SampleFunction("b", 9), SampleFunction("Z", 3),
                                          SampleFunction("a", 9)};
  FunctionData replaced = SampleFunction("Z", 3);
  replaced.Params[0] = "99";
  session_.ProjectSet.Functions.Items = {{}, SampleFunction("B", 9), replaced,
                                         SampleFunction("\xE9t\xE9", 3), SampleFunction("A", 20)};
  MarkChanged(session_, session_.ProjectSet, 15, 2);
  ASSERT_EQ(MergeKind(session_, session_.CompileSet, ComponentKind::Function), 0);
  std::vector<std::string> order;
  for (const auto& f : session_.CompileSet.Functions.Items) order.push_back(f.ID);
  // Byte order: upper-case letters before lower-case, and bytes above 127 last.
  EXPECT_EQ(order, (std::vector<std::string>{"", "Z", "\xE9t\xE9", "B", "a", "b", "A"}));
  EXPECT_EQ(session_.CompileSet.Functions.Items[1].Params[0], "99");
}

// Every kind's find-by-ID: the empty ID and "0" are never found, even where a record has them.
TEST_F(ResearchMergeTest, NoKindFindsTheEmptyIdOrZero) {
  DataSet& set = session_.ProjectSet;
  set.Weapons.Items.emplace_back().ID = "0";
  set.Topics.Items = {{}, SampleTopic("0")};
  set.Messages.Items = {{}, SampleMessage("0"), SampleMessage("0abc")};
  set.Functions.Items = {{}, SampleFunction("0")};
  for (int kind = 1; kind < kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(FindById(set, static_cast<ComponentKind>(kind), "0"), -1);
    EXPECT_EQ(FindById(set, static_cast<ComponentKind>(kind), ""), -1);
  }
  // Other IDs beginning with "0" are IDs like any other.
  EXPECT_EQ(FindById(set, ComponentKind::Message, "0abc"), 2);
  // The default look-up's copy remembers where it was found.
  set.Topics.Items.push_back(SampleTopic("R-Here"));
  EXPECT_EQ(GetRecord<ResearchTopicData>(set, session_.StandardSet, ComponentKind::Topic, "R-Here")
                .IndexHint,
            2);
  EXPECT_EQ(GetRecord<ResearchTopicData>(set, session_.StandardSet, ComponentKind::Topic, "R-C")
                .IndexHint,
            2);
}

}  // namespace
}  // namespace tb::test
