#pragma once

// A complete body of component data: one array per kind, the fixed tables and the project
// header. The program keeps four: the standard (stock data), the project, the compile set and
// the tool set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "data/component_kind.h"
#include "data/kind_records.h"
#include "research/function_data.h"
#include "research/research_message_data.h"
#include "research/research_topic_data.h"
#include "turrets/commander_data.h"
#include "turrets/repair_data.h"
#include "turrets/sensor_data.h"
#include "turrets/warhead_chart.h"
#include "turrets/weapon_data.h"
#include "vehicles/chassis_data.h"
#include "vehicles/feature_data.h"
#include "vehicles/propulsion_data.h"
#include "vehicles/structure_data.h"
#include "vehicles/template_data.h"
#include "vehicles/terrain_table.h"

namespace tb {

struct Session;

struct CorequisiteArchive {
  std::string ArchiveFile;
  std::string InternalName;
  std::int32_t Priority = 0;

  bool operator==(const CorequisiteArchive&) const = default;
};

// Stamps are seconds since midnight (shown and compared with the file watcher); the serials
// come from a session-wide counter and decide "changed since" even within one second.
struct ChangeStamp {
  std::int32_t ChangedAt = 0;
  std::int32_t ListChangedAt = 0;
  std::uint64_t ChangeSerial = 0;
  std::uint64_t ListChangeSerial = 0;

  bool operator==(const ChangeStamp&) const = default;
};

// What a merged set (the compile set, the tool set) built one kind from: MergeKind skips the
// kind while none of these has moved since.
struct MergeStamp {
  bool Valid = false;
  std::uint64_t ProjectSerial = 0;      // the project's ChangeSerial of the kind
  std::uint64_t ProjectListSerial = 0;  // the project's ListChangeSerial of the kind
  std::uint64_t StandardSerial = 0;     // the standard set's ChangeSerial of the kind
  std::int32_t StandardLoadStamp = 0;
  std::size_t MergedCount = 0;  // elements the merge left in the array

  bool operator==(const MergeStamp&) const = default;
};

struct DataSet {
  std::string FileName;
  std::int16_t FileKind = 0;
  std::uint32_t LoadedKinds = 0;
  std::uint32_t CompileFlags = 0;
  std::string CreatorVersion;
  std::int16_t CreatorRevision = 0;
  bool CodedNames = false;
  std::string InternalName = "MyMod";
  std::string ArchiveFile = "ZareroZar.kva";
  std::int32_t Priority = 500;
  std::vector<CorequisiteArchive> Corequisites;
  std::string Standard;
  std::int16_t FormatVersion = 0;
  std::int32_t BaseStamp = 0;
  std::uint64_t BaseSerial = 0;
  std::array<ChangeStamp, kKindCount> Stamps{};
  // Merged sets only: per kind, what the merge was built from; and the project's last change
  // (its ChangeSerial of kind 0) when the compile set was last prepared.
  std::array<MergeStamp, kKindCount> MergeStamps{};
  std::uint64_t PreparedFromSerial = 0;

  // One array per kind. A new kind adds its array here and a line in VisitKindRecords.
  KindRecords<WeaponData> Weapons;
  KindRecords<CommanderData> Commanders;
  KindRecords<SensorData> Sensors;      // sensors (Kind 0) and ECM systems (Kind 1)
  KindRecords<RepairData> Maintenance;  // construction (Kind 0) and repair systems (Kind 1)
  KindRecords<ChassisData> Chassis;
  KindRecords<PropulsionData> Propulsion;
  std::int16_t PropulsionGfxVersion = 0;  // version of the last "[PGFX]" record read
  KindRecords<UnitTemplateData> Templates;
  KindRecords<StructureData> Structures;  // element 0 of the standard: the demolish entry
  KindRecords<FeatureData> Features;      // element 0 always empty
  KindRecords<ResearchTopicData> Topics;
  KindRecords<ResearchMessageData> Messages;
  KindRecords<FunctionData> Functions;

  std::int16_t TerrainVersion = 0;
  std::int16_t WarheadsVersion = 0;
  WarheadChart Warheads;
  TerrainTable Terrain;

  std::vector<std::string> ModelLinks;
};

// Calls `visit` with the record array that holds the kind, and returns true; returns false
// for kinds that have no array (the fixed tables, the whole set).
template <class Set, class Visitor>
bool VisitKindRecords(Set& set, ComponentKind kind, Visitor&& visit) {
  switch (kind) {
    case ComponentKind::Weapon:
      visit(set.Weapons);
      return true;
    case ComponentKind::Commander:
      visit(set.Commanders);
      return true;
    case ComponentKind::Sensor:
    case ComponentKind::Ecm:
      visit(set.Sensors);
      return true;
    case ComponentKind::Construct:
    case ComponentKind::Repair:
      visit(set.Maintenance);
      return true;
    case ComponentKind::Chassis:
      visit(set.Chassis);
      return true;
    case ComponentKind::Propulsion:
      visit(set.Propulsion);
      return true;
    case ComponentKind::Template:
      visit(set.Templates);
      return true;
    case ComponentKind::Structure:
      visit(set.Structures);
      return true;
    case ComponentKind::Feature:
      visit(set.Features);
      return true;
    case ComponentKind::Topic:
      visit(set.Topics);
      return true;
    case ComponentKind::Message:
      visit(set.Messages);
      return true;
    case ComponentKind::Function:
      visit(set.Functions);
      return true;
    default:
      return false;
  }
}

// The sub-kind selector that a kind number implies for the shared arrays (ECM and repair 1,
// sensor and construction 0), -1 for the others.
int SubKindSelector(ComponentKind kind);
// The kind of a record of a shared array by its sub-kind (Sensor / Ecm, Construct / Repair);
// other kinds, and sub-kind -1, stay as they are.
ComponentKind KindOfSubKind(ComponentKind kind, int subKind);
// The kind that names a shared array (and stamps its changes): Sensor for ECM systems, Repair
// for construction systems; every other kind is its own.
ComponentKind ArrayKindOf(ComponentKind kind);

void ResetDataSet(Session& session, DataSet& set);
// The rows of the fixed tables that the set did not change (not custom) take the standard's
// values; after a change of standard and when a set is loaded or built from text.
void FollowStandardRows(const Session& session, DataSet& set);
void ClearDataSet(Session& session, DataSet& set);

// Index of the record with this ID, or -1. For the shared arrays `subKind` 0 or 1 selects a
// sub-kind and -1 accepts either.
int FindById(const DataSet& set, ComponentKind kind, std::string_view id,
             std::int16_t* hint = nullptr, int subKind = -1);

// Index of the last element; 0 for an empty array or a kind without one.
int CountOf(const DataSet& set, ComponentKind kind);

// Copies the stock record into the project (over the record of the same ID, else appended
// when the kind's capacity allows). Returns the project index or -1.
int CopyStandardToProject(Session& session, ComponentKind kind, std::string_view id);

// Copies a record of another set into the project; without `replace` an ID already in the
// project gets the first free "-n" suffix. Returns the project index, or -1 (also when a new
// record would pass the kind's capacity).
int CopyToProject(Session& session, const DataSet& source, ComponentKind kind, std::string_view id,
                  bool replace);

// A copy of the record with this ID from the first set, else the second, else an empty one.
// A record type with a LookupHintField overload gets its element number there.
template <class Record>
Record GetRecord(const DataSet& first, const DataSet& second, ComponentKind kind,
                 std::string_view id);

// Records a change. Mode -1 with kind 0: everything saved or reset. Mode 1: a value changed.
// Mode 2: the list changed (added, removed, renamed, moved, marked).
void MarkChanged(Session& session, DataSet& set, int kindNumber, int mode);

bool HasUnsavedChanges(const DataSet& project);

// "(KVP) " + name for a project record, "(<standard ID>) " + name for a stock one.
std::string ProjectDisplayName(std::string_view name);
std::string StockDisplayName(const Session& session, std::string_view name);

template <class Record>
Record GetRecord(const DataSet& first, const DataSet& second, ComponentKind kind,
                 std::string_view id) {
  Record found{};
  auto take = [&](const DataSet& set) {
    bool done = false;
    VisitKindRecords(set, kind, [&](const auto& records) {
      if constexpr (std::is_same_v<typename std::decay_t<decltype(records.Items)>::value_type,
                                   Record>) {
        const int index = FindRecord(records.Items, id, nullptr, SubKindSelector(kind));
        if (index >= 0) {
          found = records.Items[static_cast<std::size_t>(index)];
          // Kinds whose copies remember where they were found opt in with LookupHintField.
          if constexpr (requires { LookupHintField(found); }) {
            *LookupHintField(found) = static_cast<std::int16_t>(index);
          }
          done = true;
        }
      }
    });
    return done;
  };
  if (!take(first)) take(second);
  return found;
}

}  // namespace tb
