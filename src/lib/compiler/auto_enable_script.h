#pragma once

// The component enabler: a game script ("AutoEnable.slo") and its value file
// ("AutoEnable.vlo") that make every project item marked "auto enable" available to the
// player at game start, without research. The lists come from the project set, one per kind,
// in the order of the table in auto_enable_script.cpp.

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct DataSet;
struct Session;

inline constexpr std::string_view kEnablerProgramName = "AutoEnable.slo";
inline constexpr std::string_view kEnablerValuesName = "AutoEnable.vlo";

// One list of the enabler: the script's variable, its type word, the call that enables an
// item, and the IDs of the project's items that meet the kind's condition, in project order.
struct EnablerList {
  std::string_view Variable;
  std::string_view TypeWord;
  std::string_view Call;
  std::vector<std::string> Ids;
};

// Every list of the table, present or not (an absent list has no IDs). An ID the script
// cannot carry (IsScriptableId) is left out; `skipped` receives those.
std::vector<EnablerList> CollectEnablerLists(const DataSet& project,
                                             std::vector<std::string>* skipped = nullptr);

// The two files' bytes for the present lists.
std::string EnablerProgramText(const std::vector<EnablerList>& lists);
std::string EnablerValuesText(const std::vector<EnablerList>& lists);

// Writes both files into the stats folder when a list is present, else deletes them.
// `written` tells which. Returns 0 or an error code.
int WriteEnablerScript(Session& session, bool& written);

}  // namespace tb
