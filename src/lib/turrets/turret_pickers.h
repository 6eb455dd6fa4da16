#pragma once

// The pickers of turret systems: a kind's systems as one list, the project's first ("(KVP) "
// + name) and then the stock systems the project does not override ("(<standard ID>) " +
// name), after a "- None -" entry whose key is the kind's null ID. Used by the commanders'
// reference weapon, the turrets of unit templates and structures, and the internal systems
// of the units and structures editors. And the small conversions of kind words and turret
// IDs the importers of templates, structures and research share.

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

struct TurretPickerItem {
  std::string Key;   // the system's ID; for "- None -" the kind's null ID (empty for no kind)
  std::string Text;  // "- None -", "(KVP) <Name>" or "(<standard ID>) <Name>"
  int Icon = -1;     // icon number of the main icon list; -1 none
  bool Project = false;
};

inline constexpr std::string_view kNoneEntry = "- None -";

// The kind number (1 sensor, 2 ECM, 3 construction, 4 repair, 5 commander, 6 weapon) of a
// picker's kind text ("1" or "sensor", "2", "ecm" or "ecms", "3", "construction" or "truck",
// "4" or "repair", "5", "command" or "commander", "6" or "weapon"; any letter case); 0 for
// anything else.
int TurretKindOf(std::string_view turretKind);

// The picker of one kind of turret systems (the kind as TurretKindOf reads it). Sensors and
// ECM systems only when turret-mounted (type above 0), repair systems only turrets, every
// construction system, commander and weapon; the null ID left out and an ID listed once.
// Weapons are sorted by their text within each group (binary comparison); the other kinds
// keep their array order. An unknown kind gives "- None -" alone.
std::vector<TurretPickerItem> LoadRefTurrets(Session& session, std::string_view turretKind);

// The units editor's chassis and propulsion pickers: "- None -" ("ZNULLBODY", "ZNULLPROP"),
// the project's records, then the stock ones the project does not override, in array order;
// chassis with their size icons, propulsion systems with their type icons.
std::vector<TurretPickerItem> LoadRefBodys(Session& session);
std::vector<TurretPickerItem> LoadRefProps(Session& session);

// The pickers of internal (non-turret) systems of the units and structures editors.
enum class SecondaryEditor { Units, Structures };
struct SecondaryLists {
  std::vector<TurretPickerItem> Sensors;    // internal sensors ("lstSensor")
  std::vector<TurretPickerItem> Ecms;       // internal ECM systems ("lstECMs")
  std::vector<TurretPickerItem> Repairs;    // units editor: internal repair systems
  std::vector<TurretPickerItem> Functions;  // structures editor: every function
};
SecondaryLists LoadSecondaryLists(Session& session, SecondaryEditor editor);

// The kind words of the game's files: 0 "0", 1 "SENSOR", 2 "ECM", 3 "CONSTRUCT", 4 "REPAIR",
// 5 "BRAIN", 6 "WEAPON", 8 "BODY", 9 "PROPULSION"; empty for any other kind.
std::string KindWord(int kind);

// A value of a game file by what it describes: `kind` 80, the kind number of a kind word (any
// letter case; 0 for an unknown word); 8, a chassis size ("LIGHT" 0, "MEDIUM" 1, "HEAVY" 2,
// "SUPER HEAVY" 3, anything else 0); 6, the first weapon type whose list text contains the
// text (any letter case; 0 when none does); any other kind 0.
int ParseKindValue(int kind, std::string_view text);

// Whether a system counts as a real turret: not the null sensor and the sensors built into
// chassis ("ZNULLSENSOR", "BABASENSOR", "DEFAULTSENSOR1MK1", "NAVGUNSENSOR"), not "ZNULLECM",
// not the null and built-in repair systems ("ZNULLREPAIR", "NEXUSREPAIR", "AUTOREPAIR"); every
// commander and weapon; no construction system and no other kind. IDs are compared whole, in
// upper case.
bool IsTurretSystem(int kind, std::string_view id);

}  // namespace tb
