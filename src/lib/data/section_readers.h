#pragma once

// The row readers of the master-database sections, found by their section word.

#include <string_view>

namespace tb {

struct Session;
class DtbReader;

// 0 an add section ("New", "Begin"), 1 an edit section, -1 a remove section.
enum SectionMode : int { kSectionAdd = 0, kSectionEdit = 1, kSectionRemove = -1 };

using SectionReaderFn = void (*)(Session& session, DtbReader& reader, int mode, int version);
// Empties the standard's array of a section's kind to its null elements.
using SectionResetFn = void (*)(Session& session);

// The reader of a section word (case-insensitive); nothing when no reader exists.
SectionReaderFn FindSectionReader(std::string_view word);
// What empties the array of a section word's kind before the first add section of that array
// in a file (the shared arrays: "Sensors" and "ECMs", "Repair" and "Trucks"); nothing for
// kinds whose readers decide themselves.
SectionResetFn FindSectionReset(std::string_view word);

}  // namespace tb
