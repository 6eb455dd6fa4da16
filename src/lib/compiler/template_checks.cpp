/*
 * Checks each unit template of the compile set from element 1 on, adding a note for each cyborg
 * and counting cyborgs against kMostCyborgTemplates. Each template gets a fresh TemplateCheck, and
 * its Run goes through chassis and propulsion, the secondary sensor, ECM and repair, the turret,
 * and whether the unit type can carry that turret. The first step stores the found chassis and
 * propulsion in body_ and prop_, which later steps read, so it has to run first. Nothing is
 * changed. Warn and Fail add messages that name the template as their first item.
 */
#include "compiler/template_checks.h"

#include "compiler/compile_report.h"
#include "compiler/limits.h"
#include "compiler/message_catalogue.h"
#include "core/numbers.h"
#include "core/session.h"
#include "data/data_set.h"

namespace tb {

namespace {

// The least sight range a unit's secondary sensor is of use with.
constexpr int kLeastSightRange = 256;

template <class Record>
const Record* Find(const DataSet& set, const std::vector<Record>& items, ComponentKind kind,
                   const std::string& id, int subKind = -1) {
  const int at = FindById(set, kind, id, nullptr, subKind);
  return at < 0 ? nullptr : &items[static_cast<std::size_t>(at)];
}

class TemplateCheck {
 public:
  TemplateCheck(const DataSet& set, CompileReport& report, const UnitTemplateData& t)
      : set_(set), report_(report), t_(t) {}

  void Run() {
    CheckChassisAndPropulsion();
    CheckSensor();
    CheckEcm();
    CheckRepair();
    CheckTurret();
    CheckTurretForType();
  }

 private:
  void Warn(std::int32_t code, std::string item2, std::int32_t flags1 = 0,
            std::string flags2 = {}) {
    AddWarning(report_, MakeMessage(code, t_.Name, std::move(item2), flags1, std::move(flags2)));
  }
  void Fail(std::int32_t code, std::string item2, std::int32_t flags1 = 0,
            std::string flags2 = {}) {
    AddError(report_, MakeMessage(code, t_.Name, std::move(item2), flags1, std::move(flags2)));
  }

  void CheckChassisAndPropulsion() {
    body_ = Find(set_, set_.Chassis.Items, ComponentKind::Chassis, t_.Body);
    if (!body_) {
      Fail(kMsgUnknownChassis, t_.Body);
    } else if (body_->Cost < 1 && body_->BuildTime < 1) {
      Warn(kMsgBadBuildTime, {}, 10);
    }
    prop_ = Find(set_, set_.Propulsion.Items, ComponentKind::Propulsion, t_.Prop);
    if (!prop_) Fail(kMsgUnknownPropulsion, t_.Prop);
    // The model check needs both parts found and both shown in the design window. The warning
    // names the chassis and the propulsion, with the template's name in flags2.
    if (body_ && prop_ && body_->DesignWindow && prop_->DesignWindow &&
        FindGfxEntry(*prop_, t_.Body) < 0) {
      AddWarning(report_, MakeMessage(kMsgMissingPropulsionGfx, t_.Body, t_.Prop, 0, t_.Name));
    }
  }

  // A secondary system: not there (43); a system of the other kind of its shared array, or a
  // turret while the template's turret is not of that kind (44).
  template <class Record>
  const Record* Secondary(const std::vector<Record>& items, ComponentKind kind,
                          const std::string& id, int slotKind, int turretType) {
    // The lookup takes any sub-kind, so a record of the array's other kind is found and reported
    // as 44 rather than 43.
    const Record* found = Find(set_, items, kind, id);
    if (!found) {
      Warn(kMsgUnknownUnitSystem, id, slotKind);
      return nullptr;
    }
    const bool wrongKind = SubKindOf(*found) != SubKindSelector(kind);
    // Type > 0 marks a turret-mounted system, which is allowed only as the template's own turret.
    // Returning nullptr here makes CheckSensor skip its range test.
    if (wrongKind || (found->Type > 0 && t_.TurretType != turretType)) {
      Fail(kMsgInvalidUnitSystem, id, slotKind);
      return nullptr;
    }
    return found;
  }

  void CheckSensor() {
    const SensorData* sensor =
        Secondary(set_.Sensors.Items, ComponentKind::Sensor, t_.Sensor, 1, kTurretSensor);
    // Sight range is tested only for a secondary sensor: Range 200 under a weapon turret raises
    // the warning, while a sensor turret is not tested.
    if (sensor && t_.TurretType != kTurretSensor && sensor->Range < kLeastSightRange) {
      Warn(kMsgSightRangeTooShort, t_.Sensor);
    }
  }

  void CheckEcm() { Secondary(set_.Sensors.Items, ComponentKind::Ecm, t_.ECM, 2, kTurretEcm); }

  void CheckRepair() {
    Secondary(set_.Maintenance.Items, ComponentKind::Repair, t_.Repair, 4, kTurretRepair);
  }

  // A turret of a shared array: not there (40), of the other kind (42 without a kind), or
  // not a turret-mounted system (42).
  template <class Record>
  void SystemTurret(const std::vector<Record>& items, ComponentKind kind, bool mustBeTurret) {
    const Record* found = Find(set_, items, kind, t_.Turret);
    if (!found) {
      // An unknown turret is reported with its turret type, a wrong sub-kind with flags 0, and a
      // system that is not turret-mounted with the turret type again.
      Warn(kMsgUnknownUnitTurret, t_.Turret, t_.TurretType);
    } else if (SubKindOf(*found) != SubKindSelector(kind)) {
      Warn(kMsgInvalidUnitTurret, t_.Turret);
    } else if (mustBeTurret && found->Type <= 0) {
      Warn(kMsgInvalidUnitTurret, t_.Turret, t_.TurretType);
    }
  }

  void CheckTurret() {
    switch (t_.TurretType) {
      case kTurretSensor:
        SystemTurret(set_.Sensors.Items, ComponentKind::Sensor, true);
        break;
      case kTurretEcm:
        SystemTurret(set_.Sensors.Items, ComponentKind::Ecm, true);
        break;
      case kTurretConstruct:
        // Construction passes false, so a construction system with Type <= 0 is accepted as a
        // turret.
        SystemTurret(set_.Maintenance.Items, ComponentKind::Construct, false);
        break;
      case kTurretRepair:
        SystemTurret(set_.Maintenance.Items, ComponentKind::Repair, true);
        break;
      // Commanders are checked for existence only.
      case kTurretCommander:
        if (!Find(set_, set_.Commanders.Items, ComponentKind::Commander, t_.Turret)) {
          Warn(kMsgUnknownUnitTurret, t_.Turret, kTurretCommander);
        }
        break;
      case kTurretWeapon:
        CheckWeapon();
        break;
      // Other turret types, 0 among them, get no turret check here.
      default:
        break;
    }
  }

  void CheckWeapon() {
    const WeaponData* weapon = Find(set_, set_.Weapons.Items, ComponentKind::Weapon, t_.Turret);
    if (!weapon) {
      Warn(kMsgUnknownUnitTurret, t_.Turret, kTurretWeapon);
      return;
    }
    // Without a found propulsion, already error 33, the air and ground test is skipped.
    if (!prop_) return;
    const bool airPropulsion = IsAirPropulsionType(prop_->Type);
    // VTOL salvoes must go with air propulsion. A weapon with salvoes on ground propulsion fails
    // with "GND", and one without salvoes on air propulsion fails with "AIR".
    if ((weapon->VTOLSalvoes > 0) != airPropulsion) {
      Fail(kMsgInvalidUnitTurret, weapon->Name, kTurretWeapon, airPropulsion ? "AIR" : "GND");
    }
  }

  void CheckTurretForType() {
    if (t_.TurretType <= 0) return;
    bool allowed = true;
    // Type 0 and super cyborgs take only weapons; cyborgs also take construction and repair; any
    // other unit type may carry any turret.
    if (t_.Type == 0 || t_.Type == kSuperCyborgType) {
      allowed = t_.TurretType == kTurretWeapon;
    } else if (t_.Type == kCyborgType) {
      allowed = t_.TurretType == kTurretConstruct || t_.TurretType == kTurretRepair ||
                t_.TurretType == kTurretWeapon;
    }
    if (!allowed) {
      AddWarning(report_, MakeMessage(kMsgUnsupportedTurretType, t_.Name, {}, t_.Type,
                                      FormatInt(t_.TurretType)));
    }
  }

  const DataSet& set_;
  CompileReport& report_;
  const UnitTemplateData& t_;
  const ChassisData* body_ = nullptr;
  const PropulsionData* prop_ = nullptr;
};

}  // namespace

void CheckCompileTemplates(Session& session, CompileReport& report) {
  const DataSet& compiled = session.CompileSet;
  AddTotalNote(report, CountOf(compiled, ComponentKind::Template),
               CountOf(session.ProjectSet, ComponentKind::Template), "total units");
  int cyborgs = 0;
  const auto& templates = compiled.Templates.Items;
  for (std::size_t i = 1; i < templates.size(); ++i) {
    const UnitTemplateData& t = templates[i];
    if (t.Type == kCyborgType || t.Type == kSuperCyborgType) {
      // Example: a cyborg of player 3 gives "Cyb3", and a super cyborg of that player gives
      // "SCy3".
      AddNote(report, t.Name, (t.Type == kCyborgType ? "Cyb" : "SCy") + FormatInt(t.Player));
      ++cyborgs;
    }
    TemplateCheck(compiled, report, t).Run();
  }
  // Both cyborg kinds count toward the limit, and only one warning is raised however far over it
  // the count goes.
  if (cyborgs > kMostCyborgTemplates) AddWarning(report, MakeMessage(kMsgTooManyCyborgs, {}));
}

}  // namespace tb
