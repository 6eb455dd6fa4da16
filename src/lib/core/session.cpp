/*
 * Resolves a name inside the session's program folder through FindNoCase.
 */
#include "core/session.h"

#include "core/file_io.h"

namespace tb {

std::filesystem::path Session::InProgramFolder(std::string_view name) const {
  return FindNoCase(ProgramFolder, name);
}

}  // namespace tb
