#pragma once

// The master database: the master file "standard.dtb", the standard definitions (".sdb") and
// the data files they name, read into the standard data set.

#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

struct Session;
struct StandardInfo;
class DtbReader;

// 1 read, -1 missing, -2 not recognised, -3 no standard determined. Shows the fatal boxes.
int ReadMasterFile(Session& session, const std::filesystem::path& path);

// Loads one database file (a name in the program folder) into the standard data set. Problems
// are logged; nothing is returned.
void LoadAnyDTB(Session& session, std::string_view name);

// Reads the key=value header of a standard definition from the reader's position, leaving it
// where the data begins. With `nestedLoads` false the "sref" files are not loaded.
void ReadStandardHeader(Session& session, DtbReader& reader, StandardInfo& info, bool nestedLoads);

// Reads only the header of a definition file (the standard dialog shows name and notes).
bool ReadStandardHeaderFile(Session& session, std::string_view name, StandardInfo& info);

// The parameter name for prefix + number from "format.dtb", or "<unknown>".
std::string ReadFormatName(const Session& session, std::string_view prefix, int number);

}  // namespace tb
