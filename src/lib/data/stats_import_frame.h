#pragma once

// The frame every import of a kind's stats files runs in: ask for the files, read them, build
// the kind's array in a scratch vector, and put it into the set only when all of that worked,
// so that a failed or cancelled import leaves the kind as it was.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/guarded.h"
#include "core/session.h"
#include "data/data_set.h"
#include "data/stats_import.h"

namespace tb {

// One file an import asks for ("*Body.txt"). An empty name is not asked; a file that is not
// `Required` may be declined and is then left out.
struct SourceQuestion {
  std::string_view Name;
  bool Required = true;
};

// The files the user gave one import, in the order they were asked for.
struct ImportSources {
  std::vector<std::string> Paths;                 // one per question; empty where not given
  std::vector<std::optional<std::string>> Bytes;  // their bytes once read; nothing where not given
  std::string NamesPath;                          // Names.txt, empty where declined
  std::optional<std::string> Names;

  bool Has(std::size_t file) const { return Bytes[file].has_value(); }
  const std::string& Text(std::size_t file) const { return *Bytes[file]; }
  // The first file given: the one a "too many" message names.
  const std::string& MainPath() const;
};

// Asks for every file in turn, then for Names.txt (which may be declined). False when the user
// declined a required file: the questions after it are not asked.
bool LocateImportSources(Session& session, SourceFileDialog& dialog,
                         std::span<const SourceQuestion> questions, ImportSources& sources);

// Reads the files given: 0, or the error of the first that cannot be read (the user is told).
int ReadImportSources(Session& session, ImportSources& sources);

// The names of `records` from Names.txt, when the user gave it (AssignGameNames).
template <class Record>
void AssignImportedNames(Session& session, ImportSources& sources, std::vector<Record>& records,
                         std::string_view missingText) {
  if (sources.Names) AssignGameNames(session, std::move(*sources.Names), records, missingText);
}

// How one kind's import opens and closes its log group.
struct StatsImportSpec {
  std::string_view LogGroup;  // opens the group: "modBodys.ImportBodyStats["
  ComponentKind Kind;
  std::string_view Words;  // what the records are called in the closing line: "chassis"
};

// Runs an import: `build(sources, result, records)` fills the scratch array (element 0 the null
// record) from the files read and returns 0 or the error that stops the import (lines it cannot
// read are reported through `result`). The array then replaces `array` of `set` when the set
// can hold that many records.
template <class Record, class Build>
StatsImportResult RunStatsImport(Session& session, DataSet& set, SourceFileDialog& dialog,
                                 const StatsImportSpec& spec, KindRecords<Record> DataSet::*array,
                                 std::initializer_list<SourceQuestion> questions, Build&& build) {
  StatsImportResult result;
  session.WriteLog(std::string(spec.LogGroup));
  ImportSources sources;
  if (!LocateImportSources(session, dialog, std::span(questions.begin(), questions.size()),
                           sources)) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  result.Error = Guarded([&] {
    if (const int error = ReadImportSources(session, sources)) return error;
    std::vector<Record> records(1);
    if (const int error = build(sources, result, records)) return error;
    if (!ImportFits(session, set, spec.Kind, static_cast<int>(records.size()) - 1,
                    sources.MainPath())) {
      return static_cast<int>(kErrSubscriptOutOfRange);
    }
    (set.*array).Items = std::move(records);
    result.Records = (set.*array).Last();
    FinishStatsImport(session, set, spec.Kind);
    return 0;
  });
  LogImportEnd(session, result, spec.Words);
  return result;
}

}  // namespace tb
