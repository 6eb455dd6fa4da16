#pragma once

// The project's archive options as the compile wizard's first page edits them: the archive's
// file name and whether the archive is active, the internal name, the priority, the required
// archives, the model files and the compile flags. Every setter stores into the project and
// stamps the change when the value really changes; the compile flags are the exception, as
// they are not saved with the project and change nothing the verification looks at.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

struct Session;
struct DataSet;
struct CorequisiteArchive;

// The longest texts the option boxes take.
inline constexpr std::size_t kArchiveFileBoxMost = 32;
inline constexpr std::size_t kInternalNameBoxMost = 13;
inline constexpr std::size_t kPriorityBoxMost = 10;
inline constexpr std::size_t kModelLinkBoxMost = 63;  // what the project file keeps of an entry

inline constexpr std::string_view kActiveArchiveExtension = ".kva";
inline constexpr std::string_view kInactiveArchiveExtension = ".kvi";
// What "Add" puts into the model-file list.
inline constexpr std::string_view kNewModelLink = "*.kvm";

// Bit numbers of CompileFlags.
inline constexpr int kFlagAutoComplete = 0;
inline constexpr int kFlagSortedFunctions = 1;
inline constexpr int kFlagFortressFix = 2;
inline constexpr int kFlagRegister = 3;

// ---- File name, internal name, priority.

// Which of "Active" and "Inactive" a file name selects: ".kvi" anywhere in it (any letter
// case) Inactive, else ".kva" Active, else neither.
enum class ArchiveActivity { Unmarked, Active, Inactive };
ArchiveActivity ArchiveActivityOf(std::string_view fileName);

// The file name with the extension of the chosen activity: unchanged when the name (with the
// other extension appended) already holds the wanted one; otherwise everything from the first
// occurrence of the other extension on becomes the wanted one (MyMod and MyMod.kvi become
// MyMod.kva under Active). The name part is shortened when the result would not fit the box.
std::string WithArchiveActivity(std::string_view fileName, bool active);

void SetArchiveFile(Session& session, std::string_view fileName);

// What the internal-name box keeps of a text (a pasted one, say): the characters the typing
// filter lets through, blanks as "_", at most kInternalNameBoxMost of them.
std::string FilterInternalName(std::string_view text);
void SetInternalName(Session& session, std::string_view name);

// Stores the priority when the text is a whole number from 0 to 2147483647 (ParsePriority);
// returns whether it did. Anything else leaves the project's priority as it was.
bool SetPriorityText(Session& session, std::string_view text);

// ---- Required archives.

// A line of the "Corequisite KVA's:" list: the standard's prerequisite archives come first and
// cannot be removed, then the project's own.
struct CorequisiteLine {
  const CorequisiteArchive* Archive = nullptr;
  bool FromStandard = false;
  std::size_t ProjectIndex = 0;  // element of the project's Corequisites (own lines only)
};
std::vector<CorequisiteLine> CorequisiteLines(const Session& session);

// The information box of a line: the archive's file name; for a standard's archive the
// standard's name; "KVTB1.2 Weapons mod" for that old mod's own archive; then "Internal ID - "
// with the internal name, "#" and the priority. Lines end with CR LF.
std::string CorequisiteInfo(const Session& session, const CorequisiteLine& line);

// Removes one of the project's own lines (a standard's line stays); true when removed.
bool RemoveCorequisite(Session& session, const CorequisiteLine& line);

enum class CorequisiteOutcome {
  Added,          // appended to the project's list
  Updated,        // the project required that archive already: its entry now matches the file
  StandardHas,    // the standard requires that archive already; the list is only refreshed
  BaseArchive,    // the game's own base archive: nothing happens
  NotModArchive,  // a file that is not a mod archive is not added
  Unreadable,     // missing, unreadable or damaged: not added
};

struct CorequisiteAdded {
  CorequisiteOutcome Outcome = CorequisiteOutcome::Unreadable;
  std::size_t ProjectIndex = 0;  // Added, Updated: the entry in the project's list
  bool PriorityRaised = false;   // the project's priority was raised above the archive's
  std::string Message;           // what to tell the user (empty when there is nothing to say)
};

// Reads the chosen archive's header and requires it: a mod archive is appended under its
// file name without folder (or the project's entry of the same internal name is brought up to
// date). When the archive's priority is at least the project's, the project's priority
// becomes the next multiple of 10 above it.
CorequisiteAdded AddCorequisite(Session& session, const std::filesystem::path& file);

// The file dialog's filter of "Add...".
inline constexpr std::string_view kCorequisiteFilter =
    "Kervane Mod Files (*.kva, *.kvi)|*.kva;*.kvi|Active Mods only (*.kva)|*.kva"
    "|Inactive Mods only (*.kvi)|*.kvi";

// ---- Model files.

// Appends kNewModelLink; returns its element number.
std::size_t AddModelLink(Session& session);
// The entry as the edit box holds it (at most kModelLinkBoxMost characters are kept).
void SetModelLink(Session& session, std::size_t index, std::string_view link);
void RemoveModelLink(Session& session, std::size_t index);

// ---- Compile flags.

bool CompileFlag(const DataSet& project, int bit);
void SetCompileFlag(Session& session, int bit, bool on);

// The companion program sits in the build folder (the "Register this KVA" box needs it).
bool CompanionAvailable(const Session& session);
// Whether the project holds research topics (the auto-complete box applies only then).
bool ProjectHasResearch(const DataSet& project);

inline constexpr std::string_view kAutoCompleteNeedsResearch =
    "This option applies only to research-containing KVTB mods.";
inline constexpr std::string_view kAutoCompleteWarning =
    "To get the full effect from KVTB autocomplete settings (in the Research editor), you need "
    "to operate Kervane under a KVTB compatible ruleset (such as the v1.12 ruleset in "
    "development).  Failure to do so may cause a run-time mod error when running this mod in "
    "Kervane.";

}  // namespace tb
