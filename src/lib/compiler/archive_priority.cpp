/*
 * Handles the project's priority. ParsePriority reads the box text, RequiredPriority finds the
 * least value that loads the project after every required archive, and PriorityTooLowText puts
 * that value into words.
 */
#include "compiler/archive_priority.h"

#include <limits>

#include "core/numbers.h"
#include "core/standard_info.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

std::optional<std::int32_t> ParsePriority(std::string_view text) {
  const std::string digits = Trim(text);
  // Ten digits is the most 2147483647 needs, and leading zeros count toward it, so "00000000001"
  // is refused. The 64-bit sum holds 9999999999 before the range check.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<PriorityNeed> RequiredPriority(const DataSet& project, const StandardInfo& standard) {
  std::optional<PriorityNeed> need;
  for (const auto* list : {&standard.Corequisites, &project.Corequisites}) {
    for (const CorequisiteArchive& archive : *list) {
      if (archive.Priority < project.Priority) continue;
      // Using >= lets a later archive with an equal priority become Highest. Least is computed in
      // 64 bits, so an archive at 2147483647 needs 2147483648, which ParsePriority cannot give.
      if (!need || archive.Priority >= need->Least) {
        need = PriorityNeed{static_cast<std::int64_t>(archive.Priority) + 1, &archive};
      }
    }
  }
  return need;
}

std::string PriorityTooLowText(std::int64_t least) {
  return "You must assign a higher priority value (at least " + FormatInt(least) +
         ") before you can compile a KVA from your project data.";
}

}  // namespace tb
