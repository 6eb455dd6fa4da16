/*
 * Holds the shared pieces of the importers of the game's stats files: finding the source files,
 * splitting and parsing lines, converting tech levels, reading display names from a names file,
 * and reporting the end or failure of an import. Name look-ups search for an ID at the start of a
 * line, followed by a tab or else a blank, and take the quoted text after it. GameNames indexes
 * the tab form once, so that the many look-ups of an import avoid scanning the whole text each
 * time. Errors travel as integer codes, 0 meaning success, and each failure message ends by saying
 * that nothing was imported.
 */
#include "data/stats_import.h"

#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/text.h"
#include "data/data_set.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// Indexed by the three tech-level bits, so index 5 (levels one and three) reads "Level One-Three".
constexpr std::array<std::string_view, 8> kTechLevelTexts{
    "Don't Display", "Level One",       "Level Two",       "Level One-Two",
    "Level Three",   "Level One-Three", "Level Two-Three", "Level All"};
// Indexes 0 and 5 are empty: there is no short text for no level, or for levels one and three
// without two.
constexpr std::array<std::string_view, 8> kTechLevelShortTexts{"",  "1", "2",  "12",
                                                               "3", "",  "23", "All"};

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The folder part of a path given as text, without the last separator.
std::string FolderPart(std::string_view path) {
  // Both separators count, so "C:\a/b.txt" gives "C:\a"; a bare name gives empty.
  const auto pos = path.find_last_of("/\\");
  return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos));
}

bool IsWantedFile(const fs::path& candidate, std::string_view name) {
  // The path must be a regular file, and its file name part must match, letter case aside.
  return IsRegularFile(candidate) && EqualsNoCase(PathToBytes(candidate.filename()), name);
}

// The text between the first double quote after `from` and the next one, both on that line.
std::optional<std::string> NameAfter(std::string_view names, std::size_t from) {
  // The search for both quotes is bounded by the line on which the ID was found.
  std::size_t lineEnd = names.find('\n', from);
  if (lineEnd == std::string_view::npos) lineEnd = names.size();
  const std::size_t open = names.find('"', from);
  // With no opening quote on this line there is no name, even if a later line has one.
  if (open == std::string_view::npos || open >= lineEnd) return std::nullopt;
  std::size_t close = names.find('"', open + 1);
  // A missing closing quote takes the rest of the line and drops a trailing carriage return: an
  // unclosed "Cannon at the end of a CR LF line gives Cannon.
  if (close == std::string_view::npos || close > lineEnd) {
    close = lineEnd;
    if (close > open + 1 && names[close - 1] == '\r') --close;
  }
  return std::string(names.substr(open + 1, close - open - 1));
}

std::optional<std::string> FindBlankForm(std::string_view names, std::string_view id) {
  // The key starts with a line feed, so an ID is found only at the start of a line and never on
  // the first line; the trailing blank keeps "MG1" from matching a line for "MG1Mk2".
  const std::string key = "\n" + std::string(id) + " ";
  const std::size_t at = names.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  return NameAfter(names, at + key.size());
}

std::optional<std::string> FindGameName(std::string_view names, std::string_view id) {
  // The tab form is tried first, and the blank form counts only when the tab form appears nowhere
  // in the text.
  const std::string key = "\n" + std::string(id) + "\t";
  const std::size_t at = names.find(key);
  if (at != std::string_view::npos) return NameAfter(names, at + key.size());
  return FindBlankForm(names, id);
}

}  // namespace

std::string LocateSourceFile(Session& session, SourceFileDialog& dialog, std::string_view name) {
  std::string wanted(name);
  std::string candidate;
  // A leading '*' skips the look in the initial folder, so the user is always asked.
  if (!wanted.empty() && wanted[0] == '*') {
    wanted.erase(0, 1);
  } else if (!dialog.InitialFolder.empty()) {
    candidate = PathToBytes(FindNoCase(PathFromBytes(dialog.InitialFolder), wanted));
  }
  // Keeps asking until the chosen path is a regular file whose name matches, letter case aside; a
  // cancelled or empty answer returns empty.
  while (candidate.empty() || !IsWantedFile(PathFromBytes(candidate), wanted)) {
    ShowInfo(session.Ui, "Please locate the \"" + wanted + "\" source file.");
    FileDialogRequest request;
    request.Kind = FileDialogKind::Open;
    request.Title = "Locate " + wanted;
    request.Filter = "Kervane " + wanted + " Data|" + wanted;
    request.InitialFolder = dialog.InitialFolder;
    // dialog.FileName holds the last chosen path, so the dialog opens on it.
    request.FileName = dialog.FileName;
    request.MustExist = true;
    const FileDialogResult chosen = session.Ui.ShowFileDialog(request);
    if (!chosen.Accepted || chosen.Path.empty()) return {};
    candidate = chosen.Path;
    dialog.FileName = chosen.Path;
  }
  // After a choice FileName holds a full path; it is split here so that the import's next file is
  // first looked for in this folder without a question.
  if (std::any_of(dialog.FileName.begin(), dialog.FileName.end(), IsSeparator)) {
    dialog.InitialFolder = FolderPart(dialog.FileName);
    dialog.FileName = FileNamePart(dialog.FileName);
  }
  return candidate;
}

std::string SourceFileInFolder(const fs::path& folder, const FileDialogRequest& request) {
  // The name is the text after the last '|' of the filter: "Kervane Names.txt Data|Names.txt"
  // gives "Names.txt"; a filter without '|' is taken whole.
  const auto bar = request.Filter.rfind('|');
  const std::string name =
      bar == std::string::npos ? request.Filter : request.Filter.substr(bar + 1);
  // A wildcard or separator means the name is no single file, so nothing is returned.
  if (name.empty() || name.find_first_of("*?/\\") != std::string::npos) return {};
  const fs::path found = FindNoCase(folder, name);
  return IsRegularFile(found) ? PathToBytes(found) : std::string();
}

std::vector<std::string> SplitStatsLine(std::string_view line) {
  return Split(line, ',');
}

std::vector<std::string> StatsFileLines(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  // Lines of only white space are dropped as well, so blank lines never reach a line reader.
  std::erase_if(lines, [](const std::string& line) { return Trim(line).empty(); });
  return lines;
}

std::int16_t ParseTechLevel(std::string_view text) {
  // "All" wins over any other word; otherwise the words combine, so "Level One-Three" gives 1 | 4
  // = 5.
  if (Contains(text, "All")) return 7;
  std::int16_t bits = 0;
  if (Contains(text, "One")) bits |= 1;
  if (Contains(text, "Two")) bits |= 2;
  if (Contains(text, "Three")) bits |= 4;
  return bits;
}

std::string_view TechLevelText(int bits) {
  // Masked to 0..7 so that any int indexes the table: 9 reads as 1, "Level One".
  return kTechLevelTexts[static_cast<std::size_t>(bits & 7)];
}

std::string_view TechLevelShortText(int bits) {
  return kTechLevelShortTexts[static_cast<std::size_t>(bits & 7)];
}

std::string LookupGameName(std::string_view names, std::string_view id) {
  return FindGameName(names, id).value_or(std::string(kNameNotFound));
}

GameNames::GameNames(std::string names) : names_(std::move(names)) {
  // Indexing starts at the first line feed, matching the searches, so the first line is never a
  // key.
  std::size_t feed = names_.find('\n');
  while (feed != std::string::npos) {
    const std::size_t start = feed + 1;
    // A key ends at the first tab or line feed; a line with no tab before its end is left to the
    // blank-form search.
    const std::size_t stop = names_.find_first_of("\t\n", start);
    if (stop != std::string::npos && names_[stop] == '\t') {
      // try_emplace keeps the first position of a repeated ID, the one a search from the start
      // would find.
      tabKeys_.try_emplace(names_.substr(start, stop - start), feed);
    }
    feed = names_.find('\n', start);
  }
}

std::optional<std::string> GameNames::Find(std::string_view id) const {
  // An ID holding a tab or line feed can't be a key of the index, so the whole text is searched
  // instead.
  if (id.find_first_of("\t\n") != std::string_view::npos) return FindGameName(names_, id);
  if (const auto it = tabKeys_.find(std::string(id)); it != tabKeys_.end()) {
    // The stored position is the line feed before the ID; adding the ID's length and 2 steps over
    // that line feed and the tab.
    return NameAfter(names_, it->second + id.size() + 2);
  }
  // With no tab key, the blank form is searched, as FindGameName does.
  return FindBlankForm(names_, id);
}

bool ImportFits(Session& session, const DataSet& set, ComponentKind kind, int count,
                const std::string& path) {
  const ComponentKindInfo& info = KindInfo(kind);
  // The standard set takes any count, and a capacity of 0 or less sets no limit.
  if (&set == &session.StandardSet || info.Capacity <= 0 || count <= info.Capacity) return true;
  ShowInfo(session.Ui,
           path + " holds " + FormatInt(count) + " " + std::string(info.Words) +
               "; a project holds at most " + FormatInt(info.Capacity) + ".  Nothing was imported.",
           "Too many " + std::string(info.Words), MessageIcon::Warning);
  return false;
}

void FinishStatsImport(Session& session, DataSet& set, ComponentKind kind) {
  // ECM and construction systems share their array and its stamp with sensors and repairs.
  const int number = KindNumber(ArrayKindOf(kind));
  // A project's change goes through MarkChanged and the editors' refresh hook, which is called
  // only when set.
  if (&set == &session.ProjectSet) {
    MarkChanged(session, set, number, 2);
    if (session.Hooks.RefreshEditors) session.Hooks.RefreshEditors(set);
    return;
  }
  // New stock data: whatever was merged from the old must be merged again.
  const std::uint64_t serial = ++session.ChangeCounter;
  set.Stamps[static_cast<std::size_t>(number)].ChangeSerial = serial;
  set.Stamps[static_cast<std::size_t>(number)].ListChangeSerial = serial;
}

int ReadImportFile(const std::string& path, std::string& bytes) {
  auto read = ReadFileBytes(PathFromBytes(path));
  // Any read failure is given as the not-found error (53).
  if (!read) return kErrFileNotFound;
  bytes = std::move(*read);
  return 0;
}

int StatsTruth(std::string_view text, bool& out) {
  // Blanks around the value are trimmed first; then a number such as "0.0" is false and "2" is
  // true.
  const std::string value = Trim(text);
  if (EqualsNoCase(value, "true")) {
    out = true;
  } else if (EqualsNoCase(value, "false")) {
    out = false;
  } else if (const auto number = ParseNumber(value)) {
    out = *number != 0;
  } else {
    return kErrTypeMismatch;
  }
  return 0;
}

void LogImportEnd(Session& session, const StatsImportResult& result, std::string_view words) {
  // Either the record count or the error number is logged, never both.
  session.WriteLog(result.Error == 0 ? "]{\\cf3 " + FormatInt(result.Records) + "} " +
                                           std::string(words) + " imported"
                                     : "]Import failed with error #" + FormatInt(result.Error));
}

int ReadImportOrTell(Session& session, const std::string& path, std::string& bytes) {
  const int error = ReadImportFile(path, bytes);
  if (error != 0) ShowImportFailure(session, FileNamePart(path), "the file cannot be read");
  return error;
}

void ShowImportFailure(Session& session, std::string_view file, std::string_view reason) {
  ShowInfo(session.Ui, std::string(file) + ": " + std::string(reason) + ".  Nothing was imported.",
           "Import stopped", MessageIcon::Warning);
}

int StatsColumns::Text(std::size_t column, std::string& out) const {
  // out is left unchanged when the column is missing.
  if (column >= values_.size()) return kErrSubscriptOutOfRange;
  out = values_[column];
  return 0;
}

int StatsColumns::Truth(std::size_t column, bool& out) const {
  if (column >= values_.size()) return kErrSubscriptOutOfRange;
  return StatsTruth(values_[column], out);
}

void ReportStatsLineError(Session& session, StatsImportResult& result, std::string_view fileName,
                          std::string_view id, int error) {
  // Keeping the error in result is what stops the import; the log line and the message box only
  // tell of it.
  result.Error = error;
  session.WriteLog("{\\cf12 Error} #" + FormatInt(error) + " reading the line of " +
                   std::string(id) + " in " + std::string(fileName) + "; nothing was imported");
  ShowImportFailure(session, std::string(fileName) + ", the line of " + std::string(id),
                    ErrorDescription(error) + " (error #" + FormatInt(error) + ")");
}

}  // namespace tb
