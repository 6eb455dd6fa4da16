#include "research/item_references.h"

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"

namespace tb {

namespace {

// Commander systems whose reference weapon is `id`: the project's, then the stock ones the
// project does not hold.
void AddCommanders(const Session& session, std::string_view id,
                   std::vector<ItemReference>& refs) {
  auto add = [&](const CommanderData& commander, bool stock) {
    refs.push_back({std::string(kCommanderRefCode) + commander.ID, commander.ID, commander.Name,
                    IconIndex(session.Master.Icons, 5, 0, !stock && commander.Ignore ? 1 : 0, 0),
                    stock, {}});
  };
  const auto& project = session.ProjectSet.Commanders.Items;
  for (std::size_t i = 1; i < project.size(); ++i) {
    if (project[i].WeaponID == id) add(project[i], false);
  }
  const auto& stock = session.StandardSet.Commanders.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (stock[i].WeaponID == id &&
        FindById(session.ProjectSet, ComponentKind::Commander, stock[i].ID) < 0) {
      add(stock[i], true);
    }
  }
}

}  // namespace

std::vector<ItemReference> ListItemRefs(const Session& session, int itemKind,
                                        std::string_view id) {
  std::vector<ItemReference> refs;
  const ComponentKindInfo* info = FindKindInfo(itemKind);
  if (!info || (itemKind > 9 && itemKind != 13)) return refs;
  // A null record (such as the null weapon) lists nothing.
  if (FindById(session.StandardSet, info->Kind, id, nullptr, SubKindSelector(info->Kind)) == 0) {
    return refs;
  }
  if (itemKind == KindNumber(ComponentKind::Weapon)) AddCommanders(session, id, refs);
  // Structures, unit templates and research topics are added here as each kind arrives.
  return refs;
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
