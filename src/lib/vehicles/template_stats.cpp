/*
 * Builds and parses the game's Templates.txt and AssignWeapons.txt. WriteTemplateStats merges the
 * template and commander records into the compile set. It then writes one Templates.txt line per
 * template through TemplateStatsLine, plus one AssignWeapons line for each weapon or commander
 * template, where a commander's weapon comes from its commander record. ImportTemplateStats runs
 * the other way: AssignedWeapons maps each template ID to its last weapon, ParseTemplateLine reads
 * each Templates.txt line, and a line whose column 12 is nonzero takes its weapon from that map. A
 * template's one turret lives in TurretType and Turret, while the ECM, repair and sensor fields
 * hold secondary systems, so both directions choose per column between the two.
 */
#include "vehicles/template_stats.h"

#include <unordered_map>

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import_frame.h"
#include "turrets/turret_pickers.h"
#include "vehicles/template_data.h"

namespace tb {

namespace {

// The operation name is restored after the loop's per-template names, so a later failure names the
// whole step.
constexpr std::string_view kCompileOperation = "CompileKVA: Unit Template Data";

// A turret slot of Templates.txt: the turret when the template carries one of `type`, else
// `otherwise` (the secondary system of the slot, or the kind's null ID).
std::string_view SlotValue(const UnitTemplateData& t, int type, std::string_view otherwise) {
  // A template whose TurretType is kTurretEcm writes its Turret in the ECM column and drops its
  // own ECM field; any other template writes its ECM field there.
  return t.TurretType == type ? std::string_view(t.Turret) : otherwise;
}

// The weapon an AssignWeapons.txt line gives a template, or nothing.
const std::string* AssignedWeapon(const Session& session, const UnitTemplateData& t) {
  // A weapon template's turret ID is the weapon itself.
  if (t.TurretType == kTurretWeapon) return &t.Turret;
  if (t.TurretType != kTurretCommander) return nullptr;
  // A commander template takes the WeaponID of the commander its Turret names, so the commanders
  // must already be merged into the compile set; a commander not found gives no AssignWeapons
  // line.
  const int at = FindById(session.CompileSet, ComponentKind::Commander, t.Turret);
  if (at < 0) return nullptr;
  return &session.CompileSet.Commanders.Items[static_cast<std::size_t>(at)].WeaponID;
}

// A brain or construct column names no turret when it is empty, "0" or the kind's null ID; any
// other value becomes the turret.
bool NamesNoTurret(std::string_view value, std::string_view nullId) {
  return value.empty() || value == "0" || value == nullId;
}

// Every AssignWeapons.txt triple (template ID, weapon ID, number): the last weapon of each
// template.
std::unordered_map<std::string, std::string> AssignedWeapons(std::string_view bytes) {
  // The values of all lines go into one list, so triples are grouped by position in the file and
  // not by line.
  std::vector<std::string> values;
  for (const std::string& line : StatsFileLines(bytes)) {
    for (std::string& value : SplitStatsLine(line)) values.push_back(std::move(value));
  }
  std::unordered_map<std::string, std::string> weapons;
  // The loop steps by three from 0. A trailing pair still counts, because only i + 1 must be in
  // range, and a lone trailing value is dropped. A later triple for the same ID overwrites an
  // earlier one, and the third value is never read.
  for (std::size_t i = 0; i + 1 < values.size(); i += 3) weapons[values[i]] = values[i + 1];
  return weapons;
}

}  // namespace

std::string TemplateUnitWord(const UnitTemplateData& t) {
  // The null template is checked before the type, so it gets this word whatever its Type holds.
  if (t.ID == kNullTemplateId) return "ZNULLDROID";
  switch (t.Type) {
    case 0:
      return "PERSON";
    case 1:
      return "DROID";
    case kCyborgType:
      // Only the plain cyborg type tells its repair and construct turrets apart; other types
      // ignore the turret.
      if (t.TurretType == kTurretRepair) return "CYBORG_REPAIR";
      if (t.TurretType == kTurretConstruct) return "CYBORG_CONSTRUCT";
      return "CYBORG";
    case kSuperCyborgType:
      return "CYBORG_SUPER";
    case kTransportType:
      return "TRANSPORTER";
    default:
      return "VEHICLE";
  }
}

// The word is trimmed and upper-cased, so " cyborg_repair " gives kCyborgType; the turret suffix
// is lost here and comes back from the turret columns. "DROID", "VEHICLE" and "ZNULLDROID" all
// fall through to 1.
int TemplateTypeOfWord(std::string_view word) {
  const std::string upper = ToUpper(Trim(word));
  if (upper == "PERSON") return 0;
  if (upper == "CYBORG" || upper == "CYBORG_CONSTRUCT" || upper == "CYBORG_REPAIR") {
    return kCyborgType;
  }
  if (upper == "CYBORG_SUPER") return kSuperCyborgType;
  if (upper == "TRANSPORTER") return kTransportType;
  return 1;
}

std::string TemplateStatsLine(const UnitTemplateData& t, std::size_t element) {
  std::string line;
  line.reserve(160);
  auto add = [&](std::string_view value) {
    line += ',';
    line += value;
  };
  // Columns in order are ID, element number, body, brain, construct, ECM, player, propulsion,
  // repair, unit word, sensor and weapon flag. That makes 12 values, at the indexes
  // ParseTemplateLine reads.
  line += t.ID;
  // Element numbers start at 101: element 0 writes 101 and element 5 writes 106.
  add(FormatInt(static_cast<long long>(element) + 101));
  add(t.Body);
  add(SlotValue(t, kTurretCommander, kNullBrainId));
  add(SlotValue(t, kTurretConstruct, kNullConstructId));
  add(SlotValue(t, kTurretEcm, t.ECM));
  add(FormatInt(t.Player));
  add(t.Prop);
  add(SlotValue(t, kTurretRepair, t.Repair));
  add(TemplateUnitWord(t));
  add(SlotValue(t, kTurretSensor, t.Sensor));
  // Column 12 is always 1. Only weapon and commander templates get an AssignWeapons line, so on
  // import the other templates find no entry and keep their parsed turret.
  add("1");
  return line;
}

int ParseTemplateLine(UnitTemplateData& t, std::string_view line, bool* weaponListed) {
  const StatsColumns columns(line);
  if (columns.Size() < static_cast<std::size_t>(kTemplateColumns)) return kErrSubscriptOutOfRange;
  // The line is read into a fresh object and moved into `t` only at the end, so every early return
  // leaves `t` untouched. Fields that no column fills, such as the element number in column 1,
  // keep the fresh object's defaults.
  UnitTemplateData read;
  std::string value;
  columns.Text(0, read.ID);
  read.Name = read.ID;
  columns.Text(2, read.Body);
  if (const int error = columns.Number(6, read.Player)) return error;
  columns.Text(7, read.Prop);
  std::string typeWord;
  columns.Text(9, typeWord);
  read.Type = static_cast<std::int16_t>(TemplateTypeOfWord(typeWord));
  // Turret starts empty; a line with no turret column filled leaves TurretType at its default.
  read.Turret.clear();
  // The turret columns in the order the game's tables are read, a later turret overriding an
  // earlier one.
  auto turret = [&](int type) {
    read.TurretType = static_cast<std::int16_t>(type);
    read.Turret = value;
  };
  columns.Text(3, value);
  if (!NamesNoTurret(value, kNullBrainId)) turret(kTurretCommander);
  columns.Text(4, value);
  if (!NamesNoTurret(value, kNullConstructId)) turret(kTurretConstruct);
  columns.Text(5, value);
  // The ECM, repair and sensor columns hold either the turret or a secondary system. When
  // IsTurretSystem accepts the ID, the ID moves to Turret and the slot takes its null ID. The
  // sensor column is read last, so when both repair and sensor name turret systems, the sensor
  // becomes the turret.
  if (IsTurretSystem(kTurretEcm, value)) {
    turret(kTurretEcm);
    read.ECM = std::string(kNullEcmId);
  } else {
    read.ECM = value;
  }
  columns.Text(8, value);
  if (IsTurretSystem(kTurretRepair, value)) {
    turret(kTurretRepair);
    read.Repair = std::string(kNullRepairId);
  } else {
    read.Repair = value;
  }
  columns.Text(10, value);
  if (IsTurretSystem(kTurretSensor, value)) {
    turret(kTurretSensor);
    read.Sensor = std::string(kNullSensorId);
  } else {
    read.Sensor = value;
  }
  // Column 12 says whether AssignWeapons.txt holds the template's weapon; the caller looks.
  std::int32_t weapons = 0;
  // Column 11 must parse as a number; a bad value returns its error before `t` changes.
  if (const int error = columns.Number(11, weapons)) return error;
  if (weaponListed) *weaponListed = weapons != 0;
  t = std::move(read);
  return 0;
}

int WriteTemplateStats(Session& session) {
  session.CurrentOperation = std::string(kCompileOperation);
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Both outputs are deleted before the empty-project check, so a project with no templates
    // leaves no stale files behind.
    if (const int error = DeleteOutputFile(folder, kTemplatesFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kAssignWeaponsFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Template) == 0) return 0;
    // Commanders are merged along with templates because AssignedWeapon looks up commander records
    // in the compile set.
    for (const ComponentKind kind : {ComponentKind::Template, ComponentKind::Commander}) {
      if (const int error = MergeKind(session, session.CompileSet, kind)) return error;
    }
    DrawProgress(session, "Compiling unit template data");
    const auto& templates = session.CompileSet.Templates.Items;
    std::string table;
    std::string assign;
    table.reserve(templates.size() * 128);
    for (std::size_t i = 0; i < templates.size(); ++i) {
      const UnitTemplateData& t = templates[i];
      // The per-template operation name lets a failure inside Guarded report which template it
      // hit.
      session.CurrentOperation = "CompileKVA: Unit (" + t.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      table += TemplateStatsLine(t, i);
      table += kCrLf;
      if (const std::string* weapon = AssignedWeapon(session, t)) {
        // Each AssignWeapons line holds template ID, weapon ID and player number; the import
        // ignores the third value.
        assign += t.ID + "," + *weapon + "," + FormatInt(t.Player);
        assign += kCrLf;
      }
    }
    session.CurrentOperation = std::string(kCompileOperation);
    // Both texts are built in full first, so a failure in the loop writes neither file.
    if (const int error = WriteOutputFile(folder, kTemplatesFileName, table)) return error;
    if (const int error = WriteOutputFile(folder, kAssignWeaponsFileName, assign)) return error;
    DrawDone(session);
    return 0;
  });
}

StatsImportResult ImportTemplateStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"modUnits.ImportTemplateStats[", ComponentKind::Template,
                                         "unit templates"};
  return RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Templates, {{"*Templates.txt"}, {"assignWeapons.txt"}},
      [&](ImportSources& files, StatsImportResult& result,
          std::vector<UnitTemplateData>& templates) {
        // File 1 (AssignWeapons.txt) is parsed before the lines of file 0, so each template line
        // can look up its weapon.
        const auto weapons = AssignedWeapons(files.Text(1));
        std::vector<UnitTemplateData> read;
        if (!ReadStatsLines(session, kTemplatesFileName, files.Text(0), read, result,
                            [&](const StatsColumns& line, UnitTemplateData& t) {
                              bool weaponListed = false;  // column 12: see AssignWeapons.txt
                              const int error = ParseTemplateLine(t, line.Line(), &weaponListed);
                              // A parse error, or column 12 being 0, returns at once; with no
                              // error the parsed turret is kept.
                              if (error != 0 || !weaponListed) return error;
                              // A template flagged in column 12 but missing from the map also
                              // keeps its parsed turret.
                              if (const auto found = weapons.find(t.ID); found != weapons.end()) {
                                t.TurretType = kTurretWeapon;
                                t.Turret = found->second;
                              }
                              return 0;
                            })) {
          // When any line fails, the result's error is returned and `templates` is not assigned.
          return result.Error;
        }
        templates = NullFirst(std::move(read), true,
                              [](const UnitTemplateData& t) { return t.ID == kNullTemplateId; });
        AssignImportedNames(session, files, templates,
                            "Internal error: unable to locate name for unit template");
        return 0;
      });
}

}  // namespace tb
