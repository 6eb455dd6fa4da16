#pragma once

// The splash at start-up: one script of the splash folder chosen at random (or the one the
// command line asks for), played on the splash window; a script that fails is skipped with a
// log line and another one is chosen.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;
class SplashSurface;

inline constexpr std::string_view kDefaultSplashScript = "!default.dtb";
// The most a start spends in the pauses of its splash scripts (seconds), whatever they ask.
inline constexpr double kSplashPauseAllowance = 10;

// The splash folder of the program folder.
std::filesystem::path SplashFolder(const Session& session);

// The ".dtb" files of the folder except "!default.dtb", sorted by name.
std::vector<std::string> SplashScriptList(const std::filesystem::path& folder);

// Plays the splash. In test mode (start-up's "-testscript" with a script to test) the script
// runs a click at a time and the window goes at its end. Returns true when a script was shown
// and its window stays on screen (the caller takes it away later).
bool PlaySplash(Session& session, SplashSurface& surface, bool testMode);

}  // namespace tb
