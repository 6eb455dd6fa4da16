#pragma once

// The program folder: where the data files are found and where the settings, the log, the
// temporary files and the build folder are written.
//
// Two layouts of the programs are known:
// - the build's (and a copy unpacked anywhere): the programs, the shipped data files and the
//   archive tools' folder "MakeKVA/" side by side;
// - an installed one: the programs in "<prefix>/bin", the shipped data in
//   "<prefix>/share/tinkerbay" and the archive tools in "<prefix>/lib/tinkerbay/MakeKVA".

#include <filesystem>
#include <string>

namespace tb {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// Where the shipped data files of the programs in `programs` are: that folder itself when it
// holds the master file, else the installed data folder beside it when that holds it, else
// empty.
std::filesystem::path ShippedDataFolderOf(const std::filesystem::path& programs);

// Where the archive tool and the companion of the programs in `programs` are installed:
// "MakeKVA/" beside them, else the installed tools folder, else "MakeKVA/" beside them.
std::filesystem::path ArchiveToolFolderOf(const std::filesystem::path& programs);
std::filesystem::path ArchiveToolFolder();

// TINKERBAY_HOME when set; else the programs' folder when it holds the shipped data and can be
// written to; else a per-user data folder, seeded with the shipped data files the first time.
std::filesystem::path ResolveProgramFolder();
std::filesystem::path ResolveProgramFolderFor(const std::filesystem::path& programs);

// The per-user folder used for an installed (read-only) copy.
std::filesystem::path UserDataFolder();

// Copies every data file and data folder (not the programs, not the archive tools' folder) of
// `from` that `to` does not have yet. Returns false when `to` cannot be made.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tb
