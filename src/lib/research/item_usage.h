#pragma once

// The fields that name another item by its ID: a commander's reference weapon; a unit
// template's chassis, propulsion, turret and systems; a structure's turret, systems and
// function; a propulsion's models per chassis; a research topic's results, menu picture,
// prerequisites, completion message and upgrade function. Renaming an item offers to change
// them with it, removing one names the items that use it.

#include <string>
#include <string_view>
#include <vector>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;
struct StructureData;
struct UnitTemplateData;

// One item that names another.
struct ItemUser {
  ComponentKind Kind = ComponentKind::Whole;  // the user's kind (its array's kind)
  int Element = 0;                            // in its set
  std::string ID;
  std::string Name;    // the ID for kinds without a name
  bool Stock = false;  // a stock item the project does not hold
  int Fields = 0;      // how many of its fields name the item
};

// How many fields of a structure / a unit template name the item of `kind` (a kind number:
// 1 sensor ... 9 propulsion, 13 topic, 14 message, 15 function) with this ID. A structure's
// weapon turret is any turret type from 3 on (the files give 3, the editor stores 6).
int NamingFields(const StructureData& structure, int kind, std::string_view id);
int NamingFields(const UnitTemplateData& unit, int kind, std::string_view id);

// The project's items that name the item, in the order unit templates, structures,
// commanders, propulsion systems, research topics (each in project order). The item itself
// (project element `self` of its own kind) is left out; a null, empty or "0" ID has no users.
std::vector<ItemUser> ProjectUsers(const DataSet& project, int kind, std::string_view id,
                                   int self = 0);
// Those, each kind followed by the stock items of that kind the project does not hold.
std::vector<ItemUser> ItemUsers(const Session& session, int kind, std::string_view id,
                                int self = 0);

// Every field of the project that names the item gets `newId`. Returns how many fields
// changed and the kind numbers whose records changed (to be marked changed).
struct RenamedUses {
  int Fields = 0;
  std::vector<int> Kinds;
};
RenamedUses RenameItemUses(DataSet& project, int kind, std::string_view oldId,
                           std::string_view newId);

// The users counted by kind: "1 unit template, 2 structures, 1 commander, 1 research topic".
std::string UsersText(const std::vector<ItemUser>& users);

// Removing a used item: "The <name> is used by: <UsersText>. Remove it anyway?"; when the
// item's ID has a stock version the users fall back on it, and the question says so.
std::string RemoveUsedQuestion(std::string_view name, const std::vector<ItemUser>& users,
                               bool stockTakesOver);

// Renaming a used item: the question whether the project's references follow the new ID, and
// the status lines after Yes and after No (the old references then point at nothing, or at the
// stock item of that ID when `stockName` is not empty).
std::string RenameUsesQuestion(std::string_view oldId, std::string_view newId,
                               const std::vector<ItemUser>& users);
std::string RenamedUsesStatus(std::string_view newId, int fields);
std::string KeptUsesStatus(std::string_view oldId, const std::vector<ItemUser>& users,
                           std::string_view stockName);

}  // namespace tb
