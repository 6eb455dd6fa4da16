/*
 * Opens a data file as the project. DataFileType reads the file and Identify names its format from
 * the first bytes or the line layout. LoadFile reads the file into a scratch DataSet: a version 2
 * project through Loadv200, and old chassis or weapon files converted against the 1.10 standard's
 * stock data. LoadFileByName loads the file's standard, then hands the set to ApplyLoadedData,
 * which replaces the project and clears the edit history. Each log line ending in "[" is meant to
 * be closed by a later line starting with "]".
 */
#include "data/file_loading.h"

#include <fstream>

#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/session.h"
#include "core/silent_interaction.h"
#include "core/standards.h"
#include "core/text.h"
#include "data/load_losses.h"
#include "data/project_file.h"
#include "turrets/old_weapon_files.h"
#include "vehicles/old_chassis_file.h"

namespace tb {

namespace {

// The three size words run together: a word passes when it is any piece of this run, so "LIGHT",
// "MEDIUM", "HEAVY" and "SUPERHEAVY" all match.
constexpr std::string_view kChassisSizes = "LIGHTMEDIUMSUPERHEAVY";

// Every seventh line from the first is a size word. "SUPER HEAVY" counts without its blank, so
// that files holding super heavy chassis are recognised too.
bool LooksLikeChassisData(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); i += 7) {
    std::string word = ToUpper(Trim(lines[i]));
    // Blanks are removed so that "SUPER HEAVY" becomes "SUPERHEAVY", which is part of
    // kChassisSizes.
    std::erase(word, ' ');
    if (kChassisSizes.find(word) == std::string_view::npos) return false;
  }
  return true;
}

bool LooksLikeResearchData(const std::vector<std::string>& lines) {
  struct Expected {
    std::size_t Line;  // 1-based
    std::string_view Text;
  };
  static constexpr Expected kLines[] = {
      {4, "CAM1DEFENSES"}, {5, "CAM1RESEARCH"},  {9, "CAM1STRUCTURES"}, {10, "CAM1RESEARCH"},
      {14, "CAM1SYSTEMS"}, {15, "CAM1RESEARCH"}, {19, "CAM1WEAPONS"}};
  // A listed line past the end of the file is skipped, so only the lines the file has must match.
  // They are compared exactly, with no trimming or case folding.
  for (const auto& expected : kLines) {
    if (expected.Line <= lines.size() && lines[expected.Line - 1] != expected.Text) return false;
  }
  return true;
}

struct Identified {
  int Code;
  std::string_view LogLine;
};

// The order of the checks matters. The version headers are tried first, then the "78" start, then
// the chassis layout, then the research layout, and last the extension. A file that fits more than
// one is given the first match.
Identified Identify(const std::string& path, const std::string& bytes) {
  // Only the first 10 bytes are examined, cut at a carriage return, so a header line ending in
  // "\r\n" still compares equal.
  std::string head = bytes.substr(0, 10);
  if (const auto cr = head.find('\r'); cr != std::string::npos) head.erase(cr);
  head = Trim(head);
  if (MatchesPattern(head, "KVTB 2.#.#")) {
    // When the header pattern matches but the tenth byte is not a digit, the file is refused as
    // not data rather than tried as another format.
    if (bytes.size() >= 10 && bytes[9] >= '0' && bytes[9] <= '9') {
      return {kFileProject, "]{\\cf3 Identified as KVTB2.0 Saved Data}"};
    }
    return {kFileNotData, "]{\\cf12 Not a valid KVTB Saved Data file}"};
  }
  if (head == "Ver: 1.1.0" || head == "Ver: 1.3.0") {
    return {kFileOldWeapons, "]{\\cf3 Identified as KVTB 1.2/1.3 Weapons Data}"};
  }
  // The old weapon files start with the line "78"; its line end is not part of the number.
  std::string first4 = bytes.substr(0, 4);
  if (const auto end = first4.find_first_of("\r\n"); end != std::string::npos) first4.erase(end);
  if (Trim(first4) == "78") {
    return {kFileOldWeapons, "]{\\cf3 Identified as KVTB 1.0 Weapons Data}"};
  }
  const std::vector<std::string> lines = SplitLines(bytes);
  if (LooksLikeChassisData(lines)) {
    return {kFileOldChassis, "]{\\cf3 Identified as KVTB 1.0/1.2 Chassis Data}"};
  }
  if (LooksLikeResearchData(lines)) {
    return {kFileOldResearch, "]{\\cf3 Identified as KVTB 1.0/1.2 research data}"};
  }
  // An unrecognised file is kFileUnknownText only when its name ends in ".txt" in any case; any
  // other unrecognised file is not data.
  if (EndsWithNoCase(path, ".txt")) {
    return {kFileUnknownText, "]{\\cf3 Not a recognizable KVTB text file}"};
  }
  return {kFileNotData, "]{\\cf3 Not a KVTB data file}"};
}

void Box(Session& session, MessageIcon icon, const std::string& title, const std::string& text) {
  Message message;
  message.Icon = icon;
  message.Title = title;
  message.Text = text;
  session.Ui.ShowMessage(message);
}

// What an old data file's conversion reports: nothing (0), or the 1-based line where the file
// ended too early (kErrInputPastEnd) or that holds no usable number, and its text.
struct OldFileProblem {
  int Error = 0;
  int Line = 0;
  std::string Text;
};

// Old data files are compared with the 1.10 standard's stock data, whichever standard is
// loaded now; the set names that standard and the switch happens only when the file is put in
// place. `convert` reads the file's bytes into `loaded` against the standard's set. `what`
// names the data in the refusal ("chassis data of an older version has 105.").
template <class Convert>
bool ConvertOldFile(Session& session, const std::string& path, DataSet& loaded,
                    std::string_view what, Convert&& convert) {
  // The standard is always 1.10, whatever the session has loaded.
  const std::string_view standard = DefinitionFileOfId("1.10");
  const auto bytes = ReadFileBytes(PathFromBytes(path));
  if (!bytes) {
    Box(session, MessageIcon::Information, "File Not Found",
        "Cannot load " + path + "; the file was not found.");
    return false;
  }
  OldFileProblem problem;
  // When the session already uses that standard, its StandardSet serves directly and no second
  // copy is loaded.
  if (EqualsNoCase(session.StandardInfo.DefinitionFile, standard)) {
    problem = convert(*bytes, session.StandardSet);
  } else {
    // Otherwise the standard is loaded into a scratch session with a silent interaction. The real
    // session's standard set stays as it is until LoadFileByName loads the file's standard.
    SilentInteraction quiet;
    Session scratch(quiet, session.Time);
    scratch.ProgramFolder = session.ProgramFolder;
    scratch.Master.StandardDefinitionName = std::string(standard);
    ResetDataSet(scratch, scratch.StandardSet);
    if (LoadStandard(scratch, standard) != 0) {
      Box(session, MessageIcon::Warning, {},
          "Cannot load " + path + "; it uses an unsupported KVTB standard (" +
              std::string(standard) + ").");
      session.WriteLog("]{\\cf10 Unknown KVTB standard: " + std::string(standard) + "}");
      return false;
    }
    problem = convert(*bytes, scratch.StandardSet);
  }
  if (problem.Error != 0) {
    const std::string where = "line " + FormatInt(problem.Line);
    Box(session, MessageIcon::Critical, "Unable to Comply",
        "Cannot load \"" + path + "\"; " +
            (problem.Error == kErrInputPastEnd
                 ? "it ends after " + FormatInt(problem.Line - 1) + " lines; " + std::string(what)
                 : where + " holds \"" + problem.Text + "\" where a number belongs."));
    return false;
  }
  // Recording 1.10 as the set's standard makes LoadFileByName load that standard before the data
  // is applied.
  loaded.Standard = std::string(standard);
  return true;
}

bool ConvertOldChassisFile(Session& session, const std::string& path, DataSet& loaded) {
  // The refusal states the full expected length: kOldChassisCount records of kOldChassisLines
  // lines each.
  const std::string what = "chassis data of an older version has " +
                           FormatInt(kOldChassisCount * kOldChassisLines) + ".";
  const bool converted = ConvertOldFile(
      session, path, loaded, what, [&](std::string_view bytes, const DataSet& standard110) {
        const OldChassisProblem p = LoadOldChassisFile(session, bytes, loaded, standard110);
        return OldFileProblem{p.Error, p.Line, p.Text};
      });
  if (!converted) session.WriteLog("]Errors while converting KVTB1.0 chassis data");
  return converted;
}

bool ConvertOldWeaponFile(Session& session, const std::string& path, DataSet& loaded) {
  const bool converted = ConvertOldFile(session, path, loaded, "the weapon records are incomplete.",
                                        [&](std::string_view bytes, const DataSet& standard110) {
                                          const OldWeaponProblem p = LoadOldWeaponFile(
                                              session, bytes, loaded, standard110);
                                          return OldFileProblem{p.Error, p.Line, p.Text};
                                        });
  if (!converted) session.WriteLog("]Errors while converting KVTB1.0 weapon data");
  return converted;
}

}  // namespace

// Codes outside FileKindCode fall to "unknown".
std::string FileKindMeaning(int code) {
  switch (code) {
    case kFileProject:
      return "binary project of version 2";
    case kFileOldWeapons:
      return "weapons data of version 1.0 to 1.3";
    case kFileOldChassis:
      return "chassis data of version 1.0 or 1.2";
    case kFileOldResearch:
      return "research data of version 1.0 or 1.2";
    case kFileNotData:
      return "not a data file";
    case kFileUnknownText:
      return "a text file holding no recognisable data";
    case kFileNotFound:
      return "no such file";
    default:
      return "unknown";
  }
}

int DataFileType(Session& session, const std::string& path) {
  session.WriteLog("modFiles.DataFileType({\\cf3 " + path + "})[");
  // An empty path or a path that is not a regular file is reported as not found before any reading
  // is tried.
  if (path.empty() || !IsRegularFile(PathFromBytes(path))) {
    session.WriteLog("]{/cf12 Requested file not found}");
    return kFileNotFound;
  }
  const auto bytes = ReadFileBytes(PathFromBytes(path));
  if (!bytes) {
    // A file that exists but cannot be read is reported with the permission-denied error and typed
    // as not data, so loading stops.
    const int code = kErrPermissionDenied;
    Box(session, MessageIcon::Warning, ErrorDescription(code),
        "Internal Error #" + FormatInt(code) +
            " during FileType() routine -- could not analyze the specified KVP for loading.  "
            "Sorry!");
    session.WriteLog("]{\\cf12 Internal Error: " + ErrorDescription(code) + "}");
    return kFileNotData;
  }
  const Identified identified = Identify(path, *bytes);
  session.WriteLog(identified.LogLine);
  return identified.Code;
}

int LoadFile(Session& session, const std::string& path, DataSet& set) {
  session.WriteLog("modFiles.LoadFile[");
  // Damage reported by an earlier load is dropped before this one starts.
  session.LoadDamage.clear();
  DataSet loaded;
  // The file is read into a fresh set. The caller's set is overwritten with it on every path,
  // including refusals, which leave FileKind at or below 0.
  ResetDataSet(session, loaded);
  loaded.FileName = path;
  loaded.FileKind = static_cast<std::int16_t>(DataFileType(session, path));
  switch (loaded.FileKind) {
    case kFileProject:
      // A result of 4 from Loadv200 turns the kind into kFileNotData, which LoadFileByName
      // refuses.
      if (Loadv200(session, path, loaded) == 4) loaded.FileKind = kFileNotData;
      break;
    case kFileOldChassis:
      if (!ConvertOldChassisFile(session, path, loaded)) loaded.FileKind = kFileNotData;
      break;
    case kFileOldWeapons:
      if (!ConvertOldWeaponFile(session, path, loaded)) {
        loaded.FileKind = kFileNotData;
        set = std::move(loaded);
        return set.FileKind;
      }
      break;
    case kFileOldResearch:
      // Refused: nothing of it may replace the project.
      ShowInfo(session.Ui, "Editing of the KV research tree is not yet supported.");
      loaded.FileKind = kFileNotData;
      break;
    // The kind stays kFileUnknownText (-1). That is below 1, so LoadFileByName refuses it just as
    // it refuses not-data files.
    case kFileUnknownText:
      Box(session, MessageIcon::Critical, "Inavlid TXT File",
          "The requested TXT file does not contain any recognizable KVTB2.0 data.  Please refer "
          "to the KVTB User Manual for instructions on how to write a proper KVTB plain-text "
          "data file.");
      break;
    case kFileNotData:
      Box(session, MessageIcon::Critical, "Unable to Comply",
          "Cannot load \"" + path + "\"; it is not a KVTB saved-data file.");
      break;
    case kFileNotFound:
      Box(session, MessageIcon::Information, "File Not Found",
          "Cannot load " + path + "; the file was not found.");
      break;
    default:
      break;
  }
  set = std::move(loaded);
  session.WriteLog("]");
  return set.FileKind;
}

int LoadFileByName(Session& session, const std::string& path) {
  session.WriteLog("Module1.LoadFileByName[");
  session.WriteLog("Now loading {\\cf2 " + path + "}");
  // The finish lambda writes the closing log line and turns the busy pointer off, so every return
  // below restores the pointer.
  session.Ui.SetBusyPointer(true);
  auto finish = [&](std::string_view logLine, int result) {
    session.WriteLog(logLine);
    session.Ui.SetBusyPointer(false);
    return result;
  };

  DataSet loaded;
  LoadFile(session, path, loaded);
  // This covers not found, unknown text and not data alike. It is the only case that returns -1;
  // the refusals after it return 0.
  if (loaded.FileKind <= 0) return finish("]Unable to apply data: bad file format", -1);

  // A file without customised kinds is applied only when the user answers Ok. Cancel returns
  // without touching the project.
  if (loaded.LoadedKinds == 0) {
    Message question;
    question.Title = "No data to load";
    question.Icon = MessageIcon::Question;
    question.Buttons = MessageButtons::OkCancel;
    question.Text = "\"" + path + "\" does not contain any customized data.";
    if (session.Ui.ShowMessage(question) != Answer::Ok) {
      return finish("]No data found, user selected cancel", 0);
    }
  }
  // The file's own standard must load before anything is applied. On failure the project is left
  // as it was.
  if (LoadStandard(session, loaded.Standard) != 0) {
    Box(session, MessageIcon::Warning, {},
        "Cannot load " + path + "; it uses an unsupported KVTB standard (" + loaded.Standard +
            ").");
    return finish("]{\\cf10 Unknown KVTB standard: " + loaded.Standard + "}", 0);
  }
  // FollowStandardRows runs after the standard is loaded and before the set becomes the project.
  FollowStandardRows(session, loaded);
  ApplyLoadedData(session, loaded, true);
  if (session.Hooks.RecentFilesChanged) session.Hooks.RecentFilesChanged();
  return finish("]Finished", 0);
}

void ApplyLoadedData(Session& session, DataSet& loaded, bool replace) {
  if (replace) {
    // The loaded set is copied into the project, so the caller's set is left unchanged.
    session.ProjectSet = loaded;
    // Clearing makes the new project the history's baseline and drops every step. Undo cannot then
    // reach into the previous project.
    session.History.Clear(session.ProjectSet);
    AddRecentFile(session.RecentFiles, loaded.FileName);
  }
  // Without replace, only the editors are refreshed from the unchanged project.
  if (session.Hooks.RefreshEditors) session.Hooks.RefreshEditors(session.ProjectSet);
}

LoadErrorChoice LoadErrorDialog(Session& session, std::string kindWord,
                                const std::string& versionText, int errorNumber) {
  // One trailing blank is removed from the kind word. For example, "weapon " becomes "weapon"
  // before it is placed in the sentence.
  if (!kindWord.empty() && kindWord.back() == ' ') kindWord.pop_back();
  Message message;
  message.Title = ErrorDescription(errorNumber);
  message.Icon = MessageIcon::Information;
  // Where it happened: the file, the section and the record.
  const std::string place = LoadingPlaceText();
  // In debug mode three choices are offered: Ignore continues, Abort discards, and Retry or any
  // other answer gives Neither.
  if (session.DebugMode) {
    message.Buttons = MessageButtons::AbortRetryIgnore;
    message.DefaultButton = 2;
    const std::string crlf(kCrLf);
    message.Text = "Internal KVTB error #" + FormatInt(errorNumber) + ".  What should be done?" +
                   crlf + crlf + "Notes:" + crlf +
                   "Selecting \"Retry\" may result in a program crash." + crlf +
                   "Pressing \"Abort\" will discard all loaded KVP data." + crlf +
                   "Select \"Ignore\" to try and continue loading this KVP." + place;
    switch (session.Ui.ShowMessage(message)) {
      case Answer::Ignore:
        return LoadErrorChoice::Continue;
      case Answer::Abort:
        return LoadErrorChoice::Discard;
      default:
        return LoadErrorChoice::Neither;
    }
  }
  message.Buttons = MessageButtons::YesNo;
  message.DefaultButton = 1;
  message.Text = "Unable to load this KVP's " + kindWord +
                 " data due to internal KVTB error, code #" + FormatInt(errorNumber) +
                 ", filever " + versionText +
                 " (please report this bug to Halvorn HQ).  Would you like to continue loading "
                 "this KVP anyway?" +
                 place;
  // Outside debug mode, only Yes continues loading; any other answer discards the kind.
  return session.Ui.ShowMessage(message) == Answer::Yes ? LoadErrorChoice::Continue
                                                        : LoadErrorChoice::Discard;
}

}  // namespace tb
