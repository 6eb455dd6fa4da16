/*
 * Turns research usage counts into notes tagged "Rs:", one per count, and adds research-overflow
 * warnings or errors when a count passes its limits. Topic prerequisites and new components have a
 * free limit and a higher most limit. Structure prerequisites and new structures have only a most
 * limit. The net build-menu structure and design weapon counts only ever warn.
 */
#include "compiler/limits.h"

#include <string>

#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "core/numbers.h"

namespace tb {

namespace {

constexpr std::string_view kResearchNote = "Rs:";

void Note(CompileReport& report, std::string text, std::int32_t color = kReportBlack) {
  AddNote(report, std::move(text), std::string(kResearchNote), color);
}

// Called only with used at or under most, so the figure is never negative; most 10, used 7 gives "
// (3 free)".
std::string Free(int most, int used) {
  return " (" + FormatInt(most - used) + " free)";
}

// Raises the same message as an error past a hard limit and as a warning inside the allowed
// overflow range; what names the counter.
void Overflow(CompileReport& report, bool error, std::string_view what) {
  CompileMessage message = MakeMessage(kMsgResearchOverflow, {}, {}, 0, std::string(what));
  if (error) {
    AddError(report, std::move(message));
  } else {
    AddWarning(report, std::move(message));
  }
}

}  // namespace

void AddResearchLimitNotes(const ResearchCounts& counts, CompileReport& report) {
  const int j = counts.TopicPrerequisites;
  const std::string topics = FormatInt(j) + " topic prerequisites used";
  if (j <= kFreeTopicPrerequisites) {
    Note(report, topics + Free(kFreeTopicPrerequisites, j));
  } else if (j <= kMostTopicPrerequisites) {
    Note(report, topics);
    Overflow(report, false, "PR");
  } else {
    Note(report, topics, kReportRed);
    Overflow(report, true, "PR");
  }

  const int k = counts.StructurePrerequisites;
  const std::string structures = FormatInt(k) + " structure prereq's used";
  if (k <= kMostStructurePrerequisites) {
    Note(report, structures + Free(kMostStructurePrerequisites, k));
  } else {
    Note(report, structures, kReportRed);
    Overflow(report, true, "SPR");
  }

  Note(report, FormatInt(counts.UpgradeFunctions) + " upgrade functions used");

  const int l = counts.NewComponents;
  const std::string components = FormatInt(l) + " new components";
  if (l <= kFreeNewComponents) {
    Note(report, components + Free(kFreeNewComponents, l));
  } else if (l <= kMostNewComponents) {
    Note(report, components);
  } else {
    Note(report, components, kReportRed);
    Overflow(report, true, "NC");
  }

  const int m = counts.NewStructures;
  if (m <= kMostNewStructures) {
    Note(report, FormatInt(m) + " new structures" + Free(kMostNewStructures, m));
  } else {
    // Shows the excess instead of a free count, e.g. most 5 and 7 used gives " (+2)".
    Note(report, FormatInt(m) + " new structures (+" + FormatInt(m - kMostNewStructures) + ")");
    Overflow(report, true, "NS");
  }

  Note(report, FormatInt(counts.OutdatedComponents) + " outdated components");
  Note(report, FormatInt(counts.OutdatedStructures) + " outdated structures");

  // The net counts only warn and never block; no note is written for them.
  if (counts.NetStructures > kMostBuildMenuStructures) {
    AddWarning(report, MakeMessage(kMsgTooManyStructures, {}));
  }
  if (counts.NetAircraftWeapons > kMostDesignWeapons) {
    AddWarning(report, MakeMessage(kMsgTooManyWeapons, "AIR"));
  }
  if (counts.NetGroundWeapons > kMostDesignWeapons) {
    AddWarning(report, MakeMessage(kMsgTooManyWeapons, "GND"));
  }
}

}  // namespace tb
