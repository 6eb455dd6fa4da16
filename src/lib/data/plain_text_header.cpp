/*
 * Builds the fixed header for plain-text exports, appends it only to empty text, and writes a
 * finished export through WriteFileAtomic. A write failure becomes a warning box and a negative
 * return.
 */
#include "data/plain_text_header.h"

#include "core/errors.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/text.h"

namespace tb {

std::string PlainTextHeader() {
  return JoinCrLf({"KVTB 2.5.0.Text", "", "KVP.Standard=1.11 Update", ""});
}

bool AppendPlainTextHeader(Session& session, std::string& text) {
  // Any text already present means the header would not be first in the file, so nothing is
  // appended.
  if (!text.empty()) {
    ShowInfo(session.Ui, "Internal KVTB error: Attempted to write duplicate header to a KVP file.");
    return false;
  }
  text += PlainTextHeader();
  return true;
}

int WritePlainTextFile(Session& session, const std::string& path, std::string_view text) {
  const int error = WriteFileAtomic(PathFromBytes(path), text);
  if (error == 0) return 0;
  ShowInfo(
      session.Ui,
      "Could not write " + path + std::string(kCrLf) + std::string(kCrLf) + ErrorDescription(error),
      "Export failed", MessageIcon::Warning);
  // WriteFileAtomic's nonzero error number is returned negated, so every failure is below zero.
  return -error;
}

}  // namespace tb
