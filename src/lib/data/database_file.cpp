/*
 * Names and writes the per-kind database files. WriteDatabaseFile first merges the project's
 * records of a kind into the session's tool set. It then builds the signature line, the section
 * line, the rows and the "End." line with a DtbWriter, and hands the bytes to WriteDatabaseText.
 * The path comes from DatabaseFilePath, which honours a session-wide output override.
 */
#include "data/database_file.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "core/session.h"
#include "data/dtb_values.h"

namespace tb {

std::string DatabaseFileName(const Session& session, std::string_view fileWords) {
  return std::string(fileWords) + " - " + session.StandardInfo.StandardID + ".dtb";
}

std::filesystem::path DatabaseFilePath(const Session& session, std::string_view fileWords) {
  // When set, the override is used for every kind, whatever `fileWords` says.
  if (!session.DatabaseOutput.empty()) return session.DatabaseOutput;
  return session.InProgramFolder(DatabaseFileName(session, fileWords));
}

int WriteDatabaseText(Session& session, std::string_view fileWords, std::string_view bytes) {
  return WriteFileAtomic(DatabaseFilePath(session, fileWords), bytes);
}

int WriteDatabaseFile(Session& session, ComponentKind kind, std::string_view fileWords,
                      const std::function<void(DtbWriter& out, const DataSet& tools)>& writeRows,
                      std::string_view sectionLine) {
  // If the merge fails, its error is returned before anything is built, so no file is written. The
  // rows therefore always see the merged tool set.
  return Guarded([&] {
    if (const int error = MergeKind(session, session.ToolSet, kind)) return error;
    const std::string section(KindInfo(kind).Section);
    DtbWriter out;
    out.Line(kDatabaseSignature);
    // An empty `sectionLine` falls back to "New." plus the kind's section word. The closing line
    // always uses that word, even when a custom opening is given.
    out.Line(sectionLine.empty() ? "New." + section : std::string(sectionLine));
    writeRows(out, session.ToolSet);
    // Line ends any row the writer left open before adding this line, so the "End." line never
    // joins the last row.
    out.Line("End." + section);
    return WriteDatabaseText(session, fileWords, out.Bytes());
  });
}

}  // namespace tb
