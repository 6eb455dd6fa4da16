/*
 * Loads a standard definition into the session, wraps that load in log lines for ChangeMode, and
 * maps an older project's standard ID to its definition file.
 */
#include "core/standards.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/session.h"
#include "data/master_database.h"

namespace tb {

int LoadStandard(Session& session, std::string_view definitionFile) {
  // This check comes before anything is cleared, so a missing or empty name leaves the loaded
  // standard, its graphics and its sounds in place.
  if (definitionFile.empty() || !IsRegularFile(session.InProgramFolder(definitionFile))) {
    return kErrBadFileName;
  }
  // The stamp is saved first because the reset on the next line sets LoadStamp back to 0.
  const std::int32_t previousStamp = session.StandardInfo.LoadStamp;
  session.StandardInfo = StandardInfo{};
  session.Master.Graphics.Clear();
  session.Master.Sounds.Clear();
  LoadAnyDTB(session, definitionFile);

  FollowStandardRows(session, session.ProjectSet);
  // Every load must look new to the editors, even several within one second: the stamp
  // never goes back to a value an earlier load had.
  std::int32_t stamp = session.Time.SecondsSinceMidnight();
  // E.g. two loads within clock second 300 get stamps 300 and 301. After midnight the clock starts
  // low again, and the stamp still goes on from previousStamp + 1.
  if (stamp <= previousStamp) stamp = previousStamp + 1;
  session.StandardInfo.LoadStamp = stamp;
  return 0;
}

int ChangeMode(Session& session, std::string_view definitionFile) {
  session.WriteLog("Module1.ChangeMode[", true);
  session.WriteLog("Changing to standard: {\\cf3 " + std::string(definitionFile) + "}");
  session.Master.Graphics.Clear();
  session.Master.Sounds.Clear();
  const int result = LoadStandard(session, definitionFile);
  session.WriteLog("]Now operating under the {\\cf2 " + session.StandardInfo.StandardID +
                   "} standard");
  return result;
}

std::string_view DefinitionFileOfId(std::string_view standardId) {
  return standardId == "1.10" ? "Version110.sdb" : "Version111.sdb";
}

}  // namespace tb
