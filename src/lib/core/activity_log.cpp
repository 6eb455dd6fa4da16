/*
 * Builds the activity log as RTF text in buffer_ and adds it to the file on disk. Each flush
 * writes the buffer over the file's last byte, which is the closing brace the previous flush
 * wrote, and then adds a new closing brace, so between flushes the file is always a whole
 * document. WriteLog cleans every line: NULs become blanks, backslashes are doubled and braces are
 * balanced. It also tracks list nesting in level_. CheckLastSession reads the previous file and
 * then removes it, so anything flushed earlier in the session is removed with it.
 */
#include "core/activity_log.h"

#include <algorithm>
#include <fstream>

#include "core/clock.h"
#include "core/errors.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/user_interaction.h"

namespace tb {

namespace fs = std::filesystem;

namespace {

// This is the indent per nesting level, in twips: level 2 gives \li540.
constexpr int kIndentTwips = 270;

// Builds the document's opening without its closing brace, which FlushLog adds. The first ";" of
// the colour table ends an empty entry, so \cf0 is the default colour and \cf1 to \cf14 are
// kPalette's rows in order.
std::string Header() {
  // Colours 1 to 14 of the classic 16-colour text palette.
  static constexpr int kPalette[14][3] = {
      {0, 0, 128},   {0, 128, 0},     {0, 128, 128},   {128, 0, 0},  {128, 0, 128},
      {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},  {0, 255, 0},
      {0, 255, 255}, {255, 0, 0},     {255, 0, 255},   {255, 255, 0}};
  std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n";
  header += "{\\fonttbl {\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n";
  header += "{\\colortbl ";
  for (const auto& rgb : kPalette) {
    header +=
        ";\\red" + FormatInt(rgb[0]) + "\\green" + FormatInt(rgb[1]) + "\\blue" + FormatInt(rgb[2]);
  }
  header += ";}\r\n";
  header += "\\uc1\\pard\\cf0\\ulnone\\fs20";
  return header;
}

// Doubles the backslashes of the text that follows the last colour group's opening, so that
// file paths logged after the groups show as they are.
std::string EscapeBackslashes(std::string text) {
  // Walks backwards and doubles each backslash until it meets one preceded by '{'. For example,
  // "{\cf6 C:\Mods}" becomes "{\cf6 C:\\Mods}". A text with no "{\" has every backslash doubled.
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] != '\\') continue;
    if (i > 0 && text[i - 1] == '{') break;
    text.insert(i, 1, '\\');
  }
  return text;
}

// Keeps the document whole whatever the text holds: a brace that opens no colour group is
// written as a literal brace, and so is the brace that closes it (or closes nothing); groups
// left open are closed.
std::string BalanceBraces(std::string_view text) {
  // For example, "a{b}" becomes "a\{b\}", because the '}' closes a literal brace. "{\cf6 x" gets
  // one '}' appended at the end.
  std::string out;
  out.reserve(text.size() + 8);
  std::string open;  // per open brace: 'g' a colour group, 'l' a literal brace
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash and the character after it are copied as a pair, so doubled backslashes and
    // escaped braces are not read again as braces.
    if (c == '\\') {
      out += c;
      if (i + 1 < text.size()) out += text[++i];
    } else if (c == '{') {
      if (i + 1 < text.size() && text[i + 1] == '\\') {
        open += 'g';
        out += c;
      } else {
        open += 'l';
        out += "\\{";
      }
    } else if (c == '}') {
      if (!open.empty() && open.back() == 'g') {
        out += c;
      } else {
        out += "\\}";
      }
      if (!open.empty()) open.pop_back();
    } else {
      out += c;
    }
  }
  out.append(static_cast<std::size_t>(std::count(open.begin(), open.end(), 'g')), '}');
  return out;
}

}  // namespace

void ActivityLog::Configure(fs::path folder, bool enabled, const Clock* clock) {
  folder_ = std::move(folder);
  enabled_ = enabled;
  clock_ = clock;
}

fs::path ActivityLog::FilePath() const {
  return folder_ / std::string(kLogFileName);
}

void ActivityLog::StartLog() {
  // Because WriteLog returns at once while the log is disabled, a disabled log's buffer holds only
  // the header.
  buffer_ = Header();
  level_ = 0;
  WriteLog("{\\cf9{\\fs48 {\\i KVTB2.0 Activity Log File}}}");
  WriteLog("");
  WriteLog("This document keeps track of user activity from the last KVTB session.");
  WriteLog("");
  WriteLog("{\\cf12 THIS IS DESIGNED FOR KVTB DEBUGGING PURPOSES ONLY.}");
  WriteLog("(Translation:  feel free to delete it!)");
  WriteLog("");
  // Without a clock the date and time are empty, which gives "KVTB session started  at ".
  const std::string date = clock_ ? clock_->ShortDate() : std::string();
  const std::string time = clock_ ? clock_->LongTime() : std::string();
  WriteLog("KVTB session started " + date + " at " + time);
  WriteLog("");
}

void ActivityLog::WriteLog(std::string_view given, bool flush) {
  if (!enabled_) return;
  std::string text(given);
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  // A line starting with "$(H)" restarts the log. Unflushed lines are dropped and the rest of the
  // line is ignored.
  if (text.rfind("$(H)", 0) == 0) {
    StartLog();
    return;
  }
  text = BalanceBraces(EscapeBackslashes(std::move(text)));

  bool levelChanged = false;
  // A trailing '[' opens a level, and it is checked before a leading ']'. At level 0, "Weapons["
  // adds "Weapons\par<UL>\par\li270" and level_ becomes 1.
  if (!text.empty() && text.back() == '[') {
    text.pop_back();
    if (!text.empty()) buffer_ += text + "\\par";
    ++level_;
    buffer_ += "<UL>\\par\\li" + FormatInt(level_ * kIndentTwips);
    levelChanged = true;
  } else if (!text.empty() && text.front() == ']') {
    text.erase(0, 1);
    if (!text.empty()) buffer_ += text + "\\par";
    if (level_ > 0) --level_;
    buffer_ += "\\li" + FormatInt(level_ * kIndentTwips) + "</UL>\\par\r\n";
    levelChanged = true;
  } else {
    buffer_ += text + "\\par\r\n";
  }
  // Every change of nesting is flushed at once, so each open and close reaches the file as it
  // happens.
  if (levelChanged || flush) FlushLog();
}

void ActivityLog::FlushLog() {
  if (!enabled_ || buffer_.empty()) return;
  const fs::path path = FilePath();
  std::error_code ec;
  const auto size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
  // An existing file that is not empty is opened for reading and writing, and the write starts at
  // size minus 1. A 100-byte file is overwritten from byte 99, which was its closing brace. A
  // missing file, an empty one, or one whose size cannot be read is created fresh.
  if (!ec && size > 0) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) return;
    file.seekp(static_cast<std::streamoff>(size - 1));
    file << buffer_ << '}';
    if (!file) return;
  } else {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return;
    file << buffer_ << '}';
    if (!file) return;
  }
  buffer_.clear();
}

void ActivityLog::CheckLastSession(UserInteraction& ui) {
  if (!enabled_) return;
  const fs::path path = FilePath();
  // A previous session that reached WriteShutdownLines left the "Successful KVTB shutdown:" line
  // that is searched for below.
  const auto previous = ReadFileBytes(path);
  if (!previous) {
    WriteLog("Previous session log did not exist, or was deleted by user.");
    return;
  }
  if (Contains(*previous, "Successful KVTB shutdown:")) {
    WriteLog("* Last KVTB session shut down successfully");
  } else {
    WriteLog("{\\cf6 * POSSIBLE BUG ALERT!}");
    std::string historyName;
    std::error_code ec;
    // Takes the first free number: with #1 and #2 present, the copy is named "KVTB History
    // #3.rtf".
    for (int n = 1;; ++n) {
      historyName = "KVTB History #" + FormatInt(n) + ".rtf";
      if (!fs::exists(folder_ / historyName, ec)) break;
    }
    // Retries the copy for as long as the user answers Retry; any other answer leaves the loop.
    while (true) {
      fs::copy_file(path, folder_ / historyName, ec);
      if (!ec) break;
      Message retry;
      retry.Text =
          "If other applications are using KVTB2.0's activity log file, please close them and "
          "press Retry.";
      retry.Title = ErrorDescription(kErrPermissionDenied) + "(error " +
                    FormatInt(kErrPermissionDenied) + ")";
      retry.Buttons = MessageButtons::RetryCancel;
      retry.Icon = MessageIcon::Information;
      if (ui.ShowMessage(retry) != Answer::Retry) break;
    }
    WriteLog("* See " + historyName + " for details.");
    WriteLog("* If this was a bug, be sure to report it to Halvorn HQ!");
    Message alert;
    alert.Title = "KVTB Bug Catcher";
    alert.Icon = MessageIcon::Warning;
    alert.Text =
        "The last KVTB2.0 session was not shut down properly, and it has been recorded "
        "as \"" +
        historyName +
        "\".  If this happened because of a KVTB program crash, "
        "it is a bug that needs to be fixed, so contact Morrow of Halvorn for help!" +
        std::string(kCrLf) + "(Morrow may ask for \"" + historyName +
        "\" in order to locate and fix the bug)";
    ui.ShowMessage(alert);
  }
  std::error_code ec;
  // The old file is removed. The next flush finds no file and writes the buffer, with the lines
  // above, as a fresh document.
  fs::remove(path, ec);
}

void ActivityLog::WriteShutdownLines() {
  const std::string date = clock_ ? clock_->ShortDate() : std::string();
  const std::string time = clock_ ? clock_->LongTime() : std::string();
  WriteLog("");
  WriteLog("-------------------------");
  // This is the line CheckLastSession looks for at the next start.
  WriteLog("Successful KVTB shutdown: " + date + " at " + time);
  WriteLog("");
  WriteLog("\"Thanks for using the Kervane Tinkerbay!\"");
  WriteLog(" -- T.B. :)", true);
}

}  // namespace tb
