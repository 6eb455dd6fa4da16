// The companion's command line, its batch line and the archive tool's argument list.

#include <gtest/gtest.h>

#include "companion/shell_batch.h"
#include "companion/shell_options.h"
#include "program_folder_fixture.h"

namespace tb::test {
namespace {

using Args = std::vector<std::string>;

// Checks how the companion turns its arguments into ShellOptions, builds the one-line batch
// command and the archive tool's argument list from them, and refuses wrong arguments and values.
// ShellModeOf picks the mode. ParseShellOptions fills the options and reports problems through its
// error string. ShellBatchLine, WriteShellBatch and ArchiveToolArguments all build from the same
// options. Errors are matched by substring, so each expected text need only be part of the
// message.
TEST(ShellOptionsTest, ModeFollowsTheArguments) {
  // No arguments open the window, and a whole "-reg" argument anywhere selects Register. Anything
  // else passes through.
  EXPECT_EQ(ShellModeOf({}), ShellMode::Window);
  EXPECT_EQ(ShellModeOf({"-o", "a.kva", "-reg"}), ShellMode::Register);
  EXPECT_EQ(ShellModeOf({"-o", "a.kva", "-x", "1", "A"}), ShellMode::PassThrough);
  EXPECT_EQ(ShellModeOf({"-o", "my-reg.kva"}), ShellMode::PassThrough);  // a word, not a part
}

TEST(ShellOptionsTest, CommandLinesGiveTheirBatchLines) {
  struct Case {
    Args Arguments;
    std::string FileName;
    std::string Line;
  };
  // The line always starts with -v -o _temp.kva, whatever -o named. Options come out in the order
  // -x, -s, -w, -a, whatever their order on the command line. Surrounding quotes are stripped
  // ("\"b.kvr\"" becomes b.kvr) and put back only where a name holds a space, & or parentheses.
  // The third case has no -o or -x, yet it ends with FileName MyMod.kva and -x 700 MyMod.
  const Case cases[] = {
      // No -s: the start corequisite is dropped.
      {{"-reg", "-o", "\"/home/me/my mods/Alpha.kva\"", "-x", "20", "Alpha", "-w", "*.kvr"},
       "/home/me/my mods/Alpha.kva",
       "makeKVA -v -o _temp.kva -x 20 Alpha -w *.kvr >MakeKVA.txt"},
      {{"-x", "-5", "B_2", "-reg", "-s", "10", "Base", "-s", "11", "nov", "-o", "b.KVI", "-v"},
       "b.KVI",
       "makeKVA -v -o _temp.kva -x -5 B_2 -s 10 Base -s 11 nov >MakeKVA.txt"},
      {{"-reg", "-w", "my lists/*.kvr", "-w", "\"b.kvr\"", "-a", "read me.txt", "-a", "x&y.txt",
        "-a", "p(1).txt"},
       "MyMod.kva",
       "makeKVA -v -o _temp.kva -x 700 MyMod -w \"my lists/*.kvr\" -w b.kvr -a \"read me.txt\" "
       "-a \"x&y.txt\" -a \"p(1).txt\" >MakeKVA.txt"},
  };
  for (const Case& c : cases) {
    std::string error;
    const ShellOptions options = ParseShellOptions(c.Arguments, error);
    // ASSERT ends this case at its first parse error, and the streamed batch line tells which case
    // failed.
    ASSERT_EQ(error, "") << c.Line;
    EXPECT_EQ(options.FileName, c.FileName);
    EXPECT_EQ(ShellBatchLine(options, error), c.Line);
    EXPECT_EQ(error, "");
  }
}

TEST(ShellOptionsTest, WrongCommandLinesAreNamed) {
  // "2O" holds a letter O, not a zero. 4294967296 is 2^32, one past the largest unsigned 32-bit
  // value.
  const std::pair<Args, std::string> cases[] = {
      {{"-reg", "-o", "Alpha.txt"}, "does not end in \".kva\""},
      {{"-reg", "-o", "a.kva", "-o", "b.kva"}, "-o is given twice"},
      {{"-reg", "-o"}, "-o needs a file name"},
      {{"-reg", "-w", "\"\""}, "-w needs a file name"},
      {{"-reg", "-x", "20"}, "-x needs a priority and a name"},
      {{"-reg", "-x", "2O", "Alpha"}, "\"2O\" is not a whole number"},
      {{"-reg", "-s", "4294967296", "Alpha"}, "is not a whole number in the 32-bit range"},
      {{"-reg", "-x", "20", "Al&pha"}, "\"Al&pha\" is not an internal name"},
      {{"-reg", "-x", "20", "ThisNameIsFarTooLong"}, "is not an internal name"},
      {{"-reg", "-x", "1", "A", "-x", "2", "B"}, "-x is given twice"},
      {{"-reg", "-q"}, "unknown argument \"-q\""},
  };
  for (const auto& [arguments, named] : cases) {
    std::string error;
    ParseShellOptions(arguments, error);
    EXPECT_NE(error.find(named), std::string::npos) << named << " / " << error;
  }
}

TEST(ShellOptionsTest, ValuesThatWouldChangeTheBatchLineAreRefused) {
  struct Case {
    ShellOptions Options;
    std::string Refused;
  };
  // Starts from default ShellOptions and applies a single change, so each case differs from the
  // defaults in one value only.
  auto with = [](auto change) {
    ShellOptions options;
    change(options);
    return options;
  };
  // Each value would alter the written command: a quote, a % variable, a line break that starts a
  // second command, a !, an empty name, and & or | inside a name. ShellBatchLine must return an
  // empty line and name the value in its error.
  const Case cases[] = {
      {with([](ShellOptions& o) { o.ResourceLists = {"a\".kvr"}; }), "a\".kvr"},
      {with([](ShellOptions& o) { o.ResourceLists = {"%TEMP%.kvr"}; }), "%TEMP%"},
      {with([](ShellOptions& o) { o.ExtraFiles = {"a.txt\r\ndel *.*"}; }), "del"},
      {with([](ShellOptions& o) { o.ExtraFiles = {"wow!.txt"}; }), "wow!"},
      {with([](ShellOptions& o) { o.ExtraFiles = {""}; }), "an empty file name"},
      {with([](ShellOptions& o) { o.InternalName = "A & B"; }), "\"A & B\" is not an internal"},
      {with([](ShellOptions& o) {
         o.Corequisites = {{"x|y", 1}};
       }),
       "\"x|y\" is not"},
  };
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ShellBatchLine(c.Options, error), "");
    EXPECT_NE(error.find(c.Refused), std::string::npos) << c.Refused << " / " << error;
    // WriteShellBatch has to report failure for the same options as well.
    EXPECT_FALSE(WriteShellBatch(folder / "none", c.Options).Ok());
  }
  // BatchWord quotes a word holding any of ^ < > | and leaves a plain file name as it is.
  std::string error;
  EXPECT_EQ(BatchWord("^<>|", error), "\"^<>|\"");
  EXPECT_EQ(BatchWord("plain.kvr", error), "plain.kvr");
}

class ShellBatchFileTest : public ProgramFolderTest {};

TEST_F(ShellBatchFileTest, TheBatchFileHoldsTheLineAndTheToolGetsTheSameWords) {
  ShellOptions options;
  options.Priority = 20;
  options.InternalName = "Alpha";
  options.ResourceLists = {"my lists/*.kvr"};
  options.ExtraFiles = {"notes.txt"};
  // The older content must be replaced, not kept or appended to.
  WriteFile(In("ShellKVA.bat"), "an older line\r\n");
  const ShellBatchResult batch = WriteShellBatch(folder_, options);
  ASSERT_TRUE(batch.Ok()) << batch.Error;
  EXPECT_EQ(batch.Path, In("ShellKVA.bat"));
  // Default-constructed options carry the corequisite -s 11 nov, unlike a parsed command line
  // without -s.
  EXPECT_EQ(ReadFile(In("ShellKVA.bat")),
            "makeKVA -v -o _temp.kva -x 20 Alpha -s 11 nov -w \"my lists/*.kvr\" -a notes.txt "
            ">MakeKVA.txt");
  // The tool gets the same words without the program name, the quotes and the >MakeKVA.txt
  // redirect.
  EXPECT_EQ(ArchiveToolArguments(options),
            (Args{"-v", "-o", "_temp.kva", "-x", "20", "Alpha", "-s", "11", "nov", "-w",
                  "my lists/*.kvr", "-a", "notes.txt"}));
}

}  // namespace
}  // namespace tb::test
