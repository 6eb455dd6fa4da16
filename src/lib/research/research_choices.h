#pragma once

// The entries of the research editor's choosers: the items a result or a menu picture can
// name, the topics and structures a prerequisite can name, the completion messages and the
// upgrade functions. Each list has the project's items first, then the stock items the project
// does not hold.

#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;

struct ItemChoice {
  std::string Key;   // what the chooser stores (an ID, or a kind code + ID); may be empty
  std::string Text;  // what it shows
  int Icon = 0;
  bool operator==(const ItemChoice&) const = default;
};

// The items of an item kind (1 sensor ... 9 propulsion) that a result or a menu picture can
// name: first "- None -" keyed with the kind's null ID ("A0ADemolishStructure" for
// structures), then the project's items other than the null ones (weapons, structures,
// chassis and propulsion not those left out of the archive) as "(KVP) " + name (structures,
// chassis and propulsion by name alone), then the stock items with the standard's prefix.
// Kind 0: the first entry alone, without key.
std::vector<ItemChoice> ResultTypeChoices(const Session& session, int itemKind);

// The prerequisite chooser: "Rs0"/"Sx0" "- None -", then for topics (`structures` false) the
// project's topics ("Rs" + ID, "(KVP) " + name) sorted by text and the stock topics the
// project does not hold sorted by name; for structures the project's and stock structures.
// The topic `ownTopic` (the one whose prerequisites are edited) is not offered.
std::vector<ItemChoice> PrerequisiteChoices(const Session& session, bool structures,
                                            std::string_view ownTopic = {});
// The name a prerequisite shows: its topic's or structure's (project first), empty when the
// item is found nowhere.
std::string PrerequisiteName(const Session& session, int prerequisiteKind, const std::string& id);
// Its icon: the structure's by its type (a project structure left out of the archive with the
// ignored mark), or the topic icon; a structure found nowhere shows the icon of type 0.
int PrerequisiteIcon(const Session& session, int prerequisiteKind, const std::string& id);

// The completion message list: "0", the project's message IDs, the stock ones the project
// does not hold.
std::vector<std::string> CompletionMessageChoices(const Session& session);

// The upgrade chooser: "- None -" without key, the project's functions, the stock functions
// the project does not hold (key and text the ID).
std::vector<ItemChoice> FunctionChoices(const Session& session);

}  // namespace tb
