/*
 * Keeps one failure reason per thread, set by NoteFailureReason, emptied by ClearFailureReason and
 * read through LastFailureReason. It also turns the error numbers into their descriptions.
 */
#include "core/errors.h"

#include "core/numbers.h"

namespace tb {

namespace {

// Being thread_local, a failure on one thread never overwrites the reason another thread will
// read.
thread_local std::string lastReason;

}  // namespace

const std::string& LastFailureReason() {
  // The reference stays usable on this thread, but its contents change with the next note or
  // clear.
  return lastReason;
}

void ClearFailureReason() {
  lastReason.clear();
}

void NoteFailureReason(std::string reason) {
  lastReason = std::move(reason);
}

std::string ErrorDescription(int code) {
  switch (code) {
    case kErrInvalidCall:
      return "Invalid procedure call or argument";
    case kErrOverflow:
      return "Overflow";
    case kErrOutOfMemory:
      return "Out of memory";
    case kErrSubscriptOutOfRange:
      return "Subscript out of range";
    case kErrTypeMismatch:
      return "Type mismatch";
    case kErrBadFileName:
      return "Bad file name or number";
    case kErrFileNotFound:
      return "File not found";
    case kErrBadFileMode:
      return "Bad file mode";
    case kErrFileAlreadyOpen:
      return "File already open";
    case kErrDeviceIo:
      return "Device I/O error";
    case kErrFileExists:
      return "File already exists";
    case kErrDiskFull:
      return "Disk full";
    case kErrInputPastEnd:
      return "Input past end of file";
    case kErrPermissionDenied:
      return "Permission denied";
    case kErrPathFileAccess:
      return "Path/File access error";
    case kErrPathNotFound:
      return "Path not found";
    default:
      // Numbers without a case get the generic text, so 1000 gives "Application-defined or
      // object-defined error 1000".
      return "Application-defined or object-defined error " + FormatInt(code);
  }
}

}  // namespace tb
