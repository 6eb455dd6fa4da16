#pragma once

// Which other items use a component: the commander systems, structures and unit templates that
// carry it and the research topics that make it available, remove it or require it. The
// editors show the list beside the item ("Other items using this weapon:").

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

// The kind codes of the entries.
inline constexpr std::string_view kCommanderRefCode = "Cr";
inline constexpr std::string_view kStructureRefCode = "Sx";
inline constexpr std::string_view kTemplateRefCode = "Ut";
inline constexpr std::string_view kResearchRefCode = "Rs";

struct ItemReference {
  std::string Key;  // kind code + ID
  std::string ID;
  std::string Text;    // the name, for research topics with "(Enabled by) " and the like
  int Icon = 0;        // icon number
  bool Stock = false;  // a stock item the project does not hold (drawn grey)
  std::string Tag;     // "New", "Old", "Req", "PR" for research entries; else empty
};

// The items that use the item of `itemKind` (1 sensor ... 9 propulsion, 13 research topic) with
// this ID: the project's first, then the stock items the project does not hold. A null record
// lists nothing. Commander systems that refer to a weapon, then the research topics that make
// the item available ("(Enabled by) "), obsolete ("(Removed by) ") or require it
// ("(PreReq for) ", topics and structures); the structures and unit templates that carry the
// item come between (a structure as its turret or as its own sensor or ECM system).
std::vector<ItemReference> ListItemRefs(const Session& session, int itemKind, std::string_view id);

// "Structure", "Unit Template", "Commander System", "Research Topic" for an entry's key.
std::string_view ReferenceKindText(std::string_view key);

}  // namespace tb
