/*
 * Builds the list of items that use a given component or topic, drawing on the project data set
 * and the stock data set in Session. Each kind of user has its own adder, and ListItemRefs calls
 * them in a fixed order: commanders, structures, unit templates, result topics, then requiring
 * topics. Every adder walks the project records first, then the stock records whose ID the project
 * lacks, and marks those as stock.
 */
#include "research/item_references.h"

#include "core/session.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "research/item_kinds.h"
#include "research/item_usage.h"
#include "research/research_topic_data.h"

namespace tb {

namespace {

// The records of one array that use the item (`uses`): the project's, then the stock ones the
// project does not hold; `icon` gives an entry's icon (kind, type, sub-kind) with the ignored
// state of project records.
template <class Record, class Uses, class Icon>
void AddUsers(const Session& session, KindRecords<Record> DataSet::*array, ComponentKind kind,
              std::string_view code, Uses uses, Icon icon, std::vector<ItemReference>& refs) {
  // Only a project record can show as ignored. A stock record always passes 0 to the icon
  // function.
  auto add = [&](const Record& record, bool stock) {
    refs.push_back({std::string(code) + record.ID,
                    record.ID,
                    record.Name,
                    icon(record, !stock && record.Ignore ? 1 : 0),
                    stock,
                    {}});
  };
  const auto& project = (session.ProjectSet.*array).Items;
  // Loops start at element 1, which leaves out element 0 of each array (the null record).
  for (std::size_t i = 1; i < project.size(); ++i) {
    if (uses(project[i])) add(project[i], false);
  }
  const auto& stock = (session.StandardSet.*array).Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    // A stock record is listed only when the project has no record with that ID. An item the
    // project overrides therefore appears once, as the project's.
    if (uses(stock[i]) && FindById(session.ProjectSet, kind, stock[i].ID) < 0) {
      add(stock[i], true);
    }
  }
}

// Commander systems whose reference weapon is `id`.
void AddCommanders(const Session& session, std::string_view id, std::vector<ItemReference>& refs) {
  AddUsers(
      session, &DataSet::Commanders, ComponentKind::Commander, kCommanderRefCode,
      [id](const CommanderData& commander) { return commander.WeaponID == id; },
      [&session](const CommanderData&, int ignored) {
        return IconIndex(session.Master.Icons, 5, 0, ignored, 0);
      },
      refs);
}

void AddStructures(const Session& session, int itemKind, std::string_view id,
                   std::vector<ItemReference>& refs) {
  // A structure counts when any field NamingFields looks at names the item: a sensor, ECM or
  // weapon turret, or its own sensor or ECM system.
  AddUsers(
      session, &DataSet::Structures, ComponentKind::Structure, kStructureRefCode,
      [itemKind, id](const StructureData& s) { return NamingFields(s, itemKind, id) > 0; },
      [&session](const StructureData& s, int ignored) {
        return IconIndex(session.Master.Icons, 7, s.Type, ignored, 0);
      },
      refs);
}

// Unit templates that carry the item.
void AddTemplates(const Session& session, int itemKind, std::string_view id,
                  std::vector<ItemReference>& refs) {
  AddUsers(
      session, &DataSet::Templates, ComponentKind::Template, kTemplateRefCode,
      [itemKind, id](const UnitTemplateData& t) { return NamingFields(t, itemKind, id) > 0; },
      [&session](const UnitTemplateData& t, int ignored) {
        return IconIndex(session.Master.Icons, 10, t.Type, ignored, 0);
      },
      refs);
}

// Calls `visit` for the project's topics, then for the stock topics the project does not hold
// (with `stock` true).
template <class Visit>
void ForEachTopic(const Session& session, Visit visit) {
  const auto& project = session.ProjectSet.Topics.Items;
  for (std::size_t i = 1; i < project.size(); ++i) visit(project[i], false);
  const auto& stock = session.StandardSet.Topics.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    // Same rule as AddUsers: a stock topic the project holds by ID is left to the project's copy.
    if (FindById(session.ProjectSet, ComponentKind::Topic, stock[i].ID) < 0) visit(stock[i], true);
  }
}

void AddTopic(const Session& session, const ResearchTopicData& topic, bool stock,
              std::string_view prefix, std::string tag, std::vector<ItemReference>& refs) {
  // Research entries carry a prefix before the topic name and a tag. A project topic marked Ignore
  // gets the ignored icon.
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
      // A topic is added once for each match. A result that both enables and removes the item, or
      // several matching results, gives several entries. The tag is set only for stock topics.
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
  // The topic kind looks for topic prerequisites; the only other kind reaching here, structures,
  // looks for structure prerequisites.
  const int prerequisiteKind =
      itemKind == KindNumber(ComponentKind::Topic) ? kPrerequisiteTopic : kPrerequisiteStructure;
  ForEachTopic(session, [&](const ResearchTopicData& topic, bool stock) {
    for (const PrerequisiteEntry& entry : topic.Prerequisites) {
      if (entry.Kind == prerequisiteKind && entry.ID == id) {
        // Each matching prerequisite entry adds its own list entry.
        AddTopic(session, topic, stock, "(PreReq for) ", stock ? "PR" : "Req", refs);
      }
    }
  });
}

}  // namespace

std::vector<ItemReference> ListItemRefs(const Session& session, int itemKind, std::string_view id) {
  std::vector<ItemReference> refs;
  const ComponentKindInfo* info = FindKindInfo(itemKind);
  // Only kinds up to 9, plus 13, have users here. Kinds 10 to 12, anything above 13, and a kind
  // without info list nothing.
  if (!info || (itemKind > 9 && itemKind != 13)) return refs;
  // A null record (such as the null weapon) lists nothing.
  if (FindById(session.StandardSet, info->Kind, id, nullptr, SubKindSelector(info->Kind)) == 0) {
    return refs;
  }
  if (itemKind == KindNumber(ComponentKind::Weapon)) AddCommanders(session, id, refs);
  if (itemKind == KindNumber(ComponentKind::Sensor) || itemKind == KindNumber(ComponentKind::Ecm) ||
      itemKind == KindNumber(ComponentKind::Weapon)) {
    AddStructures(session, itemKind, id, refs);
  }
  // Every kind reaches the template search. For structures and topics TemplateFields has no field
  // of that kind, so it adds nothing.
  AddTemplates(session, itemKind, id, refs);
  // Result topics are searched only for item kinds 1..9. Requiring topics are searched only for
  // structures and topics.
  if (itemKind >= kItemSensor && itemKind <= kItemPropulsion) {
    AddResultTopics(session, itemKind, id, refs);
  }
  if (itemKind == kItemStructure || itemKind == KindNumber(ComponentKind::Topic)) {
    AddRequiringTopics(session, itemKind, id, refs);
  }
  return refs;
}

std::string_view ReferenceKindText(std::string_view key) {
  // The first two characters are the kind code. A shorter key, or one with an unknown code, gives
  // an empty text.
  const std::string_view code = key.substr(0, 2);
  if (code == kStructureRefCode) return "Structure";
  if (code == kTemplateRefCode) return "Unit Template";
  if (code == kCommanderRefCode) return "Commander System";
  if (code == kResearchRefCode) return "Research Topic";
  return {};
}

}  // namespace tb
