#include "cli_commands.h"

#include <fstream>
#include <sstream>

#include "console_interaction.h"
#include "core/file_io.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/version.h"
#include "data/component_kind.h"
#include "data/file_loading.h"
#include "data/master_database.h"
#include "data/project_file.h"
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
    if (info->Kind == ComponentKind::Warheads) {
      count = session.Master.TargetTypes.empty() ? 0 : kWarheadRows;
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
  if (!OpenProject(cli, args[2])) {
    err << "kvtb: could not load " << args[2] << '\n';
    return 1;
  }
  out << ProjectToJson(cli.S.ProjectSet).dump(2) << '\n';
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
  const int result = SaveBinary(cli.S, args[3]);
  if (result != 0) {
    err << "kvtb: " << args[3] << " was not written\n";
    return 1;
  }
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
  err << "kvtb: unknown command \"" << command << "\"\n\n" << kUsage;
  return 2;
}

}  // namespace tb::cli
