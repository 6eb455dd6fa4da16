/*
 * Runs the kvtb subcommands over a Session built as the program's start-up builds it, with
 * questions answered by a console interaction object. Run handles the general flags, looks the
 * command up in kCommands and prints its usage for --help or -h. Otherwise it calls the command's
 * handler with the full argument list, command name at index 0. Handlers that take options remove
 * them from their own copy of the arguments with TakeFlag and TakeOption, then check the count of
 * what is left. Each handler returns the exit status its usage text promises.
 */
#include "cli_commands.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "compiler/archive_extraction.h"
#include "compiler/archive_priority.h"
#include "compiler/build_folder.h"
#include "compiler/compile_kva.h"
#include "compiler/compile_report.h"
#include "compiler/compile_result.h"
#include "compiler/kva_archive.h"
#include "compiler/merge.h"
#include "compiler/report_tree.h"
#include "compiler/verify_compile_set.h"
#include "console_interaction.h"
#include "core/encoding.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/standards.h"
#include "core/text.h"
#include "core/version.h"
#include "data/component_kind.h"
#include "data/database_dumps.h"
#include "data/database_tools.h"
#include "data/file_loading.h"
#include "data/game_text.h"
#include "data/master_database.h"
#include "data/project_diff.h"
#include "data/project_file.h"
#include "data/project_text.h"
#include "data/record_editing.h"
#include "data/stats_importers.h"
#include "project_json.h"

namespace tb::cli {

namespace {

// Printed to out for help, and to err with status 2 when no command or an unknown one is given.
constexpr const char* kUsage =
    "Usage: kvtb <command> [options]\n"
    "\n"
    "Commands:\n"
    "  standard                      load the master database as the program does at start-up\n"
    "                                and print the standard's ID, name and the number of stock\n"
    "                                records per kind\n"
    "  identify FILE                 print the file's kind code and what it means\n"
    "  dump --json FILE.kvp          print the project as JSON\n"
    "  pack FILE.json -o FILE.kvp    write a project file from JSON (the reverse of dump);\n"
    "                                refuses what the project file or the game's files cannot\n"
    "                                hold, naming the field, its value and what fits\n"
    "  diff FILE.kvp                 print what the project changes against the stock data\n"
    "                                of its standard, one line per changed field, new item,\n"
    "                                and stock item left out of the archive\n"
    "  diff A.kvp B.kvp              print what B changes against A (settings, then items;\n"
    "                                items only in A are removed); exit 0 either way\n"
    "  export-text FILE.kvp -o FILE.txt\n"
    "                                write the project as readable text (header, changed\n"
    "                                warheads chart, weapons); the program does not read it\n"
    "  verify FILE.kvp               merge the project over its standard, verify it and print\n"
    "                                the report (notes, warnings, errors); exit 0 without\n"
    "                                errors, 1 with errors, 2 when the project cannot be loaded\n"
    "                                or is damaged\n"
    "  compile FILE.kvp              check the priority, verify as above, then write the build\n"
    "                                folder and make the mod archive; the last good archive is\n"
    "                                replaced only by a complete new one\n"
    "  compile --register FILE.kvp   the same through the companion ShellKVA in the build\n"
    "                                folder, which registers the archive (file types and\n"
    "                                paths kept, identical files stored once)\n"
    "  archive list FILE.kva         print an archive's header and entries\n"
    "  archive extract [--max-size BYTES] FILE.kva DIR\n"
    "                                write the files of a registered archive into DIR; stops\n"
    "                                before the files would pass BYTES (default 1 GiB)\n"
    "  import-stats FILE.kvp --from FOLDER --kind KIND\n"
    "                                import the game's stats files of KIND from FOLDER into the\n"
    "                                project (made when missing) and save it: weapons,\n"
    "                                commanders, sensors (with ECM.txt), ecm (ECM.txt alone),\n"
    "                                repair (with Construction.txt), construction\n"
    "                                (Construction.txt alone), chassis, propulsion, terrain,\n"
    "                                research (topics, with the functions and messages),\n"
    "                                messages or functions\n"
    "  db save --kind KIND [--project FILE.kvp] -o FILE.dtb\n"
    "                                write the stock records of KIND (with the project's\n"
    "                                folded in) as a database file, as Debug > Save Database\n"
    "                                does: weapons, chassis, propulsion, terrain, sensors (with\n"
    "                                ECM), repair (with construction), research, messages or\n"
    "                                functions\n"
    "  db compact FILE.dtb [--base BASIC.dtb]\n"
    "                                write FILE.dtb.dtb: the sections of FILE as edit sections\n"
    "                                holding only the rows that are not in the base (the\n"
    "                                program folder's Basic.dtb); prints the count\n"
    "  db compare A B [-o OUT]       write the rows of A that B does not hold to OUT (the\n"
    "                                program folder's \"Compared\" + A's name); prints the count\n"
    "  --version                     print the program's version\n"
    "  --help                        print this text\n"
    "  COMMAND --help, COMMAND -h    print the command's usage (exit 0; nothing else is done)\n"
    "\n"
    "Options of dump, verify and compile:\n"
    "  --accept-damaged              go on with what could be read of a damaged project\n"
    "                                (records dropped after a read error, size mismatches,\n"
    "                                skipped sections); without it such a project stops the\n"
    "                                command with exit status 2, after listing what was lost\n"
    "Option of verify and compile:\n"
    "  --research-depth N            look for research prerequisite loops at most N steps\n"
    "                                deep (0 to 9), as the wizard's \"Check Research:  Lv.\"\n"
    "                                box; without it every loop is found, whatever its length\n"
    "\n"
    "Exit statuses of compile: 0 the archive was made; 1 the priority or the report stopped\n"
    "it, or the project holds nothing to compile (nothing written); 2 the project could not\n"
    "be loaded or is damaged, or the compile failed (the last archive stays; the archive\n"
    "tool's own reason is printed); 3 the archive was made but could not be registered\n"
    "(--register); 4 another compile kept the build folder busy (nothing done).\n"
    "\n"
    "The program folder is kvtb's own folder, or the folder named by TINKERBAY_HOME.\n"
    "Questions are answered with their preselected button; messages go to stderr.\n";

// A session on the program folder, as start-up makes it.
struct CliSession {
  // Ui and Time are declared before S, which is built from both, so they exist by the time S is
  // built.
  ConsoleInteraction Ui;
  SystemClock Time;
  Session S{Ui, Time};

  CliSession() { S.ProgramFolder = ResolveProgramFolder(); }

  // StandardSet is cleared before the read and ProjectSet only after a successful one; a result of
  // zero or less from ReadMasterFile counts as failure.
  bool LoadMaster() {
    ResetDataSet(S, S.StandardSet);
    if (ReadMasterFile(S, S.InProgramFolder("standard.dtb")) <= 0) return false;
    ResetDataSet(S, S.ProjectSet);
    return true;
  }
};

int Standard(std::ostream& out) {
  CliSession cli;
  if (!cli.LoadMaster()) return 1;
  const Session& session = cli.S;
  out << "ID: " << session.StandardInfo.StandardID << '\n';
  out << "Name: " << session.StandardInfo.StandardName << '\n';
  out << "Definition: " << session.StandardInfo.DefinitionFile << '\n';
  // Kind 0 is skipped. For every other kind the count starts as the array's size and is replaced
  // for shared arrays, warheads and terrain.
  for (int kind = 1; kind < kKindCount; ++kind) {
    const ComponentKindInfo* info = FindKindInfo(kind);
    int count = CountOf(session.StandardSet, info->Kind);
    if (const int subKind = SubKindSelector(info->Kind); subKind >= 0) {
      // A shared array: the systems of this kind, its null record left out.
      count = 0;
      // The bound is inclusive, so elements run from 0 to CountOf; a record whose ID is empty or
      // the kind's null ID is not counted.
      for (int element = 0; element <= CountOf(session.StandardSet, info->Kind); ++element) {
        const auto row = SummarizeRecord(session.StandardSet, info->Kind, element);
        if (row->SubKind == subKind && !row->ID.empty() && row->ID != info->NullId) ++count;
      }
    }
    if (info->Kind == ComponentKind::Warheads) {
      // The chart always counts kWarheadRows once target types are loaded, and 0 without them.
      count = session.Master.TargetTypes.empty() ? 0 : kWarheadRows;
    }
    if (info->Kind == ComponentKind::Terrain) {
      // A terrain table equal to a default-built one counts as 0 rows.
      count = session.StandardSet.Terrain == TerrainTable{} ? 0 : kTerrainRows;
    }
    out << info->Words << ": " << count << '\n';
  }
  out << "graphics: " << session.Master.Graphics.Size() << '\n';
  out << "sounds: " << session.Master.Sounds.Size() << '\n';
  return 0;
}

constexpr std::string_view kStandardUsage = "Usage: kvtb standard\n";

constexpr std::string_view kIdentifyUsage = "Usage: kvtb identify FILE\n";

int Identify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Exactly the command and one file.
  if (args.size() != 2) {
    err << kIdentifyUsage;
    return 2;
  }
  CliSession cli;
  const int code = DataFileType(cli.S, args[1]);
  out << code << ' ' << FileKindMeaning(code) << '\n';
  // Only kFileNotFound gives status 1; every other code is printed with its meaning and status 0.
  return code == kFileNotFound ? 1 : 0;
}

// Exit statuses besides 0 (done) and 1 (refused: the priority, the report, bad input).
constexpr int kExitFailed = 2;        // could not load, damaged, or the compile failed
constexpr int kExitUnregistered = 3;  // the archive was made but not registered
constexpr int kExitBusy = 4;          // another compile kept the build folder

constexpr std::string_view kAcceptDamaged = "--accept-damaged";

// Removes `flag` from the arguments; whether it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag) {
  // Only the first occurrence is removed. A flag given twice leaves one behind, which the argument
  // count check that follows turns into the usage text.
  const auto found = std::find(args.begin(), args.end(), flag);
  if (found == args.end()) return false;
  args.erase(found);
  return true;
}

// Declared here because TakeResearchDepth uses it before its definition further down.
std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name);

constexpr std::string_view kResearchDepth = "--research-depth";

// "--research-depth N" taken out of the arguments into `options`: the loop search of the
// research check stops N steps deep, as the wizard's "Check Research:  Lv." box does (0 to 9);
// without it the search finds every loop. False, the reason printed, for another value.
bool TakeResearchDepth(std::vector<std::string>& args, VerifyOptions& options, std::ostream& err) {
  const auto value = TakeOption(args, kResearchDepth);
  // True with nothing changed only when the flag is absent. A trailing "--research-depth" with no
  // value stays in args and is reported below without a value.
  if (!value && std::find(args.begin(), args.end(), kResearchDepth) == args.end()) return true;
  // One digit only: "3" gives depth 3, while "10", "07" and "-1" are refused.
  if (!value || value->size() != 1 || (*value)[0] < '0' || (*value)[0] > '9') {
    err << "kvtb: " << kResearchDepth << " takes a number 0 to 9"
        << (value ? ", not \"" + *value + "\"" : std::string()) << '\n';
    return false;
  }
  options.ResearchDepth = (*value)[0] - '0';
  return true;
}

// After a load: what it lost, printed. Nothing lost, or lost but accepted: nothing; else the
// exit status.
std::optional<int> RefuseDamage(const Session& session, const std::string& path, bool acceptDamaged,
                                std::ostream& err) {
  // An empty LoadDamage means the load lost nothing.
  if (session.LoadDamage.empty()) return std::nullopt;
  err << "kvtb: " << path << " is damaged; reading it lost:\n";
  for (const std::string& line : session.LoadDamage) err << "  - " << line << '\n';
  if (acceptDamaged) {
    err << "kvtb: going on with what could be read (" << kAcceptDamaged << ")\n";
    return std::nullopt;
  }
  err << "kvtb: nothing was done; give " << kAcceptDamaged << " to go on with what could be read\n";
  return kExitFailed;
}

// Opens a project as the program does. Nothing when it was opened; else the exit status
// (the reason printed).
std::optional<int> OpenProject(CliSession& cli, const std::string& path, bool acceptDamaged,
                               std::ostream& err) {
  if (!cli.LoadMaster()) return kExitFailed;
  LoadFileByName(cli.S, path);
  // The load counts as done only when ProjectSet now carries this very path and a positive file
  // kind.
  if (cli.S.ProjectSet.FileName != path || cli.S.ProjectSet.FileKind <= 0) {
    err << "kvtb: could not load " << path << '\n';
    for (const std::string& line : cli.S.LoadDamage) err << "  - " << line << '\n';
    return kExitFailed;
  }
  return RefuseDamage(cli.S, path, acceptDamaged, err);
}

constexpr std::string_view kDumpUsage = "Usage: kvtb dump --json [--accept-damaged] FILE.kvp\n";

int Dump(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const bool acceptDamaged = TakeFlag(args, kAcceptDamaged);
  if (args.size() != 3 || args[1] != "--json") {
    err << kDumpUsage;
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  if (!cli.LoadMaster()) return kExitFailed;
  // Read as the program reads it, but shown even when its standard is not installed.
  DataSet loaded;
  // LoadFile fills loaded and leaves the session's ProjectSet alone; a file kind of zero or less
  // means the load failed.
  LoadFile(cli.S, args[2], loaded);
  if (loaded.FileKind <= 0) {
    err << "kvtb: could not load " << args[2] << '\n';
    for (const std::string& line : cli.S.LoadDamage) err << "  - " << line << '\n';
    return kExitFailed;
  }
  // Damage is judged only after the load itself succeeded.
  if (const auto refused = RefuseDamage(cli.S, args[2], acceptDamaged, err)) return *refused;
  // A result of 0 means the project's own standard is loaded and its rows can follow it; otherwise
  // the current standard's rows stay.
  if (LoadStandard(cli.S, loaded.Standard) == 0) {
    FollowStandardRows(cli.S, loaded);
  } else {
    err << "kvtb: the standard " << loaded.Standard
        << " is not installed; unchanged warhead rows show the current standard's values\n";
  }
  // The JSON is indented by two spaces.
  out << ProjectToJson(loaded).dump(2) << '\n';
  return 0;
}

// A text of the project as the console shows it: its control characters written out as
// `archive list` writes them ("<x09>"), in UTF-8.
std::string Printable(std::string_view text) {
  // Control characters are made visible first, then the code page 1252 text is converted to UTF-8.
  return Cp1252ToUtf8(VisibleText(text));
}

// Reads a project for comparing, with the rows of the warheads chart it leaves alone at the
// values of its own standard (the current one when that is not installed).
bool ReadForDiff(CliSession& cli, const std::string& path, DataSet& set, std::ostream& err) {
  LoadFile(cli.S, path, set);
  if (set.FileKind <= 0) {
    err << "kvtb: could not load " << path << '\n';
    return false;
  }
  // A missing standard is only a warning; the rows then follow whatever standard the session
  // holds.
  if (LoadStandard(cli.S, set.Standard) != 0) {
    err << "kvtb: the standard " << set.Standard << " of " << path
        << " is not installed; it is compared with " << cli.S.StandardInfo.StandardID << '\n';
  }
  FollowStandardRows(cli.S, set);
  return true;
}

constexpr std::string_view kDiffUsage = "Usage: kvtb diff FILE.kvp | kvtb diff A.kvp B.kvp\n";

int Diff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 && args.size() != 3) {
    err << kDiffUsage;
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  // Every failure in diff, load included, gives 2; differences found still give 0.
  if (!cli.LoadMaster()) return 2;
  DataSet first;
  if (!ReadForDiff(cli, args[1], first, err)) return 2;
  std::vector<ItemDifference> differences;
  // One file is compared with the stock data, two files compare B against A.
  if (args.size() == 2) {
    differences = CompareWithStock(cli.S, first);
  } else {
    DataSet second;
    if (!ReadForDiff(cli, args[2], second, err)) return 2;
    differences = CompareProjects(cli.S, first, second);
  }
  for (const std::string& line : DifferenceLines(differences)) out << Printable(line) << '\n';
  return 0;
}

constexpr std::string_view kPackUsage = "Usage: kvtb pack FILE.json -o FILE.kvp\n";

int Pack(const std::vector<std::string>& args, std::ostream& err) {
  // Exactly the form "pack FILE.json -o FILE.kvp".
  if (args.size() != 4 || args[2] != "-o") {
    err << kPackUsage;
    return 2;
  }
  const auto text = ReadFileBytes(PathFromBytes(args[1]));
  if (!text) {
    err << "kvtb: cannot read " << args[1] << '\n';
    // Unlike the load failures of other commands, a file that cannot be read gives 1 here.
    return 1;
  }
  std::string error;
  const Json json = ParseProjectJson(*text, error);
  if (!error.empty()) {
    err << "kvtb: " << args[1] << ": " << error << '\n';
    return 1;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  // Rows of the warheads chart that the JSON leaves out take the stock values.
  if (!cli.LoadMaster()) return 1;
  // The project's own standard, when it is installed, decides what the chart's stock rows are.
  bool haveStandard = true;
  // A header without a string Standard leaves haveStandard true, so the current standard is used.
  // A name that does not convert to code page 1252, or a standard that does not load, turns it
  // false.
  if (const auto header = json.find("header"); header != json.end() && header->is_object()) {
    if (const auto standard = header->find("Standard");
        standard != header->end() && standard->is_string()) {
      const auto name = Utf8ToCp1252(standard->get<std::string>());
      haveStandard = name && LoadStandard(cli.S, *name) == 0;
    }
  }
  if (!haveStandard) {
    err << "kvtb: the project's standard is not installed; its warhead and terrain rows and "
           "graphics chassis are not compared with the stock data\n";
  }
  // A null standard tells ProjectFromJson that there is no stock data to compare with.
  const DataSet* standard = haveStandard ? &cli.S.StandardSet : nullptr;
  if (const std::string problem = ProjectFromJson(json, cli.S.ProjectSet, standard);
      !problem.empty()) {
    err << "kvtb: " << args[1] << ": " << problem << '\n';
    return 1;
  }
  // As in the program, a row of the chart that is not enabled holds the stock values.
  FollowStandardRows(cli.S, cli.S.ProjectSet);
  // Any nonzero result from SaveBinary counts as not written.
  const int result = SaveBinary(cli.S, args[3]);
  if (result != 0) {
    err << "kvtb: " << args[3] << " was not written\n";
    return 1;
  }
  return 0;
}

constexpr std::string_view kExportTextUsage =
    "Usage: kvtb export-text [--accept-damaged] FILE.kvp -o FILE.txt\n";

int ExportText(std::vector<std::string> args, std::ostream& err) {
  const bool acceptDamaged = TakeFlag(args, kAcceptDamaged);
  if (args.size() != 4 || args[2] != "-o") {
    err << kExportTextUsage;
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  if (const auto stopped = OpenProject(cli, args[1], acceptDamaged, err)) return *stopped;
  if (SaveProjectText(cli.S, args[3]) != 0) {
    err << "kvtb: " << args[3] << " was not written\n";
    return 1;
  }
  return 0;
}

// The report as an indented tree, as the compile wizard shows it; under each warning and
// error its detail text.
void PrintTreeLines(std::ostream& out, const std::vector<ReportTreeLine>& lines, int depth) {
  // Two spaces per level; a message's detail lines sit two spaces deeper than the message, and
  // empty ones are dropped. Example: at depth 1 a warning is indented by two spaces, its details
  // by four and its children by four.
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const ReportTreeLine& line : lines) {
    out << indent << Printable(line.Text) << '\n';
    if (line.Kind == TreeLineKind::Message) {
      for (const std::string& detail : Split(line.Help, '\n')) {
        if (!detail.empty()) out << indent << "  " << Printable(detail) << '\n';
      }
    }
    PrintTreeLines(out, line.Children, depth + 1);
  }
}

// Loads the project, merges it over its standard and verifies it into `report`. When it stops
// before the verification, the exit status (the message printed): 2 when the project cannot
// be loaded, is damaged or cannot be merged, 1 when `checkPriority` finds the priority too low.
std::optional<int> LoadAndVerify(CliSession& cli, const std::string& path, bool acceptDamaged,
                                 const VerifyOptions& options, CompileReport& report,
                                 bool checkPriority, std::ostream& err) {
  cli.Ui.Quiet = true;
  // A stopped load passes its exit status straight through.
  if (const auto stopped = OpenProject(cli, path, acceptDamaged, err)) return stopped;
  Session& session = cli.S;
  // As the wizard's "Next": a priority too low for the required archives stops here.
  if (checkPriority) {
    // A value here means the priority is too low; Least is the lowest priority that would do.
    if (const auto need = RequiredPriority(session.ProjectSet, session.StandardInfo)) {
      err << "kvtb: " << PriorityTooLowText(need->Least) << '\n';
      return 1;
    }
  }
  // The merge runs only after the priority check, so a refused priority leaves nothing merged.
  if (PrepareCompileSet(session) != 0) {
    err << "kvtb: could not merge the project over its standard\n";
    return kExitFailed;
  }
  // The findings go into report; the caller decides the exit status from them.
  VerifyCompileSet(session, report, options);
  return std::nullopt;
}

constexpr std::string_view kVerifyUsage =
    "Usage: kvtb verify [--accept-damaged] [--research-depth N] FILE.kvp\n";

int Verify(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const bool acceptDamaged = TakeFlag(args, kAcceptDamaged);
  VerifyOptions options;
  // Flags are taken out first, so they may stand anywhere; only the command and the file may
  // remain.
  if (!TakeResearchDepth(args, options, err) || args.size() != 2) {
    err << kVerifyUsage;
    return 2;
  }
  CliSession cli;
  CompileReport report;
  if (const auto stopped =
          LoadAndVerify(cli, args[1], acceptDamaged, options, report, false, err)) {
    return *stopped;
  }
  PrintTreeLines(out, BuildReportTree(report), 0);
  // Only errors give status 1; warnings and notes alone still give 0.
  return HasErrors(report) ? 1 : 0;
}

constexpr std::string_view kCompileUsage =
    "Usage: kvtb compile [--register] [--accept-damaged] [--research-depth N] FILE.kvp\n";

int Compile(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  // Both flags are taken out before the count check, so they may come in any order and position.
  const bool registered = TakeFlag(args, "--register");
  const bool acceptDamaged = TakeFlag(args, kAcceptDamaged);
  VerifyOptions options;
  if (!TakeResearchDepth(args, options, err) || args.size() != 2) {
    err << kCompileUsage;
    return 2;
  }
  CliSession cli;
  CompileReport report;
  if (const auto stopped = LoadAndVerify(cli, args[1], acceptDamaged, options, report, true, err)) {
    return *stopped;
  }
  // The report is printed whether or not it stops the compile.
  PrintTreeLines(out, BuildReportTree(report), 0);
  if (HasErrors(report)) {
    err << "kvtb: the project has errors; nothing was compiled\n";
    return 1;
  }
  Session& session = cli.S;
  // For this compile only; the project file is not changed.
  if (registered) session.ProjectSet.CompileFlags |= kCompileRegister;
  const CompileResult result = CompileArchive(session);
  // A busy build folder returns 4 at once, with nothing printed here.
  if (result.Busy) return kExitBusy;
  // On success the result's lines go to out; on failure they go to err with the kvtb prefix. Text
  // from the compile is code page 1252 and converted for the console.
  for (const std::string& line : CompileResultLines(result)) {
    (result.Ok() ? out : err) << (result.Ok() ? "" : "kvtb: ") << Cp1252ToUtf8(line) << '\n';
  }
  for (const std::string& warning : result.ToolWarnings) {
    err << "kvtb: archive tool warning: " << Cp1252ToUtf8(warning) << '\n';
  }
  // Refused is tested before Ok, so a refusal gives 1, never 2.
  if (result.Refused) return 1;
  if (!result.Ok()) return kExitFailed;
  // The compile copies the installed companion in when it can; without one it used the tool.
  const bool companionMissing =
      registered && !IsPlainFile(BuildFolder(session) / ExecutableName(kCompanionName));
  // A missing companion is named first in the message; otherwise Failure adds the companion's
  // reason when it gave one.
  if (companionMissing || result.Unregistered) {
    err << "kvtb: " << Cp1252ToUtf8(result.ArchivePath) << " was made but not registered: "
        << (companionMissing ? std::string(kCompanionName) + " is not in the build folder"
                             : std::string(kCompanionName) + " could not register it" +
                                   (result.Failure.empty() ? " (see above)"
                                                           : ": " + Cp1252ToUtf8(result.Failure)))
        << '\n';
    return kExitUnregistered;
  }
  return 0;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  // "%08X" pads to eight upper-case digits, and the 16-byte buffer leaves room for the terminator.
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The --max-size value: whole bytes, with an optional K, M or G (powers of 1024).
std::optional<std::uint64_t> ParseSize(std::string_view text) {
  std::uint64_t unit = 1;
  if (!text.empty()) {
    switch (text.back()) {
      case 'K':
      case 'k':
        unit = std::uint64_t{1} << 10;
        break;
      case 'M':
      case 'm':
        unit = std::uint64_t{1} << 20;
        break;
      case 'G':
      case 'g':
        unit = std::uint64_t{1} << 30;
        break;
      default:
        break;
    }
    // The last character is removed only when it was K, M or G in either case.
    if (unit != 1) text.remove_suffix(1);
  }
  const auto number = ParseInteger(text);
  // Example: "2M" gives 2 × 1048576 = 2097152. A negative number, or one whose product would pass
  // UINT64_MAX, is refused.
  if (!number || *number < 0 || static_cast<std::uint64_t>(*number) > UINT64_MAX / unit) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(*number) * unit;
}

constexpr std::string_view kArchiveUsage =
    "Usage: kvtb archive list FILE.kva | kvtb archive extract [--max-size BYTES] FILE.kva DIR\n";

int ArchiveCommandLine(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  std::uint64_t limit = kDefaultExtractLimit;
  // Only the first --max-size is taken. It and its value are removed before the rest is checked,
  // so the option may stand anywhere.
  if (const auto flag = std::find(args.begin(), args.end(), "--max-size"); flag != args.end()) {
    // A --max-size that ends the arguments has no value and is refused.
    const auto value = flag + 1 == args.end() ? std::nullopt : ParseSize(*(flag + 1));
    if (!value) {
      err << "kvtb: --max-size needs a size in bytes (K, M or G may follow)\n";
      return 2;
    }
    limit = *value;
    args.erase(flag, flag + 2);
  }
  // "archive list FILE" or "archive extract FILE DIR", with args[0] being "archive".
  const bool list = args.size() == 3 && args[1] == "list";
  const bool extract = args.size() == 4 && args[1] == "extract";
  if (!list && !extract) {
    err << kArchiveUsage;
    return 2;
  }
  const auto bytes = ReadFileBytes(PathFromBytes(args[2]));
  if (!bytes) {
    err << "kvtb: cannot read " << args[2] << '\n';
    return 1;
  }
  // Both list and extract parse the whole archive first, so a damaged one is refused either way.
  const ArchiveReadResult read = ReadArchive(*bytes);
  if (!read.Ok()) {
    err << "kvtb: " << args[2] << ": " << read.Message << '\n';
    return 1;
  }
  const Archive& archive = read.Value;
  if (list) {
    // Names come from the archive: control characters are shown, never sent to the terminal.
    out << "Signature: KVA" << archive.Header.Version << (archive.Registered ? " (registered)" : "")
        << '\n';
    out << "Internal name: " << VisibleText(archive.Header.InternalName) << '\n';
    out << "Priority: " << archive.Header.Priority << '\n';
    for (const auto& prerequisite : archive.Header.Prerequisites) {
      out << "Requires: " << VisibleText(prerequisite.InternalName) << " #" << prerequisite.Priority
          << '\n';
    }
    for (const auto& directory : archive.Directories) {
      for (const auto& entry : directory.Entries) {
        // Each entry shows its tag, both identifiers as eight hex digits and its stored size; type
        // and path exist only in a registered archive.
        out << VisibleText(directory.Tag) << ' ' << Hex(entry.IdA) << ' ' << Hex(entry.IdB) << ' '
            << entry.Size;
        if (archive.Registered) {
          out << " type=[" << VisibleText(entry.Type) << "] path=[" << VisibleText(entry.Path)
              << ']';
        }
        out << '\n';
      }
    }
    return 0;
  }
  // Without names there is nothing to write files under.
  if (!archive.Registered) {
    err << "kvtb: " << args[2] << " is not a registered archive; its files carry no names\n";
    return 1;
  }
  const ExtractionPlan plan = PlanExtraction(archive);
  // The whole plan is measured before anything is written, so going over the limit extracts
  // nothing.
  if (plan.TotalBytes > limit) {
    err << "kvtb: the files of " << args[2] << " would take " << plan.TotalBytes
        << " bytes, more than the limit of " << limit << " (--max-size); nothing was extracted\n";
    return 1;
  }
  for (const std::string& skipped : plan.Skipped) err << "kvtb: " << skipped << '\n';
  const std::vector<std::string> failures = WriteExtraction(*bytes, plan, PathFromBytes(args[3]));
  for (const std::string& failure : failures) err << "kvtb: cannot write " << failure << '\n';
  // Any skipped file or failed write gives 1. Example: 10 planned files, 2 skipped and 1 failure
  // print "9 of 12 files extracted".
  if (!plan.Skipped.empty() || !failures.empty()) {
    err << "kvtb: " << plan.Files.size() - failures.size() << " of "
        << plan.Files.size() + plan.Skipped.size() << " files extracted\n";
    return 1;
  }
  return 0;
}

// "weapons|commanders|sensors|...": the kinds import-stats takes, in the importers' order.
std::string ImportKinds() {
  std::string kinds;
  // Keys are joined with '|' in the order StatsImporters lists them.
  for (const StatsImporter& importer : StatsImporters()) {
    if (!kinds.empty()) kinds += '|';
    kinds += importer.Key;
  }
  return kinds;
}

std::string ImportStatsUsage() {
  return "Usage: kvtb import-stats FILE.kvp --from FOLDER --kind " + ImportKinds() + '\n';
}

int ImportStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Fixed positions: import-stats FILE --from FOLDER --kind KIND.
  if (args.size() != 6 || args[2] != "--from" || args[4] != "--kind") {
    err << ImportStatsUsage();
    return 2;
  }
  const StatsImporter* importer = FindStatsImporter(args[5]);
  if (!importer) {
    err << "kvtb: unknown kind \"" << args[5] << "\"; import-stats takes " << ImportKinds() << '\n';
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  // Folder questions are answered with the --from folder, and the source dialog starts there too.
  cli.Ui.AnswerFolder = PathFromBytes(args[3]);
  const std::string& project = args[1];
  // An existing project is opened and added to. Without one, only the master is loaded and the
  // import goes into the empty ProjectSet, which is then saved as a new file.
  if (IsRegularFile(PathFromBytes(project))) {
    // A damaged project would be saved without what its load lost.
    if (const auto stopped = OpenProject(cli, project, false, err)) return *stopped;
  } else if (!cli.LoadMaster()) {
    return 1;
  }
  Session& session = cli.S;
  SourceFileDialog dialog;
  dialog.InitialFolder = args[3];
  const StatsImportResult result = importer->Import(session, session.ProjectSet, dialog);
  // A cancelled or failed import returns before SaveBinary, so the file on disk stays as it was.
  if (result.Cancelled || result.Error != 0) {
    err << "kvtb: the import did not complete; the project was not changed\n";
    return 1;
  }
  if (SaveBinary(session, project) != 0) {
    err << "kvtb: " << project << " was not written\n";
    return 1;
  }
  out << ImportedText(*importer, result) << " into " << project << '\n';
  return 0;
}

std::string DumpKinds() {
  std::string kinds;
  for (const DatabaseDump& dump : DatabaseDumps()) {
    // Only dumps that can be written are offered.
    if (!dump.Write) continue;
    if (!kinds.empty()) kinds += '|';
    kinds += dump.Key;
  }
  return kinds;
}

// "--name VALUE" taken out of the arguments; nothing when absent.
std::optional<std::string> TakeOption(std::vector<std::string>& args, std::string_view name) {
  // Only the first occurrence that has a value after it is taken; a name given as the last
  // argument stays in args for the caller's count check to catch. Example:
  // {"db","save","--kind","weapons","-o","w.dtb"} leaves {"db","save"} once both are taken.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != name) continue;
    std::string value = args[i + 1];
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return value;
  }
  return std::nullopt;
}

std::string DbSaveUsage() {
  return "Usage: kvtb db save --kind " + DumpKinds() + " [--project FILE.kvp] -o FILE.dtb\n";
}

int DbSave(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const auto kind = TakeOption(args, "--kind");
  const auto target = TakeOption(args, "-o");
  const auto project = TakeOption(args, "--project");
  // Once the options are removed, only "db" and "save" may remain.
  if (args.size() != 2 || !kind || !target) {
    err << DbSaveUsage();
    return 2;
  }
  const DatabaseDump* dump = FindDatabaseDump(*kind);
  // A known kind that cannot be written but carries a note is answered with the note instead of as
  // an unknown kind.
  if (dump && !dump->Write && !dump->Note.empty()) {
    err << "kvtb: " << dump->Note << '\n';
    return 2;
  }
  if (!dump || !dump->Write) {
    err << "kvtb: unknown kind \"" << *kind << "\"; db save takes " << DumpKinds() << '\n';
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  if (project) {
    // A damaged project is never accepted here.
    if (const auto stopped = OpenProject(cli, *project, false, err)) return *stopped;
  } else if (!cli.LoadMaster()) {
    return 1;
  }
  // The target is set on the session before Write, which takes nothing else.
  cli.S.DatabaseOutput = PathFromBytes(*target);
  if (const int error = dump->Write(cli.S); error != 0) {
    err << "kvtb: " << *target << " was not written (" << ErrorDescription(error) << ")\n";
    return 1;
  }
  out << "Wrote " << dump->Caption << " of the " << cli.S.StandardInfo.StandardID << " standard to "
      << *target << '\n';
  return 0;
}

constexpr std::string_view kDbCompactUsage = "Usage: kvtb db compact FILE.dtb [--base BASIC.dtb]\n";

int DbCompact(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const auto base = TakeOption(args, "--base");
  // After --base is taken, exactly "db compact FILE" must remain.
  if (args.size() != 3) {
    err << kDbCompactUsage;
    return 2;
  }
  CliSession cli;
  if (!IsRegularFile(PathFromBytes(args[2]))) {
    err << "kvtb: " << args[2] << " was not found\n";
    return 2;
  }
  int count = 0;
  // Without --base an empty string is passed.
  const int error = CompactDatabaseFile(cli.S, args[2], count, base.value_or(std::string()));
  if (error != 0) {
    err << "kvtb: " << args[2] << ".dtb was not written (" << ErrorDescription(error) << ")\n";
    return 1;
  }
  // The status text is printed without its first two characters, as with every status text used in
  // this file.
  out << CompactStatus(count).substr(2) << "; written to " << args[2] << ".dtb\n";
  return 0;
}

constexpr std::string_view kDbCompareUsage = "Usage: kvtb db compare A B [-o OUT]\n";

int DbCompare(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const auto output = TakeOption(args, "-o");
  // After -o is taken, exactly "db compare A B" must remain.
  if (args.size() != 4) {
    err << kDbCompareUsage;
    return 2;
  }
  for (const std::string& file : {args[2], args[3]}) {
    if (!IsRegularFile(PathFromBytes(file))) {
      err << "kvtb: " << file << " was not found\n";
      return 2;
    }
  }
  CliSession cli;
  int count = 0;
  int error = 0;
  std::string written;
  if (output) {
    std::error_code same;
    // Comparing a file with itself is marked as -1, and a -1 from either branch gives the same
    // message and status 2.
    if (std::filesystem::equivalent(PathFromBytes(args[2]), PathFromBytes(args[3]), same)) {
      error = -1;
    } else {
      // A file that cannot be read is compared as empty text.
      const TextToolResult result =
          CompareDataText(ReadFileBytes(PathFromBytes(args[2])).value_or(""),
                          ReadFileBytes(PathFromBytes(args[3])).value_or(""), args[2]);
      count = result.Count;
      written = *output;
      error = WriteFileAtomic(PathFromBytes(*output), result.Output);
    }
  } else {
    // The default output is the program folder's "Compared" followed by A's file name: A
    // "x/Foo.dtb" gives "ComparedFoo.dtb".
    written = PathToBytes(
        cli.S.InProgramFolder("Compared" + PathToBytes(PathFromBytes(args[2]).filename())));
    error = CompareDataFiles(cli.S, args[2], args[3], count);
  }
  if (error == -1) {
    err << "kvtb: " << kCompareItselfStatus.substr(2) << '\n';
    return 2;
  }
  if (error != 0) {
    err << "kvtb: " << written << " was not written (" << ErrorDescription(error) << ")\n";
    return 1;
  }
  out << CompareStatus(count).substr(2) << "; written to " << written << '\n';
  return 0;
}

// Usage of db as a whole, or of one of its subcommands.
std::string DbUsage(const std::vector<std::string>& args) {
  // A missing or unknown subcommand gets all three usage texts.
  const std::string sub = args.size() > 1 ? args[1] : "";
  if (sub == "save") return DbSaveUsage();
  if (sub == "compact") return std::string(kDbCompactUsage);
  if (sub == "compare") return std::string(kDbCompareUsage);
  return DbSaveUsage() + std::string(kDbCompactUsage) + std::string(kDbCompareUsage);
}

int Db(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string sub = args.size() > 1 ? args[1] : "";
  if (sub == "save") return DbSave(args, out, err);
  if (sub == "compact") return DbCompact(args, out, err);
  if (sub == "compare") return DbCompare(args, out, err);
  err << DbUsage(args);
  return 2;
}

using Arguments = std::vector<std::string>;

// A subcommand: its name, its usage (what --help and -h print) and what runs it.
struct Command {
  // Plain function pointers, so free functions and capture-free lambdas fit alike.
  std::string_view Name;
  std::string (*Usage)(const Arguments& args);
  int (*Run)(const Arguments& args, std::ostream& out, std::ostream& err);
};

// One instantiation per usage constant, giving each the function-pointer shape that Usage needs.
template <const std::string_view& Text>
std::string FixedUsage(const Arguments&) {
  return std::string(Text);
}

// clang-format off
const Command kCommands[] = {
    {"standard", FixedUsage<kStandardUsage>,
     [](const Arguments&, std::ostream& out, std::ostream&) { return Standard(out); }},
    {"identify", FixedUsage<kIdentifyUsage>, Identify},
    {"dump", FixedUsage<kDumpUsage>, [](const Arguments& a, std::ostream& out, std::ostream& err) {
       // Dump takes its arguments by value, so it gets a copy it can edit.
       return Dump(a, out, err);
     }},
    {"pack", FixedUsage<kPackUsage>,
     [](const Arguments& a, std::ostream&, std::ostream& err) { return Pack(a, err); }},
    {"diff", FixedUsage<kDiffUsage>, Diff},
    {"export-text", FixedUsage<kExportTextUsage>,
     [](const Arguments& a, std::ostream&, std::ostream& err) { return ExportText(a, err); }},
    {"verify", FixedUsage<kVerifyUsage>,
     [](const Arguments& a, std::ostream& out, std::ostream& err) { return Verify(a, out, err); }},
    {"compile", FixedUsage<kCompileUsage>,
     [](const Arguments& a, std::ostream& out, std::ostream& err) { return Compile(a, out, err); }},
    {"archive", FixedUsage<kArchiveUsage>,
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return ArchiveCommandLine(a, out, err);
     }},
    {"import-stats", [](const Arguments&) { return ImportStatsUsage(); }, ImportStats},
    {"db", DbUsage, Db},
};
// clang-format on

bool IsHelpFlag(std::string_view argument) {
  // Both spellings ask for help, even where the word would be an option's value.
  return argument == "--help" || argument == "-h";
}

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // No command at all is a usage error.
  if (arguments.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = arguments[0];
  // "help" as a word asks for the general usage as well.
  if (IsHelpFlag(command) || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << ProgramVersionText() << '\n';
    return 0;
  }
  // Commands are matched by exact name; the first entry with that name is used.
  for (const Command& known : kCommands) {
    if (known.Name != command) continue;
    // "--help" or "-h" anywhere after the command asks for its usage; nothing else is done.
    if (std::any_of(arguments.begin() + 1, arguments.end(), IsHelpFlag)) {
      // The usage function is given the arguments, so db can print the usage of its subcommand
      // alone.
      out << known.Usage(arguments);
      return 0;
    }
    return known.Run(arguments, out, err);
  }
  // The general usage follows the error, with status 2.
  err << "kvtb: unknown command \"" << command << "\"\n\n" << kUsage;
  return 2;
}

}  // namespace tb::cli
