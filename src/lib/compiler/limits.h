#pragma once

// The game's limits as the program knows them, and the notes and messages that the research
// tree's counts give against them.

#include <cstdint>

namespace tb {

struct CompileReport;

// Research topics in the merged tree (code 11 "ALL").
inline constexpr int kMostResearchTopics = 450;
// Topic prerequisites in the whole tree: free slots, and the most that only warn (11 "PR").
inline constexpr int kFreeTopicPrerequisites = 640;
inline constexpr int kMostTopicPrerequisites = 645;
// Structure prerequisites in the whole tree (11 "SPR").
inline constexpr int kMostStructurePrerequisites = 48;
// Components made available by research: free slots shown, and the most allowed (11 "NC").
inline constexpr int kFreeNewComponents = 128;
inline constexpr int kMostNewComponents = 129;
// Structures made available by research (11 "NS").
inline constexpr int kMostNewStructures = 88;
// Weapons made available for the design screen, each of air and ground (code 1).
inline constexpr int kMostDesignWeapons = 32;
// Structures made available for the build menu (code 2).
inline constexpr int kMostBuildMenuStructures = 80;
// Chassis and propulsions on the design screen (codes 3 and 4).
inline constexpr int kMostDesignChassis = 32;
inline constexpr int kMostDesignPropulsions = 32;
// Cyborg and super-cyborg templates (code 5).
inline constexpr int kMostCyborgTemplates = 80;
// Factories per player, the quantity limit of a factory (code 27).
inline constexpr int kMostFactories = 5;
// Sensor range: 256 map squares (code 46).
inline constexpr int kMostSensorRange = 32767;
// The least useful sight range of a unit's secondary sensor (code 45).
inline constexpr int kLeastSecondarySightRange = 256;

// What the research check counts over the merged tree.
struct ResearchCounts {
  int TopicPrerequisites = 0;
  int StructurePrerequisites = 0;
  int UpgradeFunctions = 0;
  int NewComponents = 0;
  int NewStructures = 0;
  int OutdatedComponents = 0;
  int OutdatedStructures = 0;
  // Net counts over all results: an add counts +1, a removal -1, a replacement 0.
  int NetStructures = 0;
  int NetAircraftWeapons = 0;
  int NetGroundWeapons = 0;
};

// The research notes ("Rs:") of the counts, each over its limit raising its code 11 warning or
// error and turning red; then the net counts over the build menu and design screen limits
// (codes 2 and 1).
void AddResearchLimitNotes(const ResearchCounts& counts, CompileReport& report);

}  // namespace tb
