#pragma once

// What a project changes: every project item compared field by field with its stock item (new
// items and stock items left out of the archive listed as such), or two projects compared with
// each other. Driven by one table of kinds, each comparing its records through its field table
// (RecordField), so a new kind adds one line. The "Changes" window and `kvtb diff` show it.

#include <string>
#include <vector>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;

enum class ItemChange {
  Changed,  // fields differ
  New,      // not in the stock data (or the first project)
  Removed,  // in the first project only
  LeftOut,  // a stock item the project leaves out of the archive
};

struct FieldDifference {
  std::string Field;
  std::string Before;  // the stock (or first project's) value as text
  std::string After;   // the project's (or second project's) value
};

struct ItemDifference {
  ComponentKind Kind = ComponentKind::Whole;  // Whole: the project's own settings
  std::string ID;                             // the item's ID (a warheads row's ID)
  std::string Name;
  ItemChange Change = ItemChange::Changed;
  bool Ignored = false;  // a new item that is left out of the archive
  int Element = 0;       // the item's element in the (second) project, 0 when it has none
  std::vector<FieldDifference> Fields;
};

// The project against the current standard (the session's standard set): kinds in the table's
// order, items by ID, fields in each kind's field order.
std::vector<ItemDifference> CompareWithStock(const Session& session, const DataSet& project);

// Two projects: `before` then `after`; the project settings (archive, priority, required
// archives, model files) come first.
std::vector<ItemDifference> CompareProjects(const Session& session, const DataSet& before,
                                            const DataSet& after);

// The kind's words in lists and lines ("weapons", "warheads", "project").
std::string DifferenceKindText(ComponentKind kind);
// "new", "removed", "left out of the archive", "new, left out of the archive" or "changed".
std::string ItemChangeText(const ItemDifference& item);

// One line per changed field and per new, removed or left-out item (code page 1252):
//   weapons MG1Mk1 (Machinegun): Firepower 18 -> 24
//   weapons DemoGun (Demo Gun): new
//   project: Priority 500 -> 510
std::vector<std::string> DifferenceLines(const std::vector<ItemDifference>& items);

}  // namespace tb
