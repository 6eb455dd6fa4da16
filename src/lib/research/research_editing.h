#pragma once

// What the research and functions editors work out and show: a topic's cost and research
// time, its list icon, the text of a result, the description of an upgrade function, the
// texts of the functions editor's parameter grid, and the completion message's text box.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "research/research_topic_data.h"

namespace tb {

struct Session;
struct FunctionData;
struct ResearchMessageData;

// A topic's cost: research points / 32, halves to the even neighbour, at most 450.
int ResearchCost(std::int32_t points);
// The research time in seconds at `rate` points per second: points / rate plus
// min(points div 32, 450) / 50.
double ResearchSeconds(std::int32_t points, int rate);
// The time box: one decimal and " sec" ("1037.6 sec").
std::string ResearchTimeText(std::int32_t points, int rate);

// The "Calibrate" menu: the research rates of the facilities, the first one the default.
struct ResearchRate {
  std::string_view Caption;
  int PointsPerSecond;
};
inline constexpr std::array<ResearchRate, 5> kResearchRates{{
    {"Research Facility", 14},
    {"Research Facility + Module", 26},
    {"End-T1 Research Facility/Module", 49},
    {"End-T2 Research Facility/Module", 72},
    {"End-T3 Research Facility/Module", 96},
}};

// The variant of a topic's list icon: 3 for a name ending in "Mk3", 2 for "Mk2", else 1.
int TopicIconVariant(std::string_view name);
// The topic's text in the project list: one blank before the name, none before a name that
// begins with "*".
std::string TopicListText(std::string_view name);

// Whether an item field of a result names an item ("0" and empty do not).
bool NamesItem(std::string_view item);
// A result's text in the "New Technologies:" list: "New Result" for kind 0, else
// "Replace <old> With <new>", "Add <new>", "Remove <old>" or "(Ignore)".
std::string ResultText(const ResultEntry& result);

// The description of an upgrade function below the topic's function chooser.
enum class UpgradeTitleColour { None, Red, Blue };
struct UpgradeDescription {
  std::string Title;
  std::string Detail;  // lines joined by CR LF
  UpgradeTitleColour Colour = UpgradeTitleColour::None;
  // A type the description does not know: the labels keep the texts they have (blue title).
  bool KeepTexts = false;
};
// The description of `function` (nullptr: the function ID was found nowhere).
UpgradeDescription DescribeUpgrade(std::string_view functionId, const FunctionData* function);
// The same, looking the function up in the project first, then in the standard.
UpgradeDescription DescribeUpgrade(const Session& session, std::string_view functionId);

// The function of this ID in the project, else in the standard; nullptr when neither holds it
// (or the ID is "0" or empty).
const FunctionData* FindFunction(const Session& session, std::string_view functionId);

// The functions editor's grid: the value a parameter cell shows for a function of `type`,
// by the parameter's signature character ("!" Yes/No, "@" a size or weapon class name, "$"
// as it stands, "#" "+<v>%" for upgrades and the bare value for base functions, "-" nothing).
std::string FunctionParamShown(int type, char signature, const std::string& value);
// The names of a "@" parameter's choice list: the four factory sizes for type 4, the weapons
// 17 weapon classes for type 20 ("Cannon" ... "EMP"); empty for other types.
std::vector<std::string_view> FunctionChoiceNames(int type);
// A text typed into the box of parameter `index` (0-based) of a function of `type`: stored
// when it fits the slot (FunctionParamProblem); the start of a number ("" or "-") stays in the
// box unstored; anything else is refused, and the box goes back to the stored value.
enum class ParamTyping { Store, Wait, Refuse };
ParamTyping TypedParam(int type, int index, std::string_view text);

// The completion message's box: the four texts joined by CR LF.
std::string MessageBoxText(const ResearchMessageData& message);

}  // namespace tb
