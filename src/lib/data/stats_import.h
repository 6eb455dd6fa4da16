#pragma once

// What every importer of the game's stats text files shares: finding the files, splitting
// their lines, reading and writing tech levels, and looking display names up in Names.txt.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/user_interaction.h"

#include "data/component_kind.h"

namespace tb {

struct Session;
struct DataSet;

// The open dialog an import asks through, as it stands between questions: the folder it
// opens in and the file name it last gave. One import keeps one, so that the files after the
// first are taken from the folder of the first without a question.
struct SourceFileDialog {
  std::string InitialFolder;
  std::string FileName;
};

// Tells the user that an import stopped on `file` for `reason` and changed nothing:
// "<file>: <reason>.  Nothing was imported."
void ShowImportFailure(Session& session, std::string_view file, std::string_view reason);

// The full path of the game file `name` ("Names.txt"; "*Weapons.txt" is always asked for, the
// "*" not being part of the name), or empty when the user cancelled. The file is first looked
// for in the dialog's folder, its name matched without regard to letter case; otherwise the
// user is told "Please locate the "<name>" source file." and asked with the filter
// "Kervane <name> Data|<name>", until a file of that name (any letter case) is chosen.
std::string LocateSourceFile(Session& session, SourceFileDialog& dialog, std::string_view name);

// The file that an import's dialog asks for (the name of its filter) in `folder`, matched
// without regard to letter case; empty when the folder has none. Lets a caller without a
// person (kvtb) answer the dialogs from one folder.
std::string SourceFileInFolder(const std::filesystem::path& folder,
                               const FileDialogRequest& request);

// A stats line split at every comma (there is no quoting).
std::vector<std::string> SplitStatsLine(std::string_view line);
// The lines of a stats file (CR LF or LF), without the empty ones.
std::vector<std::string> StatsFileLines(std::string_view bytes);

// Tech-level bits (1 level one, 2 level two, 4 level three) of a text such as "Level One-Two":
// 7 when it contains "All", else 1 for "One", 2 for "Two", 4 for "Three" (letter case counts).
std::int16_t ParseTechLevel(std::string_view text);
// "Don't Display", "Level One", ... "Level All" for bits AND 7.
std::string_view TechLevelText(int bits);
// "1", "2", "12", "3", "23", "All", or empty for 0 and 5.
std::string_view TechLevelShortText(int bits);

inline constexpr std::string_view kNameNotFound = "not found";

// The display name of `id` in a names file: after the first line feed, ID, tab (else line
// feed, ID, blank), the text between the next two double quotes on that line. An ID on the
// file's very first line is never found. kNameNotFound when absent.
std::string LookupGameName(std::string_view names, std::string_view id);

// The same look-up over one names file, indexed once for the many look-ups of an import.
class GameNames {
 public:
  explicit GameNames(std::string names);
  // The name, or nothing when the file has none for the ID.
  std::optional<std::string> Find(std::string_view id) const;

 private:
  std::string names_;
  std::unordered_map<std::string, std::size_t> tabKeys_;  // ID -> first "\nID\t" position
};

// A column's number: 0, or error 13 (not a number) or 6 (outside low..high, by default the
// field's range), `out` unchanged then. Fractions are rounded half to even.
template <class T>
int StatsInteger(std::string_view text, T& out, long long low = std::numeric_limits<T>::min(),
                 long long high = std::numeric_limits<T>::max());
// A column's truth: "true"/"false" (any case) or a number, non-zero being true; else error 13.
int StatsTruth(std::string_view text, bool& out);

// What every import of a game's stats files ends with.
struct StatsImportResult {
  int Error = 0;           // 0, or the error that stopped the import (nothing was changed)
  bool Cancelled = false;  // the user cancelled a file question (nothing was changed)
  int Records = 0;         // elements of the kind's array after the import
};

// The names of the records (from element 0; records without an ID are skipped) from a names
// file; where it has none a warning box says `missingText` + ID and the name is the ID.
template <class Record>
void AssignGameNames(Session& session, std::string names, std::vector<Record>& records,
                     std::string_view missingText);

// Whether `count` imported records fit `set`: the standard takes any number, a project at most
// the kind's capacity (255 weapons ...). When they do not, the user is told (naming `path`)
// and nothing is imported: the caller returns error 9.
bool ImportFits(Session& session, const DataSet& set, ComponentKind kind, int count,
                const std::string& path);

// The array an import builds from the records of its file: element 0 is the null record (the
// file's own, found by `isNull`, when `nullAtZero`; else an empty one), then every other record
// in file order.
template <class Record, class IsNull>
std::vector<Record> NullFirst(std::vector<Record> read, bool nullAtZero, IsNull&& isNull);

// After an import replaced a kind's records in `set`: a project's kind is marked changed and
// the open editors refresh; the standard's kind counts as new stock data for the merges.
void FinishStatsImport(Session& session, DataSet& set, ComponentKind kind);

// Closes the import's log group: "<n> <words> imported", or the error that stopped it.
void LogImportEnd(Session& session, const StatsImportResult& result, std::string_view words);

// Reads a file an import was given; error 53 when it cannot be read.
int ReadImportFile(const std::string& path, std::string& bytes);
// The same, telling the user (ShowImportFailure) that the file cannot be read.
int ReadImportOrTell(Session& session, const std::string& path, std::string& bytes);

// The values of one stats line by column (0 the ID), for the importers: a column that is not
// there is error 9, then as StatsInteger / StatsTruth.
class StatsColumns {
 public:
  explicit StatsColumns(std::string_view line) : line_(line), values_(SplitStatsLine(line)) {}
  std::size_t Size() const { return values_.size(); }
  const std::string& Line() const { return line_; }  // the whole line, for readers that split it
  int Text(std::size_t column, std::string& out) const;
  template <class T>
  int Number(std::size_t column, T& out) const {
    if (column >= values_.size()) return kErrSubscriptOutOfRange;
    return StatsInteger(values_[column], out);
  }
  int Truth(std::size_t column, bool& out) const;

 private:
  std::string line_;
  std::vector<std::string> values_;
};

// Notes a line an import could not read: logged, shown ("<file>, the line of <ID>: <reason>.
// Nothing was imported.") and kept in `result`, which stops the import with nothing changed.
void ReportStatsLineError(Session& session, StatsImportResult& result, std::string_view fileName,
                          std::string_view id, int error);

// Reads the lines of a stats file: `readLine(columns, record)` fills a record from a line and
// returns 0 or an error. Stops at the first line that cannot be read (reported in `result`)
// and returns false; `out` then holds the lines read before it.
template <class Record, class ReadLine>
bool ReadStatsLines(Session& session, std::string_view fileName, std::string_view bytes,
                    std::vector<Record>& out, StatsImportResult& result, ReadLine&& readLine) {
  for (const std::string& line : StatsFileLines(bytes)) {
    const StatsColumns columns(line);
    Record record{};
    if (const int error = readLine(columns, record)) {
      std::string id;
      columns.Text(0, id);
      ReportStatsLineError(session, result, fileName, id, error);
      return false;
    }
    out.push_back(std::move(record));
  }
  return true;
}

// ---- definitions of the templates ----

template <class T>
int StatsInteger(std::string_view text, T& out, long long low, long long high) {
  const auto value = ParseNumber(text);
  if (!value) return kErrTypeMismatch;
  if (*value < static_cast<double>(low) - 0.5 || *value >= static_cast<double>(high) + 0.5) {
    return kErrOverflow;
  }
  const long long whole = RoundHalfEven(*value);
  if (whole < low || whole > high) return kErrOverflow;
  out = static_cast<T>(whole);
  return 0;
}

template <class Record, class IsNull>
std::vector<Record> NullFirst(std::vector<Record> read, bool nullAtZero, IsNull&& isNull) {
  std::vector<Record> records(1);
  records.reserve(read.size() + 1);
  for (Record& record : read) {
    if (nullAtZero && isNull(record)) {
      records[0] = std::move(record);
    } else {
      records.push_back(std::move(record));
    }
  }
  return records;
}

template <class Record>
void AssignGameNames(Session& session, std::string names, std::vector<Record>& records,
                     std::string_view missingText) {
  const GameNames lookup(std::move(names));
  for (Record& record : records) {
    if (record.ID.empty()) continue;  // the empty element 0 of a project
    if (auto name = lookup.Find(record.ID)) {
      record.Name = std::move(*name);
    } else {
      ShowInfo(session.Ui, std::string(missingText) + record.ID, {}, MessageIcon::Warning);
      record.Name = record.ID;
    }
  }
}

}  // namespace tb
