/*
 * Walks every record of each kind that has a field table and hands each of its text fields to a
 * caller's visitor as a RecordText. ForEachRecordText runs down kKindTexts, where each row binds a
 * kind to one instantiation of VisitTexts. VisitTexts skips element 0 and passes each record to
 * VisitFields, which keeps only the table's string members. Propulsion records also send their
 * graphics entries through VisitFields, tagged with the propulsion's own ID, name and element. The
 * ID, name and text views point into the data set's records.
 */
#include "data/record_texts.h"

#include <span>
#include <string>
#include <type_traits>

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

using Visitor = std::function<void(const RecordText&)>;

// The text fields of `part` (the record itself or one entry of a list inside it).
template <class Record, class Part>
void VisitFields(const Record& record, const Part& part, std::span<const RecordField<Part>> fields,
                 ComponentKind kind, int element, bool charactersCheckedByKind,
                 const Visitor& visit) {
  std::string_view name;
  // Kinds whose record type has no Name member leave the name empty; the choice is made at compile
  // time.
  if constexpr (requires { record.Name; }) name = record.Name;
  for (const auto& field : fields) {
    // Fields that are not string members of Part (numbers, lists) hold another alternative of the
    // variant and are skipped.
    const auto* member = std::get_if<std::string Part::*>(&field.Member);
    if (!member) continue;
    // For a propulsion graphics entry the ID and name still come from the owning record, while the
    // text comes from the entry.
    visit(RecordText{kind, element, record.ID, name, field.Name, part.**member, field.Form,
                     charactersCheckedByKind});
  }
}

template <class Record, KindRecords<Record> DataSet::*Array,
          std::span<const RecordField<Record>> (*Fields)(), bool CharactersCheckedByKind = false>
void VisitTexts(const DataSet& set, ComponentKind kind, const Visitor& visit) {
  const auto& items = (set.*Array).Items;
  // Starts at 1 because element 0 is the kind's null element; an array of one item or none yields
  // nothing.
  for (std::size_t i = 1; i < items.size(); ++i) {
    const Record& record = items[i];
    const int element = static_cast<int>(i);
    VisitFields(record, record, Fields(), kind, element, CharactersCheckedByKind, visit);
    // A propulsion's graphics entries go to BodyPropulsionIMD.txt.
    if constexpr (std::is_same_v<Record, PropulsionData>) {
      for (const PropulsionGfxData& entry : record.GfxList) {
        VisitFields(record, entry, PropulsionGfxFields(), kind, element, CharactersCheckedByKind,
                    visit);
      }
    }
  }
}

struct KindTexts {
  ComponentKind Kind;
  // A plain function pointer, so that each table row can name one instantiation of VisitTexts.
  void (*Visit)(const DataSet& set, ComponentKind kind, const Visitor& visit);
};

// One line per kind that has a field table.
const KindTexts kKindTexts[] = {
    {ComponentKind::Weapon, VisitTexts<WeaponData, &DataSet::Weapons, WeaponFields>},
    {ComponentKind::Sensor, VisitTexts<SensorData, &DataSet::Sensors, SensorFields, true>},
    {ComponentKind::Repair, VisitTexts<RepairData, &DataSet::Maintenance, RepairFields, true>},
    {ComponentKind::Commander,
     VisitTexts<CommanderData, &DataSet::Commanders, CommanderFields, true>},
    {ComponentKind::Chassis, VisitTexts<ChassisData, &DataSet::Chassis, ChassisFields>},
    {ComponentKind::Propulsion, VisitTexts<PropulsionData, &DataSet::Propulsion, PropulsionFields>},
    {ComponentKind::Template, VisitTexts<UnitTemplateData, &DataSet::Templates, TemplateFields>},
    {ComponentKind::Structure, VisitTexts<StructureData, &DataSet::Structures, StructureFields>},
    {ComponentKind::Feature, VisitTexts<FeatureData, &DataSet::Features, FeatureFields>},
    {ComponentKind::Topic, VisitTexts<ResearchTopicData, &DataSet::Topics, TopicFields, true>},
    {ComponentKind::Message,
     VisitTexts<ResearchMessageData, &DataSet::Messages, MessageFields, true>},
    {ComponentKind::Function, VisitTexts<FunctionData, &DataSet::Functions, FunctionFields, true>},
};

}  // namespace

void ForEachRecordText(const DataSet& set, const Visitor& visit) {
  // Kinds are visited in the table's order, records in element order, and each record's fields in
  // its table's order before any of its graphics entries.
  for (const KindTexts& kind : kKindTexts) kind.Visit(set, kind.Kind, visit);
}

}  // namespace tb
