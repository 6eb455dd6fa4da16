#pragma once

// What the structures editor works out from a structure: the time a builder takes to put it
// up, and the sight range of its secondary sensor.

#include <string>
#include <string_view>

namespace tb {

struct Session;

// The builders of the "Total:" time, by their build rate.
inline constexpr int kEngineerBuildRate = 5;
inline constexpr int kTruckBuildRate = 10;
inline constexpr int kUpgradedTruckBuildRate = 15;

// Seconds one builder of `buildRate` takes: build power / 50 + build points / rate (a rate of
// 0 or less counts as the truck's).
double StructureBuildSeconds(int cost, int buildTime, int buildRate);
// The same as the editor shows it: one decimal, a blank, "sec" ("32.0 sec").
std::string StructureBuildTimeText(int cost, int buildTime, int buildRate);

// The sight range of a secondary sensor in map squares, one decimal and " sq" ("8.0 sq"): the
// project's sensor of that ID first, else the standard's; empty when neither has it.
std::string SightRangeText(const Session& session, std::string_view sensorId);

}  // namespace tb
