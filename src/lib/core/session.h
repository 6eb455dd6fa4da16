#pragma once

// Everything one run of the program holds: the program folder, the options, the log, the
// loaded standard and the four data sets, with the clock and the user-interaction interface it
// talks through. The program has exactly one; tests make as many as they like.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/activity_log.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/standard_info.h"
#include "core/user_interaction.h"
#include "data/data_set.h"
#include "data/edit_history.h"
#include "data/icon_table.h"
#include "data/resource_catalogue.h"
#include "turrets/warhead_chart.h"

namespace tb {

// What the master file and the standard's data files give besides the component records.
struct MasterData {
  IconTable Icons;
  std::string StandardDefinitionName;  // the file named by the master file's load line
  GraphicsList Graphics;
  SoundList Sounds;
  std::vector<TargetType> TargetTypes;
};

// Calls the program makes into its windows; each is optional.
struct SessionHooks {
  std::function<void()> ProjectChanged;      // restart the auto-save count-down
  std::function<void()> RecentFilesChanged;  // rebuild the recent-file menu
  // The open editors reload their lists from the set (after a load or an import).
  std::function<void(const DataSet&)> RefreshEditors;
  // Lets the windows handle pending events during a long wait (the compile's wait for the
  // archive tool).
  std::function<void()> ProcessEvents;
  // A compile started (true) or ended (false): the weapons editor is disabled meanwhile.
  std::function<void(bool)> CompileRunning;
};

struct Session {
  Session(UserInteraction& ui, const Clock& clock) : Ui(ui), Time(clock) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  UserInteraction& Ui;
  const Clock& Time;
  SessionHooks Hooks;

  std::filesystem::path ProgramFolder;
  std::string CommandLine;
  bool DebugMode = false;
  bool EasterEggMode = false;
  std::string SplashScriptName;

  tb::Settings Settings;
  RecentFileList RecentFiles;
  ActivityLog Log;
  std::string CurrentOperation;

  tb::StandardInfo StandardInfo;
  MasterData Master;
  DataSet StandardSet;
  DataSet ProjectSet;
  DataSet CompileSet;
  DataSet ToolSet;
  // Undo and redo of the project's changes (MarkChanged records them).
  EditHistory History;

  std::mt19937 Random;                        // seeded at start-up
  std::uint64_t ChangeCounter = 0;            // source of the change serials
  std::vector<std::string> FilesBeingLoaded;  // database files open right now (nesting guard)
  // Where the next "Save Database" file goes instead of the program folder (kvtb db save -o).
  std::filesystem::path DatabaseOutput;
  // What the last project load (Loadv200) lost or could not read, one line each: records
  // dropped after a read error, size mismatches, sections skipped. The program's dialogs have
  // already asked; kvtb refuses such a load unless told to accept it.
  std::vector<std::string> LoadDamage;

  void WriteLog(std::string_view text, bool flush = false) { Log.WriteLog(text, flush); }
  std::filesystem::path InProgramFolder(std::string_view name) const;
};

}  // namespace tb
