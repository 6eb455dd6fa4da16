#pragma once

// What the project's archive settings may hold. They end up on the archive tool's command
// line and in the archive's header, so anything that could change what that command does, or
// not fit the header, is refused before anything runs.

#include <string>
#include <string_view>

namespace tb {

struct DataSet;

// The compile keeps the previous archive under this name in the program folder.
inline constexpr std::string_view kBackupArchiveName = "ZareroZar_old.kva";
// ... and builds the new one under this name beside it until it is complete and checked.
inline constexpr std::string_view kNewArchiveName = "ZareroZar_new.kva";

// Whether the name is one the compile keeps for itself (either of the two above, in any
// letter case): a project's archive may not have it, or the compile would destroy its backup.
bool IsReservedArchiveName(std::string_view name);
struct StandardInfo;

// Letters, digits, "-" and "_", at most as long as the archive header holds (16).
bool IsValidInternalName(std::string_view name);
// A bare file name (no folder) ending in ".kva" or ".kvi", without quotes or control bytes.
bool IsValidArchiveFileName(std::string_view name);

// The first problem with the project's archive file, internal name and the internal names of
// the required archives (the standard's, then the project's), in words; empty when all is well.
std::string ArchiveSettingsProblem(const DataSet& project, const StandardInfo& standard);

}  // namespace tb
