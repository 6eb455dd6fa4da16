/*
 * Checks how WriteResourceLists turns the list templates in StandardInfo into list files in the
 * build folder. Control-key lines such as *AE: and *AC: open blocks whose lines are kept or
 * dropped. *T and ?T in a name or line give one file per variant through ReplaceVariantMarker.
 * Research lists are skipped without project research, and model links put a model section at the
 * head of the stats list.
 */
#include "compiler/resource_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/build_folder.h"
#include "core/session.h"
#include "data/data_set.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

namespace fs = std::filesystem;

// The line that takes a list back to the build folder itself.
const std::string kEmptyFolder = "directory\t\"\"";

// Builds an expected file entry: the key, a tab and the quoted name.
std::string FileLine(std::string_view type, std::string_view name) {
  return "file\t" + std::string(type) + "\t\"" + std::string(name) + "\"";
}

class ResourceListsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ResetDataSet(session_, session_.ProjectSet);
  }

  // Appends a template with its name and raw lines.
  void AddList(std::string name, std::vector<std::string> lines) {
    session_.StandardInfo.ResourceLists.push_back({std::move(name), std::move(lines)});
  }

  std::string List(std::string_view name) const {
    return ReadFile(BuildFolder(session_) / std::string(name));
  }
  bool Exists(std::string_view name) const {
    return fs::exists(BuildFolder(session_) / std::string(name));
  }
};

// In the stats template the parenthesised tag and anything after a second colon are dropped, *AE:
// drops the enabler line because no enabler was written, and **: ends that block. In the rules
// template the *T:13 block is kept for variants 1 and 3, the *AC:2 line only for variant 2 with a
// jump mask of 2, the *AC:- line for all variants, and the line after an empty *AC: for none.
TEST_F(ResourceListsTest, MarkersAndControlKeysPerVariant) {
  AddList("stats.kvr",
          {"FOLDER:stats", "WPNTAB:Weapons.txt", "MODTAB(structures):StructureModifier.txt",
           "*AE:", "SCRIPT(enabler):AutoEnable.slo", "**:", "NAMETAB:Names.txt:ignored"});
  AddList("Rules?T.kvr",
          {"SCRIPT:rules?T.slo", "*T:13", "SCRIPTVAL:only13-*T.vlo", "*AC:2",
           "SCRIPT(jump):cam*TTech.vlo", "*AC:-", "SCRIPT:always.slo", "*AC:", "SCRIPT:never.slo"});
  ASSERT_EQ(WriteResourceLists(session_, /*enablerWritten=*/false, /*jumpMask=*/2), 0);
  EXPECT_EQ(session_.CurrentOperation, "CompileKVA: Create KVRs");

  EXPECT_EQ(List("stats.kvr"),
            CrLf({"", "directory\t\"stats\"", FileLine("WPNTAB", "Weapons.txt"),
                  FileLine("MODTAB", "StructureModifier.txt"), FileLine("NAMETAB", "Names.txt")}));
  // The folder of the last list is still the current one: each list starts from the build
  // folder again.
  EXPECT_EQ(List("Rules.kvr"),
            CrLf({"", kEmptyFolder, FileLine("SCRIPT", "rules.slo"),
                  FileLine("SCRIPTVAL", "only13-1.vlo"), FileLine("SCRIPT", "always.slo")}));
  EXPECT_EQ(List("Rules2.kvr"),
            CrLf({"", kEmptyFolder, FileLine("SCRIPT", "rules2.slo"),
                  FileLine("SCRIPT", "cam2Tech.vlo"), FileLine("SCRIPT", "always.slo")}));
  EXPECT_EQ(List("Rules3.kvr"),
            CrLf({"", kEmptyFolder, FileLine("SCRIPT", "rules3.slo"),
                  FileLine("SCRIPTVAL", "only13-3.vlo"), FileLine("SCRIPT", "always.slo")}));
  // Variant 1 turns ?T into nothing, so its file is Rules.kvr.
  EXPECT_FALSE(Exists("Rules1.kvr"));
}

// With the enabler written, the block keeps its line, and no folder line appears because the list
// stays in the build folder.
TEST_F(ResourceListsTest, TheEnablerLinesNeedTheEnabler) {
  AddList("stats.kvr", {"*AE:", "SCRIPT(enabler):AutoEnable.slo"});
  ASSERT_EQ(WriteResourceLists(session_, true, 0), 0);
  EXPECT_EQ(List("stats.kvr"), CrLf({FileLine("SCRIPT", "AutoEnable.slo")}));
}

// Without project research, lists named from Cam*T and MultiRes?T, old ones included, are removed
// and not written again, while cam.kvr is still written.
TEST_F(ResourceListsTest, ResearchListsNeedProjectResearch) {
  WriteFile(BuildFolder(session_) / "Cam1.kvr", "old");
  WriteFile(BuildFolder(session_) / "cam2.KVR", "old");
  AddList("Cam*T.kvr", {"RESTAB:Research.txt"});
  AddList("MultiRes?T.kvr", {"RESTAB:Research.txt"});
  AddList("cam.kvr", {"RESTAB:Research.txt"});  // the name test minds letter case
  ASSERT_EQ(WriteResourceLists(session_, false, 7), 0);
  // Removing those files leaves the build folder itself in place.
  EXPECT_TRUE(fs::is_directory(BuildFolder(session_)));
  for (const char* name : {"Cam1.kvr", "cam2.KVR", "Cam3.kvr", "MultiRes.kvr", "MultiRes2.kvr"}) {
    EXPECT_FALSE(Exists(name)) << name;
  }
  EXPECT_EQ(List("cam.kvr"), CrLf({FileLine("RESTAB", "Research.txt")}));
}

// Only files matching the link's pattern are listed, under the link's folder, and the section
// returns to the build folder before the template's own lines.
TEST_F(ResourceListsTest, ModelLinksOpenTheStatsList) {
  for (const char* name : {"gun1.kvm", "gun2.kvm", "other.kvm"}) {
    WriteFile(BuildFolder(session_) / "components" / name, "model");
  }
  session_.ProjectSet.ModelLinks = {"components\\gun*.kvm"};
  AddList("stats.kvr", {"FOLDER:stats", "WPNTAB:Weapons.txt"});
  ASSERT_EQ(WriteResourceLists(session_, false, 0), 0);
  EXPECT_EQ(List("stats.kvr"),
            CrLf({"", kEmptyFolder, "directory\t\"components\"", FileLine("IMD", "gun1.kvm"),
                  FileLine("IMD", "gun2.kvm"), "", kEmptyFolder, "", "directory\t\"stats\"",
                  FileLine("WPNTAB", "Weapons.txt")}));
}

// The folder is matched in any letter case but written as the link spells it, and files keep their
// own names in name order ignoring case. A wildcard folder, a non-model file and a path out of the
// build folder give nothing, a named file is listed even when missing, and the root pattern
// follows a return to the build folder.
TEST_F(ResourceListsTest, ModelLinksThatCannotBeListedAreLeftOut) {
  for (const char* name : {"Models/GUN3.KVM", "Models/gun1.kvm", "Models/readme.txt", "top.kvm"}) {
    WriteFile(BuildFolder(session_) / name, "model");
  }
  session_.ProjectSet.ModelLinks = {
      "models\\gun*.kvm",     // the folder is found in any letter case
      "wild*\\x.kvm",         // a wildcard in the folder
      "notes.txt",            // not a model
      "..\\outside.kvm",      // outside the build folder
      "Models\\missing.kvm",  // listed: the archive tool warns about it
      "*.KVM",
  };
  AddList("STATS.KVR", {});
  ASSERT_EQ(WriteResourceLists(session_, false, 0), 0);
  EXPECT_EQ(List("STATS.KVR"),
            CrLf({"", kEmptyFolder, "directory\t\"models\"", FileLine("IMD", "gun1.kvm"),
                  FileLine("IMD", "GUN3.KVM"), FileLine("IMD", "missing.kvm"), kEmptyFolder,
                  FileLine("IMD", "top.kvm")}));
}

// *T gives nothing for variant 0 and ?T gives nothing for variant 1; otherwise each becomes the
// variant number, and every marker in the text is replaced.
TEST_F(ResourceListsTest, MarkerReplacementPerVariant) {
  struct Case {
    const char* text;
    int variant;
    const char* result;
  };
  for (const Case& c : std::vector<Case>{{"Cam*T.kvr", 1, "Cam1.kvr"},
                                         {"Cam*T.kvr", 0, "Cam.kvr"},
                                         {"MultiRes?T.kvr", 1, "MultiRes.kvr"},
                                         {"MultiRes?T.kvr", 3, "MultiRes3.kvr"},
                                         {"a*T-b?T", 2, "a2-b2"}}) {
    EXPECT_EQ(ReplaceVariantMarker(c.text, c.variant), c.result) << c.text << " " << c.variant;
  }
}

}  // namespace
}  // namespace tb::test
