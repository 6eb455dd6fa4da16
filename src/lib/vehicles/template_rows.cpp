/*
 * Reads and writes unit templates as rows of a database text file, one row per template, and uses
 * default lines to shorten component slots that repeat. A value with "=" as its 4th to 7th
 * character, such as "Sensor=" followed by an ID, sets that slot's default; an empty slot cell in
 * a later row then means that default. Reader and writer both start from the null component IDs
 * and update the defaults as they walk the rows in order, so a written file reads back to the same
 * slot values.
 */
#include "vehicles/template_rows.h"

#include <array>

#include "core/text.h"
#include "data/database_file.h"
#include "data/kind_rows.h"
#include "vehicles/template_data.h"

namespace tb {

namespace {

// The slots that default lines can stand for, in the order the writer considers them.
enum Slot : std::size_t { kBody, kProp, kSensor, kEcm, kRepair, kSlotCount };

// These are compared with the lower-cased key of a default line, so "ECM=" and "ecm=" both set the
// ECM default.
constexpr std::array<std::string_view, kSlotCount> kSlotWords{"body", "prop", "sensor", "ecm",
                                                              "repair"};
constexpr std::array<std::string_view, kSlotCount> kSlotLines{
    "Body=", "Prop=", "Sensor=", "ECM=", "Repair="};

using Defaults = std::array<std::string, kSlotCount>;

// These are the starting defaults for both reading and writing, so in a file without default lines
// an empty slot means the null component.
Defaults NullDefaults() {
  return {"ZNULLBODY", "ZNULLPROP", std::string(kNullSensorId), std::string(kNullEcmId),
          std::string(kNullRepairId)};
}

// Maps a slot number to its template field; any number past kEcm, including kSlotCount, lands on
// Repair.
std::string& SlotOf(UnitTemplateData& t, std::size_t slot) {
  switch (slot) {
    case kBody:
      return t.Body;
    case kProp:
      return t.Prop;
    case kSensor:
      return t.Sensor;
    case kEcm:
      return t.ECM;
    default:
      return t.Repair;
  }
}

// The const overload reuses the mutable one and only reads the field it returns.
const std::string& SlotOf(const UnitTemplateData& t, std::size_t slot) {
  return SlotOf(const_cast<UnitTemplateData&>(t), slot);
}

// The position of the "=" of a default line (the 4th to 7th character), or npos.
std::size_t DefaultMark(std::string_view value) {
  // Positions 3 to 6 fit the keys: "ECM=" has its '=' at 3 and "Repair=" has it at 6. A template
  // ID with '=' in that range is taken as a default line.
  for (std::size_t i = 3; i <= 6 && i < value.size(); ++i) {
    if (value[i] == '=') return i;
  }
  return std::string_view::npos;
}

// A key that names no slot changes nothing; the new default is everything after the '=', and it
// may be empty.
void TakeDefault(Defaults& defaults, std::string_view line, std::size_t mark) {
  const std::string word = ToLower(line.substr(0, mark));
  for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
    if (word == kSlotWords[slot]) defaults[slot] = std::string(line.substr(mark + 1));
  }
}

void ReadValues(RowReader& row, UnitTemplateData& t, const Defaults& defaults, int version) {
  auto slot = [&](std::size_t which) {
    std::string value = row.Text();
    // An empty cell takes the current default, so after a line "Prop=" plus an ID, an empty prop
    // cell reads as that ID.
    SlotOf(t, which) = value.empty() ? defaults[which] : std::move(value);
  };
  t.Name = row.Text();
  t.Type = row.I16();
  t.Player = row.I16();
  slot(kBody);
  slot(kProp);
  slot(kSensor);
  slot(kEcm);
  if (version < kTemplateSectionVersion) row.Text();  // a value older sections carry, unused
  slot(kRepair);
  // With digits set, a row may give the turret type as "1" to "6" instead of a code.
  t.TurretType = static_cast<std::int16_t>(TurretTypeOfCode(row.Text(), true));
  t.Turret = row.Text();
}

}  // namespace

int ReadTemplateRows(Session& session, DtbReader& reader, int mode, int version) {
  auto& records = session.StandardSet.Templates;
  // Add mode clears the templates before reading; the other modes keep the existing ones and place
  // each row among them.
  if (mode == kSectionAdd) records.Clear();
  session.WriteLog("[");
  Defaults defaults = NullDefaults();
  while (!reader.AtEnd()) {
    const std::string id = reader.ReadValue(true);
    if (IsEndValue(id)) break;
    // An empty first value at the very end is a trailing blank, not a template.
    if (id.empty() && reader.AtEnd()) break;
    if (const std::size_t mark = DefaultMark(id); mark != std::string::npos) {
      TakeDefault(defaults, id, mark);
      continue;
    }
    // The ZNULLDESIGN row always overwrites element 0 instead of being added or placed, whatever
    // the mode.
    const bool isNull = id == kNullTemplateId;
    std::string after, before;
    // Outside add mode, every row other than the null template carries two more IDs after its own,
    // which are read into after and before for PlaceRecord.
    if (!isNull && mode != kSectionAdd) {
      if (id == "KILL") {
        // What such a row should do was never settled: it and the ID it names are skipped.
        session.WriteLog("{\\cf12 Warning}:  KILL row for " + reader.ReadValue() + " skipped");
        continue;
      }
      after = reader.ReadValue();
      before = reader.ReadValue();
    }
    UnitTemplateData t;
    t.ID = id;
    RowReader row(reader);
    ReadValues(row, t, defaults, version);
    if (row.HasProblem()) {
      session.WriteLog("{\\cf12 Warning}:  Bad value " + row.Problem() + " in the row of " + id);
    }
    if (isNull) {
      records.Items[0] = std::move(t);
    } else if (mode == kSectionAdd) {
      records.Items.push_back(std::move(t));
    } else {
      PlaceRecord(records.Items, std::move(t), after, before, 1);
    }
  }
  // The value logged as the number of templates available is the same one returned to the caller.
  const int last = records.Last();
  session.WriteLog("]{\\cf3 " + FormatInt(last) + "} templates available");
  return last;
}

void WriteTemplateRowValues(DtbWriter& out, std::span<const UnitTemplateData> templates) {
  Defaults defaults = NullDefaults();
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const UnitTemplateData& t = templates[i];
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
      const std::string& value = SlotOf(t, slot);
      // A default line is considered only when the value differs from the current default and at
      // least four templates follow; with 10 templates, index 6 onward never emits one.
      if (value == defaults[slot] || i + 4 >= templates.size()) continue;
      bool shared = true;
      // The value must repeat in all four following templates, so a default line only appears when
      // it saves at least four cells.
      for (std::size_t next = i + 1; next <= i + 4; ++next) {
        shared = shared && SlotOf(templates[next], slot) == value;
      }
      if (!shared) continue;
      out.Text(std::string(kSlotLines[slot]) + value);
      out.EndRow();
      // Updating the default here makes the slot call below write this row's own cell empty,
      // because its value now equals the default.
      defaults[slot] = value;
    }
    auto slot = [&](std::size_t which) {
      const std::string& value = SlotOf(t, which);
      // An empty cell stands for the current default, which ReadValues turns back into that value.
      out.Text(value == defaults[which] ? std::string_view{} : std::string_view(value));
    };
    out.Text(t.ID).Text(t.Name).Number(t.Type).Number(t.Player);
    slot(kBody);
    slot(kProp);
    slot(kSensor);
    slot(kEcm);
    slot(kRepair);
    // The turret type is written as its short code rather than a digit; ReadValues accepts both.
    out.Text(TurretCode(t.TurretType)).Text(t.Turret);
    out.EndRow();
  }
}

int WriteTemplateRows(Session& session) {
  return WriteDatabaseFile(
      session, ComponentKind::Template, "Templates",
      [](DtbWriter& out, const DataSet& tools) {
        WriteTemplateRowValues(out, tools.Templates.Items);
      },
      "New.Units.201");
}

}  // namespace tb
