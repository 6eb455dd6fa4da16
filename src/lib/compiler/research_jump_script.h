#pragma once

// The research jump: a game script ("camTech.slo") and one value file per tech level
// ("cam3Tech.vlo", "cam2Tech.vlo", "cam1Tech.vlo") that complete, for every player at game
// start, the research topics of the compile set whose auto-research level asks for it in that
// kind of game. A tech-level-1 game completes the first entries of its file by base type: no
// bases the "Always" group, small bases also the next, full bases also the third.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "research/research_lists.h"

namespace tb {

struct DataSet;
struct Session;

inline constexpr std::string_view kJumpProgramName = "camTech.slo";
// Each script array holds this many entries; a value file fills "Topics" first, then
// "Topics2".
inline constexpr int kJumpArraySize = 250;

// The compile set's topics grouped by auto-research level (element v holds the topics of level
// v, in compile-set order), and the jump mask: bit 5 - v set for every level v that occurs.
struct JumpTopic {
  std::string ID;
  std::string Name;
};
struct ResearchJumpGroups {
  std::array<std::vector<JumpTopic>, kAutoResearchLevels> Groups;
  int Mask = 0;
};

// Topics with an empty ID, or one the script cannot carry (`skipped`), are not grouped.
ResearchJumpGroups GroupJumpTopics(const DataSet& set, std::vector<std::string>* skipped = nullptr);

// One value file: its name, tech level and the auto-research levels it lists, in order.
struct JumpFile {
  std::string_view Name;
  int TechLevel;
  std::vector<int> Levels;
};
const std::vector<JumpFile>& JumpFiles();

// The number of entries a value file lists.
std::size_t JumpEntryCount(const ResearchJumpGroups& groups, const JumpFile& file);

std::string JumpValuesText(const ResearchJumpGroups& groups, const JumpFile& file);
std::string JumpProgramText();

// Writes the four files when the project has research topics and the compile set's topics give
// a mask; otherwise deletes them. `mask` receives the jump mask (0 when nothing was written).
// Returns 0 or an error code.
int WriteResearchJumpScript(Session& session, int& mask);

}  // namespace tb
