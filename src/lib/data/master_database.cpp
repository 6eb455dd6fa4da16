/*
 * Reads the program's master file and the data files it leads to. ReadMasterFile checks the master
 * file's first line and reads its icon lines into the session's icon table. At the first load line
 * it loads the standard that line names and stops. LoadAnyDTB reads one data file: for a
 * definition file the header comes first, then each section line headed new, begin, edit or remove
 * goes to ReadSection, which finds the section's reader by its word. The sref lines of a header
 * load further files, and the session's list of files being loaded keeps a file from being read
 * again inside its own load.
 */
#include "data/master_database.h"

#include <algorithm>

#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/standards.h"
#include "core/text.h"
#include "data/component_kind.h"
#include "data/dtb_values.h"
#include "data/section_readers.h"

namespace tb {

namespace {

void FatalBox(Session& session, const std::string& text) {
  Message message;
  message.Text = text;
  message.Title = "Fatal Error!";
  message.Icon = MessageIcon::Critical;
  session.Ui.ShowMessage(message);
}

void ReadIconLine(IconTable& icons, std::string_view rest) {
  const auto equals = rest.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key = Trim(rest.substr(0, equals));
  const auto parts = Split(rest.substr(equals + 1), ',');
  // Missing or unreadable numbers stay 0: a line "<word> = 10, 4" gives base 10, max 4, min 0.
  std::int16_t numbers[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
    const auto value = ParseInteger(parts[i]);
    if (value && *value >= -32768 && *value <= 32767)
      numbers[i] = static_cast<std::int16_t>(*value);
  }
  // A "null" line sets only the null icon, from its first number.
  if (EqualsNoCase(key, "null")) {
    icons.NullIcon = numbers[0];
    return;
  }
  const int kind = KindNumberOfIconWord(key);
  // Kind number 0 means the word is not an icon word, and the line is dropped.
  if (kind == 0) return;
  // The table grows to hold the kind; rows in between keep zero ranges.
  if (icons.Entries.size() <= static_cast<std::size_t>(kind)) {
    icons.Entries.resize(static_cast<std::size_t>(kind) + 1);
  }
  icons.Entries[static_cast<std::size_t>(kind)] = {numbers[0], numbers[1], numbers[2]};
}

bool IsBeingLoaded(const Session& session, std::string_view name) {
  // Names are compared without case, so the same file named in another case counts as being
  // loaded.
  return std::any_of(session.FilesBeingLoaded.begin(), session.FilesBeingLoaded.end(),
                     [&](const std::string& open) { return EqualsNoCase(open, name); });
}

// Skips the rest of a section that is not read; `untilEndLine` stops at the "End." line of a
// known kind, otherwise at the first line holding "end" anywhere.
void SkipSection(DtbReader& reader, bool untilEndLine) {
  while (!reader.AtEnd()) {
    const std::string line = Trim(reader.ReadLine());
    // The line that ends the skip is consumed too, so the next read starts after it.
    if (untilEndLine ? IsEndValue(line) : ContainsNoCase(line, "end")) return;
  }
}

// `resetDone`: the arrays this file has emptied already.
void ReadSection(Session& session, DtbReader& reader, const std::string& line, int mode,
                 int fileVersion, std::vector<SectionResetFn>& resetDone) {
  session.WriteLog(line);
  // The word is the text between the first and second dot: "Edit.Word.3" gives the word "Word" and
  // version 3, and with no second dot the file's version is used.
  const auto dot = line.find('.');
  const std::string rest = line.substr(dot + 1);
  const auto secondDot = rest.find('.');
  const std::string word = Trim(rest.substr(0, secondDot));
  int version = fileVersion;
  if (secondDot != std::string::npos) {
    const auto parsed = ParseInteger(rest.substr(secondDot + 1));
    if (parsed && *parsed >= -32768 && *parsed <= 32767) {
      version = static_cast<int>(*parsed);
    } else {
      // A version that is not a number or does not fit 16 bits becomes 0, not the file's version.
      session.WriteLog("{\\cf12 Warning}:  Unreadable record version, read as 0");
      version = 0;
    }
  }
  if (const SectionReaderFn read = FindSectionReader(word)) {
    // A shared array is emptied before the first add section of a file that fills it; an edit
    // section changes what is there.
    const SectionResetFn reset = FindSectionReset(word);
    // Reset functions are compared by pointer, so words that share one reset empty their array
    // once per file, at the first add section.
    if (reset && mode == kSectionAdd &&
        std::find(resetDone.begin(), resetDone.end(), reset) == resetDone.end()) {
      reset(session);
      resetDone.push_back(reset);
    }
    // The section reader continues from just after the section line and reads the section's rows.
    read(session, reader, mode, version);
    return;
  }
  // A known kind that has no reader is skipped to its End line; an unknown word is skipped to the
  // first line that holds "end".
  if (FindKindBySection(word)) {
    session.WriteLog("{\\cf4 This version does not read " + word + " sections yet.  Skipping...}");
    SkipSection(reader, true);
    return;
  }
  session.WriteLog("{\\cf12 Section tag not recognized.  Ignoring...}");
  SkipSection(reader, false);
}

}  // namespace

int ReadMasterFile(Session& session, const std::filesystem::path& path) {
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    FatalBox(session,
             "Could not find KVTB's master database file." + std::string(kCrLf) +
                 std::string(kCrLf) +
                 "This error could be caused by installing an \"Update\" (patch) version of "
                 "KVTB by itself.  If this describes you, please go back to the Halvorn "
                 "Downloads Section and grab the latest Full version (one that does not say "
                 "\"Update for...\") of KVTB and install that.");
    // The return values are -1 when the file is missing, -2 for a wrong first line, -3 when no
    // standard ID was found, and 1 on success.
    return -1;
  }
  DtbReader reader(*bytes);
  // The first line must match exactly, with no trimming and no case folding.
  if (reader.ReadLine() != "KVTB 2.0") {
    FatalBox(session,
             "Could not recognize KVTB's Master Database File; it may have been hacked or "
             "modified.  This is a fatal error, you will need to re-install a full version "
             "KVTB2.0 .");
    return -2;
  }
  // The icons are reset first, so rows from an earlier read do not stay.
  session.Master.Icons.Reset();
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadLine();
    const auto blank = line.find(' ');
    const std::string word = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    // Only set and load lines are acted on; every other line is passed over, and nothing after the
    // first load line is read.
    if (EqualsNoCase(word, "set")) {
      ReadIconLine(session.Master.Icons, rest);
    } else if (EqualsNoCase(word, "load")) {
      session.Master.StandardDefinitionName = rest;
      // The standard's info is cleared before loading, so the check below sees only an ID that
      // this load read.
      session.StandardInfo = StandardInfo{};
      LoadStandard(session, rest);
      break;
    }
  }
  if (session.StandardInfo.StandardID.empty()) {
    FatalBox(session,
             "Could not determine which Kervane standard (i.e., v1.10 or v1.11) to use.  KVTB's "
             "master database file may have been hacked or modified; you will need to "
             "re-install a full version of KVTB.");
    return -3;
  }
  return 1;
}

void LoadAnyDTB(Session& session, std::string_view name) {
  session.WriteLog("modDTBs.LoadAnyDTB[", true);
  session.WriteLog("- Loading data from {\\cf2 " + std::string(name) + "}");
  // An empty name is never looked up and ends as "file not found".
  const auto path = name.empty() ? std::filesystem::path() : session.InProgramFolder(name);
  const auto bytes = name.empty() ? std::nullopt : ReadFileBytes(path);
  if (!bytes) {
    session.WriteLog("]{\\cf12 Error: File not found}");
    return;
  }
  // This check comes after the file is read: a file named again by an sref line while its own load
  // runs is logged and left alone.
  if (IsBeingLoaded(session, name)) {
    session.WriteLog(
        "]{\\cf12 Error: This file names itself through its sref lines; not loaded "
        "again}");
    return;
  }
  DtbReader reader(*bytes);
  const std::string first = reader.ReadLine();
  if (first.size() < 13 ||
      !MatchesPattern(std::string_view(first).substr(0, 13), "KVTB 2.#.Text")) {
    session.WriteLog("]{\\cf12 Error!  Invalid database, cannot load}");
    return;
  }
  // "KVTB 2.3.Text" has '2' at index 5 and '3' at index 7, giving 10 * 2 + 3 = 23.
  const int fileVersion = 10 * (first[5] - '0') + (first[7] - '0');
  session.WriteLog("- File Version {\\cf2 " + FormatInt(fileVersion) + "}");

  // The name is pushed before the header is read, so a header sref that names this file is
  // refused; it is popped when the file ends.
  session.FilesBeingLoaded.emplace_back(name);
  std::vector<SectionResetFn> resetDone;
  // Only .sdb files get a header read, with nested loads on, and only they record their name as
  // the standard's definition file.
  const bool isDefinition = EndsWithNoCase(name, ".sdb");
  if (isDefinition) {
    session.StandardInfo.DefinitionFile = std::string(name);
    ReadStandardHeader(session, reader, session.StandardInfo, true);
  }
  while (!reader.AtEnd()) {
    const std::string line = reader.ReadLine();
    if (EqualsNoCase(Trim(line), "end.file")) break;
    // In a definition file, any later line holding "=" is passed over.
    if (isDefinition && Contains(line, "=")) continue;
    const std::string head = Trim(line.substr(0, line.find('.')));
    int mode = 0;
    // "Begin" heads an add section just as "new" does; the head is compared without case.
    if (EqualsNoCase(head, "new") || EqualsNoCase(head, "begin")) {
      mode = kSectionAdd;
    } else if (EqualsNoCase(head, "edit")) {
      mode = kSectionEdit;
    } else if (EqualsNoCase(head, "remove")) {
      mode = kSectionRemove;
    } else {
      continue;
    }
    // Without a dot, ReadSection would take the whole line as its word, so such lines are skipped.
    if (line.find('.') == std::string::npos) continue;  // a bare "new" names no section
    ReadSection(session, reader, line, mode, fileVersion, resetDone);
  }
  session.FilesBeingLoaded.pop_back();
  session.WriteLog("]");
}

void ReadStandardHeader(Session& session, DtbReader& reader, StandardInfo& info, bool nestedLoads) {
  // Only the resource lists are cleared; notes and corequisites are appended to, so reading two
  // headers into one info adds both.
  info.ResourceLists.clear();
  while (!reader.AtEnd()) {
    const std::size_t lineStart = reader.Position();
    const std::string line = reader.ReadLine();
    // "begin" alone or a "Begin." section line: the data starts here.
    if (EqualsNoCase(Trim(line.substr(0, line.find('.'))), "begin")) {
      // Seeking back leaves the begin line for the caller's section loop to read.
      reader.Seek(lineStart);
      return;
    }
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = line.substr(equals + 1);
    if (EqualsNoCase(key, "id")) {
      // Only the ID is trimmed; the name and notes keep the value as written after "=".
      info.StandardID = Trim(value);
    } else if (EqualsNoCase(key, "name")) {
      info.StandardName = value;
    } else if (EqualsNoCase(key, "note")) {
      info.Notes += value;
      info.Notes += kCrLf;
    } else if (EqualsNoCase(key, "preq")) {
      const auto parts = Split(value, ',');
      // A preq line reads "name, priority, file"; an unreadable or missing priority is 0.
      CorequisiteArchive archive;
      archive.InternalName = Trim(parts[0]);
      if (parts.size() > 1) {
        const auto priority = ParseInteger(parts[1]);
        archive.Priority = priority ? static_cast<std::int32_t>(*priority) : 0;
      }
      if (parts.size() > 2) archive.ArchiveFile = Trim(parts[2]);
      info.Corequisites.push_back(archive);
    } else if (EqualsNoCase(key, "nref")) {
      info.NamesReference = Trim(value);
    } else if (EqualsNoCase(key, "sref")) {
      // ReadStandardHeaderFile passes false, so reading just a header loads no further files.
      if (nestedLoads) LoadAnyDTB(session, Trim(value));
    } else if (EqualsNoCase(key, "kvr")) {
      const std::string listName = Trim(value);
      auto it =
          std::find_if(info.ResourceLists.begin(), info.ResourceLists.end(),
                       [&](const ResourceListBlock& block) { return block.Name == listName; });
      // A list name seen again reuses its block, and its lines are replaced, not added to.
      if (it == info.ResourceLists.end()) {
        info.ResourceLists.push_back({listName, {}});
        it = info.ResourceLists.end() - 1;
      }
      it->Lines.clear();
      while (!reader.AtEnd()) {
        const std::string entry = reader.ReadLine();
        // The list runs up to a line starting with "End." in any case; only lines holding a colon
        // are kept.
        if (StartsWithNoCase(entry, "End.")) break;
        if (Contains(entry, ":")) it->Lines.push_back(entry);
      }
    } else if (EqualsNoCase(key, "data")) {
      // A data line ends the header without seeking back, so that line itself is consumed.
      return;
    }
  }
}

bool ReadStandardHeaderFile(Session& session, std::string_view name, StandardInfo& info) {
  const auto bytes = ReadFileBytes(session.InProgramFolder(name));
  if (!bytes) return false;
  DtbReader reader(*bytes);
  // The first line is read and dropped unchecked.
  reader.ReadLine();
  info.DefinitionFile = std::string(name);
  ReadStandardHeader(session, reader, info, false);
  return true;
}

std::string ReadFormatName(const Session& session, std::string_view prefix, int number) {
  const auto bytes = ReadFileBytes(session.InProgramFolder("format.dtb"));
  if (!bytes) return "<unknown>";
  // The key starts with a line feed, so an entry is found only at the start of a line that follows
  // one.
  const std::string key = "\n{" + std::string(prefix) + FormatInt(number);
  // "{Wp1" must not be taken for the start of "{Wp12".
  auto at = bytes->find(key);
  // With prefix "Wp" and number 1 the key is "\n{Wp1"; at "\n{Wp12" the next character is '2', so
  // the search goes on.
  while (at != std::string::npos && at + key.size() < bytes->size() &&
         (*bytes)[at + key.size()] >= '0' && (*bytes)[at + key.size()] <= '9') {
    at = bytes->find(key, at + 1);
  }
  if (at == std::string::npos) return "<unknown>";
  const auto close = bytes->find('}', at + key.size());
  if (close == std::string::npos) return "<unknown>";
  const auto end = bytes->find_first_of("\r\n", close + 1);
  // The name is the rest of the line after the closing brace, up to CR, LF or the file's end:
  // "{Wp1}Rifle\r\n" gives "Rifle".
  return bytes->substr(close + 1, end == std::string::npos ? std::string::npos : end - close - 1);
}

}  // namespace tb
