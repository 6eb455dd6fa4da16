#pragma once

// Opening a file as the project: identify its format, read it into a scratch set, load its
// standard, and only then put it in place of the project.

#include <string>

namespace tb {

struct Session;
struct DataSet;

// File kinds found by DataFileType.
enum FileKindCode : int {
  kFileNotFound = -2,
  kFileUnknownText = -1,
  kFileNotData = 0,
  kFileOldWeapons = 1,
  kFileOldChassis = 2,
  kFileOldResearch = 3,
  kFileProject = 5,
};

int DataFileType(Session& session, const std::string& path);
// The meaning of a file kind in words (kvtb identify).
std::string FileKindMeaning(int code);

// Resets the set and fills it from the file; returns the set's FileKind.
int LoadFile(Session& session, const std::string& path, DataSet& set);

// Opens the file as the project. -1 when the file could not be read, else 0; the project is
// replaced only when the whole file was read and its standard is available.
int LoadFileByName(Session& session, const std::string& path);

// Puts a loaded set in place of the project (replace) and refreshes the open editors.
void ApplyLoadedData(Session& session, DataSet& loaded, bool replace);

enum class LoadErrorChoice { Continue, Discard, Neither };

// Asked when a record cannot be read: keep what was read and go on, or drop the kind.
LoadErrorChoice LoadErrorDialog(Session& session, std::string kindWord,
                                const std::string& versionText, int errorNumber);

}  // namespace tb
