#pragma once

// The plain-text form of a project save: the plain-text header, the warheads chart when the
// project changed it, and the weapons. It is an export: the program never reads it back, so
// writing it changes neither the project's file name nor its unsaved state.

#include <string>

namespace tb {

struct Session;

std::string ProjectText(const Session& session);

// Writes the text to `path` through a temporary file; a failure shows a box naming the file
// and the reason. 0, or a negative error number.
int SaveProjectText(Session& session, const std::string& path);

}  // namespace tb
