/*
 * Converts functions between the game's Functions.txt/Upgrades.txt lines and FunctionData. Each
 * type's FunctionTypeInfo lists its columns as letter/digit pairs. ForEachColumn walks those
 * pairs, FunctionStatsLine writes a line from them and ParseFunctionLine reads one back.
 * WriteFunctionStats merges the project's functions into the compile set and writes them, with
 * upgrades in their own file when the split flag is set. ImportFunctionStats replaces the set's
 * functions with those read from Functions.txt and, if present, the Upgrades.txt beside it.
 */
#include "research/function_stats.h"

#include "compiler/archive_options.h"
#include "compiler/build_folder.h"
#include "compiler/compile_progress.h"
#include "compiler/guarded.h"
#include "compiler/merge.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"
#include "research/function_types.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

struct Column {
  char What;       // 'P', 'F', 'S', 'C' or 'W'
  int ParamIndex;  // 0-based
};

template <class Visit>
void ForEachColumn(const FunctionTypeInfo& info, Visit&& visit) {
  // Columns is read two characters at a time, a letter then a 1-based digit, so "P1F3" gives {P,0}
  // and {F,2}; a trailing odd character is ignored.
  for (std::size_t at = 0; at + 1 < info.Columns.size(); at += 2) {
    visit(Column{info.Columns[at], info.Columns[at + 1] - '1'});
  }
}

std::string Flag(std::string_view param) {
  // Any text other than exactly "0" counts as yes, so "", "00" and "2" all give "1".
  return param != "0" ? "1" : "0";
}

// Reads the lines of one file; 0, or the error after the failure box.
int ReadFunctionLines(Session& session, const std::string& path, const std::string& bytes,
                      std::vector<FunctionData>& functions) {
  int lineNumber = 0;
  for (const std::string& line : SplitLines(bytes)) {
    ++lineNumber;
    // Blank lines are skipped but still counted, so the line number in the failure box matches the
    // file.
    if (Trim(line).empty()) continue;
    const std::vector<std::string> values = SplitStatsLine(line);
    FunctionData function;
    // Only TooShort stops the read; an Unknown line is kept with no parameters, and
    // FunctionStatsLine later gives an empty line for it.
    if (ParseFunctionLine(values, function) == FunctionLineResult::TooShort) {
      ShowImportFailure(session, FileNamePart(path) + ", line " + FormatInt(lineNumber),
                        "a \"" + values[0] + "\" line needs more values");
      return kErrInputPastEnd;
    }
    functions.push_back(std::move(function));
  }
  return 0;
}

}  // namespace

std::string FunctionStatsLine(const FunctionData& f, int& wallSerial) {
  const FunctionTypeInfo* info = FindFunctionType(f.Type);
  // An unknown type yields an empty line, which WriteFunctionStats skips.
  if (!info) return {};
  std::string line = std::string(info->Word) + "," + f.ID;
  ForEachColumn(*info, [&](const Column& column) {
    const std::string& param = FunctionParam(f, column.ParamIndex);
    line += ',';
    switch (column.What) {
      case 'F':
        line += Flag(param);
        break;
      case 'S':
        line += FactorySizeWord(param);
        break;
      case 'C':
        line += WeaponClassWord(param);
        break;
      case 'W':
        // Each wall column takes the next even serial from the counter shared by the whole
        // compile: starting from 50, the first wall gets 52 and the next 54.
        wallSerial += 2;
        line += FormatInt(wallSerial);
        break;
      default:
        line += param;
        break;
    }
  });
  return line;
}

FunctionLineResult ParseFunctionLine(const std::vector<std::string>& values, FunctionData& f) {
  f.ID = values.size() > 1 ? values[1] : std::string();
  const int type = values.empty() ? 0 : FunctionTypeOfWord(values[0]);
  const FunctionTypeInfo* info = FindFunctionType(type);
  f.Type = static_cast<std::int16_t>(type);
  f.Params.clear();
  if (!info) return FunctionLineResult::Unknown;
  f.Params.assign(static_cast<std::size_t>(info->ParamCount), std::string());
  bool complete = true;
  // Parameter values start at the third value, after the type word and the ID.
  std::size_t at = 2;
  ForEachColumn(*info, [&](const Column& column) {
    // Once the values run out, the remaining columns are skipped and the line is reported
    // TooShort; parameters not reached stay empty.
    if (at >= values.size()) {
      complete = false;
      return;
    }
    const std::string& value = values[at++];
    // A wall column's value is consumed but not stored, because compiling generates the serial
    // afresh.
    if (column.What == 'W') return;
    std::string& param = f.Params[static_cast<std::size_t>(column.ParamIndex)];
    if (column.What == 'S') {
      param = std::string(FactorySizeParam(value));
    } else if (column.What == 'C') {
      param = WeaponClassParam(value);
    } else {
      param = value;
    }
  });
  return complete ? FunctionLineResult::Recognised : FunctionLineResult::TooShort;
}

int WriteFunctionStats(Session& session) {
  session.CurrentOperation = "CompileKVA: Functions Data";
  return Guarded([&] {
    const auto folder = StatsFolder(session);
    // Both outputs are deleted first, so a project with no functions, or one compiled without the
    // split, leaves no old file behind.
    if (const int error = DeleteOutputFile(folder, kFunctionsFileName)) return error;
    if (const int error = DeleteOutputFile(folder, kUpgradesFileName)) return error;
    if (CountOf(session.ProjectSet, ComponentKind::Function) == 0) return 0;
    DrawProgress(session, "Compiling functions data");
    const bool split = CompileFlag(session.ProjectSet, kFlagSortedFunctions);
    if (const int error = MergeKind(session, session.CompileSet, ComponentKind::Function)) {
      return error;
    }
    std::string functions;
    std::string upgrades;
    int wallSerial = 50;
    const auto& items = session.CompileSet.Functions.Items;
    for (std::size_t i = 1; i < items.size(); ++i) {
      const FunctionData& function = items[i];
      session.CurrentOperation = "CompileKVA: Function (" + function.ID + ")";
      if (ProgressDotDue(i - 1)) DrawProgress(session, ".");
      const std::string line = FunctionStatsLine(function, wallSerial);
      if (line.empty()) continue;
      // With the split flag set, upgrade types go to the upgrades text; without it, every line
      // goes to the functions text.
      std::string& file = split && IsUpgradeType(function.Type) ? upgrades : functions;
      file += line;
      file += kCrLf;
    }
    session.CurrentOperation = "CompileKVA: Functions Data";
    if (const int error = WriteOutputFile(folder, kFunctionsFileName, functions)) return error;
    if (split) {
      if (const int error = WriteOutputFile(folder, kUpgradesFileName, upgrades)) return error;
    }
    DrawDone(session);
    return 0;
  });
}

StatsImportResult ImportFunctionStats(Session& session, DataSet& set, SourceFileDialog& dialog) {
  StatsImportResult result;
  session.WriteLog("Functions.ImportFunctionStats[");
  const std::string path = LocateSourceFile(session, dialog, "*Functions.Txt");
  if (path.empty()) {
    result.Cancelled = true;
    session.WriteLog("]Cancelled");
    return result;
  }
  result.Error = Guarded([&] {
    // Element 0 is the null record; the lines read are appended after it.
    std::vector<FunctionData> functions(1);
    std::vector<std::string> paths{path};
    // A game that keeps its upgrades apart has them in Upgrades.txt beside Functions.txt.
    const fs::path upgrades = FindNoCase(PathFromBytes(path).parent_path(), kUpgradesFileName);
    if (IsRegularFile(upgrades)) paths.push_back(PathToBytes(upgrades));
    for (const std::string& file : paths) {
      std::string bytes;
      if (const int error = ReadImportOrTell(session, file, bytes)) return error;
      if (const int error = ReadFunctionLines(session, file, bytes, functions)) return error;
    }
    // Every file is read before the set's functions are replaced, so an error returns before this
    // point and leaves them as they were.
    set.Functions.Items = std::move(functions);
    result.Records = set.Functions.Last();
    FinishStatsImport(session, set, ComponentKind::Function);
    return 0;
  });
  LogImportEnd(session, result, "functions");
  return result;
}

}  // namespace tb
