#pragma once

// The program folder: where the data files are found and where the settings, the log, the
// temporary files and the build folder are written.

#include <filesystem>
#include <string>

namespace tb {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// TINKERBAY_HOME when set; else the executable's folder when it can be written to; else a
// per-user data folder, seeded with the shipped data files the first time.
std::filesystem::path ResolveProgramFolder();

// The per-user folder used for an installed (read-only) copy.
std::filesystem::path UserDataFolder();

// Copies every data file (not the programs) of `from` that `to` does not have yet. Returns false
// when `to` cannot be made.
bool SeedFolder(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tb
