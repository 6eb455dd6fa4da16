#pragma once

// Runs a step of the compiler and turns whatever it throws into the error number the compile
// messages quote, so that no exception leaves a public call.

#include <filesystem>
#include <new>
#include <system_error>

#include "core/errors.h"

namespace tb {

inline int ErrorOfFilesystem(const std::error_code& code) {
  if (code == std::errc::no_such_file_or_directory) return kErrPathNotFound;
  if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted ||
      code == std::errc::read_only_file_system) {
    return kErrPermissionDenied;
  }
  if (code == std::errc::no_space_on_device) return kErrDiskFull;
  return kErrPathFileAccess;
}

// `step` returns 0 or an error code.
template <class Step>
int Guarded(Step&& step) noexcept {
  try {
    return step();
  } catch (const Failure& failure) {
    if (!failure.Detail.empty()) NoteFailureReason(failure.Detail);
    return failure.Code != 0 ? failure.Code : kErrInvalidCall;
  } catch (const std::bad_alloc&) {
    return kErrOutOfMemory;
  } catch (const std::filesystem::filesystem_error& error) {
    NoteFailureReason(error.path1().string() + ": " + error.code().message());
    return ErrorOfFilesystem(error.code());
  } catch (...) {
    return kErrInvalidCall;
  }
}

}  // namespace tb
