/*
 * Lists the standard definitions in a folder, reads one definition's header for the standard
 * dialog, and switches the project to a chosen definition. SwitchProjectStandard checks that the
 * file exists and then asks ReadStandardDetails whether it is a definition. Only then does
 * ChangeMode load it, so a bad choice is refused with a warning box before any loading starts.
 */
#include "core/standard_choice.h"

#include <algorithm>

#include "core/errors.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/standards.h"
#include "core/text.h"
#include "data/dtb_values.h"
#include "data/file_loading.h"
#include "data/master_database.h"

namespace tb {

namespace {

void Refuse(Session& session, const std::string& text) {
  ShowInfo(session.Ui, text, "Change Standard", MessageIcon::Warning);
}

}  // namespace

std::vector<std::string> ListStandardDefinitions(const std::filesystem::path& folder) {
  std::vector<std::string> names = FileNamesEndingWith(folder, ".sdb");
  // Names are sorted by their lower-case form first. Names equal when case is ignored fall back to
  // a byte comparison so the order stays total, e.g. "A.sdb" comes before "a.sdb".
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string lowerA = ToLower(a);
    const std::string lowerB = ToLower(b);
    return lowerA != lowerB ? lowerA < lowerB : a < b;
  });
  return names;
}

StandardDetails ReadStandardDetails(Session& session, std::string_view definitionFile) {
  StandardDetails details;
  details.Notes = std::string(kNoStandardDetails);
  const auto bytes = ReadFileBytes(session.InProgramFolder(definitionFile));
  // An unreadable file gives Valid false, empty Id and Name, and the default notes.
  if (!bytes) return details;
  DtbReader reader(*bytes);
  const std::string signature = reader.ReadLine();
  StandardInfo info;
  ReadStandardHeader(session, reader, info, false);
  // The first 13 characters of the signature line must fit the pattern, e.g. "KVTB 2.0.Text" with
  // any digit in place of '#'. Even with a matching signature, a header that names no StandardID
  // is not valid.
  details.Valid = signature.size() >= 13 &&
                  MatchesPattern(std::string_view(signature).substr(0, 13), "KVTB 2.#.Text") &&
                  !info.StandardID.empty();
  details.Id = info.StandardID;
  details.Name = info.StandardName;
  if (!info.Notes.empty()) details.Notes = info.Notes;
  return details;
}

int SwitchProjectStandard(Session& session, std::string_view definitionFile) {
  const std::string file(definitionFile);
  if (file.empty() || !IsRegularFile(session.InProgramFolder(file))) {
    Refuse(session, "Cannot find the standard definition \"" + file + "\".");
    return kErrBadFileName;
  }
  if (!ReadStandardDetails(session, file).Valid) {
    Refuse(session, "\"" + file +
                        "\" is not a KVTB standard definition.  The project stays with "
                        "the " +
                        session.StandardInfo.StandardID + " standard.");
    return kErrTypeMismatch;
  }
  // This step runs only after both checks above have passed. If ChangeMode still fails, the
  // missing-file message is shown and its code is returned, and the project fields below are left
  // untouched.
  if (const int result = ChangeMode(session, file); result != 0) {
    Refuse(session, "Cannot find the standard definition \"" + file + "\".");
    return result;
  }
  DataSet& project = session.ProjectSet;
  project.Standard = file;
  MarkChanged(session, project, 0, 2);
  if (!project.FileName.empty()) {
    AddRecentFile(session.RecentFiles, project.FileName);
    if (session.Hooks.RecentFilesChanged) session.Hooks.RecentFilesChanged();
  }
  ApplyLoadedData(session, project, false);  // the open editors reload their lists
  return 0;
}

}  // namespace tb
