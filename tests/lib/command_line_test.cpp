/*
 * Checks how ParseCommandLine turns one raw command-line string into a CommandLine, how
 * JoinArguments rebuilds such a string from separate arguments, and how IsProjectFilePath decides
 * what counts as a project file on disk. The parse tests pass a predicate instead of a disk check,
 * so a bare unquoted path is accepted only when that predicate knows it. The joining test runs its
 * output back through ParseCommandLine with a predicate that knows nothing, so those paths must be
 * found by quoting alone.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

TEST(CommandLineTest, SwitchesAndProjectPathsAreFoundAnywhere) {
  struct Case {
    std::string text;
    CommandLine expected;
  };
  // Builds an expected CommandLine by applying one change to a default one, so each case names
  // only the fields it sets and every other field keeps its default.
  auto with = [](auto change) {
    CommandLine line;
    change(line);
    return line;
  };
  // Switch names are matched in any case for -file, -script and -testscript, but the two hidden
  // switches only in lower case; values keep their case, as Intro.dtb shows. A -file: path whose
  // quote is never closed runs to the end of the text. After -testscript a name is taken only when
  // exactly one blank separates it, and it ends at the next blank: "splash1.dtb -x" gives
  // splash1.dtb, while two blanks give no name.
  const std::vector<Case> cases = {
      {"", {}},
      {"\"C:\\My Mods\\tank.kvp\"",
       with([](CommandLine& l) { l.ProjectPath = "C:\\My Mods\\tank.kvp"; })},
      {"-file:\"C:\\My Mods\\tank.kvp\"",
       with([](CommandLine& l) { l.ProjectPath = "C:\\My Mods\\tank.kvp"; })},
      {"-FILE:\"C:\\Mods\\Big.kvp\"",
       with([](CommandLine& l) { l.ProjectPath = "C:\\Mods\\Big.kvp"; })},
      {"-file:\"C:\\Mods\\open.kvp",
       with([](CommandLine& l) { l.ProjectPath = "C:\\Mods\\open.kvp"; })},
      {"-script:intro.dtb -file:\"C:\\My Mods\\tank.kvp\"", with([](CommandLine& l) {
         l.Script = true;
         l.ScriptName = "intro.dtb";
         l.ProjectPath = "C:\\My Mods\\tank.kvp";
       })},
      {"-SCRIPT:Intro.dtb", with([](CommandLine& l) {
         l.Script = true;
         l.ScriptName = "Intro.dtb";
       })},
      // Beginning and ending with a double quote takes the quoted-path rule over the switch.
      {"\"C:\\a.kvp\" -file:\"C:\\b.kvp\"",
       with([](CommandLine& l) { l.ProjectPath = "C:\\a.kvp\" -file:\"C:\\b.kvp"; })},
      {"-testscript", with([](CommandLine& l) { l.TestScript = true; })},
      {"-TESTSCRIPT splash1.dtb -x", with([](CommandLine& l) {
         l.TestScript = true;
         l.TestScriptName = "splash1.dtb";
       })},
      {"-testscript  two-blanks.dtb", with([](CommandLine& l) { l.TestScript = true; })},
      {"-letmetinkerwiththeinside", with([](CommandLine& l) { l.DebugSwitch = true; })},
      {"-LETMETINKERWITHTHEINSIDE", {}},
      {"x -pixiesfinder", with([](CommandLine& l) { l.EasterEggSwitch = true; })},
      {"-PIXIESFINDER", {}},
      {"C:\\Mods\\bare path.kvp",
       with([](CommandLine& l) { l.ProjectPath = "C:\\Mods\\bare path.kvp"; })},
      {"C:\\Mods\\missing.kvp", {}},
      // A project named beside a hidden switch is loaded as well.
      {"-letmetinkerwiththeinside C:\\Mods\\bare path.kvp", with([](CommandLine& l) {
         l.DebugSwitch = true;
         l.ProjectPath = "C:\\Mods\\bare path.kvp";
       })},
      {"C:\\Mods\\bare path.kvp -letmetinkerwiththeinside -pixiesfinder", with([](CommandLine& l) {
         l.DebugSwitch = true;
         l.EasterEggSwitch = true;
         l.ProjectPath = "C:\\Mods\\bare path.kvp";
       })},
      {"-letmetinkerwiththeinside \"C:\\My Mods\\tank.kvp\"", with([](CommandLine& l) {
         l.DebugSwitch = true;
         l.ProjectPath = "C:\\My Mods\\tank.kvp";
       })},
      {"-letmetinkerwiththeinside C:\\Mods\\missing.kvp",
       with([](CommandLine& l) { l.DebugSwitch = true; })},
  };
  // The only path this predicate reports as an existing project file, so missing.kvp yields no
  // project path whether bare or after a switch. The switch cases show a bare path is checked with
  // the switches taken out, whether it comes before or after them.
  const std::set<std::string> existing = {"C:\\Mods\\bare path.kvp"};
  auto isProjectFile = [&](std::string_view text) { return existing.count(std::string(text)) > 0; };

  for (const auto& c : cases) {
    // Labels any failure with the input text, since every case runs in the same loop.
    SCOPED_TRACE(c.text);
    const CommandLine parsed = ParseCommandLine(c.text, isProjectFile);
    // Fields are compared one by one, so a failure names the field that differs.
    EXPECT_EQ(parsed.ProjectPath, c.expected.ProjectPath);
    EXPECT_EQ(parsed.Script, c.expected.Script);
    EXPECT_EQ(parsed.ScriptName, c.expected.ScriptName);
    EXPECT_EQ(parsed.TestScript, c.expected.TestScript);
    EXPECT_EQ(parsed.TestScriptName, c.expected.TestScriptName);
    EXPECT_EQ(parsed.DebugSwitch, c.expected.DebugSwitch);
    EXPECT_EQ(parsed.EasterEggSwitch, c.expected.EasterEggSwitch);
  }
}

TEST(CommandLineTest, SeparateArgumentsAreJoinedSoTheRulesStillApply) {
  struct Case {
    std::vector<std::string> arguments;
    std::string joined;
    std::string projectPath;
  };
  const std::vector<Case> cases = {
      {{}, "", ""},
      {{"/home/me/My Mods/tank.kvp"}, "\"/home/me/My Mods/tank.kvp\"", "/home/me/My Mods/tank.kvp"},
      {{"-file:/home/me/My Mods/tank.kvp"},
       "-file:\"/home/me/My Mods/tank.kvp\"",
       "/home/me/My Mods/tank.kvp"},
      {{"-file:\"/home/me/My Mods/tank.kvp\""},
       "-file:\"/home/me/My Mods/tank.kvp\"",
       "/home/me/My Mods/tank.kvp"},
      {{"-script:intro.dtb", "-File:/tmp/a b.kvp"},
       "-script:intro.dtb -File:\"/tmp/a b.kvp\"",
       "/tmp/a b.kvp"},
      {{"-letmetinkerwiththeinside", "-testscript"}, "-letmetinkerwiththeinside -testscript", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joined);
    // Arguments are joined by single blanks; one holding a blank is quoted whole, or after the
    // colon of a switch such as -file: or -File:, and one already quoted is left as it is.
    const std::string joined = JoinArguments(c.arguments);
    EXPECT_EQ(joined, c.joined);
    // The predicate rejects everything, so the project path here can only come from the quoting
    // JoinArguments added.
    EXPECT_EQ(ParseCommandLine(joined, [](std::string_view) { return false; }).ProjectPath,
              c.projectPath);
  }
}

class ProjectFilePathTest : public ProgramFolderTest {};

// Each case shows one part of the rule: MOD.KVP fails for its case, old.kvp.bak passes because
// .kvp need only appear in the name, folder.kvp fails as a directory, and dir.kvp/inner.txt fails
// because only its parent folder carries the extension. A path wrapped in quotes is not stripped
// and so names no file.
TEST_F(ProjectFilePathTest, OnlyExistingFilesWithLowerCaseKvpInTheirNameCount) {
  WriteFile(In("tank.kvp"), "x");
  WriteFile(In("MOD.KVP"), "x");
  WriteFile(In("old.kvp.bak"), "x");
  std::filesystem::create_directories(In("folder.kvp"));
  WriteFile(In("dir.kvp") / "inner.txt", "x");

  struct Case {
    std::string path;
    bool expected;
  };
  const std::vector<Case> cases = {
      {PathToBytes(In("tank.kvp")), true},
      {PathToBytes(In("MOD.KVP")), false},
      {PathToBytes(In("old.kvp.bak")), true},
      {PathToBytes(In("folder.kvp")), false},
      {PathToBytes(In("dir.kvp") / "inner.txt"), false},
      {PathToBytes(In("missing.kvp")), false},
      {"\"" + PathToBytes(In("tank.kvp")) + "\"", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(IsProjectFilePath(c.path), c.expected);
  }
}

}  // namespace
}  // namespace tb::test
