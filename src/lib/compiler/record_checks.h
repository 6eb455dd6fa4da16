#pragma once

// Checks that hold for every kind alike, from the kinds' field tables and capacities: IDs and
// names that are empty (53), texts holding a character the game's files cannot carry (54),
// more project records of a kind than a project holds (55), two project items of one kind
// with one ID (60) and one ID in two kinds that Names.txt names (61).

namespace tb {

struct Session;
struct CompileReport;

// Errors 53 and 54 for the records of the compile set (what the archive will hold), 55 for
// the project's arrays.
void CheckRecordTexts(Session& session, CompileReport& report);
void CheckRecordCounts(Session& session, CompileReport& report);
// Error 60 for the project's records (the compile would keep the first of them only), warning
// 61 for the compile set's.
void CheckRecordIds(Session& session, CompileReport& report);

}  // namespace tb
