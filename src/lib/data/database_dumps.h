#pragma once

// The items of "Save Database", one line per kind: the menu's caption, the word kvtb db save's
// --kind takes, the writer and the words the file's name starts with. An item without a writer
// says why in its note (its rows are part of another kind's file), or waits for its kind.

#include <span>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;

struct DatabaseDump {
  std::string_view Caption;  // "Chassis Data"
  std::string_view Key;      // "chassis"
  ComponentKind Kind;
  int (*Write)(Session& session);  // nullptr: nothing to write
  std::string_view FileWords;      // "Bodies" for "Bodies - 1.11.dtb"
  std::string_view Note;           // why an item without a writer writes nothing
};

// In menu order.
std::span<const DatabaseDump> DatabaseDumps();
const DatabaseDump* FindDatabaseDump(std::string_view key);

}  // namespace tb
