// The groups of records under one tag in project files older than 260 (record versions 250
// to 259): the length before the group counts its first record or the whole group, as the
// program that wrote it did. Every kind reads its groups through the same frame, shown here
// with a small body; the kinds' own tests load real old records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/binary_io.h"
#include "data/framed_records.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

constexpr FramedKind kFunctions{"Functions", "functions", 0x1000, 261, "newer"};

// Three records under one tag: an ID and a type each, then the next tag.
struct Group {
  std::string Bytes;
  std::size_t Next = 0;  // where the next tag begins
};

// `length(first, whole)` gives the length field from the first record's and the group's sizes.
Group OldGroup(int version, std::int32_t (*length)(std::int32_t first, std::int32_t whole)) {
  BinaryWriter out;
  out.I16(version);
  out.U8(3);
  const std::size_t lengthAt = out.Position();
  out.I32(0);
  std::size_t firstEnd = 0;
  for (const char* id : {"F-One", "F-Two", "F-Three"}) {
    out.ShortText(id);
    out.I16(9);
    if (firstEnd == 0) firstEnd = out.Position();
  }
  const auto first = static_cast<std::int32_t>(firstEnd - lengthAt - 4);
  const auto whole = static_cast<std::int32_t>(out.Position() - lengthAt - 4);
  out.PatchI32(lengthAt, length(first, whole));
  Group group{{}, out.Position()};
  out.FixedText("[Next]", 6);
  group.Bytes = out.Data();
  return group;
}

class RecordGroupsTest : public ProgramFolderTest {
 protected:
  // Reads the group into a fresh array; the IDs read and where the reader stopped.
  std::vector<std::string> Read(const Group& group, std::size_t& stoppedAt) {
    session_.LoadDamage.clear();
    DataSet set;
    BinaryReader in(group.Bytes);
    ReadFramedRecords(session_, in, set, set.Functions, 264, kFunctions, [&](int) {
      FunctionData f;
      f.ID = in.ShortText();
      f.Type = in.I16();
      return f;
    });
    stoppedAt = in.Position();
    std::vector<std::string> ids;
    for (std::size_t i = 1; i < set.Functions.Items.size(); ++i) {
      ids.push_back(set.Functions.Items[i].ID);
    }
    return ids;
  }
};

TEST_F(RecordGroupsTest, TheLengthMayCountTheFirstRecordOrTheWholeGroup) {
  const std::vector<std::string> all{"F-One", "F-Two", "F-Three"};
  struct Case {
    const char* What;
    int Version;
    std::int32_t (*Length)(std::int32_t first, std::int32_t whole);
    std::vector<std::string> Damage;
  };
  const Case cases[] = {
      {"first record", 250, [](std::int32_t first, std::int32_t) { return first; }, {}},
      {"whole group", 250, [](std::int32_t, std::int32_t whole) { return whole; }, {}},
      {"first record", 259, [](std::int32_t first, std::int32_t) { return first; }, {}},
      {"whole group", 259, [](std::int32_t, std::int32_t whole) { return whole; }, {}},
      // Neither fits: the records are still read, and the mismatch is reported once.
      {"neither",
       251,
       [](std::int32_t first, std::int32_t) { return first + 3; },
       {"size mismatch in functions data (item F-One): 11 bytes expected, 26 bytes read"}},
  };
  for (const Case& c : cases) {
    const Group group = OldGroup(c.Version, c.Length);
    std::size_t stoppedAt = 0;
    EXPECT_EQ(Read(group, stoppedAt), all) << c.What << " " << c.Version;
    EXPECT_EQ(stoppedAt, group.Next) << c.What << " " << c.Version;
    EXPECT_EQ(session_.LoadDamage, c.Damage) << c.What << " " << c.Version;
  }
  EXPECT_TRUE(ui_.Messages.empty());
}

// A record of a group that cannot be read: with the group's length the load goes on after the
// group (the user chose to keep going), and what was dropped is listed.
TEST_F(RecordGroupsTest, AFailedRecordOfAWholeGroupSkipsToTheGroupsEnd) {
  Group group = OldGroup(255, [](std::int32_t, std::int32_t whole) { return whole; });
  // The second record's ID claims more bytes than the group holds.
  const std::size_t second = group.Bytes.find("F-Two") - 1;
  group.Bytes[second] = static_cast<char>(200);
  ui_.Answers = {Answer::Yes};
  std::size_t stoppedAt = 0;
  EXPECT_EQ(Read(group, stoppedAt), std::vector<std::string>{"F-One"});
  EXPECT_EQ(stoppedAt, group.Next);
  ASSERT_EQ(session_.LoadDamage.size(), 2u);
  EXPECT_NE(session_.LoadDamage[0].find("the record was dropped"), std::string::npos)
      << session_.LoadDamage[0];
  EXPECT_EQ(session_.LoadDamage[1],
            "the rest of its group under the same tag (1 record) was dropped");
}

}  // namespace
}  // namespace tb::test
