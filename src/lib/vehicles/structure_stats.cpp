/*
 * Converts structures to and from the game's Structures.txt and writes its weapon and function
 * lists. ReadColumns and StructureStatsLine map the same columns: reading moves turret ECM or
 * sensor systems into the turret slot, and writing puts them back. WriteStructureStats merges
 * weapons and structures into the compile set, applies the factory limits, and writes the three
 * tables with running numbers. ImportStructureStats fills functions and weapons from their list
 * files by structure ID, then imports the function stats as well.
 */
#include "vehicles/structure_stats.h"

#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "compiler/structure_checks.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "data/stats_import_frame.h"
#include "research/function_stats.h"
#include "turrets/turret_pickers.h"
#include "vehicles/structure_data.h"
#include "vehicles/structure_words.h"

namespace tb {

namespace {

// Values of zero or less are written as 1. For example, a BuildTime of 0 gives "1". Only build
// time and cost pass through here.
std::string Positive(long long value) {
  return FormatInt(value <= 0 ? 1 : value);
}

// Columns 7 and 20 are not read. StructureStatsLine writes "Concrete" and the turret flag there.
int ReadColumns(const StatsColumns& c, StructureData& s, bool& hasFunction, bool& hasWeapon) {
  std::string word;
  if (const int e = c.Text(0, s.ID)) return e;
  s.Name = s.ID;
  if (const int e = c.Text(1, word)) return e;
  s.Type = static_cast<std::int16_t>(StructureTypeOfWord(word));
  if (const int e = c.Text(2, word)) return e;
  s.TechLevel = ParseTechLevel(word);
  if (const int e = c.Text(3, word)) return e;
  s.Strength = static_cast<std::int16_t>(StrengthOfWord(word));
  // The list holds only 16-bit fields, so the 32-bit BodyPts in column 11 is read separately after
  // it.
  for (auto [column, field] : {std::pair{4u, &s.Misc},
                               {5u, &s.Width},
                               {6u, &s.Length},
                               {8u, &s.BuildTime},
                               {9u, &s.Height},
                               {10u, &s.Armor},
                               {12u, &s.Spare1},
                               {13u, &s.Cost},
                               {14u, &s.Spare2},
                               {15u, &s.Spare3},
                               {16u, &s.Limit},
                               {17u, &s.Diameter}}) {
    if (const int e = c.Number(column, *field)) return e;
  }
  if (const int e = c.Number(11, s.BodyPts)) return e;
  std::string ecm, sensor;
  if (const int e = c.Text(18, ecm)) return e;
  if (const int e = c.Text(19, sensor)) return e;
  s.ECM = ecm;
  s.Sensor = sensor;
  // As in old project records, an ECM or sensor that is a turret system moves to the turret slot
  // and leaves the null ID behind. The sensor is checked second, so it wins when both qualify.
  if (IsTurretSystem(2, ecm)) {
    s.TurretType = kStructureTurretEcm;
    s.Turret = ecm;
    s.ECM = "ZNULLECM";
  }
  if (IsTurretSystem(1, sensor)) {
    s.TurretType = kStructureTurretSensor;
    s.Turret = sensor;
    s.Sensor = "ZNULLSENSOR";
  }
  if (const int e = c.Text(21, s.FormGFX)) return e;
  if (const int e = c.Text(22, s.MatGFX)) return e;
  std::string flag;
  if (const int e = c.Text(23, flag)) return e;
  // A flag counts only as "1" after trimming; any other text is false.
  hasFunction = Trim(flag) == "1";
  if (const int e = c.Text(24, flag)) return e;
  hasWeapon = Trim(flag) == "1";
  return 0;
}

}  // namespace

std::string StructureStatsLine(const StructureData& s, bool demolish, bool weaponListed) {
  std::string line;
  line.reserve(160);
  auto add = [&](std::string_view value) {
    line += ',';
    line += value;
  };
  line += s.ID;
  // The demolish entry writes "DEMOLISH" in place of its type word.
  add(demolish ? std::string_view("DEMOLISH") : StructureTypeWord(s.Type));
  add(TechLevelText(s.TechLevel));
  add(StrengthWord(s.Strength));
  add(FormatInt(s.Misc));
  add(FormatInt(s.Width));
  add(FormatInt(s.Length));
  add("Concrete");
  add(Positive(s.BuildTime));
  add(FormatInt(s.Height));
  add(FormatInt(s.Armor));
  add(FormatInt(s.BodyPts));
  add(FormatInt(s.Spare1));
  add(Positive(s.Cost));
  add(FormatInt(s.Spare2));
  add(FormatInt(s.Spare3));
  add(FormatInt(s.Limit));
  add(FormatInt(s.Diameter));
  // Puts a turret ECM or sensor back in its own column, the inverse of ReadColumns.
  add(s.TurretType == kStructureTurretEcm ? s.Turret : s.ECM);
  add(s.TurretType == kStructureTurretSensor ? s.Turret : s.Sensor);
  // Column 20 is 1 for any turret type, weapons included.
  add(s.TurretType > 0 ? "1" : "0");
  add(s.FormGFX);
  add(s.MatGFX);
  add(s.Function.empty() ? "0" : "1");
  add(weaponListed ? "1" : "0");
  return line;
}

int ParseStructureLine(StructureData& structure, std::string_view line, bool& hasFunction,
                       bool& hasWeapon) {
  // Reading into a local record leaves the outputs untouched when a column fails.
  StructureData read;
  bool function = false;
  bool weapon = false;
  if (const int error = ReadColumns(StatsColumns(line), read, function, weapon)) return error;
  structure = std::move(read);
  hasFunction = function;
  hasWeapon = weapon;
  return 0;
}

// Returns the second value of the first line whose first value equals `id` exactly. It returns
// empty when no line matches or the text is empty.
std::string ListedValueOf(std::string_view bytes, std::string_view id) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const std::vector<std::string> values = SplitStatsLine(line);
    if (values.size() >= 2 && values[0] == id) return values[1];
  }
  return {};
}

int WriteStructureStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Structure Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    for (std::string_view name :
         {kStructuresFileName, kStructureWeaponsFileName, kStructureFunctionsFileName}) {
      // The old files are deleted first, so a project without structures leaves none of the three
      // behind.
      if (const int error = DeleteOutputFile(folder, name)) return error;
    }
    if (CountOf(session.ProjectSet, ComponentKind::Structure) == 0) return 0;
    // Weapons are merged because a weapon turret is listed only when its weapon is found in the
    // compile set.
    for (ComponentKind kind : {ComponentKind::Weapon, ComponentKind::Structure}) {
      if (const int error = MergeKind(session, session.CompileSet, kind)) return error;
    }
    DrawProgress(session, "Compiling structure data");
    auto& structures = session.CompileSet.Structures.Items;
    // The game gets the factory limits as the verification limited them.
    bool limited = false;
    // The call comes before `|| limited` so that it runs for every structure, not just until the
    // first one changes.
    for (StructureData& s : structures) limited = LimitFactoryQuantity(s) || limited;
    if (limited) ForgetMerge(session.CompileSet, ComponentKind::Structure);
    std::string table;
    std::string weapons;
    std::string functions;
    table.reserve(structures.size() * 160);
    // Each counter advances only for a line it writes. For example, A with a function and B with a
    // weapon and a function give functions 201 and 202, and weapon 1 for B.
    int weaponNumber = 1;
    int functionNumber = 201;
    for (std::size_t i = 0; i < structures.size(); ++i) {
      const StructureData& s = structures[i];
      session.CurrentOperation = "CompileKVA: Structure (" + s.ID + ")";
      if (ProgressDotDue(i)) DrawProgress(session, ".");
      // A weapon turret whose weapon is missing from the compile set gets a weapon flag of 0 and
      // no weapon line.
      const bool weapon = s.TurretType >= kStructureTurretWeapon &&
                          FindById(session.CompileSet, ComponentKind::Weapon, s.Turret) >= 0;
      // Element 0 and any structure with the demolish ID are both written as demolish.
      table += StructureStatsLine(s, i == 0 || s.ID == kDemolishStructureId, weapon);
      table += kCrLf;
      if (!s.Function.empty()) {
        functions += s.ID + "," + s.Function + "," + FormatInt(functionNumber++) + kCrLf.data();
      }
      if (weapon) weapons += s.ID + "," + s.Turret + "," + FormatInt(weaponNumber++) + kCrLf.data();
    }
    session.CurrentOperation = "CompileKVA: Structure Data";
    if (const int error = WriteOutputFile(folder, kStructuresFileName, table)) return error;
    if (const int error = WriteOutputFile(folder, kStructureWeaponsFileName, weapons)) return error;
    if (const int error = WriteOutputFile(folder, kStructureFunctionsFileName, functions)) {
      return error;
    }
    DrawDone(session);
    return 0;
  });
}

StatsImportResult ImportStructureStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  static constexpr StatsImportSpec kSpec{"modStrux.ImportStructureStats[", ComponentKind::Structure,
                                         "structures"};
  const StatsImportResult imported = RunStatsImport(
      session, set, dialog, kSpec, &DataSet::Structures,
      {{"*Structures.txt"}, {kStructureWeaponsFileName}, {kStructureFunctionsFileName}},
      [&](ImportSources& files, StatsImportResult& result, std::vector<StructureData>& structures) {
        std::vector<StructureData> read;
        if (!ReadStatsLines(session, kStructuresFileName, files.Text(0), read, result,
                            [&](const StatsColumns& columns, StructureData& s) {
                              bool hasFunction = false;
                              bool hasWeapon = false;
                              if (const int e = ReadColumns(columns, s, hasFunction, hasWeapon)) {
                                return e;
                              }
                              // The function and the weapon come from the list files, looked up by
                              // this structure's ID. A missing entry leaves an empty value.
                              if (hasFunction) s.Function = ListedValueOf(files.Text(2), s.ID);
                              if (hasWeapon) {
                                s.Turret = ListedValueOf(files.Text(1), s.ID);
                                s.TurretType = kStructureTurretWeapon;
                              }
                              return 0;
                            })) {
          return result.Error;
        }
        // The demolish entry is element 0 whichever set the structures go to.
        structures = NullFirst(std::move(read), true,
                               [](const StructureData& s) { return s.ID == kDemolishStructureId; });
        AssignImportedNames(session, files, structures,
                            "Internal error: unable to locate name for ");
        return 0;
      });
  // The functions the structures perform come with them.
  if (imported.Error == 0 && !imported.Cancelled) ImportFunctionStats(session, set, dialog);
  return imported;
}

}  // namespace tb
