/*
 * Tests the writer of the Names file and the text builder under it. WriteNames takes the merged
 * compile set and writes CRLF text: each section header follows a blank line, and each entry is an
 * ID, two tabs and the quoted name. NamesText is the builder it uses, and an ID met a second time
 * only renames its first line. The fixture puts three standard weapons in place; a test marks
 * project changes and prepares the compile set before it writes. ByTheText restates the renaming
 * rule as plain searches over the text, and random runs of awkward IDs and names must give the
 * same text from both.
 */
#include "compiler/names_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "compiler/merge.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// Only ID and Name are set; every other field keeps its default.
WeaponData Weapon(std::string id, std::string name) {
  WeaponData weapon;
  weapon.ID = std::move(id);
  weapon.Name = std::move(name);
  return weapon;
}

// Headers of the sections after Weapons, each after a blank line; they are written even when they
// have no entries.
const std::string kOtherSections =
    "\r\n\r\n// Commander systems\r\n\r\n// Sensors & ECM's\r\n\r\n// Trucks & Repair Turrets"
    "\r\n\r\n// Chassis types\r\n\r\n// Propulsions\r\n\r\n// Unit Templates\r\n\r\n// Research"
    "\r\n\r\n// Structures\r\n\r\n// Feature types";

class NamesOutputTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.StandardSet);
    ResetDataSet(session_, session_.ProjectSet);
    // ZNULLWEAPON comes first and is still written out under its own name.
    session_.StandardSet.Weapons.Items = {Weapon("ZNULLWEAPON", "Null Weapon"),
                                          Weapon("Rocket-A", "Rocket"), Weapon("Mg", "Gun")};
  }

  fs::path NamesFile() const { return StatsFolder(session_) / "Names.txt"; }
};

TEST_F(NamesOutputTest, NamesOfTheMergedDataInSectionOrder) {
  // The project renames Mg and adds Laser-Z: Mg keeps its standard place with the new name, and
  // Laser-Z is appended after the standard weapons.
  session_.ProjectSet.Weapons.Items.push_back(Weapon("Mg", "Better Gun"));
  session_.ProjectSet.Weapons.Items.push_back(Weapon("Laser-Z", "Laser"));
  MarkChanged(session_, session_.ProjectSet, 6, 2);
  ASSERT_EQ(PrepareCompileSet(session_), 0);

  ASSERT_EQ(WriteNames(session_), 0);
  EXPECT_EQ(ReadFile(NamesFile()),
            "\r\n\r\n// Weapons\r\nZNULLWEAPON\t\t\"Null Weapon\"\r\nRocket-A\t\t\"Rocket\""
            "\r\nMg\t\t\"Better Gun\"\r\nLaser-Z\t\t\"Laser\"" +
                kOtherSections);
  // The progress line ends with ten extra dots before "done!".
  EXPECT_EQ(ui_.Drawn, "Compiling component names..." + std::string(10, '.') + "\r\ndone!\r\n");
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Feature Names");
}

TEST_F(NamesOutputTest, AProjectWithoutNamedItemsWritesNoNames) {
  // A stale file must be deleted, not left in place or rewritten empty.
  WriteFile(NamesFile(), "old");
  // An enabled chart row counts as project data but adds no names, so no file is written and the
  // operation label stops at Component Names.
  session_.ProjectSet.Warheads.Rows[1].Enabled = true;  // a chart has no names
  ASSERT_EQ(WriteNames(session_), 0);
  EXPECT_FALSE(fs::exists(NamesFile()));
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Component Names");
}

// The second "Twin" renames the line written under Weapons and adds nothing under Structures. "Tw"
// is a prefix of "Twin" but gets its own line, because a match needs the tab right after the ID.
TEST_F(NamesOutputTest, AnIdMetAgainKeepsItsFirstLineWithTheLastName) {
  NamesText names;
  names.AddSection("// Weapons");
  names.AddName("Twin", "Weapon Twin");
  names.AddName("Other", "Other");
  names.AddSection("// Structures");
  names.AddName("Twin", "Structure Twin");
  names.AddName("Tw", "Prefix of another ID");
  EXPECT_EQ(names.Text(),
            "\r\n\r\n// Weapons\r\nTwin\t\t\"Structure Twin\"\r\nOther\t\t\"Other\""
            "\r\n\r\n// Structures\r\nTw\t\t\"Prefix of another ID\"");
}

// The rule as it reads, over the text itself: the writer keeps an index instead while nothing
// in the IDs and names can be mistaken for a line start or a quote, and must agree with this.
std::string ByTheText(const std::vector<std::pair<std::string, std::string>>& steps) {
  // Every line is appended with a leading "\r\n", so each ID line can be found by searching for
  // "\n" followed by the ID.
  std::string text;
  for (const auto& [id, name] : steps) {
    if (id == "#section") {
      text += "\r\n\r\n" + name;
      continue;
    }
    // A line matches when "\n" is followed by the ID and a tab, or failing that by a space; the
    // first such place in the text is taken.
    std::size_t at = text.find("\n" + id + "\t");
    if (at == std::string::npos) at = text.find("\n" + id + " ");
    if (at == std::string::npos) {
      text += "\r\n" + id + "\t\t\"" + name + "\"";
      continue;
    }
    // The name replaced is the text between the first quote after the match and the next one; if
    // either quote is missing, the text stays as it is.
    const std::size_t open = text.find('"', at);
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close != std::string::npos) text.replace(open + 1, close - open - 1, name);
  }
  return text;
}

TEST_F(NamesOutputTest, TrickyIdsAndNamesGiveWhatTheTextRuleGives) {
  // The pieces hold a space, a tab, a quote, a newline, "//" and an empty string, so IDs and names
  // can contain things that look like a line start, a quote or a header.
  const std::vector<std::string> pieces = {"A", "B", "A B", "//", "A\tB", "\"", "", " ", "\n"};
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::pair<std::string, std::string>> steps;
    NamesText names;
    for (int step = 0; step < 8; ++step) {
      // About one step in five adds a section header instead of a name.
      if (random() % 5 == 0) {
        steps.emplace_back("#section", "// Weapons");
        names.AddSection("// Weapons");
        continue;
      }
      // The first piece comes from the first four, none of them empty, so an ID is never empty;
      // every name ends in "n".
      const std::string id = pieces[random() % 4] + pieces[random() % pieces.size()];
      const std::string name = pieces[random() % pieces.size()] + "n";
      steps.emplace_back(id, name);
      names.AddName(id, name);
    }
    // Reports the round number, so that a mismatch can be replayed from the fixed seed.
    ASSERT_EQ(names.Text(), ByTheText(steps)) << "round " << round;
  }
}

}  // namespace
}  // namespace tb::test
