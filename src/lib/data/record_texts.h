#pragma once

// Every text field of every record of a data set, kind by kind, from each kind's field table:
// what the verification checks against the game's files (the character rule of game_text.h,
// empty IDs and names). Each kind with a field table adds one line to the table in the .cpp.

#include <functional>
#include <string_view>

#include "data/component_kind.h"
#include "data/game_text.h"

namespace tb {

struct DataSet;

struct RecordText {
  ComponentKind Kind;
  int Element = 0;         // in the kind's array (1 on)
  std::string_view ID;     // the record's ID
  std::string_view Name;   // the record's name, empty for kinds without one
  std::string_view Field;  // the field's name in the kind's table ("ID", "Name", "MuzzleGFX")
  std::string_view Text;   // its value
  GameTextForm Form = GameTextForm::Value;  // how its game file carries it
  // The kind's own checks report the characters of its texts (research: code 70); only an
  // empty ID or name is left to the shared check.
  bool CharactersCheckedByKind = false;
};

// Calls `visit` for each text field of elements 1 on of each kind's array.
void ForEachRecordText(const DataSet& set, const std::function<void(const RecordText&)>& visit);

}  // namespace tb
