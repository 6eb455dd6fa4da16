/*
 * Finds, counts and renames the fields in other records that name an item by ID, and words the
 * questions and status lines about them. One walker per user record type visits each field that
 * can name an item of a given kind, and FieldsOf picks the walker by record type. The same walkers
 * therefore serve counting through const records and renaming through writable ones. ProjectUsers
 * and ItemUsers run AddUsers over the five user kinds in kUserKinds order, which also fixes the
 * order UsersText lists them in.
 */
#include "research/item_usage.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "research/item_kinds.h"
#include "research/research_editing.h"

namespace tb {

namespace {

// Kind numbers beyond the item codes 1..9 that the walkers also accept, for topics as
// prerequisites, completion messages and functions.
constexpr int kTopicKind = 13;
constexpr int kMessageKind = 14;
constexpr int kFunctionKind = 15;

// ---- The fields of each user kind that name an item of `kind`: `visit(field)` for each, with
// the field as the record holds it (const or not).

template <class Commander, class Visit>
void CommanderFields(Commander& commander, int kind, Visit visit) {
  if (kind == kItemWeapon) visit(commander.WeaponID);
}

template <class Unit, class Visit>
void TemplateFields(Unit& unit, int kind, Visit visit) {
  if (kind == kItemChassis) visit(unit.Body);
  if (kind == kItemPropulsion) visit(unit.Prop);
  // The turret counts only when the template's turret type is the kind asked for. A sensor, ECM or
  // repair system is also counted from its own field, so a template whose turret and sensor both
  // name sensor "X" gives 2.
  if (kind >= kItemSensor && kind <= kItemWeapon && unit.TurretType == kind) visit(unit.Turret);
  if (kind == kItemSensor) visit(unit.Sensor);
  if (kind == kItemEcm) visit(unit.ECM);
  if (kind == kItemRepair) visit(unit.Repair);
}

template <class Structure, class Visit>
void StructureFields(Structure& structure, int kind, Visit visit) {
  // Any turret type from kStructureTurretWeapon up counts as a weapon. Sensor and ECM turrets must
  // match the kind exactly, and other kinds never look at the turret.
  const bool turretOfKind = kind == kItemWeapon ? structure.TurretType >= kStructureTurretWeapon
                                                : (kind == kItemSensor || kind == kItemEcm) &&
                                                      structure.TurretType == kind;
  if (turretOfKind) visit(structure.Turret);
  if (kind == kItemSensor) visit(structure.Sensor);
  if (kind == kItemEcm) visit(structure.ECM);
  if (kind == kFunctionKind) visit(structure.Function);
}

template <class Propulsion, class Visit>
void PropulsionFields(Propulsion& propulsion, int kind, Visit visit) {
  if (kind != kItemChassis) return;
  // Each graphics entry naming the body is one field, so a body listed in three entries counts
  // three times.
  for (auto& entry : propulsion.GfxList) visit(entry.BodyID);
}

template <class Topic, class Visit>
void TopicFields(Topic& topic, int kind, Visit visit) {
  if (kind >= kItemSensor && kind <= kItemPropulsion) {
    for (auto& result : topic.Results) {
      if (result.Kind != kind) continue;
      // Both sides of a matching result are visited, so a result that replaces "X" with "X" counts
      // 2.
      visit(result.NewItem);
      visit(result.OldItem);
    }
    if (topic.MenuIconKind == kind) visit(topic.MenuIconItem);
  }
  if (kind == kItemStructure || kind == kTopicKind) {
    // Only prerequisites of the matching kind are visited: topic prerequisites for kind 13,
    // structure prerequisites for kind 7.
    const int prerequisiteKind = kind == kTopicKind ? kPrerequisiteTopic : kPrerequisiteStructure;
    for (auto& entry : topic.Prerequisites) {
      if (entry.Kind == prerequisiteKind) visit(entry.ID);
    }
  }
  if (kind == kMessageKind) visit(topic.CompletionMessage);
  if (kind == kFunctionKind) visit(topic.Function);
}

// The user kinds, in the order the questions count them, with the words they are counted in.
struct UserKind {
  ComponentKind Kind;
  std::string_view One;
  std::string_view Many;
};
constexpr std::array<UserKind, 5> kUserKinds{{
    {ComponentKind::Template, "unit template", "unit templates"},
    {ComponentKind::Structure, "structure", "structures"},
    {ComponentKind::Commander, "commander", "commanders"},
    {ComponentKind::Propulsion, "propulsion system", "propulsion systems"},
    {ComponentKind::Topic, "research topic", "research topics"},
}};

// Calls `visit(field)` for every field of `record` (a record of `user`'s array) that names
// an item of `kind`.
template <class Record, class Visit>
void FieldsOf(Record& record, int kind, Visit visit) {
  using Plain = std::remove_const_t<Record>;
  // The checks are made at compile time, so a record type with no walker visits nothing.
  if constexpr (std::is_same_v<Plain, CommanderData>) CommanderFields(record, kind, visit);
  if constexpr (std::is_same_v<Plain, UnitTemplateData>) TemplateFields(record, kind, visit);
  if constexpr (std::is_same_v<Plain, StructureData>) StructureFields(record, kind, visit);
  if constexpr (std::is_same_v<Plain, PropulsionData>) PropulsionFields(record, kind, visit);
  if constexpr (std::is_same_v<Plain, ResearchTopicData>) TopicFields(record, kind, visit);
}

template <class Record>
int CountFields(const Record& record, int kind, std::string_view id) {
  int count = 0;
  // Each visited field equal to the ID adds one, so the count is of fields, not of records.
  FieldsOf(record, kind, [&](const std::string& field) { count += field == id ? 1 : 0; });
  return count;
}

// Whether the ID can be named at all: not empty, not "0", not the kind's null ID.
bool Nameable(int kind, std::string_view id) {
  if (!NamesItem(id)) return false;
  const ComponentKindInfo* info = FindKindInfo(kind);
  return info && id != info->NullId;
}

template <class Record>
std::string NameOf(const Record& record) {
  // Records without a Name member, and those whose Name is empty, are named by their ID.
  if constexpr (requires { record.Name; }) {
    if (!record.Name.empty()) return record.Name;
  }
  return record.ID;
}

// The users of one kind in `set` (`stockOf`: the stock ones the project does not hold).
void AddUsers(const DataSet& set, const DataSet* stockOf, ComponentKind userKind, int kind,
              std::string_view id, int self, std::vector<ItemUser>& users) {
  VisitKindRecords(set, userKind, [&](const auto& records) {
    const auto& items = records.Items;
    for (std::size_t i = 1; i < items.size(); ++i) {
      const int element = static_cast<int>(i);
      // In the project pass, the record being examined (element `self` of the item's own kind) is
      // not counted as its own user.
      if (!stockOf && KindNumber(userKind) == kind && element == self) continue;
      const int fields = CountFields(items[i], kind, id);
      if (fields == 0) continue;
      // In the stock pass, a record the project holds by ID is left out, because the project pass
      // already counted the project's version.
      if (stockOf && FindById(*stockOf, userKind, items[i].ID) >= 0) continue;
      users.push_back(
          {userKind, element, items[i].ID, NameOf(items[i]), stockOf != nullptr, fields});
    }
  });
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

int FieldCount(const std::vector<ItemUser>& users) {
  int fields = 0;
  for (const ItemUser& user : users) fields += user.Fields;
  return fields;
}

std::string References(int count) {
  return FormatInt(count) + (count == 1 ? " reference" : " references");
}

}  // namespace

int NamingFields(const StructureData& structure, int kind, std::string_view id) {
  return CountFields(structure, kind, id);
}

int NamingFields(const UnitTemplateData& unit, int kind, std::string_view id) {
  return CountFields(unit, kind, id);
}

std::vector<ItemUser> ProjectUsers(const DataSet& project, int kind, std::string_view id,
                                   int self) {
  std::vector<ItemUser> users;
  if (!Nameable(kind, id)) return users;
  // Only the project set is searched, so no stock users are added.
  for (const UserKind& user : kUserKinds)
    AddUsers(project, nullptr, user.Kind, kind, id, self, users);
  return users;
}

std::vector<ItemUser> ItemUsers(const Session& session, int kind, std::string_view id, int self) {
  std::vector<ItemUser> users;
  if (!Nameable(kind, id)) return users;
  for (const UserKind& user : kUserKinds) {
    // Project then stock for each user kind, so the result stays grouped by kind in kUserKinds
    // order.
    AddUsers(session.ProjectSet, nullptr, user.Kind, kind, id, self, users);
    AddUsers(session.StandardSet, &session.ProjectSet, user.Kind, kind, id, self, users);
  }
  return users;
}

RenamedUses RenameItemUses(DataSet& project, int kind, std::string_view oldId,
                           std::string_view newId) {
  RenamedUses renamed;
  // Renaming to the same ID, or from an ID that cannot be named, changes no field and returns an
  // empty result.
  if (!Nameable(kind, oldId) || oldId == newId) return renamed;
  for (const UserKind& user : kUserKinds) {
    int changed = 0;
    VisitKindRecords(project, user.Kind, [&](auto& records) {
      for (std::size_t i = 1; i < records.Items.size(); ++i) {
        // The records are mutable here, so FieldsOf hands out writable fields and the assignment
        // changes the project record in place.
        FieldsOf(records.Items[i], kind, [&](std::string& field) {
          if (field != oldId) return;
          field = std::string(newId);
          ++changed;
        });
      }
    });
    if (changed == 0) continue;
    renamed.Fields += changed;
    // Kinds lists each user kind's number once, and only when at least one of its fields changed.
    renamed.Kinds.push_back(KindNumber(user.Kind));
  }
  return renamed;
}

std::string UsersText(const std::vector<ItemUser>& users) {
  std::string text;
  for (const UserKind& user : kUserKinds) {
    // Counts users, not fields: two unit templates and one structure give "2 unit templates, 1
    // structure".
    const auto count = std::count_if(users.begin(), users.end(),
                                     [&](const ItemUser& u) { return u.Kind == user.Kind; });
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text +=
        FormatInt(static_cast<int>(count)) + " " + std::string(count == 1 ? user.One : user.Many);
  }
  return text;
}

std::string RemoveUsedQuestion(std::string_view name, const std::vector<ItemUser>& users,
                               bool stockTakesOver) {
  std::string text = "The " + std::string(name) + " is used by: " + UsersText(users) + ".";
  if (stockTakesOver) text += " They will use its stock version instead.";
  return text + " Remove it anyway?";
}

std::string RenameUsesQuestion(std::string_view oldId, std::string_view newId,
                               const std::vector<ItemUser>& users) {
  // The reference count is the sum of the users' fields. One template naming the ID twice reads "2
  // references (1 unit template)" and "them".
  return "The project names " + Quoted(oldId) + " in " + References(FieldCount(users)) + " (" +
         UsersText(users) + "). Change " + (FieldCount(users) == 1 ? "it" : "them") + " to " +
         Quoted(newId) + " as well?";
}

std::string RenamedUsesStatus(std::string_view newId, int fields) {
  return "1|Changed " + References(fields) + " to " + Quoted(newId);
}

std::string KeptUsesStatus(std::string_view oldId, const std::vector<ItemUser>& users,
                           std::string_view stockName) {
  const int fields = FieldCount(users);
  const std::string kept = "4|Kept " + References(fields) + " to " + Quoted(oldId) + ": " +
                           (fields == 1 ? "it now points" : "they now point");
  // With no stock name, the kept references are said to point at nothing.
  return kept + (stockName.empty() ? " at nothing" : " at the stock " + std::string(stockName));
}

}  // namespace tb
