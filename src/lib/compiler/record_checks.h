#pragma once

// Checks that hold for every kind alike, from the kinds' field tables and capacities: IDs and
// names that are empty (53), texts holding a character the game's files cannot carry (54),
// and more project records of a kind than a project holds (55).

namespace tb {

struct Session;
struct CompileReport;

// Errors 53 and 54 for the records of the compile set (what the archive will hold), 55 for
// the project's arrays.
void CheckRecordTexts(Session& session, CompileReport& report);
void CheckRecordCounts(Session& session, CompileReport& report);

}  // namespace tb
