#pragma once

// A unit template: a ready-made design the game builds its prebuilt units from — a chassis, a
// propulsion, one turret and three secondary systems (sensor, ECM, automatic repair), with the
// unit type and the player that owns it.

#include <cstdint>
#include <string>
#include <string_view>

namespace tb {

struct UnitTemplateData {
  std::string ID;
  // Position cache of FindById; in the compile set the project element a copy came from (0 for
  // a stock template). Never stored.
  std::int16_t IndexHint = 0;
  std::string Name;
  bool Ignore = false;      // left out of the compiled archive
  bool AutoEnable = false;  // "Auto-enable (all tech)"
  std::int16_t Type = 1;    // 0 Infantry, 1 Vehicle, 2 Cyborg, 3 Super Cyborg, 4 Transport
  std::int16_t Player = 0;  // the unit group (TemplatePlayerText)
  std::string Body = "ZNULLBODY";
  std::int16_t BodyHint = 0;  // position caches of the slots; never stored
  std::string Prop = "ZNULLPROP";
  std::int16_t PropHint = 0;
  // 0 none, 1 sensor, 2 ECM, 3 construction, 4 repair, 5 commander, 6 weapon
  std::int16_t TurretType = 0;
  std::string Turret;
  std::int16_t TurretHint = 0;
  std::string ECM = "ZNULLECM";
  std::int16_t ECMHint = 0;
  std::string Repair = "ZNULLREPAIR";
  std::int16_t RepairHint = 0;
  std::string Sensor = "ZNULLSENSOR";
  std::int16_t SensorHint = 0;

  bool operator==(const UnitTemplateData&) const = default;
};

// Merged copies remember the project element they came from in IndexHint.
inline std::int16_t* MergeSourceField(UnitTemplateData& t) {
  return &t.IndexHint;
}

inline constexpr std::string_view kNullTemplateId = "ZNULLDESIGN";
inline constexpr std::string_view kNullSensorId = "ZNULLSENSOR";
inline constexpr std::string_view kNullEcmId = "ZNULLECM";
inline constexpr std::string_view kNullRepairId = "ZNULLREPAIR";
inline constexpr std::string_view kNullConstructId = "ZNULLCONSTRUCT";
inline constexpr std::string_view kNullBrainId = "ZNULLBRAIN";

inline constexpr int kTemplateTypes = 5;
inline constexpr int kTemplatePlayers = 8;
inline constexpr int kTurretTypes = 7;
inline constexpr int kCyborgType = 2;
inline constexpr int kSuperCyborgType = 3;
inline constexpr int kTransportType = 4;

inline constexpr int kTurretNone = 0;
inline constexpr int kTurretSensor = 1;
inline constexpr int kTurretEcm = 2;
inline constexpr int kTurretConstruct = 3;
inline constexpr int kTurretRepair = 4;
inline constexpr int kTurretCommander = 5;
inline constexpr int kTurretWeapon = 6;

// The words of the editor's lists: "Infantry" ... "Transport", "Project" ... "Scavengers",
// "None" ... "Weapon"; empty out of range.
std::string_view TemplateTypeText(int type);
std::string_view TemplatePlayerText(int player);
std::string_view TurretTypeText(int turretType);

// The turret code of a type: "{NA}", "{Sr}", "{EC}", "{Tk}", "{Rp}", "{Cr}", "{Wp}" (the older
// six-character forms "{Snsr}", "{ECMs}", "{Trck}", "{Repr}", "{Cmdr}", "{Wepn}" with `older`;
// "{NA}" for none either way). A type out of range gives "{NA}".
std::string_view TurretCode(int turretType, bool older = false);
// The type a code names, in either form, or a digit "1".."6" where `digits` (the database
// rows); anything else is 0.
int TurretTypeOfCode(std::string_view code, bool digits = false);

// The null ID of a turret type's kind ("ZNULLSENSOR", "ZNULLECM", "ZNULLCONSTRUCT",
// "ZNULLREPAIR", "ZNULLBRAIN", "ZNULLWEAPON"); empty for none.
std::string_view NullTurretId(int turretType);

}  // namespace tb
