#include "research/item_references.h"

namespace tb {

std::vector<ItemReference> ListItemRefs(const Session& /*session*/, int /*itemKind*/,
                                        std::string_view /*id*/) {
  // Commanders, structures, unit templates and research topics are not part of the data sets
  // yet; their look-ups are added here as each kind arrives.
  return {};
}

std::string_view ReferenceKindText(std::string_view key) {
  const std::string_view code = key.substr(0, 2);
  if (code == kStructureRefCode) return "Structure";
  if (code == kTemplateRefCode) return "Unit Template";
  if (code == kCommanderRefCode) return "Commander System";
  if (code == kResearchRefCode) return "Research Topic";
  return {};
}

}  // namespace tb
