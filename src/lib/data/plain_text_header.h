#pragma once

// The four lines that begin every plain-text export file ("KVTB 2.5.0.Text", an empty line,
// "KVP.Standard=1.11 Update", an empty line). They go only at the very start of a file.

#include <string>
#include <string_view>

namespace tb {

struct Session;

std::string PlainTextHeader();

// Appends the header to the text of a new export file. When the text is not empty (the header
// would not be at the start), shows the duplicate-header box instead and returns false.
bool AppendPlainTextHeader(Session& session, std::string& text);

// Writes a finished plain-text export through a temporary file. A failure shows a warning box
// naming the file and the reason. 0, or a negative error number.
int WritePlainTextFile(Session& session, const std::string& path, std::string_view text);

}  // namespace tb
