/*
 * Checks the game scripts before they are written. The enabler and research-jump builders gather
 * IDs the scripts cannot carry into one list, and each research-jump value file's entry count is
 * measured against its arrays. Jump files are checked only when the project has research topics.
 */
#include "compiler/script_checks.h"

#include "compiler/auto_enable_script.h"
#include "compiler/compile_report.h"
#include "compiler/message_catalogue.h"
#include "compiler/research_jump_script.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

// "<level text>: <count>" for every group of the file, one a line.
std::string GroupCounts(const ResearchJumpGroups& groups, const JumpFile& file) {
  std::string text;
  for (int level : file.Levels) {
    if (!text.empty()) text += "\n";
    // Groups is indexed by the level value itself, so every level a file lists must be an index
    // into Groups.
    text +=
        std::string(AutoResearchText(level)) + ": " +
        FormatInt(static_cast<long long>(groups.Groups[static_cast<std::size_t>(level)].size()));
  }
  return text;
}

void CheckJumpFiles(const ResearchJumpGroups& groups, CompileReport& report) {
  for (const JumpFile& file : JumpFiles()) {
    const std::size_t entries = JumpEntryCount(groups, file);
    const auto full = static_cast<std::size_t>(kJumpArraySize);
    // Beyond the first group, a tech-level-1 file depends on the counts of the first array.
    const bool basesMixed =
        file.TechLevel == 1 && entries >= full && entries > groups.Groups[5].size();
    CompileMessage message = MakeMessage(
        entries > 2 * full || basesMixed ? kMsgResearchJumpOverflow : kMsgResearchJumpSpill,
        std::string(file.Name), GroupCounts(groups, file), file.TechLevel,
        FormatInt(static_cast<long long>(entries)));
    // The message is built with either code, but only an overflow becomes an error. A spill past
    // one array becomes a warning, and at or below a full array nothing is reported.
    if (message.Code == kMsgResearchJumpOverflow) {
      AddError(report, std::move(message));
    } else if (entries > full) {
      AddWarning(report, std::move(message));
    }
  }
}

}  // namespace

void CheckGameScripts(Session& session, CompileReport& report) {
  std::vector<std::string> skipped;
  CollectEnablerLists(session.ProjectSet, &skipped);
  if (CountOf(session.ProjectSet, ComponentKind::Topic) > 0) {
    const ResearchJumpGroups groups = GroupJumpTopics(session.CompileSet, &skipped);
    CheckJumpFiles(groups, report);
  }
  // These warnings come after the jump checks, one for each skipped ID in the order collected.
  for (std::string& id : skipped) {
    AddWarning(report, MakeMessage(kMsgUnscriptableId, std::move(id)));
  }
}

}  // namespace tb
