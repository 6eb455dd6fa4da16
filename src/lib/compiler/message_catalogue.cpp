/*
 * Turns compile messages into the report's text. Each message carries a code, two item texts
 * (Item1, Item2) and two flag fields (Flags1 a number, Flags2 a text). A 64-row table gives each
 * known code a short title and a longer explanation. Two switches on the code, LineOf and
 * DetailOf, build a one-line text and a detail text from the fields. Helpers unpack fields that
 * hold more than one value, such as the two numbers in Flags1 of codes 10 and 61. The public
 * functions only choose between the brief and full form. A code that no switch knows falls back to
 * a text listing the message's raw fields.
 */
#include "compiler/message_catalogue.h"

#include <array>
#include <string_view>

#include "compiler/archive_priority.h"
#include "compiler/limits.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/component_kind.h"
#include "data/game_text.h"
#include "vehicles/template_data.h"

namespace tb {

namespace {

// One row of the title table. The brief title is shown where a short heading is wanted, and the
// explanation when MessageTitle is asked for the full form.
struct CatalogueTitle {
  std::int32_t Code;
  std::string_view Title;
  std::string_view Explanation;
};

// clang-format off
constexpr std::array<CatalogueTitle, 64> kTitles{{
    {1, "Too many weapons", "Kervane's Design Window has space only for 32 air and 32 ground weapons.  If there are more weapons than this on the Design Screen, some will be missing."},
    {2, "> 80 structures", "The Build Menu can hold only about 80 structures.  If there are more structures than this to be displayed, some will be missing."},
    {3, "> 32 chassis", "The research tree enables more tank chassis types than the Design Window can hold."},
    {4, "> 32 propulsions", "The research tree enables more propulsion types than can fit on the Design Window."},
    {5, "> 80 cyborgs", "The research tree enables more cyborgs than can fit on a cyborg factory's Production menu."},
    {6, "> 32 system turrets", "Kervane's Design Window can hold only 32 'support' turrets (commanders, sensors, etc.).  If there are more support turrets for the Design Window, some will be lost."},
    {7, "Unknown prerequisite", "A research prerequisite for a certain topic could not be found (this is usually caused by removing the prerequisite from your mod).  Expand this item for a list of all research topics with missing prerequisites."},
    {8, "Missing prerequisites", "All research topics must have at least one research-type prerequisite.  Expand this item for a list of the other research topics."},
    {9, "Invalid prerequisite", "A research topic specifies itself as a prerequisite (either directly or through a loop).  Expand this item for further informatin."},
    {10, "Auto-Research Conflict", "There is a logical problem in the auto-complete settings of a research topic.  Expand this item for detailed information."},
    {11, "Research Overflow", "One or more aspects of Kervane's research tree is either near or above its internal limit.  Expand this item for more information."},
    {12, "Unknown completion message", "A research topic specifies a completion message that does not exist (or was removed).  Expand this item for more information."},
    {13, "Unknown New Tech", "A research topic specifies a resulting component that does not exist (or was removed)."},
    {14, "Invalid New Tech", "Certain types of components and/or structures cannot be yielded via the research tree.  Expand this item for further information."},
    {15, "Unknown Old Tech", "A research topic specifies an obsolete component that does not exist (or was removed)."},
    {16, "Invalid Replace Tech", "Under certain circumstances, a simultaneous add/remove result cannot be performed by a research topic.  Expand this item for further information."},
    {17, "Component must show on Design Window", "Certain components, like weapons, must be able to appear on the Design Window if they are to be enabled via research.  Otherwise, the player will not be able to use them after completing that research."},
    {18, "Missing small icon", "Research topics (especially Major research) need to have a Left Icon defined in their Menu Options.  Otherwise, they may not display on the Intelligence Window and/or cause Kervane to crash.  Expand this item for a list of such research topics."},
    {19, "Unknown research icon", "Unknown research icon"},
    {20, "Unknown function/upgrade type", "A structure or research topic specifies a function or upgrade type that does not exist (or was removed)."},
    {21, "Invalid function/upgrade type", "A research topic or structure specifies a function type that it cannot use (for example, assigning an upgrade-type function to a structure)."},
    {22, "Function types not used", "Function types are useful only when they are assigned to research topics as an upgrade or to structures.  Expand this item for a list of unused function types."},
    {23, "Bad build time", "Chassis, structures, and research topics cannot have a build time and/or build power of zero."},
    {24, "Invalid salvo-fire settings", "Salvo-fire weapons must fire at least 2 shots per salvo and their salvo reload time must exceed their shot reload time.  Otherwise, they function no differently from a single-fire weapon."},
    {25, "Invalid flight path for weapon", "VTOL's are not permitted to fire indirect-fire type weaponry.  Expand this item for a list of such weapons."},
    {26, "Unknown commander weapon", "A commander system specifies a reference weapon that does not exist (or was removed).  Expand this item for a list of such commander systems."},
    {27, "Quantity Limit Exceeded", "One or more structures has a higher quantity maximum than Kervane will allow.  Expand this item for further information."},
    {28, "Unknown turret", "A structure or unit specifies a turret that does not exist (or was removed from the project)."},
    {29, "Invalid turret", "A structure or unit specifies a turret type that it cannot equip.  Expand this item for further information."},
    {30, "Unknown secondary system", "A unit or structure specifies a secondary system that does not exist (or was removed)."},
    {31, "Invalid secondary system", "A unit or structure specifies a secondary system that it cannot equip.  Expand this item for more information."},
    {32, "Unknown chassis type", "One or more unit templates are based on a chassis type that does not exist (or was removed).  Expand this item for more information."},
    {33, "Unknown propulsion type", "One or more unit templates use a propulsion type that does not exist (or was removed).  Expand this item for more information."},
    {34, "Missing Propulsion GFX", "Propulsion systems on the Design Window must have a set of GFX defined for every chassis also appearing on the Design Window.  Expand this item for further information."},
    {35, "Missing Weapon GFX", "Ground-based weapons must have both a muzzle and mount GFX.  Expand this item for a list of weapons lacking this."},
    {36, "Redundant Propulsion GFX", "A propulsion system contains GFX for a chassis that does not exist (or was removed)."},
    {37, "Duplicate Propulsion GFX", "A propulsion system defines more than one set of GFX for a particular chassis.  Expand this item for more information."},
    {38, "KVM Files Not Found", "A KVM filespec entered on the previous page yielded no KVM files to add to the KVA."},
    {39, "Invalid KVM filespec", "A KVM filespec entered on the previous page is invalid."},
    {40, "Unknown turret", "A structure or unit specifies a turret that does not exist (or was removed from the project)."},
    {41, "Unsupported turret type", "Certain units are restricted as to what types of turrets they may equip.  Expand this item for further information."},
    {42, "Invalid turret", "A structure or unit specifies a turret type that it cannot equip.  Expand this item for further information."},
    {43, "Unknown secondary system", "A unit or structure specifies a secondary system that does not exist (or was removed)."},
    {44, "Invalid secondary system", "A unit or structure specifies a secondary system that it cannot equip.  Expand this item for more information."},
    {45, "Sight range too short", "One or more unit templates equip a secondary sensor whose sight range is too short to be of any real use.  Expand this item to see the unit templates in question."},
    {46, "Invalid sensor range", "Expand this item for more information."},
    {47, "Error Test Completed", "Error Test Completed"},
    {48, "Invalid KVA file name", "The KVA's file name must be a plain file name ending in \".kva\" (an active mod) or \".kvi\" (an inactive mod), without a folder.  Change it on the previous page."},
    {49, "Invalid internal name", "Internal names of KVA's may hold only letters, digits, \"-\" and \"_\", from 1 to 16 characters.  Otherwise, MakeKVA cannot be told which KVA is which."},
    {50, "Priority too low", "A mod must have a higher priority than every KVA it requires, or Kervane loads it before them and their data replaces the mod's.  Change the priority on the previous page."},
    {51, "Not a mod KVA", "A required KVA is not a Kervane mod archive (it has no priority), so the mod cannot declare it as a requirement.  Remove it from the Corequisite KVA's list on the previous page."},
    {52, "Unknown warhead", "A weapon specifies a warhead type that is not on the warheads chart.  Expand this item for a list of such weapons."},
    {53, "Missing ID or name", "Every item needs an internal ID and a name: Kervane finds items by their IDs, and the stats files and Names.txt have no proper line for an item without them.  Expand this item for a list of such items."},
    {54, "Invalid characters", "IDs, names and file names are written into Kervane's comma-separated stats files and into Names.txt, where a comma, a line break, a NUL byte or a double quote would split or end the line.  Expand this item for a list of such texts."},
    {55, "Too many items", "A project can hold at most 255 items of each component type (512 research topics, messages and functions).  The project file cannot store more, and Kervane's files number them within that limit."},
    {56, "Reserved KVA file name", "The compile keeps the previous KVA as \"ZareroZar_old.kva\" and builds the new one as \"ZareroZar_new.kva\" in KVTB's folder, so a mod cannot use either name.  Change the file name on the previous page."},
    {60, "Duplicate ID", "Two items of one type have the same internal ID.  Kervane, the compile and the editors find only the first of them, so the second would be left out of the KVA.  Expand this item for a list of such IDs."},
    {61, "ID used by two types", "Items of two types have the same internal ID.  Names.txt names items by their IDs alone, so one of them would show the other's name in Kervane.  Expand this item for a list of such IDs."},
    {70, "Comma in a game-file text", "The game's stats files separate their values with commas and their lines with line breaks, and quote names and message lines; no text may hold what would split or end its value or its quotes (a message line's double quote is written as two apostrophes).  Expand this item for the texts in question."},
    {71, "Invalid function parameter", "A function's parameter does not fit its slot: a number takes a whole number of at most five characters, a yes/no flag 0 or 1, a choice the number of one of its entries.  Functions.txt would not get the value as it was given.  Expand this item for the parameters in question."},
    {90, "Research jump overflow", "A research-jump script lists more topics than Kervane's script can hold, or too many to tell the base types of tech level 1 games apart.  Expand this item for the script and its groups."},
    {91, "Large research jump", "A research-jump script lists more than 250 topics and uses its second array.  This works, but the games load more research at start.  Expand this item for the script and its groups."},
    {92, "ID not usable in a script", "An item's ID holds a double quote or a line break, which the generated game scripts cannot carry.  The item is left out of the auto-enable or research-jump script."},
    {-1, "- Debug Mode On -", "KVTB completed its test of error messages.  Sorry about that!"},
}};
// clang-format on

const CatalogueTitle* FindTitle(std::int32_t code) {
  // This is a linear search over the 64 rows. Each code appears in only one row, so the first
  // match is the only one. The table's codes run 1 to 56, then 60, 61, 70, 71, 90, 91, 92 and -1,
  // so a code in a gap (57, 80) is not found.
  for (const CatalogueTitle& entry : kTitles) {
    if (entry.Code == code) return &entry;
  }
  // A code outside the table, such as 57, gets here. MessageTitle then returns "(Undefined) code
  // 57" in brief form and an empty string in full form.
  return nullptr;
}

// The text is wrapped in double quotes as it stands, with nothing inside it changed. Quoted("abc")
// gives "\"abc\"", and an empty text gives a pair of quotes.
std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "<Item1>:" and a line break, the head of many detail texts.
std::string Named(const CompileMessage& m) {
  // Many detail texts start with this head, so the item's name sits on its own line above the
  // sentence. For example, Item1 "Topic1" gives "Topic1:" followed by a line break.
  return m.Item1 + ":\n";
}

// Returns the text of the first pair whose value equals `flags` exactly. With no match it returns
// `otherwise`, which is empty by default, so an unlisted flag simply adds nothing to the sentence
// it is joined into. For example, flags 3 with {{1,"a"},{3,"b"}} gives "b", and flags 9 gives "".
std::string ByFlags(std::int32_t flags,
                    std::initializer_list<std::pair<int, std::string_view>> texts,
                    std::string_view otherwise = {}) {
  for (const auto& [value, text] : texts) {
    if (value == flags) return std::string(text);
  }
  return std::string(otherwise);
}

// Any "*" or "?" counts as a wildcard. ModelFilesDetail uses this to choose between the "no files
// matching" sentence and the "file was not found" sentence.
bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string::npos;
}

// The line LineOf gives for a code that none of its cases names.
std::string UndefinedLine() {
  return "Consult Morrow";
}

// The fallback detail lists the message's raw fields so that an unknown code can still be read.
// Item1 and Item2 are listed only when they are non-empty. Flags1 and Flags2 are always listed,
// and Flags2 is quoted so that an empty value shows as "".
std::string UndefinedDetail(const CompileMessage& m) {
  std::string text =
      "This message has not been defined; please tell Morrow of this so he can fix it.\n\n";
  text += "Code=" + FormatInt(m.Code) + "\n";
  if (!m.Item1.empty()) text += "Item1=" + m.Item1 + "\n";
  if (!m.Item2.empty()) text += "Item2=" + m.Item2 + "\n";
  text += "Flags1=" + FormatInt(m.Flags1) + "\n";
  text += "Flags2=" + Quoted(m.Flags2) + "\n";
  return text;
}

// The line shared by every code whose Item1 is a research topic (7 to 10, 12 to 16, 18 and 19).
std::string ResearchLine(const CompileMessage& m) {
  return "Research: " + m.Item1;
}

// A Flags1 of 13 marks the item as a research topic, and any other value as a structure.
// DetailOf's codes 20 and 21 make the same test to choose their sentence.
std::string FunctionLine(const CompileMessage& m) {
  return (m.Flags1 == 13 ? "Research: " : "Structure: ") + m.Item1;
}

// A Flags1 of 4 marks the item as a unit. Any other value gives the neutral word "Item".
std::string SystemLine(const CompileMessage& m) {
  return (m.Flags1 == 4 ? "Unit: " : "Item: ") + m.Item1;
}

// Code 70: the kind of the item by its kind number in Flags1.
std::string GameTextLine(const CompileMessage& m) {
  // Only the kind numbers 1 to 5, 14 and 15 get their own word. Every other value, including one
  // that names no kind, is shown as a research topic.
  switch (m.Flags1) {
    case 1:
      return "Sensor: " + m.Item1;
    case 2:
      return "ECM: " + m.Item1;
    case 3:
      return "Construction: " + m.Item1;
    case 4:
      return "Repair: " + m.Item1;
    case 5:
      return "Commander: " + m.Item1;
    case 14:
      return "Message: " + m.Item1;
    case 15:
      return "Function: " + m.Item1;
    default:
      return "Research: " + m.Item1;
  }
}

// Flags2 holds the short tag of the count that went over its limit. These are the tags named in
// the limits' comments, such as "ALL", "PR", "SPR", "NC" and "NS". A tag not listed here gives the
// placeholder line.
std::string OverflowLine(const CompileMessage& m) {
  const std::string& what = m.Flags2;
  if (what == "ALL") return "Too many research topics";
  if (what == "PR") return "Too many research prerequisites";
  if (what == "SPR") return "Too many strucure prerequisites";
  if (what == "FN") return "Too many functions";
  if (what == "NC") return "Too many new components";
  if (what == "OC") return "Too many old components";
  if (what == "NS") return "Too many new structures";
  if (what == "OS") return "Too many old structures";
  return "Too many (insert something here)";
}

// The numbers in these texts come from the limit constants rather than being written out, so the
// texts follow any change to the limits. For "PR" the text quotes the free prerequisite slots
// (640), not the most that only warns (645), which is why it says "about".
std::string OverflowDetail(const CompileMessage& m) {
  const std::string& what = m.Flags2;
  std::string text;
  if (what == "ALL") {
    text = "There are too many research topics in Kervane's Research Tree.";
  } else if (what == "PR") {
    text =
        "The research tree contains more prerequisite topics than Kervane can allocate in "
        "memory (about " +
        FormatInt(kFreeTopicPrerequisites) + ").";
  } else if (what == "SPR") {
    text = "The research tree contains more prerequisite structures than Kervane can support (" +
           FormatInt(kMostStructurePrerequisites) + ").";
  } else if (what == "FN") {
    // No limit on upgrades is known (and no check raises this one): no number is given.
    text = "The research tree contains more upgrades than Kervane can support.";
  } else if (what == "NC") {
    text = "The research tree adds more components than Kervane can support (" +
           FormatInt(kMostNewComponents) + ").";
  } else if (what == "OC") {
    text = "The research tree removes more components than Kervane will allow ( < 100).";
  } else if (what == "NS") {
    text = "The research tree adds more structures than Kervane is able to support (" +
           FormatInt(kMostNewStructures) + ").";
  } else if (what == "OS") {
    text = "The research tree removes more structures than Kervane will allow ( < 100).";
  } else {
    text = "A certain aspect of the research tree is too large for Kervane.";
  }
  // Every overflow detail ends with the same pointer to the research notes, whichever tag chose
  // the first sentence.
  return text + "\n\nSee 'Research Notes' for further information.";
}

// Flags1 packs two levels into one number. Flags1 / 16 is the topic's own auto-research level (1
// to 5), and Flags1 % 16 is its prerequisite's level (0 to 4). For example, Flags1 82 gives 82 /
// 16 = 5 ("all games") and 82 % 16 = 2 ("only for T2 and T3"). A level outside its list adds no
// words.
std::string AutoResearchDetail(const CompileMessage& m) {
  std::string text = "This topic is auto-researched for ";
  text += ByFlags(m.Flags1 / 16, {{1, "T3 games only. "},
                                  {2, "T2 and T3 games. "},
                                  {3, "T1 (Full Base) and higher games. "},
                                  {4, "T1 (Small Base) and higher games. "},
                                  {5, "all games. "}});
  text += "\n\nOne or more of its prerequisites, however, is";
  text +=
      ByFlags(m.Flags1 % 16, {{0, " never auto-researched at all."},
                              {1, " auto-researched only for T3 games"},
                              {2, " auto-researched only for T2 and T3 games."},
                              {3, " auto-researched only for T1 (Full Base) and higher games."},
                              {4, " auto-researched only for T1 (Small Base) and higher games."}});
  // Item2 holds the prerequisite or prerequisites in question and is added as it stands after the
  // heading.
  return text + "\n\nThe prerequisite(s) in question is: \n" + m.Item2;
}

// A Flags1 of 0 means the topic lists itself directly. Any other value means a loop through other
// topics. A Flags1 of 1 gives "neither", and a larger value gives "none of them". The chain is
// printed as Item1, then an arrow, then Flags2.
std::string LoopDetail(const CompileMessage& m) {
  if (m.Flags1 == 0) {
    return Named(m) +
           "No research topic may have itself as a prerequisite, this is a waste of Kervane "
           "memory.  Rather, the research topic should be re-declared with zero prerequisites.";
  }
  return Named(m) +
         "One of this topic's prerequisites requires this topic itself.  This is a circular "
         "reference, and means that " +
         (m.Flags1 > 1 ? "none of them " : "neither ") + "will appear on the Research Menu.\n\n" +
         "The exact chain is: \n" + m.Item1 + "\n -> " + m.Flags2;
}

// Flags2 holds the added and removed IDs joined by "|", with the added one first; "A|B" gives
// added "A" and removed "B". Without a "|", the whole of Flags2 is taken as the added ID and the
// removed one is empty. Flags1 picks the reason given. Any value not listed falls back to the
// advice to add and remove by hand.
std::string ReplaceDetail(const CompileMessage& m) {
  const auto bar = m.Flags2.find('|');
  const std::string added = m.Flags2.substr(0, bar);
  const std::string removed = bar == std::string::npos ? std::string() : m.Flags2.substr(bar + 1);
  return "This topic replaces the '" + removed + "' with the '" + added + "'.  However, " +
         ByFlags(m.Flags1,
                 {{1, "one is an internal system and the other is a turret."},
                  {2, "one is an internal system and the other is a turret."},
                  {4, "one is an internal system and the other is a turret."},
                  {6, "one weapon is a ground type and the other is an aircraft type."},
                  {7,
                   "structures do not get replaced automatically, they must be recycled "
                   "manually by the player."}},
                 "consider doing a manual add/remove operation for this research topic.");
}

// Flags1 is the kind number of the component named in Item2, and Item1 is the topic that yields
// it. The common tail is built once and put into every case. A kind not listed gets the plain "is
// a component" sentence.
std::string DesignWindowDetail(const CompileMessage& m) {
  const std::string yielded = " yielded by research topic " + Quoted(m.Item1) + ".";
  switch (m.Flags1) {
    case 1:
      return m.Item2 + " is a sensor turret" + yielded +
             "  Internal and structure sensors need not (and should not) be enabled via research.";
    case 2:
      return m.Item2 + " is an ECM turret" + yielded +
             "  Internal ECM systems need not (and should not) be enabled via research.";
    case 4:
      return m.Item2 + " is a repair turret" + yielded +
             "  Internal (auto-repair) systems may be yielded via research only when replacing an "
             "existing auto-repair system.";
    case 6:
      return m.Item2 + " is a weapon turret" + yielded +
             "\n\nOther weapons -- those used for cyborgs and structures -- need not be enabled "
             "via research.";
    case 9:
      return m.Item2 + " is a propulsion type" + yielded +
             "\n\nCyborg propulsions may be given through research only when replacing an "
             "existing cyborg propulsion system, otherwise it will have no effect.";
    default:
      return m.Item2 + " is a component" + yielded;
  }
}

// A Flags1 of 6 means a weapon. For the structure-turret code the weapon is an aircraft weapon on
// a structure. For units, a Flags2 of "GND" means a ground weapon was required, and anything else
// an aircraft weapon. The values 1, 2 and 4 name internal systems that cannot be turrets.
std::string TurretDetail(const CompileMessage& m) {
  switch (m.Flags1) {
    case 6:
      if (m.Code == kMsgInvalidStructureTurret) {
        return "Aircraft weapon " + Quoted(m.Item2) + " may not be placed on this structure.";
      }
      return "This unit may not equip weapon " + Quoted(m.Item2) + ", it must equip a" +
             (m.Flags2 == "GND" ? " ground" : "n aircraft") + " weapon.";
    case 1:
      return Quoted(m.Item2) + " is an internal sensor system and may not be assigned as a turret.";
    case 2:
      return Quoted(m.Item2) + " is an internal ECM system and may not be assigned as a turret.";
    case 4:
      return Quoted(m.Item2) + " is an internal repair system and may not be assigned as a turret.";
    default:
      return Quoted(m.Item2) + " may not be assigned as a turret of this item.";
  }
}

// A Flags1 of 1, 2 or 4 chooses between the sensor, ECM and repair sentences. Any other value
// leaves only the item's name and the closing sentence.
std::string SystemDetail(const CompileMessage& m) {
  return Named(m) +
         ByFlags(m.Flags1, {{1, "The internal sensor \"" + m.Item2 +
                                    "\" for this item has been removed or disabled."},
                            {2, "Could not locate internal ECM \"" + m.Item2 +
                                    "\", the ECM type has been removed or disabled."},
                            {4, "Could not locate internal repair system \"" + m.Item2 +
                                    "\", the repair type has been removed or disabled."}}) +
         "\n\nThe item will be missing its internal system if the KVA is compiled now.";
}

// The folder part of Item1, up to its last backslash, is named as a subdirectory of the tool's
// folder. For example, "sub\\a*.kvm" has a wildcard, and the text ends with the tool's folder
// followed by "\\sub subdirectory.". A plain "b.kvm" has no backslash, so the text ends with "
// directory.".
std::string ModelFilesDetail(const CompileMessage& m) {
  std::string text = m.Item1 + "\n\n";
  text += HasWildcard(m.Item1) ? "No KVM files matching the above criteria exist in KVTB's "
                               : "The above KVM file was not found in KVTB's ";
  text += "MakeKVA";
  const auto slash = m.Item1.find_last_of('\\');
  text += slash == std::string::npos ? " " : "\\" + m.Item1.substr(0, slash) + " sub";
  return text + "directory.";
}

// The plural words of a kind number ("weapons"), as messages name a kind.
std::string KindWordsOf(std::int32_t kindNumber) {
  const ComponentKindInfo* info = FindKindInfo(kindNumber);
  return std::string(info ? info->Words : "items");
}

// Codes 53 and 54: Flags1 the kind number, Item1 the item (its name, ID or element).
std::string ItemOfKindLine(const CompileMessage& m) {
  return FirstUpper(KindWordsOf(m.Flags1)) + ": " + VisibleText(m.Item1);
}

// Code 61's Flags1: the two kind numbers.
std::int32_t FirstKindOf(const CompileMessage& m) {
  return m.Flags1 / 32;
}
std::int32_t SecondKindOf(const CompileMessage& m) {
  return m.Flags1 % 32;
}

std::string SharedIdLine(const CompileMessage& m) {
  return FirstUpper(KindWordsOf(FirstKindOf(m))) + " and " + KindWordsOf(SecondKindOf(m)) + ": " +
         VisibleText(m.Flags2);
}

// With kNameOfProject, the faulty name is the project's own and is shown from Item1. In every
// other case the line names the archive whose internal name it is, taken from Item2.
std::string InternalNameLine(const CompileMessage& m) {
  if (m.Flags1 == kNameOfProject) return "Internal Name: " + m.Item1;
  return "Required KVA: " + m.Item2;
}

// Flags1 tells whose name is faulty: the standard's required archive, a corequisite, or, in any
// other case, this mod. Item1 is the name itself.
std::string InternalNameDetail(const CompileMessage& m) {
  std::string whose = "of this mod";
  if (m.Flags1 == kNameOfStandardArchive) {
    whose = "of " + m.Item2 + ", required by the standard,";
  } else if (m.Flags1 == kNameOfProjectArchive) {
    whose = "of the corequisite " + m.Item2;
  }
  return "The internal name " + Quoted(m.Item1) + " " + whose +
         " may hold only letters, digits, \"-\" and \"_\", from 1 to 16 characters." +
         "\n\nMakeKVA is given this name on its command line; it will not be compiled as it "
         "stands.";
}

// Code 50's Flags1 is the highest priority to exceed.
std::int64_t LeastPriority(const CompileMessage& m) {
  return std::int64_t{m.Flags1} + 1;
}

// The required archive's lines, with its ID and priority, are added only when Item1 names an
// archive.
std::string PriorityDetail(const CompileMessage& m) {
  std::string text = PriorityTooLowText(LeastPriority(m));
  if (!m.Item1.empty()) {
    text +=
        "\n\nRequired KVA: " + m.Item1 + "\nInternal ID - " + m.Item2 + "#" + FormatInt(m.Flags1);
  }
  return text;
}

// Codes 90 and 91: Flags1 the tech level, Flags2 the entries, Item2 the groups' counts.
std::string JumpDetail(const CompileMessage& m) {
  std::string text = "The research-jump script for tech level " + FormatInt(m.Flags1) + " games (" +
                     m.Item1 + ") lists " + m.Flags2 + " topics.  ";
  if (m.Code == 91) {
    text +=
        "Its first array holds 250; the rest go into its second array, which all games of "
        "that tech level complete.";
  } else if (m.Flags1 == 1 && ParseInteger(m.Flags2).value_or(0) <= 500) {
    text +=
        "Its first array holds 250; once it is full, every tech level 1 game completes every "
        "topic of the file, so games without bases or with small bases would get the topics "
        "meant for full bases.  Auto-research fewer topics for tech level 1 games.";
  } else {
    text +=
        "Its two arrays hold 500 at most; Kervane would fail on the rest.  Auto-research "
        "fewer topics.";
  }
  return text + "\n\nTopics per group:\n" + m.Item2;
}

// Builds the one-line text of a message. For code 1, an Item1 of "AIR" names aircraft weapons, and
// any other value ground weapons.
std::string LineOf(const CompileMessage& m) {
  switch (m.Code) {
    case 1:
      return std::string("> 32") + (m.Item1 == "AIR" ? " aircraft" : " ground") + " weapons";
    case 2:
      return "Too many structures";
    case 3:
      return "Too many chassis";
    case 4:
      return "Too many propulsions";
    case 5:
      return "Too many cyborgs";
    case 6:
      return "Too many system turrets";
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19:
      return ResearchLine(m);
    case 11:
      return OverflowLine(m);
    case 17:
      return "Component: " + m.Item2;
    case 20:
    case 21:
      return FunctionLine(m);
    case 22:
      // A Flags1 below 8 marks a structure function, and 8 or more an upgrade. DetailOf's case 22
      // splits at the same point (above 7).
      return (m.Flags1 < 8 ? "Function: " : "Upgrade: ") + m.Item1;
    case 23:
    case 27:
    case 35:
      return m.Item1;
    case 24:
    case 25:
    case 52:
      return "Weapon: " + m.Item1;
    case 26:
      return "Commander: " + m.Item1;
    case 28:
    case 29:
    case 40:
    case 42:
      return "Item: " + m.Item1;
    case 30:
    case 31:
    case 43:
    case 44:
      return SystemLine(m);
    case 32:
    case 33:
      return "Unit Template: " + m.Item1;
    case 34:
      // Code 34 names the chassis and the propulsion that lack GFX together.
      return m.Item1 + " - " + m.Item2;
    case 36:
    case 37:
      return "Propulsion: " + m.Item1;
    case 38:
    case 39:
      return "Filespec: " + m.Item1;
    case 41:
    case 45:
      return "Unit: " + m.Item1;
    case 46:
      return "Sensor: " + m.Item1;
    case 47:
      return "Error Test Completed";
    case 48:
      return "File Name: " + m.Item1;
    case 49:
      return InternalNameLine(m);
    case 50:
      // Shows the least priority that passes, which is Flags1 + 1. For example, Flags1 20 gives
      // "at least 21".
      return "Priority: at least " + FormatInt(LeastPriority(m));
    case 51:
      return "Required KVA: " + m.Item1;
    case 53:
    case 54:
      return ItemOfKindLine(m);
    case 55:
      // Item1 holds the plural words of the kind, and Flags1 the number of items the project
      // holds.
      return FirstUpper(m.Item1) + ": " + FormatInt(m.Flags1);
    case 56:
      return "File Name: " + m.Item1;
    case 60:
      return FirstUpper(KindWordsOf(m.Flags1)) + ": " + VisibleText(m.Flags2);
    case 61:
      return SharedIdLine(m);
    case 70:
      return GameTextLine(m);
    case 71:
      return "Function: " + m.Item1;
    case 90:
    case 91:
      return "Script: " + m.Item1 + " (" + m.Flags2 + " topics)";
    case 92:
      return "ID: " + m.Item1;
    case -1:
      return "- Debug Mode On -";
    // Codes not listed here, including those that are in the title table but have no line of their
    // own, get the fallback line.
    default:
      return UndefinedLine();
  }
}

// Builds the detail text of a message. The aircraft or ground word is worked out before the
// switch, but only code 1 uses it.
std::string DetailOf(const CompileMessage& m) {
  const std::string aircraft = m.Item1 == "AIR" ? "aircraft" : "ground";
  switch (m.Code) {
    case 1:
      return "The research tree enables more " + aircraft +
             " weapons than can fit on Kervane's Design Window.  If they are enabled all at once, "
             "some may be lost.";
    case 2:
      return "There are more structures made available through research than can fit on the "
             "Kervane Build Menu.  If all are enabled at once, some structures may not appear in "
             "the list.";
    case 3:
      return "The research tree enables more tank chassis types than can fit on Kervane's Design "
             "Window.  If they are enabled all at once, some may become unavailable for design.";
    case 4:
      return "The research tree enables more propulsion systems than can fit on Kervane's Design "
             "Window.  If they are enabled all at once, some may not be available for design.";
    case 5:
      return "More cyborg chassis (cyborg types) are made available than can fit on a cyborg "
             "factory's Production list.  If they are enabled all at once, some may not be "
             "available for design.";
    case 6:
      return "There are more commander, sensor, repair, and construction turrets made available "
             "through research than can fit on the Kervane Design Screen.  If all are enabled at "
             "once, some may become lost.";
    case 7:
      return "The prerequisite, " + Quoted(m.Item2) +
             ", for this research topic has been removed or disabled.\n\nThis research topic will "
             "be compiled without it.";
    // Flags1 0 to 4 tells which games lose the topic. A value outside that range leaves the
    // sentence without its last part.
    case 8:
      return Named(m) +
             "All research topics must have at least one research-type prerequisite defined in "
             "order to appear on the Research Window.\n\n" +
             ByFlags(m.Flags1, {{0, "This will affect all games."},
                                {1, "This will affect T1 and T2 games only."},
                                {2, "This will affect T1 games only."},
                                {3, "This will affect T1 (No Base, Small Base) games only."},
                                {4, "This will only affect T1 - No Base games."}});
    case 9:
      return LoopDetail(m);
    case 10:
      return AutoResearchDetail(m);
    case 11:
      return OverflowDetail(m);
    case 12:
      return Named(m) + "Could not locate the completion message " + Quoted(m.Item2) +
             " for this research topic, it either does not exist or was disabled.";
    case 13:
      return Named(m) + "Could not locate the new component " + Quoted(m.Item2) +
             " yielded by this research topic, it does not exist or was removed.";
    case 14:
      // The "Sx" tag marks a corner-wall structure, which gets its own explanation.
      if (m.Flags2 == "Sx") {
        return Named(m) + "Resultant Structure: " + m.Item2 +
               "\n\nCorner wall -type structures exist solely to accompany a matching wall-type "
               "structure.  They do not appear on the Build List and therefore cannot be yielded "
               "from research.";
      }
      return Named(m) + "The resultant component " + Quoted(m.Item2) +
             " cannot be given through a research topic.";
    case 15:
      return Named(m) + "Could not locate the outdated component " + Quoted(m.Item2) +
             " removed by this research topic, it does not exist or was removed.";
    case 16:
      return ReplaceDetail(m);
    case 17:
      return DesignWindowDetail(m);
    case 18:
      // Codes 18, 31 and 44 give no detail of their own beyond their one-line text.
      return LineOf(m);
    case 19:
      return "The component icon specified for this research topic could not be found -- it "
             "either does not exist, or was disabled.\n\nInternal ID: " +
             m.Item2;
    case 20:
      if (m.Flags1 == 13) {
        return "The upgrade function " + Quoted(m.Item2) +
               " yielded by this research topic has been removed or disabled.";
      }
      return "The function " + Quoted(m.Item2) +
             " used for this structure has been removed or disabled.";
    case 21:
      if (m.Flags1 == 13) {
        return Named(m) + Quoted(m.Item2) +
               " is a structure-type function and cannot be yielded by a research topic.";
      }
      return Named(m) + Quoted(m.Item2) +
             " is an upgrade-type function and cannot be assigned to structures.";
    case 22:
      if (m.Flags1 > 7) {
        return "This research upgrade is not used in the research tree at all.  This could cause "
               "problems with game play.";
      }
      return "This structure function type is not used.  It may as well be removed.";
    case 23:
      return "Producing structures and unit templates with zero power and/or build time may cause "
             "Kervane to crash with a divide-by-zero error.\n\nThis item will be compiled with "
             "minimal cost and build times to prevent this.";
    case 24:
      if (m.Flags1 == 1) {
        return "This weapon fires one shot per salvo.  It will be compiled as a single-fire "
               "weapon.";
      }
      return "This weapon's salvo reload time is too low to exhibit salvo behaviour.  It will be "
             "compiled as a single-fire weapon.\n\nVTOL weapons will also be compensated to "
             "retain the same total payload capacity.";
    case 25:
      return std::string("This weapon uses a") + (m.Flags1 == 1 ? "n " : " homing-") +
             "indirect flight path.";
    case 26:
      return Named(m) + "Could not locate the reference weapon " + Quoted(m.Item2) +
             " of this commander system, it either does not exist or was removed.\n\nA commander "
             "system must refer to a weapon that is compiled into the KVA.";
    case 27:
      // For a Flags1 of 14, 16 or 17, the text speaks of factories and of the limit of five
      // (kMostFactories). Every other structure gets the general sentence.
      if (m.Flags1 == 14 || m.Flags1 == 16 || m.Flags1 == 17) {
        return "Having more than five factories causes Kervane to crash.  This factory will be "
               "compiled with a quantity limit of five.";
      }
      return "The quantity limit for this structure has been exceeded.";
    case 28:
    case 40:
      return Named(m) + "Could not locate turret " + Quoted(m.Item2) +
             ", the turret has been removed or disabled.\n\nIf compiled right now, this item "
             "will not have any turret placed on it.";
    case 29:
    case 42:
      return TurretDetail(m);
    case 30:
    case 43:
      return SystemDetail(m);
    case 31:
    case 44:
      return LineOf(m);
    case 32:
      return "Could not locate chassis " + Quoted(m.Item2) +
             ", the chassis type either does not exist, or was removed.";
    case 33:
      return Named(m) + "Could not locate propulsion " + Quoted(m.Item2) +
             ", the propulsion either does not exist, or was removed.";
    case 34:
      return "No GFX have been assigned for this particular chassis-propulsion combination.\n"
             "Units affected: " +
             m.Flags2;
    case 35:
      return m.Item1;
    case 36:
      return "A propulsion system specifies propulsion GFX for a chassis that does not exist.  "
             "The redundant entry will be ignored.\nChassis ID: " +
             m.Item2 + "\n";
    case 37:
      return "A propulsion system specifies more than one set of propulsion GFX for the same "
             "chassis.  Only the first entry will be used.\nChassis ID: " +
             m.Item2 + "\n";
    case 38:
      return ModelFilesDetail(m);
    case 39:
      return m.Item1 + "\nThis KVM filespec is invalid, and cannot be added to the KVA.";
    case 41:
      // Flags2 holds the turret type as digits. Text that does not parse passes -1 to
      // TurretTypeWord, and Flags1 gives the unit's template type.
      return Named(m) + "Kervane does not support placing " +
             TurretTypeWord(static_cast<int>(ParseInteger(m.Flags2).value_or(-1))) +
             " turrets on " + TemplateTypeWord(m.Flags1) +
             " units.\n\nYou may compile the KVA but this unit's turret will not appear in "
             "Kervane.";
    case 45:
      return m.Item1 + " is equipped with sensor system " + Quoted(m.Item2) + ".";
    case 46:
      // The figures in this text match kMostSensorRange and its 256 map squares.
      return "Sensor turrets and systems may not exceed 256 map-squares (32,767 range) of sight "
             "range.\n\nThe sensor type will be limited to this value.";
    case 47:
    case -1:
      return "All error messages have been tested.";
    case 48:
      return m.Item1 +
             "\n\nThe KVA's file name must be a plain file name ending in \".kva\" or \".kvi\", "
             "without a folder.  MakeKVA is given this name on its command line; it will not be "
             "compiled as it stands.";
    case 49:
      return InternalNameDetail(m);
    case 50:
      return PriorityDetail(m);
    case 51:
      return m.Item1 + " is not a Kervane mod archive (priority " + FormatInt(m.Flags1) +
             "), so this mod cannot require it.\nInternal ID - " + m.Item2 +
             "\n\nRemove it from the Corequisite KVA's list.";
    case 52:
      return Named(m) + "The warhead type " + FormatInt(m.Flags1) +
             " of this weapon is not on the warheads chart (types 0 to 5).  Kervane cannot load a "
             "weapon without a known warhead.";
    case 53:
      return ItemOfKindLine(m) + "\n\n" + (m.Flags2 == "ID" ? "The internal ID" : "The name") +
             " of this item is empty.  Give it one in its editor; Kervane cannot load an item "
             "without " +
             (m.Flags2 == "ID" ? "an ID." : "a name.");
    case 54:
      return ItemOfKindLine(m) + "\n\nIts " + m.Flags2 + " \"" + VisibleText(m.Item2) + "\" " +
             RecordTextProblem(m.Flags2, m.Item2) +
             ": it would split or end the line of the stats file it is written to.  Remove the "
             "character in the editor.";
    case 55:
      return "This project holds " + FormatInt(m.Flags1) + " " + m.Item1 + "; at most " + m.Flags2 +
             " fit in a project.  Remove some of them before compiling.";
    case 56:
      return m.Item1 +
             "\n\nThe compile keeps the previous KVA under this name (or builds the new one "
             "under it), so compiling with it would destroy the backup.  Choose another file "
             "name on the previous page.";
    case 60:
      return "Two of the " + KindWordsOf(m.Flags1) + " have the ID " +
             Quoted(VisibleText(m.Flags2)) + ": " + Quoted(VisibleText(m.Item1)) + " and " +
             Quoted(VisibleText(m.Item2)) +
             ".  Kervane, the compile and the editors find only the first, so the second would "
             "be left out of the KVA.  Give one of them another ID.";
    case 61:
      return "Among the " + KindWordsOf(FirstKindOf(m)) + ", " + Quoted(VisibleText(m.Item1)) +
             " has the ID " + Quoted(VisibleText(m.Flags2)) + "; among the " +
             KindWordsOf(SecondKindOf(m)) + ", " + Quoted(VisibleText(m.Item2)) +
             " has it too.  Names.txt names items by their IDs alone, so one of them would show "
             "the other's name in Kervane.  Give one of them another ID.";
    case 70:
      // The character is named from the first forbidden character that ForbiddenGameTextCharacter
      // finds in Flags2. When none is found, a comma is named.
      return Named(m) + "The " + m.Item2 + " " + Quoted(VisibleText(m.Flags2)) + " holds " +
             std::string(
                 GameTextCharacterWords(ForbiddenGameTextCharacter(m.Flags2).value_or(','))) +
             ", which would break this item's line in the game's files.  Change it before "
             "compiling.";
    case 71:
      return m.Item1 + ":\n" + m.Item2 + " " + m.Flags2 +
             ".  Change it in the Functions Editor before compiling.";
    case 90:
    case 91:
      return JumpDetail(m);
    case 92:
      return Quoted(m.Item1) +
             " holds a double quote or a line break.  The generated game scripts write IDs "
             "between double quotes on one line, so this item is left out of them.";
    default:
      return UndefinedDetail(m);
  }
}

}  // namespace

// True only for codes in the title table. LineOf and DetailOf still produce text for other codes,
// through their fallbacks.
bool IsCatalogueCode(std::int32_t code) {
  return FindTitle(code) != nullptr;
}

// Brief form returns the row's title and full form its explanation. For an unknown code, brief
// gives "(Undefined) code N" and full gives an empty string.
std::string MessageTitle(std::int32_t code, bool brief) {
  const CatalogueTitle* entry = FindTitle(code);
  if (!entry) return brief ? "(Undefined) code " + FormatInt(code) : std::string();
  return std::string(brief ? entry->Title : entry->Explanation);
}

// Brief form gives the one-line text from LineOf, and full form the detail from DetailOf.
std::string MessageText(const CompileMessage& message, bool brief) {
  return brief ? LineOf(message) : DetailOf(message);
}

// Copies the turret type's text into a string. DetailOf's code 41 uses it to name the turret kind.
std::string TurretTypeWord(int turretType) {
  return std::string(TurretTypeText(turretType));
}

// Copies the template type's text into a string. Code 41 uses it to name the kind of unit.
std::string TemplateTypeWord(int templateType) {
  return std::string(TemplateTypeText(templateType));
}

}  // namespace tb
