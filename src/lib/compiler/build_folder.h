#pragma once

// The build folder: "MakeKVA" in the program folder, where the compile writes the game's
// stats files ("MakeKVA/stats"), the research message files ("MakeKVA/messages" and
// "MakeKVA/messages/strings") and the resource lists, and where the archive tool runs. The
// names are used exactly as written here, in this letter case, on every platform.

#include <filesystem>
#include <string_view>

namespace tb {

struct Session;

inline constexpr std::string_view kBuildFolderName = "MakeKVA";
inline constexpr std::string_view kStatsFolderName = "stats";
inline constexpr std::string_view kMessagesFolderName = "messages";
inline constexpr std::string_view kStringsFolderName = "strings";

std::filesystem::path BuildFolder(const Session& session);
std::filesystem::path StatsFolder(const Session& session);
std::filesystem::path MessagesFolder(const Session& session);
std::filesystem::path MessageStringsFolder(const Session& session);

// Creates the build folder and its subfolders, each only when it is not there. Sets the
// current operation "CompileKVA: Create folders". Returns 0 or an error code.
int CreateBuildFolders(Session& session);

// Removes `name` from `folder`, and every other entry whose name differs from it only in
// letter case (an old output must not be packed in place of a new one). A "*" in `name`
// stands for any run of characters ("ResMessages*.txt"). Returns 0 or an error
// code; a folder that is not there has nothing to remove.
int DeleteOutputFile(const std::filesystem::path& folder, std::string_view name);

// Writes a complete output file (the folder is made when missing). 0 or an error code.
int WriteOutputFile(const std::filesystem::path& folder, std::string_view name,
                    std::string_view bytes);

}  // namespace tb
