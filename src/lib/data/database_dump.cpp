/*
 * Assembles a master-database text in memory and writes it to the program folder: the
 * "KVTB.2.0.Text" header line, the section line, the caller's rows, and "End." plus the section
 * word, each line ended by CR LF.
 */
#include "data/database_dump.h"

#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"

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
  // The prefix is followed directly by the standard ID. Any separator between them must already be
  // part of `prefix`.
  const std::string name = std::string(prefix) + session.StandardInfo.StandardID + ".dtb";
  return WriteFileAtomic(session.InProgramFolder(name), text);
}

}  // namespace tb
