/*
 * Builds the entries that the research editor's choosers show. Each list gives the project's items
 * first, then the standard set's items whose ID the project does not hold, so a project item hides
 * the stock item with the same ID. Icons come from IconIndex on the master icon table, and only
 * project items can carry the ignored mark. ResultTypeChoices serves the item kinds and
 * PrerequisiteChoices serves topics or structures. The message and function lists are plain ID
 * lists.
 */
#include "research/research_choices.h"

#include <algorithm>

#include "core/session.h"
#include "data/component_kind.h"
#include "data/data_set.h"
#include "data/icon_table.h"
#include "data/record_editing.h"
#include "research/item_kinds.h"
#include "research/research_topic_data.h"

namespace tb {

namespace {

constexpr std::string_view kDemolishStructure = "A0ADemolishStructure";
constexpr std::string_view kNoneText = "- None -";

// An ID counts as null if it contains "ZNULL" anywhere, such as "ZNULLWEAPON", or if it equals the
// kind's null ID. An empty null ID matches nothing.
bool IsNullItem(std::string_view id, std::string_view nullId) {
  return id.find("ZNULL") != std::string_view::npos || (!nullId.empty() && id == nullId);
}

// Element `index` of the kind's array when it belongs to the kind (a shared array's sub-kind).
std::optional<RecordSummary> RecordOfKind(const DataSet& set, ComponentKind kind, int index) {
  auto row = SummarizeRecord(set, kind, index);
  const int subKind = SubKindSelector(kind);
  if (row && subKind >= 0 && row->SubKind != subKind) return std::nullopt;
  return row;
}

// Every topic uses type 0, so only the ignore flag changes the icon.
int TopicIcon(const Session& session, bool ignore) {
  return IconIndex(session.Master.Icons, KindNumber(ComponentKind::Topic), 0, ignore ? 1 : 0, 0);
}

}  // namespace

std::vector<ItemChoice> ResultTypeChoices(const Session& session, int itemKind) {
  std::vector<ItemChoice> choices;
  const auto kind = ComponentKindOfItem(itemKind);
  // An item kind with no component kind (kind 0) gets only the none entry, with an empty key.
  if (!kind) {
    choices.push_back({"", std::string(kNoneText), 0});
    return choices;
  }
  const ComponentKindInfo& info = KindInfo(*kind);
  // For structures the none key is the demolish ID, so IsNullItem also keeps that ID out of the
  // lists below.
  const std::string_view nullId =
      *kind == ComponentKind::Structure ? kDemolishStructure : info.NullId;
  choices.push_back({std::string(nullId), std::string(kNoneText), 0});
  // Structures, chassis and propulsion show their names alone; weapons and the larger kinds
  // leave out what the archive leaves out.
  const bool plainNames = itemKind >= kItemStructure;
  const bool skipIgnored = itemKind >= kItemWeapon;
  const int number = KindNumber(*kind);
  for (int i = 1; i <= CountOf(session.ProjectSet, *kind); ++i) {
    const auto row = RecordOfKind(session.ProjectSet, *kind, i);
    if (!row || IsNullItem(row->ID, nullId) || (skipIgnored && row->Ignore)) continue;
    choices.push_back({row->ID, plainNames ? row->Name : ProjectDisplayName(row->Name),
                       IconIndex(session.Master.Icons, number, row->Type, row->Ignore ? 1 : 0,
                                 std::max(row->SubKind, 0))});
  }
  for (int i = 1; i <= CountOf(session.StandardSet, *kind); ++i) {
    const auto row = RecordOfKind(session.StandardSet, *kind, i);
    if (!row || IsNullItem(row->ID, nullId)) continue;
    // A stock item is skipped when the project holds its ID within the same sub-kind.
    if (FindById(session.ProjectSet, *kind, row->ID, nullptr, SubKindSelector(*kind)) >= 0) {
      continue;
    }
    choices.push_back(
        {row->ID, plainNames ? row->Name : StockDisplayName(session, row->Name),
         IconIndex(session.Master.Icons, number, row->Type, 0, std::max(row->SubKind, 0))});
  }
  return choices;
}

std::vector<ItemChoice> PrerequisiteChoices(const Session& session, bool structures,
                                            std::string_view ownTopic) {
  const ComponentKind kind = structures ? ComponentKind::Structure : ComponentKind::Topic;
  const std::string code(KindInfo(kind).Code);
  // Keys are the kind code plus the ID, so a key shows its kind; code + "0" means no prerequisite.
  std::vector<ItemChoice> choices{{code + "0", std::string(kNoneText), 0}};
  std::vector<ItemChoice> project;
  std::vector<ItemChoice> stock;
  for (int i = 1; i <= CountOf(session.ProjectSet, kind); ++i) {
    const auto row = SummarizeRecord(session.ProjectSet, kind, i);
    // The topic being edited is left out of both lists, so a topic cannot be offered as its own
    // prerequisite.
    if (!row || (!structures && row->ID == ownTopic)) continue;
    const int icon = structures ? IconIndex(session.Master.Icons, 7, row->Type, row->Ignore, 0)
                                : TopicIcon(session, row->Ignore);
    project.push_back({code + row->ID, ProjectDisplayName(row->Name), icon});
  }
  for (int i = 1; i <= CountOf(session.StandardSet, kind); ++i) {
    const auto row = SummarizeRecord(session.StandardSet, kind, i);
    if (!row || FindById(session.ProjectSet, kind, row->ID) >= 0) continue;
    if (!structures && row->ID == ownTopic) continue;
    const int icon = structures ? IconIndex(session.Master.Icons, 7, row->Type, 0, 0)
                                : TopicIcon(session, false);
    stock.push_back({code + row->ID, row->Name, icon});
  }
  // Only topics are sorted, and each group on its own, so project topics stay before stock ones.
  // stable_sort keeps equal texts in set order. Structures keep their set order.
  if (!structures) {
    auto byText = [](const ItemChoice& a, const ItemChoice& b) { return a.Text < b.Text; };
    std::stable_sort(project.begin(), project.end(), byText);
    std::stable_sort(stock.begin(), stock.end(), byText);
  }
  choices.insert(choices.end(), project.begin(), project.end());
  choices.insert(choices.end(), stock.begin(), stock.end());
  return choices;
}

int PrerequisiteIcon(const Session& session, int prerequisiteKind, const std::string& id) {
  // Any kind other than kPrerequisiteTopic counts as a structure.
  const bool structure = prerequisiteKind != kPrerequisiteTopic;
  const ComponentKind kind = structure ? ComponentKind::Structure : ComponentKind::Topic;
  RecordSummary found;
  // The first set that holds the ID decides, even when its summary fails. Only a project record
  // keeps the ignored mark.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int index = FindById(*set, kind, id);
    if (index < 0) continue;
    if (const auto row = SummarizeRecord(*set, kind, index)) {
      found = *row;
      found.Ignore = found.Ignore && set == &session.ProjectSet;
    }
    break;
  }
  if (!structure) return TopicIcon(session, found.Ignore);
  return IconIndex(session.Master.Icons, KindNumber(kind), found.Type, found.Ignore ? 1 : 0, 0);
}

std::string PrerequisiteName(const Session& session, int prerequisiteKind, const std::string& id) {
  const ComponentKind kind =
      prerequisiteKind == kPrerequisiteTopic ? ComponentKind::Topic : ComponentKind::Structure;
  // Unlike PrerequisiteIcon, a set whose record cannot be summarised falls through to the next
  // set.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int index = FindById(*set, kind, id);
    if (index < 0) continue;
    if (const auto row = SummarizeRecord(*set, kind, index)) return row->Name;
  }
  return {};
}

std::vector<std::string> CompletionMessageChoices(const Session& session) {
  // "0" comes first and stands for no completion message.
  std::vector<std::string> choices{"0"};
  const auto& project = session.ProjectSet.Messages.Items;
  for (std::size_t i = 1; i < project.size(); ++i) choices.push_back(project[i].ID);
  const auto& stock = session.StandardSet.Messages.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (FindById(session.ProjectSet, ComponentKind::Message, stock[i].ID) < 0) {
      choices.push_back(stock[i].ID);
    }
  }
  return choices;
}

std::vector<ItemChoice> FunctionChoices(const Session& session) {
  // The none entry has an empty key. Every function is keyed and shown by its ID, and stock icons
  // never carry the ignored mark.
  std::vector<ItemChoice> choices{{"", std::string(kNoneText), 0}};
  const int kind = KindNumber(ComponentKind::Function);
  const auto& project = session.ProjectSet.Functions.Items;
  for (std::size_t i = 1; i < project.size(); ++i) {
    choices.push_back(
        {project[i].ID, project[i].ID,
         IconIndex(session.Master.Icons, kind, project[i].Type, project[i].Ignore ? 1 : 0, 0)});
  }
  const auto& stock = session.StandardSet.Functions.Items;
  for (std::size_t i = 1; i < stock.size(); ++i) {
    if (FindById(session.ProjectSet, ComponentKind::Function, stock[i].ID) >= 0) continue;
    choices.push_back(
        {stock[i].ID, stock[i].ID, IconIndex(session.Master.Icons, kind, stock[i].Type, 0, 0)});
  }
  return choices;
}

}  // namespace tb
