#pragma once

// Registering an archive: rewriting an archive made by the archive tool so that every packed
// file carries its type and path (taken from the tool's verbose output "MakeKVA.txt" beside
// the archive) and files with the same type and path are stored once. The result is always a
// version-5 registered archive (see compiler/kva_archive.h).

#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

// Each way the registration fails has its own negative number, so a caller can tell them
// apart and keep the unregistered archive.
enum class RegisterError : int {
  None = 0,
  InputMissing = -1,          // no file of the input's name
  InputNotArchiveName = -2,   // the input does not end in ".kva" or ".kvi"
  OutputNotArchiveName = -3,  // the output does not end in ".kva" or ".kvi"
  NoVerboseOutput = -4,       // no readable "MakeKVA.txt" beside the input
  VerboseOutputDamaged = -5,  // a broken entry line in it
  InputUnreadable = -6,       // the input could not be read
  InputDamaged = -7,          // the input is not an archive, or its layout does not fit
  EntryLineMissing = -8,      // no line for an entry (same index and both identifiers)
  EntryLineAmbiguous = -9,    // more than one such line
  OutputNotWritten = -10,     // the registered archive could not be made or written
};

struct RegisterResult {
  RegisterError Error = RegisterError::None;
  std::string Message;  // what to tell the user; empty on success
  bool Ok() const { return Error == RegisterError::None; }
  int Code() const { return static_cast<int>(Error); }
};

// A short description of the failure, for the title of its message box.
std::string_view RegisterErrorDescription(RegisterError error);

// `name` as given when it is a full path, else inside `folder`.
std::filesystem::path ResolveInFolder(const std::filesystem::path& folder,
                                      const std::filesystem::path& name);

// Registers the archive `input` (inside `folder` unless a full path) into `output` (inside the
// input's folder unless a full path; an existing file is replaced, and only by a complete
// archive). Each entry j of a directory is matched to the verbose-output line with index j and
// both of its identifiers; its path is the line's dir followed by its name. The input may be
// the output: it is read whole before anything is written.
RegisterResult RegisterArchive(const std::filesystem::path& folder,
                               const std::filesystem::path& input,
                               const std::filesystem::path& output);

}  // namespace tb
