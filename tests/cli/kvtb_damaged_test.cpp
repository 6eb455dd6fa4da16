// A damaged project is never taken for an empty or a smaller one by kvtb: dump, verify and
// compile stop with exit status 2 and say what was lost, unless told to accept it.

#include <gtest/gtest.h>

#include "kvtb_fixture.h"

namespace tb::test {
namespace {

class KvtbDamagedTest : public KvtbFixture {
 protected:
  void SetUp() override {
    KvtbFixture::SetUp();
    fs::copy_file(SourceFolder() / "examples" / "demo.kvp", In("demo.kvp"));
    demo_ = ReadFile(In("demo.kvp"));
  }
  // The demo project cut after `length` bytes, as t.kvp.
  std::string Cut(std::size_t length) {
    WriteFile(In("t.kvp"), demo_.substr(0, length));
    return In("t.kvp").string();
  }
  std::string demo_;
};

TEST_F(KvtbDamagedTest, ACutProjectStopsEveryCommandAndKeepsTheArchive) {
  ASSERT_GT(demo_.size(), 1000u);
  ASSERT_EQ(Kvtb({"compile", In("demo.kvp").string()}).Status, 0);
  const std::string archive = ReadFile(In("DemoMod.kva"));
  const std::string cut = Cut(1000);
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"dump", "--json", cut}, {"verify", cut}, {"compile", cut}}) {
    const ProgramRun run = Kvtb(command);
    EXPECT_EQ(run.Status, 2) << command[0];
    EXPECT_NE(run.Err.find(cut + " is damaged; reading it lost:\n  - "), std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find("could not be read at byte"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("give --accept-damaged to go on with what could be read"),
              std::string::npos)
        << run.Err;
    EXPECT_TRUE(run.Out.empty()) << command[0] << run.Out;
  }
  EXPECT_EQ(ReadFile(In("DemoMod.kva")), archive);

  // Asked for, what could be read is used.
  const ProgramRun accepted = Kvtb({"dump", "--json", "--accept-damaged", cut});
  EXPECT_EQ(accepted.Status, 0) << accepted.Err;
  EXPECT_NE(accepted.Err.find("going on with what could be read"), std::string::npos);
  EXPECT_FALSE(accepted.Out.empty());
}

// Where the demo project's records end: after the signature and variant word (17 bytes), then
// after each framed section (tag 6, version 2, length 4, body).
std::vector<std::size_t> RecordEnds(const std::string& bytes) {
  std::vector<std::size_t> ends{17};
  std::size_t pos = 17;
  while (pos + 12 <= bytes.size()) {
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) {
      length =
          (length << 8) | static_cast<unsigned char>(bytes[pos + 8 + static_cast<std::size_t>(i)]);
    }
    pos += 12 + length;
    ends.push_back(pos);
  }
  return ends;
}

// Every cut of the demo project either ends between two records (a whole, smaller project,
// which reads without complaint) or stops dump with the damage listed; none reads as a project
// with silently missing parts. The header alone, without its [Info] section, is damage too.
TEST_F(KvtbDamagedTest, EveryCutIsEitherBetweenRecordsOrReportedAsDamaged) {
  const std::vector<std::size_t> ends = RecordEnds(demo_);
  ASSERT_EQ(ends.back(), demo_.size());
  std::vector<std::size_t> lengths = ends;
  for (std::size_t length = 0; length < demo_.size(); length += 37) lengths.push_back(length);
  for (const std::size_t length : lengths) {
    if (length >= demo_.size()) continue;
    const bool between =
        length > ends.front() && std::find(ends.begin(), ends.end(), length) != ends.end();
    const ProgramRun run = Kvtb({"dump", "--json", Cut(length)});
    if (between) {
      EXPECT_EQ(run.Status, 0) << length << run.Err;
    } else {
      EXPECT_EQ(run.Status, 2) << length;
      EXPECT_TRUE(run.Out.empty()) << length;
      EXPECT_FALSE(run.Err.empty()) << length;
    }
  }
}

}  // namespace
}  // namespace tb::test
