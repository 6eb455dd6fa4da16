/*
 * Checks the text shown after a compile: CompileResultLines gives a path line and a size line on
 * success, adds a line when the archive was left unregistered, and gives a single line when Error
 * is set, using singular words for a count of 1. ArchiveToolWarnings keeps only the archive tool's
 * warning lines, and GroupedNumber puts a comma every three digits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compile_result.h"

namespace tb::test {
namespace {

TEST(CompileResultTest, SaysWhereTheArchiveIsHowLargeAndWhatTheToolWarnedAbout) {
  CompileResult made;
  made.ArchivePath = "/home/modder/tinkerbay/DemoMod.kva";
  made.Size = 1234567;
  made.EntryCount = 9;
  EXPECT_EQ(CompileResultLines(made),
            (std::vector<std::string>{"Archive written to /home/modder/tinkerbay/DemoMod.kva",
                                      "1,234,567 bytes, 9 entries"}));
  made.Size = 1;
  made.EntryCount = 1;
  made.Unregistered = true;
  EXPECT_EQ(CompileResultLines(made),
            (std::vector<std::string>{
                "Archive written to /home/modder/tinkerbay/DemoMod.kva", "1 byte, 1 entry",
                "The archive could not be registered; it was kept unregistered."}));

  CompileResult failed;
  failed.Error = 53;
  failed.Failure = "The archive tool MakeKVA ended without making the archive.";
  EXPECT_EQ(CompileResultLines(failed),
            (std::vector<std::string>{
                "The compile failed: The archive tool MakeKVA ended without making the archive."}));

  // Warnings are matched whatever their case and leading blanks, with the prefix and the line
  // ending removed; lines ending in \r\n or only \n are both read, and all other output lines are
  // dropped.
  const std::string output =
      "Tinkerbay archive tool (makekva) 2.16.128\r\n"
      "Resource list [weapons.kvr]\r\n"
      "Warning: weapons.kvr, line 4: \"DemoGun.kvm\" not found; skipped\r\n"
      "  warning: no resource list matches \"*.kvx\"\n"
      "Wrote DemoMod.kva: 8 file(s) in 2 directories, 2345 bytes\r\n";
  EXPECT_EQ(ArchiveToolWarnings(output),
            (std::vector<std::string>{"weapons.kvr, line 4: \"DemoGun.kvm\" not found; skipped",
                                      "no resource list matches \"*.kvx\""}));
  EXPECT_EQ(GroupedNumber(0), "0");
  EXPECT_EQ(GroupedNumber(999), "999");
  EXPECT_EQ(GroupedNumber(1000), "1,000");
}

}  // namespace
}  // namespace tb::test
