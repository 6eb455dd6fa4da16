#include "cli_commands.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "compiler/archive_priority.h"
#include "compiler/build_folder.h"
#include "compiler/compile_kva.h"
#include "compiler/compile_report.h"
#include "compiler/kva_archive.h"
#include "compiler/merge.h"
#include "compiler/report_tree.h"
#include "compiler/verify_compile_set.h"
#include "console_interaction.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/standards.h"
#include "core/text.h"
#include "core/version.h"
#include "data/component_kind.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
#include "data/project_text.h"
#include "data/record_editing.h"
#include "data/stats_importers.h"
#include "project_json.h"

namespace tb::cli {

namespace {

constexpr const char* kUsage =
    "Usage: kvtb <command> [options]\n"
    "\n"
    "Commands:\n"
    "  standard                      load the master database as the program does at start-up\n"
    "                                and print the standard's ID, name and the number of stock\n"
    "                                records per kind\n"
    "  identify FILE                 print the file's kind code and what it means\n"
    "  dump --json FILE.kvp          print the project as JSON\n"
    "  pack FILE.json -o FILE.kvp    write a project file from JSON (the reverse of dump)\n"
    "  export-text FILE.kvp -o FILE.txt\n"
    "                                write the project as readable text (header, changed\n"
    "                                warheads chart, weapons); the program does not read it\n"
    "  verify FILE.kvp               merge the project over its standard, verify it and print\n"
    "                                the report (notes, warnings, errors); exit 0 without\n"
    "                                errors, 1 with errors, 2 when the project cannot be loaded\n"
    "  compile FILE.kvp              check the priority, verify as above, then write the build\n"
    "                                folder and make the mod archive; exit 0 when the archive\n"
    "                                was made, 1 when the priority or the report stopped it\n"
    "                                (nothing written), 2 else\n"
    "  compile --register FILE.kvp   the same through the companion ShellKVA in the build\n"
    "                                folder, which registers the archive (file types and\n"
    "                                paths kept, identical files stored once)\n"
    "  archive list FILE.kva         print an archive's header and entries\n"
    "  archive extract FILE.kva DIR  write the files of a registered archive into DIR\n"
    "  import-stats FILE.kvp --from FOLDER --kind KIND\n"
    "                                import the game's stats files of KIND from FOLDER into the\n"
    "                                project (made when missing) and save it: weapons,\n"
    "                                commanders, sensors (with ECM.txt), ecm (ECM.txt alone),\n"
    "                                repair (with Construction.txt), construction\n"
    "                                (Construction.txt alone), chassis, propulsion, terrain,\n"
    "                                research (topics, with the functions and messages),\n"
    "                                messages or functions\n"
    "  --version                     print the program's version\n"
    "  --help                        print this text\n"
    "\n"
    "The program folder is kvtb's own folder, or the folder named by TINKERBAY_HOME.\n"
    "Questions are answered with their preselected button; messages go to stderr.\n";

// A session on the program folder, as start-up makes it.
struct CliSession {
  ConsoleInteraction Ui;
  SystemClock Time;
  Session S{Ui, Time};

  CliSession() { S.ProgramFolder = ResolveProgramFolder(); }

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
  for (int kind = 1; kind < kKindCount; ++kind) {
    const ComponentKindInfo* info = FindKindInfo(kind);
    int count = CountOf(session.StandardSet, info->Kind);
    if (const int subKind = SubKindSelector(info->Kind); subKind >= 0) {
      // A shared array: the systems of this kind, its null record left out.
      count = 0;
      for (int element = 0; element <= CountOf(session.StandardSet, info->Kind); ++element) {
        const auto row = SummarizeRecord(session.StandardSet, info->Kind, element);
        if (row->SubKind == subKind && !row->ID.empty() && row->ID != info->NullId) ++count;
      }
    }
    if (info->Kind == ComponentKind::Warheads) {
      count = session.Master.TargetTypes.empty() ? 0 : kWarheadRows;
    }
    if (info->Kind == ComponentKind::Terrain) {
      count = session.StandardSet.Terrain == TerrainTable{} ? 0 : kTerrainRows;
    }
    out << info->Words << ": " << count << '\n';
  }
  out << "graphics: " << session.Master.Graphics.Size() << '\n';
  out << "sounds: " << session.Master.Sounds.Size() << '\n';
  return 0;
}

int Identify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "Usage: kvtb identify FILE\n";
    return 2;
  }
  CliSession cli;
  const int code = DataFileType(cli.S, args[1]);
  out << code << ' ' << FileKindMeaning(code) << '\n';
  return code == kFileNotFound ? 1 : 0;
}

// Opens a project as the program does; false (messages already printed) when it was refused.
bool OpenProject(CliSession& cli, const std::string& path) {
  if (!cli.LoadMaster()) return false;
  LoadFileByName(cli.S, path);
  return cli.S.ProjectSet.FileName == path && cli.S.ProjectSet.FileKind > 0;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3 || args[1] != "--json") {
    err << "Usage: kvtb dump --json FILE.kvp\n";
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  if (!cli.LoadMaster()) return 1;
  // Read as the program reads it, but shown even when its standard is not installed.
  DataSet loaded;
  LoadFile(cli.S, args[2], loaded);
  if (loaded.FileKind <= 0) {
    err << "kvtb: could not load " << args[2] << '\n';
    return 1;
  }
  if (LoadStandard(cli.S, loaded.Standard) == 0) {
    FollowStandardRows(cli.S, loaded);
  } else {
    err << "kvtb: the standard " << loaded.Standard
        << " is not installed; unchanged warhead rows show the current standard's values\n";
  }
  out << ProjectToJson(loaded).dump(2) << '\n';
  return 0;
}

int Pack(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 4 || args[2] != "-o") {
    err << "Usage: kvtb pack FILE.json -o FILE.kvp\n";
    return 2;
  }
  const auto text = ReadFileBytes(PathFromBytes(args[1]));
  if (!text) {
    err << "kvtb: cannot read " << args[1] << '\n';
    return 1;
  }
  Json json;
  try {
    json = Json::parse(*text);
  } catch (const Json::parse_error& error) {
    err << "kvtb: " << args[1] << " is not valid JSON: " << error.what() << '\n';
    return 1;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  // Rows of the warheads chart that the JSON leaves out take the stock values.
  if (!cli.LoadMaster()) return 1;
  if (const std::string problem = ProjectFromJson(json, cli.S.ProjectSet); !problem.empty()) {
    err << "kvtb: " << args[1] << ": " << problem << '\n';
    return 1;
  }
  // As in the program, a row of the chart that is not enabled holds the stock values.
  FollowStandardRows(cli.S, cli.S.ProjectSet);
  const int result = SaveBinary(cli.S, args[3]);
  if (result != 0) {
    err << "kvtb: " << args[3] << " was not written\n";
    return 1;
  }
  return 0;
}

int ExportText(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 4 || args[2] != "-o") {
    err << "Usage: kvtb export-text FILE.kvp -o FILE.txt\n";
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  if (!OpenProject(cli, args[1])) {
    err << "kvtb: could not load " << args[1] << '\n';
    return 1;
  }
  if (SaveProjectText(cli.S, args[3]) != 0) {
    err << "kvtb: " << args[3] << " was not written\n";
    return 1;
  }
  return 0;
}

// The report as an indented tree, as the compile wizard shows it; under each warning and
// error its detail text.
void PrintTreeLines(std::ostream& out, const std::vector<ReportTreeLine>& lines, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const ReportTreeLine& line : lines) {
    out << indent << line.Text << '\n';
    if (line.Kind == TreeLineKind::Message) {
      for (const std::string& detail : Split(line.Help, '\n')) {
        if (!detail.empty()) out << indent << "  " << detail << '\n';
      }
    }
    PrintTreeLines(out, line.Children, depth + 1);
  }
}

// Loads the project, merges it over its standard and verifies it into `report`. When it stops
// before the verification, the exit status (the message printed): 2 when the project cannot
// be loaded or merged, 1 when `checkPriority` finds the priority too low.
std::optional<int> LoadAndVerify(CliSession& cli, const std::string& path, CompileReport& report,
                                 bool checkPriority, std::ostream& err) {
  cli.Ui.Quiet = true;
  if (!OpenProject(cli, path)) {
    err << "kvtb: could not load " << path << '\n';
    return 2;
  }
  Session& session = cli.S;
  // As the wizard's "Next": a priority too low for the required archives stops here.
  if (checkPriority) {
    if (const auto need = RequiredPriority(session.ProjectSet, session.StandardInfo)) {
      err << "kvtb: " << PriorityTooLowText(need->Least) << '\n';
      return 1;
    }
  }
  if (PrepareCompileSet(session) != 0) {
    err << "kvtb: could not merge the project over its standard\n";
    return 2;
  }
  VerifyCompileSet(session, report);
  return std::nullopt;
}

int Verify(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "Usage: kvtb verify FILE.kvp\n";
    return 2;
  }
  CliSession cli;
  CompileReport report;
  if (const auto stopped = LoadAndVerify(cli, args[1], report, false, err)) return *stopped;
  PrintTreeLines(out, BuildReportTree(report), 0);
  return HasErrors(report) ? 1 : 0;
}

int Compile(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
  const auto flag = std::find(args.begin(), args.end(), "--register");
  const bool registered = flag != args.end();
  if (registered) args.erase(flag);
  if (args.size() != 2) {
    err << "Usage: kvtb compile [--register] FILE.kvp\n";
    return 2;
  }
  CliSession cli;
  CompileReport report;
  if (const auto stopped = LoadAndVerify(cli, args[1], report, true, err)) return *stopped;
  PrintTreeLines(out, BuildReportTree(report), 0);
  if (HasErrors(report)) {
    err << "kvtb: the project has errors; nothing was compiled\n";
    return 1;
  }
  Session& session = cli.S;
  if (registered) {
    // For this compile only; the project file is not changed.
    session.ProjectSet.CompileFlags |= kCompileRegister;
    if (!IsRegularFile(BuildFolder(session) / ExecutableName(kCompanionName))) {
      err << "kvtb: " << kCompanionName << " is not in the build folder; the archive will not be "
          << "registered\n";
    }
  }
  if (CompileKVA(session) != 0) return 2;
  out << "Compiled " << PathToBytes(session.ProgramFolder / session.ProjectSet.ArchiveFile) << '\n';
  return 0;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// A path from inside an archive as a relative path under the target folder, or nothing when
// it would lead outside it.
std::optional<std::filesystem::path> SafeRelativePath(std::string_view stored) {
  std::filesystem::path relative;
  for (const std::string& part : Split(ReplaceAll(std::string(stored), "\\", "/"), '/')) {
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.find(':') != std::string::npos) return std::nullopt;
    relative /= part;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

int ArchiveCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const bool list = args.size() == 3 && args[1] == "list";
  const bool extract = args.size() == 4 && args[1] == "extract";
  if (!list && !extract) {
    err << "Usage: kvtb archive list FILE.kva | kvtb archive extract FILE.kva DIR\n";
    return 2;
  }
  const auto bytes = ReadFileBytes(PathFromBytes(args[2]));
  if (!bytes) {
    err << "kvtb: cannot read " << args[2] << '\n';
    return 1;
  }
  const ArchiveReadResult read = ReadArchive(*bytes);
  if (!read.Ok()) {
    err << "kvtb: " << args[2] << ": " << read.Message << '\n';
    return 1;
  }
  const Archive& archive = read.Value;
  if (list) {
    out << "Signature: KVA" << archive.Header.Version << (archive.Registered ? " (registered)" : "")
        << '\n';
    out << "Internal name: " << archive.Header.InternalName << '\n';
    out << "Priority: " << archive.Header.Priority << '\n';
    for (const auto& prerequisite : archive.Header.Prerequisites) {
      out << "Requires: " << prerequisite.InternalName << " #" << prerequisite.Priority << '\n';
    }
    for (const auto& directory : archive.Directories) {
      for (const auto& entry : directory.Entries) {
        out << directory.Tag << ' ' << Hex(entry.IdA) << ' ' << Hex(entry.IdB) << ' ' << entry.Size;
        if (archive.Registered) out << " type=[" << entry.Type << "] path=[" << entry.Path << ']';
        out << '\n';
      }
    }
    return 0;
  }
  if (!archive.Registered) {
    err << "kvtb: " << args[2] << " is not a registered archive; its files carry no names\n";
    return 1;
  }
  const std::filesystem::path target = PathFromBytes(args[3]);
  for (const auto& directory : archive.Directories) {
    for (const auto& entry : directory.Entries) {
      if (entry.Size <= 0) continue;
      const auto relative = SafeRelativePath(entry.Path);
      if (!relative) {
        err << "kvtb: skipped an entry whose path leads outside the folder: " << entry.Path << '\n';
        continue;
      }
      const std::filesystem::path file = target / *relative;
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (WriteFileAtomic(file, EntryData(*bytes, entry)) != 0) {
        err << "kvtb: cannot write " << PathToBytes(file) << '\n';
        return 1;
      }
    }
  }
  return 0;
}

// "weapons|commanders|sensors|...": the kinds import-stats takes, in the importers' order.
std::string ImportKinds() {
  std::string kinds;
  for (const StatsImporter& importer : StatsImporters()) {
    if (!kinds.empty()) kinds += '|';
    kinds += importer.Key;
  }
  return kinds;
}

int ImportStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 6 || args[2] != "--from" || args[4] != "--kind") {
    err << "Usage: kvtb import-stats FILE.kvp --from FOLDER --kind " << ImportKinds() << '\n';
    return 2;
  }
  const StatsImporter* importer = FindStatsImporter(args[5]);
  if (!importer) {
    err << "kvtb: unknown kind \"" << args[5] << "\"; import-stats takes " << ImportKinds() << '\n';
    return 2;
  }
  CliSession cli;
  cli.Ui.Quiet = true;
  cli.Ui.AnswerFolder = PathFromBytes(args[3]);
  const std::string& project = args[1];
  if (IsRegularFile(PathFromBytes(project))) {
    if (!OpenProject(cli, project)) {
      err << "kvtb: could not load " << project << '\n';
      return 1;
    }
  } else if (!cli.LoadMaster()) {
    return 1;
  }
  Session& session = cli.S;
  SourceFileDialog dialog;
  dialog.InitialFolder = args[3];
  const StatsImportResult result = importer->Import(session, session.ProjectSet, dialog);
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

}  // namespace

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = arguments[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << ProgramVersionText() << '\n';
    return 0;
  }
  if (command == "standard") return Standard(out);
  if (command == "identify") return Identify(arguments, out, err);
  if (command == "dump") return Dump(arguments, out, err);
  if (command == "pack") return Pack(arguments, err);
  if (command == "export-text") return ExportText(arguments, err);
  if (command == "verify") return Verify(arguments, out, err);
  if (command == "compile") return Compile(arguments, out, err);
  if (command == "archive") return ArchiveCommandLine(arguments, out, err);
  if (command == "import-stats") return ImportStats(arguments, out, err);
  err << "kvtb: unknown command \"" << command << "\"\n\n" << kUsage;
  return 2;
}

}  // namespace tb::cli
