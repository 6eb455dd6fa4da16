/*
 * Edits the archive options held in session.ProjectSet: file name and activity extension, internal
 * name, priority, required archives, model links and compile flags. Each setter first compares
 * with the stored value and calls MarkOptionChanged only when the value differs. SetCompileFlag
 * never marks. CorequisiteLines joins the standard's archives, which come first and are read-only,
 * with the project's own. Those lines hold pointers and indexes into the lists, so they must be
 * rebuilt after any edit to the project's list. AddCorequisite reads an archive header, records
 * the archive and may raise the project's priority.
 */
#include "compiler/archive_options.h"

#include <algorithm>
#include <limits>

#include "compiler/archive_priority.h"
#include "compiler/build_folder.h"
#include "compiler/compile_kva.h"
#include "compiler/kva_archive.h"
#include "core/file_io.h"
#include "core/input_rules.h"
#include "core/numbers.h"
#include "core/process.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace fs = std::filesystem;

// Bit kFlagRegister of CompileFlags must be the same bit that kCompileRegister tests; if the two
// drift apart, the build fails here.
static_assert((1u << kFlagRegister) == kCompileRegister);

namespace {

// The archive options belong to the project as a whole (kind 0).
void MarkOptionChanged(Session& session) {
  MarkChanged(session, session.ProjectSet, 0, 1);
}

// The old weapons mod's archive gets a line of its own in the information box.
constexpr std::string_view kOldWeaponsModName = "ZareroZAR";
// The extra information line appears only when both this internal name and this priority match.
constexpr std::int32_t kOldWeaponsModPriority = 300;
constexpr std::string_view kOldWeaponsModText = "KVTB1.2 Weapons mod";

// Keeps the first `most` bytes; shorter text comes back whole.
std::string Cut(std::string_view text, std::size_t most) {
  return std::string(text.substr(0, std::min(text.size(), most)));
}

}  // namespace

// Inactive is tested first, so a name holding both extensions, such as "a.kva.kvi" or "a.kvi.kva",
// counts as Inactive. The extension may sit anywhere in the name, not only at the end.
ArchiveActivity ArchiveActivityOf(std::string_view fileName) {
  if (ContainsNoCase(fileName, kInactiveArchiveExtension)) return ArchiveActivity::Inactive;
  if (ContainsNoCase(fileName, kActiveArchiveExtension)) return ArchiveActivity::Active;
  return ArchiveActivity::Unmarked;
}

std::string WithArchiveActivity(std::string_view fileName, bool active) {
  const std::string_view wanted = active ? kActiveArchiveExtension : kInactiveArchiveExtension;
  const std::string_view other = active ? kInactiveArchiveExtension : kActiveArchiveExtension;
  // Appending the other extension means FindNoCase below always finds it. Under Active: "MyMod"
  // becomes probe "MyMod.kvi", the stem is "MyMod" and the result is "MyMod.kva". "MyMod.kvi"
  // gives the same result, and "a.kva" already holds ".kva" so it is returned unchanged.
  const std::string probe = std::string(fileName) + std::string(other);
  if (ContainsNoCase(probe, wanted)) return std::string(fileName);
  const std::size_t at =
      FindNoCase(std::string_view(probe), other);  // found: it was appended at the latest
  std::string stem = probe.substr(0, at);
  // With a 32-byte box and a 4-byte extension the stem is cut to 28 bytes, so a 40-byte stem
  // yields 28 + ".kva" = 32.
  if (stem.size() + wanted.size() > kArchiveFileBoxMost) {
    stem.resize(kArchiveFileBoxMost - wanted.size());
  }
  return stem + std::string(wanted);
}

void SetArchiveFile(Session& session, std::string_view fileName) {
  DataSet& project = session.ProjectSet;
  if (project.ArchiveFile == fileName) return;
  project.ArchiveFile = std::string(fileName);
  MarkOptionChanged(session);
}

// Each byte is passed through IdKeyFilter as if it were typed; a result of 0 or backspace is
// dropped. Collection stops once 13 characters are kept, so the rest of the text is ignored.
std::string FilterInternalName(std::string_view text) {
  std::string name;
  for (char c : text) {
    const int key = IdKeyFilter(static_cast<unsigned char>(c));
    if (key == 0 || key == kKeyBackspace) continue;
    if (name.size() == kInternalNameBoxMost) break;
    name += static_cast<char>(key);
  }
  return name;
}

void SetInternalName(Session& session, std::string_view name) {
  DataSet& project = session.ProjectSet;
  if (project.InternalName == name) return;
  project.InternalName = std::string(name);
  MarkOptionChanged(session);
}

// Text that does not parse returns false and leaves the project untouched. A parsed value equal to
// the current one returns true without marking a change.
bool SetPriorityText(Session& session, std::string_view text) {
  const std::optional<std::int32_t> priority = ParsePriority(text);
  if (!priority) return false;
  DataSet& project = session.ProjectSet;
  if (project.Priority != *priority) {
    project.Priority = *priority;
    MarkOptionChanged(session);
  }
  return true;
}

// Lines from the standard carry ProjectIndex 0, which is never used for them. Pointers stay valid
// only while neither list changes.
std::vector<CorequisiteLine> CorequisiteLines(const Session& session) {
  std::vector<CorequisiteLine> lines;
  for (const CorequisiteArchive& archive : session.StandardInfo.Corequisites) {
    lines.push_back({&archive, true, 0});
  }
  const auto& own = session.ProjectSet.Corequisites;
  for (std::size_t i = 0; i < own.size(); ++i) lines.push_back({&own[i], false, i});
  return lines;
}

std::string CorequisiteInfo(const Session& session, const CorequisiteLine& line) {
  // A line without an archive yields empty text.
  if (!line.Archive) return {};
  const CorequisiteArchive& archive = *line.Archive;
  const std::string crLf(kCrLf);
  std::string info = archive.ArchiveFile;
  if (line.FromStandard) {
    info += crLf + session.StandardInfo.StandardName;
  } else if (archive.InternalName == kOldWeaponsModName &&
             archive.Priority == kOldWeaponsModPriority) {
    info += crLf + std::string(kOldWeaponsModText);
  }
  // For example, internal name "MyMod" with priority 310 gives "Internal ID - MyMod#310".
  info += crLf + "Internal ID - " + archive.InternalName + "#" + FormatInt(archive.Priority);
  return info;
}

bool RemoveCorequisite(Session& session, const CorequisiteLine& line) {
  auto& own = session.ProjectSet.Corequisites;
  // Only the index's range is checked against the current list, so a line built before an earlier
  // removal may refer to a different entry.
  if (line.FromStandard || line.ProjectIndex >= own.size()) return false;
  own.erase(own.begin() + static_cast<std::ptrdiff_t>(line.ProjectIndex));
  MarkOptionChanged(session);
  return true;
}

CorequisiteAdded AddCorequisite(Session& session, const fs::path& file) {
  CorequisiteAdded added;
  const std::string fileName = FileNamePart(PathToBytes(file));
  const ArchiveHeaderResult read = ReadArchiveHeader(file);
  // NotAnArchive is tested before the general failure, so a foreign file gets the plain message
  // rather than an error name.
  if (read.Error == ArchiveError::NotAnArchive) {
    added.Outcome = CorequisiteOutcome::NotModArchive;
    added.Message = "\"" + fileName + "\" is not a Kervane mod archive.";
    return added;
  }
  if (!read.Ok()) {
    added.Outcome = CorequisiteOutcome::Unreadable;
    added.Message = "Could not read the archive \"" + fileName + "\" (" +
                    std::string(ArchiveErrorName(read.Error)) +
                    (read.Message.empty() ? std::string() : ": " + read.Message) + ").";
    return added;
  }
  const ArchiveHeader& header = read.Header;
  // The game's base archive returns with no message and changes nothing.
  if (header.InternalName == kBaseArchiveName) {
    added.Outcome = CorequisiteOutcome::BaseArchive;
    return added;
  }
  // A negative priority marks an archive that is not a mod, so it gets the same message as a
  // foreign file.
  if (header.Priority < 0) {
    added.Outcome = CorequisiteOutcome::NotModArchive;
    added.Message = "\"" + fileName + "\" is not a Kervane mod archive.";
    return added;
  }
  DataSet& project = session.ProjectSet;
  const auto& standard = session.StandardInfo.Corequisites;
  // Archives match by internal name only; file name and priority play no part. When the standard
  // already requires the archive, the project list is left alone, but the priority check below
  // still runs.
  const bool standardHas =
      std::any_of(standard.begin(), standard.end(), [&](const CorequisiteArchive& archive) {
        return archive.InternalName == header.InternalName;
      });
  if (standardHas) {
    added.Outcome = CorequisiteOutcome::StandardHas;
  } else {
    const CorequisiteArchive entry{fileName, header.InternalName, header.Priority};
    auto& own = project.Corequisites;
    auto same = std::find_if(own.begin(), own.end(), [&](const CorequisiteArchive& archive) {
      return archive.InternalName == header.InternalName;
    });
    // A new internal name is appended. An existing one is overwritten with this file's name and
    // priority, and the change is marked only if the entry really differs.
    if (same == own.end()) {
      own.push_back(entry);
      added.Outcome = CorequisiteOutcome::Added;
      added.ProjectIndex = own.size() - 1;
      MarkOptionChanged(session);
    } else {
      added.Outcome = CorequisiteOutcome::Updated;
      added.ProjectIndex = static_cast<std::size_t>(same - own.begin());
      if (*same != entry) {
        *same = entry;
        MarkOptionChanged(session);
      }
    }
  }
  // The priority is raised to the next multiple of 10 above the archive's: 300 and 305 both give
  // 310. It is computed in 64 bits so 2147483647 + 10 cannot overflow. A result above the int32
  // maximum leaves the priority as it was, with PriorityRaised false.
  if (header.Priority >= project.Priority) {
    const std::int64_t raised =
        static_cast<std::int64_t>(header.Priority) + 10 - header.Priority % 10;
    if (raised <= std::numeric_limits<std::int32_t>::max()) {
      project.Priority = static_cast<std::int32_t>(raised);
      added.PriorityRaised = true;
      MarkOptionChanged(session);
    }
  }
  return added;
}

std::size_t AddModelLink(Session& session) {
  auto& links = session.ProjectSet.ModelLinks;
  // The new entry is last, so its element number is size - 1.
  links.emplace_back(kNewModelLink);
  MarkOptionChanged(session);
  return links.size() - 1;
}

void SetModelLink(Session& session, std::size_t index, std::string_view link) {
  auto& links = session.ProjectSet.ModelLinks;
  if (index >= links.size()) return;
  // The text is cut before comparing, so an edit that only changes bytes past 63 marks nothing.
  const std::string kept = Cut(link, kModelLinkBoxMost);
  if (links[index] == kept) return;
  links[index] = kept;
  MarkOptionChanged(session);
}

void RemoveModelLink(Session& session, std::size_t index) {
  auto& links = session.ProjectSet.ModelLinks;
  // An index out of range is ignored without a message.
  if (index >= links.size()) return;
  links.erase(links.begin() + static_cast<std::ptrdiff_t>(index));
  MarkOptionChanged(session);
}

bool CompileFlag(const DataSet& project, int bit) {
  // Bits outside 0..31 read as off and are ignored when set, since shifting 1u by such a count is
  // undefined.
  if (bit < 0 || bit > 31) return false;
  return (project.CompileFlags & (1u << bit)) != 0;
}

void SetCompileFlag(Session& session, int bit, bool on) {
  if (bit < 0 || bit > 31) return;
  const std::uint32_t mask = 1u << bit;
  std::uint32_t& flags = session.ProjectSet.CompileFlags;
  flags = on ? (flags | mask) : (flags & ~mask);
}

bool CompanionAvailable(const Session& session) {
  std::error_code ec;
  // The error_code overload turns failures such as a missing build folder into false instead of an
  // exception.
  return fs::is_regular_file(BuildFolder(session) / ExecutableName(kCompanionName), ec);
}

bool ProjectHasResearch(const DataSet& project) {
  return CountOf(project, ComponentKind::Topic) > 0;
}

}  // namespace tb
