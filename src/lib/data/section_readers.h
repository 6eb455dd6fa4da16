#pragma once

// The row readers of the master-database sections, found by their section word.

#include <string_view>

namespace tb {

struct Session;
class DtbReader;

// 0 an add section ("New", "Begin"), 1 an edit section, -1 a remove section.
enum SectionMode : int { kSectionAdd = 0, kSectionEdit = 1, kSectionRemove = -1 };

using SectionReaderFn = void (*)(Session& session, DtbReader& reader, int mode, int version);

// The reader of a section word (case-insensitive); nothing when no reader exists.
SectionReaderFn FindSectionReader(std::string_view word);

}  // namespace tb
