#pragma once

// One research topic: what it costs, in which tech levels it exists, what it needs first, what
// it makes available or obsolete, the upgrade it applies, the message shown when it completes
// and how it shows in the game's research menu.

#include <cstdint>
#include <string>
#include <vector>

namespace tb {

// A prerequisite of a topic: another topic (kind 0) or a structure (kind 1).
struct PrerequisiteEntry {
  std::int16_t Kind = 0;
  std::string ID;

  bool operator==(const PrerequisiteEntry&) const = default;
};

inline constexpr std::int16_t kPrerequisiteTopic = 0;
inline constexpr std::int16_t kPrerequisiteStructure = 1;

// A result: the item `NewItem` becomes available, replacing `OldItem` when both are given;
// only `OldItem` makes it obsolete. Both items are of the kind `Kind` (an ItemKindCode; 0 no
// item chosen yet). "0" or empty means no item.
struct ResultEntry {
  std::int16_t Kind = 0;
  std::string NewItem;
  std::string OldItem;

  bool operator==(const ResultEntry&) const = default;
};

struct ResearchTopicData {
  std::string ID;
  std::string Name;
  std::int16_t IndexHint = 0;     // find-by-ID cache; in the compile set the project element the
                                  // topic came from, 0 for a stock topic; never stored
  std::int16_t TechLevel = 0;     // bits: 1 Tech Level 1, 2 Tech Level 2, 4 Tech Level 3
  bool Ignore = false;            // left out of the compiled archive
  bool AutoEnable = false;        // given to every player at game start
  std::int16_t AutoResearch = 0;  // 0..5, see AutoResearchText
  bool Major = false;
  std::string CompletionMessage;  // research message ID, "0" for none
  std::int32_t ResearchPoints = 0;
  std::string LeftIcon;    // icon name (ResearchIconNames) or "0"
  std::string RightIcon;   // icon name or "0"
  std::string MenuModel1;  // menu picture when MenuIconKind is 0; "0" for none
  std::string MenuModel2;
  std::int16_t MenuIconKind = 0;  // ItemKindCode of MenuIconItem; 0: the two models
  std::string MenuIconItem;       // ID of the item shown as menu picture; "0" for none
  bool NoShare = false;
  std::vector<PrerequisiteEntry> Prerequisites;  // in the order the files list them
  std::string Function;  // ID of the upgrade function applied; "0" or empty for none
  std::vector<ResultEntry> Results;

  bool operator==(const ResearchTopicData&) const = default;
};

// A merged topic remembers here the project element it was copied from (0 for a stock topic),
// which lets a merge after value changes only refresh the copies.
inline std::int16_t* MergeSourceField(ResearchTopicData& topic) {
  return &topic.IndexHint;
}

// The default look-up sets this field of the copy it hands out to the element it was found at.
inline std::int16_t* LookupHintField(ResearchTopicData& topic) {
  return &topic.IndexHint;
}

}  // namespace tb
