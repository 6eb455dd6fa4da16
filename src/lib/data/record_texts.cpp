#include "data/record_texts.h"

#include <span>
#include <string>

#include "data/data_set.h"
#include "data/record_fields.h"
#include "research/research_fields.h"
#include "turrets/commander_fields.h"
#include "turrets/repair_fields.h"
#include "turrets/sensor_fields.h"
#include "turrets/weapon_fields.h"
#include "vehicles/chassis_fields.h"
#include "vehicles/structure_fields.h"
#include "vehicles/propulsion_fields.h"
#include "vehicles/template_fields.h"

namespace tb {

namespace {

using Visitor = std::function<void(const RecordText&)>;

template <class Record, KindRecords<Record> DataSet::*Array,
          std::span<const RecordField<Record>> (*Fields)(), bool CharactersCheckedByKind = false>
void VisitTexts(const DataSet& set, ComponentKind kind, const Visitor& visit) {
  const auto& items = (set.*Array).Items;
  for (std::size_t i = 1; i < items.size(); ++i) {
    const Record& record = items[i];
    std::string_view name;
    if constexpr (requires { record.Name; }) name = record.Name;
    for (const auto& field : Fields()) {
      const auto* member = std::get_if<std::string Record::*>(&field.Member);
      if (!member) continue;
      visit(RecordText{kind, static_cast<int>(i), record.ID, name, field.Name, record.**member,
                       field.CommaAllowed, CharactersCheckedByKind});
    }
  }
}

struct KindTexts {
  ComponentKind Kind;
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
  for (const KindTexts& kind : kKindTexts) kind.Visit(set, kind.Kind, visit);
}

}  // namespace tb
