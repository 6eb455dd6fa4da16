#pragma once

// A project load that lost data (Session::LoadDamage: a record dropped after a read error, a
// size mismatch, a section skipped), as the program reports it: the place the load-error box
// names, the status line, and a project that opens untitled so that its file, which still
// holds what could not be read, is not saved over unasked.

#include <string>

namespace tb {

struct Session;

// Where this thread's project load is: the file, the section being read, the record that
// failed. Empty when no load is running.
struct LoadingPlace {
  std::string File;
  std::string Section;  // "[Wepn], section 3, at byte 1234"
  std::string Record;   // "the Weapon record being read at byte 1300"
};
LoadingPlace& CurrentLoadingPlace();

// The paragraph the load-error box ends with: "File: ...", "Section: ...", "Record: ...", each
// on its own line after an empty one; empty when no load is running.
std::string LoadingPlaceText();

// After `path` was loaded as the project: when the load lost data, the project becomes
// untitled (neither Save nor the auto-save then writes over the file; the user chooses a file
// name) and each loss is logged. Returns whether it lost data.
bool OpenDamagedUntitled(Session& session, const std::string& path);

// The status line after `path` was loaded: "1|Loaded <name> for editing", or when reading it
// lost data "4|Loaded <name> as an untitled project; reading it lost: <loss>; <loss>" (the
// losses as kvtb lists them).
std::string LoadedStatus(const Session& session, const std::string& path);

}  // namespace tb
