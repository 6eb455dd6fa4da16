#pragma once

// Error numbers shown to the user ("Internal Error #6 in ..."). They keep the numbers the
// program's messages have always quoted, whatever platform we run on.

#include <string>

namespace tb {

enum ErrorCode : int {
  kErrNone = 0,
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrOutOfMemory = 7,
  kErrSubscriptOutOfRange = 9,
  kErrTypeMismatch = 13,
  kErrBadFileName = 52,
  kErrFileNotFound = 53,
  kErrBadFileMode = 54,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileExists = 58,
  kErrDiskFull = 61,
  kErrInputPastEnd = 62,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

// The description that titles error boxes ("Overflow", "File not found", ...).
std::string ErrorDescription(int code);

// Why this thread's last failure happened, in words an error message adds to the number it
// shows: the file and the system's reason ("/m/MakeKVA/stats/Weapons.txt: Permission denied"),
// or the field that did not fit. Empty after ClearFailureReason.
const std::string& LastFailureReason();
void ClearFailureReason();
void NoteFailureReason(std::string reason);

// A failure carried inside the library; caught at the public calls and turned into codes.
struct Failure {
  int Code = 0;
  std::string Detail;  // optional extra words for the log
};

}  // namespace tb
