#include "cli_commands.h"

#include <functional>
#include <map>

#include "console_interaction.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/version.h"
#include "data/component_kind.h"
#include "data/master_database.h"

namespace tb::cli {

namespace {

constexpr const char* kUsage =
    "Usage: kvtb <command> [options]\n"
    "\n"
    "Commands:\n"
    "  standard     load the master database as the program does at start-up and print the\n"
    "               standard's ID, name and the number of stock records per kind\n"
    "  --version    print the program's version\n"
    "  --help       print this text\n"
    "\n"
    "The program folder is kvtb's own folder, or the folder named by TINKERBAY_HOME.\n";

// A session on the program folder with the master database loaded, as start-up makes it.
struct LoadedSession {
  ConsoleInteraction Ui;
  SystemClock Time;
  Session S{Ui, Time};
};

bool LoadMaster(LoadedSession& loaded) {
  Session& session = loaded.S;
  session.ProgramFolder = ResolveProgramFolder();
  ResetDataSet(session, session.StandardSet);
  if (ReadMasterFile(session, session.InProgramFolder("standard.dtb")) <= 0) return false;
  ResetDataSet(session, session.ProjectSet);
  return true;
}

int Standard(std::ostream& out) {
  LoadedSession loaded;
  if (!LoadMaster(loaded)) return 1;
  const Session& session = loaded.S;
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
  err << "kvtb: unknown command \"" << command << "\"\n\n" << kUsage;
  return 2;
}

}  // namespace tb::cli
