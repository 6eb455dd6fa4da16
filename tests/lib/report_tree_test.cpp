// The report as the compile wizard's tree: roots, groups by code in the order first raised,
// counts, keys and help texts.

#include "compiler/report_tree.h"

#include <gtest/gtest.h>

#include "compiler/message_catalogue.h"

namespace tb::test {
namespace {

// "text [key]" for each line, indented by depth, to compare a whole tree at once.
void Outline(const std::vector<ReportTreeLine>& lines, int depth, std::string& out) {
  // Prints the tree depth first: one "text [key]" line per node, indented two spaces per level,
  // and its children right after it one level deeper.
  for (const ReportTreeLine& line : lines) {
    out +=
        std::string(static_cast<std::size_t>(depth) * 2, ' ') + line.Text + " [" + line.Key + "]\n";
    Outline(line.Children, depth + 1, out);
  }
}

std::string Outline(const CompileReport& report) {
  std::string out;
  Outline(BuildReportTree(report), 0, out);
  return out;
}

// The second salvo-fire warning joins the group opened by the first; the groups stay in the order
// first raised, and the keys W1 to W3 number the warnings in the order raised, not within a group.
TEST(ReportTreeTest, MessagesAreGroupedByCodeInTheOrderFirstRaised) {
  CompileReport report;
  AddNote(report, "3 total weapons (1 custom)");
  AddWarning(report, MakeMessage(kMsgSalvoFire, "A", {}, 1));
  AddWarning(report, MakeMessage(kMsgMissingWeaponGfx, "B"));
  AddWarning(report, MakeMessage(kMsgSalvoFire, "C", {}, 3));
  AddError(report, MakeMessage(kMsgFlightPath, "D", {}, 1));
  EXPECT_EQ(Outline(report),
            "Notes [Notes]\n"
            "  3 total weapons (1 custom) [N1]\n"
            "Warnings (3) [Notes2]\n"
            "  Invalid salvo-fire settings (2) [WC24]\n"
            "    Weapon: A [W1]\n"
            "    Weapon: C [W3]\n"
            "  Missing Weapon GFX (1) [WC35]\n"
            "    B [W2]\n"
            "Errors (1) [Error]\n"
            "  Invalid flight path for weapon (1) [EC25]\n"
            "    Weapon: D [E1]\n");

  const auto tree = BuildReportTree(report);
  // The warnings root gets the warning icon and the errors root is expanded when there is
  // something under them; the next test shows both off when there are none.
  EXPECT_EQ(tree[1].Icon, TreeIcon::Warning);
  EXPECT_TRUE(tree[2].Expanded);
  const ReportTreeLine& group = tree[1].Children[0];
  // A group's help is its message title, and a message's help is the message's full text.
  EXPECT_EQ(group.Help, MessageTitle(kMsgSalvoFire, false));
  EXPECT_EQ(group.Children[0].Help, MessageText(report.Warnings[0], false));
}

// A note's key decides its place: "Cyb5" and "SCy0" put it under a cyborg list with the key
// rewritten, "Rs:" under the research tree, and "AC5" or "AC4" under an Auto Research level node
// shared by notes of the same level.
TEST(ReportTreeTest, NotesGoUnderTheirListsAndLevels) {
  CompileReport report;
  AddNote(report, "Plain");
  AddNote(report, "Trooper", "Cyb5");
  AddNote(report, "Giant", "SCy0");
  AddNote(report, "640 topic prerequisites used (0 free)", "Rs:", kReportRed);
  AddNote(report, "Engineering", "AC5");
  AddNote(report, "Engineering", "AC4");
  AddNote(report, "Sensors", "AC4");
  EXPECT_EQ(Outline(report),
            "Notes [Notes]\n"
            "  Plain [N1]\n"
            "  Cyborgs List [Cy:]\n"
            "    Trooper [Cyb-N2]\n"
            "  Super Cyborgs List [SC:]\n"
            "    Giant [SCy-N3]\n"
            "  Research Tree [Rs:]\n"
            "    640 topic prerequisites used (0 free) [N4]\n"
            "  Auto Research [AC:]\n"
            "    T1 (No Bases) [AC5]\n"
            "      Engineering [N5]\n"
            "    T1 (Small Bases) [AC4]\n"
            "      Engineering [N6]\n"
            "      Sensors [N7]\n"
            "Warnings (0) [Notes2]\n"
            "Errors (0) [Error]\n");

  const auto tree = BuildReportTree(report);
  // A cyborg note's help comes from its key, not from its text.
  EXPECT_EQ(tree[0].Children[1].Children[0].Help, "A skirmish cyborg.  Available for all players.");
  EXPECT_EQ(tree[0].Children[3].Children[0].Color, kReportRed);
  EXPECT_EQ(tree[1].Icon, TreeIcon::None);
  EXPECT_FALSE(tree[2].Expanded);
}

}  // namespace
}  // namespace tb::test
