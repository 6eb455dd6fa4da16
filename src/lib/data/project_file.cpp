/*
 * Saves the project as a binary file and reads such files back. Saving builds the whole image in a
 * BinaryWriter (signature, variant, [Info] record, section records from the ProjectSections table,
 * then the [File] model links), writes it to a temporary file, and has SaveTempData put it in
 * place of the target. Loading reads the whole file, takes the format version from the signature,
 * then either walks tagged sections or reads the old fixed layout. A refusal or a broken frame
 * clears the data set. Session.CurrentOperation names the step for the save error box, and
 * CurrentLoadingPlace names the file and section while loading.
 */
#include "data/project_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/session.h"
#include "core/standards.h"
#include "core/text.h"
#include "core/version.h"
#include "data/binary_io.h"
#include "data/load_losses.h"
#include "data/project_sections.h"
#include "data/record_frame.h"
#include "turrets/warhead_records.h"
#include "turrets/weapon_records.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// Six-character tags that open the project-information and model-link records. ReadSections checks
// each peeked tag against these before consulting the section table.
constexpr std::string_view kInfoTag = "[Info]";
constexpr std::string_view kFileTag = "[File]";

// ---- writing -------------------------------------------------------------------------------

void SaveInfo(Session& session, BinaryWriter& out, const DataSet& set) {
  // Writes the record that ReadInfo reads back, in this order: program version text, standard,
  // archive file, internal name and 32-bit priority. Then come one "{P}"-marked triple per
  // required archive and a closing "{E}". CurrentOperation is updated for each archive, so a
  // failing name field is reported with that archive's file name.
  session.CurrentOperation = "SaveInfo";
  WriteRecord(out, kInfoTag, kInfoVersion, [&] {
    out.ShortText(ProgramVersionNumbers());
    out.ShortText(set.Standard);
    WriteNameField(session, out, set.ArchiveFile, "ArchiveFile", "the project");
    WriteNameField(session, out, set.InternalName, "InternalName", "the project");
    out.I32(set.Priority);
    for (const auto& archive : set.Corequisites) {
      session.CurrentOperation = "SaveInfo (coreq. " + archive.ArchiveFile + ")";
      out.FixedText("{P}", 3);
      WriteNameField(session, out, archive.ArchiveFile, "ArchiveFile", "a corequisite");
      WriteNameField(session, out, archive.InternalName, "InternalName", "a corequisite");
      out.I32(archive.Priority);
    }
    out.FixedText("{E}", 3);
  });
}

// Writes the signature, the binary variant and the [Info] record at the very start of the writer.
// A writer that already holds bytes gets the duplicate-header box and nothing. It also marks the
// set as using coded names, which SaveBinary copies to the project after a successful save.
void SaveHeader(Session& session, BinaryWriter& out, DataSet& set) {
  session.CurrentOperation = "SaveHeader";
  if (out.Position() != 0) {
    ShowInfo(session.Ui, "Internal KVTB error: Attempted to write duplicate header to a KVP file.");
    return;
  }
  out.FixedText(kProjectSignature, 10);
  set.CodedNames = true;
  out.FixedText(kBinaryVariant, 7);
  SaveInfo(session, out, set);
}

// The [File] record is written only when there are links. Each link follows a "P" byte and a zero
// byte ends the list, which is the framing ReadModelLinks loops on.
void SaveModelLinks(Session& session, BinaryWriter& out, const DataSet& set) {
  if (set.ModelLinks.empty()) return;
  session.CurrentOperation = "SaveModelLinks";
  WriteRecord(out, kFileTag, kModelLinksVersion, [&] {
    for (const auto& link : set.ModelLinks) {
      out.FixedText("P", 1);
      WriteNameField(session, out, link, "Model link", link);
    }
    out.U8(0);
  });
}

// Writes the temporary file that stands for `target`; a failure names the target, with the
// system's reason.
void WriteBytesTo(const fs::path& path, const fs::path& target, const std::string& bytes) {
  if (const int error = WriteWholeFile(path, bytes); error != 0) {
    const std::string named = PathToBytes(path);
    std::string reason = LastFailureReason();
    // The system's reason begins with the temporary path. Swapping that prefix for the target path
    // makes the message name the file the user saved.
    if (reason.starts_with(named)) reason = PathToBytes(target) + reason.substr(named.size());
    // The Failure is caught by SaveProjectFile, which shows it and deletes the temporary file.
    throw Failure{error, reason};
  }
}

// The box names the step; its last paragraph says what failed: the field that did not fit,
// or the file and the system's reason.
void ShowSaveError(Session& session, int code, const std::string& detail) {
  Message message;
  // With CurrentOperation "SaveBinary", the text reads "Internal Error #<code> in SaveBinary",
  // followed by the detail paragraph when there is one.
  message.Title = ErrorDescription(code);
  message.Icon = MessageIcon::Warning;
  const std::string crlf(kCrLf);
  message.Text = "Internal Error #" + FormatInt(code) + " in " + session.CurrentOperation + crlf +
                 crlf + " -- Unable to save this KVP to disk. Sorry!";
  if (!detail.empty()) message.Text += crlf + crlf + detail;
  session.Ui.ShowMessage(message);
}

// Writes the header and the given sections into a temporary file and puts it in place of the
// target. Returns 0, kSaveDeclined or a negative error number.
template <class WriteRecords>
int SaveProjectFile(Session& session, DataSet& set, const fs::path& target,
                    WriteRecords&& writeRecords) {
  // The temporary path is declared outside the try so the catch can remove a partly written file.
  fs::path temporary;
  try {
    // The temporary file goes beside the target when that folder exists, so that putting it
    // in place is a rename; otherwise into the program folder.
    std::error_code ec;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    temporary = fs::is_directory(folder, ec) && platform::CanWrite(folder)
                    ? MakeTempFileName(session, folder)
                    : MakeTempFileName(session);
    BinaryWriter out;
    // The header must be at offset 0, so it goes first. SaveHeader refuses to write anywhere else.
    SaveHeader(session, out, set);
    writeRecords(out);
    session.CurrentOperation = "SaveBinary";
    WriteBytesTo(temporary, target, out.Data());
    // SaveTempData returns 1 when the target holds the data, 0 when the user declined, and a
    // negative number after it has already shown its own box.
    const int replaced = SaveTempData(session, temporary, target);
    if (replaced == 0) return kSaveDeclined;
    if (replaced < 0) return replaced;
    return 0;
  } catch (const Failure& failure) {
    // Only Failure exceptions are handled here. The box names the step recorded last in
    // CurrentOperation, and the code is returned negated.
    ShowSaveError(session, failure.Code, failure.Detail);
    std::error_code ec;
    if (!temporary.empty()) fs::remove(temporary, ec);
    return -failure.Code;
  }
}

// ---- reading -------------------------------------------------------------------------------

enum class LoadStop { No, Refused };

// Files of this format version and later keep the standard in the [Info] section.
constexpr int kFirstInfoVersion = 260;

// Reads the [Info] record after its tag. The record's version gates each part: above 262 the
// creator text is present, 266 and above is refused, below 265 the standard is stored as an ID,
// and above 260 the archive fields follow. Version 261 alone has a 16-bit priority.
LoadStop ReadInfo(Session& session, BinaryReader& in, DataSet& set) {
  const int version = in.I16();
  const RecordLength length = ReadRecordLength(in);
  session.WriteLog("- Rev. " + FormatInt(version) + ", " + FormatInt(length.Length) + " bytes");
  if (version > 262) {
    set.CreatorVersion = in.ShortText();
    const std::string last = set.CreatorVersion.size() >= 3
                                 ? set.CreatorVersion.substr(set.CreatorVersion.size() - 3)
                                 : set.CreatorVersion;
    // The last three characters of the creator text give the revision. For example, a text ending
    // in "271" gives 271, and a non-number gives 0. A text shorter than three characters is parsed
    // whole.
    set.CreatorRevision = static_cast<std::int16_t>(ParseInteger(last).value_or(0));
    session.WriteLog("- This file created by {\\cf2 KVTB v" + set.CreatorVersion + "}");
  }
  // The creator text is read before this check, so it is logged even for a refused file.
  if (version >= 266) {
    ShowInfo(session.Ui, "Cannot load this KVP; it was saved in a newer version of KVTB.");
    return LoadStop::Refused;
  }
  // A creator revision newer than this program's asks Yes/No. Any answer but Yes stops the whole
  // load.
  if (set.CreatorRevision > kVersionRevision) {
    Message question;
    question.Title = "Please Upgrade KVTB!";
    question.Icon = MessageIcon::Warning;
    question.Buttons = MessageButtons::YesNo;
    question.DefaultButton = 1;
    question.Text = set.FileName +
                    " was created in a newer version of KVTB.  This KVTB may not be able to load "
                    "certain data from the file.  Would you like to try loading the file anyway?";
    if (session.Ui.ShowMessage(question) != Answer::Yes) return LoadStop::Refused;
  }
  set.Standard = in.ShortText();
  // Older files store the standard's ID. DefinitionFileOfId turns it into the definition file name
  // that later versions store directly.
  if (version < 265) set.Standard = std::string(DefinitionFileOfId(set.Standard));
  session.WriteLog("- {\\cf2 " + set.Standard + "} standard detected");
  if (version > 260) {
    set.ArchiveFile = in.NameText();
    set.InternalName = in.NameText();
    set.Priority = version == 261 ? in.I16() : in.I32();
    session.WriteLog("- " + set.ArchiveFile + " (" + set.InternalName + " #" +
                     FormatInt(set.Priority) + ")");
    set.Corequisites.clear();
    // Required archives repeat while the next three bytes are "{P}", matching SaveInfo's framing.
    while (in.Peek(3) == "{P}") {
      in.Skip(3);
      CorequisiteArchive archive;
      archive.ArchiveFile = in.NameText();
      archive.InternalName = in.NameText();
      archive.Priority = in.I32();
      session.WriteLog("- Requires {\\cf2 " + archive.ArchiveFile + "} (" + archive.InternalName +
                       " #" + FormatInt(archive.Priority) + ")");
      set.Corequisites.push_back(std::move(archive));
    }
    in.Skip(3);  // normally "{E}"
  }
  // A length of 0 gives nothing to check. On a mismatch the reader moves to the record's declared
  // end, so the next tag is read from its boundary.
  if (length.Length > 0 && in.Position() != length.ExpectedEnd()) {
    NoteLoadDamage(session, "size mismatch in header data: " + FormatInt(length.Length) +
                                " bytes expected, " +
                                FormatInt(static_cast<long long>(in.Position() - length.Start)) +
                                " bytes read");
    session.WriteLog("{\\cf12 Warning}:  Size mismatch in header data");
    session.WriteLog(FormatInt(length.Length) + " bytes expected, " +
                     FormatInt(static_cast<long long>(in.Position() - length.Start)) +
                     " bytes read");
    in.Seek(length.ExpectedEnd());
  }
  return LoadStop::No;
}

void ReadModelLinks(Session& session, BinaryReader& in, DataSet& set) {
  const int version = in.I16();
  const RecordLength length = ReadRecordLength(in);
  // Link records of version 261 or newer are not read. The reader skips to the record's end so
  // that loading continues.
  if (version >= 261) {
    ShowInfo(session.Ui,
             "Cannot load KVM file links from this KVP; it was saved in a newer version of KVTB.");
    NoteLoadDamage(session, "the KVM file links (version " + FormatInt(version) +
                                ", newer than this program reads) were skipped");
    in.Seek(length.ExpectedEnd());
    return;
  }
  set.ModelLinks.clear();
  while (in.U8() != 0) set.ModelLinks.push_back(in.NameText());
  set.LoadedKinds |= kLoadedModelLinks;
}

// A record of a kind this version does not read yet: step over it by its length.
void SkipRecord(Session& session, BinaryReader& in, const DataSet& set, std::string_view tag) {
  // Files below format 250 cannot be stepped over. The reader jumps to the end of the file, which
  // ends ReadSections' loop.
  if (set.FormatVersion < 250) {
    session.WriteLog("{\\cf4 Cannot step over " + std::string(tag) +
                     " records of this file's layout; the rest of the file is not read}");
    NoteLoadDamage(session, std::string(tag) +
                                " records of this old layout are not read by this version; the "
                                "rest of the file was not read");
    in.Seek(in.Size());
    return;
  }
  // The record's own version is read and discarded. A zero length sends the reader to the end of
  // the file.
  in.I16();
  const RecordLength length = ReadRecordLength(in);
  session.WriteLog("{\\cf4 " + std::string(tag) +
                   " records are not read by this version; skipped}");
  NoteLoadDamage(session, "a " + std::string(tag) + " record is not read by this version; skipped");
  in.Seek(length.Length > 0 ? length.ExpectedEnd() : in.Size());
}

// Logs the bad header and shows a critical box naming the file. Callers then stop loading.
void ShowCorruptFile(Session& session, const std::string& path) {
  session.WriteLog("{\\cf12 ERROR: Invalid section header!}");
  Message message;
  message.Title = "KVTB File Error";
  message.Icon = MessageIcon::Critical;
  message.Text = "KVTB was unable to load \"" + path +
                 "\"; its data appears to be corrupt (this was probably because of an internal "
                 "KVTB error).  If you would like to diagnose this KVP for problems, please send "
                 "it to Morrow of Halvorn for analysis!";
  session.Ui.ShowMessage(message);
}

// The sections of a tagged file. Returns Refused when loading stopped on a refusal.
LoadStop ReadSections(Session& session, BinaryReader& in, const std::string& path, DataSet& set) {
  // number counts sections for the log and the loading place. info records whether an [Info]
  // section was seen.
  int number = 0;
  bool info = false;
  while (!in.AtEnd()) {
    const std::string tag(in.Peek(6));
    // Peek gives fewer than six bytes only at the end of the data, so the file is cut inside a
    // tag.
    if (tag.size() < 6) {
      NoteLoadDamage(session, "the file ends inside a section tag at byte " +
                                  FormatInt(static_cast<long long>(in.Position())));
      ShowCorruptFile(session, path);
      return LoadStop::Refused;
    }
    // The place is recorded before the tag is skipped, so the byte position given is where the tag
    // starts.
    CurrentLoadingPlace().Section = tag + ", section " + FormatInt(number + 1) + ", at byte " +
                                    FormatInt(static_cast<long long>(in.Position()));
    in.Skip(6);
    session.WriteLog("Section " + FormatInt(++number) + ": {\\cf2 " + tag + "}", true);
    if (tag == kInfoTag) {
      info = true;
      if (ReadInfo(session, in, set) == LoadStop::Refused) return LoadStop::Refused;
    } else if (tag == kFileTag) {
      ReadModelLinks(session, in, set);
    } else if (const ProjectSection* section = FindProjectSection(tag)) {
      // Table entries without a reader are stepped over by their length frame.
      if (section->Read) {
        section->Read(session, in, set, set.FormatVersion);
      } else {
        SkipRecord(session, in, set, tag);
      }
    } else if (tag.front() != '[' || tag.back() != ']') {
      NoteLoadDamage(session, "an invalid section header at byte " +
                                  FormatInt(static_cast<long long>(in.Position() - 6)));
      ShowCorruptFile(session, path);
      return LoadStop::Refused;
    } else {
      session.WriteLog("{\\cf4 Warning: Section header not supported}");
      Message question;
      question.Title = "Unsupported KVP data";
      question.Icon = MessageIcon::Question;
      question.Buttons = MessageButtons::YesNo;
      // substr(1, 4) shows the four characters inside the brackets: "[Abcd]" gives "Abcd".
      question.Text = "Unrecognized section tag: \"" + tag.substr(1, 4) +
                      "\" .  Would you like to continue loading this KVP anyway?";
      if (session.Ui.ShowMessage(question) != Answer::Yes) {
        session.WriteLog("User selected cancel");
        return LoadStop::Refused;
      }
      session.WriteLog("Skipping over section, continuing load...");
      NoteLoadDamage(session, "the unrecognised section " + tag + " was skipped");
      // The unknown section is skipped as in SkipRecord: its version is read and discarded, and
      // then its length frame is read.
      in.I16();
      const RecordLength length = ReadRecordLength(in);
      in.Seek(length.Length > 0 ? length.ExpectedEnd() : in.Position());
    }
  }
  // Every save of these layouts writes the [Info] section first: a file without it lost its
  // standard, archive name and priority.
  if (!info && set.FormatVersion >= kFirstInfoVersion) {
    session.WriteLog("{\\cf12 Warning}:  No [Info] section in the project header");
    NoteLoadDamage(session,
                   "the project header has no [Info] section (its standard, archive "
                   "name and priority are missing)");
  }
  return LoadStop::No;
}

// Formats below 223 hold no standard text: 220 means "1.11", every other such version "1.10", and
// 221 and 222 carry a 16-bit value that is skipped. From 223 on, a 16-bit length precedes the ID.
// A negative length throws a Failure, which Loadv200 reports as a broken header.
void ReadOlderStandard(BinaryReader& in, DataSet& set) {
  const int version = set.FormatVersion;
  std::string id;
  if (version < 223) {
    if (version == 221 || version == 222) in.I16();
    id = version == 220 ? "1.11" : "1.10";
  } else {
    const int length = in.I16();
    if (length < 0) throw Failure{kErrInputPastEnd, {}};
    id = in.FixedText(static_cast<std::size_t>(length));
  }
  set.Standard = std::string(DefinitionFileOfId(id));
}

}  // namespace

// Uses the program folder when the target's folder cannot take the temporary file.
fs::path MakeTempFileName(Session& session) {
  return MakeTempFileName(session, session.ProgramFolder);
}

// The name is "$" followed by a random value from session.Random in uppercase hex, without
// padding, then ".tmp". For example, 43981 gives "$ABCD.tmp". An existing file of that name is
// deleted so the path is free. A missing file is no error because ec absorbs it.
fs::path MakeTempFileName(Session& session, const fs::path& folder) {
  std::uniform_int_distribution<int> draw(0, 16777215);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(draw(session.Random)));
  const fs::path path = folder / ("$" + std::string(hex) + ".tmp");
  std::error_code ec;
  fs::remove(path, ec);
  return path;
}

// Puts the temporary file in place of the target. It returns 1 on success, 0 when the user
// declines to overwrite, and a negative code on failure. Every failure goes through refuse, which
// shows the box and deletes the temporary file.
int SaveTempData(Session& session, const fs::path& temporary, const fs::path& target) {
  session.CurrentOperation = "SaveTempData";
  std::error_code ec;
  auto dropTemporary = [&] { fs::remove(temporary, ec); };
  // `reason`: the file and the system's words for what failed, shown under the message.
  auto refuse = [&](int code, const std::string& reason = {}) {
    Message message;
    message.Icon = MessageIcon::Warning;
    message.Title = ErrorDescription(code);
    message.Text = "Could not save " + PathToBytes(target) +
                   " back to disk.  Please make sure the existing file is not in use or set as "
                   "read-only. (Error #" +
                   FormatInt(code) + " -- " + ErrorDescription(code) + ")";
    if (!reason.empty()) message.Text += std::string(kCrLf) + std::string(kCrLf) + reason;
    session.Ui.ShowMessage(message);
    dropTemporary();
    return -code;
  };

  if (fs::exists(target, ec)) {
    if (fs::is_directory(target, ec)) {
      return refuse(kErrPathFileAccess, PathToBytes(target) + ": Is a directory");
    }
    if (const auto old = ReadFileHead(target, 10)) {
      // This compares the first ten bytes of the existing file with the current signature,
      // ignoring case and going by text order. Only a head that sorts before the signature prompts
      // the overwrite question.
      if (ToLower(*old) < ToLower(kProjectSignature)) {
        Message question;
        question.Title = "KVTB Confirmation";
        question.Icon = MessageIcon::Question;
        question.Buttons = MessageButtons::YesNo;
        question.Text = PathToBytes(target) +
                        " was saved in an older version of KVTB.  Are you sure you want to "
                        "overwrite the older file?  (Older versions of KVTB will no longer be "
                        "able to read it)";
        if (session.Ui.ShowMessage(question) != Answer::Yes) {
          dropTemporary();
          // Returning 0 here makes SaveProjectFile report kSaveDeclined.
          return 0;
        }
      }
    }
    // Proves the target may be written without emptying it.
    if (!platform::CanWrite(target)) {
      // errno is read straight after CanWrite, before another call can replace it.
      const std::error_code why(errno, std::generic_category());
      return refuse(kErrPermissionDenied, PathToBytes(target) + ": " + why.message());
    }
  }
  const fs::path targetFolder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(targetFolder, ec)) {
    return refuse(kErrPathNotFound, PathToBytes(targetFolder) + ": No such directory");
  }
  // Within one folder, the rename is the replacement in a single step. When the folders cannot be
  // compared, equivalent reports false and the copy path below is taken.
  if (fs::equivalent(temporary.parent_path(), targetFolder, ec)) {
    // Beside the target already: the rename is the whole replacement.
    fs::rename(temporary, target, ec);
    if (ec) {
      const int code = NoteFileFailure(target, ec);
      return refuse(code, LastFailureReason());
    }
    return 1;
  }
  // When the temporary file sits elsewhere, its bytes are read back and written to the target
  // through WriteFileAtomic, and then the temporary file is removed.
  const auto bytes = ReadFileBytes(temporary);
  if (!bytes) return refuse(kErrFileNotFound, PathToBytes(temporary) + ": cannot be read");
  if (const int error = WriteFileAtomic(target, *bytes); error != 0) {
    return refuse(error, LastFailureReason());
  }
  dropTemporary();
  return 1;
}

// Saves a copy of the project at the current format version. ".kvp" is appended unless the name
// already ends with it in any case, so "tanks" becomes "tanks.kvp" and "Tanks.KVP" stays as it is.
int SaveBinary(Session& session, const std::string& fileName) {
  session.CurrentOperation = "SaveBinary";
  DataSet saved = session.ProjectSet;
  saved.FormatVersion = kSavedFormatVersion;
  std::string target = fileName;
  if (!EndsWithNoCase(target, ".kvp")) target += ".kvp";
  const int result = SaveProjectFile(session, saved, PathFromBytes(target), [&](BinaryWriter& out) {
    // Sections are written in table order, skipping entries that have no writer. The model links
    // come last.
    for (const ProjectSection& section : ProjectSections()) {
      if (section.Save) section.Save(session, out, saved);
    }
    SaveModelLinks(session, out, saved);
  });
  if (result != 0) return result;
  // Only after a successful save are the format version, the coded-names flag and the record
  // versions set on the copy carried to the project. A failed or declined save leaves the
  // project's own values unchanged.
  DataSet& project = session.ProjectSet;
  project.FormatVersion = saved.FormatVersion;
  project.CodedNames = saved.CodedNames;
  project.Weapons.Version = saved.Weapons.Version;
  project.Commanders.Version = saved.Commanders.Version;
  project.Sensors.Version = saved.Sensors.Version;
  project.Maintenance.Version = saved.Maintenance.Version;
  project.Chassis.Version = saved.Chassis.Version;
  project.Propulsion.Version = saved.Propulsion.Version;
  project.Templates.Version = saved.Templates.Version;
  project.PropulsionGfxVersion = saved.PropulsionGfxVersion;
  project.Structures.Version = saved.Structures.Version;
  project.Features.Version = saved.Features.Version;
  project.WarheadsVersion = saved.WarheadsVersion;
  project.TerrainVersion = saved.TerrainVersion;
  MarkChanged(session, project, 0, -1);
  return 0;
}

// Writes the header and one kind's section, with no model links, from a copy of the project, so
// the project itself is unchanged. A kind without a section returns -kErrInvalidCall.
int ExportKind(Session& session, ComponentKind kind, const std::string& fileName) {
  const ProjectSection* section = FindProjectSection(kind);
  if (!section) return -kErrInvalidCall;
  DataSet exported = session.ProjectSet;
  exported.FormatVersion = kSavedFormatVersion;
  return SaveProjectFile(session, exported, PathFromBytes(fileName),
                         [&](BinaryWriter& out) { section->Save(session, out, exported); });
}

// Reads a project file into set. It returns 0 even after failures that are shown to the user, and
// 4 for the plain-text variant. LoadDamage is cleared so the notes describe this file alone, and
// FileKind 0 marks the set as not loaded.
int Loadv200(Session& session, const std::string& path, DataSet& set) {
  session.WriteLog("{\\cf2 modFiles.Loadv200}[");
  session.LoadDamage.clear();
  // Named by the load-error box while the file is read.
  struct PlaceKept {
    // The destructor resets the loading place on every return path, including when an exception
    // leaves the function.
    explicit PlaceKept(const std::string& file) { CurrentLoadingPlace() = {file, {}, {}}; }
    ~PlaceKept() { CurrentLoadingPlace() = {}; }
    PlaceKept(const PlaceKept&) = delete;
    PlaceKept& operator=(const PlaceKept&) = delete;
  } place(path);
  const auto bytes = ReadFileBytes(PathFromBytes(path));
  if (!bytes) {
    // An unreadable file gets the corrupt-file box, and only FileKind is reset on the set.
    ShowCorruptFile(session, path);
    set.FileKind = 0;
    session.WriteLog("]");
    return 0;
  }
  BinaryReader in(*bytes);
  LoadStop stop = LoadStop::No;
  try {
    const std::string signature = in.FixedText(10);
    // The digits at positions 5, 7 and 9 of the signature form the version: '2', '6' and '4' give
    // 264.
    set.FormatVersion = static_cast<std::int16_t>(100 * (signature[5] - '0') +
                                                  10 * (signature[7] - '0') + (signature[9] - '0'));
    // Only formats above 240 carry a variant. The binary variant means coded names only above 263,
    // ".Coded " always means coded names, and any other variant is plain text, which is not read.
    if (set.FormatVersion > 240) {
      const std::string variant = in.FixedText(7);
      if (variant == kBinaryVariant) {
        set.CodedNames = set.FormatVersion > 263;
      } else if (variant == ".Coded ") {
        set.CodedNames = true;
      } else {
        ShowInfo(session.Ui, "Plain-text KVTB data not yet supported. Sorry!",
                 "Feature Not Available");
        session.WriteLog("]");
        return 4;
      }
    }
    if (set.FormatVersion < 260) ReadOlderStandard(in, set);
    // From 230 on, the file is made of tagged sections. Earlier layouts hold the warheads record
    // followed by the weapons.
    if (set.FormatVersion >= 230) {
      stop = ReadSections(session, in, path, set);
    } else {
      ReadWarheadRecord(session, in, set, set.FormatVersion);
      if (!in.AtEnd()) ReadWeaponRecords(session, in, set, set.FormatVersion);
      // These layouts end with the weapons: anything after them was not read.
      if (!in.AtEnd()) {
        NoteLoadDamage(session, FormatInt(static_cast<long long>(in.Remaining())) +
                                    " bytes after the weapons at byte " +
                                    FormatInt(static_cast<long long>(in.Position())) +
                                    " were not read");
      }
    }
  } catch (const Failure& failure) {
    // Only the header and the section frames get here; records handle their own errors.
    NoteLoadDamage(session, "the file breaks off inside its header or a section frame at byte " +
                                FormatInt(static_cast<long long>(in.Position())) + " (" +
                                ErrorDescription(failure.Code) + ")");
    ShowCorruptFile(session, path);
    stop = LoadStop::Refused;
  }
  // A refused or broken load clears the whole set, so partly read sections are not kept.
  if (stop == LoadStop::Refused) {
    // Nothing of a refused or damaged file is used.
    ClearDataSet(session, set);
    set.FileKind = 0;
  }
  session.WriteLog("]");
  return 0;
}

}  // namespace tb
