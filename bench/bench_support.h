#pragma once

#include <filesystem>
#include <string>

#include "core/clock.h"
#include "core/session.h"
#include "core/silent_interaction.h"

namespace tb::bench {

using QuietInteraction = SilentInteraction;

// A temporary program folder, removed when the object goes.
struct ScratchFolder {
  ScratchFolder();
  ~ScratchFolder();
  std::filesystem::path Path;
};

// The source tree, and its shipped data folder.
std::filesystem::path SourceFolder();
std::filesystem::path ShippedDataFolder();

// A session on a scratch copy of the shipped data, its standard loaded as start-up loads it
// and its project empty.
struct ShippedSession {
  ShippedSession();
  ScratchFolder Scratch;
  QuietInteraction Ui;
  FixedClock Clock;
  Session S{Ui, Clock};
};
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A stock-looking weapon row set of `count` weapons in a "New.Weps" section.
std::string SyntheticWeaponFile(int count);

}  // namespace tb::bench
