#include "data/database_dump.h"

#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"
#include "data/dtb_values.h"

namespace tb {

int WriteDatabaseDump(Session& session, std::string_view prefix, std::string_view sectionLine,
                      std::string_view sectionWord, std::string_view rows) {
  std::string text = "KVTB.2.0.Text";
  text += kCrLf;
  text += sectionLine;
  text += kCrLf;
  text += rows;
  text += "End.";
  text += sectionWord;
  text += kCrLf;
  const std::string name = std::string(prefix) + session.StandardInfo.StandardID + ".dtb";
  return WriteFileAtomic(session.InProgramFolder(name), text);
}

int WriteDatabaseFile(Session& session, ComponentKind kind, std::string_view fileWords,
                      const std::function<void(DtbWriter& out, const DataSet& tools)>& writeRows) {
  return Guarded([&] {
    if (const int error = MergeKind(session, session.ToolSet, kind)) return error;
    const std::string section(KindInfo(kind).Section);
    DtbWriter rows;
    writeRows(rows, session.ToolSet);
    return WriteDatabaseDump(session, std::string(fileWords) + " - ", "New." + section, section,
                             rows.Bytes());
  });
}

}  // namespace tb
