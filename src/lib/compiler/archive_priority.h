#pragma once

// The mod archive's priority: what the "Priority:" box accepts, and the rule that a mod must
// load after every archive it requires, so its priority must be higher than theirs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tb {

struct DataSet;
struct StandardInfo;
struct CorequisiteArchive;

// A whole number from 0 to 2147483647 written with digits only, blanks around it allowed.
// Nothing for anything else: a blank text, a sign, a fraction, letters, a number too large.
// (A negative priority marks an archive that is not a mod, and would reach the archive
// tool's command line looking like a switch.)
std::optional<std::int32_t> ParsePriority(std::string_view text);

struct PriorityNeed {
  std::int64_t Least = 0;                       // the lowest priority that would do
  const CorequisiteArchive* Highest = nullptr;  // the required archive with the highest priority
};

// Over the standard's prerequisite archives and then the project's corequisites: when any has
// a priority at least the project's own, the least priority the project needs (one more than
// the highest of them). Nothing when the project's priority is high enough.
std::optional<PriorityNeed> RequiredPriority(const DataSet& project, const StandardInfo& standard);

// "You must assign a higher priority value (at least <least>) before you can compile a KVA
// from your project data."
std::string PriorityTooLowText(std::int64_t least);

}  // namespace tb
