/*
 * Builds the component enabler script from the project. CollectEnablerLists walks kEnablerKinds in
 * order, takes the IDs of the records each kind selects, and sets aside IDs that IsScriptableId
 * refuses. EnablerProgramText declares a count and an array for each non-empty list and loops
 * calling the kind's function on every element. EnablerValuesText fills those same variables by
 * name, so both texts must come from the same lists to agree on names and sizes.
 * WriteEnablerScript removes the old outputs, logs skipped IDs and writes both files only when
 * some list holds IDs.
 */
#include "compiler/auto_enable_script.h"

#include "compiler/build_folder.h"
#include "compiler/guarded.h"
#include "compiler/script_ids.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace {

constexpr std::string_view kMakeAvailable = "makeComponentAvailable";

template <class Record, class Condition>
std::vector<std::string> IdsWhere(const KindRecords<Record>& records, Condition meets) {
  std::vector<std::string> ids;
  for (std::size_t i = 1; i < records.Items.size(); ++i) {
    if (meets(records.Items[i])) ids.push_back(records.Items[i].ID);
  }
  return ids;
}

// Variable names the script's array, and "num" plus it names the count. TypeWord is the array's
// declared type, Call is the function applied to each element, and Collect picks the IDs.
struct EnablerKind {
  std::string_view Variable;
  std::string_view TypeWord;
  std::string_view Call;
  std::vector<std::string> (*Collect)(const DataSet& project);
};

// The enabler's eleven lists in the order the script enables them.
// clang-format off
constexpr EnablerKind kEnablerKinds[] = {
    {"Weps", "WEAPON", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Weapons, [](const WeaponData& r) { return !r.Ignore && r.AutoEnable && r.DesignWindow; }); }},
    {"Brains", "BRAIN", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Commanders, [](const CommanderData& r) { return !r.Ignore && r.AutoEnable; }); }},
    {"Sensors", "SENSOR", kMakeAvailable, [](const DataSet& s) {
       // Sensors and ECMs share one record list told apart by Kind, as Repairs and Trucks share
       // Maintenance. Unlike Repairs, Trucks do not require Type > 0.
       return IdsWhere(s.Sensors, [](const SensorData& r) { return r.Kind == kSensorKind && !r.Ignore && r.Type > 0 && r.DesignWindow && r.AutoEnable; }); }},
    {"ECMs", "ECM", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Sensors, [](const SensorData& r) { return r.Kind == kEcmKind && !r.Ignore && r.Type > 0 && r.DesignWindow && r.AutoEnable; }); }},
    {"Repairs", "REPAIR", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Maintenance, [](const RepairData& r) { return r.Kind == kRepairKind && !r.Ignore && r.Type > 0 && r.DesignWindow && r.AutoEnable; }); }},
    {"Trucks", "CONSTRUCT", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Maintenance, [](const RepairData& r) { return r.Kind == kConstructKind && !r.Ignore && r.DesignWindow && r.AutoEnable; }); }},
    {"Bodys", "BODY", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Chassis, [](const ChassisData& r) { return !r.Ignore && r.AutoEnable; }); }},
    {"Props", "PROPULSION", kMakeAvailable, [](const DataSet& s) {
       return IdsWhere(s.Propulsion, [](const PropulsionData& r) { return !r.Ignore && r.DesignWindow && r.AutoEnable; }); }},
    {"Units", "TEMPLATE", "addTemplate", [](const DataSet& s) {
       return IdsWhere(s.Templates, [](const UnitTemplateData& r) { return !r.Ignore && r.AutoEnable; }); }},
    {"Strux", "STRUCTURESTAT", "enableStructure", [](const DataSet& s) {
       return IdsWhere(s.Structures, [](const StructureData& r) { return !r.Ignore && r.AutoEnable; }); }},
    {"Topics", "RESEARCHSTAT", "enableResearch", [](const DataSet& s) {
       return IdsWhere(s.Topics, [](const ResearchTopicData& r) { return !r.Ignore && r.AutoEnable; }); }},
};
// clang-format on

class ScriptText {
 public:
  // Each piece becomes one line ending in CR LF; "" gives an empty line.
  ScriptText& operator<<(std::string_view line) {
    text_ += line;
    text_ += kCrLf;
    return *this;
  }
  // Moves the text out, so each builder yields its text once.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

bool AnyPresent(const std::vector<EnablerList>& lists) {
  for (const EnablerList& list : lists) {
    if (!list.Ids.empty()) return true;
  }
  return false;
}

}  // namespace

std::vector<EnablerList> CollectEnablerLists(const DataSet& project,
                                             std::vector<std::string>* skipped) {
  std::vector<EnablerList> lists;
  for (const EnablerKind& kind : kEnablerKinds) {
    EnablerList list{kind.Variable, kind.TypeWord, kind.Call, {}};
    for (std::string& id : kind.Collect(project)) {
      // Refused IDs are reported only when non-empty and when `skipped` is given, so empty IDs
      // vanish without a warning.
      if (IsScriptableId(id)) {
        list.Ids.push_back(std::move(id));
      } else if (skipped && !id.empty()) {
        skipped->push_back(std::move(id));
      }
    }
    // Every kind gets a list, even an empty one, so the result has eleven entries in kEnablerKinds
    // order.
    lists.push_back(std::move(list));
  }
  return lists;
}

std::string EnablerProgramText(const std::vector<EnablerList>& lists) {
  ScriptText out;
  out << "/* ************************** */"
      << "/*                            */"
      << "/*      Component Enabler     */"
      << "/*   Compiled by KVTB 2.0RE   */"
      << "/*                            */"
      << "/* ************************** */"
      << ""
      << "// Variables";
  for (const EnablerList& list : lists) {
    // Empty lists get no declarations, and the event loop below skips the same lists, so no
    // undeclared variable is used.
    if (list.Ids.empty()) continue;
    const std::string variable(list.Variable);
    // Weps with 3 IDs gives "private  INT  numWeps;" and "private  WEAPON  Weps[3];".
    out << "private  INT  num" + variable + ";";
    out << "private  " + std::string(list.TypeWord) + "  " + variable + "[" +
               FormatInt(static_cast<long long>(list.Ids.size())) + "];";
  }
  out << "private  INT  count;"
      << ""
      << "// Game initialization"
      << "event AutoEnable(CALL_GAMEINIT)"
      << "{";
  for (const EnablerList& list : lists) {
    if (list.Ids.empty()) continue;
    const std::string variable(list.Variable);
    out << "  count = 0;"
        << "  while (count < num" + variable + ")"
        << "  {"
        << "    " + std::string(list.Call) + "(" + variable + "[count], selectedPlayer);"
        << "    count = count + 1;"
        << "  }";
  }
  out << "}";
  return out.Take();
}

std::string EnablerValuesText(const std::vector<EnablerList>& lists) {
  ScriptText out;
  out << "// Values for KVTB Component Enabler"
      << "script \"AutoEnable.slo\""
      << "run"
      << "{";
  for (const EnablerList& list : lists) {
    if (list.Ids.empty()) continue;
    const std::string variable(list.Variable);
    // For Weps with 3 IDs this writes "numWeps  INT  3", then one line per element such as Weps[0]
    // WEAPON  "id".
    out << "  num" + variable + "  INT  " + FormatInt(static_cast<long long>(list.Ids.size()));
    for (std::size_t k = 0; k < list.Ids.size(); ++k) {
      out << "  " + variable + "[" + FormatInt(static_cast<long long>(k)) + "]  " +
                 std::string(list.TypeWord) + "  \"" + list.Ids[k] + "\"";
    }
  }
  out << "}";
  return out.Take();
}

int WriteEnablerScript(Session& session, bool& written) {
  session.CurrentOperation = "CompileKVA: AutoEnable Script";
  // `written` stays false until both files are written, so any failure, or having nothing to
  // enable, leaves it false.
  written = false;
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Old outputs are deleted first, so a project with nothing to enable leaves no stale script.
    // The first deletion error is returned.
    for (std::string_view name : {kEnablerProgramName, kEnablerValuesName}) {
      if (const int error = DeleteOutputFile(folder, name)) return error;
    }
    std::vector<std::string> skipped;
    const std::vector<EnablerList> lists = CollectEnablerLists(session.ProjectSet, &skipped);
    for (const std::string& id : skipped) {
      session.WriteLog("{\\cf12 Warning}:  \"" + id +
                       "\" cannot be written into the enabler script; left out");
    }
    // Nothing to enable returns success with no files.
    if (!AnyPresent(lists)) return 0;
    // The program file is written before the values file. If the values file then fails, the
    // program file stays on disk and the error is returned.
    if (const int error = WriteOutputFile(folder, kEnablerProgramName, EnablerProgramText(lists)))
      return error;
    if (const int error = WriteOutputFile(folder, kEnablerValuesName, EnablerValuesText(lists)))
      return error;
    written = true;
    return 0;
  });
}

}  // namespace tb
