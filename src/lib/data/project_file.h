#pragma once

// Project files (".kvp"): the signature, the [Info] and [File] sections and one framed record
// after another. Saves go to a temporary file first and replace the target only when complete.

#include <filesystem>
#include <string>
#include <string_view>

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;
class BinaryWriter;
class BinaryReader;

inline constexpr std::string_view kProjectSignature = "KVTB 2.6.4";
inline constexpr std::string_view kBinaryVariant = ".Binary";
inline constexpr int kSavedFormatVersion = 264;
inline constexpr int kInfoVersion = 265;
inline constexpr int kModelLinksVersion = 260;

// SaveBinary's and the export's result when the user declined to overwrite an older file.
inline constexpr int kSaveDeclined = 1;

// Saves the project set. 0 saved, kSaveDeclined, or a negative error number (the
// "Internal Error #" box has been shown).
int SaveBinary(Session& session, const std::string& fileName);

// A project file holding only one kind's records (the editors' export). Same results.
int ExportKind(Session& session, ComponentKind kind, const std::string& fileName);

// The temporary file of a save: "$<hex>.tmp" in the program folder.
std::filesystem::path MakeTempFileName(Session& session);
// The same name in another folder (beside a save's target).
std::filesystem::path MakeTempFileName(Session& session, const std::filesystem::path& folder);

// Replaces the target with the temporary file (asking first when the target was saved by an
// older version). 1 written, 0 declined, negative error.
int SaveTempData(Session& session, const std::filesystem::path& temporary,
                 const std::filesystem::path& target);

// Reads a binary project file into the set. 0, or 4 for a plain-text file (refused).
int Loadv200(Session& session, const std::string& path, DataSet& set);

}  // namespace tb
