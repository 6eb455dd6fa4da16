/*
 * Checks each structure of the compile set from element 1 on: the factory quantity, the costs, the
 * internal sensor and ECM, and the turret, all looked up in the compile set's shared arrays.
 * LimitFactoryQuantity is the only step that changes a record. If it changed any, ForgetMerge for
 * structures runs once after the loop.
 */
#include "compiler/structure_checks.h"

#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/merge.h"
#include "compiler/message_catalogue.h"
#include "core/session.h"

namespace tb {

namespace {

bool IsFactory(int type) {
  return type == 14 || type == 16 || type == 17;
}

// The sensor or ECM system `id` of the shared array, or nullptr.
const SensorData* FindSystem(const DataSet& set, const std::string& id) {
  const int at = FindById(set, ComponentKind::Sensor, id);
  return at < 0 ? nullptr : &set.Sensors.Items[static_cast<std::size_t>(at)];
}

// The internal sensor (`kind` kSensorKind, flags 1) or ECM (kEcmKind, flags 2) of a structure.
// A system of the other sub-kind, or a turret while the structure's turret is not of this
// kind, cannot be fitted.
void CheckSecondary(const DataSet& set, const StructureData& s, const std::string& id,
                    std::int16_t kind, CompileReport& report) {
  // flags serves both as the report's slot number and as the structure turret type that a
  // turret-mounted system must match: 1 for a sensor, 2 for ECM.
  const int flags = kind == kSensorKind ? 1 : 2;
  const SensorData* system = FindSystem(set, id);
  if (!system) {
    AddWarning(report, MakeMessage(kMsgUnknownStructureSystem, s.Name, id, flags));
    return;
  }
  // A turret-mounted system (Type > 0) of the right kind fits only when the structure's turret
  // type equals flags. A turret sensor on a structure with another turret type is error 31.
  const bool turretHere = system->Kind == kind && system->Type > 0 && s.TurretType != flags;
  if (system->Kind != kind || turretHere) {
    AddError(report, MakeMessage(kMsgInvalidStructureSystem, s.Name, id, flags));
  }
}

void CheckTurret(const DataSet& set, const StructureData& s, CompileReport& report) {
  // Sensor and ECM turrets are looked up with their sub-kind, so a system of the other kind reads
  // as unknown. One that is found but has Type <= 0 is not turret-mounted.
  if (s.TurretType == kStructureTurretSensor || s.TurretType == kStructureTurretEcm) {
    const std::int16_t kind = s.TurretType == kStructureTurretSensor ? kSensorKind : kEcmKind;
    const int at = FindById(set, ComponentKind::Sensor, s.Turret, nullptr, kind);
    if (at < 0) {
      AddWarning(report, MakeMessage(kMsgUnknownStructureTurret, s.Name, s.Turret, s.TurretType));
    } else if (set.Sensors.Items[static_cast<std::size_t>(at)].Type <= 0) {
      AddWarning(report, MakeMessage(kMsgInvalidStructureTurret, s.Name, s.Turret, s.TurretType));
    }
  } else if (s.TurretType >= kStructureTurretWeapon) {
    const int at = FindById(set, ComponentKind::Weapon, s.Turret);
    if (at < 0) {
      AddWarning(report, MakeMessage(kMsgUnknownStructureTurret, s.Name, s.Turret, 6));
    } else if (const WeaponData& w = set.Weapons.Items[static_cast<std::size_t>(at)];
               w.VTOLSalvoes > 0) {
      AddError(report, MakeMessage(kMsgInvalidStructureTurret, s.Name, w.Name, 6));
    }
  }
}

}  // namespace

bool LimitFactoryQuantity(StructureData& structure) {
  // A factory whose Limit is above kMostFactories is lowered to it. Non-factories, and factories
  // at or under the limit, are left as they are and give false.
  if (!IsFactory(structure.Type) || structure.Limit <= kMostFactories) return false;
  structure.Limit = kMostFactories;
  return true;
}

void CheckCompileStructures(Session& session, CompileReport& report) {
  DataSet& set = session.CompileSet;
  AddTotalNote(report, CountOf(set, ComponentKind::Structure),
               CountOf(session.ProjectSet, ComponentKind::Structure), "total structures");
  bool limited = false;
  // Element 0 is skipped.
  for (std::size_t i = 1; i < set.Structures.Items.size(); ++i) {
    StructureData& s = set.Structures.Items[i];
    const int type = s.Type;
    if (LimitFactoryQuantity(s)) {
      // The structure type goes in as flags, so the message shows which factory type was limited.
      AddWarning(report, MakeMessage(kMsgQuantityLimit, s.Name, {}, type));
      limited = true;
    }
    // Either negative value raises a single warning with flags 7.
    if (s.Cost < 0 || s.BuildTime < 0) {
      AddWarning(report, MakeMessage(kMsgBadBuildTime, s.Name, {}, 7));
    }
    CheckSecondary(set, s, s.Sensor, kSensorKind, report);
    CheckSecondary(set, s, s.ECM, kEcmKind, report);
    CheckTurret(set, s, report);
  }
  if (limited) ForgetMerge(set, ComponentKind::Structure);
}

}  // namespace tb
