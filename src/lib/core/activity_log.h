#pragma once

// The session's activity log: an RTF document, "KVTB Activity Log.rtf" in the program folder,
// that outlines what the program did. It is written only while the "KeepLog" option is on.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tb {

class Clock;
class UserInteraction;

inline constexpr std::string_view kLogFileName = "KVTB Activity Log.rtf";

class ActivityLog {
 public:
  // Where the log lives, whether it is written, and the clock of its date lines.
  void Configure(std::filesystem::path folder, bool enabled, const Clock* clock);
  bool Enabled() const { return enabled_; }
  std::filesystem::path FilePath() const;

  // A fresh buffer with the RTF header and the title lines (prepared even when disabled).
  void StartLog();
  // Appends one line; the first and last characters decide nesting (see the .cpp).
  void WriteLog(std::string_view text, bool flush = false);
  // Writes the buffer over the file's closing brace; keeps it when the file is locked.
  void FlushLog();
  // The bug catcher: keeps the last session's log as a history copy when it did not end well.
  void CheckLastSession(UserInteraction& ui);
  // The lines that mark a clean end of the session; the last one is flushed.
  void WriteShutdownLines();

  int Level() const { return level_; }
  const std::string& Buffer() const { return buffer_; }

 private:
  std::filesystem::path folder_;
  bool enabled_ = false;
  const Clock* clock_ = nullptr;
  std::string buffer_;
  int level_ = 0;
};

}  // namespace tb
