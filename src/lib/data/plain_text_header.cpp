#include "data/plain_text_header.h"

#include "core/session.h"
#include "core/text.h"

namespace tb {

std::string PlainTextHeader() {
  return JoinCrLf({"KVTB 2.5.0.Text", "", "KVP.Standard=1.11 Update", ""});
}

bool AppendPlainTextHeader(Session& session, std::string& text) {
  if (!text.empty()) {
    ShowInfo(session.Ui, "Internal KVTB error: Attempted to write duplicate header to a KVP file.");
    return false;
  }
  text += PlainTextHeader();
  return true;
}

}  // namespace tb
