#pragma once

// Building an archive through the archive tool and registering it: the companion's "-reg" and
// its window's "Create KVA".
//
// The tool "MakeKVA" beside the companion is started with an argument list (never through a
// command interpreter), in the companion's folder, with its standard output in "MakeKVA.txt"
// there, making "_temp.kva"; the batch file "ShellKVA.bat" is written first as the record of
// that command. The companion waits for the tool to end, so it never reads a half-written
// archive; after the time-out the tool is ended and its partial archive deleted. Then the
// archive is registered into the options' FileName; when that fails the unregistered archive
// is put there instead (only a complete archive, never a partial one).

#include <chrono>
#include <filesystem>
#include <functional>

#include "companion/shell_options.h"
#include "core/user_interaction.h"

namespace tb {

inline constexpr std::chrono::seconds kShellToolTimeout{20};

enum class BuildResult {
  Registered,        // the registered archive is in place
  Refused,           // options that cannot be used, or the old "_temp.kva" could not go
  ToolMissing,       // no archive tool beside the companion
  ToolNotStarted,    // it could not be started
  TimedOut,          // it did not end in time; it was ended and its partial archive deleted
  NoArchive,         // it ended without making the archive
  KeptUnregistered,  // the registration failed; the unregistered archive is in place
  NotPlaced,         // the archive could not be put under its name
};

// Builds and registers with `options` in `folder` (the companion's own folder). Every message
// goes through `ui`; `idle` runs every few milliseconds while the tool works (a window keeps
// handling its events).
BuildResult BuildAndRegister(const std::filesystem::path& folder, const ShellOptions& options,
                             UserInteraction& ui, const std::function<void()>& idle = {},
                             std::chrono::milliseconds timeout = kShellToolTimeout);

}  // namespace tb
