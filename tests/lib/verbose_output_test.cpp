// Reading the archive tool's verbose output and finding an entry's line.

#include "companion/verbose_output.h"

#include <gtest/gtest.h>

namespace tb {
namespace {

// The first line shows how each field is read: the index before ")", a signed offset, both
// identifiers as hex with either letter case and no leading zeros needed (a0000001 gives
// 0xA0000001, 0BC gives 0xBC), and bracketed texts kept as written, backslash included. A trailing
// carriage return, as from a CRLF file, is accepted.
TEST(VerboseOutputTest, EntryLinesAreReadWholeOrNotAtAll) {
  const auto entry = ParseEntryLine(
      "12) offset=-1 size=0 idA=a0000001 idB=0BC name=[Weapons.txt] dir=[stats\\] "
      "type=[WPNTAB]\r");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->Index, 12);
  EXPECT_EQ(entry->Offset, -1);
  EXPECT_EQ(entry->IdA, 0xA0000001u);
  EXPECT_EQ(entry->IdB, 0xBCu);
  EXPECT_EQ(entry->Name, "Weapons.txt");
  EXPECT_EQ(entry->Dir, "stats\\");
  EXPECT_EQ(entry->Type, "WPNTAB");
  // Empty brackets are accepted, and single-digit identifiers ("A", "B") are read as hex values.
  EXPECT_TRUE(ParseEntryLine("0) offset=0 size=1 idA=A idB=B name=[] dir=[] type=[]"));

  // Each line differs from a good one in one way: trailing text, no type field, a bracket inside a
  // bracketed text, nine hex digits (more than 32 bits hold), a non-hex digit, a negative size, a
  // doubled blank. Any one of them rejects the whole line.
  const char* const broken[] = {
      "0) offset=0 size=4 idA=A0000001 idB=B0000001 name=[a.txt] dir=[] type=[T] extra",
      "0) offset=0 size=4 idA=A0000001 idB=B0000001 name=[a.txt] dir=[]",
      "0) offset=0 size=4 idA=A0000001 idB=B0000001 name=[a]b.txt] dir=[] type=[T]",
      "0) offset=0 size=4 idA=A0000001 idB=B0000001 name=[a[b.txt] dir=[] type=[T]",
      "0) offset=0 size=4 idA=1A0000001 idB=B0000001 name=[a.txt] dir=[] type=[T]",
      "0) offset=0 size=4 idA=G0000001 idB=B0000001 name=[a.txt] dir=[] type=[T]",
      "0) offset=0 size=-4 idA=A0000001 idB=B0000001 name=[a.txt] dir=[] type=[T]",
      "0) offset=0  size=4 idA=A0000001 idB=B0000001 name=[a.txt] dir=[] type=[T]",
  };
  for (const char* line : broken) EXPECT_FALSE(ParseEntryLine(line)) << line;
}

// Lines that do not start like an entry are skipped, even one holding "10) offset=0" after other
// text. LineNumber counts from 1, so the entry on the fourth line records 4.
TEST(VerboseOutputTest, ABrokenEntryLineSpoilsTheOutputOtherLinesDoNot) {
  const std::string good =
      "Tinkerbay archive tool (makekva) 2.16.128\n"
      "Directory STAT (1 files)\n"
      "Wrote 10) offset=0 elsewhere in a line\n"
      "0) offset=0 size=4 idA=A0000001 idB=B0000001 name=[a.txt] dir=[] type=[T]\n";
  const VerboseOutput output = ParseVerboseOutput(good);
  EXPECT_TRUE(output.Ok()) << output.Error;
  ASSERT_EQ(output.Entries.size(), 1u);
  EXPECT_EQ(output.Entries[0].LineNumber, 4);

  // A cut-off entry line fails the whole output, not just that entry, and Error names its line (5)
  // so the user can find it.
  const VerboseOutput broken =
      ParseVerboseOutput(good + "1) offset=4 size=4 idA=A0000002 idB=B00000");
  EXPECT_FALSE(broken.Ok());
  EXPECT_NE(broken.Error.find("line 5"), std::string::npos) << broken.Error;
}

TEST(VerboseOutputTest, AnEntryMatchesOnlyItsIndexAndBothIdentifiers) {
  // Entry 0 has the identifiers 0A000001 and 0B000001 ("A000001" and "B000001" without leading
  // zeros). Line 1 holds those texts inside longer identifiers and in its other fields, line 2
  // has them swapped, line 3 has another index: none of them is entry 0's line.
  const VerboseOutput output = ParseVerboseOutput(
      "0) offset=0 size=1 idA=A0000010 idB=B0000010 name=[A000001] dir=[B000001] type=[T]\n"
      "0) offset=0 size=1 idA=B000001 idB=A000001 name=[swapped] dir=[] type=[T]\n"
      "1) offset=0 size=1 idA=A000001 idB=0B000001 name=[other] dir=[] type=[T]\n"
      "2) offset=0 size=1 idA=C0000001 idB=D0000001 name=[twice] dir=[] type=[T]\n"
      "2) offset=9 size=1 idA=c0000001 idB=d0000001 name=[twice] dir=[] type=[T]\n");
  ASSERT_TRUE(output.Ok()) << output.Error;

  EXPECT_EQ(FindEntryLine(output, 0, 0x0A000001, 0x0B000001).Match, EntryMatch::Missing);
  const EntryLookup other = FindEntryLine(output, 1, 0x0A000001, 0x0B000001);
  ASSERT_EQ(other.Match, EntryMatch::Found);
  EXPECT_EQ(other.Line->Name, "other");
  EXPECT_EQ(FindEntryLine(output, 0, 0x0B000001, 0x0A000001).Line->Name, "swapped");
  // The two index-2 lines differ only in letter case and offset, so both match and the lookup
  // reports Ambiguous rather than picking one.
  EXPECT_EQ(FindEntryLine(output, 2, 0xC0000001, 0xD0000001).Match, EntryMatch::Ambiguous);
}

}  // namespace
}  // namespace tb
