/*
 * Tests the comma-separated value reader and writer. DtbReader splits a byte string into values
 * and lines from one shared position. RowReader turns those values into range-checked numbers and
 * truth values, and it remembers the first bad value it sees. DtbWriter builds quoted rows ending
 * in CR LF. The file also checks the section-closing rule of IsEndValue and the pair
 * ModelNameForRow/ModelNameFromRow, which strip the model suffix and add it back.
 */
#include "data/dtb_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tb::test {
namespace {

// Collects every value ReadValue returns until AtEnd, with no notion of rows, so line ends here
// count only as separators between values.
std::vector<std::string> Values(const std::string& bytes) {
  DtbReader reader(bytes);
  std::vector<std::string> values;
  while (!reader.AtEnd()) values.push_back(reader.ReadValue());
  return values;
}

TEST(DtbValuesTest, CommasAndLineEndsBothSeparateValues) {
  struct Case {
    std::string bytes;
    std::vector<std::string> values;
  };
  // Quotes protect commas and line breaks, and blanks around an unquoted value are trimmed but
  // kept inside quotes. Text after a closing quote up to the next comma is dropped ("quoted" junk
  // gives quoted), and an unclosed quote runs to the end of the input.
  const std::vector<Case> cases = {
      {"\"a,b\",c\r\nd\r\n", {"a,b", "c", "d"}},
      {"  12 , -3 \r\n", {"12", "-3"}},
      {"\" padded \",x", {" padded ", "x"}},
      {"a,,b\n", {"a", "", "b"}},
      {"one\ntwo\rthree", {"one", "two", "three"}},
      {"\"quoted\" junk,next", {"quoted", "next"}},
      {"\"never closed,still here", {"never closed,still here"}},
      {"\"line\r\nbreak\"", {"line\r\nbreak"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Values(c.bytes), c.values) << c.bytes;
  }
}

TEST(DtbValuesTest, FirstValueOfARowSkipsBlankLines) {
  // The two empty lines and the blank-only line before "ID" are skipped by ReadValue(true). After
  // "1" only an empty line remains, so the third call returns an empty string and leaves the
  // reader at its end.
  DtbReader reader("\r\n\r\n  \r\n\"ID\",1\r\n\r\n");
  EXPECT_EQ(reader.ReadValue(true), "ID");
  EXPECT_EQ(reader.ReadValue(true), "1");
  EXPECT_EQ(reader.ReadValue(true), "");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(DtbValuesTest, LinesAndValuesShareOnePosition) {
  // ReadLine and ReadValue advance one cursor: the line end after "B" does not come back as an
  // empty line, and the last line is returned even without a line end.
  DtbReader reader("New.Weps\r\n\"A\",\"B\"\r\nEnd.Weps\r\nrest");
  EXPECT_EQ(reader.ReadLine(), "New.Weps");
  EXPECT_EQ(reader.ReadValue(), "A");
  EXPECT_EQ(reader.ReadValue(), "B");
  EXPECT_EQ(reader.ReadLine(), "End.Weps");
  EXPECT_EQ(reader.ReadLine(), "rest");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(DtbValuesTest, EndValuesCloseSections) {
  struct Case {
    std::string value;
    bool isEnd;
  };
  // A value closes a section when it is "end" in any letter case, alone or followed by a dot and
  // anything. A longer word, a leading blank or an empty value does not close one.
  for (const Case& c : std::vector<Case>{{"end", true},
                                         {"END", true},
                                         {"End.Weps", true},
                                         {"end.file", true},
                                         {"End.", true},
                                         {"ending", false},
                                         {"endx", false},
                                         {"theend", false},
                                         {"", false},
                                         {" end", false}}) {
    EXPECT_EQ(IsEndValue(c.value), c.isEnd) << c.value;
  }
}

TEST(DtbValuesTest, NumbersAreCheckedAgainstTheirField) {
  // Each getter below takes the next value of this one row, so the order of calls must match the
  // columns: I16 for the first six, I32, I16 twice, U8, Truth three times, then I32.
  DtbReader reader("12,-32768,32768,abc,,2.5,3.5,300,-1,0,7,70000\r\n");
  RowReader row(reader);
  EXPECT_EQ(row.I16(), 12);
  EXPECT_EQ(row.I16(), -32768);
  EXPECT_FALSE(row.HasProblem());
  EXPECT_EQ(row.I16(), 32767);  // too large: kept at the limit and reported
  EXPECT_EQ(row.Problem(), "\"32768\"");
  EXPECT_EQ(row.I16(), 0);                // not a number
  EXPECT_EQ(row.Problem(), "\"32768\"");  // the first problem is the one reported
  EXPECT_EQ(row.I32(), 0);                // an empty value is 0
  EXPECT_EQ(row.I16(), 2);                // halves go to the even number
  EXPECT_EQ(row.I16(), 4);
  // The value 300 is over the U8 range and is kept at 255, just as 32768 was kept at 32767 for
  // I16.
  EXPECT_EQ(row.U8(), 255);
  // Truth reads -1, 0 and 7: any nonzero value is true and zero is false.
  EXPECT_TRUE(row.Truth());
  EXPECT_FALSE(row.Truth());
  EXPECT_TRUE(row.Truth());
  // The value 70000 would overflow I16 but fits I32 whole.
  EXPECT_EQ(row.I32(), 70000);
}

TEST(DtbValuesTest, WriterQuotesTextsAndEndsRowsWithCrLf) {
  DtbWriter out;
  out.Line("KVTB.2.0.Text");
  // Text turns inner double quotes into apostrophes and quotes the value. Number and Truth write
  // unquoted, with Truth(true) giving 1, Truth(true, true) giving -1 and false giving 0.
  out.Text("Say \"hi\", then go").Number(-12).Truth(true).Truth(true, true).Truth(false);
  out.EndRow();
  out.Text("open row");
  // A row left open by Text is ended with CR LF before Line writes its own text, so the open row
  // still reaches the bytes.
  out.Line("End.Weps");
  EXPECT_EQ(out.Bytes(),
            "KVTB.2.0.Text\r\n\"Say 'hi', then go\",-12,1,-1,0\r\n\"open row\"\r\nEnd.Weps\r\n");
}

TEST(DtbValuesTest, ModelNamesLoseTheirSuffixAndGetItBack) {
  struct Case {
    std::string name;
    std::string stored;
    std::string readBack;
  };
  // The stored name drops everything from the first dot, whatever the case (GUN.KVM.OLD gives
  // GUN). Reading back appends .KVM to an all-capital name and .Kvm to the others, and leaves "0"
  // and the empty name alone.
  const std::vector<Case> cases = {
      {"GUN1.KVM", "GUN1", "GUN1.KVM"},
      {"gun1.kvm", "gun1", "gun1.Kvm"},
      {"Gun1.Kvm", "Gun1", "Gun1.Kvm"},
      {"GUN_2-A.kvm", "GUN_2-A", "GUN_2-A.KVM"},
      {"GUN.KVM.OLD", "GUN", "GUN.KVM"},
      {"0", "0", "0"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ModelNameForRow(c.name), c.stored);
    EXPECT_EQ(ModelNameFromRow(c.stored), c.readBack);
  }
  // A stored name that already has a suffix after a dot comes back unchanged, whether or not that
  // suffix is the model one.
  EXPECT_EQ(ModelNameFromRow("kept.KVM"), "kept.KVM");
  EXPECT_EQ(ModelNameFromRow("odd.kvmx"), "odd.kvmx");
}

}  // namespace
}  // namespace tb::test
