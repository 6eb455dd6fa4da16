/*
 * Compares two data sets kind by kind. kDiffKinds pairs each ComponentKind with a function that
 * appends ItemDifferences to one output list, in table order. Record arrays go through
 * CompareArray, which pairs records by ID and sub-kind and compares each member named in the
 * kind's field table by visiting member pointers, with optional extras for list members. The
 * warheads chart and the terrain table are compared row by row. The AgainstStock flag in DiffInput
 * switches between stock rules (left-out items, no removals) and project rules, and
 * DifferenceLines renders the result as text lines.
 */
#include "data/project_diff.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>

#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/record_fields.h"
#include "research/research_fields.h"
#include "turrets/commander_fields.h"
#include "turrets/repair_fields.h"
#include "turrets/sensor_fields.h"
#include "turrets/weapon_fields.h"
#include "vehicles/chassis_fields.h"
#include "vehicles/propulsion_fields.h"
#include "vehicles/structure_fields.h"
#include "vehicles/template_fields.h"

namespace tb {

namespace {

// Before is the standard set when AgainstStock is true, otherwise the first project. Program
// supplies the target-type names and the stock warheads chart used to label rows.
struct DiffInput {
  const Session& Program;
  const DataSet& Before;
  const DataSet& After;
  bool AgainstStock;
};

// Strings are quoted, bools become words, and every other type is cast to long long and formatted.
// For example "MG1" gives "\"MG1\"", true gives "true" and 18 gives "18". The quotes keep an empty
// string visible as "" in a line.
template <class Value>
std::string ValueText(const Value& value) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return "\"" + value + "\"";
  } else if constexpr (std::is_same_v<Value, bool>) {
    return value ? "true" : "false";
  } else {
    return FormatInt(static_cast<long long>(value));
  }
}

// Fields that are no part of an item's data: the position cache and the stock index.
template <class Record>
bool IsBookkeeping(const RecordField<Record>& field) {
  // Besides the two hint names, a record type that has StockIndexField gets a default-built
  // sample. The field counts as bookkeeping when its member pointer addresses the same object that
  // StockIndexField returns for that sample. Types without StockIndexField are filtered by name
  // only.
  if (field.Name == "IndexHint" || field.Name == "TurretHint") return true;
  if constexpr (requires(Record& r) { StockIndexField(r); }) {
    Record sample{};
    const void* stockIndex = StockIndexField(sample);
    bool same = false;
    std::visit([&](auto member) { same = static_cast<const void*>(&(sample.*member)) == stockIndex; },
               field.Member);
    return same;
  }
  return false;
}

// Walks the field table in its order, so differences come out in field order. Each member pointer
// is visited and the two values are compared with !=. Only unequal values are recorded, as name,
// before text and after text.
template <class Record>
std::vector<FieldDifference> CompareFields(const Record& before, const Record& after,
                                           std::span<const RecordField<Record>> fields,
                                           bool againstStock) {
  std::vector<FieldDifference> differences;
  for (const auto& field : fields) {
    if (IsBookkeeping(field)) continue;
    // Left out of the archive is said of the item as a whole.
    if (againstStock && field.Name == "Ignore") continue;
    std::visit(
        [&](auto member) {
          if (before.*member != after.*member) {
            differences.push_back(
                {std::string(field.Name), ValueText(before.*member), ValueText(after.*member)});
          }
        },
        field.Member);
  }
  return differences;
}

template <class Record>
std::string NameOf(const Record& record) {
  // Records without a Name member give an empty name. The choice is made at compile time, so one
  // template serves every kind.
  if constexpr (requires { record.Name; }) {
    return record.Name;
  } else {
    return {};
  }
}

template <class Record>
bool IgnoredRecord(const Record& record) {
  // Only record types with an Ignore member can be left out of the archive; all others report
  // false.
  if constexpr (requires { record.Ignore; }) {
    return record.Ignore;
  } else {
    return false;
  }
}

// ---- Members that are not plain fields: lists of entries with field tables of their own, and
// lists of plain values. Each entry is "<name>[<n>]" (from 1); a changed field of an entry
// "<name>[<n>].<field>"; an entry only on one side is shown whole against "(none)".

template <class Entry>
std::string EntryText(const Entry& entry, std::span<const RecordField<Entry>> fields) {
  // Lists every non-bookkeeping field as "<name> <value>", joined by ", " and wrapped in braces.
  // For example, fields A = 1 and B = "x" give {A 1, B "x"}.
  std::string text;
  for (const auto& field : fields) {
    if (IsBookkeeping(field)) continue;
    std::visit(
        [&](auto member) {
          text += (text.empty() ? "" : ", ") + std::string(field.Name) + " " +
                  ValueText(entry.*member);
        },
        field.Member);
  }
  return "{" + text + "}";
}

template <class List, class Entry>
void CompareEntries(std::string_view name, const List& before, const List& after,
                    std::span<const RecordField<Entry>> fields, std::vector<FieldDifference>& out) {
  // Entries are paired by position, not by content, so an entry inserted at the front shows every
  // later entry as changed. Example: 2 entries before and 3 after give field comparisons for [1]
  // and [2], and "(none)" -> "{...}" for [3].
  const std::size_t count = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string at = std::string(name) + "[" + FormatInt(static_cast<long long>(i) + 1) + "]";
    // An entry present on one side only is shown whole, with "(none)" standing for the missing
    // side.
    if (i >= before.size() || i >= after.size()) {
      out.push_back({at, i < before.size() ? EntryText(before[i], fields) : "(none)",
                     i < after.size() ? EntryText(after[i], fields) : "(none)"});
      continue;
    }
    for (const auto& field : fields) {
      if (IsBookkeeping(field)) continue;
      std::visit(
          [&](auto member) {
            if (before[i].*member != after[i].*member) {
              out.push_back({at + "." + std::string(field.Name), ValueText(before[i].*member),
                             ValueText(after[i].*member)});
            }
          },
          field.Member);
    }
  }
}

template <class List>
void CompareValues(std::string_view name, const List& before, const List& after,
                   std::vector<FieldDifference>& out) {
  // The values are compared as text. Example: Armor [10, 20] before and [10, 25, 5] after give
  // Armor[2] 20 -> 25 and Armor[3] (none) -> 5.
  const std::size_t count = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string at = std::string(name) + "[" + FormatInt(static_cast<long long>(i) + 1) + "]";
    const std::string a = i < before.size() ? ValueText(before[i]) : "(none)";
    const std::string b = i < after.size() ? ValueText(after[i]) : "(none)";
    if (a != b) out.push_back({at, a, b});
  }
}

void ChassisExtras(const ChassisData& before, const ChassisData& after,
                   std::vector<FieldDifference>& out) {
  CompareValues("Armor", before.Armor, after.Armor, out);
}

void PropulsionExtras(const PropulsionData& before, const PropulsionData& after,
                      std::vector<FieldDifference>& out) {
  CompareEntries("GfxList", before.GfxList, after.GfxList, PropulsionGfxFields(), out);
}

void TopicExtras(const ResearchTopicData& before, const ResearchTopicData& after,
                 std::vector<FieldDifference>& out) {
  CompareEntries("Prerequisites", before.Prerequisites, after.Prerequisites,
                 PrerequisiteFields(), out);
  CompareEntries("Results", before.Results, after.Results, ResultFields(), out);
}

void MessageExtras(const ResearchMessageData& before, const ResearchMessageData& after,
                   std::vector<FieldDifference>& out) {
  CompareEntries("Slots", before.Slots, after.Slots, MessageSlotFields(), out);
}

void FunctionExtras(const FunctionData& before, const FunctionData& after,
                    std::vector<FieldDifference>& out) {
  CompareValues("Params", before.Params, after.Params, out);
}

// The signature of the optional third CompareArray argument. It appends differences for members
// that the field table does not cover.
template <class Record>
using Extras = void (*)(const Record& before, const Record& after,
                        std::vector<FieldDifference>& out);

// One kind's records: every record of the second set against the record with its ID in the
// first; records only in the first project are removed. `More` compares the members that are
// not in the field table. The records of a shared array are listed under their own kinds
// (sensors, then ECM systems).
template <auto Member, auto Fields, auto More = nullptr>
void CompareArray(const DiffInput& in, ComponentKind kind, std::vector<ItemDifference>& out) {
  // Member selects the DataSet member whose Items array is indexed by element. Fields is called
  // once to get the kind's field table.
  const auto& before = (in.Before.*Member).Items;
  const auto& after = (in.After.*Member).Items;
  const auto fields = Fields();
  std::vector<ItemDifference> found;
  // The loop starts at 1, so element 0 of either set is never listed as a record of its own.
  for (std::size_t i = 1; i < after.size(); ++i) {
    const auto& record = after[i];
    ItemDifference item;
    // KindOfSubKind files records of a shared array under their own kinds, so sensors and ECM
    // systems list separately.
    item.Kind = KindOfSubKind(kind, SubKindOf(record));
    item.ID = record.ID;
    item.Name = NameOf(record);
    item.Element = static_cast<int>(i);
    const int match = FindRecord(before, record.ID, nullptr, SubKindOf(record));
    // Against stock, a match at element 0 counts as found. Between projects, only a match at
    // element 1 or later counts.
    const bool found_ = in.AgainstStock ? match >= 0 : match >= 1;
    if (!found_) {
      item.Change = ItemChange::New;
      // A new record is flagged Ignored only against stock, where ItemChangeText then reads "new,
      // left out of the archive".
      item.Ignored = in.AgainstStock && IgnoredRecord(record);
    } else if (in.AgainstStock && IgnoredRecord(record)) {
      item.Change = ItemChange::LeftOut;
    } else {
      const auto& base = before[static_cast<std::size_t>(match)];
      item.Fields = CompareFields(base, record, fields, in.AgainstStock);
      if constexpr (!std::is_same_v<decltype(More), std::nullptr_t>) More(base, record, item.Fields);
      // A matched record with no differing fields produces no item at all.
      if (item.Fields.empty()) continue;
    }
    found.push_back(std::move(item));
  }
  // Removals are listed only between projects. Against stock, a stock record the project lacks is
  // not reported. Removed items keep Element 0 because they have no element in the second set.
  if (!in.AgainstStock) {
    for (std::size_t j = 1; j < before.size(); ++j) {
      const auto& record = before[j];
      if (FindRecord(after, record.ID, nullptr, SubKindOf(record)) >= 1) continue;
      ItemDifference item;
      item.Kind = KindOfSubKind(kind, SubKindOf(record));
      item.ID = record.ID;
      item.Name = NameOf(record);
      item.Change = ItemChange::Removed;
      found.push_back(std::move(item));
    }
  }
  // The sort orders items by kind number, then by ID. It is stable, so records with equal keys
  // keep their element order, and removed items follow the others with the same key.
  std::stable_sort(
      found.begin(), found.end(), [](const ItemDifference& a, const ItemDifference& b) {
        return std::pair(KindNumber(a.Kind), a.ID) < std::pair(KindNumber(b.Kind), b.ID);
      });
  out.insert(out.end(), std::make_move_iterator(found.begin()),
             std::make_move_iterator(found.end()));
}

// The warheads chart, row by row. Against the stock chart only the enabled rows count (the
// others hold the stock values); between projects the Enabled flags count too.
void CompareWarheads(const DiffInput& in, ComponentKind kind, std::vector<ItemDifference>& out) {
  const auto& types = in.Program.Master.TargetTypes;
  const WarheadChart& stock = in.Program.StandardSet.Warheads;
  // Rows run from 1 to kWarheadRows, so row 0 is never compared.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& before = in.Before.Warheads.Rows[r];
    const WarheadRow& after = in.After.Warheads.Rows[r];
    if (in.AgainstStock && !after.Enabled) continue;
    ItemDifference item;
    item.Kind = kind;
    // The ID and name come from the stock chart's row, so a row is labelled the same in both kinds
    // of comparison. Empty stock values fall back to the after row's.
    item.ID = stock.Rows[r].ID.empty() ? after.ID : stock.Rows[r].ID;
    item.Name = stock.Rows[r].Name.empty() ? after.Name : stock.Rows[r].Name;
    item.Element = r;
    if (!in.AgainstStock && before.Enabled != after.Enabled) {
      item.Fields.push_back({"Enabled", ValueText(before.Enabled), ValueText(after.Enabled)});
    }
    for (std::size_t t = 0; t < kTargetTypeCount; ++t) {
      if (before.Modifiers[t] == after.Modifiers[t]) continue;
      // A column is named by its target type's ID when one exists. Otherwise it is numbered from
      // 1: index 2 without an ID gives "Target3".
      const std::string field =
          t < types.size() && !types[t].ID.empty() ? types[t].ID : "Target" + FormatInt(t + 1);
      item.Fields.push_back(
          {field, ValueText(before.Modifiers[t]), ValueText(after.Modifiers[t])});
    }
    if (!item.Fields.empty()) out.push_back(std::move(item));
  }
}

// The terrain table, row by row, as the warheads chart: cell 0 is the power ratio, cells 1 to
// 12 the speed factors on the terrain types.
void CompareTerrain(const DiffInput& in, ComponentKind kind, std::vector<ItemDifference>& out) {
  // Rows are indexed from 0 here. Element is r + 1, so terrain elements are numbered from 1 like
  // warheads rows.
  for (int r = 0; r < kTerrainRows; ++r) {
    const TerrainRow& before = in.Before.Terrain.Rows[static_cast<std::size_t>(r)];
    const TerrainRow& after = in.After.Terrain.Rows[static_cast<std::size_t>(r)];
    if (in.AgainstStock && !after.Enabled) continue;
    ItemDifference item;
    item.Kind = kind;
    item.ID = std::string(TerrainRowLabel(r));
    item.Element = r + 1;
    if (!in.AgainstStock && before.Enabled != after.Enabled) {
      item.Fields.push_back({"Enabled", ValueText(before.Enabled), ValueText(after.Enabled)});
    }
    for (int c = 0; c < kTerrainCells; ++c) {
      const auto i = static_cast<std::size_t>(c);
      if (before.Cells[i] == after.Cells[i]) continue;
      // Cell 0 is labelled PowerRatio, and every other cell takes its terrain type's label.
      const std::string field = c == 0 ? "PowerRatio" : std::string(TerrainTypeLabel(c));
      item.Fields.push_back({field, ValueText(before.Cells[i]), ValueText(after.Cells[i])});
    }
    if (!item.Fields.empty()) out.push_back(std::move(item));
  }
}

// One line of the kind table: the kind stored on the items it yields, and the function that
// compares it.
struct DiffKind {
  ComponentKind Kind;
  void (*Compare)(const DiffInput& in, ComponentKind kind, std::vector<ItemDifference>& out);
};

// The kinds compared, in the order they are listed. A new kind adds its line.
const DiffKind kDiffKinds[] = {
    {ComponentKind::Weapon, CompareArray<&DataSet::Weapons, WeaponFields>},
    {ComponentKind::Commander, CompareArray<&DataSet::Commanders, CommanderFields>},
    {ComponentKind::Sensor, CompareArray<&DataSet::Sensors, SensorFields>},
    {ComponentKind::Construct, CompareArray<&DataSet::Maintenance, RepairFields>},
    {ComponentKind::Chassis, CompareArray<&DataSet::Chassis, ChassisFields, ChassisExtras>},
    {ComponentKind::Propulsion,
     CompareArray<&DataSet::Propulsion, PropulsionFields, PropulsionExtras>},
    {ComponentKind::Template, CompareArray<&DataSet::Templates, TemplateFields>},
    {ComponentKind::Structure, CompareArray<&DataSet::Structures, StructureFields>},
    {ComponentKind::Feature, CompareArray<&DataSet::Features, FeatureFields>},
    {ComponentKind::Topic, CompareArray<&DataSet::Topics, TopicFields, TopicExtras>},
    {ComponentKind::Message, CompareArray<&DataSet::Messages, MessageFields, MessageExtras>},
    {ComponentKind::Function, CompareArray<&DataSet::Functions, FunctionFields, FunctionExtras>},
    {ComponentKind::Warheads, CompareWarheads},
    {ComponentKind::Terrain, CompareTerrain},
};

// The whole list becomes one quoted text, so any change in members, order or priority shows as a
// single Corequisites difference. Example: archive "a.wz", name "x", priority 5 gives "a.wz (x
// #5)" in quotes.
std::string ArchivesText(const std::vector<CorequisiteArchive>& archives) {
  std::string text;
  for (const CorequisiteArchive& archive : archives) {
    if (!text.empty()) text += ", ";
    text += archive.ArchiveFile + " (" + archive.InternalName + " #" +
            FormatInt(archive.Priority) + ")";
  }
  return "\"" + text + "\"";
}

// Links are joined in order into one quoted text, so reordering the links also counts as a change.
std::string LinksText(const std::vector<std::string>& links) {
  std::string text;
  for (const std::string& link : links) text += (text.empty() ? "" : ", ") + link;
  return "\"" + text + "\"";
}

// The item keeps its default kind Whole and an empty ID, so DifferenceLines heads each of its
// lines with "project:". It is added only when at least one setting differs.
void CompareSettings(const DataSet& before, const DataSet& after,
                     std::vector<ItemDifference>& out) {
  ItemDifference item;
  auto add = [&](std::string field, std::string a, std::string b) {
    if (a != b) item.Fields.push_back({std::move(field), std::move(a), std::move(b)});
  };
  add("Standard", ValueText(before.Standard), ValueText(after.Standard));
  add("ArchiveFile", ValueText(before.ArchiveFile), ValueText(after.ArchiveFile));
  add("InternalName", ValueText(before.InternalName), ValueText(after.InternalName));
  add("Priority", ValueText(before.Priority), ValueText(after.Priority));
  add("Corequisites", ArchivesText(before.Corequisites), ArchivesText(after.Corequisites));
  add("ModelLinks", LinksText(before.ModelLinks), LinksText(after.ModelLinks));
  if (!item.Fields.empty()) out.push_back(std::move(item));
}

// Each table entry appends its items in turn, so the output is grouped by kind in table order.
std::vector<ItemDifference> Compare(const DiffInput& in) {
  std::vector<ItemDifference> out;
  for (const DiffKind& kind : kDiffKinds) kind.Compare(in, kind.Kind, out);
  return out;
}

}  // namespace

// The standard set is the before side and AgainstStock is true, so no project settings are
// compared and no removals are listed.
std::vector<ItemDifference> CompareWithStock(const Session& session, const DataSet& project) {
  return Compare({session, session.StandardSet, project, true});
}

// The settings item goes first, then every kind under project rules.
std::vector<ItemDifference> CompareProjects(const Session& session, const DataSet& before,
                                            const DataSet& after) {
  std::vector<ItemDifference> out;
  CompareSettings(before, after, out);
  std::vector<ItemDifference> items = Compare({session, before, after, false});
  out.insert(out.end(), std::make_move_iterator(items.begin()),
             std::make_move_iterator(items.end()));
  return out;
}

std::string DifferenceKindText(ComponentKind kind) {
  // Whole marks the settings item. Every other kind takes its words from KindInfo.
  if (kind == ComponentKind::Whole) return "project";
  return std::string(KindInfo(kind).Words);
}

// Only New depends on Ignored. Changed falls through the switch to the final "changed".
std::string ItemChangeText(const ItemDifference& item) {
  switch (item.Change) {
    case ItemChange::New:
      return item.Ignored ? "new, left out of the archive" : "new";
    case ItemChange::Removed:
      return "removed";
    case ItemChange::LeftOut:
      return "left out of the archive";
    case ItemChange::Changed:
      break;
  }
  return "changed";
}

// Builds a head of kind words, then the ID, then the name in parentheses. The name is used only
// when there is an ID, so the settings item gives "project:".
std::vector<std::string> DifferenceLines(const std::vector<ItemDifference>& items) {
  std::vector<std::string> lines;
  for (const ItemDifference& item : items) {
    std::string head = DifferenceKindText(item.Kind);
    if (!item.ID.empty()) {
      head += " " + item.ID;
      if (!item.Name.empty()) head += " (" + item.Name + ")";
    }
    head += ":";
    // New, removed and left-out items take one line, with no field lines.
    if (item.Change != ItemChange::Changed) {
      lines.push_back(head + " " + ItemChangeText(item));
      continue;
    }
    // Each Changed item produced by this code carries at least one field, so each one yields at
    // least one line.
    for (const FieldDifference& field : item.Fields) {
      lines.push_back(head + " " + field.Field + " " + field.Before + " -> " + field.After);
    }
  }
  return lines;
}

}  // namespace tb
