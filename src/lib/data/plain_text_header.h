#pragma once

// The four lines that begin every plain-text export file ("KVTB 2.5.0.Text", an empty line,
// "KVP.Standard=1.11 Update", an empty line). They go only at the very start of a file.

#include <string>

namespace tb {

struct Session;

std::string PlainTextHeader();

// Appends the header to the text of a new export file. When the text is not empty (the header
// would not be at the start), shows the duplicate-header box instead and returns false.
bool AppendPlainTextHeader(Session& session, std::string& text);

}  // namespace tb
