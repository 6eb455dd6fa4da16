/*
 * Works out the values the research and functions editors display. A topic's cost and research
 * time come from its research points through fixed constants. An upgrade's title and detail come
 * from its function, looked up in the project set and then the standard set. The function's
 * parameters are then formatted by type: a table covers the types that raise one value by one
 * percentage, and a switch covers the rest. Parameter grid cells are formatted by their signature
 * character, and typed text is sorted into store, wait or refuse through FunctionParamProblem.
 */
#include "research/research_editing.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/session.h"
#include "data/component_kind.h"
#include "data/data_set.h"
#include "research/function_data.h"
#include "research/function_types.h"
#include "research/research_message_data.h"
#include "turrets/weapon_stats.h"

namespace tb {

namespace {

// Research points per cost unit; ResearchCost rounds the quotient, while ResearchSeconds truncates
// it.
constexpr int kPointsPerCost = 32;
// Upper bound on the cost in both ResearchCost and ResearchSeconds; it is reached at 14400 points
// (450 * 32).
constexpr int kMostCost = 450;
constexpr int kCostPerSecond = 50;
constexpr std::string_view kLineBreak = "\r\n";

// "<word> +<P>%" for parameter `n` (1-based).
std::string Percent(const FunctionData& function, std::string_view word, int n) {
  // The parameter text is used as stored, not parsed, and `word` carries its own "+". For example,
  // "Speed +" with parameter text "25" gives "Speed +25%".
  return std::string(word) + FunctionParam(function, n - 1) + "%";
}

double ParamValue(const FunctionData& function, int n) {
  // Text that does not parse counts as 0, so such a parameter fails every "> 0" test below and its
  // line is left out.
  return ParseNumber(FunctionParam(function, n - 1)).value_or(0);
}

bool ParamIsOne(const FunctionData& function, int n) {
  // Only the exact text "1" sets a flag; "01" or "1.0" do not.
  return FunctionParam(function, n - 1) == "1";
}

// Lines joined by CR LF, the empty ones left out.
std::string JoinLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    // Skipping empty entries lets callers pass "" for a line they do not want, without leaving a
    // blank line.
    if (line.empty()) continue;
    if (!text.empty()) text += kLineBreak;
    text += line;
  }
  return text;
}

// Words joined by "/".
std::string JoinWords(std::initializer_list<std::pair<bool, std::string_view>> words) {
  std::string text;
  for (const auto& [present, word] : words) {
    // For example, {true, "Tank"}, {false, "Cyborg"}, {true, "VTOL"} gives "Tank/VTOL". With no
    // word present the result is empty, and the title then starts with a blank.
    if (!present) continue;
    if (!text.empty()) text += "/";
    text += word;
  }
  return text;
}

// The upgrades that raise one value by the percentage in one parameter.
struct OnePercentUpgrade {
  int Type;
  std::string_view Title;
  std::string_view Label;
  int Param;  // 1-based
};
// Searched before the switch in DescribeUpgradeType. Each listed type returns a single detail
// line; the sensors entry reads parameter 2 rather than 1.
constexpr OnePercentUpgrade kOnePercentUpgrades[] = {
    {8, "Power Generators Upgrade", "Efficiency +", 1},
    {9, "Research Facilities Upgrade", "Research Speed +", 1},
    {11, "Repair Facilities Upgrade", "Repair Speed +", 1},
    {12, "Re-arming Pads Upgrade", "Rearming Speed +", 1},
    {16, "Construction Units Upgrade", "Build Speed +", 1},
    {17, "Repair Units Upgrade", "All Repair Speeds +", 1},
    {18, "Sensors Upgrade", "All Sensor Ranges +", 2},
};

// Starts with a blue title. Table types return at once; the switch fills the others; unlisted
// types leave Title and Detail empty and set KeepTexts.
UpgradeDescription DescribeUpgradeType(const FunctionData& f) {
  UpgradeDescription d;
  d.Colour = UpgradeTitleColour::Blue;
  for (const OnePercentUpgrade& upgrade : kOnePercentUpgrades) {
    if (upgrade.Type != f.Type) continue;
    d.Title = upgrade.Title;
    d.Detail = Percent(f, upgrade.Label, upgrade.Param);
    return d;
  }
  switch (f.Type) {
    case 10:
      // Parameters 1 to 3 are flags picking the factory kinds, and parameter 4 holds the speed.
      d.Title = JoinWords({{ParamIsOne(f, 1), "Tank"},
                           {ParamIsOne(f, 2), "Cyborg"},
                           {ParamIsOne(f, 3), "VTOL"}}) +
                " Factories Upgrade";
      d.Detail = Percent(f, "Production Speed +", 4);
      break;
    case 13:
      d.Title = "Walls/Defenses Upgrade";
      // Both lines are always present here, even when a parameter is 0, unlike types 14, 15 and
      // 20.
      d.Detail = JoinLines({Percent(f, "Armor Strength +", 1), Percent(f, "Durability +", 2)});
      break;
    case 14:
      d.Title = "Structures Upgrade";
      // Each line appears only when its parameter is above 0, so with none positive the detail is
      // empty.
      d.Detail = JoinLines({ParamValue(f, 1) > 0 ? Percent(f, "Armor Strength +", 1) : "",
                            ParamValue(f, 2) > 0 ? Percent(f, "Durability +", 2) : "",
                            ParamValue(f, 3) > 0 ? Percent(f, "Nexus-Link Resistance +", 3) : ""});
      break;
    case 15: {
      d.Title = JoinWords({{ParamIsOne(f, 1), "Tank/VTOL"}, {ParamIsOne(f, 2), "Cyborg"}}) +
                " Units Upgrade";
      // The line appears when either parameter 5 or parameter 6 is positive. The kinetic figure is
      // 1-based parameter 5 through Percent, and the thermal figure reads FunctionParam at 0-based
      // index 5, which is 1-based parameter 6.
      const bool armour = ParamValue(f, 5) > 0 || ParamValue(f, 6) > 0;
      d.Detail = JoinLines(
          {ParamValue(f, 3) > 0 ? Percent(f, "Speed +", 3) : "",
           ParamValue(f, 4) > 0 ? Percent(f, "Durability +", 4) : "",
           armour ? Percent(f, "Armor +", 5) + " (Kinetic), +" + FunctionParam(f, 5) + "% (Thermal)"
                  : ""});
      break;
    }
    case 19:
      d.Title = "ECM Upgrade";
      break;
    case 20: {
      // The weapon class is read from 0-based parameter 0. An unparsable value, or a class with an
      // empty list text, gives the plain "Weapons Upgrade" title.
      const auto weaponClass = ParseInteger(FunctionParam(f, 0));
      const std::string_view className =
          weaponClass ? WeaponTypeListText(static_cast<int>(*weaponClass)) : std::string_view{};
      d.Title = className.empty() ? "Weapons Upgrade" : std::string(className) + " Weapons Upgrade";
      // The accuracy line names the short range (P4) before the long range (P3).
      const bool accuracy = ParamValue(f, 3) > 0 || ParamValue(f, 4) > 0;
      d.Detail = JoinLines(
          {ParamValue(f, 5) > 0 ? Percent(f, "Firepower +", 5) : "",
           accuracy ? Percent(f, " Accuracy +", 4) + " (SR), +" + FunctionParam(f, 2) + "% (LR)"
                    : "",
           ParamValue(f, 2) > 0 ? Percent(f, " Rate of Fire +", 2) : ""});
      break;
    }
    default:
      // Type 19 reaches here with only a title. Other types get KeepTexts with empty texts, while
      // the colour stays blue.
      d.KeepTexts = true;
      break;
  }
  return d;
}

}  // namespace

int ResearchCost(std::int32_t points) {
  // Divides as a double, then rounds halves to even: 48 points gives 1.5, rounded to 2, while 80
  // points gives 2.5, rounded to 2.
  const long long cost = RoundHalfEven(static_cast<double>(points) / kPointsPerCost);
  return static_cast<int>(std::min<long long>(cost, kMostCost));
}

double ResearchSeconds(std::int32_t points, int rate) {
  // A rate of zero or below falls back to the first calibration rate (14), so the division below
  // never divides by zero.
  if (rate <= 0) rate = kResearchRates[0].PointsPerSecond;
  // Integer division truncates here, unlike ResearchCost: 48 points adds 1 / 50 seconds, not 2 /
  // 50.
  const int cost = std::min(points / kPointsPerCost, kMostCost);
  return static_cast<double>(points) / rate + static_cast<double>(cost) / kCostPerSecond;
}

std::string ResearchTimeText(std::int32_t points, int rate) {
  return FormatFixed(ResearchSeconds(points, rate), 1) + " sec";
}

int TopicIconVariant(std::string_view name) {
  // The suffix test is exact and case-sensitive, so "mk3" gives variant 1.
  if (name.ends_with("Mk3")) return 3;
  if (name.ends_with("Mk2")) return 2;
  return 1;
}

std::string TopicListText(std::string_view name) {
  // Names starting with "*" stay flush, and every other name gets one leading blank.
  if (name.starts_with("*")) return std::string(name);
  return " " + std::string(name);
}

bool NamesItem(std::string_view item) {
  // Both "0" and empty mean no item. DescribeUpgrade and FindFunction use the same test for
  // function IDs.
  return !item.empty() && item != "0";
}

std::string ResultText(const ResultEntry& result) {
  // A result of the prerequisite-topic kind always reads "New Result", whatever its item fields
  // hold.
  if (result.Kind == kPrerequisiteTopic) return "New Result";
  const bool made = NamesItem(result.NewItem);
  const bool replaced = NamesItem(result.OldItem);
  // For example, old "A" with new "B" gives "Replace A With B"; with neither named, the result is
  // "(Ignore)".
  if (made && replaced) return "Replace " + result.OldItem + " With " + result.NewItem;
  if (made) return "Add " + result.NewItem;
  if (replaced) return "Remove " + result.OldItem;
  return "(Ignore)";
}

UpgradeDescription DescribeUpgrade(std::string_view functionId, const FunctionData* function) {
  UpgradeDescription d;
  // No function chosen: an empty title and detail, with colour None.
  if (!NamesItem(functionId)) return d;
  d.Colour = UpgradeTitleColour::Red;
  if (!function) {
    d.Title = "Function type \"" + std::string(functionId) + "\" not found";
    return d;
  }
  // Types from 1 up to below kFirstUpgradeType are base functions. Type 0, negative types and
  // upgrade types go on to DescribeUpgradeType.
  if (function->Type >= 1 && function->Type < kFirstUpgradeType) {
    d.Title = "Selected function is not a research upgrade";
    return d;
  }
  return DescribeUpgradeType(*function);
}

const FunctionData* FindFunction(const Session& session, std::string_view functionId) {
  if (!NamesItem(functionId)) return nullptr;
  // The project set is searched first, so a project function hides a standard one with the same
  // ID.
  for (const DataSet* set : {&session.ProjectSet, &session.StandardSet}) {
    const int index = FindById(*set, ComponentKind::Function, functionId);
    // Only an index of 1 or more counts as found; anything lower moves on to the next set.
    if (index >= 1) return &set->Functions.Items[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

UpgradeDescription DescribeUpgrade(const Session& session, std::string_view functionId) {
  return DescribeUpgrade(functionId, FindFunction(session, functionId));
}

std::vector<std::string_view> FunctionChoiceNames(int type) {
  std::vector<std::string_view> names;
  if (type == 4) {
    // Type 4 lists SizeClassName for sizes 0 to 3.
    for (int size = 0; size < 4; ++size) names.push_back(SizeClassName(size));
  } else if (type == 20) {
    // The class names as the functions file writes them ("EMP"), in the grid and the list.
    for (int weaponClass = 0; !WeaponClassName(weaponClass).empty(); ++weaponClass) {
      names.push_back(WeaponClassName(weaponClass));
    }
  }
  return names;
}

std::string FunctionParamShown(int type, char signature, const std::string& value) {
  switch (signature) {
    case '!':
      // Any text other than exactly "0" shows "Yes", including empty text.
      return value != "0" ? "Yes" : "No";
    case '@': {
      const auto position = ParseInteger(value);
      // Text that is not an integer, or is negative, shows an empty cell.
      if (!position || *position < 0) return {};
      const auto names = FunctionChoiceNames(type);
      // A position past the list shows empty. Since FunctionChoiceNames is empty for types other
      // than 4 and 20, every "@" cell of those types shows empty.
      if (*position >= static_cast<long long>(names.size())) return {};
      return std::string(names[static_cast<std::size_t>(*position)]);
    }
    case '$':
      return value;
    case '#':
      // For example, "25" on an upgrade type shows "+25%", and the same value on a base function
      // shows "25".
      return type >= kFirstUpgradeType ? "+" + value + "%" : value;
    default:
      // Every other signature character, "-" included, shows nothing.
      return {};
  }
}

ParamTyping TypedParam(int type, int index, std::string_view text) {
  // Text is stored when FunctionParamProblem reports no problem, that is, returns empty text.
  if (FunctionParamProblem(type, index, text).empty()) return ParamTyping::Store;
  const std::string_view signature = FunctionSignature(type);
  // The index is bounds-checked before it reads the signature, so an index out of range counts as
  // not a number.
  const bool number = index >= 0 && static_cast<std::size_t>(index) < signature.size() &&
                      signature[static_cast<std::size_t>(index)] == '#';
  // Only "#" parameters may wait, and only on "" or "-", the start of a number. Any other failing
  // text is refused.
  return number && (text.empty() || text == "-") ? ParamTyping::Wait : ParamTyping::Refuse;
}

std::string MessageBoxText(const ResearchMessageData& message) {
  std::string text;
  // Unlike JoinLines, empty slots are kept, so there are always kMessageSlots texts with
  // kMessageSlots - 1 breaks between them, and each line stays at its slot's position.
  for (int slot = 0; slot < kMessageSlots; ++slot) {
    if (slot > 0) text += kLineBreak;
    text += message.Slots[static_cast<std::size_t>(slot)].Text;
  }
  return text;
}

}  // namespace tb
