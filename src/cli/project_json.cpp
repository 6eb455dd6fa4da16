/*
 * Converts a DataSet to and from the project JSON: dump turns the header and each kind's records
 * into one object, converting texts from CP1252 to UTF-8, and pack reads such an object back into
 * a DataSet. Both directions run through the kJsonKinds table, whose field tables drive generic
 * record conversion, with ExtraFields and per-kind converters for lists inside records. Pack
 * reports its first problem as "where: what" by throwing JsonError from Fail and catching it in
 * ProjectFromJson. After reading, pack checks the whole set for repeated IDs, for values a project
 * file cannot keep compared with the standard, and for kind capacities. ParseProjectJson comes
 * before pack, turning text into JSON while rejecting repeated keys and nesting that is too deep.
 */
#include "project_json.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>
#include <vector>

#include "compiler/model_links.h"
#include "core/encoding.h"
#include "core/text.h"
#include "data/binary_io.h"
#include "data/data_set.h"
#include "data/game_text.h"
#include "data/kind_capacity.h"
#include "data/record_ids.h"
#include "research/function_types.h"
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

// Carries the first pack failure out of any depth of reading; ProjectFromJson catches it and
// returns its text.
struct JsonError {
  std::string Text;
};

// Every pack error goes through here, so each message reads "<path>: <problem>", such as
// "weapons[2].Name: expected a text".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw JsonError{where + ": " + what};
}

// Record texts are CP1252 bytes and JSON text is UTF-8, so every text that is written goes through
// this.
Json Text(const std::string& bytes) {
  return Cp1252ToUtf8(bytes);
}

// The reverse of Text: a JSON string becomes CP1252 bytes, and a character with no CP1252 byte
// fails rather than being dropped.
std::string TextFrom(const Json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "expected a text");
  const auto bytes = Utf8ToCp1252(value.get<std::string>());
  if (!bytes) Fail(where, "holds a character that project files cannot store");
  return *bytes;
}

// Accepts only JSON integers within low..high; a float such as 3.0 fails as not a whole number.
long long IntegerFrom(const Json& value, const std::string& where, long long low, long long high) {
  if (!value.is_number_integer()) Fail(where, "expected a whole number");
  // An unsigned value above the largest long long cannot be read as one, so it is replaced by high
  // + 1 and fails the range check below.
  const long long number =
      value.is_number_unsigned() &&
              value.get<unsigned long long>() >
                  static_cast<unsigned long long>(std::numeric_limits<long long>::max())
          ? high + 1
          : value.get<long long>();
  if (number < low || number > high) {
    Fail(where, std::to_string(number) + " is outside " + std::to_string(low) + ".." +
                    std::to_string(high));
  }
  return number;
}

// A text the project file stores as a NameText: at most 63 characters.
std::string NameTextFrom(const Json& value, const std::string& where) {
  std::string text = TextFrom(value, where);
  // The limit counts CP1252 bytes, which after TextFrom means one byte per character.
  if (text.size() > kNameTextMost) {
    Fail(where, "holds " + std::to_string(text.size()) + " characters; at most " +
                    std::to_string(kNameTextMost) + " fit");
  }
  return text;
}

// A file name of the header: a NameText the archive tool and the resource lists can carry.
std::string HeaderNameFrom(const Json& value, const std::string& where) {
  // The name must fit a NameText first; HeaderFileNameProblem then returns a non-empty reason for
  // a name it rejects.
  std::string name = NameTextFrom(value, where);
  if (const std::string problem = HeaderFileNameProblem(name); !problem.empty()) {
    Fail(where, problem);
  }
  return name;
}

// Only JSON true and false count; 0 and 1 fail.
bool TruthFrom(const Json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "expected true or false");
  return value.get<bool>();
}

// Bounds the value by Int's own range, so std::int16_t gives -32768..32767 and the cast cannot
// wrap.
template <class Int>
Int TypedInteger(const Json& value, const std::string& where) {
  return static_cast<Int>(
      IntegerFrom(value, where, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

// Writes each field of the table under its Name; texts are converted to UTF-8 and other members go
// in as they are, while members outside the table are left to ExtraFields.
template <class Record>
Json RecordToJson(const Record& record, std::span<const RecordField<Record>> fields) {
  Json object = Json::object();
  for (const auto& field : fields) {
    std::visit(
        [&](auto member) {
          using Value = std::decay_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            object[std::string(field.Name)] = Text(record.*member);
          } else {
            object[std::string(field.Name)] = record.*member;
          }
        },
        field.Member);
  }
  return object;
}

// A record's members that are not in its field table (lists, pairs): dump adds them to the
// record's object, pack gives each key the table does not know to `FromJson`, which returns
// false for a key it does not know either.
template <class Record>
struct ExtraFields {
  void (*ToJson)(const Record& record, Json& object) = nullptr;
  bool (*FromJson)(const std::string& key, const Json& value, const std::string& where,
                   Record& record) = nullptr;
};

template <class Record>
Record RecordFromJson(const Json& object, std::span<const RecordField<Record>> fields,
                      const std::string& where, const ExtraFields<Record>& extra = {}) {
  if (!object.is_object()) Fail(where, "expected an object");
  // Fields the object leaves out keep their value-initialized state (zero, false or empty); texts
  // are checked again after the loop, so a required text cannot be omitted.
  Record record{};
  for (const auto& item : object.items()) {
    // Named, not bound: the field's lambda below uses them.
    const std::string& key = item.key();
    const Json& value = item.value();
    const std::string at = where + "." + key;
    const RecordField<Record>* field = nullptr;
    // A linear search over the table; a key matches a field only by its exact Name, letter case
    // included.
    for (const auto& candidate : fields) {
      if (candidate.Name == key) field = &candidate;
    }
    // Only a key the table lacks is offered to the extras; when FromJson returns true the key
    // counts as handled, whether it read the value (chassis Armor) or left it to the caller (topic
    // lists).
    if (!field && extra.FromJson && extra.FromJson(key, value, at, record)) continue;
    if (!field) Fail(at, "unknown field");
    std::visit(
        [&](auto member) {
          using Value = std::decay_t<decltype(record.*member)>;
          if constexpr (std::is_same_v<Value, std::string>) {
            record.*member = TextFrom(value, at);
            // RecordTextProblem judges the converted text by the field's Form and returns a
            // non-empty reason to reject it.
            if (const std::string problem = RecordTextProblem(key, record.*member, field->Form);
                !problem.empty()) {
              Fail(at, problem);
            }
          } else if constexpr (std::is_same_v<Value, bool>) {
            record.*member = TruthFrom(value, at);
          } else {
            // FieldRange gives the field's bounds for its value type; an out-of-range number fails
            // here, so the cast cannot change it.
            const auto [low, high] = FieldRange<Record, Value>(*field);
            record.*member = static_cast<Value>(IntegerFrom(value, at, low, high));
          }
        },
        field->Member);
    // What the project record keeps: lengths, fields it does not store.
    if (const std::string problem = FieldValueProblem(record, *field); !problem.empty()) {
      Fail(at, problem);
    }
  }
  // Texts the JSON left out are empty: an ID or a name must be given.
  for (const auto& field : fields) {
    // Only string members are checked; texts the JSON gave were already checked above and pass
    // again unchanged.
    if (const auto* member = std::get_if<std::string Record::*>(&field.Member)) {
      if (const std::string problem = RecordTextProblem(field.Name, record.**member, field.Form);
          !problem.empty()) {
        Fail(where + "." + std::string(field.Name), problem);
      }
    }
  }
  return record;
}

// Rejects any key outside `allowed`, naming it in the path, so a misspelt key fails instead of
// being ignored; a non-object fails too.
void OnlyKeys(const Json& object, const std::string& where, std::set<std::string> allowed) {
  if (!object.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : object.items()) {
    if (!allowed.count(key)) Fail(where + "." + key, "unknown field");
  }
}

// Null when the key is absent, so callers can tell a missing key from one that holds null.
const Json* Member(const Json& object, const std::string& key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Only keys that are present change `set`; an absent Standard, ArchiveFile or Priority keeps the
// value `set` already had.
void HeaderFromJson(const Json& header, DataSet& set) {
  const std::string where = "header";
  OnlyKeys(header, where,
           {"FileName", "FileKind", "LoadedKinds", "FormatVersion", "CreatorVersion", "Standard",
            "ArchiveFile", "InternalName", "Priority", "Corequisites", "ModelLinks"});
  // FileName, FileKind, LoadedKinds, FormatVersion and CreatorVersion describe a loaded file;
  // a packed file gets its own. They are checked for their types only.
  if (const Json* v = Member(header, "FileName")) TextFrom(*v, where + ".FileName");
  if (const Json* v = Member(header, "FileKind"))
    TypedInteger<std::int16_t>(*v, where + ".FileKind");
  if (const Json* v = Member(header, "LoadedKinds")) {
    // Checked against the std::uint32_t range; like the other descriptive keys, the value is then
    // dropped.
    IntegerFrom(*v, where + ".LoadedKinds", 0, std::numeric_limits<std::uint32_t>::max());
  }
  if (const Json* v = Member(header, "FormatVersion")) {
    TypedInteger<std::int16_t>(*v, where + ".FormatVersion");
  }
  if (const Json* v = Member(header, "CreatorVersion")) TextFrom(*v, where + ".CreatorVersion");
  if (const Json* v = Member(header, "Standard")) {
    set.Standard = TextFrom(*v, where + ".Standard");
    // Standard has its own bound of 255 bytes instead of the NameText limit.
    if (set.Standard.size() > 255) {
      Fail(where + ".Standard",
           "holds " + std::to_string(set.Standard.size()) + " characters; at most 255 fit");
    }
  }
  if (const Json* v = Member(header, "ArchiveFile")) {
    set.ArchiveFile = HeaderNameFrom(*v, where + ".ArchiveFile");
  }
  if (const Json* v = Member(header, "InternalName")) {
    set.InternalName = HeaderNameFrom(*v, where + ".InternalName");
  }
  if (const Json* v = Member(header, "Priority")) {
    set.Priority = TypedInteger<std::int32_t>(*v, where + ".Priority");
  }
  if (const Json* list = Member(header, "Corequisites")) {
    if (!list->is_array()) Fail(where + ".Corequisites", "expected a list");
    // A given list replaces the whole previous list, so an empty list removes every corequisite.
    set.Corequisites.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = where + ".Corequisites[" + std::to_string(i) + "]";
      const Json& entry = (*list)[i];
      OnlyKeys(entry, at, {"ArchiveFile", "InternalName", "Priority"});
      // Keys that an entry leaves out keep CorequisiteArchive's default values.
      CorequisiteArchive archive;
      if (const Json* v = Member(entry, "ArchiveFile")) {
        archive.ArchiveFile = HeaderNameFrom(*v, at + ".ArchiveFile");
      }
      if (const Json* v = Member(entry, "InternalName")) {
        archive.InternalName = HeaderNameFrom(*v, at + ".InternalName");
      }
      if (const Json* v = Member(entry, "Priority")) {
        archive.Priority = TypedInteger<std::int32_t>(*v, at + ".Priority");
      }
      set.Corequisites.push_back(std::move(archive));
    }
  }
  if (const Json* list = Member(header, "ModelLinks")) {
    if (!list->is_array()) Fail(where + ".ModelLinks", "expected a list");
    // As with Corequisites, a given list replaces the old one; each link must be a valid header
    // file name.
    set.ModelLinks.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
      set.ModelLinks.push_back(
          HeaderNameFrom((*list)[i], where + ".ModelLinks[" + std::to_string(i) + "]"));
    }
  }
}

// Rows are matched by position, not by ID: entry i sets Rows[i + 1], because dump skips row 0. A
// list shorter than the chart leaves the later rows as `set` had them.
void WarheadsFromJson(const Json& rows, DataSet& set) {
  if (!rows.is_array()) Fail("warheads", "expected a list");
  if (rows.size() > kWarheadRows) Fail("warheads", "the chart has 6 rows");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string at = "warheads[" + std::to_string(i) + "]";
    const Json& entry = rows[i];
    OnlyKeys(entry, at, {"ID", "Name", "Enabled", "Modifiers"});
    WarheadRow& row = set.Warheads.Rows[i + 1];
    if (const Json* v = Member(entry, "ID")) row.ID = TextFrom(*v, at + ".ID");
    if (const Json* v = Member(entry, "Name")) row.Name = TextFrom(*v, at + ".Name");
    if (const Json* v = Member(entry, "Enabled")) row.Enabled = TruthFrom(*v, at + ".Enabled");
    if (const Json* v = Member(entry, "Modifiers")) {
      // Modifiers needs exactly kTargetTypeCount values, one per target type; a shorter list fails
      // rather than filling only part of the row.
      if (!v->is_array() || v->size() != kTargetTypeCount) {
        Fail(at + ".Modifiers", "expected a list of 13 numbers");
      }
      for (std::size_t t = 0; t < kTargetTypeCount; ++t) {
        row.Modifiers[t] =
            TypedInteger<std::int16_t>((*v)[t], at + ".Modifiers[" + std::to_string(t) + "]");
      }
    }
  }
}

// Item 0 is not written, so JSON index i is item i + 1; the checks below undo this offset with
// Element - 1 and p - 1.
template <class Record>
Json RecordsToJson(const KindRecords<Record>& records, std::span<const RecordField<Record>> fields,
                   const ExtraFields<Record>& extra = {}) {
  Json list = Json::array();
  for (std::size_t i = 1; i < records.Items.size(); ++i) {
    Json object = RecordToJson(records.Items[i], fields);
    if (extra.ToJson) extra.ToJson(records.Items[i], object);
    list.push_back(std::move(object));
  }
  return list;
}

// `check`, when given, finds what the kind's record cannot hold across its fields.
template <class Record>
void RecordsFromJson(const Json& list, KindRecords<Record>& records,
                     std::span<const RecordField<Record>> fields, std::string_view key,
                     const ExtraFields<Record>& extra = {},
                     std::string (*check)(const Record&) = nullptr) {
  const std::string where(key);
  if (!list.is_array()) Fail(where, "expected a list");
  // The kind is cleared before reading, so a given list replaces all the kind's records and an
  // empty list leaves none.
  records.Clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    // Records are appended in JSON order; a failing record stops the read and leaves the records
    // before it in place.
    records.Items.push_back(RecordFromJson<Record>(list[i], fields, at, extra));
    // The check sees the whole record after RecordFromJson has checked each field on its own; only
    // weapons pass one (WeaponRecordProblem).
    if (check) {
      if (const std::string problem = check(records.Items.back()); !problem.empty()) {
        Fail(at, problem);
      }
    }
  }
}

constexpr const char* kNotEnabledHoldsStock =
    "a row that is not enabled holds the standard's values; set \"Enabled\" to true to keep "
    "these";

// What the project record cannot keep of the chart: a row that is not enabled holds the stock
// values (only enabled rows are kept; the others follow the standard), and no row stores its
// ID or name.
void WarheadsAgainstStock(const DataSet& set, const DataSet& standard) {
  // Rows 1..kWarheadRows are compared and reported with JSON index r - 1, the same offset
  // WarheadsFromJson uses.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = set.Warheads.Rows[r];
    const WarheadRow& stock = standard.Warheads.Rows[r];
    const std::string at = "warheads[" + std::to_string(r - 1) + "]";
    // The JSON may carry ID and Name, since dump writes them, but only unchanged: any difference
    // from the standard's fails because pack cannot store it.
    if (row.ID != stock.ID) {
      Fail(at + ".ID", "is not kept in a project file; the standard's is \"" + stock.ID + "\"");
    }
    if (row.Name != stock.Name) {
      Fail(at + ".Name", "is not kept in a project file; the standard's is \"" + stock.Name + "\"");
    }
    // An enabled row may hold any modifiers; a disabled row must match the standard's exactly,
    // because its own values would not be kept.
    if (!row.Enabled && row.Modifiers != stock.Modifiers) {
      Fail(at + ".Modifiers", kNotEnabledHoldsStock);
    }
  }
}

// The terrain table likewise: a row that is not enabled follows the standard's.
void TerrainAgainstStock(const DataSet& set, const DataSet& standard) {
  // Each row is compared with the row at the same position in the standard's table.
  for (std::size_t r = 0; r < set.Terrain.Rows.size(); ++r) {
    const TerrainRow& row = set.Terrain.Rows[r];
    if (!row.Enabled && row.Cells != standard.Terrain.Rows[r].Cells) {
      Fail("terrain[" + std::to_string(r) + "].Cells", kNotEnabledHoldsStock);
    }
  }
}

// The key of the list that holds the kind's records.
std::string_view JsonKeyOf(ComponentKind kind) {
  // ArrayKindOf maps a kind to the kind whose list holds it, so kinds that share a list share one
  // key; the default case gives "functions".
  switch (ArrayKindOf(kind)) {
    case ComponentKind::Weapon:
      return "weapons";
    case ComponentKind::Commander:
      return "commanders";
    case ComponentKind::Sensor:
      return "sensors";
    case ComponentKind::Repair:
      return "maintenance";
    case ComponentKind::Chassis:
      return "chassis";
    case ComponentKind::Propulsion:
      return "propulsion";
    case ComponentKind::Template:
      return "templates";
    case ComponentKind::Structure:
      return "structures";
    case ComponentKind::Feature:
      return "features";
    case ComponentKind::Topic:
      return "topics";
    case ComponentKind::Message:
      return "messages";
    default:
      return "functions";
  }
}

// The game and the compile find the first record of an ID only.
void IdsOnce(const DataSet& set) {
  // Only the first repeat is reported, and the later record is the one blamed. Example: weapon
  // items 2 and 5 both with ID "X" give "weapons[4].ID: "X" is the ID of weapons[1] too".
  for (const RepeatedId& repeated : RepeatedIds(set)) {
    const std::string key(JsonKeyOf(repeated.First.Kind));
    Fail(key + "[" + std::to_string(repeated.Second.Element - 1) + "].ID",
         "\"" + repeated.ID + "\" is the ID of " + key + "[" +
             std::to_string(repeated.First.Element - 1) + "] too; two " +
             std::string(KindInfo(repeated.First.Kind).Words) + " cannot share an ID");
  }
}

// A propulsion's graphics entries for a chassis the project file cannot find (neither the
// project nor the standard has it): the file keeps only entries for known chassis.
void GfxAgainstChassis(const DataSet& set, const DataSet& standard) {
  std::set<std::string> chassis;
  // Takes the IDs from both sets, so an entry may name a chassis the project does not redefine.
  for (const DataSet* source : {&set, &standard}) {
    for (const ChassisData& body : source->Chassis.Items) chassis.insert(body.ID);
  }
  for (std::size_t p = 1; p < set.Propulsion.Items.size(); ++p) {
    const auto& entries = set.Propulsion.Items[p].GfxList;
    for (std::size_t e = 0; e < entries.size(); ++e) {
      if (chassis.contains(entries[e].BodyID)) continue;
      Fail("propulsion[" + std::to_string(p - 1) + "].GfxList[" + std::to_string(e) + "].BodyID",
           "\"" + entries[e].BodyID +
               "\" is neither a chassis of the project nor of the standard; a project file keeps "
               "graphics for known chassis only");
    }
  }
}

// A chassis' armour: "Armor": [kinetic, thermal].
const ExtraFields<ChassisData> kChassisExtras{
    [](const ChassisData& chassis, Json& object) { object["Armor"] = chassis.Armor; },
    [](const std::string& key, const Json& value, const std::string& where, ChassisData& chassis) {
      // Returning false for any other key lets RecordFromJson report it as unknown.
      if (key != "Armor") return false;
      // The list must have exactly as many numbers as the Armor array, each read as an int16.
      if (!value.is_array() || value.size() != chassis.Armor.size()) {
        Fail(where, "expected a list of 2 numbers (kinetic, thermal)");
      }
      for (std::size_t i = 0; i < chassis.Armor.size(); ++i) {
        chassis.Armor[i] =
            TypedInteger<std::int16_t>(value[i], where + "[" + std::to_string(i) + "]");
      }
      return true;
    }};

// A propulsion's graphics entries: "GfxList": [{"BodyID": ..., "LeftGFX": ...}, ...].
const ExtraFields<PropulsionData> kPropulsionExtras{
    [](const PropulsionData& propulsion, Json& object) {
      Json entries = Json::array();
      for (const PropulsionGfxData& entry : propulsion.GfxList) {
        entries.push_back(RecordToJson(entry, PropulsionGfxFields()));
      }
      object["GfxList"] = std::move(entries);
    },
    [](const std::string& key, const Json& value, const std::string& where,
       PropulsionData& propulsion) {
      if (key != "GfxList") return false;
      if (!value.is_array()) Fail(where, "expected a list");
      // The list is rebuilt from empty, so the duplicate test below sees only the entries taken
      // from this same JSON list.
      propulsion.GfxList.clear();
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        PropulsionGfxData entry =
            RecordFromJson<PropulsionGfxData>(value[i], PropulsionGfxFields(), at);
        // What the project file keeps: one entry per chassis, each with a model.
        if (entry.BodyID.empty() || entry.BodyID == "0") Fail(at + ".BodyID", "names no chassis");
        // A non-negative result means an earlier entry of this list already names the same
        // chassis.
        if (FindGfxEntry(propulsion, entry.BodyID) >= 0) {
          Fail(at + ".BodyID",
               "\"" + entry.BodyID + "\" has an entry before this one; a chassis has one entry");
        }
        // HasGfxModels decides; the message describes an entry whose LeftGFX and RightGFX are both
        // "0".
        if (!HasGfxModels(entry)) {
          Fail(at,
               "has no model (LeftGFX and RightGFX are \"0\"); a project file keeps entries "
               "with a model only");
        }
        propulsion.GfxList.push_back(std::move(entry));
      }
      return true;
    }};

// The terrain table: nine rows (propulsion types 0 to 8), each its Enabled flag and its
// thirteen cells (the power ratio, then the speed factors of terrain types 1 to 12).
Json TerrainToJson(const DataSet& set) {
  Json rows = Json::array();
  // Writes every row, enabled or not, so pack can compare the disabled rows with the standard.
  for (const TerrainRow& row : set.Terrain.Rows) {
    rows.push_back(Json{{"Enabled", row.Enabled}, {"Cells", row.Cells}});
  }
  return rows;
}

void TerrainFromJson(const Json& rows, DataSet& set) {
  // Unlike warheads, terrain must list exactly kTerrainRows rows, so JSON row r is table row r
  // with no offset.
  if (!rows.is_array() || rows.size() != kTerrainRows) {
    Fail("terrain", "expected a list of the 9 rows");
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string at = "terrain[" + std::to_string(r) + "]";
    const Json& entry = rows[r];
    // Keys a row leaves out keep that row's current Enabled flag or cells.
    OnlyKeys(entry, at, {"Enabled", "Cells"});
    TerrainRow& row = set.Terrain.Rows[r];
    if (const Json* v = Member(entry, "Enabled")) row.Enabled = TruthFrom(*v, at + ".Enabled");
    if (const Json* v = Member(entry, "Cells")) {
      // Cells needs exactly kTerrainCells values, each read as an int16.
      if (!v->is_array() || v->size() != kTerrainCells) {
        Fail(at + ".Cells", "expected a list of 13 numbers");
      }
      for (std::size_t c = 0; c < kTerrainCells; ++c) {
        row.Cells[c] =
            TypedInteger<std::int16_t>((*v)[c], at + ".Cells[" + std::to_string(c) + "]");
      }
    }
  }
}

// Writes rows 1..kWarheadRows; row 0 is left out, which is why WarheadsFromJson writes entry i to
// row i + 1.
Json WarheadsToJson(const DataSet& set) {
  Json rows = Json::array();
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = set.Warheads.Rows[r];
    // ID and Name are written out, though pack accepts them only when they equal the standard's,
    // if one is given.
    rows.push_back(Json{{"ID", Text(row.ID)},
                        {"Name", Text(row.Name)},
                        {"Enabled", row.Enabled},
                        {"Modifiers", row.Modifiers}});
  }
  return rows;
}

// A list inside a record (prerequisites, results), each entry by its own fields.
template <class Entry>
Json EntriesToJson(const std::vector<Entry>& entries, std::span<const RecordField<Entry>> fields) {
  Json list = Json::array();
  for (const Entry& entry : entries) list.push_back(RecordToJson(entry, fields));
  return list;
}

// Each entry is a full record with its own field table, so a missing required text in an entry
// fails just as it does in a top-level record.
template <class Entry>
std::vector<Entry> EntriesFromJson(const Json& list, std::span<const RecordField<Entry>> fields,
                                   const std::string& where) {
  if (!list.is_array()) Fail(where, "expected a list");
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < list.size(); ++i) {
    entries.push_back(
        RecordFromJson<Entry>(list[i], fields, where + "[" + std::to_string(i) + "]"));
  }
  return entries;
}

// A kind whose records carry lists: `toJson` and `fromJson` convert one record.
template <class Record, class ToJson>
Json KindToJson(const KindRecords<Record>& records, ToJson&& toJson) {
  Json list = Json::array();
  // Starts at item 1 like RecordsToJson, so both kinds of record list use one index scheme.
  for (std::size_t i = 1; i < records.Items.size(); ++i) list.push_back(toJson(records.Items[i]));
  return list;
}

template <class Record, class FromJson>
void KindFromJson(const Json& list, KindRecords<Record>& records, std::string_view key,
                  FromJson&& fromJson) {
  const std::string where(key);
  if (!list.is_array()) Fail(where, "expected a list");
  // The kind is cleared first, so the JSON list replaces every record of that kind.
  records.Clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    records.Items.push_back(fromJson(list[i], where + "[" + std::to_string(i) + "]"));
  }
}

Json TopicToJson(const ResearchTopicData& topic) {
  Json object = RecordToJson(topic, TopicFields());
  object["Prerequisites"] = EntriesToJson(topic.Prerequisites, PrerequisiteFields());
  object["Results"] = EntriesToJson(topic.Results, ResultFields());
  return object;
}

ResearchTopicData TopicFromJson(const Json& object, const std::string& where) {
  // This extra only claims the two list keys so that RecordFromJson does not call them unknown;
  // the lists are read after the record itself.
  const ExtraFields<ResearchTopicData> lists{
      nullptr, [](const std::string& key, const Json&, const std::string&, ResearchTopicData&) {
        return key == "Prerequisites" || key == "Results";
      }};
  auto topic = RecordFromJson(object, TopicFields(), where, lists);
  // A list left out keeps the value-initialized empty list.
  if (const Json* v = Member(object, "Prerequisites")) {
    topic.Prerequisites = EntriesFromJson(*v, PrerequisiteFields(), where + ".Prerequisites");
  }
  if (const Json* v = Member(object, "Results")) {
    topic.Results = EntriesFromJson(*v, ResultFields(), where + ".Results");
  }
  return topic;
}

Json MessageToJson(const ResearchMessageData& message) {
  Json object = RecordToJson(message, MessageFields());
  object["Slots"] = Json::array();
  for (const MessageSlot& slot : message.Slots) {
    object["Slots"].push_back(RecordToJson(slot, MessageSlotFields()));
  }
  return object;
}

ResearchMessageData MessageFromJson(const Json& object, const std::string& where) {
  const ExtraFields<ResearchMessageData> lists{
      nullptr, [](const std::string& key, const Json&, const std::string&, ResearchMessageData&) {
        return key == "Slots";
      }};
  auto message = RecordFromJson(object, MessageFields(), where, lists);
  if (const Json* v = Member(object, "Slots")) {
    const std::string at = where + ".Slots";
    // Slots is all or nothing: either exactly kMessageSlots entries, or the key is left out and
    // the slots stay value-initialized.
    if (!v->is_array() || v->size() != kMessageSlots) Fail(at, "expected a list of 4 slots");
    for (std::size_t i = 0; i < kMessageSlots; ++i) {
      message.Slots[i] =
          RecordFromJson((*v)[i], MessageSlotFields(), at + "[" + std::to_string(i) + "]");
    }
  }
  return message;
}

Json FunctionToJson(const FunctionData& function) {
  Json object = RecordToJson(function, FunctionFields());
  object["Params"] = Json::array();
  for (const std::string& param : function.Params) object["Params"].push_back(Text(param));
  return object;
}

FunctionData FunctionFromJson(const Json& object, const std::string& where) {
  // Claims "Params" so it passes the field check; the parameters are read below, once Type is
  // known.
  const ExtraFields<FunctionData> lists{
      nullptr, [](const std::string& key, const Json&, const std::string&, FunctionData&) {
        return key == "Params";
      }};
  auto function = RecordFromJson(object, FunctionFields(), where, lists);
  // The signature follows the type: one given must be the type's, one left out is.
  const std::string signature(FunctionSignature(function.Type));
  if (Member(object, "Signature") && function.Signature != signature) {
    Fail(where + ".Signature", "\"" + function.Signature + "\" is not the signature of type " +
                                   std::to_string(function.Type) + ", \"" + signature + "\"");
  }
  // Overwrites what RecordFromJson read, so the stored Signature is the type's whether or not the
  // JSON gave one.
  function.Signature = signature;
  const std::string at = where + ".Params";
  const Json* v = Member(object, "Params");
  // FunctionParamCount sets how many parameters the type takes; Params must hold exactly that
  // many, and may be left out only when the count is zero.
  const auto count = static_cast<std::size_t>(FunctionParamCount(function.Type));
  if (!v && count > 0) Fail(at, "missing");
  if (v) {
    if (!v->is_array()) Fail(at, "expected a list");
    if (v->size() != count) {
      Fail(at, "type " + std::to_string(function.Type) + " takes " + std::to_string(count) +
                   " parameters");
    }
    // Each parameter is checked by its position, because FunctionParamProblem is asked about
    // parameter i of this type.
    for (std::size_t i = 0; i < count; ++i) {
      const std::string here = at + "[" + std::to_string(i) + "]";
      std::string param = TextFrom((*v)[i], here);
      if (const std::string problem =
              FunctionParamProblem(function.Type, static_cast<int>(i), param);
          !problem.empty()) {
        Fail(here, problem);
      }
      // The length limit counts CP1252 bytes and is applied after the type's own check.
      if (param.size() > kMostFunctionParamLength) {
        Fail(here, "holds " + std::to_string(param.size()) + " characters; at most " +
                       std::to_string(kMostFunctionParamLength) + " fit");
      }
      function.Params.push_back(std::move(param));
    }
  }
  return function;
}

// One line per kind, in the order dump writes them; pack takes each key it finds.
struct JsonKind {
  // The top-level key, used both as the JSON member name and as the root of error paths.
  std::string_view Key;
  Json (*ToJson)(const DataSet& set);
  void (*FromJson)(const Json& value, DataSet& set);
};

// Dump writes the kinds in this order, and pack reads them in this order whatever order the JSON
// uses; each FromJson changes only its own part of `set`.
const JsonKind kJsonKinds[] = {
    {"weapons", [](const DataSet& set) { return RecordsToJson(set.Weapons, WeaponFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Weapons, WeaponFields(), "weapons", {}, WeaponRecordProblem);
     }},
    {"commanders",
     [](const DataSet& set) { return RecordsToJson(set.Commanders, CommanderFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Commanders, CommanderFields(), "commanders");
     }},
    {"sensors", [](const DataSet& set) { return RecordsToJson(set.Sensors, SensorFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Sensors, SensorFields(), "sensors");
     }},
    {"maintenance",
     [](const DataSet& set) { return RecordsToJson(set.Maintenance, RepairFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Maintenance, RepairFields(), "maintenance");
     }},
    {"chassis",
     [](const DataSet& set) { return RecordsToJson(set.Chassis, ChassisFields(), kChassisExtras); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Chassis, ChassisFields(), "chassis", kChassisExtras);
     }},
    {"propulsion",
     [](const DataSet& set) {
       return RecordsToJson(set.Propulsion, PropulsionFields(), kPropulsionExtras);
     },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Propulsion, PropulsionFields(), "propulsion", kPropulsionExtras);
     }},
    {"templates", [](const DataSet& set) { return RecordsToJson(set.Templates, TemplateFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Templates, TemplateFields(), "templates");
     }},
    {"structures",
     [](const DataSet& set) { return RecordsToJson(set.Structures, StructureFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Structures, StructureFields(), "structures");
     }},
    {"features", [](const DataSet& set) { return RecordsToJson(set.Features, FeatureFields()); },
     [](const Json& value, DataSet& set) {
       RecordsFromJson(value, set.Features, FeatureFields(), "features");
     }},
    {"warheads", WarheadsToJson, WarheadsFromJson},
    {"terrain", TerrainToJson, TerrainFromJson},
    {"topics", [](const DataSet& set) { return KindToJson(set.Topics, TopicToJson); },
     [](const Json& value, DataSet& set) {
       KindFromJson(value, set.Topics, "topics", TopicFromJson);
     }},
    {"messages", [](const DataSet& set) { return KindToJson(set.Messages, MessageToJson); },
     [](const Json& value, DataSet& set) {
       KindFromJson(value, set.Messages, "messages", MessageFromJson);
     }},
    {"functions", [](const DataSet& set) { return KindToJson(set.Functions, FunctionToJson); },
     [](const Json& value, DataSet& set) {
       KindFromJson(value, set.Functions, "functions", FunctionFromJson);
     }},
};

}  // namespace

// Writes the header, including FileName, FileKind, LoadedKinds, FormatVersion and CreatorVersion,
// which pack checks for type but ignores, then each kind under its key.
Json ProjectToJson(const DataSet& set) {
  Json json = Json::object();
  Json header = Json::object();
  header["FileName"] = Text(set.FileName);
  header["FileKind"] = set.FileKind;
  header["LoadedKinds"] = set.LoadedKinds;
  header["FormatVersion"] = set.FormatVersion;
  header["CreatorVersion"] = Text(set.CreatorVersion);
  header["Standard"] = Text(set.Standard);
  header["ArchiveFile"] = Text(set.ArchiveFile);
  header["InternalName"] = Text(set.InternalName);
  header["Priority"] = set.Priority;
  // Corequisites and ModelLinks are always written, as empty lists when there are none.
  header["Corequisites"] = Json::array();
  for (const auto& archive : set.Corequisites) {
    header["Corequisites"].push_back(Json{{"ArchiveFile", Text(archive.ArchiveFile)},
                                          {"InternalName", Text(archive.InternalName)},
                                          {"Priority", archive.Priority}});
  }
  header["ModelLinks"] = Json::array();
  for (const auto& link : set.ModelLinks) header["ModelLinks"].push_back(Text(link));
  json["header"] = std::move(header);

  for (const JsonKind& kind : kJsonKinds) json[std::string(kind.Key)] = kind.ToJson(set);
  return json;
}

// Returns an empty string on success, otherwise the first problem. `set` is changed in place, so
// after a failure it holds whatever was read before it; kinds the JSON leaves out keep the records
// `set` already had.
std::string ProjectFromJson(const Json& json, DataSet& set, const DataSet* standard) {
  try {
    // The allowed top-level keys are "header" plus the kind table's keys, so a new kind needs only
    // a table row.
    std::set<std::string> keys{"header"};
    for (const JsonKind& kind : kJsonKinds) keys.insert(std::string(kind.Key));
    OnlyKeys(json, "project", keys);
    if (const Json* header = Member(json, "header")) HeaderFromJson(*header, set);
    for (const JsonKind& kind : kJsonKinds) {
      if (const Json* value = Member(json, std::string(kind.Key))) kind.FromJson(*value, set);
    }
    // Checks across the whole set run only after every kind is read, because a repeated ID or a
    // GfxList chassis may lie in another list.
    IdsOnce(set);
    // Without a standard the stock comparisons are skipped, and GfxList entries may name any
    // chassis.
    if (standard) {
      WarheadsAgainstStock(set, *standard);
      TerrainAgainstStock(set, *standard);
      GfxAgainstChassis(set, *standard);
    }
    // Only the first kind over capacity is reported, because Fail throws.
    for (const KindOverCapacity& over : KindsOverCapacity(set)) {
      const ComponentKindInfo& info = KindInfo(over.Kind);
      Fail("project", "holds " + std::to_string(over.Count) + " " + std::string(info.Words) +
                          "; a project holds at most " + std::to_string(over.Capacity));
    }
  } catch (const JsonError& error) {
    return error.Text;
  }
  return {};
}

// A project's JSON is a few levels deep; anything far deeper is not one.
constexpr std::size_t kDeepestJson = 32;

// Parses with the library's callback and tracks the open objects and lists to name where a problem
// lies; on failure it sets `error` and returns an empty Json.
Json ParseProjectJson(std::string_view text, std::string& error) {
  error.clear();
  // One frame per open object or list: its place in the project and, for an object, the keys
  // it has had so far.
  struct Frame {
    std::string Where;
    bool IsObject = false;
    std::set<std::string> Keys;
    std::string LastKey;
  };
  std::vector<Frame> frames;
  // Example: in {"weapons":[{"ID":1,"ID":2}]} the outer object is "project", the list is
  // "project.weapons" and each object in it is "project.weapons[]"; list items carry no index.
  auto childWhere = [&]() -> std::string {
    if (frames.empty()) return "project";
    const Frame& parent = frames.back();
    return parent.IsObject ? parent.Where + "." + parent.LastKey : parent.Where + "[]";
  };
  auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // The frame is pushed before the depth test, so the frame count equals the depth and the
        // 33rd nested level fails.
        frames.push_back({childWhere(), event == Json::parse_event_t::object_start, {}, {}});
        if (frames.size() > kDeepestJson) {
          // Only the first problem is kept; later ones leave `error` as it is.
          if (error.empty()) error = frames.back().Where + ": nested deeper than a project is";
          return false;  // not kept
        }
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!frames.empty()) frames.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!frames.empty() && parsed.is_string()) {
          Frame& frame = frames.back();
          // The key is remembered so that a child opened under it gets the key in its path.
          frame.LastKey = parsed.get<std::string>();
          // A repeated key is reported here because the parsed object would hold only one of its
          // values; the example above gives "project.weapons[].ID: the key appears twice...".
          if (!frame.Keys.insert(frame.LastKey).second && error.empty()) {
            error = frame.Where + "." + frame.LastKey +
                    ": the key appears twice; a project JSON names each field once";
          }
        }
        break;
      case Json::parse_event_t::value:
        break;
    }
    return true;
  };
  try {
    Json json = Json::parse(text.begin(), text.end(), callback);
    // A problem found by the callback does not stop the parse, so the result is dropped here
    // instead.
    if (!error.empty()) return {};
    return json;
  } catch (const Json::exception& failure) {
    // A syntax error replaces any problem the callback recorded.
    error = std::string("not valid JSON: ") + failure.what();
    return {};
  }
}

}  // namespace tb
