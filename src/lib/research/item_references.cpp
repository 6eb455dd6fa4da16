#include "research/item_references.h"

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/item_kinds.h"
#include "research/research_topic_data.h"

namespace tb {

namespace {

// Commander systems whose reference weapon is `id`: the project's, then the stock ones the
// project does not hold.
void AddCommanders(const Session& session, std::string_view id, std::vector<ItemReference>& refs) {
  auto add = [&](const CommanderData& commander, bool stock) {
    refs.push_back({std::string(kCommanderRefCode) + commander.ID,
                    commander.ID,
                    commander.Name,
                    IconIndex(session.Master.Icons, 5, 0, !stock && commander.Ignore ? 1 : 0, 0),
                    stock,
                    {}});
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

// The slot of a template that holds an item of `itemKind` (1 sensor ... 9 propulsion): the
// chassis, the propulsion, the turret of that kind or the secondary system of that kind.
bool TemplateUses(const UnitTemplateData& t, int itemKind, std::string_view id) {
  if (itemKind == 8) return t.Body == id;
  if (itemKind == 9) return t.Prop == id;
  if (t.TurretType == itemKind && t.Turret == id) return true;
  if (itemKind == 1) return t.Sensor == id;
  if (itemKind == 2) return t.ECM == id;
  if (itemKind == 4) return t.Repair == id;
  return false;
}

// Unit templates that carry the item: the project's, then the stock ones the project does not
// hold.
void AddTemplates(const Session& session, int itemKind, std::string_view id,
                  std::vector<ItemReference>& refs) {
  auto add = [&](const UnitTemplateData& t, bool stock) {
    refs.push_back({std::string(kTemplateRefCode) + t.ID,
                    t.ID,
                    t.Name,
                    IconIndex(session.Master.Icons, 10, t.Type, !stock && t.Ignore ? 1 : 0, 0),
                    stock,
                    {}});
  };
  const auto& project = session.ProjectSet.Templates.Items;
  for (std::size_t i = 1; i < project.size(); ++i) {
    if (TemplateUses(project[i], itemKind, id)) add(project[i], false);
  }
  const auto& stock = session.StandardSet.Templates.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (TemplateUses(stock[i], itemKind, id) &&
        FindById(session.ProjectSet, ComponentKind::Template, stock[i].ID) < 0) {
      add(stock[i], true);
    }
  }
}

// Calls `visit` for the project's topics, then for the stock topics the project does not hold
// (with `stock` true).
template <class Visit>
void ForEachTopic(const Session& session, Visit visit) {
  const auto& project = session.ProjectSet.Topics.Items;
  for (std::size_t i = 1; i < project.size(); ++i) visit(project[i], false);
  const auto& stock = session.StandardSet.Topics.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (FindById(session.ProjectSet, ComponentKind::Topic, stock[i].ID) < 0) visit(stock[i], true);
  }
}

void AddTopic(const Session& session, const ResearchTopicData& topic, bool stock,
              std::string_view prefix, std::string tag, std::vector<ItemReference>& refs) {
  refs.push_back({std::string(kResearchRefCode) + topic.ID, topic.ID,
                  std::string(prefix) + topic.Name,
                  IconIndex(session.Master.Icons, 13, 0, !stock && topic.Ignore ? 1 : 0, 0), stock,
                  std::move(tag)});
}

// Topics with a result of the item's kind that makes it available or obsolete.
void AddResultTopics(const Session& session, int itemKind, std::string_view id,
                     std::vector<ItemReference>& refs) {
  ForEachTopic(session, [&](const ResearchTopicData& topic, bool stock) {
    for (const ResultEntry& result : topic.Results) {
      if (result.Kind != itemKind) continue;
      if (result.NewItem == id)
        AddTopic(session, topic, stock, "(Enabled by) ", stock ? "New" : "", refs);
      if (result.OldItem == id)
        AddTopic(session, topic, stock, "(Removed by) ", stock ? "Old" : "", refs);
    }
  });
}

// Topics that require the item (a topic, or a structure).
void AddRequiringTopics(const Session& session, int itemKind, std::string_view id,
                        std::vector<ItemReference>& refs) {
  const int prerequisiteKind =
      itemKind == KindNumber(ComponentKind::Topic) ? kPrerequisiteTopic : kPrerequisiteStructure;
  ForEachTopic(session, [&](const ResearchTopicData& topic, bool stock) {
    for (const PrerequisiteEntry& entry : topic.Prerequisites) {
      if (entry.Kind == prerequisiteKind && entry.ID == id) {
        AddTopic(session, topic, stock, "(PreReq for) ", stock ? "PR" : "Req", refs);
      }
    }
  });
}

}  // namespace

std::vector<ItemReference> ListItemRefs(const Session& session, int itemKind, std::string_view id) {
  std::vector<ItemReference> refs;
  const ComponentKindInfo* info = FindKindInfo(itemKind);
  if (!info || (itemKind > 9 && itemKind != 13)) return refs;
  // A null record (such as the null weapon) lists nothing.
  if (FindById(session.StandardSet, info->Kind, id, nullptr, SubKindSelector(info->Kind)) == 0) {
    return refs;
  }
  if (itemKind == KindNumber(ComponentKind::Weapon)) AddCommanders(session, id, refs);
  AddTemplates(session, itemKind, id, refs);
  // Structures are added here when that kind arrives.
  if (itemKind >= kItemSensor && itemKind <= kItemPropulsion) {
    AddResultTopics(session, itemKind, id, refs);
  }
  if (itemKind == kItemStructure || itemKind == KindNumber(ComponentKind::Topic)) {
    AddRequiringTopics(session, itemKind, id, refs);
  }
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
